// The club register window: its construction and loading, the list of the
// clubs, the card, the toolbar and the closing. The overview and staff list
// are in LesClubsListes.cpp, the import of cards in LesClubsImport.cpp.

#include "clubs/LesClubs.h"

#include "clubs/BarreOutils.h"

#include "clubs/EtapeClubs.h"
#include "core/Aide.h"
#include "core/Competition.h"
#include "core/Dialogues.h"
#include "core/Enregistrements.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Gardes.h"
#include "core/Options.h"
#include "core/PreferencesImpression.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "engine/Clubs.h"
#include "platform/ChoixDate.h"
#include "platform/EcranModal.h"
#include "platform/Ecrans.h"
#include "platform/FenetreNonModale.h"
#include "platform/Fenetres.h"
#include "platform/FenetresCompetition.h"
#include "platform/Fonds.h"
#include "platform/Grille.h"
#include "platform/Images.h"
#include "platform/ListeDossiers.h"
#include "platform/OutilsGrille.h"
#include "platform/RetourEcran.h"
#include "platform/Touches.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace {

// A function-local static keeps the one register window; as a QPointer it turns null when that
// window is deleted, so LesClubsCharge and AfficherLesClubs never see a dangling pointer.
QPointer<LesClubs>& instance()
{
    static QPointer<LesClubs> f;
    return f;
}

// The text fields of the card and their cells.
struct ChampTexte
{
    // A pointer to a QString member of FicheClub, so ficheVersCarte and carteVersFiche move every
    // text field with one loop through f.*champ; longueur is the most characters its cell takes
    // (RegleSaisie::texte in construireCarte).
    QString FicheClub::*champ;
    int col, ligne, longueur;
};
// Each entry names the anchor cell of a field. For example, NomClub sits at column 2, row 1 and
// takes at most 35 characters; that cell is merged over columns 2 to 5 by construireCarte.
const ChampTexte ChampsTextes[] = {
    {&FicheClub::NomClub, 2, 1, 35},      {&FicheClub::Contact, 3, 2, 35},      {&FicheClub::Adresse1, 2, 3, 35},
    {&FicheClub::Adresse2, 2, 4, 35},     {&FicheClub::CodePostal, 2, 5, 10},   {&FicheClub::Ville, 4, 5, 35},
    {&FicheClub::Pays, 2, 6, 35},         {&FicheClub::TelPersonnel, 2, 7, 20}, {&FicheClub::TelProfessionnel, 2, 8, 20},
    {&FicheClub::Portable1, 2, 9, 20},    {&FicheClub::Portable2, 2, 10, 20},   {&FicheClub::Email, 2, 11, 40},
    {&FicheClub::InviteLe, 2, 12, 10},    {&FicheClub::Reponse, 5, 12, 10},     {&FicheClub::InscritLe, 2, 13, 10},
    {&FicheClub::ConfirmeLe, 5, 13, 10},  {&FicheClub::DateVersement, 5, 15, 10},
};
// The amounts, the counts (slot of Effectifs) and the slots of Divers.
struct CelluleNombre
{
    // slot indexes FicheClub::Effectifs for CellulesComptes and FicheClub::Divers for
    // CellulesDivers; col and ligne give the cell.
    int slot, col, ligne;
};
// The three stored counts sit in column 5, rows 7, 8 and 10. Row 9 between them is the total of
// rows 7 and 8: it is computed and never stored.
const CelluleNombre CellulesComptes[] = {
    {FicheClub::NbEncadrants, 5, 7}, {FicheClub::NbJoueurs, 5, 8}, {FicheClub::NbAHeberger, 5, 10}};
// Divers slots hold text. The arrival date is at (5,6) and the civility at (2,2), which offers M,
// Mme and Mlle as a list.
const CelluleNombre CellulesDivers[] = {{FicheClub::DateArrivee, 5, 6}, {FicheClub::Civilite, 2, 2}};
// In row 14, column 2 holds the fee and column 5 what was paid. Row 15, column 2 shows the
// computed remainder.
constexpr int LigneFrais = 14;
constexpr int LigneReste = 15;
constexpr int ColonneEquipes = 6;
constexpr int PremiereLigneEquipes = 3;     // slots 0 to 4 in rows 3 to 7
constexpr int PremiereLigneEncadrement = 9; // slots 0 to 6 in rows 9 to 15
constexpr qint32 Rouge = CouleurRVB(255, 0, 0);
// The grey background of every label cell of the card.
constexpr qint32 GrisLibelle = CouleurRVB(236, 233, 216);

// The date cells, as (column, row) of their anchor.
bool CelluleDate(int col, int ligne)
{
    // Columns 2 and 3 of rows 12 and 13 both count because each date there is merged over both
    // columns, so a double click on either half is caught. G1_DblClick maps column 3 back to the
    // anchor in column 2. (5,12) is the Oui/Non answer and is not a date.
    return ((col == 2 || col == 3) && (ligne == 12 || ligne == 13)) || (col == 5 && (ligne == 6 || ligne == 13 || ligne == 15));
}

bool CelluleEquipe(int col, int ligne)
{
    // The team cells of column 6, from PremiereLigneEquipes over EquipesCherchees rows. They take
    // no typing (G1_KeyPress), and their list is filled each time it opens (RempliCombo).
    return col == ColonneEquipes && ligne >= PremiereLigneEquipes
           && ligne < PremiereLigneEquipes + FicheClub::EquipesCherchees;
}

bool CelluleMontant(int col, int ligne)
{
    // Only the fee (2,14) and the amount paid (5,14); a change to either recomputes the remainder
    // in G1_Change.
    return ligne == LigneFrais && (col == 2 || col == 5);
}

// The cells the user types a field of the card into (ficheVersCarte and
// carteVersFiche read and write them); every other cell takes no typing.
QVector<QPoint> CellulesSaisies()
{
    // construireCarte locks the whole card first, then unlocks exactly these points. A field added
    // to the tables above is unlocked with no further change.
    QVector<QPoint> c;
    for (const ChampTexte& t : ChampsTextes)
        c << QPoint(t.col, t.ligne);
    for (const CelluleNombre& n : CellulesDivers)
        c << QPoint(n.col, n.ligne);
    for (const CelluleNombre& n : CellulesComptes)
        c << QPoint(n.col, n.ligne);
    c << QPoint(2, LigneFrais) << QPoint(5, LigneFrais);
    for (int j = 0; j < FicheClub::EquipesCherchees; ++j)
        c << QPoint(ColonneEquipes, PremiereLigneEquipes + j);
    for (int j = 0; j < FicheClub::EncadrementCarte; ++j)
        c << QPoint(ColonneEquipes, PremiereLigneEncadrement + j);
    return c;
}

// The number of a number cell; empty or no number counts 0.
double Nombre(const Grille& g, int col, int ligne)
{
    return ValeurNumerique(g.texte(col, ligne));
}

