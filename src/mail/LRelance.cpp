/*
 * A top-level window for writing letters to clubs. It holds a rich-text editor with a formatting
 * toolbar, font and size lists and indent sliders. A floating tag panel feeds tags in by button or
 * drag, and rows of template, recipient and print commands sit above. construire builds the
 * widgets, Form_Load resets state and fills the templates whenever the hidden window is opened,
 * disposer places the editor and panels on each resize, and tx_SelChange copies the selection's
 * formatting back into the controls. One instance lives in g_lettres, created by InstallerLettres
 * and deleted when the application quits.
 */
#include "mail/LRelance.h"

#include "core/Aide.h"
#include "core/Chemins.h"
#include "core/Dossiers.h"
#include "core/Erreur.h"
#include "core/Etat.h"
#include "core/Rtf.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "mail/FusionLettres.h"
#include "mail/ModelesLettres.h"
#include "core/Etape.h"
#include "platform/Ecrans.h"
#include "platform/Fenetres.h"
#include "platform/FenetresCompetition.h"
#include "platform/Glisser.h"
#include "platform/Grille.h"
#include "platform/Images.h"
#include "platform/OutilsGrille.h"
#include "platform/TexteRiche.h"
#include "platform/Touches.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// A guarded pointer: it turns null once the window is deleted, which the close callback and
// LettresExistantes rely on.
QPointer<LRelance> g_lettres;

const QString Selectionnez = QStringLiteral("Sélectionnez le texte concerné svp");

// Each button gets its object name and tooltip, and autoDefault is switched off.
QPushButton* Bouton(QWidget* parent, const QString& nom, const QString& texte, const QString& bulle)
{
    auto* b = new QPushButton(texte, parent);
    b->setObjectName(nom);
    b->setToolTip(bulle);
    b->setAutoDefault(false);
    return b;
}

} // namespace

LRelance::LRelance(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("LRelance"));
    setWindowTitle(QStringLiteral("Lettres aux clubs"));
    // Dragging from a widget starts with the pixmap of that widget's drag icon; glisserBalise
    // calls this for the tag grid.
    LancerGlisser = [](QWidget* source) { Glisser(source, IconeDeGlissement(source).pixmap()); };
    construire();
    // Never narrower than the rows of commands: squeezed, they would lie
    // over one another.
    setMinimumWidth(m_entete->minimumSizeHint().width());
    // Opens at 1040 by 760 pixels, wider only when the header needs more.
    resize(qMax(1040, minimumWidth()), 760);
}

LRelance::~LRelance() = default;

// Converts twips to pixels at the window's horizontal logical DPI; 1440 twips make one inch, so
// tw(1440) is 96 pixels at 96 dpi.
int LRelance::tw(double twips) const
{
    return TwipsVersPixels(twips, logicalDpiX());
}

// ---- Construction ------------------------------------------------------------------

void LRelance::construire()
{
    // The header comes first: construireBalises reparents BtR buttons made there, and the
    // constructor reads the header's size hint.
    construireEntete();

    MLft = new QSlider(Qt::Horizontal, this);
    MLft->setObjectName(QStringLiteral("MLft"));
    // Indents range from 0 to 20000; the right slider is drawn inverted so that it grows from the
    // right edge.
    MLft->setRange(0, 20000);
    MLft->setToolTip(QStringLiteral(" Retrait gauche "));
    Mrgt = new QSlider(Qt::Horizontal, this);
    Mrgt->setObjectName(QStringLiteral("Mrgt"));
    Mrgt->setRange(0, 20000);
    Mrgt->setInvertedAppearance(true);
    Mrgt->setToolTip(QStringLiteral(" Retrait droit "));
    // Moving a slider sets the selection's indent at once; tx_SelChange blocks these signals while
    // it moves the sliders itself.
    connect(MLft, &QSlider::valueChanged, this, [this](int v) { Etape([&] { tx->definirRetraitGaucheSelection(v); }); });
    connect(Mrgt, &QSlider::valueChanged, this, [this](int v) { Etape([&] { tx->definirRetraitDroitSelection(v); }); });

    LbNom = new QLabel(QStringLiteral("Message commun"), this);
    LbNom->setObjectName(QStringLiteral("LbNom"));
    LbNom->setAlignment(Qt::AlignCenter);
    QFont gras = LbNom->font();
    gras.setBold(true);
    LbNom->setFont(gras);

    tx = new TexteRiche(this);
    tx->setObjectName(QStringLiteral("tx"));
    tx->document()->setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    connect(tx, &QTextEdit::cursorPositionChanged, this, &LRelance::tx_SelChange);
    connect(tx, &QTextEdit::selectionChanged, this, &LRelance::tx_SelChange);
    connect(tx, &TexteRiche::toucheFrappee, this, &LRelance::toucheFrappee);
    connect(tx, &TexteRiche::toucheEnfoncee, this, &LRelance::toucheEnfoncee);
    // While the tag grid is dragged over the editor, its icon follows the state: state 1 shows the
    // forbidden icon, any other state the drop icon.
    connect(tx, &TexteRiche::glisserAuDessus, this, [this](QWidget* source, const QPoint&, int etat) {
        if (source == GF)
            Etape([&] { ChargerImage(GF, etat == 1 ? QStringLiteral("interdit2.ico") : QStringLiteral("drop.ico"), 0,
                                     GenreImage::DragIcon); });
    });
    // A drop from the tag grid inserts the active tag at the editor's cursor, not at the drop
    // point.
    connect(tx, &TexteRiche::deposer, this, [this](QWidget* source, const QPoint&) {
        if (source == GF)
            insererBalise();
    });

    construireBalises();
    construireDestinataires();

    construireEtiquettes();

    // The window sees Esc before its controls: the grids, which use every
    // key, pass it on to it and still act on it (an edit is cancelled).
    for (Grille* g : findChildren<Grille*>())
        connect(g, &Grille::toucheEnfoncee, this, [this](int& code, int) {
            if (code == Touche::Echap)
                Echap();
        });
}

