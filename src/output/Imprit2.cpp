/*
 * Edits the print preferences of the current grid, kept in one record of the print-preferences
 * file. Form_Load reads record NumPrefImpression into TamponPreferencesImpression, adding records
 * when the file is short. Inscr copies that buffer into the controls and counts the pages again.
 * Puter reads the controls back into the buffer and writes it through ecrire. imprimer turns the
 * controls into the grid's ReglagesImpression, with configpol building the header and footer code
 * strings; only mode 0 prints, and mode 2 stops once the line-count page breaks are set. Most
 * handlers run Puter then Inscr(0), and closing saves once more and restores the grid's screen
 * gridline colour and style.
 */
#include "output/Imprit2.h"

#include "core/Aide.h"
#include "core/Dialogues.h"
#include "core/Encodage.h"
#include "core/Erreur.h"
#include "core/Fichiers.h"
#include "core/PreferencesImpression.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "output/apercu.h"
#include "platform/EcranModal.h"
#include "platform/Ecrans.h"
#include "platform/Grille.h"
#include "platform/Images.h"
#include "platform/ImpressionGrille.h"
#include "platform/Imprimante.h"
#include "platform/OutilsGrille.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Offered zooms. Inscr selects the entry matching the record's zoom, and "smart" is enabled only
// while the text reads exactly "100%".
const QStringList TextesZoom = {
    QStringLiteral("30%"),  QStringLiteral("50%"),  QStringLiteral("75%"),  QStringLiteral("100%"),
    QStringLiteral("120%"), QStringLiteral("140%"), QStringLiteral("150%"), QStringLiteral("175%"),
    QStringLiteral("200%"), QStringLiteral("230%"), QStringLiteral("250%"), QStringLiteral("275%"),
    QStringLiteral("300%"), QStringLiteral("350%"), QStringLiteral("400%"), QStringLiteral("450%"),
    QStringLiteral("500%")};

// The order is fixed: selectionne(k) and selectionner(k) use these indexes. 0 to 3 are headers,
// border and grid lines, 4 is the selected block, 5 is colours, 6 is empty zones and 7 is the
// stored page breaks.
const QStringList TextesListe = {
    QStringLiteral("Imprimer les en-têtes de colonnes"), QStringLiteral("Imprimer les en-têtes de lignes"),
    QStringLiteral("Imprimer la bordure"),               QStringLiteral("Imprimer le quadrillage"),
    QStringLiteral("Imprimer la zone sélectionnée"),     QStringLiteral("Imprimer avec les couleurs"),
    QStringLiteral("Imprimer les zones vides"),          QStringLiteral("Inclure les sauts de page")};

// The bare text of item 7, which compterSauts rebuilds each time, so the "(n)" count is replaced
// rather than stacked.
const QString TexteSauts = QStringLiteral("Inclure les sauts de page");

// The whole number a box holds for a 16-bit field: its leading number,
// rounded half to even, kept within -32768 .. 32767.
qint16 Entier16(const QString& texte)
{
    // Example: "2.5cm" gives 2.5, which rounds to 2, and "40000" is clamped to 32767. A non-finite
    // value takes the limit of its sign, and NaN gives 0.
    const double v = ValeurNumerique(texte);
    if (!std::isfinite(v))
        return v > 0 ? 32767 : v < 0 ? -32768 : 0;
    return static_cast<qint16>(qBound(-32768.0, ArrondiPair(v), 32767.0));
}

// The zoom a text gives, in percent: its leading number; a text without
// one counts as 100, and the zoom stays between 10 and 1000.
double ZoomDe(const QString& texte)
{
    // Examples: "150%" gives 150, "0%" gives 100, "5" gives 10 and "2000" gives 1000.
    const double v = ValeurNumerique(texte);
    if (!std::isfinite(v) || v <= 0)
        return 100;
    return qBound(10.0, v, 1000.0);
}

// A record flag: -1 set, 0 clear.
qint16 Drapeau(bool oui)
{
    // Readers of the record test fields with != 0, so either sign reads as set.
    return oui ? -1 : 0;
}

// A size written with a point and no needless zeros (16, 10.5).
QString TexteTaille(float taille)
{
    // Seven significant digits in 'g' format: 16 gives "16" and 10.5 gives "10.5". This feeds the
    // /fz size code and the zoom text such as "150%".
    return QString::number(static_cast<double>(taille), 'g', 7);
}

// Record alignment codes are 0 left, 1 right and 2 centre. Any other value gives no code, so the
// line carries no alignment.
QString CodeAlignement(qint16 a)
{
    switch (a) {
    case 0: return QStringLiteral("/l");
    case 2: return QStringLiteral("/c");
    case 1: return QStringLiteral("/r");
    default: return {};
    }
}

// Unknown codes show as left-aligned in the title table.
AlignementH AlignementDe(qint16 a)
{
    switch (a) {
    case 1: return AlignementH::Droite;
    case 2: return AlignementH::Centre;
    default: return AlignementH::Gauche;
    }
}

// Used only on title I, before its spacing codes are added, so the blanks of those codes survive.
QString SansBlancsFinaux(QString t)
{
    while (t.endsWith(u' '))
        t.chop(1);
    return t;
}

// The fields of one title line of the record: 1 title I, 2 title II,
// 3 the footer.
struct LigneTitre
{
    // Every member refers into the record it was built from, so assigning through a LigneTitre
    // edits TamponPreferencesImpression directly, as cb_Click, BtP_Click and G1_Change do.
    QString& police;
    QString& texte;
    float& taille;
    qint16& gras;
    qint16& italique;
    qint16& souligne;
    qint16& alignement;
};

// Any n other than 1 or 2 gives the footer; callers clamp the row to 1..3 first.
LigneTitre Ligne(PreferencesImpression& p, int n)
{
    switch (n) {
    case 1: return {p.PoliceTitre1, p.TexteTitre1, p.TailleTitre1, p.GrasTitre1, p.ItaliqueTitre1, p.SouligneTitre1, p.AlignTitre1};
    case 2: return {p.PoliceTitre2, p.TexteTitre2, p.TailleTitre2, p.GrasTitre2, p.ItaliqueTitre2, p.SouligneTitre2, p.AlignTitre2};
    default: return {p.PolicePied, p.TextePied, p.TaillePied, p.GrasPied, p.ItaliquePied, p.SoulignePied, p.AlignPied};
    }
}