// A mail address for the mail program: one address, nothing that would add
// another address, a header or a parameter; percent-encoded.
std::optional<QUrl> AdresseMail(const QString& texte)
{
    // Blank or empty text gives no address, so a right click on an empty e-mail cell opens
    // nothing.
    const QString a = texte.trimmed();
    if (a.isEmpty())
        return std::nullopt;
    for (QChar c : a)
        if (c.isSpace() || c.category() == QChar::Other_Control || c == u'?' || c == u'&' || c == u',' || c == u';')
            return std::nullopt;
    // Every character except ASCII letters, digits, '-', '.', '_', '~' and the kept "@.-_+" is
    // percent-encoded, so "é" becomes %C3%A9. StrictMode then refuses anything malformed.
    const QUrl url = QUrl::fromEncoded(QByteArrayLiteral("mailto:") + QUrl::toPercentEncoding(a, "@.-_+"),
                                       QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

} // namespace

QString StyleCadreFlottant(const QString& nom)
{
    // The selector uses the object name, so only the group box named nom gets this border and
    // background. QString::arg fills both %1 markers. The title is drawn inside the padding, which
    // padding-top leaves room for.
    return QStringLiteral("QGroupBox#%1 { border: 1px solid palette(dark); background-color: palette(window);"
                          " margin-top: 0px; padding-top: 1.4em; }"
                          "QGroupBox#%1::title { subcontrol-origin: padding; subcontrol-position: top left;"
                          " left: 6px; top: 4px; }")
        .arg(nom);
}

// ---- Construction ----------------------------------------------------------------------------

LesClubs::LesClubs(QWidget* parent) : QDialog(parent), m_registre(CheminRegistreClubs())
{
    // construire creates every widget, and charger then fills them; charger uses G2, Lb, Drive1
    // and lesrep, so the two calls must stay in this order.
    setObjectName(QStringLiteral("LesClubs"));
    setWindowTitle(QStringLiteral("Clubs engagés ou pressentis "));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    construire();
    charger();
    // What other windows saved is followed as the user comes back from
    // another screen; the register's own boxes do not count.
    SurRetourDUnAutreEcran(this, [this] {
        // A hidden register does not reread; Actualiser runs only when the window is on screen.
        if (isVisible())
            Actualiser();
    });
}

LesClubs::~LesClubs()
{
    // The filter that watches the calling window (see eventFilter) is taken off, so the caller
    // stops sending its events to a deleted object.
    if (m_appelant)
        m_appelant->removeEventFilter(this);
}

void LesClubs::construire()
{
    auto* principal = new QVBoxLayout(this);
    Lb = new QLabel(this);
    Lb->setObjectName(QStringLiteral("Lb"));
    QFont fl = Lb->font();
    fl.setBold(true);
    // The title is bold at 1.4 times the default size; the same font fl is reused for the title of
    // the add-a-club frame.
    fl.setPointSizeF(fl.pointSizeF() * 1.4);
    Lb->setFont(fl);
    Lb->setAlignment(Qt::AlignCenter);
    principal->addWidget(Lb);

    // The toolbar.
    const DefinitionBouton defs[19] = {
        {u"", u" Ajouter un club  ", QStyle::SP_FileDialogNewFolder},
        {u"", u" Enregistrer  ", QStyle::SP_DialogSaveButton},
        {u"", u" Annulation des données non enregistrées  ", QStyle::SP_DialogResetButton},
        {u"", u" Supprimer le club sélectionné ", QStyle::SP_TrashIcon},
        {u"", u" Imprimer  ", QStyle::SP_FileIcon},
        {u"", u" Import/Export  (Concerne la grille \"Active\")  ", QStyle::SP_DriveHDIcon},
        {u"", u" Aide  ", QStyle::SP_DialogHelpButton},
        {u"", u" Tris sur les en-têtes de colonnes  ", QStyle::SP_ArrowDown},
        {u"", u" Fusion des données identiques  ", QStyle::SP_TitleBarShadeButton},
        {u"", u" Filtre  ", QStyle::SP_FileDialogContentsView},
        {u"", u" Masquer les lignes sélectionnées  ", QStyle::SP_ToolBarVerticalExtensionButton},
        {u"", u" Masquer les colonnes sélectionnées  ", QStyle::SP_ToolBarHorizontalExtensionButton},
        {u"Encadrement", u"", QStyle::SP_CustomBase},
        {u"", u" Masquer les lignes sans donnée dans la colonne sélectionnée ", QStyle::SP_DialogDiscardButton},
        {u"Importer", u" Importer des fiches de clubs à partir d'autres compétitions  ", QStyle::SP_ArrowBack},
        {u"Appliquer", u"", QStyle::SP_CustomBase},
        {u"Aide", u"", QStyle::SP_CustomBase},
        {u"", u" Inscription rapide des effectifs    ", QStyle::SP_FileDialogListView},
        {u"Mailings", u"", QStyle::SP_CustomBase},
    };
    auto* barre = new QHBoxLayout;
    // The 19 buttons are made from defs into bt in the same order, so defs[i] is bt[i], and a
    // click on bt[i] calls bt_Click(i).
    CreerBoutonsOutils(this, defs, bt.data(), [this](int i) { bt_Click(i); });
    Stat = BoutonOutil(this, QStringLiteral("Stat"), QStringLiteral("Listes diverses"), QString());
    Bloq = BoutonOutil(this, QStringLiteral("Bloq"), QString(),
                  QStringLiteral(" Cette compétition est verrouillée  (Cliquez pour info)  "));
    Bloq->setIcon(IconeStandard(QStyle::SP_MessageBoxWarning));
    // The bar holds buttons 0 to 6, then Stat, then 7 to 11, then 13 before 12, then 14, 17 and
    // 18. Buttons 15 and 16 are not placed in this bar, and Bloq goes to the right end after the
    // stretch.
    for (int i : {0, 1, 2, 3, 4, 5, 6})
        barre->addWidget(bt[i]);
    barre->addSpacing(12);
    barre->addWidget(Stat);
    for (int i : {7, 8, 9, 10, 11, 13, 12})
        barre->addWidget(bt[i]);
    barre->addSpacing(12);
    for (int i : {14, 17, 18})
        barre->addWidget(bt[i]);
    barre->addStretch(1);
    barre->addWidget(Bloq);
    principal->addLayout(barre);

    // The list and the card; the overview lies over both.
    auto* corps = new QGridLayout;
    G2 = new Grille(this);
    G2->setObjectName(QStringLiteral("G2"));
    G1 = new Grille(this);
    G1->setObjectName(QStringLiteral("G1"));
    G3 = new Grille(this);
    G3->setObjectName(QStringLiteral("G3"));
    corps->addWidget(G2, 0, 0);
    corps->addWidget(G1, 0, 1);
    // G3 covers the same grid cells as G2 and G1 together; vue() and actualiserBoutons tell which
    // view is active by which of them is visible.
    corps->addWidget(G3, 0, 0, 1, 2);
    // The card column takes all extra width; G2 gets a fixed width in construireCarte.
    corps->setColumnStretch(1, 1);
    principal->addLayout(corps, 1);

    // These need G1, G2 and G3, which are created just above.
    construireCarte();
    construireApercu();
    construireImport();

    // Adding a club.
    Crea = new QFrame(this);
    Crea->setObjectName(QStringLiteral("Crea"));
    Crea->setFrameShape(QFrame::Box);
    Crea->setAutoFillBackground(true);
    auto* lc = new QVBoxLayout(Crea);
    auto* titreCrea = new QLabel(QStringLiteral("Ajouter un club"), Crea);
    titreCrea->setFont(fl);
    Label1 = new QLabel(QStringLiteral("Tapez le nom du club à ajouter ci-dessous"), Crea);
    tx = new QLineEdit(Crea);
    tx->setObjectName(QStringLiteral("tx"));
    auto* lb = new QHBoxLayout;
    BtCr = BoutonOutil(Crea, QStringLiteral("BtCr"), QStringLiteral("Appliquer"), QString());
    xpButton2 = BoutonOutil(Crea, QStringLiteral("xpButton2"), QString(), QStringLiteral(" Fermer "));
    xpButton2->setIcon(IconeStandard(QStyle::SP_DialogCloseButton));
    lb->addStretch(1);
    lb->addWidget(BtCr);
    lb->addWidget(xpButton2);
    lc->addWidget(titreCrea);
    lc->addWidget(Label1);
    lc->addWidget(tx);
    lc->addLayout(lb);
    Crea->adjustSize();
    Crea->hide();
    connect(BtCr, &QPushButton::clicked, this, [this] { BtCr_Click(); });
    // Enter in the name field does the same as the Appliquer button.
    connect(tx, &QLineEdit::returnPressed, this, [this] { BtCr_Click(); });
    // Fermer only hides the frame; button 0 clears the name the next time it opens it.
    connect(xpButton2, &QPushButton::clicked, Crea, &QWidget::hide);
    connect(Bloq, &QPushButton::clicked, this, [this] { AfficherAide(this, 200); });
    connect(Stat, &QPushButton::clicked, this, [this] { Stat_Click(); });

    // The viewport gets the mouse presses and G1 itself gets the keys. eventFilter uses both to
    // reread the card before a gesture when other windows have saved.
    G1->viewport()->installEventFilter(this);
    G1->installEventFilter(this);
    // The connections come last because they name widgets from the card, the overview and the
    // import parts.
    brancherCarte();
    brancherApercu();
    brancherImport();
    // The starting size is given in the grid's units and converted by enPixels.
    resize(G1->enPixels(16000), G1->enPixels(9000));
}

void LesClubs::construireCarte()
{
    // G2 has column 1 for the club name and column 2 for its record number (hidden in charger). It
    // has no rows until RemplL fills it, and it is read-only.
    G2->definirNombreColonnes(2);
    G2->definirNombreLignes(0);
    G2->afficherEntetesLignes(false);
    G2->definirTexteAutoEntetes(Qt::Horizontal, TexteAutoEntete::Vide);
    G2->definirLargeurColonne(1, 2800);
    G2->definirLectureSeule(true);
    G2->definirLignesAffichees(18);
    G2->setFixedWidth(G2->enPixels(3200));

    Grille& g = *G1;
    // The card is a 6 by 15 grid addressed from 1, with labels in column 1 and in some cells of
    // columns 3, 4 and 6.
    g.definirNombreColonnes(6);
    g.definirNombreLignes(15);
    g.afficherEntetesLignes(false);
    g.afficherEntetesColonnes(false);
    const int largeurs[] = {2300, 1450, 1300, 1700, 1300, 3300};
    for (int c = 1; c <= 6; ++c)
        g.definirLargeurColonne(c, largeurs[c - 1]);
    g.definirHauteurLigne(-1, 330);
    // The taller rows hold the labels that break over two lines.
    g.definirHauteurLigne(1, 480);
    g.definirHauteurLigne(2, 480);
    g.definirHauteurLigne(8, 480);
    g.definirHauteurLigne(13, 480);
    g.definirAlignementV(Plage::tout(), AlignementV::Centre);

    // The labels: locked text on grey.
    const struct
    {
        int col, ligne;
        const char16_t* texte;
    } libelles[] = {
        {1, 1, u"Nom du club"}, {1, 2, u"Contact\r\n(Nom Prénom)"}, {1, 3, u"Adresse I"}, {1, 4, u"Adresse II"},
        {1, 5, u"Code postal"}, {3, 5, u"Ville"}, {1, 6, u"Pays"}, {4, 6, u"Date d'arrivée"},
        {1, 7, u"Téléphone Personnel"}, {4, 7, u"Encadrement"}, {1, 8, u"Téléphone Professionnel"},
        {4, 8, u"Joueurs"}, {1, 9, u"Portable I"}, {4, 9, u"Total"}, {1, 10, u"Portable II"},
        {4, 10, u"A héberger"}, {1, 11, u"E-Mail"}, {1, 12, u"Invitation le"}, {4, 12, u"Réponse "},
        {1, 13, u"Date d'inscription au tournoi"}, {4, 13, u"Confirmation le..."}, {1, 14, u"Frais d'inscription"},
        {4, 14, u"Versé :"}, {1, 15, u"Reste à verser"}, {4, 15, u"Date versement"},
        {6, 1, u"Equipes engagées\r\n(Noms ou Catégories)"}, {6, 8, u"Entraîneurs ou accompagnateurs"},
    };
    // Each label gets its text, the grey background and a multi-line format, so labels with \r\n
    // break where written.
    for (const auto& l : libelles) {
        const Plage p = Plage::cellule(l.col, l.ligne);
        g.definirTexte(l.col, l.ligne, QString::fromUtf16(l.texte));
        g.definirCouleurFond(p, GrisLibelle);
        FormatCellule f;
        f.multiligne = true;
        g.appliquerFormat(p, f);
    }
    g.definirGras(Plage::cellule(6, 1), true);
    g.definirGras(Plage::cellule(6, 8), true);
    g.definirAlignement(Plage::cellule(6, 1), AlignementH::Centre);
    g.definirAlignement(Plage::cellule(6, 8), AlignementH::Centre);

    // The value cells spanning their neighbours.
    for (int r : {1, 3, 4, 11})
        g.ajouterFusion(2, r, 4, 1);
    for (int r : {6, 7, 8, 9, 10, 12, 13, 14, 15})
        g.ajouterFusion(2, r, 2, 1);
    g.ajouterFusion(3, 2, 3, 1);
    g.ajouterFusion(4, 5, 2, 1);

    // The kinds of the value cells.
    g.definirListe(Plage::cellule(2, 2), {QStringLiteral("M"), QStringLiteral("Mme"), QStringLiteral("Mlle")});
    g.definirListe(Plage::cellule(5, 12), {QStringLiteral("Oui"), QStringLiteral("Non")});
    // The team cells get an empty list now; RempliCombo replaces it with the team names each time
    // one opens.
    for (int r = PremiereLigneEquipes; r < PremiereLigneEquipes + FicheClub::EquipesCherchees; ++r)
        g.definirListe(Plage::cellule(ColonneEquipes, r), {});
    FormatCellule date;
    date.genre = GenreCellule::Date;
    date.formatDate = FormatDate::Court;
    for (const QPoint c : {QPoint(2, 12), QPoint(2, 13), QPoint(5, 6), QPoint(5, 13), QPoint(5, 15)})
        g.appliquerFormat(Plage::cellule(c.x(), c.y()), date);
    // Amounts and the remainder show two decimals; the counts and the computed total at (5,9) show
    // none.
    g.definirNombre(Plage::cellule(2, LigneFrais), 2);
    g.definirNombre(Plage::cellule(5, LigneFrais), 2);
    g.definirNombre(Plage::cellule(2, LigneReste), 2);
    for (const CelluleNombre& c : CellulesComptes)
        g.definirNombre(Plage::cellule(c.col, c.ligne), 0);
    g.definirNombre(Plage::cellule(5, 9), 0);
    // What each value cell takes: its field's length, the range of the
    // counts (16-bit) and amounts (single precision, two decimals).
    for (const ChampTexte& c : ChampsTextes)
        g.definirSaisie(Plage::cellule(c.col, c.ligne), RegleSaisie::texte(c.longueur));
    for (const CelluleNombre& c : CellulesDivers)
        g.definirSaisie(Plage::cellule(c.col, c.ligne), RegleSaisie::texte(10));
    // The rule covers column 6 from the first team row to the last staff row, including the label
    // at row 8, which stays locked and is never typed into.
    g.definirSaisie(Plage::bloc(ColonneEquipes, PremiereLigneEquipes, ColonneEquipes,
                                PremiereLigneEncadrement + FicheClub::EncadrementCarte - 1),
                    RegleSaisie::texte(35));
    // Counts are kept in the 16-bit range because carteVersFiche stores them through VersEntier16.
    RegleSaisie compte = RegleSaisie::entier(-32768, 32767);
    compte.messageHorsLimites = QStringLiteral("Ce nombre est hors des limites permises (de -32768 à 32767).");
    for (const CelluleNombre& c : CellulesComptes)
        g.definirSaisie(Plage::cellule(c.col, c.ligne), compte);
    // Amounts are bounded to ±99999999.99 before carteVersFiche turns them into single precision.
    RegleSaisie montant = RegleSaisie::nombre(-99999999.99, 99999999.99);
    montant.messageHorsLimites =
        QStringLiteral("Ce montant est hors des limites permises (de -99999999,99 à 99999999,99).");
    g.definirSaisie(Plage::cellule(2, LigneFrais), montant);
    g.definirSaisie(Plage::cellule(5, LigneFrais), montant);
    // Only the cells of a field take typing: the labels, the computed cells
    // (what is left to pay, the total of people) and the cells no field
    // goes into are locked.
    g.definirVerrouille(Plage::tout(), true);
    for (const QPoint c : CellulesSaisies())
        g.definirVerrouille(Plage::cellule(c.x(), c.y()), false);
    FranciserCalendrierGrille(g);
}

// ---- Loading ----------------------------------------------------------------------------------

void LesClubs::charger()
{
    // Each step is a separate EtapeClubs, so a failure in one still lets the later ones fill the
    // window.
    EtapeClubs([&] {
        // The list's header row 0 gets two lines; AjusterHauteurEntetes then fits its height to
        // them.
        G2->definirTexte(1, 0, QStringLiteral("Clubs Engagés") + CRLF + QStringLiteral("ou pressentis"));
        AjusterHauteurEntetes(*G2);
    });
    // Button 18 (Mailings) is off when the register was opened with ClubsAppelExterne set.
    EtapeClubs([&] { bt[18]->setEnabled(!ClubsAppelExterne); });
    EtapeClubs([&] {
        // The import panel starts on the current folder and its drive.
        Drive1->choisirLecteurDe(DossierCourant);
        DossierImport = DossierCourant;
        lesrep->setPath(DossierCourant);
    });
    // The record numbers stay in column 2, where numeroDeLigne reads them, but the user does not
    // see them.
    EtapeClubs([&] { G2->masquerColonne(2, true); });
    EtapeClubs([&] {
        Lb->setText(QStringLiteral("Clubs engagés pour ") + AjusterExtension(DossierCompetition, 0));
    });
    EtapeClubs([&] {
        RemplL();
        voir(false);
    });
    EtapeClubs([&] {
        // The last card shown is kept in the parameters. A value below 1 or a blank one is reset
        // to 1 in TamponParametres. The value is capped at 32767 and rounded by ArrondiPair before
        // use.
        const QString option = TamponParametres.texte(Parametres::ClubAffiche);
        double v = ValeurNumerique(option);
        if (v < 1 || TexteUtile(option).isEmpty()) {
            TamponParametres.fixerEntier(Parametres::ClubAffiche, 1);
            v = 1;
        }
        NumeroClubAffiche = static_cast<int>(ArrondiPair(std::min(v, 32767.0)));
        int trouvee = 0;
        // This looks for the row whose hidden number is the stored one; a stored 3 picks the row
        // whose column 2 reads "3".
        for (int r = 1; r <= G2->nombreLignes() && !trouvee; ++r)
            if (G2->texte(2, r) == QString::number(NumeroClubAffiche))
                trouvee = r;
        // A stored card that names no row: the first row's card, so that
        // what is shown is always the card a save writes to.
        if (!trouvee && G2->nombreLignes() > 0) {
            trouvee = 1;
            NumeroClubAffiche = numeroDeLigne(1);
        }
        // An empty list leaves no card shown: NumeroClubAffiche is 0, so actualiserBoutons
        // disables the card and the save and delete buttons.
        if (!trouvee)
            NumeroClubAffiche = 0;
        if (trouvee) {
            G2->definirCelluleActive(1, trouvee);
            // A row whose hidden number reads as 0 becomes current, but no card is read.
            if (NumeroClubAffiche > 0)
                Inscr(NumeroClubAffiche);
        }
    });
    EtapeClubs([&] { construireApercuEntetes(); });
    EtapeClubs([&] { remplT(); });
    EtapeClubs([&] {
        Bloq->setVisible(CompetitionVerrouillee);
        actualiserBoutons();
    });
}

// ---- The list ----------------------------------------------------------------------------------

int LesClubs::numeroDeLigne(int Ligne) const
{
    // Rows outside the list give 0. The hidden text is clamped to 0 to 32767 and rounded, so "12"
    // gives 12 and a negative value gives 0.
    if (Ligne < 1 || Ligne > G2->nombreLignes())
        return 0;
    const double v = ValeurNumerique(G2->texte(2, Ligne));
    return static_cast<int>(ArrondiPair(std::clamp(v, 0.0, 32767.0)));
}

void LesClubs::RemplL()
{
    // Row k first gets record k's name and the number k in the hidden column. Sorting by name then
    // keeps each name with its record: records 1 "Zèbres" and 2 "Aigles" end as row 1 "Aigles"
    // with hidden 2.
    const qint64 c = m_registre.nombre();
    {
        // The guard lasts only for the fill and the sort; it ends at the closing brace, before the
        // count and the buttons are updated.
        SuspensionAffichage suspension(*G2);
        G2->definirNombreLignes(static_cast<int>(c));
        for (qint64 k = 1; k <= c; ++k) {
            const FicheClub f = m_registre.lire(k);
            G2->definirTexte(1, static_cast<int>(k), TexteUtile(f.NomClub));
            G2->definirTexte(2, static_cast<int>(k), QString::number(k));
        }
        G2->trier(Plage::tout(), {CleTri{1, true}});
        // The row of the card shown stays the list's current row.
        for (int r = 1; r <= G2->nombreLignes(); ++r)
            if (NumeroClubAffiche >= 1 && numeroDeLigne(r) == NumeroClubAffiche)
                G2->definirCelluleActive(1, r);
    }
    // m_nombreCartes is the record count that actualiserBoutons and reprendreCarte go by.
    m_nombreCartes = static_cast<int>(c);
    actualiserBoutons();
}

void LesClubs::G2_ChangementLigne(int Ligne)
{
    // Row 0 is the header, and a negative value is no row; neither changes the card.
    if (Ligne < 1)
        return;
    // The card shown is written before the next one is read over it.
    if (CarteModifiee && NumeroClubAffiche >= 1)
        Puter(NumeroClubAffiche);
    // The new card is read even when the write above failed; Puter has then already said why.
    NumeroClubAffiche = numeroDeLigne(Ligne);
    if (NumeroClubAffiche >= 1)
        Inscr(NumeroClubAffiche);
}

// ---- The card ----------------------------------------------------------------------------------

void LesClubs::ficheVersCarte(const FicheClub& f)
{
    // Besides the fields, this writes the two computed cells: the remainder in row 15 and the
    // total at (5,9).
    Grille& g = *G1;
    for (const ChampTexte& c : ChampsTextes)
        g.definirTexte(c.col, c.ligne, TexteUtile(f.*c.champ));
    for (const CelluleNombre& c : CellulesDivers)
        g.definirTexte(c.col, c.ligne, TexteUtile(f.Divers[c.slot]));
    g.definirTexte(2, LigneFrais, VideSiZero(f.FraisInscription));
    g.definirTexte(5, LigneFrais, VideSiZero(f.Verse));
    g.definirTexte(2, LigneReste, TexteResteAVerser(f.FraisInscription, f.Verse));
    for (const CelluleNombre& c : CellulesComptes)
        g.definirTexte(c.col, c.ligne, QString::number(f.Effectifs[c.slot]));
    // The total is summed in 32 bits: 30000 staff and 5000 players show 35000.
    g.definirTexte(5, 9, QString::number(qint32(f.Effectifs[FicheClub::NbEncadrants]) + f.Effectifs[FicheClub::NbJoueurs]));
    for (int j = 0; j < FicheClub::EquipesCherchees; ++j)
        g.definirTexte(ColonneEquipes, PremiereLigneEquipes + j, TexteUtile(f.EquipesEngagees[j]));
    for (int j = 0; j < FicheClub::EncadrementCarte; ++j)
        g.definirTexte(ColonneEquipes, PremiereLigneEncadrement + j, TexteUtile(f.Encadrement[j]));
}

void LesClubs::carteVersFiche(FicheClub& f) const
{
    // This is the reverse of ficheVersCarte. Texts are taken as typed, and the computed cells
    // (remainder, total) are never read back.
    const Grille& g = *G1;
    for (const ChampTexte& c : ChampsTextes)
        f.*c.champ = g.texte(c.col, c.ligne);
    for (const CelluleNombre& c : CellulesDivers)
        f.Divers[c.slot] = g.texte(c.col, c.ligne);
    // The amounts go to single precision and the counts to 16 bits, inside the ranges
    // construireCarte gave their cells.
    f.FraisInscription = VersSimple(Nombre(g, 2, LigneFrais));
    f.Verse = VersSimple(Nombre(g, 5, LigneFrais));
    for (const CelluleNombre& c : CellulesComptes)
        f.Effectifs[c.slot] = VersEntier16(Nombre(g, c.col, c.ligne));
    for (int j = 0; j < FicheClub::EquipesCherchees; ++j)
        f.EquipesEngagees[j] = g.texte(ColonneEquipes, PremiereLigneEquipes + j);
    for (int j = 0; j < FicheClub::EncadrementCarte; ++j)
        f.Encadrement[j] = g.texte(ColonneEquipes, PremiereLigneEncadrement + j);
}

void LesClubs::Inscr(int n)
{
    // A number outside 1 to the record count leaves the card and its baseline as they are.
    if (n < 1 || n > m_registre.nombre())
        return;
    const FicheClub f = m_registre.lire(n);
    {
        SuspensionAffichage suspension(*G1);
        ficheVersCarte(f);
    }
    // The baseline is the record passed back through the cells, so it holds exactly what the card
    // shows. A later save then counts as changed only what was typed, not what the display
    // altered.
    m_chargee = f;
    carteVersFiche(m_chargee);
    m_numeroCharge = n;
    // The rank is kept with the club name, so Puter can find the same card with retrouver after
    // other windows have moved records.
    m_rangCharge = m_registre.rang(n);
    // The cells now match the disk.
    CarteModifiee = false;
    actualiserBoutons();
}

bool LesClubs::Puter(int n)
{
    // The lock kept: the card's changes are given up.
    if (!AutoriserModification()) {
        CarteModifiee = false;
        return false;
    }
    if (n < 1)
        return false;
    // ecrit is what the caller gets; perdue and homonyme choose the message shown after the step.
    bool ecrit = false;
    bool perdue = false;
    // Cards of its club name are there, none of them told to be it.
    bool homonyme = false;
    EtapeClubs([&] {
        QByteArray octets;
        // The card shown is found by its club: another window may have
        // deleted or added a card before it since it was read.
        if (n == m_numeroCharge) {
            const qint64 place = m_registre.retrouver(m_chargee.NomClub, m_rangCharge);
            // No card matches the name and rank any more. homonyme tells apart a club whose cards
            // still exist but can no longer be told apart from one that has gone.
            if (place < 1) {
                perdue = true;
                homonyme = m_registre.chercherNom(NomCompare(m_chargee.NomClub)) >= 1;
                return;
            }
            // The write goes to the card's current place. For example, a card read as record 5 is
            // written to 4 if another window has deleted record 2, and NumeroClubAffiche follows.
            n = static_cast<int>(place);
            m_numeroCharge = n;
            NumeroClubAffiche = n;
        }
        // BtCr_Click passes the record count plus one, which lands here.
        if (n > m_registre.nombre()) {
            // A new card: the cells over an empty card.
            FicheClub f = m_registre.lire(n);
            carteVersFiche(f);
            octets = EncoderEnregistrement(f);
        } else {
            // The card as the disk holds it now, with the fields the user
            // changed since it was read. A card that was not read (never
            // shown) counts as read now.
            const QByteArray disque = m_registre.lireOctets(n);
            FicheClub chargee;
            if (n == m_numeroCharge) {
                chargee = m_chargee;
            } else {
                DecoderEnregistrement(chargee, disque);
                carteVersFiche(chargee);
            }
            // modifiee starts from the baseline and then takes the cells, so it differs from
            // chargee only in the cells the user changed.
            FicheClub modifiee = chargee;
            carteVersFiche(modifiee);
            octets = FusionnerEnregistrement(chargee, modifiee, disque);
        }
        {
            const EcrituresPropres propres(m_vues);
            m_registre.ecrireOctets(n, octets);
        }
        // The cells now stand for what this card holds.
        if (n == m_numeroCharge) {
            // The bytes just written become the new baseline. If passing them through the cells
            // changes a field, the cells were behind the disk, and they are redrawn from it.
            DecoderEnregistrement(m_chargee, octets);
            FicheClub montree = m_chargee;
            carteVersFiche(montree);
            if (!MemesChamps(m_chargee, montree)) {
                // A field another window saved that the cells still show
                // otherwise: the card shows what is stored.
                SuspensionAffichage suspension(*G1);
                ficheVersCarte(m_chargee);
            }
            // The baseline is set once more to what the cells now show, as in Inscr.
            carteVersFiche(m_chargee);
        }
        // If the step fails before this point, CarteModifiee keeps its value and Puter returns
        // false.
        CarteModifiee = false;
        ecrit = true;
    });
    // A lost card keeps its typed cells and CarteModifiee; nothing was written.
    if (perdue)
        MsgBox(QStringLiteral("La fiche du club « ") + TexteUtile(m_chargee.NomClub)
                   + (homonyme ? QStringLiteral(" » ne se distingue plus des autres fiches de ce club : une autre "
                                                "fenêtre en a supprimé ou ajouté une depuis sa lecture.")
                               : QStringLiteral(" » n'existe plus : elle a été supprimée ou renommée depuis sa "
                                                "lecture."))
                   + CRLF + CRLF + QStringLiteral("Les modifications de la fiche n'ont pas été enregistrées."),
               Icone::Exclamation, Boutons::Ok, QStringLiteral("Fichier des clubs engagés"));
    return ecrit;
}

bool LesClubs::Actualiser()
{
    // Nothing to do, or already running, counts as done. m_actualisation stops the question and
    // the save, which run events, from starting a second refresh through eventFilter or the return
    // from another screen.
    if (m_actualisation || !m_vues.nouvelles())
        return true;
    m_actualisation = true;
    // The question runs events: the window may go meanwhile.
    const QPointer<LesClubs> moi(this);
    if (CarteModifiee && NumeroClubAffiche >= 1
        && DemanderEnregistrement(CarteModifiee, QStringLiteral("Fichier des clubs engagés"))) {
        if (!moi)
            return false;
        // A save that fails has said so: the card keeps what was typed, and
        // the news stays news until the user saves or gives up the card.
        CarteModifiee = true;
        // The caller is stopped only when the window still exists, the save failed and the card
        // still counts as changed. m_vues is not marked up to date, so the news is offered again
        // next time.
        if (!Puter(NumeroClubAffiche) && moi && CarteModifiee) {
            m_actualisation = false;
            return false;
        }
    }
    if (!moi)
        return false;
    // Otherwise (saved, answered no, or nothing changed) the typed cells are dropped and
    // everything is read from disk.
    CarteModifiee = false;
    recharger();
    m_actualisation = false;
    return true;
}

bool LesClubs::reprendreCarte()
{
    // The same number is reread while it is still within the record count. If another window has
    // cut the register from 7 cards to 5, card 7 gives way to the first row's card.
    if (NumeroClubAffiche >= 1 && NumeroClubAffiche <= m_nombreCartes) {
        Inscr(NumeroClubAffiche);
        return true;
    }
    // false only for an empty list, where recharger clears the card.
    if (G2->nombreLignes() < 1)
        return false;
    G2->definirCelluleActive(1, 1);
    NumeroClubAffiche = numeroDeLigne(1);
    if (NumeroClubAffiche >= 1)
        Inscr(NumeroClubAffiche);
    return true;
}

void LesClubs::recharger()
{
    // The news is marked seen before the reading, so a refill that reads it is not itself taken
    // for news.
    m_vues.aJour();
    EtapeClubs([&] {
        RemplL();
        if (!reprendreCarte()) {
            viderCarte();
            NumeroClubAffiche = 0;
            m_numeroCharge = 0;
        }
    });
    CarteModifiee = false;
    // The lists are read from the cards: they show the cards again.
    if (vue() != Vue::Fiches) {
        EtapeClubs([&] { Stat1(); });
        G3->trier(Plage::tout(), {CleTri{1, true}});
    }
    if (CadE->isVisibleTo(this))
        Accomp();
    actualiserBoutons();
}

// Only the value cells are cleared: column 2, the contact at (3,2), the town at (4,5), column 5
// from row 5, and the team and staff rows. The labels in column 1, (3,5), column 4 from row 6, and
// rows 1 and 8 of column 6 stay.
void LesClubs::viderCarte()
{
    SuspensionAffichage suspension(*G1);
    G1->definirTexte(Plage::bloc(2, 1, 2, 15), QString());
    G1->definirTexte(Plage::cellule(3, 2), QString());
    G1->definirTexte(Plage::cellule(4, 5), QString());
    G1->definirTexte(Plage::bloc(5, 5, 5, 15), QString());
    G1->definirTexte(Plage::bloc(6, 3, 6, 7), QString());
    G1->definirTexte(Plage::bloc(6, 9, 6, 15), QString());
}

void LesClubs::RempliCombo(int r)
{
    // The list gathers every non-empty team name of every group, in group and record order; a name
    // present in two groups appears twice.
    QStringList equipes;
    const int garde = GroupeCourant;
    EtapeClubs([&] {
        for (int g = 1; g <= NbGroupes; ++g) {
            OuvrirPhase(g);
            const qint64 n = Fichiers::NombreEnregistrements(NumeroFichier::Classe);
            for (qint64 k = 1; k <= n; ++k) {
                Fichiers::Lire(NumeroFichier::Classe, k, TamponLigneClassement);
                const QString nom = TexteUtile(TamponLigneClassement.NomEquipe);
                if (!nom.isEmpty())
                    equipes << nom;
            }
        }
    });
    G1->definirListe(Plage::cellule(ColonneEquipes, r), equipes);
    // The group that was current comes back in its own step, so it is restored even when the
    // reading step failed.
    EtapeClubs([&] { OuvrirPhase(garde); });
}

// ---- Adding and deleting ------------------------------------------------------------------------

void LesClubs::BtCr_Click()
{
    const QString t = tx->text();
    // An empty name adds nothing and leaves the frame open.
    if (t.isEmpty())
        return;
    // The card shown keeps its changes, as when the list moves.
    if (CarteModifiee && NumeroClubAffiche >= 1)
        Puter(NumeroClubAffiche);
    // The new card will be record c + 1, just after the last one.
    const qint64 c = m_registre.nombre();
    viderCarte();
    G1->definirTexte(2, 1, t);
    // The cursor goes to the civility, the cell after the name.
    G1->definirCelluleActive(2, 2);
    // The write may say why it failed, and the events let through may
    // close this window.
    const QPointer<LesClubs> moi(this);
    const bool ecrit = Puter(static_cast<int>(c + 1));
    if (!moi)
        return;
    RemplL();
    // Pending events other than user input are handled after the refill, and they may close the
    // window; hence the check after them.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!moi)
        return;
    // The new row is found by its name as shown, so with an existing club of the same name the
    // first such row in sorted order is chosen.
    int trouvee = 0;
    for (int r = 1; r <= G2->nombreLignes() && !trouvee; ++r)
        if (G2->texte(1, r) == TexteUtile(t))
            trouvee = r;
    if (ecrit && trouvee) {
        G2->definirCelluleActive(1, trouvee);
        // The flag is cleared first so that G2_ChangementLigne does not write the card again
        // before reading it.
        CarteModifiee = false;
        G2_ChangementLigne(trouvee);
    } else if (NumeroClubAffiche >= 1) {
        // Nothing was added: the card of the list's club comes back.
        Inscr(NumeroClubAffiche);
    } else {
        viderCarte();
        CarteModifiee = false;
    }
    // The frame is hidden whether or not the card was added.
    Crea->hide();
}

bool LesClubs::suppr(int n)
{
    if (!AutoriserModification())
        return false;
    // The club is read only to put its name into the question.
    const FicheClub f = m_registre.lire(n);
    const Reponse r = MsgBox(CRLF + QStringLiteral("Attention, la suppression est immédiate et définitive.         ")
                                 + CRLF + CRLF + QStringLiteral("Voulez vous vraiment Supprimer ")
                                 + TexteUtile(f.NomClub) + QStringLiteral(" ?   ") + CRLF + CRLF,
                             Icone::Question, Boutons::OuiNon, QStringLiteral("Supprimer"), 1);
    if (r != Reponse::Oui)
        return false;
    bool fait = false;
    EtapeClubs([&] {
        const EcrituresPropres propres(m_vues);
        m_registre.supprimer(n);
        fait = true;
    });
    // A failed deletion leaves the list and the card as they were.
    if (!fait)
        return false;
    RemplL();
    if (G2->nombreLignes() >= 1) {
        G2->definirCelluleActive(1, 1);
        // The first row's card is read only when its hidden number is filled.
        if (!G2->texte(2, 1).isEmpty()) {
            NumeroClubAffiche = numeroDeLigne(1);
            if (NumeroClubAffiche > 0)
                Inscr(NumeroClubAffiche);
        }
    } else {
        viderCarte();
        NumeroClubAffiche = 0;
    }
    CarteModifiee = false;
    actualiserBoutons();
    return true;
}

// ---- The card's events ------------------------------------------------------------------------

void LesClubs::brancherCarte()
{
    // Only a change of row reads another card; moving between columns of the same row does
    // nothing.
    connect(G2, &Grille::celluleQuittee, this, [this](int, int ligne, int, int nouvelle, bool&) {
        if (nouvelle != ligne)
            G2_ChangementLigne(nouvelle);
    });
    // A click on a row whose card is not the one shown (the first click
    // after a fill, when the list had no current cell yet).
    connect(G2, &Grille::clic, this, [this](int, int ligne) {
        if (ligne >= 1 && numeroDeLigne(ligne) != NumeroClubAffiche)
            G2_ChangementLigne(ligne);
    });
    // Esc in a grid that edits nothing is the window's Esc.
    for (Grille* g : {G1, G2, G3, G4}) {
        // Setting code to 0 keeps the grid from handling Esc. Echap then closes the import frame,
        // the staff panel or the overview; an Esc during an edit still cancels that edit.
        connect(g, &Grille::toucheEnfoncee, this, [this, g](int& code, int) {
            if (code == Touche::Echap && !g->enEdition()) {
                code = 0;
                Echap();
            }
        });
    }
    connect(G1, &Grille::celluleModifiee, this, [this](int c, int r) { G1_Change(c, r); });
    connect(G1, &Grille::doubleClic, this, [this](int c, int r) { G1_DblClick(c, r); });
    connect(G1, &Grille::clicDroit, this, [this](int c, int r, const QPoint&) { G1_RightClick(c, r); });
    // The team list is rebuilt each time it opens, so teams renamed or added elsewhere appear.
    connect(G1, &Grille::listeOuverte, this, [this](int c, int r) {
        if (CelluleEquipe(c, r))
            RempliCombo(r);
    });
    // After a list closes, a loaded chronometer window is brought back to the front.
    connect(G1, &Grille::listeFermee, this, [](int, int, bool) {
        if (Chronometre* chrono = ChronoCharge ? ChronoExistant() : nullptr)
            GarderAuPremierPlan(chrono->fenetre(), -1);
    });
    connect(G1, &Grille::toucheFrappee, this, [this](int& car) {
        if (G1_KeyPress(car))
            car = 0;
    });
    // Delete outside an edit cuts the selected cells and marks the card as changed.
    connect(G1, &Grille::toucheEnfoncee, this, [this](int& code, int) {
        if (code == Touche::Suppr && !G1->enEdition()) {
            code = 0;
            G1->couper();
            CarteModifiee = true;
        }
    });
    connect(G1, &Grille::bulleDemandee, this, [this](int c, int r, QString& t, int&, bool& afficher) {
        bulleCarte(c, r, t, afficher);
    });
}

void LesClubs::G1_Change(int Col, int Row)
{
    CarteModifiee = true;
    // The grid has checked the value (length, range, characters, dates)
    // before it took it.
    if (Col == 2 && Row == 1) {
        // The new name shows at once in the list's current row, before any save.
        const int r = G2->ligneActive();
        if (r >= 1 && r <= G2->nombreLignes())
            G2->definirTexte(1, r, G1->texte(2, 1));
    }
    // With a fee typed, either amount recomputes the remainder; for example a fee of 120 and 45
    // paid gives TexteResteAVerser(120, 45). An empty fee clears the remainder even when an amount
    // paid is typed.
    if (CelluleMontant(Col, Row) && !G1->texte(2, LigneFrais).isEmpty())
        G1->definirTexte(2, LigneReste, TexteResteAVerser(VersSimple(Nombre(*G1, 2, LigneFrais)),
                                                           VersSimple(Nombre(*G1, 5, LigneFrais))));
    if (CelluleMontant(Col, Row) && G1->texte(2, LigneFrais).isEmpty())
        G1->definirTexte(2, LigneReste, QString());
    // Staff and players are summed again as a whole number: 3 and 12 give "15". The total cell is
    // never stored.
    if (Col == 5 && (Row == 7 || Row == 8))
        G1->definirTexte(5, 9, QString::number(static_cast<qint64>(Nombre(*G1, 5, 7) + Nombre(*G1, 5, 8))));
}

void LesClubs::G1_DblClick(int Col, int Row)
{
    if (CelluleDate(Col, Row)) {
        // The picker writes into the cell itself: the editor the double
        // click opened goes first, untouched.
        G1->quitterEdition(false);
        // A double click on the right half of a merged date cell opens the calendar on its anchor
        // in column 2.
        const int c = Col == 3 ? 2 : Col;
        // A cancelled calendar leaves the card and its flag unchanged.
        if (!OuvrirCalendrier(G1, c, Row, false, true, true, false, G1->texte(c, Row)))
            return;
        G1->quitterEdition(false);
        CarteModifiee = true;
    } else if (Row == 6 && Col >= 2 && Col <= 4) {
        G1->quitterEdition(false);
        G1->definirTexte(2, 6, QStringLiteral("France"));
        CarteModifiee = true;
    }
}

void LesClubs::G1_RightClick(int Col, int Row)
{
    // Only the e-mail row, columns 2 to 5 (one merged cell), opens mail.
    if (Row != 11 || Col < 2 || Col > 5)
        return;
    G1->definirCelluleActive(2, 11);
    // One plain address only: whatever could add recipients, headers or
    // parameters to the mail opens nothing.
    if (const std::optional<QUrl> url = AdresseMail(G1->texte(2, 11)))
        QDesktopServices::openUrl(*url);
}

bool LesClubs::G1_KeyPress(int Caractere)
{
    // Printable characters and Backspace are refused in the team cells; other keys (arrows, Tab,
    // Enter) pass. The true result makes the caller drop the character.
    if (!CelluleEquipe(G1->colonneActive(), G1->ligneActive()) || !(Caractere >= 32 || Caractere == 8))
        return false;
    MsgBox(QStringLiteral("Vous ne pouvez pas modifier le nom d'une équipe ici.") + CRLF + CRLF
           + QStringLiteral("Quittez ce module puis cliquez sur le bouton \"Modifier\" dans l'écran d'accueil ou sur "
                            "le bouton \"A > B\" dans le module principal puis modifez le nom de l'équipe concernée."));
    return true;
}

void LesClubs::bulleCarte(int Col, int Row, QString& Texte, bool& Afficher) const
{
    // The tip is shown only when one of the cases below sets its text.
    Afficher = true;
    if (Row == 11 && Col >= 2 && Col <= 5)
        Texte = QStringLiteral("Si une adresse mail est inscrite, cliquez avec le bouton Droit de la souris pour "
                               "envoyer un message au destinataire. ");
    else if (Col == 4 && Row == 6)
        Texte = QStringLiteral("Pour prévoir l'hebergement ou le nombre de repas. ");
    else if (CelluleDate(Col, Row))
        Texte = QStringLiteral("Double Clic dans une cellule de date = afficher un calendrier. ");
    else if (Row == 6 && (Col == 2 || Col == 3))
        Texte = QStringLiteral("Double Clic  inscrit  \"France\"  ");
    else if ((Col == 4 || Col == 5) && Row == 7)
        Texte = QStringLiteral("Nombre d'encadrants (responsables, entraîneurs, etc...) prévus pour ce club.  ");
    else if ((Col == 4 || Col == 5) && Row == 8)
        Texte = QStringLiteral("Nombre de joueurs présents pour ce club. ");
    else if ((Col == 4 || Col == 5) && Row == 10)
        Texte = QStringLiteral("Nombre total de personnes à héberger.  ");
    else
        Afficher = false;
}

// ---- The toolbar -------------------------------------------------------------------------------

LesClubs::Vue LesClubs::vue() const
{
    // CadE is checked before G3, so the staff panel wins when both are shown. isVisibleTo(this)
    // gives the same answer while the window itself is hidden.
    if (CadE->isVisibleTo(this))
        return Vue::Encadrement;
    if (G3->isVisibleTo(this))
        return Vue::Apercu;
    return Vue::Fiches;
}

Grille* LesClubs::grilleDeLaVue() const
{
    switch (vue()) {
    case Vue::Encadrement: return G4;
    case Vue::Apercu: return G3;
    case Vue::Fiches: break;
    }
    // On the card view, the active grid is the card itself.
    return G1;
}

void LesClubs::actualiserBoutons()
{
    const Vue v = vue();
    const bool fiches = v == Vue::Fiches;
    const bool cartes = m_nombreCartes > 0;
    const bool listes = !fiches;
    // Buttons 7 to 13 act on the lists, so they only show outside the card view.
    for (int i = 7; i <= 13; ++i)
        bt[i]->setVisible(listes);
    bt[0]->setEnabled(fiches);
    // Saving and deleting need a card shown on the card view.
    bt[1]->setEnabled(fiches && cartes && NumeroClubAffiche >= 1);
    bt[2]->setEnabled(cartes);
    bt[3]->setEnabled(fiches && cartes && NumeroClubAffiche >= 1);
    bt[4]->setEnabled(cartes);
    // Export waits for the grid options window.
    bt[5]->setEnabled(cartes && EcranInstalle(QStringLiteral("config2")));
    const bool personnel = v == Vue::Encadrement;
    bt[7]->setEnabled(!personnel);
    bt[8]->setEnabled(!personnel);
    // Import and quick squad entry are only offered on the card view; import is also disabled on a
    // locked competition.
    bt[14]->setVisible(fiches);
    bt[14]->setEnabled(!CompetitionVerrouillee);
    bt[17]->setVisible(fiches);
    bt[17]->setEnabled(EcranInstalle(QStringLiteral("Effectifs")));
    bt[18]->setEnabled(!ClubsAppelExterne && EcranInstalle(QStringLiteral("LRelance")));
    // The card takes input only while it shows a card of an unlocked competition.
    G1->setEnabled(!CompetitionVerrouillee && NumeroClubAffiche >= 1);
}

void LesClubs::bt_Click(int Index)
{
    // The boxes and screens of the commands run over this window, which may
    // be closed while they are open.
    const QPointer<LesClubs> moi(this);
    // What another window saved comes in before the command reads the
    // window's copy; the save writes first (only what the user changed)
    // and the cancel reads everything again anyway.
    if (Index != 1 && Index != 2 && !Actualiser())
        return;
    // On the card view, the list's current row decides which card the command acts on.
    if (vue() == Vue::Fiches && G2->currentIndex().isValid())
        NumeroClubAffiche = numeroDeLigne(G2->ligneActive());
    switch (Index) {
    case 0:
        Crea->raise();
        Crea->show();
        tx->clear();
        tx->setFocus();
        break;
    case 1:
        // After a successful save, the news from other windows is taken in, unless the save closed
        // the window.
        if (NumeroClubAffiche >= 1 && Puter(NumeroClubAffiche) && moi)
            Actualiser();
        break;
    case 2:
        switch (vue()) {
        case Vue::Fiches: {
            // The list is refilled, its row found again by number, and the card reread by Inscr,
            // which clears CarteModifiee.
            RemplL();
            int trouvee = 0;
            for (int r = 1; r <= G2->nombreLignes() && !trouvee; ++r)
                if (G2->texte(2, r) == QString::number(NumeroClubAffiche))
                    trouvee = r;
            if (trouvee)
                G2->definirCelluleActive(1, trouvee);
            if (NumeroClubAffiche > 0)
                Inscr(NumeroClubAffiche);
            break;
        }
        case Vue::Apercu:
            Stat1();
            G3->trier(Plage::tout(), {CleTri{1, true}});
            break;
        case Vue::Encadrement: Accomp(); break;
        }
        break;
    case 3:
        suppr(NumeroClubAffiche);
        break;
    case 4: imprimer(); break;
    case 5:
        grilleDeLaVue()->setFocus();
        OuvrirEcran(QStringLiteral("config2"), this);
        break;
    case 6: AfficherAide(this, vue() == Vue::Fiches ? 86 : 87); break;
    case 14:
        if (CadI->isVisible()) {
            CadI->hide();
        } else {
            CadI->raise();
            CadI->show();
        }
        break;
    case 15: bt15_Click(); break;
    case 16: AfficherAide(this, 88); break;
    case 17: OuvrirEcran(QStringLiteral("Effectifs"), this); break;
    case 18: OuvrirEcran(QStringLiteral("LRelance"), this); break;
    // Buttons 7 to 13, the list tools, are handled by outilApercu.
    default: outilApercu(Index); break;
    }
    // The buttons are updated only if the command left the window alive.
    if (moi)
        actualiserBoutons();
}

void LesClubs::imprimer()
{
    // Indexed by the view's enum value, so the array needs one entry for each value of Vue.
    static constexpr int preferences[] = {23, 24, 25};
    const Vue v = vue();
    TitreImpression1 = NomCompetition;
    TitreImpression2 = TexteUtile(TamponFicheClub.NomClub);
    PiedImpression.clear();
    NumPrefImpression = static_cast<qint16>(preferences[static_cast<int>(v)]);
    GrilleCourante = grilleDeLaVue();
    // Printing comes with the print window.
    if (!OuvrirEcran(QStringLiteral("Imprit2"), this))
        MsgBox(QStringLiteral("L'impression n'est pas encore disponible dans cette version de Pelmaradine."),
               Icone::Information, Boutons::Ok, TitreProgramme);
}

// ---- Closing, keys, size -----------------------------------------------------------------------

bool LesClubs::Form_QueryUnload()
{
    // The save question comes first, even when the close only folds away a panel or list.
    if (DemanderEnregistrement(CarteModifiee, QStringLiteral("Fichier des clubs engagés")) && NumeroClubAffiche > 0)
        Puter(NumeroClubAffiche);
    // A close the user asks for closes the staff panel or the overview first and keeps the window;
    // a forced close (competition change, caller hidden) skips this.
    if (!m_fermetureForcee) {
        if (CadE->isVisibleTo(this)) {
            xpButton1_Click();
            return false;
        }
        if (G3->isVisibleTo(this)) {
            Stat_Click();
            return false;
        }
    }
    EtapeClubs([&] {
        // The card shown is kept in the parameters for the next opening; they are written to disk
        // only on an unlocked competition.
        TamponParametres.fixerEntier(Parametres::ClubAffiche, static_cast<qint16>(NumeroClubAffiche));
        if (!CompetitionVerrouillee)
            Fichiers::Ecrire(NumeroFichier::Para, 1, TamponParametres);
    });
    // The next AfficherLesClubs opens the register as a non-modal window again unless
    // ClubsAppelExterne is set anew.
    ClubsAppelExterne = false;
    return true;
}


void LesClubs::closeEvent(QCloseEvent* e)
{
    // A refused close, such as a panel folded away instead, keeps the window open.
    if (!Form_QueryUnload()) {
        e->ignore();
        return;
    }
    e->accept();
    // done ends an exec of the modal form and hides the window.
    QDialog::done(QDialog::Rejected);
}

void LesClubs::reject()
{
    // Esc reaches reject, which closes only the import frame, the staff panel or the overview; it
    // never closes the window itself.
    Echap();
}

void LesClubs::Echap()
{
    if (CadI->isVisible()) {
        CadI->hide();
        return;
    }
    if (CadE->isVisibleTo(this)) {
        xpButton1_Click();
        return;
    }
    if (G3->isVisibleTo(this))
        Stat_Click();
}

bool LesClubs::eventFilter(QObject* o, QEvent* e)
{
    // A click or a key on the card of a window whose copy is behind the
    // disk: the card comes again first, and the gesture is not taken.
    const bool geste = (o == G1->viewport() && (e->type() == QEvent::MouseButtonPress
                                                || e->type() == QEvent::MouseButtonDblClick))
                       || (o == G1 && e->type() == QEvent::KeyPress);
    // true swallows the click or key, so it acts only on the card as reread. m_actualisation lets
    // gestures through during a refresh.
    if (geste && m_vues.nouvelles() && !m_actualisation) {
        Actualiser();
        return true;
    }
    // Opened from the match grid, the register closes with it.
    if (AppelantCache(this, m_appelant, o, e)) {
        // A forced close skips the panel closing in Form_QueryUnload; the flag is reset afterwards
        // for later closes.
        m_fermetureForcee = true;
        close();
        m_fermetureForcee = false;
    }
    return QDialog::eventFilter(o, e);
}

void LesClubs::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    const int l = width();
    // The floating panels are centred horizontally and keep their height. Crea also sits a third
    // of the way down: a width of 1000 and a frame of 400 place it at x 300.
    CadE->move(qMax(0, (l - CadE->width()) / 2), CadE->y());
    CadI->move(qMax(0, (l - CadI->width()) / 2), CadI->y());
    Crea->move(qMax(0, (l - Crea->width()) / 2), qMax(0, (height() - Crea->height()) / 3));
    PeindreDegrade(this, 255, 255, 192, 192, 175, 175, 30, 1, 1);
}

