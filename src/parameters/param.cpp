// The parameters window: its frame (the two pages and their tabs, the lock
// banner, the command buttons, the keys, the layout) and the steps of its
// opening and closing. The pages' content is in paramBareme.cpp,
// paramCriteres.cpp and paramOptions.cpp.

#include "parameters/param.h"

#include "core/AgencementTournoi.h"
#include "core/Aide.h"
#include "core/Competition.h"
#include "core/Dialogues.h"
#include "core/Enregistrements.h"
#include "core/Erreur.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Gardes.h"
#include "core/Messages.h"
#include "core/Options.h"
#include "core/PreferencesImpression.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "core/Etape.h"
#include "platform/EcranModal.h"
#include "platform/Ecrans.h"
#include "platform/FermetureRefusee.h"
#include "platform/Grille.h"
#include "platform/Images.h"
#include "platform/OutilsGrille.h"
#include "platform/Touches.h"
#include "core/PhaseGardee.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <functional>
#include <optional>

namespace {

// Help topics.
constexpr int AidePage0 = 11;
constexpr int AidePage1 = 13;
constexpr int AideVerrou = 200;

// The top of the pages, below the tabs.
constexpr int HautPages = 600;
// The height of the command bar at the foot of the window.
constexpr int HautBarre = param::HauteurBarre;

const QColor RougeOnglet(255, 0, 0);
const QColor CyanOnglet(0, 192, 192);

// The picture beside a tab: a small folder, bright when its page is shown.
QPixmap imageOnglet(bool actif)
{
    QPixmap p(22, 18);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor fond = actif ? QColor(255, 200, 40) : QColor(200, 200, 200);
    g.setPen(QPen(actif ? QColor(160, 100, 0) : QColor(120, 120, 120), 1));
    g.setBrush(fond);
    g.drawRoundedRect(QRectF(1, 4, 20, 13), 2, 2);
    g.drawRoundedRect(QRectF(1, 1, 9, 5), 1, 1);
    return p;
}

void couleurTexte(QWidget* w, const QColor& c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::ButtonText, c);
    w->setPalette(pal);
}

} // namespace

// ---- Construction ------------------------------------------------------------------------------

param::param(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("param"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    construire();
    brancher();
    charger();
}

param::~param() = default;

int param::tw(double twips) const
{
    return TwipsVersPixels(twips, logicalDpiX());
}

void param::construire()
{
    const QStringList titres = {QStringLiteral("&Classement/Barème/Options"),
                                QStringLiteral("&Elaboration des Phases finales")};
    for (int i = 0; i < 2; ++i) {
        img[i] = new QLabel(this);
        img[i]->setObjectName(QStringLiteral("img%1").arg(i));
        img[i]->setPixmap(imageOnglet(false));
        img[i]->setFixedSize(22, 18);
        lbop[i] = new QLabel(titres[i], this);
        lbop[i]->setObjectName(QStringLiteral("lbop%1").arg(i));
        lbop[i]->setToolTip(QStringLiteral("Cliquez pour modifier"));
        QFont f = lbop[i]->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() + 1);
        lbop[i]->setFont(f);
        for (QLabel* l : {img[i], lbop[i]})
            l->installEventFilter(this);
    }
    LbMode = new QLabel(this);
    LbMode->setObjectName(QStringLiteral("LbMode"));
    LbMode->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128);"));
    Bloq = new QPushButton(QStringLiteral(" Cette compétition est verrouillée  (Cliquez pour info)  "), this);
    Bloq->setObjectName(QStringLiteral("Bloq"));
    Bloq->setStyleSheet(QStringLiteral("color: rgb(200, 0, 0); font-weight: bold;"));
    Bloq->hide();

    // The two pages.
    cad[0] = construirePage0();
    cad[0]->setParent(this);
    construirePage1();
    cad[0]->setObjectName(QStringLiteral("cad0"));
    cad[1]->setObjectName(QStringLiteral("cad1"));
    for (QWidget* c : cad)
        c->setAutoFillBackground(true);
    // The underlined letter of a tab (Alt + C, Alt + E) chooses its page.
    for (int i = 0; i < 2; ++i)
        lbop[i]->setBuddy(cad[i]);
    Cado = construireCado();

    // The command bar at the foot of the window.
    const char* legendes[8] = {"", " Enregistrer  ", " Imprimer  ", " Annuler les modifications non enregistrées  ",
                               " Aide  ", " Import/Export,  Configuration de la grille  ", nullptr,
                               "Configuration des 1/2 finales "};
    for (int i = 0; i < 8; ++i) {
        if (i == 6)
            continue;
        bt[i] = new QPushButton(QString::fromUtf8(legendes[i]), this);
    }
    bt[0]->setIcon(IconeStandard(QStyle::SP_DialogHelpButton));
    bt[0]->setToolTip(QStringLiteral(" Aide  "));
    for (int i = 0; i < 8; ++i) {
        bt[i]->setObjectName(QStringLiteral("bt%1").arg(i));
        bt[i]->setAutoDefault(false);
    }
    PointsB = new QPushButton(QStringLiteral(" Points de Bonus  "), this);
    PointsB->setObjectName(QStringLiteral("PointsB"));
    PointsB->setToolTip(QStringLiteral(" Points de bonus accordés selon les résultats  "));
    PointsB->setAutoDefault(false);
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);

    setMinimumSize(tw(11000), tw(7400));
    resize(tw(15600), tw(10200));
}