// The codes of a line's font: /fn"name"/fz"size", then the three styles,
// with a blank before those the program has always spaced.
QString CodesPolice(LigneTitre l, bool blancGras, bool blancSouligne)
{
    // Example: font "Arial", size 16, bold, with no blanks, gives /fn"Arial"/fz"16"/fb1/fi0/fu0.
    // With both blanks it gives /fn"Arial"/fz"16" /fb1/fi0 /fu0.
    return QStringLiteral("/fn\"") + TexteUtile(l.police) + QStringLiteral("\"/fz\"") + TexteTaille(l.taille)
         + (blancGras ? QStringLiteral("\" /fb") : QStringLiteral("\"/fb")) + (l.gras ? u'1' : u'0')
         + QStringLiteral("/fi") + (l.italique ? u'1' : u'0') + (blancSouligne ? QStringLiteral(" /fu") : QStringLiteral("/fu"))
         + (l.souligne ? u'1' : u'0');
}

} // namespace

// ---- Window ------------------------------------------------------------------------------

Imprit2::Imprit2(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Imprit2"));
    setWindowTitle(QStringLiteral("Options d'impression"));
    // Only builds and wires the controls; Form_Load must run afterwards to fill the lists and read
    // the record.
    construire();
}

void Imprit2::construire()
{
    auto* principal = new QVBoxLayout(this);
    auto* colonnes = new QHBoxLayout;
    principal->addLayout(colonnes);
    auto* gauche = new QVBoxLayout;
    auto* droite = new QVBoxLayout;
    colonnes->addLayout(gauche, 3);
    colonnes->addLayout(droite, 2);

    // LbG index meanings: 0 lines per page, 1 and 2 the page range, 3 to 6 the margins, 7 and 8
    // the two spacings, 9 the alignment.
    const QStringList libelles = {
        QStringLiteral("Nombres de lignes par page"), QStringLiteral("Imprimer de la page n°"), QStringLiteral("à "),
        QStringLiteral("Haut"), QStringLiteral("Bas"), QStringLiteral("Gauche"), QStringLiteral("Droite"),
        QStringLiteral("Espace entre le titre et le tableau"), QStringLiteral("Espace entre les 2 lignes de titre"),
        QStringLiteral("Alignement du titre sélectionné")};
    for (int i = 0; i < 10; ++i) {
        LbG[i] = new QLabel(libelles[i], this);
        LbG[i]->setObjectName(QStringLiteral("LbG%1").arg(i));
    }
    auto boite = [this](const QString& nom) {
        auto* e = new QLineEdit(this);
        e->setObjectName(nom);
        e->setMaximumWidth(70);
        return e;
    };
    auto caseACocher = [this](const QString& nom, const QString& texte) {
        auto* c = new QCheckBox(texte, this);
        c->setObjectName(nom);
        return c;
    };

    // Titles and footer.
    fc[0] = new QGroupBox(QStringLiteral("Titres et pied de page"), this);
    fc[0]->setObjectName(QStringLiteral("fc0"));
    auto* titres = new QVBoxLayout(fc[0]);
    // Three rows, one per title line (1 title I, 2 title II, 3 footer). Column 1 holds locked
    // captions and column 2 the editable texts, which G1_Change stores.
    G1 = new Grille(fc[0]);
    G1->setObjectName(QStringLiteral("G1"));
    G1->definirNombreLignes(3);
    G1->definirNombreColonnes(2);
    G1->afficherEntetesColonnes(false);
    G1->afficherEntetesLignes(false);
    G1->definirLargeurColonne(1, 1300);
    G1->definirLargeurColonne(2, 5600);
    G1->definirHauteurLigne(-1, 480);
    G1->definirTexte(1, 1, QStringLiteral("Titre I"));
    G1->definirTexte(1, 2, QStringLiteral("Titre II"));
    G1->definirTexte(1, 3, QStringLiteral("Pied de page"));
    G1->definirVerrouille(Plage::colonne(1), true);
    G1->definirCouleurFond(Plage::colonne(1), CouleurRVB(224, 224, 224));
    G1->definirAlignementV(Plage::colonne(1), AlignementV::Centre);
    FormatCellule f;
    // The same 70-character limit that G1_Change applies with left(70) before storing.
    f.longueurMax = 70;
    G1->appliquerFormat(Plage::colonne(2), f);
    G1->definirLignesAffichees(3);
    G1->setMinimumWidth(480);
    // Sized to show exactly the three rows of 480 units, converted by enPixels, plus the frame, so
    // the table never scrolls.
    G1->setFixedHeight(3 * G1->enPixels(480) + 2 * G1->frameWidth() + 2);
    titres->addWidget(G1);
    auto* ligneAlignement = new QHBoxLayout;
    cb = new QComboBox(fc[0]);
    cb->setObjectName(QStringLiteral("cb"));
    cb->addItems({QStringLiteral("Gauche"), QStringLiteral("Centré"), QStringLiteral("Droite")});
    BtP = new QPushButton(QStringLiteral("Police du titre sélectionné"), fc[0]);
    BtP->setObjectName(QStringLiteral("BtP"));
    ligneAlignement->addWidget(LbG[9]);
    ligneAlignement->addWidget(cb);
    ligneAlignement->addStretch(1);
    ligneAlignement->addWidget(BtP);
    titres->addLayout(ligneAlignement);
    auto* choix = new QHBoxLayout;
    opt[0] = new QRadioButton(QStringLiteral("Titres par défaut"), fc[0]);
    opt[1] = new QRadioButton(QStringLiteral("Titres personnels"), fc[0]);
    for (int i = 0; i < 2; ++i) {
        opt[i]->setObjectName(QStringLiteral("opt%1").arg(i));
        choix->addWidget(opt[i]);
    }
    affichetitre = caseACocher(QStringLiteral("affichetitre"), QStringLiteral("Afficher les titres"));
    choix->addStretch(1);
    choix->addWidget(affichetitre);
    titres->addLayout(choix);
    nblt = boite(QStringLiteral("nblt"));
    EspT = boite(QStringLiteral("EspT"));
    auto* espaces = new QGridLayout;
    espaces->addWidget(LbG[8], 0, 0);
    espaces->addWidget(nblt, 0, 1);
    espaces->addWidget(LbG[7], 1, 0);
    espaces->addWidget(EspT, 1, 1);
    espaces->setColumnStretch(2, 1);
    titres->addLayout(espaces);
    gauche->addWidget(fc[0]);

    // Check list of TextesListe, filled by Form_Load; the height fits its eight items.
    l = new QListWidget(this);
    l->setObjectName(QStringLiteral("l"));
    l->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    l->setFixedHeight(8 * l->fontMetrics().height() + 16);
    gauche->addWidget(l);

    // Grid lines: style and colour.
    auto* lignesGrille = new QHBoxLayout;
    // Ticked means solid grid lines: Check1_Click stores StyleGrille 1, and imprimer draws solid
    // lines only for 1.
    Check1 = caseACocher(QStringLiteral("Check1"), QString());
    Check1->setToolTip(QStringLiteral("Style de la grille  (Pleine ou pointillé)"));
    coulGR = new QToolButton(this);
    coulGR->setObjectName(QStringLiteral("coulGR"));
    coulGR->setToolTip(QStringLiteral("Couleur de la grille  (Cliquez pour modifier)   "));
    coulGR->setIconSize(QSize(48, 16));
    lignesGrille->addWidget(Check1);
    lignesGrille->addWidget(coulGR);
    lignesGrille->addStretch(1);
    gauche->addLayout(lignesGrille);

    // Layout of the page.
    fc[1] = new QGroupBox(this);
    fc[1]->setObjectName(QStringLiteral("fc1"));
    auto* page = new QVBoxLayout(fc[1]);
    auto* orientation = new QGroupBox(QStringLiteral("Orientation"), fc[1]);
    auto* lo = new QHBoxLayout(orientation);
    ori[0] = new QRadioButton(QStringLiteral("Portrait"), orientation);
    ori[1] = new QRadioButton(QStringLiteral("Paysage"), orientation);
    for (int i = 0; i < 2; ++i) {
        ori[i]->setObjectName(QStringLiteral("ori%1").arg(i));
        lo->addWidget(ori[i]);
    }
    page->addWidget(orientation);
    auto* marges = new QGroupBox(QStringLiteral("Marges"), fc[1]);
    auto* lm = new QGridLayout(marges);
    margH = boite(QStringLiteral("margH"));
    margB = boite(QStringLiteral("margB"));
    margG = boite(QStringLiteral("margG"));
    MargD = boite(QStringLiteral("MargD"));
    lm->addWidget(LbG[3], 0, 0);
    lm->addWidget(margH, 0, 1);
    lm->addWidget(LbG[4], 0, 2);
    lm->addWidget(margB, 0, 3);
    lm->addWidget(LbG[5], 1, 0);
    lm->addWidget(margG, 1, 1);
    lm->addWidget(LbG[6], 1, 2);
    lm->addWidget(MargD, 1, 3);
    centrH = caseACocher(QStringLiteral("centrH"), QStringLiteral("Centré horizontalement"));
    CentrV = caseACocher(QStringLiteral("CentrV"), QStringLiteral("Centré verticalement"));
    lm->addWidget(centrH, 2, 0, 1, 4);
    lm->addWidget(CentrV, 3, 0, 1, 4);
    page->addWidget(marges);
    auto* zoom = new QGroupBox(QStringLiteral("Zoom"), fc[1]);
    auto* lz = new QHBoxLayout(zoom);
    CbZ = new QComboBox(zoom);
    CbZ->setObjectName(QStringLiteral("CbZ"));
    CbZ->setEditable(true);
    CbZ->setInsertPolicy(QComboBox::NoInsert);
    smart = caseACocher(QStringLiteral("smart"), QStringLiteral("Agencement automatique"));
    smart->setToolTip(QStringLiteral("Voir aide"));
    lz->addWidget(CbZ);
    lz->addWidget(smart);
    page->addWidget(zoom);
    auto* lignesParPage = new QHBoxLayout;
    nbpg = caseACocher(QStringLiteral("nbpg"), QString());
    nbpg->setToolTip(QStringLiteral("Tenir compte ou ignorer le nombre de lignes par page "));
    // Only indexes 2 to 4 are created. tx[2] and tx[3] are the page range and tx[4] is the lines
    // per page.
    for (int i = 2; i <= 4; ++i)
        tx[i] = boite(QStringLiteral("tx%1").arg(i));
    lignesParPage->addWidget(nbpg);
    lignesParPage->addWidget(LbG[0]);
    lignesParPage->addWidget(tx[4]);
    lignesParPage->addStretch(1);
    page->addLayout(lignesParPage);
    droite->addWidget(fc[1]);

    fc[2] = new QGroupBox(QStringLiteral("Pages"), this);
    fc[2]->setObjectName(QStringLiteral("fc2"));
    auto* pages = new QVBoxLayout(fc[2]);
    auto* plage = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(LbG[1]), static_cast<QWidget*>(tx[2]), static_cast<QWidget*>(LbG[2]),
                       static_cast<QWidget*>(tx[3])}) {
        // Placing them in fc[2] lets Inscr's fc[2]->setEnabled govern the range boxes with their
        // group.
        w->setParent(fc[2]);
        plage->addWidget(w);
    }
    plage->addStretch(1);
    pages->addLayout(plage);
    chkpage = new QCheckBox(QStringLiteral("Imprimer les numéros des pages  (voir aide)"), fc[2]);
    chkpage->setObjectName(QStringLiteral("chkpage"));
    ChkPage2 = new QCheckBox(QStringLiteral("Imprimer aussi le nombre total de pages"), fc[2]);
    ChkPage2->setObjectName(QStringLiteral("ChkPage2"));
    pages->addWidget(chkpage);
    pages->addWidget(ChkPage2);
    droite->addWidget(fc[2]);
    droite->addStretch(1);
    gauche->addStretch(1);

    auto* boutons = new QHBoxLayout;
    const QStringList textes = {QStringLiteral("Paramètres par défaut"), QStringLiteral("Configurer l'imprimante"),
                                QStringLiteral("Aperçu avant impression"), QStringLiteral("Lancer l'impression"),
                                QStringLiteral("Aide"), QStringLiteral("Fermer")};
    for (int i = 0; i < 6; ++i) {
        Bt1[i] = new QPushButton(textes[i], this);
        Bt1[i]->setObjectName(QStringLiteral("Bt1%1").arg(i));
        Bt1[i]->setAutoDefault(false);
        boutons->addWidget(Bt1[i]);
        // The button index is passed to Bt1_Click: 0 defaults, 1 printer setup, 2 preview, 3
        // print, 4 help, 5 close.
        connect(Bt1[i], &QPushButton::clicked, this, [this, i] { Bt1_Click(i); });
    }
    principal->addLayout(boutons);

    // At opening: page numbers off, the total ticked and unavailable.
    chkpage->setChecked(false);
    ChkPage2->setChecked(true);
    // chkpage_Click enables it only while page numbers are ticked; configpol adds the total only
    // when both are ticked.
    ChkPage2->setEnabled(false);

    // The acts of the user (clicked and activated: the keyboard acts as the
    // mouse does; the window's own settings raise nothing).
    connect(BtP, &QPushButton::clicked, this, [this] { BtP_Click(); });
    connect(cb, &QComboBox::activated, this, [this](int i) { cb_Click(i); });
    connect(CbZ, &QComboBox::activated, this, [this] { CbZ_Click(); });
    // Lets a typed zoom be applied with Enter as well as by choosing an entry.
    connect(CbZ->lineEdit(), &QLineEdit::returnPressed, this, [this] { CbZ_Click(); });
    connect(centrH, &QCheckBox::clicked, this, [this] { centrH_Click(); });
    connect(CentrV, &QCheckBox::clicked, this, [this] { CentrV_Click(); });
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(chkpage, &QCheckBox::clicked, this, [this] { chkpage_Click(); });
    connect(coulGR, &QToolButton::clicked, this, [this] { coulGR_Click(); });
    connect(nbpg, &QCheckBox::clicked, this, [this] { nbpg_Click(); });
    for (int i = 0; i < 2; ++i) {
        connect(opt[i], &QRadioButton::clicked, this, [this, i] { opt_Click(i); });
        connect(ori[i], &QRadioButton::clicked, this, [this, i] { ori_Click(i); });
    }
    connect(smart, &QCheckBox::clicked, this, [this] { smart_Click(); });
    // Only the lines-per-page box reacts when left; the page boxes are read by imprimer.
    connect(tx[4], &QLineEdit::editingFinished, this, [this] { tx_LostFocus(4); });
    connect(G1, &Grille::celluleModifiee, this, [this](int c, int r) { G1_Change(c, r); });
    // Moving into a title row selects it through init. The zero-delay timer runs init after this
    // handler returns, not inside the grid's own move.
    connect(G1, &Grille::celluleQuittee, this, [this](int, int, int, int nouvelleLigne, bool&) {
        if (nouvelleLigne >= 1 && nouvelleLigne <= 3)
            QTimer::singleShot(0, this, [this, nouvelleLigne] { init(nouvelleLigne); });
    });
}

