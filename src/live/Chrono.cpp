/*
 * A frameless, stay-on-top tool window that shows a MoteurChrono's playing time, total time,
 * countdown and stoppages. It also edits the stopwatch settings in TamponReglagesChrono and the
 * match duration in TamponParametres. The engine does the timing: its signals drive
 * afficherMoteur, afficherEtat and afficherJournal, and its finAtteinte starts the end-of-time
 * sound. construire builds and places every control in twips and brancher connects them; Form_Load
 * must run once after that to load the settings and fill the controls, which FabriquerChrono does.
 * The window's height selects one of four formats: compact, normal, options or stoppage log.
 */
#include "live/Chrono.h"

#include "live/ReglagesChrono.h"

#include "core/Aide.h"
#include "core/Chemins.h"
#include "core/Dialogues.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/PreferencesImpression.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "platform/Ecrans.h"
#include "platform/FenetresCompetition.h"
#include "platform/Grille.h"
#include "platform/Images.h"
#include "platform/OutilsGrille.h"
#include "platform/Son.h"
#include "platform/TailleFenetre.h"
#include "platform/Touches.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QWindow>

namespace {

// Written into the duration field and stored as DureeMatch whenever no duration is set or the
// engine cannot read the one typed.
const QString DureeNulle = QStringLiteral("00:00:00");

// Sizes of the formats, twips.
constexpr int LargeurNormale = 4600;
// Width of the compact format when ChkTot asks for the total time to be hidden.
constexpr int LargeurReduite = 2750;
constexpr int HauteurNormale = 1300;
// Height of the options format and of the stoppage-log format.
constexpr int HauteurOptions = 6700;
// Compact height. format() counts every height up to 1000 twips as compact.
constexpr int HauteurCompacte = 420;
// Tops of the playing time and of the countdown in the normal format.
constexpr int HautElapsed = 480;
// When the two displays are swapped, these two tops are exchanged (Permuter, xpb_MouseDown).
constexpr int HautREb = 870;
// What the compact format takes off the tops.
constexpr int MonteeCompacte = 450;

// The single stopwatch. The window deletes itself on close, and the QPointer then reads null, so
// FabriquerChrono builds a new one on the next request.
QPointer<Chrono> s_chrono;
// The clock given to each new stopwatch; when it tests false, HorlogeSysteme() is used instead.
HorlogeMs s_horloge;

Chrono* FabriquerChrono()
{
    if (!s_chrono) {
        s_chrono = new Chrono(s_horloge ? s_horloge : HorlogeSysteme());
        // Form_Load runs right after construction: it reads the settings file and fills the
        // controls, which the constructor leaves at fixed starting values.
        s_chrono->Form_Load();
        // It counts the duration of the competition open now, and writes it
        // there: it closes before another competition is opened, asking
        // first while it runs, shown or hidden.
        const QPointer<Chrono> c = s_chrono;
        // The first callback closes through Btim_MouseDown, so a stopwatch that is running or
        // paused asks before it goes. The second tells whether this window is still the installed
        // stopwatch. Both hold a QPointer, so neither touches a window that has been destroyed.
        InscrireFenetreCompetition(c, {[c] {
                                           if (c)
                                               c->Btim_MouseDown();
                                       },
                                       [c] { return c && ChronometreExistant() == c.data(); }});
    }
    return s_chrono.data();
}

QLabel* Affichage(QWidget* parent, const QString& nom, const QString& bulle)
{
    auto* l = new QLabel(QStringLiteral("00:00:00.00"), parent);
    l->setObjectName(nom);
    l->setToolTip(bulle);
    l->setAlignment(Qt::AlignCenter);
    // Without autofill the label paints no background of its own, and the Window colour set by
    // Colorer would not show.
    l->setAutoFillBackground(true);
    return l;
}

QPushButton* Bouton(QWidget* parent, const QString& nom, const QString& legende, const QString& bulle = {})
{
    auto* b = new QPushButton(legende, parent);
    b->setObjectName(nom);
    b->setToolTip(bulle);
    // The buttons never take keyboard focus, so keys stay with the window and with the duration
    // field.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void Colorer(QWidget* w, const QColor& fond, const QColor& texte)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, fond);
    p.setColor(QPalette::WindowText, texte);
    w->setPalette(p);
}

// A setting that could not be written: reported, and the work goes on.
void SignalerEcriture(const Erreur& e)
{
    MsgBox(SignalerErreur(QStringLiteral("L'option n'a pas pu être enregistrée."), e),
           Icone::Exclamation, Boutons::Ok, TitreProgramme);
}

} // namespace

// ---- Construction ----------------------------------------------------------------------------------