QWidget* param::construireCado()
{
    auto* panneau = new QFrame(cad[1]);
    panneau->setObjectName(QStringLiteral("Cado"));
    panneau->setFrameShape(QFrame::Box);
    panneau->setAutoFillBackground(true);
    auto* l = new QVBoxLayout(panneau);
    for (int i = 0; i < 5; ++i) {
        ChkF[i] = new QCheckBox(QStringLiteral("Organiser la  1/2 finale \"Niveau %1\"").arg(i + 1), panneau);
        ChkF[i]->setObjectName(QStringLiteral("ChkF%1").arg(i));
        l->addWidget(ChkF[i]);
    }
    BtClose = new QPushButton(QStringLiteral(" Fermer "), panneau);
    BtClose->setObjectName(QStringLiteral("BtClose"));
    l->addWidget(BtClose, 0, Qt::AlignRight);
    panneau->adjustSize();
    panneau->hide();
    return panneau;
}

QWidget* param::construirePage0()
{
    auto* page = new QWidget;
    auto* l = new QHBoxLayout(page);
    l->setContentsMargins(tw(120), tw(120), tw(120), tw(HautBarre + 60));
    l->setSpacing(tw(120));
    l->addWidget(construireCriteres(), 0);
    l->addWidget(construireBareme(), 1);
    l->addWidget(construireOptions(), 1);
    // A drag of a criterion dropped on the page or on a frame ends there.
    page->setAcceptDrops(true);
    page->installEventFilter(this);
    for (QFrame* f : ca) {
        f->setAcceptDrops(true);
        f->installEventFilter(this);
    }
    return page;
}

QVBoxLayout* param::cadre(int i, const QString& titre)
{
    ca[i] = new QFrame;
    ca[i]->setObjectName(QStringLiteral("ca%1").arg(i));
    ca[i]->setFrameShape(QFrame::StyledPanel);
    auto* l = new QVBoxLayout(ca[i]);
    LbCa[i] = new QLabel(titre, ca[i]);
    LbCa[i]->setObjectName(QStringLiteral("LbCa%1").arg(i));
    LbCa[i]->setWordWrap(true);
    QFont f = LbCa[i]->font();
    f.setBold(true);
    LbCa[i]->setFont(f);
    l->addWidget(LbCa[i]);
    return l;
}