Grille* Imprit2::grille() const
{
    // Null once the grid is gone; every caller checks for it.
    return GrilleCourante.data();
}

bool Imprit2::selectionne(int k) const
{
    // False for a missing item, for example before Form_Load fills the list.
    return l->item(k) && l->item(k)->checkState() == Qt::Checked;
}

void Imprit2::selectionner(int k, bool oui)
{
    if (l->item(k))
        l->item(k)->setCheckState(oui ? Qt::Checked : Qt::Unchecked);
}

bool Imprit2::Form_Load()
{
    // Both lists are cleared first, so loading again does not duplicate entries.
    CbZ->clear();
    CbZ->addItems(TextesZoom);
    l->clear();
    for (const QString& t : TextesListe) {
        auto* item = new QListWidgetItem(t, l);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }
    // With no grid, the record is not read and the controls keep their empty state, yet opening
    // still counts as done.
    Grille* g = grille();
    if (!g)
        return true;
    // Record numbers start at 1.
    if (NumPrefImpression < 1)
        NumPrefImpression = 1;
    try {
        OuvrirPreferencesImpression();
        const qint64 n = Fichiers::NombreEnregistrements(NumeroFichier::PreferencesImpression);
        // An empty file receives 20 initialised records. The loop below then appends records up to
        // NumPrefImpression; for example, with 20 records and NumPrefImpression 23, records 21 to
        // 23 are initialised.
        if (n == 0)
            for (qint16 k = 1; k <= 20; ++k)
                InitialiserPreferencesImpression(k);
        for (qint64 k = Fichiers::NombreEnregistrements(NumeroFichier::PreferencesImpression) + 1;
             k <= NumPrefImpression; ++k)
            InitialiserPreferencesImpression(static_cast<qint16>(k));
        Fichiers::Lire(NumeroFichier::PreferencesImpression, NumPrefImpression, TamponPreferencesImpression);
    } catch (const Erreur& e) {
        // The window still works on the defaults; what it writes is reported
        // when it cannot be written.
        m_erreurSignalee = true;
        // Setting m_erreurSignalee first stops ecrire from reporting again later. The defaults
        // stand in for the unread record so the controls still fill.
        TamponPreferencesImpression = PreferencesImpressionParDefaut(NumPrefImpression);
        const QPointer<Imprit2> moi(this);
        MsgBox(SignalerErreur(QStringLiteral("Les préférences d'impression n'ont pas pu être lues."), e),
               Icone::Exclamation);
        // The message box runs an event loop, during which this dialog can be deleted; returning
        // false then stops the opener.
        if (!moi)
            return false;
        // The grid may have gone with its window meanwhile.
        g = grille();
        if (!g)
            return false;
    }
    ChargerImage(coulGR, QStringLiteral("Doigtleve.ico"), 0, GenreImage::MouseIcon);
    compterSauts();
    // Captured once at load. Inscr shows it as item 4, and imprimer prints a block only while this
    // is set.
    BlocSelectionne = g->blocSelectionne().has_value();
    // The grid's on-screen colour and style, kept here because Inscr and Check1_Click put the
    // print values on the grid; done puts these back.
    CouleurGrilleEcran = CouleurLong(g->couleurQuadrillage());
    GrillePleineEcran = g->quadrillagePlein();
    // Only after a completed load does done save the record.
    m_charge = true;
    Inscr(0);
    init(1);
    return true;
}