// ---- Opening -----------------------------------------------------------------------------------

LesClubs* LesClubsCharge()
{
    // null when no register window exists.
    return instance().data();
}

void AfficherLesClubs(QWidget* appelant)
{
    QPointer<LesClubs>& f = instance();
    if (!ClubsAppelExterne) {
        // A register already open and non-modal is only brought to the front.
        if (f && f->isVisible() && !f->isModal()) {
            f->raise();
            f->activateWindow();
            return;
        }
    }
    // Any other register, for example a hidden or modal one, is closed without its panel steps and
    // deleted before a new one is made.
    if (f) {
        f->m_fermetureForcee = true;
        f->close();
        delete f.data();
    }
    if (ClubsAppelExterne) {
        auto* fenetre = new LesClubs(appelant);
        f = fenetre;
        // Opened with ClubsAppelExterne set, the register runs modal and is registered with no
        // competition change.
        ExecuterModal(fenetre, [](LesClubs& l) { l.setModal(true); });
        return;
    }
    auto* fenetre = new LesClubs(appelant);
    PreparerNonModale(fenetre, appelant, fenetre->m_appelant);
    // Before the competition changes it closes as when its grid closes:
    // the card's question asked, whatever list or panel it shows.
    InscrireFenetreCompetition(fenetre, {[l = QPointer<LesClubs>(fenetre)] {
                                             // The window may already be gone, or may be deleted
                                             // by its own close, hence the checks before and after
                                             // close.
                                             if (!l)
                                                 return;
                                             l->m_fermetureForcee = true;
                                             l->close();
                                             if (l)
                                                 l->m_fermetureForcee = false;
                                         },
                                         {}});
    // The pointer is kept before the window is shown, so a later call finds this window.
    f = fenetre;
    fenetre->show();
}