void param::brancher()
{
    connect(Bloq, &QPushButton::clicked, this, [this] { AfficherAide(this, AideVerrou); });
    for (int i = 0; i < 8; ++i)
        connect(bt[i], &QPushButton::clicked, this, [this, i] { Etape([&] { bt_Click(i); }); });
    for (int i = 0; i < 5; ++i)
        connect(ChkF[i], &QCheckBox::clicked, this, [this, i] { Etape([&] { ChkF_MouseUp(i); }); });
    connect(BtClose, &QPushButton::clicked, Cado, &QWidget::hide);
    connect(PointsB, &QPushButton::clicked, this, [this] { Etape([&] { PointsB_Click(); }); });
}

// ---- Opening ----------------------------------------------------------------------------------

void param::charger()
{
    Etape([&] {
        setWindowTitle(QStringLiteral("Paramètres valables pour ") + NomCompetition);
        GroupeInitial = GroupeCourant;
        m_phase = std::make_unique<PhaseGardee>();
    });
    Etape([&] {
        for (int i = 0; i < 2; ++i) {
            ChargerImage(lbop[i], QStringLiteral("DoigtLeve.Ico"), 0, GenreImage::MouseIcon);
            ChargerImage(img[i], QStringLiteral("DoigtLeve.Ico"), 0, GenreImage::MouseIcon);
        }
        for (QLabel* l : cl)
            ChargerImage(l, QStringLiteral("Main.Ico"), 0, GenreImage::MouseIcon);
    });
    Etape([&] { chargerOptions(); });
    Etape([&] {
        for (QLabel* t : trid) {
            ChargerImage(t, QStringLiteral("DoigtLeve.Ico"), 0, GenreImage::MouseIcon);
            t->setToolTip(
                QStringLiteral(" Cliquez sur l'image pour modifier le sens du tri pour le classement général "));
        }
    });
    ParametresModifies = false;
    Etape([&] { chargerOptionsApresSens(); });
    Etape([&] { Inscr(); });
    Etape([&] { voir(); });
    ModeInitial = ModeCompetition;
    ChkDemi->setEnabled(ModeCompetition == 5);
    Etape([&] {
        if (ModeCompetition >= 1 && ModeCompetition <= 3)
            LbMode->setText(TypesCompetition.value(ModeCompetition - 1));
    });
    Etape([&] { chargerAgencement(); });
    Etape([&] {
        if (ModeCompetition < 4)
            return;
        lbop[1]->setText(QStringLiteral("Inactif pour cette compétition"));
        lbop[1]->setEnabled(false);
        img[1]->setEnabled(false);
        TamponParametres.fixerEntier(Parametres::PageParametres, 0);
        montrerOnglets(0);
        montrerPage(0);
    });
    Etape([&] { inscroption(); });
    verrouiller();
    PointsB->raise();
}

void param::Inscr()
{
    Etape([&] { remplirBareme(); });
    const int p = PageParametres();
    montrerOnglets(p);
    montrerPage(p);
    remplirCriteres(true);
}

int param::PageParametres() const
{
    return TamponParametres.entier(Parametres::PageParametres) == 1 ? 1 : 0;
}

void param::verrouiller()
{
    // A competition only read takes nothing either: what its pages showed
    // typed could never be stored.
    const bool libre = !CompetitionVerrouillee && !CompetitionLectureSeule;
    cad[0]->setEnabled(libre);
    cad[1]->setEnabled(libre);
    for (int i : {1, 2, 3, 5, 6, 7})
        bt[i]->setEnabled(libre);
    Bloq->setVisible(CompetitionVerrouillee);
}

// ---- The tabs -----------------------------------------------------------------------------------

void param::montrerOnglets(int i)
{
    for (int k = 0; k < 2; ++k) {
        couleurTexte(lbop[k], k == i ? RougeOnglet : CyanOnglet);
        img[k]->setPixmap(imageOnglet(k == i));
    }
}