Chrono::Chrono(HorlogeMs horloge, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_moteur(new MoteurChrono(std::move(horloge), this))
{
    setObjectName(QStringLiteral("Chrono"));
    setWindowTitle(QStringLiteral("Chronomètre"));
    // Deleted once closed; closeEvent unregisters it before that, and the destructor covers
    // destruction without a close.
    setAttribute(Qt::WA_DeleteOnClose, true);
    // The controls are built before brancher, because every connection and event filter needs them
    // to exist.
    construire();
    brancher();
}

Chrono::~Chrono()
{
    // closeEvent already calls OublierChrono and sets m_fermetureFaite. This call runs only for a
    // window destroyed without closing, and only while it is still the one in s_chrono.
    if (!m_fermetureFaite && s_chrono == this)
        OublierChrono();
}

int Chrono::tx(double twips) const
{
    // Twips are converted on the widget's logical DPI. At 96 dpi, 1440 twips make one inch, that
    // is 96 px, so LargeurNormale (4600) gives about 307 px.
    return TwipsVersPixels(twips, logicalDpiX());
}

int Chrono::ty(double twips) const
{
    return TwipsVersPixels(twips, logicalDpiY());
}

void Chrono::placer(QWidget* w, int gauche, int haut, int largeur, int hauteur)
{
    // All four values are twips, converted on the horizontal or vertical DPI as they apply.
    w->setGeometry(tx(gauche), ty(haut), tx(largeur), ty(hauteur));
}

void Chrono::construire()
{
    setAutoFillBackground(true);
    Colorer(this, QColor(212, 208, 200), Qt::black);

    cmdStartStop = Bouton(this, QStringLiteral("cmdStartStop"), QStringLiteral("Départ"));
    cmdReset = Bouton(this, QStringLiteral("cmdReset"), QStringLiteral("Remise à 0"),
                      QStringLiteral(" Tous les compteurs sont remis à zéro  "));
    // Stays disabled until the engine allows a reset; afficherEtat follows the engine's
    // remiseActive.
    cmdReset->setEnabled(false);
    cmdExit = Bouton(this, QStringLiteral("cmdExit"), QStringLiteral("Options"));
    Aid = Bouton(this, QStringLiteral("Aid"), QStringLiteral("Aide"));
    bt = Bouton(this, QStringLiteral("bt"), QString(), QStringLiteral("Arrêter le son"));
    bt->setIcon(IconeStandard(QStyle::SP_MediaVolumeMuted));
    // Shown in place of Aid, at the same spot, while an end sound plays (montrerBt).
    bt->hide();
    Btim = Bouton(this, QStringLiteral("Btim"), QString(), QStringLiteral(" Fermer "));
    Btim->setIcon(IconeStandard(QStyle::SP_TitleBarCloseButton));
    xpb = Bouton(this, QStringLiteral("xpb"), QString(),
                 QStringLiteral("Format Normal / Réduit  -  Ctrl + Clic = Départ / Pause / Reprise  "));
    xpb->setIcon(IconeStandard(QStyle::SP_TitleBarShadeButton));
    BtI = Bouton(this, QStringLiteral("BtI"), QString(), QStringLiteral(" Imprimer  "));
    BtI->setIcon(IconeStandard(QStyle::SP_FileDialogDetailedView));
    // Shown only with the stoppage log, and enabled only when the "Imprit2" screen is installed
    // (LbnA_MouseUp).
    BtI->hide();
    BtI->setEnabled(false);

    for (int i = 0; i < 2; ++i) {
        Lab[i] = new QLabel(this);
        Lab[i]->setObjectName(QStringLiteral("Lab_%1").arg(i));
        Lab[i]->setToolTip(QStringLiteral("Déplacement du chronomètre"));
        Lab[i]->setPixmap(IconeStandard(QStyle::SP_ArrowUp).pixmap(16, 16));
        Lab[i]->setAlignment(Qt::AlignCenter);
    }
    // Lab[0] and Label1 are the move handles of the normal format and Lab[1] that of the compact
    // one; xpb_MouseDown switches them over.
    Lab[1]->hide();
    Label1 = new QLabel(QStringLiteral("::"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setToolTip(QStringLiteral("Déplacement du chronomètre"));
    Label1->setAlignment(Qt::AlignCenter);

    QFont grand = font();
    grand.setPointSize(13);
    grand.setBold(true);
    lblElapsed = Affichage(this, QStringLiteral("lblElapsed"),
                           QStringLiteral("Durée réélle  -   Clic DROIT = permute avec compte à rebours  "));
    lblTotal = Affichage(this, QStringLiteral("lblTotal"),
                         QStringLiteral("Durée totale écoulée  (Avec, éventuellemnt, le temps cumulé des pauses) "));
    LbREb = Affichage(this, QStringLiteral("LbREb"),
                      QStringLiteral("Compte à rebours (Si une durée a été définie)  -   Clic DROIT = permute avec "
                                     "durée réélle  "));
    for (QLabel* l : {lblElapsed, lblTotal, LbREb})
        l->setFont(grand);
    Colorer(lblElapsed, Qt::white, QColor(128, 0, 0));
    Colorer(lblTotal, QColor(240, 240, 240), Qt::black);
    Colorer(LbREb, QColor(192, 255, 192), Qt::black);
    Moins = new QLabel(QStringLiteral("-"), this);
    Moins->setObjectName(QStringLiteral("Moins"));
    Moins->setAlignment(Qt::AlignCenter);
    Moins->setFont(grand);
    Colorer(Moins, QColor(212, 208, 200), Qt::red);
    Moins->hide();
    LbArretdejeu = Affichage(this, QStringLiteral("LbArretdejeu"), QStringLiteral(" Durée des arrêts de jeu  "));
    LbnA = new QLabel(this);
    LbnA->setObjectName(QStringLiteral("LbnA"));
    LbnA->setToolTip(QStringLiteral(" Nombre d'arrêts de jeu, Cliquez pour le détail  (Chrono arrêté)  "));
    LbnA->setAlignment(Qt::AlignCenter);
    LbnA->setFrameShape(QFrame::Panel);
    LbnA->setFrameShadow(QFrame::Raised);
    LbDu = Affichage(this, QStringLiteral("LbDu"), QStringLiteral("Durée définie  (Voir \"Options\") "));
    LbDu->setText(DureeNulle);

    // ---- The option area ----------------------------------------------------------------------------
    QFont petit = font();
    petit.setPointSize(8);
    // The three helpers capture petit by reference, so every option control gets the 8-point font.
    auto caseOption = [&](const QString& nom, const QString& texte) {
        auto* c = new QCheckBox(texte, this);
        c->setObjectName(nom);
        c->setFont(petit);
        return c;
    };
    auto etiquette = [&](const QString& nom, const QString& texte) {
        auto* l = new QLabel(texte, this);
        l->setObjectName(nom);
        l->setFont(petit);
        return l;
    };
    // The button takes index i as its id in the group, and nom_i as its object name.
    auto choix = [&](const QString& nom, int i, const QString& texte, QButtonGroup* groupe) {
        auto* r = new QRadioButton(texte, this);
        r->setObjectName(QStringLiteral("%1_%2").arg(nom).arg(i));
        r->setFont(petit);
        groupe->addButton(r, i);
        return r;
    };
    ChkH = caseOption(QStringLiteral("ChkH"), QStringLiteral("Afficher les heures "));
    ChkS = caseOption(QStringLiteral("ChkS"), QStringLiteral("Afficher 10°"));
    ChkCent = caseOption(QStringLiteral("ChkCent"), QStringLiteral("Afficher 100°"));
    ChkTot = caseOption(QStringLiteral("ChkTot"), QStringLiteral("La réduction maxi doit masquer le temps total écoulé"));
    ChkTot->setToolTip(QStringLiteral("Si coché, seul le temps réél de jeu (haut-gauche) est affiché "));
    ChkTF = caseOption(QStringLiteral("ChkTF"), QStringLiteral("Touches F10 -  F11 -  F12 actives SANS Ctrl   (Voir aide)"));

    // A read-only 2 × 3 grid. Cell (2, 1) holds the duration, and rows 2 and 3 are help texts
    // merged across both columns.
    G1 = new Grille(this);
    G1->setObjectName(QStringLiteral("G1"));
    G1->definirNombreColonnes(2);
    G1->definirNombreLignes(3);
    G1->afficherEntetesColonnes(false);
    G1->afficherEntetesLignes(false);
    G1->definirLargeurColonne(1, 2800);
    G1->definirLargeurColonne(2, 1400);
    G1->definirHauteurLigne(-1, 300);
    G1->definirLectureSeule(true);
    G1->definirPolice(Plage::tout(), font().family(), 8);
    G1->definirTexte(1, 1, QStringLiteral("Durée du décompte "));
    G1->definirTexte(1, 2, QStringLiteral("hh mm ss   (95 mn et 12 sec = 01:35:12)"));
    G1->definirTexte(1, 3, QStringLiteral("00:00:00 = Chrono continu"));
    G1->ajouterFusion(1, 2, 2, 1);
    G1->ajouterFusion(1, 3, 2, 1);
    G1->definirTexte(2, 1, DureeNulle);
    // The editor is a child of G1 and covers cell (2, 1). Duree_Change copies its displayed text
    // into that cell, and the engine reads the duration from the cell.
    Duree = new QLineEdit(G1);
    Duree->setObjectName(QStringLiteral("Duree"));
    // The mask takes only digits, in hh:mm:ss form.
    Duree->setInputMask(QStringLiteral("99:99:99"));
    Duree->setText(DureeNulle);
    Duree->setAlignment(Qt::AlignCenter);
    Duree->setToolTip(QStringLiteral("Touche \"Suppr\" = remise à zéro"));
    // The model counts from 0 and Grille from 1, so model index (0, 1) is Grille cell (2, 1).
    G1->setIndexWidget(G1->model()->index(0, 1), Duree);

    // One group per setting makes each set of radio buttons exclusive; the ids are the Index
    // passed to Opf_Click, OpS_Click and OpB_Click.
    auto* groupeOpf = new QButtonGroup(this);
    auto* groupeOpS = new QButtonGroup(this);
    auto* groupeOpB = new QButtonGroup(this);
    lb1 = etiquette(QStringLiteral("lb1"), QStringLiteral("Le Chronomètre doit s'arréter à l'issue du délai"));
    lb2 = etiquette(QStringLiteral("lb2"), QStringLiteral("Emettre un son à l'issue du délai"));
    lbBo = etiquette(QStringLiteral("lbBo"), QStringLiteral("Emettre le son..."));
    for (int i = 0; i < 2; ++i) {
        const QString texte = i == 0 ? QStringLiteral("Oui") : QStringLiteral("Non");
        Opf[i] = choix(QStringLiteral("Opf"), i, texte, groupeOpf);
        OpS[i] = choix(QStringLiteral("OpS"), i, texte, groupeOpS);
    }
    OpB[0] = choix(QStringLiteral("OpB"), 0, QStringLiteral("En boucle"), groupeOpB);
    OpB[1] = choix(QStringLiteral("OpB"), 1, QStringLiteral("Une seule fois"), groupeOpB);
    OpB[2] = choix(QStringLiteral("OpB"), 2, QStringLiteral("Durant.."), groupeOpB);
    NbSec = new QLineEdit(this);
    NbSec->setObjectName(QStringLiteral("NbSec"));
    NbSec->setFont(petit);
    LbSC = etiquette(QStringLiteral("LbSC"), QStringLiteral("Sec."));
    LbSon = etiquette(QStringLiteral("LbSon"), QString());
    LbSon->setToolTip(QStringLiteral("Nom du fichier \"Son\" "));
    LbSon->setFrameShape(QFrame::Panel);
    LbSon->setFrameShadow(QFrame::Sunken);
    ChoixSon = Bouton(this, QStringLiteral("ChoixSon"), QStringLiteral("Choisir le son"));
    TestSon = Bouton(this, QStringLiteral("TestSon"), QStringLiteral("Tester"), QStringLiteral("Ecouter le son"));
    for (QPushButton* b : {ChoixSon, TestSon})
        b->setFont(petit);

    // The stoppage log has no data rows until afficherJournal sets them. Its two header rows are
    // addressed as rows -1000 and -999 in definirTexte.
    GAr = new Grille(this);
    GAr->setObjectName(QStringLiteral("GAr"));
    GAr->definirNombreColonnes(3);
    GAr->definirNombreLignes(0);
    GAr->definirNombreLignesEntete(2);
    GAr->afficherEntetesLignes(false);
    GAr->definirLectureSeule(true);
    GAr->definirTexte(1, -1000, QStringLiteral("Arrêts de jeu"));
    GAr->ajouterFusion(1, -1000, 3, 1);
    GAr->definirTexte(1, -999, QStringLiteral("Début"));
    GAr->definirTexte(2, -999, QStringLiteral("Fin"));
    GAr->definirTexte(3, -999, QStringLiteral("Durée"));
    GAr->definirLargeurColonne(-1, 1300);
    GAr->definirAlignement(Plage::tout(), AlignementH::Centre);
    // Hidden at first; LbnA_MouseUp shows it in the space of the option area.
    GAr->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // One tick a second, counted by Timer1_Timer while the "Durant.." sound plays.
    Timer1->setInterval(1000);

    // Places of the normal format and of the option area.
    placer(cmdStartStop, 30, 30, 1000, 400);
    placer(cmdReset, 1060, 30, 1000, 400);
    placer(cmdExit, 2090, 30, 1000, 400);
    placer(LbnA, 3150, 30, 405, 315);
    placer(Lab[0], 3700, 30, 330, 330);
    placer(Lab[1], 3800, 30, 330, 330);
    placer(Btim, 4250, 30, 300, 300);
    placer(lblElapsed, 30, HautElapsed, 1725, 345);
    placer(lblTotal, 1860, 480, 1725, 345);
    placer(Aid, 3620, 480, 560, 345);
    // bt and Aid share a place; montrerBt shows one of them at a time.
    placer(bt, 3620, 480, 560, 345);
    placer(Label1, 4230, 480, 320, 345);
    placer(LbREb, 30, HautREb, 1725, 345);
    // Moins sits 150 twips above LbREb; Permuter and xpb_MouseDown keep that gap whenever LbREb
    // moves.
    placer(Moins, 1710, HautREb - 150, 255, 435);
    placer(LbArretdejeu, 1860, 930, 1245, 285);
    placer(LbDu, 3150, 930, 945, 285);
    placer(xpb, 4250, 900, 300, 300);

    placer(ChkH, 60, 1380, 2200, 300);
    placer(ChkS, 60, 1700, 1600, 300);
    placer(ChkCent, 1800, 1700, 1600, 300);
    placer(ChkTot, 60, 2020, 4500, 300);
    placer(ChkTF, 60, 2340, 4500, 300);
    placer(G1, 60, 2700, 4260, 960);
    placer(lb1, 60, 3760, 4400, 280);
    placer(Opf[0], 400, 4040, 1000, 280);
    placer(Opf[1], 1500, 4040, 1000, 280);
    placer(lb2, 60, 4360, 4400, 280);
    placer(OpS[0], 400, 4640, 1000, 280);
    placer(OpS[1], 1500, 4640, 1000, 280);
    placer(lbBo, 60, 4960, 4400, 280);
    placer(OpB[0], 120, 5240, 1200, 280);
    placer(OpB[1], 1350, 5240, 1500, 280);
    placer(OpB[2], 2860, 5240, 930, 280);
    placer(NbSec, 3800, 5240, 380, 280);
    placer(LbSC, 4200, 5240, 380, 280);
    placer(LbSon, 60, 5660, 2100, 330);
    placer(ChoixSon, 2220, 5660, 1250, 330);
    placer(TestSon, 3520, 5660, 1000, 330);
    // The log covers the same area as the options, from top 1380, which is why redimensionner
    // never shows both.
    placer(GAr, 60, 1380, 4000, 5200);
    placer(BtI, 4150, 1380, 330, 330);
    // The starting size is the normal format, which also hides the option area.
    redimensionner(LargeurNormale, HauteurNormale);
}

namespace {

// The controls of the option area.
QList<QWidget*> ZoneOptions(const Chrono& c)
{
    // This is everything redimensionner shows only in the options format. GAr and BtI are left
    // out; cmdExit_Click and LbnA_MouseUp show and hide them.
    QList<QWidget*> z = {c.ChkH, c.ChkS, c.ChkCent, c.ChkTot, c.ChkTF, c.G1, c.lb1, c.lb2, c.lbBo,
                         c.LbSC, c.LbSon, c.NbSec, c.ChoixSon, c.TestSon};
    for (auto* r : c.Opf)
        z << r;
    for (auto* r : c.OpS)
        z << r;
    for (auto* r : c.OpB)
        z << r;
    return z;
}

} // namespace

void Chrono::brancher()
{
    connect(m_moteur, &MoteurChrono::affichagesChanges, this, &Chrono::afficherMoteur);
    connect(m_moteur, &MoteurChrono::etatChange, this, &Chrono::afficherEtat);
    connect(m_moteur, &MoteurChrono::journalChange, this, &Chrono::afficherJournal);
    // The end of the countdown makes a sound only when "Emettre un son" is set to Oui.
    connect(m_moteur, &MoteurChrono::finAtteinte, this, [this] {
        if (TamponReglagesChrono.SonFin != 0)
            FaireLesSons();
    });

    connect(cmdStartStop, &QPushButton::clicked, this, [this] { cmdStartStop_Click(); });
    connect(cmdReset, &QPushButton::clicked, this, [this] { cmdReset_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    connect(Aid, &QPushButton::clicked, this, [this] { Aid_Click(); });
    connect(bt, &QPushButton::clicked, this, [this] { Bt_Click(); });
    connect(BtI, &QPushButton::clicked, this, [this] {
        GarderAuPremierPlan(this, -2);
        ImprimerArrets(GAr, this);
        GarderAuPremierPlan(this, -1);
    });
    connect(ChoixSon, &QPushButton::clicked, this, [this] { ChoixSon_Click(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });

    // Each option box writes its setting at once. FormatSec then passes the changed display format
    // to the engine.
    connect(ChkS, &QCheckBox::clicked, this, [this](bool oui) {
        TamponReglagesChrono.Dixiemes = oui ? 1 : 0;
        ecrireReglages();
        FormatSec();
    });
    connect(ChkCent, &QCheckBox::clicked, this, [this](bool oui) {
        TamponReglagesChrono.Options[1] = oui ? 1 : 0;
        ecrireReglages();
        FormatSec();
    });
    connect(ChkH, &QCheckBox::clicked, this, [this](bool oui) {
        TamponReglagesChrono.Options[2] = oui ? 1 : 0;
        ecrireReglages();
        FormatSec();
    });
    // No FormatSec here: ChkTot only matters at the next switch to the compact format in
    // xpb_MouseDown.
    connect(ChkTot, &QCheckBox::clicked, this, [this](bool oui) {
        TamponReglagesChrono.Options[0] = oui ? 1 : 0;
        ecrireReglages();
    });
    // This setting is kept in the general parameters and written straight to their file. A failed
    // write keeps the new value in memory and reports the failure.
    connect(ChkTF, &QCheckBox::clicked, this, [](bool oui) {
        TamponParametresGeneraux.fixerEntier(ParametresGeneraux::ToucheChronoSansCtrl, oui ? 1 : 0);
        try {
            Fichiers::Ecrire(NumeroFichier::ParametresGeneraux, 1, TamponParametresGeneraux);
        } catch (const Erreur& e) {
            SignalerEcriture(e);
        }
    });
    for (int i = 0; i < 2; ++i) {
        connect(Opf[i], &QRadioButton::clicked, this, [this, i] { Opf_Click(i); });
        connect(OpS[i], &QRadioButton::clicked, this, [this, i] { OpS_Click(i); });
    }
    for (int i = 0; i < 3; ++i)
        connect(OpB[i], &QRadioButton::clicked, this, [this, i] { OpB_Click(i); });
    // textEdited fires only when the user types, not on setText, so filling the field in Form_Load
    // writes nothing.
    connect(NbSec, &QLineEdit::textEdited, this, [this](const QString& t) {
        try {
            TamponReglagesChrono.NbSecondes = VersEntier16(ValeurNumerique(t));
        } catch (const Erreur&) {
            return;   // beyond 16 bits: the count in force stays
        }
        ecrireReglages();
    });
    connect(Duree, &QLineEdit::textEdited, this, [this] { Duree_Change(); });
    connect(G1, &Grille::bulleDemandee, this, [](int col, int ligne, QString& texte, int&, bool& afficher) {
        // Only cell (2, 1), the duration, shows a tooltip.
        afficher = col == 2 && ligne == 1;
        if (afficher)
            texte = QStringLiteral("Touche \"Suppr\" = remise à zéro");
    });

    // These controls send their mouse and key events to eventFilter, which handles what clicked
    // signals do not give: right clicks, modifiers, the move handles, and Delete in the duration.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdStartStop, xpb, Btim, TestSon, LbnA, LbSon, lblElapsed, LbREb,
                                                      Lab[0], Lab[1], Label1, Duree})
        w->installEventFilter(this);
}

// ---- Opening ---------------------------------------------------------------------------------------

void Chrono::Form_Load()
{
    ChargerImage(LbnA, QStringLiteral("DoigtLeve.Ico"), 0, GenreImage::MouseIcon);
    for (QWidget* w : {static_cast<QWidget*>(Lab[0]), static_cast<QWidget*>(Lab[1]), static_cast<QWidget*>(Label1)})
        ChargerImage(w, QStringLiteral("main.Ico"), 0, GenreImage::MouseIcon);
    // An empty stored duration is replaced by 00:00:00 before it is copied to the field and the
    // grid.
    if (TamponParametres.texte(Parametres::DureeMatch).isEmpty())
        TamponParametres.fixerTexte(Parametres::DureeMatch, DureeNulle);

    // The working area of the screen, in twips, is handed to OuvrirReglagesChrono and to
    // ReglagesChronoParDefaut.
    const QRect r = ZoneDeTravail(this);
    const QSize ecranTwips(qRound(PixelsVersTwips(r.width(), logicalDpiX())),
                           qRound(PixelsVersTwips(r.height(), logicalDpiY())));
    // While this flag is set, ecrireReglages writes nothing, so defaults used after a failed read
    // never overwrite the file.
    m_reglagesIllisibles = false;
    try {
        OuvrirReglagesChrono(ecranTwips);
    } catch (const Erreur& e) {
        // Said once: the window works on the defaults and writes nothing.
        m_reglagesIllisibles = true;
        TamponReglagesChrono = ReglagesChronoParDefaut(ecranTwips);
        MsgBox(SignalerErreur(QStringLiteral("Les réglages du chronomètre n'ont pas pu être lus.") + CRLF
                                  + QStringLiteral("Ceux par défaut sont utilisés ; ils ne seront pas enregistrés."),
                              e),
               Icone::Exclamation, Boutons::Ok, TitreProgramme);
    }
    ReglagesChrono& rc = TamponReglagesChrono;

    // The size is set before the move, because positionEnregistree clamps the position using
    // size().
    redimensionner(LargeurNormale, HauteurNormale);
    move(positionEnregistree());

    ChkS->setChecked(rc.Dixiemes == 1);
    ChkCent->setChecked(rc.Options[1] == 1);
    ChkH->setChecked(rc.Options[2] == 1);
    ChkTF->setChecked(TamponParametresGeneraux.entier(ParametresGeneraux::ToucheChronoSansCtrl) != 0);
    Ajust();
    // FormatSec reads ChkCent and ChkH, so it has to come after they are set.
    FormatSec();
    GarderAuPremierPlan(this, -1);

    if (rc.SonFin != 0)
        OpS[0]->setChecked(true);
    else
        OpS[1]->setChecked(true);
    // A ModeSon outside 0..2 leaves no OpB button checked, and FaireLesSons then plays in a loop,
    // as for 0.
    if (rc.ModeSon >= 0 && rc.ModeSon <= 2)
        OpB[rc.ModeSon]->setChecked(true);
    placerDroite(Btim);

    const QString duree = TamponParametres.texte(Parametres::DureeMatch);
    // The stored text goes through the mask. The grid cell gets what the field shows, and LaDuree
    // reads that cell into the engine and stores it back as DureeMatch.
    Duree->setText(duree);
    G1->definirTexte(2, 1, Duree->displayText());
    LaDuree();

    m_moteur->definirArretFin(rc.ArretFin != 0);
    Opf[rc.ArretFin != 0 ? 0 : 1]->setChecked(true);
    // setChecked emits no clicked signal, so Opf_Click is called here. It also writes ArretFin
    // back in normal form: any nonzero value becomes -1.
    Opf_Click(rc.ArretFin != 0 ? 0 : 1);

    NbSec->setText(QString::number(rc.NbSecondes));
    // FichierSon is cleaned by TexteUtile and kept in that form. LbSon shows only the file name,
    // the part after the last separator.
    SonCourant = TexteUtile(rc.FichierSon);
    rc.FichierSon = SonCourant;
    LbSon->setText(FichCourt(SonCourant));
    ChkTot->setChecked(rc.Options[0] == 1);
    // The first display comes from the engine's state, before any of its signals arrive.
    afficherEtat();
    afficherMoteur();
}

void Chrono::montrer()
{
    // Every show returns to the saved position, clamped to the screen, even after the window was
    // moved elsewhere.
    move(positionEnregistree());
    show();
    GarderAuPremierPlan(this, -1);
    raise();
}

// ---- Sizes and places -----------------------------------------------------------------------------

void Chrono::redimensionner(int largeurTwips, int hauteurTwips)
{
    // Fixed size: the formats are switched only by code. Nothing is ever resized with the mouse.
    setFixedSize(tx(largeurTwips), ty(hauteurTwips));
    for (QWidget* w : ZoneOptions(*this))
        w->setVisible(hauteurTwips > HauteurNormale && GAr->isHidden());
}

void Chrono::placerDroite(QWidget* w)
{
    // Puts the control 50 twips from the right edge; it is called again after each width change.
    w->move(width() - w->width() - tx(50), w->y());
}

Chrono::Format Chrono::format() const
{
    // Example: at 420 twips (HauteurCompacte) the format is compact, at 1300 it is normal, and at
    // 6700 it is options or log, depending on GAr.
    if (height() <= ty(1000))
        return Format::Compact;
    if (height() <= ty(HauteurNormale))
        return Format::Normal;
    return GAr->isHidden() ? Format::Options : Format::Arrets;
}

namespace {

// A position kept inside the room the screen leaves to windows.
QPoint DansLEcran(QPoint p, const QSize& taille, const QRect& r, int dixTwipsX, int dixTwipsY)
{
    // The right-edge check comes first. A window too far right is pulled back so its right edge
    // meets the room's; one too far left goes 10 twips inside the left edge. Example: room x 0 and
    // width 1920, window 307 wide at x 1700 gives x 1613. A window wider than the room ends up 10
    // twips in from the left.
    if (r.x() + r.width() - taille.width() < p.x())
        p.setX(r.x() + r.width() - taille.width());
    if (p.x() < r.x())
        p.setX(r.x() + dixTwipsX);
    if (r.y() + r.height() - taille.height() < p.y())
        p.setY(r.y() + r.height() - taille.height());
    if (p.y() < r.y())
        p.setY(r.y() + dixTwipsY);
    return p;
}

} // namespace

QPoint Chrono::positionEnregistree() const
{
    // Gauche and Haut are stored in twips. The clamp uses the room that ZoneDeTravailEn gives for
    // the saved point, with a margin of 10 twips.
    const QPoint p(tx(TamponReglagesChrono.Gauche), ty(TamponReglagesChrono.Haut));
    return DansLEcran(p, size(), ZoneDeTravailEn(p, this), tx(10), ty(10));
}

void Chrono::Ajust()
{
    // Keeps the current position inside the room of ZoneDeTravail after a size or format change.
    move(DansLEcran(pos(), size(), ZoneDeTravail(this), tx(10), ty(10)));
}

// ---- The engine shown -----------------------------------------------------------------------------------

void Chrono::afficherMoteur()
{
    // The engine supplies finished texts; this only copies them into the labels.
    const AffichagesChrono& a = m_moteur->affichages();
    lblElapsed->setText(a.reel);
    lblTotal->setText(a.total);
    LbREb->setText(a.rebours);
    LbArretdejeu->setText(a.arrets);
    LbnA->setText(a.nombreArrets);
    LbDu->setText(a.duree);
    Moins->setVisible(a.moins);
}

void Chrono::afficherEtat()
{
    // Caption and enabled state both come from the engine's current state.
    cmdStartStop->setText(m_moteur->legende());
    cmdStartStop->setEnabled(m_moteur->departActif());
    cmdReset->setEnabled(m_moteur->remiseActive());
}

void Chrono::afficherJournal()
{
    const QVector<ArretDeJeu>& j = m_moteur->journal();
    // The row count follows the log first, then each stoppage fills its row of up to three
    // columns.
    GAr->definirNombreLignes(static_cast<int>(j.size()));
    for (int r = 0; r < j.size(); ++r)
        for (int c = 0; c < 3; ++c)
            GAr->definirTexte(c + 1, r + 1, j[r].textes.value(c));
}

// ---- Timing -----------------------------------------------------------------------------------------

void Chrono::cmdStartStop_Click()
{
    // A press while running or at the end stops any end sound before the engine changes state.
    if (m_moteur->etat() == EtatChrono::Marche || m_moteur->etat() == EtatChrono::Fin)
        arreterSon();
    m_moteur->departPause();
}

void Chrono::cmdReset_Click()
{
    // Acts only while the engine allows a reset, whoever the caller is.
    if (!cmdReset->isEnabled())
        return;
    m_moteur->remiseAZero();
}

void Chrono::FormatSec()
{
    // Hundredths take precedence over tenths. ChkCent checked gives 2 decimals; otherwise Dixiemes
    // == 1 gives 1; otherwise 0. ChkS is disabled while hundredths are on.
    const int decimales = ChkCent->isChecked() ? 2 : TamponReglagesChrono.Dixiemes == 1 ? 1 : 0;
    m_moteur->definirFormat(ChkH->isChecked(), decimales);
    ChkS->setEnabled(!ChkCent->isChecked());
}

void Chrono::LaDuree()
{
    const QString texte = G1->texte(2, 1);
    // A text the engine rejects is stored as 00:00:00, while the cell keeps what was typed.
    const bool lue = m_moteur->definirDuree(texte);
    TamponParametres.fixerTexte(Parametres::DureeMatch, lue ? texte : DureeNulle);
    ecrireParametres();
    // The end-of-countdown options are usable only when a duration above zero is set.
    Visu(m_moteur->dureeMs() > 0);
    // The sound needs the stopwatch to stop at the end.
    if (m_moteur->dureeMs() > 0 && TamponReglagesChrono.ArretFin == 0) {
        // With a duration but no stop at the end, only the stop choice stays usable, so ArretFin
        // can be turned on again.
        Visu(false);
        for (QWidget* w : {static_cast<QWidget*>(Opf[0]), static_cast<QWidget*>(Opf[1]), static_cast<QWidget*>(lb1)})
            w->setEnabled(true);
    }
}

void Chrono::Duree_Change()
{
    G1->definirTexte(2, 1, Duree->displayText());
    LaDuree();
}

void Chrono::Visu(bool actif)
{
    // Every end-of-countdown option is enabled or disabled together; callers then enable the stop
    // choice again where it has to stay usable.
    for (QWidget* w : std::initializer_list<QWidget*>{lb1, lb2, Opf[0], Opf[1], OpS[0], OpS[1], LbSon, ChoixSon,
                                                      TestSon, lbBo, OpB[0], OpB[1], OpB[2], NbSec, LbSC})
        w->setEnabled(actif);
}

// ---- Formats ---------------------------------------------------------------------------------------------

void Chrono::cmdExit_Click()
{
    // The log is closed first. The caption carries the state: "Options" means the area is closed,
    // and "Réduire" means options or log are open.
    GAr->hide();
    BtI->hide();
    if (cmdExit->text() == QLatin1String("Options")) {
        cmdExit->setText(QStringLiteral("Réduire"));
        redimensionner(LargeurNormale, HauteurOptions);
    } else {
        cmdExit->setText(QStringLiteral("Options"));
        redimensionner(LargeurNormale, HauteurNormale);
    }
    // After the height changes, Btim goes back to the right edge and the window is kept on the
    // screen.
    placerDroite(Btim);
    Ajust();
}

void Chrono::LbnA_MouseUp()
{
    // The log toggles. Opening it sets the caption to "Réduire", so cmdExit_Click closes the log.
    if (!GAr->isHidden()) {
        BtI->hide();
        GAr->hide();
        redimensionner(LargeurNormale, HauteurNormale);
        cmdExit->setText(QStringLiteral("Options"));
    } else {
        cmdExit->setText(QStringLiteral("Réduire"));
        GAr->show();
        BtI->show();
        BtI->setEnabled(EcranInstalle(QStringLiteral("Imprit2")));
        redimensionner(LargeurNormale, HauteurOptions);
    }
}

void Chrono::xpb_MouseDown(Qt::MouseButton bouton, int shift)
{
    // The checks run in order: Ctrl starts or pauses, a right click resets when allowed, Alt
    // closes, and only a plain left click switches format.
    if (shift == Touche::Ctrl) {
        cmdStartStop_Click();
        return;
    }
    if (bouton == Qt::RightButton && cmdReset->isEnabled()) {
        cmdReset_Click();
        return;
    }
    if (shift == Touche::Alt) {
        close();
        return;
    }
    if (bouton != Qt::LeftButton)
        return;

    // normal is the format before the switch: true means the window goes compact, false means it
    // returns to normal.
    const bool normal = format() != Format::Compact;
    Label1->setVisible(!normal);
    Lab[1]->setVisible(normal);
    Lab[0]->setVisible(!normal);
    // An open option area or log is closed first, so the switch always starts from the normal
    // height.
    if (cmdExit->text() == QLatin1String("Réduire"))
        cmdExit_Click();
    // This keeps a swap made by Permuter. If the playing time sits below the countdown, the two
    // tops are exchanged in the new format. Example, unswapped, going compact: lblElapsed goes to
    // 480 - 450 = 30 twips and LbREb to 870 - 450 = 420.
    const bool permute = lblElapsed->y() > LbREb->y();
    const int haut = normal ? HautElapsed - MonteeCompacte : HautElapsed;
    const int bas = normal ? HautREb - MonteeCompacte : HautREb;
    lblElapsed->move(lblElapsed->x(), ty(permute ? bas : haut));
    LbREb->move(LbREb->x(), ty(permute ? haut : bas));
    if (normal) {
        LbnA->hide();
        // The buttons are moved to -1000 twips, above the window, instead of being hidden; the
        // return to normal brings them back to 30.
        for (QWidget* w : {cmdStartStop, cmdReset, cmdExit, Aid, Btim})
            w->move(w->x(), ty(-1000));
        bt->move(bt->x(), ty(-1000));
        lblTotal->move(lblTotal->x(), ty(30));
        redimensionner(LargeurNormale, HauteurCompacte);
        xpb->move(xpb->x(), ty(40));
        placerDroite(xpb);
        for (QLabel* l : Lab)
            l->move(tx(3800), l->y());
        // With ChkTot checked the compact window narrows to 2750 twips, the total is hidden and
        // the handles move to 1930.
        if (ChkTot->isChecked()) {
            redimensionner(LargeurReduite, HauteurCompacte);
            placerDroite(xpb);
            lblTotal->hide();
            for (QLabel* l : Lab)
                l->move(tx(1930), l->y());
        }
    } else {
        // Back to normal: buttons, displays and handles return to their places from construire.
        LbnA->show();
        for (QLabel* l : Lab)
            l->move(tx(3700), l->y());
        for (QWidget* w : {cmdStartStop, cmdReset, cmdExit, Btim})
            w->move(w->x(), ty(30));
        Aid->move(Aid->x(), ty(480));
        bt->move(bt->x(), ty(480));
        xpb->move(xpb->x(), ty(900));
        lblTotal->move(lblTotal->x(), ty(480));
        lblTotal->show();
        redimensionner(LargeurNormale, HauteurNormale);
        placerDroite(xpb);
    }
    // Moins follows LbREb in either direction.
    Moins->move(Moins->x(), LbREb->y() - ty(150));
    Ajust();
}

void Chrono::Permuter()
{
    // The tops of the two displays are exchanged; the x positions stay the same.
    const int a = lblElapsed->y();
    lblElapsed->move(lblElapsed->x(), LbREb->y());
    LbREb->move(LbREb->x(), a);
    Moins->move(Moins->x(), LbREb->y() - ty(150));
}

// ---- Options ------------------------------------------------------------------------------------------

void Chrono::Opf_Click(int Index)
{
    // Index 0, Oui, is stored as -1 and Index 1, Non, as 0; the engine gets a bool.
    TamponReglagesChrono.ArretFin = Index == 0 ? -1 : 0;
    ecrireReglages();
    m_moteur->definirArretFin(Index == 0);
    // Without a duration, the options stay as LaDuree left them.
    if (m_moteur->dureeMs() <= 0)
        return;
    // A countdown that does not stop disables the sound options, but the stop choice itself stays
    // usable.
    Visu(Index == 0);
    for (QWidget* w : {static_cast<QWidget*>(Opf[0]), static_cast<QWidget*>(Opf[1]), static_cast<QWidget*>(lb1)})
        w->setEnabled(true);
    // Choosing Non while the stop-sound button shows also stops the sound.
    if (btVisible() && Index == 1) {
        LeLecteurSon().arreter();
        montrerBt(false);
    }
}

void Chrono::OpS_Click(int Index)
{
    // Same storage as ArretFin: Oui is -1 and Non is 0. finAtteinte tests it against zero.
    TamponReglagesChrono.SonFin = Index == 0 ? -1 : 0;
    ecrireReglages();
}

void Chrono::OpB_Click(int Index)
{
    // 0 plays in a loop, 1 plays once, and 2 plays for NbSecondes seconds, as FaireLesSons and
    // Timer1_Timer use them.
    TamponReglagesChrono.ModeSon = static_cast<qint16>(Index);
    ecrireReglages();
}

QString Chrono::FichCourt(QString& chemin)
{
    // The path is cleaned in place through the reference. The result is the part after the last /
    // or \, so "C:\Sons\fin.wav" gives "fin.wav", and a path with no separator gives an empty
    // name.
    chemin = TexteUtile(chemin);
    const qsizetype i = qMax(chemin.lastIndexOf(u'/'), chemin.lastIndexOf(u'\\'));
    return i < 0 ? QString() : chemin.mid(i + 1);
}

void Chrono::ChoixSon_Click()
{
    FiltreFichiers f;
    f.titre = QStringLiteral("Choisir le son");
    QString courant = SonCourant;
    const QString nomCourant = FichCourt(courant);
    // The dialog opens in the current sound's folder: the path minus its name.
    f.dossier = courant.left(courant.size() - nomCourant.size());
    f.filtre = FiltreDialogue(QStringLiteral("Sons (*.wav)|*.Wav|tous (*.*)|*.*"));
    const QString nom = LesDialogues().ouvrirFichier(f);
    // A cancelled dialog keeps the current sound.
    if (nom.isEmpty())
        return;
    // The record holds 200 Windows-1252 bytes: a path it cannot hold as it
    // is would be stored cut or changed, and the sound would then fail.
    const QString horsCode = CaractereHorsWindows1252(nom);
    if (!horsCode.isEmpty()) {
        MsgBox(QStringLiteral("Le caractère \"") + horsCode
                   + QStringLiteral("\" du chemin de ce fichier son ne peut pas être enregistré :") + CRLF + CRLF
                   + nom + CRLF + CRLF + QStringLiteral("Le son choisi auparavant est conservé."),
               Icone::Critique, Boutons::Ok, TitreProgramme);
        return;
    }
    // The limit is checked on the encoded bytes, not on the QString's length.
    if (VersWindows1252(nom).size() > ReglagesChrono::LongueurFichierSon) {
        MsgBox(QStringLiteral("Le chemin de ce fichier son est trop long (%1 caractères au plus) :")
                       .arg(ReglagesChrono::LongueurFichierSon)
                   + CRLF + CRLF + nom + CRLF + CRLF + QStringLiteral("Le son choisi auparavant est conservé."),
               Icone::Critique, Boutons::Ok, TitreProgramme);
        return;
    }
    TamponReglagesChrono.FichierSon = nom;
    ecrireReglages();
    SonCourant = TexteUtile(nom);
    LbSon->setText(FichCourt(SonCourant));
}

void Chrono::LbSon_RightUp()
{
    MsgBox(SonCourant, Icone::Exclamation, Boutons::Ok, QStringLiteral("Emplacement"));
}

void Chrono::Aid_Click()
{
    AfficherAide(this, 98);
}

// ---- Sounds ---------------------------------------------------------------------------------------------

QString Chrono::CheminSonJouable(const QString& chemin)
{
    // An existing file plays from its real path. A missing file named like the default sound, or
    // an empty path, falls back to CheminFichierLivre(NomSonParDefaut). Any other missing path is
    // returned as it is.
    if (FichierExiste(chemin))
        return CheminReel(chemin);
    QString c = chemin;
    if (FichCourt(c).compare(NomSonParDefaut, Qt::CaseInsensitive) == 0 || c.isEmpty())
        return CheminFichierLivre(NomSonParDefaut);
    return chemin;
}

void Chrono::montrerBt(bool oui)
{
    // isVisibleTo gives the same answer while the window itself is hidden. btVisibleChange is
    // emitted only when the visibility actually changes.
    const bool avant = bt->isVisibleTo(this);
    bt->setVisible(oui);
    Aid->setVisible(!oui);
    if (avant != oui)
        emit btVisibleChange(oui);
}

bool Chrono::btVisible() const
{
    return bt->isVisibleTo(this);
}

void Chrono::FaireLesSons()
{
    const QString son = CheminSonJouable(SonCourant);
    switch (TamponReglagesChrono.ModeSon) {
    case 1:
        // Played once: SonEnCours stays false, so neither Timer1 nor closeEvent treats it as a
        // running sound.
        SonEnCours = false;
        LeLecteurSon().jouerUneFois(son);
        break;
    case 2:
        montrerBt(true);
        SonEnCours = true;
        LeLecteurSon().jouerEnBoucle(son);
        // Timer1_Timer counts the seconds and stops this sound after NbSecondes.
        Timer1->start();
        break;
    // Any other mode loops until bt, start/pause, Opf set to Non, or closing stops it.
    default:
        montrerBt(true);
        SonEnCours = true;
        LeLecteurSon().jouerEnBoucle(son);
        break;
    }
}

void Chrono::Bt_Click()
{
    montrerBt(false);
    LeLecteurSon().arreter();
}

void Chrono::arreterSon()
{
    // A pause ends the end-of-time sound; its stop button goes with it.
    LeLecteurSon().arreter();
    if (btVisible())
        montrerBt(false);
}

void Chrono::Timer1_Timer()
{
    // Ticks count only while the "Durant.." sound plays with a positive count and SonFin set. Any
    // other tick does nothing.
    if (!(SonEnCours && TamponReglagesChrono.NbSecondes > 0 && OpB[2]->isChecked() && TamponReglagesChrono.SonFin != 0))
        return;
    ++CompteurSon;
    // Example: with NbSecondes 5, the counter reaches 6 on the sixth tick, about six seconds in,
    // and the sound stops. The counter is reset to zero only here.
    if (CompteurSon > TamponReglagesChrono.NbSecondes) {
        LeLecteurSon().arreter();
        CompteurSon = 0;
        montrerBt(false);
        SonEnCours = false;
        Timer1->stop();
    }
}

void Chrono::TestSon_MouseDown()
{
    // Each press toggles the test. SonEnCours is set so that closeEvent also stops a test sound.
    m_test = !m_test;
    if (m_test) {
        TestSon->setText(QStringLiteral("Stop"));
        SonEnCours = true;
        LeLecteurSon().jouerEnBoucle(CheminSonJouable(SonCourant));
    } else {
        TestSon->setText(QStringLiteral("Tester"));
        SonEnCours = false;
        LeLecteurSon().arreter();
    }
}

// ---- Writing the settings ----------------------------------------------------------------------------

void Chrono::ecrireReglages()
{
    // Settings that could not be read are never written. A failed write is reported, and the
    // window goes on working.
    if (m_reglagesIllisibles)
        return;
    try {
        EcrireReglagesChrono();
    } catch (const Erreur& e) {
        SignalerEcriture(e);
    }
}

void Chrono::ecrireParametres()
{
    // The duration of a competition that is locked or only read stays in
    // memory: the stopwatch counts it all the same, nothing is asked in
    // the middle of a match.
    if (!Fichiers::EstOuvert(NumeroFichier::Para) || CompetitionVerrouillee || CompetitionLectureSeule)
        return;
    try {
        // An open, writable competition gets its parameters record rewritten in full.
        Fichiers::Ecrire(NumeroFichier::Para, 1, TamponParametres);
    } catch (const Erreur& e) {
        SignalerEcriture(e);
    }
}

// ---- Closing ------------------------------------------------------------------------------------------

void Chrono::Btim_MouseDown()
{
    // It asks when the engine is running or paused (Arret). Any answer other than Oui keeps the
    // window open.
    if (m_moteur->enMarche() || m_moteur->etat() == EtatChrono::Arret) {
        const Reponse r = MsgBox(QStringLiteral("Le chrono est en mode fonctionnement.") + CRLF
                                     + QStringLiteral("L'arrêter vraiment ?"),
                                 Icone::Question, Boutons::OuiNon, TitreProgramme, 1);
        if (r != Reponse::Oui)
            return;
    }
    close();
}

void Chrono::closeEvent(QCloseEvent* e)
{
    // Stops any sound, the engine's timer and Timer1. m_fermetureFaite is set before
    // OublierChrono, so the destructor that WA_DeleteOnClose brings does not unregister a second
    // time.
    if (SonEnCours || btVisible())
        LeLecteurSon().arreter();
    m_moteur->minuterie()->stop();
    Timer1->stop();
    m_fermetureFaite = true;
    OublierChrono();
    e->accept();
}

void Chrono::changeEvent(QEvent* e)
{
    // Each time the window becomes active while ChronoCharge is set, its stay-on-top state is set
    // again.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && ChronoCharge)
        GarderAuPremierPlan(this, -1);
    QWidget::changeEvent(e);
}

// ---- Mouse and keys on the controls ------------------------------------------------------------------

void Chrono::finDeplacement(QWidget* poignee)
{
    m_deplacement = false;
    ChargerImage(poignee, QStringLiteral("main.Ico"), 0, GenreImage::MouseIcon);
    Ajust();
    // The position is stored in twips after clamping. Example at 96 dpi: x = 480 px is stored as
    // 7200.
    TamponReglagesChrono.Gauche = VersEntier32(PixelsVersTwips(x(), logicalDpiX()));
    TamponReglagesChrono.Haut = VersEntier32(PixelsVersTwips(y(), logicalDpiY()));
    ecrireReglages();
}

bool Chrono::eventFilter(QObject* o, QEvent* e)
{
    const auto type = e->type();
    // souris is non-null only for the four mouse event types. Every branch below that uses it also
    // checks for one of those types.
    auto* souris = (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease
                    || type == QEvent::MouseMove || type == QEvent::MouseButtonDblClick)
                       ? static_cast<QMouseEvent*>(e)
                       : nullptr;

    // The move handles.
    if (o == Lab[0] || o == Lab[1] || o == Label1) {
        auto* poignee = static_cast<QWidget*>(o);
        // Events other than mouse events pass on to the handles unchanged.
        if (!souris)
            return false;
        const QPoint p = souris->position().toPoint();
        if (type == QEvent::MouseButtonPress && souris->button() == Qt::LeftButton) {
            // Where the windowing system places windows itself, it moves
            // this one too.
            if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")) && windowHandle()
                && windowHandle()->startSystemMove())
                return true;
            // m_deplacement makes mouse moves count only after a press on a handle.
            m_deplacement = true;
            DeplacerControle(1, static_cast<qint16>(p.x()), static_cast<qint16>(p.y()), this, poignee);
            return true;
        }
        if (type == QEvent::MouseMove && m_deplacement && (souris->buttons() & Qt::LeftButton)) {
            DeplacerControle(2, static_cast<qint16>(p.x()), static_cast<qint16>(p.y()), this, poignee);
            return true;
        }
        // The release ends the drag and saves the new position through finDeplacement.
        if (type == QEvent::MouseButtonRelease && m_deplacement) {
            DeplacerControle(4, static_cast<qint16>(p.x()), static_cast<qint16>(p.y()), this, poignee);
            finDeplacement(poignee);
            return true;
        }
        return false;
    }
    // The tooltip follows the engine's state. The event is not consumed, so the button still
    // behaves as usual.
    if (o == cmdStartStop && (type == QEvent::Enter || type == QEvent::MouseMove || type == QEvent::ToolTip)) {
        switch (m_moteur->etat()) {
        case EtatChrono::Depart: cmdStartStop->setToolTip(QStringLiteral("Cliquez pour démarrer le chronomètre")); break;
        case EtatChrono::Marche:
            cmdStartStop->setToolTip(QStringLiteral("Cliquez pour stopper le chrono sans remise à 0"));
            break;
        case EtatChrono::Arret:
            cmdStartStop->setToolTip(QStringLiteral("Cliquez pour redémarrer le chrono à ") + lblElapsed->text());
            break;
        default: cmdStartStop->setToolTip(QString()); break;
        }
        return false;
    }
    if (o == xpb && type == QEvent::MouseButtonPress) {
        xpb_MouseDown(souris->button(), EtatMaj(souris->modifiers()));
        return true;
    }
    if (o == Btim && type == QEvent::MouseButtonPress && souris->button() == Qt::LeftButton) {
        Btim_MouseDown();
        return true;
    }
    if (o == TestSon && type == QEvent::MouseButtonPress && souris->button() == Qt::LeftButton) {
        TestSon_MouseDown();
        return true;
    }
    // LbnA gets a pressed look between press and release, and a double click sets
    // EffetBoutonSuspendu. The release toggles the log. Returning false lets the label still
    // receive every event.
    if (o == LbnA && souris) {
        if (type == QEvent::MouseButtonPress && souris->button() == Qt::LeftButton)
            EnfoncerBouton(LbnA, 1);
        else if (type == QEvent::MouseButtonDblClick)
            EffetBoutonSuspendu = true;
        else if (type == QEvent::MouseButtonRelease && souris->button() == Qt::LeftButton) {
            EnfoncerBouton(LbnA, -1);
            EffetBoutonSuspendu = false;
            LbnA_MouseUp();
        }
        return false;
    }
    if (o == LbSon && type == QEvent::MouseButtonRelease && souris->button() == Qt::RightButton) {
        LbSon_RightUp();
        return true;
    }
    // A right-button release on either time display swaps the two.
    if ((o == lblElapsed || o == LbREb) && type == QEvent::MouseButtonRelease && souris->button() == Qt::RightButton) {
        Permuter();
        return true;
    }
    // Delete resets the duration to 00:00:00 and applies it at once. The key is consumed, so the
    // mask never handles it.
    if (o == Duree && type == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
        Duree->setText(DureeNulle);
        Duree_Change();
        return true;
    }
    return false;
}

// ---- Installation --------------------------------------------------------------------------------------

void ImprimerArrets(Grille* journal, QWidget* appelant)
{
    // The print window shows the log with the stopwatch's own settings.
    TitreImpression1 = NomCompetition;
    TitreImpression2.clear();
    PiedImpression.clear();
    NumPrefImpression = 33;
    // The print globals are filled before OuvrirEcran opens the "Imprit2" screen.
    GrilleCourante = journal;
    OuvrirEcran(QStringLiteral("Imprit2"), appelant);
}

void InstallerChronometre(HorlogeMs horloge)
{
    // The clock is stored before the factory is installed, so any stopwatch FabriquerChrono builds
    // uses it.
    s_horloge = std::move(horloge);
    InstallerChrono(FabriquerChrono);
    InstallerEcran(QStringLiteral("Chrono"), [](QWidget*) {
        // The match grid has set ChronoCharge and ChronoVisible.
        LeChronometre().montrer();
    });
}

Chrono& LeChronometre()
{
    // When LeChrono gives no Chrono, the factory is installed again and what LeChrono then gives
    // is used.
    if (auto* c = dynamic_cast<Chrono*>(LeChrono()))
        return *c;
    InstallerChrono(FabriquerChrono);
    return *static_cast<Chrono*>(LeChrono());
}

Chrono* ChronometreExistant()
{
    // Null when no stopwatch exists, or when the one that exists is not a Chrono.
    return dynamic_cast<Chrono*>(ChronoExistant());
}