void Imprit2::compterSauts()
{
    int n = 0;
    // The stored breaks end at the first negative value. Example: {12, 30, -1, ...} gives "Inclure
    // les sauts de page  (2)" and ticks item 7.
    for (qint16 s : TamponPreferencesImpression.SautsDePage) {
        if (s < 0)
            break;
        ++n;
    }
    // Item 7 is missing before the list is filled.
    QListWidgetItem* item = l->item(7);
    if (!item)
        return;
    item->setText(n > 0 ? TexteSauts + QStringLiteral("  (") + QString::number(n) + u')' : TexteSauts);
    item->setCheckState(n > 0 ? Qt::Checked : Qt::Unchecked);
}

bool Imprit2::ecrire()
{
    // Writes the whole buffer to record NumPrefImpression.
    try {
        Fichiers::Ecrire(NumeroFichier::PreferencesImpression, NumPrefImpression, TamponPreferencesImpression);
    } catch (const Erreur& e) {
        // A failure is reported once per window; later failures pass silently as success.
        if (m_erreurSignalee)
            return true;
        m_erreurSignalee = true;
        const QPointer<Imprit2> moi(this);
        MsgBox(SignalerErreur(QStringLiteral("Les préférences d'impression n'ont pas pu être enregistrées."), e),
               Icone::Exclamation);
        // False only when the dialog was deleted during the message, so callers that return on
        // false stop only when this object is gone.
        return !moi.isNull();
    }
    return true;
}