void LRelance::construireEntete()
{
    m_entete = new QWidget(this);
    auto* v = new QVBoxLayout(m_entete);
    v->setContentsMargins(6, 4, 6, 2);
    v->setSpacing(3);

    // The toolbar: fifteen positions, separators between the groups.
    auto* r1 = new QHBoxLayout;
    bar = new QToolBar(m_entete);
    bar->setObjectName(QStringLiteral("bar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    struct BoutonBarre
    {
        int position;
        const char* texte;
        QString bulle;
        bool bascule;
    };
    const BoutonBarre boutons[] = {
        {1, "G", QStringLiteral("Gras"), true},
        {3, "I", QStringLiteral("Italique"), true},
        {5, "S", QStringLiteral("Souligné"), true},
        {7, "Gauche", QStringLiteral("Aligné à gauche"), true},
        {8, "Centre", QStringLiteral("Centré"), true},
        {9, "Droite", QStringLiteral("Aligné à droite"), true},
        {11, "Couleur", QStringLiteral("Couleur du texte"), false},
        {13, "Surligner", QStringLiteral("Surlignage du texte sélectionné"), false},
        {15, "Image", QStringLiteral("Insérer une image"), false},
    };
    groupeAlignement = new QActionGroup(this);
    groupeAlignement->setExclusive(true);
    int k = 0;
    // Walks positions 1 to 15; a position with no button in the table gets a separator, so 2, 4,
    // 6, 10, 12 and 14 separate the groups.
    for (int position = 1; position <= 15; ++position) {
        // k only advances on a match, so the table must stay sorted by position or later entries
        // are never added.
        if (k >= int(std::size(boutons)) || boutons[k].position != position) {
            bar->addSeparator();
            continue;
        }
        const BoutonBarre& b = boutons[k++];
        QAction* a = bar->addAction(QString::fromLatin1(b.texte));
        a->setObjectName(QStringLiteral("bar_%1").arg(position));
        a->setToolTip(b.bulle);
        a->setCheckable(b.bascule);
        // position is captured by value, so each action reports its own slot to bar_ButtonClick.
        connect(a, &QAction::triggered, this, [this, position] { bar_ButtonClick(position); });
        boutonsBarre[position] = a;
        // The alignment actions 7 to 9 join an exclusive group, so checking one unchecks the
        // others.
        if (position >= 7 && position <= 9)
            groupeAlignement->addAction(a);
    }
    // boutonsBarre is indexed by position: 1, 3 and 5 are the bold, italic and underline buttons,
    // each shown in its own style.
    QFont f = boutonsBarre[1]->font();
    f.setBold(true);
    boutonsBarre[1]->setFont(f);
    f = boutonsBarre[3]->font();
    f.setItalic(true);
    boutonsBarre[3]->setFont(f);
    f = boutonsBarre[5]->font();
    f.setUnderline(true);
    boutonsBarre[5]->setFont(f);
    r1->addWidget(bar);

    CbP = new QComboBox(m_entete);
    CbP->setObjectName(QStringLiteral("CbP"));
    CbP->setEditable(true);
    // NoInsert keeps typed names out of the list; a font is applied only on activation, through
    // CbP_Click.
    CbP->setInsertPolicy(QComboBox::NoInsert);
    CbP->addItems(QFontDatabase::families());
    CbP->setMinimumWidth(180);
    CbP->setToolTip(QStringLiteral(" Police "));
    connect(CbP, &QComboBox::activated, this, [this](int) { CbP_Click(); });
    r1->addWidget(CbP);

    CbTaille = new QComboBox(m_entete);
    CbTaille->setObjectName(QStringLiteral("CbTaille"));
    CbTaille->setEditable(true);
    CbTaille->setInsertPolicy(QComboBox::NoInsert);
    // Sizes 6 to 14 one by one, then 16 to 200 in steps of two.
    for (int t = 6; t <= 14; ++t)
        CbTaille->addItem(QString::number(t));
    for (int t = 16; t <= 200; t += 2)
        CbTaille->addItem(QString::number(t));
    CbTaille->setMinimumWidth(64);
    CbTaille->setToolTip(QStringLiteral(" Taille "));
    connect(CbTaille, &QComboBox::activated, this, [this](int) { CbTaille_Click(); });
    // Each edit of the size text is applied at once, without the selection check CbTaille_Click
    // makes.
    connect(CbTaille->lineEdit(), &QLineEdit::textEdited, this, &LRelance::CbTaille_Change);
    r1->addWidget(CbTaille);
    r1->addStretch();
    v->addLayout(r1);

    // Templates.
    auto* r2 = new QHBoxLayout;
    r2->addWidget(new QLabel(QStringLiteral("Modèles :"), m_entete));
    Modeles = new QComboBox(m_entete);
    Modeles->setObjectName(QStringLiteral("Modeles"));
    Modeles->setMinimumWidth(220);
    connect(Modeles, &QComboBox::activated, this, [this](int) { Modeles_Click(); });
    r2->addWidget(Modeles);
    const std::array<std::pair<QString, QString>, 10> textesBt = {{
        {QStringLiteral("Nouveau"),
         QStringLiteral("  Nouveau  -  (Vous pouvez aussi \"Enregistrer sous\" un fichier déjà créé puis le transformer)  ")},
        {QStringLiteral("Enregistrer"), QStringLiteral(" Enregistrer  ")},
        {QStringLiteral("Enregistrer sous"), QStringLiteral(" Enregistrer sous... ")},
        {QStringLiteral("Annuler"), QStringLiteral(" Annuler les modifications non enregistrées  ")},
        {QStringLiteral("Supprimer"), QStringLiteral(" Supprimer le fichier affiché    ")},
        {QStringLiteral("Imprimer"), QStringLiteral(" Imprimer  ")},
        {QStringLiteral("Aperçu"), QStringLiteral(" Afficher avec les balises transformées   (Avant impression)  ")},
        {QStringLiteral("Renommer"), QStringLiteral(" Renommer le fichier affiché  ")},
        {QStringLiteral("Etiquettes"), QStringLiteral(" Création d'étiquettes  ")},
        {QStringLiteral("Ouvrir"), QStringLiteral("  Ouvrir un autre fichier  ")},
    }};
    for (int i = 0; i < 10; ++i) {
        bt[i] = Bouton(m_entete, QStringLiteral("bt_%1").arg(i), textesBt[i].first, textesBt[i].second);
        connect(bt[i], &QPushButton::clicked, this, [this, i] { bt_Click(i); });
    }
    // Indices 5, 6 and 8 are placed further on, 8 after the Word button and 5 and 6 among the
    // recipient controls; bt_Click receives the index, whatever the place.
    for (int i : {0, 1, 2, 3, 4, 7, 9})
        r2->addWidget(bt[i]);
    xpButton2 = Bouton(m_entete, QStringLiteral("xpButton2"), QStringLiteral("Verrou"),
                       QStringLiteral(" Verrouille (Rouge) ou déverrouille (Vert) le fichier affiché  "));
    connect(xpButton2, &QPushButton::clicked, this, &LRelance::xpButton2_Click);
    r2->addWidget(xpButton2);
    Blo = new QFrame(m_entete);
    Blo->setObjectName(QStringLiteral("Blo"));
    Blo->setFixedSize(14, 14);
    Blo->setAutoFillBackground(true);
    r2->addWidget(Blo);
    xpButton1 = Bouton(m_entete, QStringLiteral("xpButton1"), QStringLiteral("Word"),
                       QStringLiteral(" Ouvre Word si vous le possédez  (Voir aide svp)  "));
    connect(xpButton1, &QPushButton::clicked, this, &LRelance::xpButton1_Click);
    r2->addWidget(xpButton1);
    r2->addWidget(bt[8]);
    r2->addStretch();
    v->addLayout(r2);

    // Tags, recipients and the merged letter.
    auto* r3 = new QHBoxLayout;
    const std::array<std::pair<QString, QString>, 7> textesBtR = {{
        {QStringLiteral("Insérer"), QStringLiteral("Cliquez pour insérer la mention sélectionnée sous le curseur ")},
        {QStringLiteral("Insérer balises"), QStringLiteral(" Agencer les messages personnels  ")},
        {QStringLiteral("Destinataires"), QString()},
        {QStringLiteral("?"), QStringLiteral(" Aide")},
        {QStringLiteral("?"), QStringLiteral("Aide sur les balises ")},
        {QStringLiteral("?"), QString()},
        {QStringLiteral("Destinataires"), QString()},
    }};
    for (int i = 0; i < 7; ++i) {
        BtR[i] = Bouton(m_entete, QStringLiteral("BtR_%1").arg(i), textesBtR[i].first, textesBtR[i].second);
        connect(BtR[i], &QPushButton::clicked, this, [this, i] { BtR_Click(i); });
    }
    r3->addWidget(BtR[1]);
    r3->addWidget(BtR[2]);
    Lbn = new QLabel(QStringLiteral("0"), m_entete);
    Lbn->setObjectName(QStringLiteral("Lbn"));
    r3->addWidget(Lbn);
    r3->addSpacing(12);
    AvAp[0] = Bouton(m_entete, QStringLiteral("AvAp_0"), QStringLiteral("<"), QStringLiteral(" destinataire précédent  "));
    AvAp[1] = Bouton(m_entete, QStringLiteral("AvAp_1"), QStringLiteral(">"), QStringLiteral("destinataire suivant    "));
    for (int i = 0; i < 2; ++i)
        connect(AvAp[i], &QPushButton::clicked, this, [this, i] { AvAp_Click(i); });
    r3->addWidget(AvAp[0]);
    r3->addWidget(bt[6]);
    r3->addWidget(AvAp[1]);
    r3->addWidget(BtR[6]);
    r3->addWidget(bt[5]);
    ChkD[0] = new QCheckBox(QStringLiteral("Format de date"), m_entete);
    ChkD[0]->setToolTip(QStringLiteral("Si coché, <Date du jour> sous forme longue sinon sous forme JJ/MM/AAAA"));
    ChkD[1] = new QCheckBox(QStringLiteral("Format civilité"), m_entete);
    ChkD[1]->setToolTip(QStringLiteral("Si coché, <civilite> en toutes lettres : Monsieur, Madame ou Mademoiselle"));
    for (int i = 0; i < 2; ++i) {
        ChkD[i]->setObjectName(QStringLiteral("ChkD_%1").arg(i));
        connect(ChkD[i], &QCheckBox::clicked, this, [this, i] { ChkD_Click(i); });
        r3->addWidget(ChkD[i]);
    }
    Mail = Bouton(m_entete, QStringLiteral("Mail"), QStringLiteral("Mail"), QStringLiteral(" Envoi par E-Mail"));
    connect(Mail, &QPushButton::clicked, this, &LRelance::Mail_Click);
    // The mail button and its indicator start hidden.
    Mail->hide();
    r3->addWidget(Mail);
    MailO = new QFrame(m_entete);
    MailO->setObjectName(QStringLiteral("MailO"));
    MailO->setFixedSize(10, 10);
    MailO->setFrameShape(QFrame::Box);
    MailO->hide();
    r3->addWidget(MailO);
    LbMail = new QLabel(m_entete);
    LbMail->setObjectName(QStringLiteral("LbMail"));
    r3->addWidget(LbMail);
    r3->addStretch();
    r3->addWidget(BtR[3]);
    v->addLayout(r3);
}

void LRelance::construireBalises()
{
    CadF = new QFrame(this);
    CadF->setObjectName(QStringLiteral("CadF"));
    CadF->setFrameShape(QFrame::Panel);
    CadF->setFrameShadow(QFrame::Raised);
    CadF->setAutoFillBackground(true);
    CadF->hide();
    // The filter lets a mouse release delivered to the panel close it (see eventFilter).
    CadF->installEventFilter(this);
    auto* v = new QVBoxLayout(CadF);
    auto* haut = new QHBoxLayout;
    auto* banniere = new QLabel(QStringLiteral("Balises"), CadF);
    QFont f = banniere->font();
    f.setBold(true);
    banniere->setFont(f);
    haut->addWidget(banniere);
    haut->addStretch();
    BtR[4]->setParent(CadF);
    haut->addWidget(BtR[4]);
    BTF[1] = Bouton(CadF, QStringLiteral("BTF_1"), QStringLiteral("X"), QStringLiteral(" Fermer "));
    haut->addWidget(BTF[1]);
    v->addLayout(haut);

    GF = new Grille(CadF);
    GF->setObjectName(QStringLiteral("GF"));
    // One read-only column with a row per tag; rows are numbered from 1, so tag i goes in row i +
    // 1.
    GF->definirNombreColonnes(1);
    GF->definirNombreLignes(BalisesLettres().size());
    GF->afficherEntetesColonnes(false);
    GF->afficherEntetesLignes(false);
    GF->definirLectureSeule(true);
    GF->definirModeSelection(ModeSelection::LigneUnique);
    GF->definirLargeurColonne(1, 3300);
    for (int i = 0; i < BalisesLettres().size(); ++i)
        GF->definirTexte(1, i + 1, BalisesLettres()[i]);
    GF->setMinimumSize(tw(3700), tw(4200));
    v->addWidget(GF);
    BtR[0]->setParent(CadF);
    v->addWidget(BtR[0]);

    // A press makes the row under the pointer active and remembers where it began, so that
    // glisserBalise can tell a drag from a click.
    connect(GF, &Grille::sourisEnfoncee, this, [this](int, int, const QPoint& pos) {
        const QPoint c = GF->celluleSous(pos);
        if (c.y() >= 1)
            GF->definirCelluleActive(1, c.y());
        m_pressionBalise = pos;
    });
    connect(GF, &Grille::sourisDeplacee, this, [this](int boutons, int, const QPoint& pos) {
        glisserBalise(boutons, pos);
    });
    // Release forgets the press point, so a move without a new press never starts a drag.
    connect(GF, &Grille::sourisRelachee, this, [this](int, int, const QPoint&) { m_pressionBalise.reset(); });
    connect(GF, &Grille::bulleDemandee, this, [](int, int, QString& texte, int& largeur, bool& afficher) {
        texte = QStringLiteral("Vous pouvez faire \"Glisser\" une balise dans la zone de texte à l'endroit du curseur.")
                + QStringLiteral("\r\n\r\n")
                + QStringLiteral("Cliquez d'abord dans la zone de texte pour déterminer l'endroit d'insertion.");
        largeur = 3500;
        afficher = true;
    });
}

void LRelance::glisserBalise(int boutons, const QPoint& pos)
{
    // A drag starts only with the left button held (bit 1), after a press on the grid, once the
    // pointer has moved at least the platform's drag distance in Manhattan length.
    if (!(boutons & 1) || !m_pressionBalise
        || (pos - *m_pressionBalise).manhattanLength() < QApplication::startDragDistance())
        return;
    // The press point is cleared before the drag, so one press starts at most one drag.
    m_pressionBalise.reset();
    Etape([&] { IconeGlisser(GF, 1); });
    LancerGlisser(GF);
}

// ---- Opening ------------------------------------------------------------------------

void LRelance::Form_Load()
{
    FormulaireCourant = this;
    // ChargementEnCours stays set for the whole reset and is cleared just before tx_SelChange.
    ChargementEnCours = true;
    NomModele.clear();
    TexteModifie = false;
    LettreFusionnee = false;
    NbDestinataires = 0;
    DestinataireCourant = 0;
    m_autreFichier = false;
    tx->definirTexte(QString());
    CadF->hide();
    CadJ->hide();
    CadEti->hide();
    EtiMod->hide();
    ChKL->setChecked(false);
    LbNom->setText(QStringLiteral("Message commun"));
    LbMail->clear();
    MailO->hide();

    Etape([&] {
        for (QWidget* w : {static_cast<QWidget*>(Lab), static_cast<QWidget*>(Lab2), static_cast<QWidget*>(EtiMod)})
            ChargerImage(w, QStringLiteral("main.Ico"), 0, GenreImage::MouseIcon);
    });
    Lbn->setText(QStringLiteral("0"));
    Etape([&] { listerCompetitions(); });
    Etape([&] { TrierSelectionGrille(*l, 2); });
    Etape([&] {
        // The mailing folder sits under the program folder and is created when missing, before
        // Rempl_Modeles runs.
        DossierMailing = DossierProgramme + QStringLiteral("/Mailing/");
        if (!DossierExiste(DossierMailing))
            CreerChemin(DossierMailing);
    });
    Etape([&] { Rempl_Modeles(); });
    // Row 6 is "<complement adresse>", the tag Insérer adds until another row is chosen.
    Etape([&] { GF->definirCelluleActive(1, 6); });
    dernierModele();
    // Previous, next and preview start disabled, as NbDestinataires is 0 and no letter is merged.
    AvAp[0]->setEnabled(false);
    AvAp[1]->setEnabled(false);
    bt[6]->setEnabled(false);
    BtEti[8]->setEnabled(false);
    m_departGlisser = QPoint();
    BtR[0]->show();
    // The mailing mode and the name label are refreshed only when dernierModele left a template
    // name.
    if (!NomModele.isEmpty()) {
        majMailingMode();
        majLbNom();
    }
    // Reset again so that the template just loaded does not count as changed.
    TexteModifie = false;
    ChargementEnCours = false;
    // Run once after loading so that the toolbar and font boxes show the formatting at the cursor.
    tx_SelChange();
}

// ---- Layout -------------------------------------------------------------------------

void LRelance::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    disposer();
}

void LRelance::disposer()
{
    const int W = width();
    const int H = height();
    const int hautEntete = m_entete->sizeHint().height();
    m_entete->setGeometry(0, 0, W, hautEntete);

    const int haut = hautEntete + 4;
    // The editor is at most 11400 twips wide and at least 100 pixels, and leaves 10 pixels a side
    // on narrow windows: a 1040-pixel window at 96 dpi gives min(760, 1020) = 760.
    const int largeur = qMax(100, qMin(tw(11400), W - 20));
    // Centred, then shifted left by 100 twips, never past the left edge: (1040 - 760) / 2 = 140,
    // less about 7 pixels at 96 dpi.
    const int gauche = qMax(0, (W - largeur) / 2 - tw(100));
    const int hautTexte = haut + MLft->sizeHint().height() + 4;
    // The editor sits under the slider row and stops 300 twips above the bottom.
    tx->setGeometry(gauche, hautTexte, largeur, H - hautTexte - tw(300));

    // Each slider takes 30% of the editor's width, one at each end; the name label fills the gap
    // between them, 200 twips from each, and never gets a negative width.
    const int largeurCurseur = largeur * 3 / 10;
    MLft->setGeometry(gauche, haut, largeurCurseur, MLft->sizeHint().height());
    Mrgt->setGeometry(gauche + largeur - largeurCurseur, haut, largeurCurseur, Mrgt->sizeHint().height());
    const int gaucheNom = MLft->x() + MLft->width() + tw(200);
    LbNom->setGeometry(gaucheNom, haut, qMax(0, Mrgt->x() - tw(200) - gaucheNom), MLft->height());

    // The recipients panel keeps its size and sits 300 twips from the right edge, level with the
    // editor's top.
    CadJ->move(W - CadJ->width() - tw(300), hautTexte);
    disposerEtiquettes();
    // The tags panel is placed only while hidden, so a panel already open is not moved on resize.
    if (!CadF->isVisible())
        CadF->setGeometry(gauche + tw(200), hautTexte + tw(200), CadF->sizeHint().width(), CadF->sizeHint().height());
}

// ---- Editor: selection, toolbar, fonts -------------------------------------------

void LRelance::tx_SelChange()
{
    Etape([&] {
        // A control is written only when the call returns a value; otherwise it keeps what it
        // showed.
        if (const auto p = tx->policeSelection())
            CbP->setEditText(*p);
        if (const auto t = tx->tailleSelection())
            CbTaille->setEditText(QString::number(*t));
    });
    Etape([&] {
        if (const auto a = tx->alignementSelection()) {
            // Alignment 0 checks Gauche, 1 checks Droite and any other value Centre, the same
            // codes bar_ButtonClick sends.
            boutonsBarre[*a == 0 ? 7 : *a == 1 ? 9 : 8]->setChecked(true);
            // Blocking the sliders' signals keeps these moves from writing the indents back to the
            // selection.
            const QSignalBlocker b1(MLft);
            const QSignalBlocker b2(Mrgt);
            if (const auto g = tx->retraitGaucheSelection())
                MLft->setValue(*g);
            if (const auto d = tx->retraitDroitSelection())
                Mrgt->setValue(*d);
        }
    });
    Etape([&] {
        if (const auto g = tx->grasSelection())
            boutonsBarre[1]->setChecked(*g);
        if (const auto i = tx->italiqueSelection())
            boutonsBarre[3]->setChecked(*i);
        if (const auto s = tx->souligneSelection())
            boutonsBarre[5]->setChecked(*s);
    });
}

bool LRelance::selectionVide(Icone icone)
{
    // A selection of one character or more passes; otherwise the message is shown and true tells
    // the caller to stop.
    if (tx->longueurSelection() >= 1)
        return false;
    MsgBox(Selectionnez, icone, Boutons::Ok, TitreProgramme);
    return true;
}

void LRelance::bar_ButtonClick(int position)
{
    Etape([&] {
        switch (position) {
        case 1:
        case 3:
        case 5: {
            QAction* a = boutonsBarre[position];
            // With nothing selected the buttons are reset from the text, undoing the check state
            // the click just toggled.
            if (selectionVide(Icone::Critique)) {
                tx_SelChange();
                return;
            }
            if (position == 1)
                tx->definirGrasSelection(a->isChecked());
            else if (position == 3)
                tx->definirItaliqueSelection(a->isChecked());
            else
                tx->definirSouligneSelection(a->isChecked());
            break;
        }
        // Codes: 0 left, 2 centre, 1 right.
        case 7: tx->definirAlignementSelection(0); break;
        case 8: tx->definirAlignementSelection(2); break;
        case 9: tx->definirAlignementSelection(1); break;
        case 11: {
            if (selectionVide(Icone::Critique))
                return;
            // The dialog starts from the selection's colour, or 0 when there is none; a cancelled
            // dialog changes nothing.
            if (const auto c = LesDialogues().choisirCouleur(tx->couleurSelection().value_or(0)))
                tx->definirCouleurSelection(*c);
            break;
        }
        case 13: {
            // A cancelled dialog highlights nothing.
            const auto c = LesDialogues().choisirCouleur(m_couleurSurlignage);
            if (!c)
                return;
            // The chosen colour becomes the starting colour of the next highlight; no selection
            // check is made here.
            m_couleurSurlignage = *c;
            SurlignerSelectionRtf(*tx, *c);
            break;
        }
        case 15: {
            FiltreFichiers f;
            f.titre = QStringLiteral("Insérer une image");
            // The dialog opens in the folder the last image came from, the program folder the
            // first time.
            f.dossier = m_dossierImages.isEmpty() ? DossierProgramme : m_dossierImages;
            f.filtre = QStringLiteral("Images (*.bmp *.BMP *.jpg *.JPG *.jpeg *.JPEG *.gif *.GIF *.png *.PNG)");
            const QString chemin = LesDialogues().ouvrirFichier(f);
            if (chemin.isEmpty())
                return;
            m_dossierImages = QFileInfo(chemin).absolutePath();
            tx->setFocus();
            // Focus goes back to the editor before insertion; a failed insertion reports the path.
            if (!tx->insererImage(chemin))
                MessageImageIntrouvable(chemin);
            break;
        }
        default: break;
        }
    });
}

void LRelance::CbP_Click()
{
    // A font needs a selection; this message uses the exclamation icon, where the size uses the
    // critical one.
    if (selectionVide(Icone::Exclamation))
        return;
    Etape([&] { tx->definirPoliceSelection(CbP->currentText()); });
}

void LRelance::CbTaille_Click()
{
    if (selectionVide(Icone::Critique))
        return;
    Etape([&] { tx->definirTailleSelection(ValeurNumerique(CbTaille->currentText())); });
}

void LRelance::CbTaille_Change(const QString& texte)
{
    // The typed size is applied to the selection at each edit.
    Etape([&] { tx->definirTailleSelection(ValeurNumerique(texte)); });
}

// ---- Editor: keys and tags -------------------------------------------------------------

void LRelance::toucheFrappee(int& caractere)
{
    // Esc neither marks the text changed nor is blocked.
    if (caractere == Touche::Echap)
        return;
    TexteModifie = true;
    // Setting caractere to 0 swallows the key, so typed '<' and '>' never reach the text and
    // cannot be mistaken for tags.
    if (caractere == u'<' || caractere == u'>') {
        MsgBox(QStringLiteral("Ce caractère \"") + QChar(caractere)
                   + QStringLiteral("\" est interdit car il est réservé aux balises"),
               Icone::Critique, Boutons::Ok, TitreProgramme);
        caractere = 0;
    }
}

void LRelance::toucheEnfoncee(int& code, int)
{
    // Delete removes text without typing a character, so it is flagged here.
    if (code == Touche::Suppr)
        TexteModifie = true;
}

void LRelance::insererBalise()
{
    // An active row below 1 means no tag is chosen and nothing is inserted.
    const int ligne = GF->ligneActive();
    if (ligne < 1)
        return;
    // Goes in at the editor's cursor and replaces any selection, as insertText does.
    tx->textCursor().insertText(GF->texte(1, ligne));
    TexteModifie = true;
}

// ---- Esc and panels -------------------------------------------------------------------

void LRelance::Echap()
{
    // Visibility is read first: the labels panel closes only when no other panel is open and G1 is
    // not editing, while the other open panels all close at once.
    const bool etiquettes = CadEti->isVisible();
    const bool modele = EtiMod->isVisible();
    const bool destinataires = CadJ->isVisible();
    const bool balises = CadF->isVisible();
    if (etiquettes && !modele && !destinataires && !balises && !G1->enEdition()) {
        CadEti->hide();
        // Insérer shows again when the labels panel closes.
        BtR[0]->show();
    }
    if (destinataires)
        CadJ->hide();
    if (balises)
        CadF->hide();
    if (modele)
        EtiMod->hide();
}

void LRelance::BtR_Click(int index)
{
    switch (index) {
    case 0: insererBalise(); break;
    case 1:
        CadF->show();
        CadF->raise();
        break;
    case 2:
    case 6:
        // Both recipient buttons need a template name, a non-empty texteListe and text in the
        // editor; then they show or hide the recipients panel.
        if (TexteUtile(NomModele).isEmpty() || texteListe().isEmpty() || tx->texte().isEmpty()) {
            MsgBox(QStringLiteral("Aucun fichier valable n'est affiché, veuillez vérifier svp,"), Icone::Exclamation,
                   Boutons::Ok, TitreProgramme);
            return;
        }
        CadJ->setVisible(!CadJ->isVisible());
        CadJ->raise();
        break;
    // Indices 3, 4 and 5 open help topics 101, 102 and 104.
    case 3: AfficherAide(this, 101); break;
    case 4: AfficherAide(this, 102); break;
    case 5: AfficherAide(this, 104); break;
    default: break;
    }
}

void LRelance::BTF_Click(int index)
{
    switch (index) {
    case 0: EtiMod->hide(); break;
    case 1: CadF->hide(); break;
    case 2: CadJ->hide(); break;
    default: break;
    }
}

void LRelance::keyPressEvent(QKeyEvent* e)
{
    // Esc reaches the window from every control that does not use it.
    if (e->key() == Qt::Key_Escape) {
        Echap();
        return;
    }
    QWidget::keyPressEvent(e);
}

bool LRelance::eventFilter(QObject* objet, QEvent* e)
{
    // A mouse release delivered to the tags panel closes it and is consumed.
    if (objet == CadF && e->type() == QEvent::MouseButtonRelease) {
        CadF->hide();
        return true;
    }
    // A right-button press on LT's viewport calls selectAll and is consumed.
    if (LT && objet == LT->viewport() && e->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
        LT->selectAll();
        return true;
    }
    const bool souris = e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseMove
                        || e->type() == QEvent::MouseButtonRelease;
    // Lab, Lab2 and EtiMod act as grips: a press and left-button moves drag CadJ, or EtiMod
    // itself, through DeplacerControle, step 1 for the press and 2 for the moves.
    if ((objet == Lab || objet == Lab2 || objet == EtiMod) && CadJ && souris) {
        auto* grip = static_cast<QWidget*>(objet);
        QWidget* deplace = objet == EtiMod ? EtiMod : static_cast<QWidget*>(CadJ);
        const auto* m = static_cast<QMouseEvent*>(e);
        const QPoint p = m->position().toPoint();
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            DeplacerControle(1, static_cast<qint16>(p.x()), static_cast<qint16>(p.y()), deplace, grip);
            return true;
        case QEvent::MouseMove:
            if (m->buttons() & Qt::LeftButton)
                DeplacerControle(2, static_cast<qint16>(p.x()), static_cast<qint16>(p.y()), deplace, grip);
            return true;
        case QEvent::MouseButtonRelease:
            // On release the grip's mouse icon is loaded again.
            Etape([&] { ChargerImage(grip, QStringLiteral("main.Ico"), 0, GenreImage::MouseIcon); });
            return true;
        default: break;
        }
    }
    return QWidget::eventFilter(objet, e);
}

// ---- Installation ------------------------------------------------------------------------

void InstallerLettres()
{
    InstallerEcran(QStringLiteral("LRelance"), [](QWidget*) {
        // Built once and deleted when the application quits; later calls reuse the same window.
        if (!g_lettres) {
            g_lettres = new LRelance;
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, g_lettres.data(), &QObject::deleteLater);
        }
        // Form_Load runs only when the window is hidden, so opening it again while shown keeps the
        // current letter.
        if (!g_lettres->isVisible())
            g_lettres->Form_Load();
        // It writes to the clubs of the competition open now. Before another
        // is opened it closes as its user closes it, its labels panel
        // closed first.
        InscrireFenetreCompetition(g_lettres, {[] {
                                                   if (!g_lettres)
                                                       return;
                                                   if (g_lettres->CadEti->isVisible()) {
                                                       g_lettres->CadEti->hide();
                                                       g_lettres->BtR[0]->show();
                                                   }
                                                   g_lettres->close();
                                               },
                                               {}});
        g_lettres->show();
        g_lettres->raise();
        g_lettres->activateWindow();
    });
}

// Null when the window was never opened or has been deleted.
LRelance* LettresExistantes()
{
    return g_lettres.data();
}