void param::montrerPage(int i)
{
    cad[i]->show();
    cad[i]->raise();
    cad[1 - i]->hide();
    PointsB->setVisible(i == 0);
    if (i == 0)
        PointsB->raise();
    bt[7]->setVisible(ModeCompetition == 3 && i == 1);
    for (int k = 1; k <= 5; ++k)
        bt[k]->setVisible(i == 1);
    bt[0]->setVisible(i != 1);
    placerBarre();
}

void param::lbop_MouseDown(int Index)
{
    EnfoncerBouton(lbop[Index], 1);
    EnfoncerBouton(img[Index], 1);
    montrerOnglets(Index);
}

void param::lbop_MouseUp(int Index)
{
    EnfoncerBouton(lbop[Index], -1);
    EnfoncerBouton(img[Index], -1);
    EffetBoutonSuspendu = false;
    montrerPage(Index);
    // The page shown is kept in the options: when it cannot be, the page
    // stored comes back.
    if (!enregistrerOptions(
            [&](Parametres& p) { p.fixerEntier(Parametres::PageParametres, static_cast<qint16>(Index)); })) {
        montrerOnglets(PageParametres());
        montrerPage(PageParametres());
    }
}

// ---- Commands and keys --------------------------------------------------------------------------

void param::bt_Click(int Index)
{
    const bool niveaux = ModeCompetition >= 3;
    switch (Index) {
    case 0: AfficherAide(this, AidePage0); break;
    case 1:
        EtapeSignalee(QStringLiteral("Une erreur est survenue lors de l'enregistrement de l'agencement."),
                      [&] { enregistrerGrille(); });
        break;
    case 2:
        TitreImpression1 = NomCompetition;
        TitreImpression2 = QStringLiteral("Agencement du tournoi");
        PiedImpression.clear();
        NumPrefImpression = niveaux ? 14 : 13;
        GrilleCourante = niveaux ? GPN : GPF1;
        OuvrirEcran(QStringLiteral("Imprit2"), this);
        break;
    case 3:
        if (niveaux) {
            InscrireLesPhasesParNiveaux();
            GPNModifiee = false;
        } else {
            AfficherAgencement();
            GPF1Modifiee = false;
        }
        EtiquetteDeplacee = false;
        break;
    case 4: AfficherAide(this, AidePage1); break;
    case 5:
        (niveaux ? GPN : GPF1)->setFocus();
        OuvrirEcran(QStringLiteral("config2"), this);
        break;
    case 6:
        // The default layouts are written at once: the lock's question first.
        if (!AutoriserModification())
            return;
        try {
            if (ModeCompetition == 1)
                AgencerDemiFinales();
            else if (ModeCompetition == 2)
                AgencerNiveaux();
            else if (ModeCompetition == 3)
                AgencerCoupe();
        } catch (const std::exception& e) {
            signalerNonEnregistre(QStringLiteral("Une erreur est survenue lors de l'agencement des phases finales "
                                                 "par défaut."),
                                  e);
        }
        // The grid shows the layout stored, whatever was written.
        if (ModeCompetition == 3) {
            InscrireLesPhasesParNiveaux();
            GPNModifiee = false;
        } else {
            AfficherAgencement();
            GPF1Modifiee = false;
        }
        Fichiers::Lire(NumeroFichier::Agencement, 1, TamponAgencement);
        break;
    case 7:
        Cado->show();
        Cado->raise();
        break;
    default: break;
    }
}

bool param::enregistrerGrille()
{
    if (!AutoriserModification())
        return false;
    if (ModeCompetition >= 3) {
        puterphNiveaux();
        GPNModifiee = false;
    } else {
        EnregistrerAgencement();
        GPF1Modifiee = false;
    }
    return true;
}