void Imprit2::peindreCouleur()
{
    // Fills a swatch the size of the icon with the print grid colour and outlines it.
    QPixmap p(coulGR->iconSize());
    p.fill(CouleurQt(TamponPreferencesImpression.CouleurGrille));
    // The temporary painter ends with this statement, before the pixmap is used as the icon.
    QPainter(&p).drawRect(0, 0, p.width() - 1, p.height() - 1);
    coulGR->setIcon(QIcon(p));
    coulGR->setProperty("couleur", TamponPreferencesImpression.CouleurGrille);
}

void Imprit2::disponibiliteMarges()
{
    // Vertical centring disables the top and bottom margins, and horizontal centring disables left
    // and right, matching imprimer, which ignores the margins of a centred direction.
    for (QWidget* w : {static_cast<QWidget*>(LbG[3]), static_cast<QWidget*>(LbG[4]), static_cast<QWidget*>(margH),
                       static_cast<QWidget*>(margB)})
        w->setEnabled(!CentrV->isChecked());
    for (QWidget* w : {static_cast<QWidget*>(LbG[5]), static_cast<QWidget*>(LbG[6]), static_cast<QWidget*>(margG),
                       static_cast<QWidget*>(MargD)})
        w->setEnabled(!centrH->isChecked());
}

void Imprit2::disponibiliteLignesParPage()
{
    // Lines per page apply only with nbpg ticked and the stored page breaks (item 7) off; imprimer
    // also checks that tx[4] is enabled.
    const bool oui = !selectionne(7) && nbpg->isChecked();
    LbG[0]->setEnabled(oui);
    tx[4]->setEnabled(oui);
}

// ---- Record and controls --------------------------------------------------------------

void Imprit2::Inscr(int TitresSeuls)
{
    // TitresSeuls 1 refreshes only the swatch, the grid colour, the title choice, the style box
    // and the three title cells; any other value refreshes every control and recounts the pages.
    PreferencesImpression& p = TamponPreferencesImpression;
    Grille* g = grille();
    // Raised while filling, so G1_Change and tx_LostFocus ignore the changes made here.
    m_inscription = true;
    {
        const QSignalBlocker b1(G1);
        const QSignalBlocker b2(CbZ);
        const QSignalBlocker b3(cb);

        peindreCouleur();
        // The grid on screen shows the print colour while the dialog is open.
        if (g)
            g->definirQuadrillage(p.CouleurGrille, g->quadrillageVisible());
        // 1 means personal titles; any other value is treated as the default titles.
        const int choix = p.ChoixTitres == 1 ? 1 : 0;
        opt[choix]->setChecked(true);
        for (int i = 0; i < 2; ++i) {
            QFont f = opt[i]->font();
            f.setBold(i == choix);
            opt[i]->setFont(f);
        }
        Check1->setChecked(p.StyleGrille != 0);
        const std::array<QString, 3> defauts = {TitreImpression1, TitreImpression2, PiedImpression};
        for (int n = 1; n <= 3; ++n) {
            LigneTitre t = Ligne(p, n);
            // With default titles chosen, the cell shows the built-in title while the stored
            // personal text stays in the record.
            G1->definirTexte(2, n, opt[1]->isChecked() ? TexteUtile(t.texte) : defauts[n - 1]);
            FormatCellule f;
            f.alignement = AlignementDe(t.alignement);
            f.alignementV = AlignementV::Centre;
            f.police = TexteUtile(t.police);
            f.gras = t.gras != 0;
            f.italique = t.italique != 0;
            f.souligne = t.souligne != 0;
            // A size of zero or less shows as 10.
            f.taille = t.taille > 0 ? t.taille : 10;
            G1->appliquerFormat(Plage::cellule(2, n), f);
        }
    }
    if (TitresSeuls == 1) {
        m_inscription = false;
        return;
    }
    nblt->setText(QString::number(p.EspaceTitres));
    EspT->setText(QString::number(p.EspaceTableau));
    affichetitre->setChecked(p.AfficherTitres != 0);
    selectionner(0, p.ImprimerEntetesColonnes != 0);
    selectionner(1, p.ImprimerEntetesLignes != 0);
    selectionner(2, p.ImprimerBordure != 0);
    selectionner(3, p.ImprimerQuadrillage != 0);
    // Reflects whether the grid had a selected block at load, not a record field.
    selectionner(4, BlocSelectionne);
    selectionner(5, p.ImprimerCouleurs != 0);
    selectionner(6, p.ImprimerZonesVides != 0);
    ori[0]->setChecked(p.Orientation == 1);
    ori[1]->setChecked(p.Orientation == 2);
    centrH->setChecked(p.CentrerH != 0);
    CentrV->setChecked(p.CentrerV != 0);
    margH->setText(QString::number(p.MargeHaut));
    margB->setText(QString::number(p.MargeBas));
    margG->setText(QString::number(p.MargeGauche));
    MargD->setText(QString::number(p.MargeDroite));
    disponibiliteMarges();
    tx[4]->setText(QString::number(p.LignesParPage));
    nbpg->setChecked(p.RespecterLignesParPage != 0);
    {
        // The zoom of the list when it is one of them, so that the keys
        // move on from it.
        const QSignalBlocker b(CbZ);
        // Example: zoom 150 gives "150%", found in the list; 110 gives "110%", which is put in the
        // edit text.
        const QString zoom = TexteTaille(p.Zoom) + u'%';
        const int k = CbZ->findText(zoom);
        if (k >= 0)
            CbZ->setCurrentIndex(k);
        else
            CbZ->setEditText(zoom);
    }
    smart->setEnabled(CbZ->currentText() == QLatin1String("100%"));
    smart->setChecked(p.AgencementAuto != 0);

    // Applies the controls to the grid without printing, so NombrePagesImpression below counts
    // with them.
    imprimer(3);
    const int compte = g ? NombrePagesImpression(*g) : 0;
    fc[2]->setTitle(QStringLiteral("Pages :  (") + QString::number(compte) + QStringLiteral(" page(s) à imprimer)"));
    // imprimer has just set the total; it is kept at least 1.
    if (NbPagesAImprimer < 1)
        NbPagesAImprimer = 1;
    // The range is reset to every page each time the controls are refilled.
    tx[2]->setText(QStringLiteral("1"));
    tx[3]->setText(QString::number(NbPagesAImprimer));
    // With a single page the range group and page numbering are disabled.
    const bool plusieurs = NbPagesAImprimer != 1;
    fc[2]->setEnabled(plusieurs);
    LbG[1]->setEnabled(plusieurs);
    chkpage->setEnabled(plusieurs);
    disponibiliteLignesParPage();
    m_inscription = false;
}