void param::keyPressEvent(QKeyEvent* ev)
{
    if (CodeTouche(ev) == Touche::F1) {
        AfficherAide(this, PageParametres() == 1 ? AidePage1 : AidePage0);
        return;
    }
    if (ev->key() == Qt::Key_F12 && EtatMaj(ev->modifiers()) == (Touche::Maj | Touche::Ctrl)) {
        ParametresParDefautClavier();
        return;
    }
    QDialog::keyPressEvent(ev);
}

void param::ParametresParDefautClavier()
{
    // The keys write the options file: the lock's question first.
    if (!AutoriserModification())
        return;
    retablirParametres();
}

// ---- Layout -----------------------------------------------------------------------------------------

void param::resizeEvent(QResizeEvent* ev)
{
    QDialog::resizeEvent(ev);
    const int haut = tw(HautPages);
    for (QWidget* c : cad)
        c->setGeometry(0, haut, width(), qMax(0, height() - haut));

    // The tabs along the top, the lock banner at the top right.
    int x = tw(240);
    for (int i = 0; i < 2; ++i) {
        const int y = (haut - img[i]->height()) / 2;
        img[i]->move(x, y);
        x += img[i]->width() + tw(80);
        lbop[i]->adjustSize();
        lbop[i]->move(x, (haut - lbop[i]->height()) / 2);
        x += lbop[i]->width() + tw(480);
    }
    LbMode->adjustSize();
    LbMode->move(x, (haut - LbMode->height()) / 2);
    Bloq->adjustSize();
    Bloq->move(width() - Bloq->width() - tw(240), (haut - Bloq->height()) / 2);

    placerBarre();
    Cado->move((cad[1]->width() - Cado->width()) / 2, tw(480));
    placerPage1();
}

void param::placerBarre()
{
    // The bonus button on the left, the others on the right; a hidden
    // button takes no room.
    const int barre = tw(HautBarre);
    const int yb = height() - barre + (barre - PointsB->sizeHint().height()) / 2;
    PointsB->adjustSize();
    PointsB->move(tw(240), yb);
    int xd = width() - tw(240);
    for (int i : {0, 4, 7, 5, 3, 2, 1}) {
        if (bt[i]->isHidden())
            continue;
        bt[i]->adjustSize();
        xd -= bt[i]->width();
        bt[i]->move(xd, yb);
        xd -= tw(80);
    }
    // The window is never narrower than its bar: on a small screen it keeps
    // every command whole.
    const int gauche = PointsB->isHidden() ? 0 : PointsB->width() + tw(80);
    setMinimumWidth(width() - xd + tw(80) + tw(240) + gauche);
    // The pages reach the window's foot: the bar stays over the page shown.
    for (int i : {0, 1, 2, 3, 4, 5, 7})
        bt[i]->raise();
    PointsB->raise();
}

// ---- Closing ----------------------------------------------------------------------------------------

namespace {

// One part of what the closing stores: what it is for the user (with its
// file), the file number it writes, and the work (false: nothing to write,
// as the user chose). A part that opens its file again does it before it
// writes anything.
struct PartieFermeture
{
    QString quoi;
    int fichier;
    std::function<bool()> faire;
};

// The whole contents of an open file; nothing when it is not open, or
// cannot be read (the failure is logged).
std::optional<QByteArray> Contenu(int numero)
{
    if (!Fichiers::EstOuvert(numero))
        return std::nullopt;
    std::optional<QByteArray> c;
    Etape([&] { c = Fichiers::LireBloc(numero, 1, Fichiers::NombreEnregistrements(numero)); });
    return c;
}

// The one box of a closing whose save failed: the error (the file and the
// cause), what was stored before it, and what was not; then the choice to
// stay or to close without saving. True when the user closes.
bool FermerApresRefus(const std::exception& erreur, const QStringList& faites, const QString& entamee,
                      const QStringList& non)
{
    QString t = SignalerErreur(QStringLiteral("Une erreur est survenue lors de l'enregistrement des paramètres."),
                               erreur)
                + CRLF + CRLF;
    if (faites.isEmpty() && entamee.isEmpty()) {
        t += QStringLiteral("Rien n'a été enregistré.");
    } else {
        QStringList lignes;
        if (!faites.isEmpty())
            lignes << QStringLiteral("Enregistré : ") + faites.join(QStringLiteral(", ")) + u'.';
        if (!entamee.isEmpty())
            lignes << QStringLiteral("Enregistré en partie seulement : ") + entamee + u'.';
        if (!non.isEmpty())
            lignes << QStringLiteral("Non enregistré : ") + non.join(QStringLiteral(", ")) + u'.';
        t += lignes.join(CRLF);
    }
    return FermerSansEnregistrer(t);
}

} // namespace

param::IssueFermeture param::enregistrerEnFermant()
{
    // A competition only read: its pages took nothing, nothing is written.
    if (CompetitionLectureSeule)
        return IssueFermeture::Enregistree;

    // Every box below runs events, and the window may go meanwhile: it is
    // checked after each, and what is read of it is read before them.
    const QPointer<param> moi(this);
    const bool club = !TexteUtile(tx[0]->text()).isEmpty();

    QVector<PartieFermeture> parties;
    bool modifiee = GPNModifiee || GPF1Modifiee;
    const bool grille = DemanderEnregistrement(modifiee, QStringLiteral("Fichier des paramètres"));
    if (!moi)
        return IssueFermeture::Rester;
    if (grille)
        parties.append({QStringLiteral("l'agencement des phases finales (Agencement du Tournoi)"),
                        NumeroFichier::Agencement, [this] { return enregistrerGrille(); }});

    // The mode changed elsewhere while the window was open: anything but
    // Yes puts the first one back, in the record of the points. Asked once:
    // the answer stands for the next closings of the window.
    if (ModeCompetition != ModeInitial && m_modeDemande != ModeCompetition) {
        const Reponse rep = MsgBox(LireMessage(QStringLiteral("003"), QStringLiteral("004")), Icone::Information,
                                   Boutons::OuiNon, TitreProgramme, 1);
        if (!moi)
            return IssueFermeture::Rester;
        m_modeDemande = ModeCompetition;
        m_modeRemis = rep == Reponse::Oui ? 0 : ModeInitial;
    }
    const int modeRemis = ModeCompetition != ModeInitial ? m_modeRemis : 0;
    // The points, the criteria and the club name need no question. A
    // locked competition's page could not be changed: nothing of it to store.
    if (!CompetitionVerrouillee || modeRemis > 0)
        parties.append({CompetitionVerrouillee ? QStringLiteral("le mode de la compétition (Points.XKV)")
                                               : QStringLiteral("le barème des points (Points.XKV)"),
                        NumeroFichier::Points, [this, modeRemis] {
                            enregistrerPoints(modeRemis);
                            if (modeRemis > 0)
                                ModeCompetition = modeRemis;
                            return true;
                        }});
    if (!CompetitionVerrouillee) {
        parties.append({QStringLiteral("les critères de classement (Agencement du Tournoi)"), NumeroFichier::Agencement,
                        [this] {
                            EnregistrerCriteres();
                            return true;
                        }});
        parties.append({QStringLiteral("la plage horaire des matchs (Para.XKV)"), NumeroFichier::Para, [this] {
                            enregistrerPasHoraire();
                            return true;
                        }});
        if (club)
            parties.append({QStringLiteral("l'intitulé du club (Pelmaradine.XKV)"), NumeroFichier::Preferences,
                            [this] {
                                enregistrerClub();
                                return true;
                            }});
    }

    // Each part in turn (a part may ask or tell in a box); the first that
    // fails stops the others, and the box says exactly what reached the disk.
    QStringList faites;
    for (int k = 0; k < parties.size(); ++k) {
        const PartieFermeture& partie = parties[k];
        const std::optional<QByteArray> avant = Contenu(partie.fichier);
        try {
            const bool faite = partie.faire();
            if (!moi)
                return IssueFermeture::Rester;
            if (faite)
                faites << partie.quoi;
        } catch (const std::exception& e) {
            if (!moi)
                return IssueFermeture::Rester;
            // A file its part could not open again (its folder gone) was
            // not written; one that cannot be read again may have been changed.
            const bool ouvert = Fichiers::EstOuvert(partie.fichier);
            const std::optional<QByteArray> apres = Contenu(partie.fichier);
            const bool entamee = ouvert && (!avant || !apres || *avant != *apres);
            QStringList non;
            if (!entamee)
                non << partie.quoi;
            for (int j = k + 1; j < parties.size(); ++j)
                non << parties[j].quoi;
            const bool fermer = FermerApresRefus(e, faites, entamee ? partie.quoi : QString(), non);
            if (!moi)
                return IssueFermeture::Rester;
            return fermer ? IssueFermeture::SansEnregistrer : IssueFermeture::Rester;
        }
    }
    return IssueFermeture::Enregistree;
}