bool Imprit2::Puter()
{
    // Reads every control except the title texts, fonts, alignments, title choice, grid style and
    // colour, which their own handlers store. Returns ecrire's result.
    PreferencesImpression& p = TamponPreferencesImpression;
    p.EspaceTitres = Entier16(nblt->text());
    p.EspaceTableau = Entier16(EspT->text());
    p.AfficherTitres = Drapeau(affichetitre->isChecked());
    p.ImprimerEntetesColonnes = Drapeau(selectionne(0));
    p.ImprimerEntetesLignes = Drapeau(selectionne(1));
    p.ImprimerBordure = Drapeau(selectionne(2));
    p.ImprimerQuadrillage = Drapeau(selectionne(3));
    p.ImprimerCouleurs = Drapeau(selectionne(5));
    p.ImprimerZonesVides = Drapeau(selectionne(6));
    // Anything but portrait is stored as landscape (2).
    p.Orientation = ori[0]->isChecked() ? 1 : 2;
    p.CentrerH = Drapeau(centrH->isChecked());
    p.CentrerV = Drapeau(CentrV->isChecked());
    p.MargeHaut = Entier16(margH->text());
    p.MargeBas = Entier16(margB->text());
    p.MargeDroite = Entier16(MargD->text());
    p.MargeGauche = Entier16(margG->text());
    p.LignesParPage = Entier16(tx[4]->text());
    p.RespecterLignesParPage = Drapeau(nbpg->isChecked());
    p.AgencementAuto = Drapeau(smart->isChecked());
    // Example: "abc" stores 100, and "175%" stores 175.
    p.Zoom = static_cast<float>(ZoomDe(CbZ->currentText()));
    return ecrire();
}

void Imprit2::init(int NumLigne)
{
    // Rows outside the three title lines are ignored.
    if (NumLigne < 1 || NumLigne > 3)
        return;
    G1->definirCelluleActive(2, NumLigne);
    const qint16 a = Ligne(TamponPreferencesImpression, NumLigne).alignement;
    {
        const QSignalBlocker b(cb);
        // Maps the record code to the combo order: 2 centre gives index 1, 1 right gives index 2,
        // anything else gives 0.
        cb->setCurrentIndex(a == 2 ? 1 : a == 1 ? 2 : 0);
    }
    // The selected row is shaded and the other two are white.
    for (int n = 1; n <= 3; ++n)
        G1->definirCouleurFond(Plage::cellule(2, n), n == NumLigne ? CouleurRVB(245, 245, 245) : CouleurRVB(255, 255, 255));
    G1->definirAlignementV(Plage::bloc(2, 1, 2, 3), AlignementV::Centre);
}

// ---- Applying the settings ------------------------------------------------------------------

QString Imprit2::sp(int NbSautsLigne)
{
    // Example: sp(2) gives "/n /n ", and zero or less gives nothing.
    return NbSautsLigne > 0 ? QStringLiteral("/n ").repeated(NbSautsLigne) : QString();
}

void Imprit2::configpol()
{
    PreferencesImpression& p = TamponPreferencesImpression;
    LigneTitre1.clear();
    LigneTitre2.clear();
    LignePied.clear();
    const QString t1 = G1->texte(2, 1), t2 = G1->texte(2, 2), t3 = G1->texte(2, 3);
    if (!t1.isEmpty()) {
        const LigneTitre l1 = Ligne(p, 1);
        LigneTitre1 = SansBlancsFinaux(CodesPolice(l1, false, false) + CodeAlignement(l1.alignement) + t1);
        const int espace = Entier16(nblt->text());
        // The spacing between titles is added only when a title II follows. Example: a spacing of
        // 2 appends "/n /n " after the trailing blanks are trimmed.
        if (!t2.isEmpty() && espace > 0)
            LigneTitre1 += sp(espace);
    }
    if (!t2.isEmpty()) {
        const LigneTitre l2 = Ligne(p, 2);
        LigneTitre2 = QStringLiteral("/n") + CodesPolice(l2, true, true) + CodeAlignement(l2.alignement) + t2;
    }
    const LigneTitre l3 = Ligne(p, 3);
    QString pied = CodeAlignement(l3.alignement) + t3;
    // "/p " adds the page number; the total "// /pc" follows only when both boxes are ticked.
    if (chkpage->isChecked())
        pied += QStringLiteral("/p ");
    if (chkpage->isChecked() && ChkPage2->isChecked())
        pied += QStringLiteral("// /pc");
    // The footer's codes come before its alignment and text, which are followed by any page codes.
    LignePied = QStringLiteral("/n") + CodesPolice(l3, false, true) + pied;
}