void param::done(int r)
{
    // A request to close while the closing's questions are shown: the
    // closing under way decides.
    if (m_fermetureEnCours)
        return;
    if (!m_ferme) {
        const QPointer<param> moi(this);
        m_fermetureEnCours = true;
        const IssueFermeture issue = enregistrerEnFermant();
        if (!moi)
            return;
        m_fermetureEnCours = false;
        // Not saved, and the user stays: the window stays open with what
        // was typed; the next closing tries again.
        if (issue == IssueFermeture::Rester)
            return;
        m_ferme = true;
        // What the window changed in memory is what the files hold again:
        // the arrangement's buffer; closed without saving, also the points
        // and the mode as the points' file holds them.
        Etape([] { Fichiers::Lire(NumeroFichier::Agencement, 1, TamponAgencement); });
        if (issue == IssueFermeture::SansEnregistrer && Fichiers::EstOuvert(NumeroFichier::Points))
            Etape([] {
                Bareme b;
                Fichiers::Lire(NumeroFichier::Points, 1, b);
                TamponBareme = b;
                if (b.Mode[0] >= 1 && b.Mode[0] <= 7)
                    ModeCompetition = b.Mode[0];
            });
        // The phase that was current when the window opened, open again.
        // (Teams renamed or moved meanwhile reach the match grid through
        // the counters of the data: it shows them when it is back.)
        m_phase.reset();
    }
    QDialog::done(r);
}

// ---- Mouse on the frame's controls ------------------------------------------------------------------

bool param::eventFilter(QObject* objet, QEvent* ev)
{
    // A disabled control (the inactive tab, every control of a locked page)
    // takes no mouse and no drop: the filters see its events before the
    // control itself would refuse them.
    switch (ev->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        if (objet->isWidgetType() && !static_cast<QWidget*>(objet)->isEnabled())
            return false;
        break;
    default: break;
    }
    for (int i = 0; i < 2; ++i) {
        if (objet != lbop[i] && objet != img[i])
            continue;
        auto* m = dynamic_cast<QMouseEvent*>(ev);
        switch (ev->type()) {
        case QEvent::MouseButtonPress:
            if (m->button() == Qt::LeftButton)
                lbop_MouseDown(i);
            return true;
        case QEvent::MouseButtonRelease:
            if (m->button() == Qt::LeftButton)
                Etape([&] { lbop_MouseUp(i); });
            return true;
        case QEvent::MouseButtonDblClick:
            EffetBoutonSuspendu = true;
            return true;
        case QEvent::Shortcut:
            if (objet == lbop[i]) {
                lbop_MouseDown(i);
                Etape([&] { lbop_MouseUp(i); });
            }
            return true;
        default: return false;
        }
    }
    return filtreBareme(objet, ev) || filtreCriteres(objet, ev);
}

// ---- Opening from another screen --------------------------------------------------------------------

void AfficherParam(QWidget* appelant)
{
    ExecuterModal(new param(appelant));
}