void Imprit2::imprimer(int ModeImpression)
{
    Grille* g = grille();
    if (!g)
        return;
    const PreferencesImpression& p = TamponPreferencesImpression;
    ReglagesImpression& r = g->reglagesImpression();

    // Reset on each call; a partial range below replaces it with the first page of that range.
    r.premierNumeroPage = 1;
    g->definirQuadrillagePlein(p.StyleGrille == 1);
    r.orientation = ori[0]->isChecked() ? 1 : 2;
    // The orientation is also given to the current printer, so setup and preview use the same page
    // shape.
    ImprimanteCourante().setPageOrientation(r.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    r.entetesColonnes = selectionne(0);
    r.entetesLignes = selectionne(1);
    r.bordure = selectionne(2);
    r.quadrillage = selectionne(3);
    r.couleurs = selectionne(5);
    // Empty zones are printed only while item 6 is ticked.
    r.zoneDonneesSeule = !selectionne(6);

    if (affichetitre->isChecked()) {
        configpol();
        // The header is title I, title II, then the blank lines of the table spacing (EspT).
        r.entete = LigneTitre1 + LigneTitre2 + sp(Entier16(EspT->text()));
        r.pied = LignePied;
    } else {
        r.entete.clear();
        r.pied.clear();
        LigneTitre1.clear();
        LigneTitre2.clear();
        LignePied.clear();
    }
    r.centrerH = centrH->isChecked();
    // A centred direction leaves the grid's earlier margins for that direction untouched.
    if (!r.centrerH) {
        r.margeGauche = Entier16(margG->text());
        r.margeDroite = Entier16(MargD->text());
    }
    r.centrerV = CentrV->isChecked();
    if (!r.centrerV) {
        r.margeHaut = Entier16(margH->text());
        r.margeBas = Entier16(margB->text());
    }

    // The page range of the two boxes, against the last count: an empty
    // first page is the first, an empty last page the last, both kept
    // within the pages and put in order.
    int genre = PlageImpression::Tout;
    const int n = NbPagesAImprimer;
    // Example: with n = 10, boxes "3" and "" give pages 3 to 10, numbered from 3. Boxes "8" and
    // "2" are swapped to 2 to 8. "1" to "10" stays the whole sheet, as does any range when n is 1.
    if (n >= 1) {
        const QString ta = tx[2]->text().trimmed(), tb = tx[3]->text().trimmed();
        int a = ta.isEmpty() ? 1 : Entier16(ta);
        int b = tb.isEmpty() ? n : Entier16(tb);
        a = qBound(1, a, n);
        b = qBound(1, b, n);
        if (a > b)
            std::swap(a, b);
        if ((n > 1 && a != 1) || b < n) {
            r.premierNumeroPage = a;
            r.premierePage = a;
            r.dernierePage = b;
            genre = PlageImpression::Pages;
        }
    }

    r.sautsDePage.clear();
    if (nbpg->isChecked()) {
        // Example: 20 lines per page over 65 rows gives breaks before rows 21, 41 and 61.
        const int k = Entier16(tx[4]->text());
        if (k > 0 && !selectionne(7) && tx[4]->isEnabled())
            for (int ligne = k + 1; ligne <= g->nombreLignes(); ligne += k)
                r.sautsDePage.insert(ligne);
    }
    disponibiliteLignesParPage();
    // Mode 2 stops here, without stored breaks, zoom, block or recount.
    if (ModeImpression == 2)
        return;
    // Stored breaks of zero or less are skipped.
    if (selectionne(7))
        for (qint16 s : p.SautsDePage)
            if (s > 0)
                r.sautsDePage.insert(s);

    const double zoom = ZoomDe(CbZ->currentText());
    // Example: "150%" sets the zoom scale to 1.5. At exactly 100, the "smart" box chooses between
    // automatic scaling and none.
    if (zoom != 100) {
        r.genreEchelle = EchelleImpression::Zoom;
        r.zoom = zoom / 100;
    } else {
        r.genreEchelle = smart->isChecked() ? EchelleImpression::Automatique : EchelleImpression::Aucune;
    }
    r.agencementAuto = smart->isChecked();

    // A block prints only when item 4 is ticked, a block existed at load and the grid still has
    // one.
    if (selectionne(4) && BlocSelectionne)
        if (const std::optional<Plage> bloc = g->blocSelectionne()) {
            r.blocCol1 = bloc->col1;
            r.blocLigne1 = bloc->ligne1;
            r.blocCol2 = bloc->col2;
            r.blocLigne2 = bloc->ligne2;
            genre = PlageImpression::Bloc;
        }

    // Counting over the whole sheet keeps NbPagesAImprimer the total number of pages, against
    // which the range boxes are clamped. The chosen range is restored afterwards.
    r.genrePlage = PlageImpression::Tout;
    NbPagesAImprimer = NombrePagesImpression(*g);
    r.genrePlage = genre;

    // Only mode 0 prints; the other modes only prepare the grid's settings.
    if (ModeImpression == 0)
        ImprimerFeuille(*g);
}

// ---- What the user does ------------------------------------------------------------------

void Imprit2::Bt1_Click(int Index)
{
    // The window under this one may be deleted while a box is open, and
    // this window with it.
    const QPointer<Imprit2> moi(this);
    // The dialog can be deleted during any box opened below, so each is followed by a check of moi
    // or of ecrire's result.
    switch (Index) {
    case 0:
        if (MsgBox(QStringLiteral("Tous les paramètres d'impression pour la grille a imprimer vont être redéfinis "
                                  "avec leurs valeurs par défaut"),
                   Icone::Question, Boutons::OkAnnuler, QStringLiteral("Paramètres d'impression"))
                != Reponse::Ok
            || !moi)
            return;
        try {
            // Rewrites the record with its defaults.
            InitialiserPreferencesImpression(NumPrefImpression);
        } catch (const Erreur&) {
            // When the file cannot be initialised, the defaults are kept in memory and written; a
            // false from ecrire means this dialog is gone.
            TamponPreferencesImpression = PreferencesImpressionParDefaut(NumPrefImpression);
            if (!ecrire())
                return;
        }
        compterSauts();
        Inscr(0);
        break;
    case 1: {
        ChoixImpression choix;
        choix.titre = QStringLiteral("Configurer l'imprimante");
        choix.pagesPossibles = false;
        // The paper may have changed: the pages are counted again.
        if (LesDialogues().choisirImpression(choix) && moi && Puter())
            Inscr(0);
        break;
    }
    case 2: {
        // Applies the settings without printing before the preview is shown.
        imprimer(1);
        ExecuterModal(new apercu(*this, this), [](apercu& a) { a.Form_Load(); });
        break;
    }
    case 3: imprimer(0); break;
    case 4: AfficherAide(this, 33); break;
    case 5: close(); break;
    default: break;
    }
}

void Imprit2::BtP_Click()
{
    // The current row of the title table, clamped to a title line.
    const int n = qBound(1, G1->ligneActive(), 3);
    LigneTitre t = Ligne(TamponPreferencesImpression, n);
    Police avant;
    avant.nom = TexteUtile(t.police);
    avant.taille = t.taille;
    avant.gras = t.gras != 0;
    avant.italique = t.italique != 0;
    avant.souligne = t.souligne != 0;
    const QPointer<Imprit2> moi(this);
    const std::optional<Police> choisie = LesDialogues().choisirPolice(avant);
    if (!moi)
        return;
    if (choisie) {
        // A name with a character outside Windows-1252 is refused with a message and the line
        // keeps its font; otherwise the name is cut to 50 characters.
        const QString refuse = CaractereHorsWindows1252(choisie->nom);
        if (!refuse.isEmpty()) {
            MsgBox(QStringLiteral("Le nom de la police contient le caractère « ") + refuse
                       + QStringLiteral(" », qui ne peut pas être enregistré."),
                   Icone::Exclamation);
            if (!moi)
                return;
        } else {
            t.police = choisie->nom.left(50);
            t.taille = static_cast<float>(choisie->taille);
            t.gras = Drapeau(choisie->gras);
            t.italique = Drapeau(choisie->italique);
            t.souligne = Drapeau(choisie->souligne);
        }
    }
    // Written even when the dialog was cancelled. Inscr(1) then redraws the title cells with the
    // line's font.
    if (!ecrire())
        return;
    Inscr(1);
}

void Imprit2::cb_Click(int Index)
{
    const int n = qBound(1, G1->ligneActive(), 3);
    // Combo index to record code: 0 left gives 0, 1 centre gives 2, 2 right gives 1.
    const qint16 a = Index == 1 ? 2 : Index == 2 ? 1 : 0;
    Ligne(TamponPreferencesImpression, n).alignement = a;
    G1->definirAlignement(Plage::cellule(2, n), AlignementDe(a));
    G1->definirAlignementV(Plage::cellule(2, n), AlignementV::Centre);
    ecrire();
}

void Imprit2::CbZ_Click()
{
    // The "smart" layout is only offered at 100%; Puter then stores the zoom and Inscr recounts
    // the pages with it.
    smart->setEnabled(CbZ->currentText() == QLatin1String("100%"));
    if (!Puter())
        return;
    Inscr(0);
}

void Imprit2::centrH_Click()
{
    disponibiliteMarges();
}

void Imprit2::CentrV_Click()
{
    disponibiliteMarges();
}

void Imprit2::Check1_Click()
{
    // 1 is solid, and the grid on screen changes at once; done restores its own style.
    TamponPreferencesImpression.StyleGrille = Check1->isChecked() ? 1 : 0;
    if (!ecrire())
        return;
    if (Grille* g = grille())
        g->definirQuadrillagePlein(Check1->isChecked());
}

void Imprit2::chkpage_Click()
{
    ChkPage2->setEnabled(chkpage->isChecked());
}

void Imprit2::coulGR_Click()
{
    PreferencesImpression& p = TamponPreferencesImpression;
    const QPointer<Imprit2> moi(this);
    // Cancelling the colour dialog keeps the current colour, and the record is still written.
    p.CouleurGrille = LesDialogues().choisirCouleur(p.CouleurGrille).value_or(p.CouleurGrille);
    if (!moi || !ecrire())
        return;
    peindreCouleur();
    if (Grille* g = grille())
        g->definirQuadrillage(p.CouleurGrille, g->quadrillageVisible());
}

void Imprit2::nbpg_Click()
{
    // Enables the box directly, then saves, refills the controls and applies the line-count breaks
    // to the grid.
    LbG[0]->setEnabled(nbpg->isChecked());
    tx[4]->setEnabled(nbpg->isChecked());
    if (!Puter())
        return;
    Inscr(0);
    imprimer(2);
}

void Imprit2::opt_Click(int Index)
{
    // The chosen option is shown in bold.
    for (int i = 0; i < 2; ++i) {
        QFont f = opt[i]->font();
        f.setBold(i == Index);
        opt[i]->setFont(f);
    }
    // Index 0 is the default titles and 1 the personal ones; Inscr(1) then shows the matching
    // texts in the table.
    TamponPreferencesImpression.ChoixTitres = static_cast<qint16>(Index);
    if (!ecrire())
        return;
    Inscr(1);
}

void Imprit2::ori_Click(int)
{
    if (!Puter())
        return;
    Inscr(0);
}

void Imprit2::smart_Click()
{
    if (!Puter())
        return;
    Inscr(0);
}

void Imprit2::tx_LostFocus(int Index)
{
    // Leaving a page box keeps the range typed until the print; leaving
    // the lines-per-page box applies it.
    if (Index != 4 || m_inscription)
        return;
    if (!Puter())
        return;
    Inscr(0);
}

void Imprit2::G1_Change(int Colonne, int Ligne)
{
    // Only the text column of the three title rows counts, and changes made by Inscr are ignored.
    if (m_inscription || Colonne != 2 || Ligne < 1 || Ligne > 3)
        return;
    // Only the edited line is stored as the personal title; with the default
    // titles chosen, the table shows the default again.
    // The grid has cut the title to its 70 characters and refused what the
    // file cannot hold.
    ::Ligne(TamponPreferencesImpression, Ligne).texte = G1->texte(2, Ligne).left(70);
    if (!ecrire())
        return;
    Inscr(1);
}

void Imprit2::done(int r)
{
    // The record is saved only on the first close, so a second call goes straight to
    // QDialog::done.
    if (!m_ferme) {
        m_ferme = true;
        if (m_charge) {
            // A record that cannot be written is reported, and the window
            // closes (unless it went with the window under it meanwhile).
            if (!Puter())
                return;
            if (Grille* g = grille()) {
                // Puts back the colour and style the grid had before this dialog showed its print
                // values.
                g->definirQuadrillage(CouleurGrilleEcran, g->quadrillageVisible());
                g->definirQuadrillagePlein(GrillePleineEcran);
            }
        }
    }
    QDialog::done(r);
}

// ---- Opening ------------------------------------------------------------------------------------

void AfficherImprit2(QWidget* appelant)
{
    // Opens the dialog modally and loads it. The lambda returns false when the dialog was deleted
    // during loading.
    ExecuterModal(new Imprit2(appelant), [](Imprit2& i) {
        if (!i.Form_Load())
            return false;
        // For this opening only, the listed items are unticked whatever the record holds.
        for (int k : ElementsImpressionDecoches)
            i.selectionner(k, false);
        return true;
    });
}

void InstallerImprit2()
{
    // Registers the opener under the screen name "Imprit2".
    InstallerEcran(QStringLiteral("Imprit2"), [](QWidget* appelant) { AfficherImprit2(appelant); });
}
