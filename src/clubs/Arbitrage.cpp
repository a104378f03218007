// The officials window: its construction, the fill and write-back of both
// views, the summary per referee, the toolbar, the grid events and the
// closing.

#include "clubs/Arbitrage.h"

#include "clubs/BarreOutils.h"

#include "core/Aide.h"
#include "core/Dialogues.h"
#include "core/Encodage.h"
#include "core/Etat.h"
#include "core/Gardes.h"
#include "core/MatchsRetrouves.h"
#include "core/PhaseGardee.h"
#include "core/PreferencesImpression.h"
#include "core/SaisiesEnAttente.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "engine/Recherches.h"
#include "platform/ChampsSaisis.h"
#include "platform/ChoixDate.h"
#include "platform/Ecrans.h"
#include "platform/FenetreNonModale.h"
#include "platform/Fenetres.h"
#include "platform/Grille.h"
#include "platform/Images.h"
#include "platform/OutilsGrille.h"
#include "platform/RetourEcran.h"
#include "platform/SautsDePage.h"
#include "platform/TailleFenetre.h"
#include "platform/Touches.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace {

// Colours packed by CouleurRVB: blue for the lines between matches, grey for the block under each
// match's counts, light yellow behind "Totaux >>>", and red on white for the sums.
constexpr qint32 Bleu = CouleurRVB(0, 0, 128);
constexpr qint32 Gris = CouleurRVB(224, 224, 224);
constexpr qint32 JauneTotaux = CouleurRVB(255, 255, 192);
constexpr qint32 Blanc = CouleurRVB(255, 255, 255);
constexpr qint32 Rouge = CouleurRVB(255, 0, 0);
constexpr int LigneTotaux = -999;   // the second column-header row
// A match takes five rows in the linear view, one per entry of Qualites; match i starts at row i *
// 5 + 1, so the third match (i = 2) starts at row 11.
constexpr int LignesParMatch = 5;

const QString LectureImpossible = QStringLiteral("Une erreur est survenue lors de la lecture des matchs.");
const QString Synthese = QStringLiteral("Synthèse");
const QString Retour = QStringLiteral("Retour");
const QString VueGenerale = QStringLiteral("Vue générale");
const QString VueLineaire = QStringLiteral("Vue linéaire");
// The captions are compared as text by champDeCellule and listeOuverte: the caption of a row
// decides which field its name cell stores.
const QString Qualites[LignesParMatch] = {QStringLiteral("Arbitre"), QStringLiteral("Délégué"),
                                          QStringLiteral("Assesseur I"), QStringLiteral("Assesseur II"),
                                          QStringLiteral("Assesseur III")};
// In column order CR, CJ, CB, P: the index of a field here is its column's offset from G1CR or
// G2CR and its slot in sanctions.
const ChampOfficiel ChampsCompteurs[4] = {ChampOfficiel::CartonsRouges, ChampOfficiel::CartonsJaunes,
                                          ChampOfficiel::CartonsBlancs, ChampOfficiel::Penaltys};
// Parallel to Qualites: row k of a match's five rows stores its name in ChampsQualites[k].
const ChampOfficiel ChampsQualites[LignesParMatch] = {ChampOfficiel::Arbitre, ChampOfficiel::Delegue,
                                                      ChampOfficiel::Assesseur1, ChampOfficiel::Assesseur2,
                                                      ChampOfficiel::Assesseur3};

// The one window AfficherArbitrage keeps; the QPointer turns null by itself when that window is
// deleted.
QPointer<Arbitrage>& instance()
{
    static QPointer<Arbitrage> f;
    return f;
}

// One key per match from its phase and record number: phase 2, record 37 gives 2000037. Two pairs
// give the same key only when a record number reaches 1,000,000.
qint64 Cle(int phase, int enregistrement)
{
    return static_cast<qint64>(phase) * 1'000'000 + enregistrement;
}

// A field is a counter when its place in the record says it holds a number; counters are stored
// and compared as numbers.
bool EstCompteur(ChampOfficiel c)
{
    return PlaceChampOfficiel(c).nombre;
}

// The usable text a view stores for a field (a counter as its value).
QString ValeurCellule(ChampOfficiel c, const QString& texte)
{
    if (!EstCompteur(c))
        return TexteUtile(texte);
    // v starts at 0 and the number is printed back, so the comparison with the record is made on
    // the printed number, not on the text typed.
    qint16 v = 0;
    ValeurCompteur(texte, v);
    return QString::number(v);
}

// The match grid's phase list: each entry's text and the phase it stands
// for. Without the match grid, the groups of the preliminary phase.
QVector<EntreePhase> PhasesDeLaGrilleDesMatchs()
{
    // The list "lm" of the open screen "jx" is read item by item; an item whose user data is not a
    // positive number stands for phase i + 1, by its place in the list.
    QVector<EntreePhase> e;
    if (QWidget* jx = EcranExistant(QStringLiteral("jx")))
        if (auto* lm = jx->findChild<QListWidget*>(QStringLiteral("lm")))
            for (int i = 0; i < lm->count(); ++i) {
                const QListWidgetItem* item = lm->item(i);
                bool ok = false;
                const int phase = item->data(Qt::UserRole).toInt(&ok);
                e.push_back({item->text(), ok && phase > 0 ? phase : i + 1});
            }
    // With no such screen or an empty list, one entry per group from 1 to NbGroupes, with a
    // two-digit number: group 3 is "Groupe 03".
    if (e.isEmpty())
        for (int g = 1; g <= NbGroupes; ++g)
            e.push_back({QStringLiteral("Groupe %1").arg(g, 2, 10, QChar(u'0')), g});
    return e;
}

} // namespace

// ---- Construction ----------------------------------------------------------------------------

Arbitrage::Arbitrage(QWidget* parent)
    : DialoguePhaseRendue(parent, QStringLiteral("Une erreur est survenue lors du retour à la phase de la grille "
                                                 "des matchs."))
{
    setObjectName(QStringLiteral("Arbitrage"));
    setWindowTitle(QStringLiteral("Arbitres, délégués et assesseurs de chaque match"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The trimmed current team name is kept by retenirPhase; bt[14] puts it back as the current
    // group around the sheets window.
    retenirPhase(SansBlancsAutour(NomEquipeCourante));
    // construire runs first: the callbacks, Bloq and InscrT below all use the grids and the
    // buttons it makes.
    construire();
    // What other windows saved is followed as the user comes back from
    // another screen; this window's own boxes do not count.
    SurRetourDUnAutreEcran(this, [this] { suivreNouvelles(); });
    // Asked about one phase, this answers the window title when a view marked changed holds a
    // change of that phase, and an empty string otherwise.
    DeclarerSaisiesEnAttente(this, [this](int phase) {
        for (Grille* g : {G1, G2}) {
            if (!modifiee(g))
                continue;
            for (const ChampMatchModifie& c : changementsDe(*g))
                if (c.phase == phase)
                    return windowTitle();
        }
        return QString();
    });
    // The whole room of the screen, the window's frame within it.
    setGeometry(PlaceSurLEcran(this));
    // Bloq only shows on a locked competition; the general view is filled last, once the window is
    // laid out.
    Bloq->setVisible(CompetitionVerrouillee);
    InscrT();
}

// Each grid is as wide as its columns need, but no wider than the window less 20 pixels and never
// under 200: in a 150-pixel window a grid of natural width 900 is 200 wide.
void Arbitrage::centrer()
{
    for (Grille* g : {G1, G2})
        g->setFixedWidth(std::min(LargeurNaturelle(*g), std::max(200, width() - 20)));
}

void Arbitrage::resizeEvent(QResizeEvent* e)
{
    DialoguePhaseRendue::resizeEvent(e);
    centrer();
}

Arbitrage::~Arbitrage()
{
    // The caller may be gone already; otherwise its event filter to this window is removed before
    // the window dies.
    if (m_appelant)
        m_appelant->removeEventFilter(this);
}

void Arbitrage::construire()
{
    auto* principal = new QVBoxLayout(this);
    // Fifteen buttons, 0 to 14: the cases of bt_Click and every bt[i] in this file take their
    // numbers from this order.
    const DefinitionBouton defs[15] = {
        {u"", u" Imprimer  ", QStyle::SP_FileIcon},
        {u"", u" Annuler les modifications ", QStyle::SP_DialogResetButton},
        {u"", u" Import/Export  ", QStyle::SP_DriveHDIcon},
        {u"", u" Masquer les colonnes sélectionnées  ", QStyle::SP_ToolBarHorizontalExtensionButton},
        {u"", u" Masquer les lignes sélectionnées  ", QStyle::SP_ToolBarVerticalExtensionButton},
        {u"", u" Tris sur les en-têtes de colonnes  ", QStyle::SP_ArrowDown},
        {u"", u" Fusion des données identiques  ", QStyle::SP_TitleBarShadeButton},
        {u"", u" Filtre ", QStyle::SP_FileDialogContentsView},
        {u"", u" Aide  ", QStyle::SP_DialogHelpButton},
        {u"", u" Masquer les cellules vides dans la colonne sélectionnée  ", QStyle::SP_DialogDiscardButton},
        {u"Synthèse", u" Statistiques de chaque arbitre ", QStyle::SP_CustomBase},
        {u"L", u" Listes déroulantes prédéfinies  ", QStyle::SP_CustomBase},
        {u"", u" Enregistrer  ", QStyle::SP_DialogSaveButton},
        {u"Vue générale", u" Inclue les délégués et les assesseurs ", QStyle::SP_CustomBase},
        {u"", u" Documents pour Arbitres ", QStyle::SP_FileDialogDetailedView},
    };
    auto* barre = new QHBoxLayout;
    CreerBoutonsOutils(this, defs, bt.data(), [this](int i) { bt_Click(i); });
    for (QPushButton* b : bt)
        barre->addWidget(b);
    // The screens of other parts of the program: without them installed,
    // their buttons stay plainly unavailable.
    bt[0]->setEnabled(EcranInstalle(QStringLiteral("Imprit2")));
    bt[2]->setEnabled(EcranInstalle(QStringLiteral("config2")));
    bt[11]->setEnabled(EcranInstalle(QStringLiteral("optld")));
    bt[14]->setEnabled(EcranInstalle(QStringLiteral("FMat")));
    // A button left off says why in its tooltip too.
    for (int i : {0, 2, 11, 14})
        if (!bt[i]->isEnabled())
            bt[i]->setToolTip(bt[i]->toolTip() + QStringLiteral(" (pas encore disponible)"));
    barre->addStretch(1);
    // Bloq sits at the right end of the bar, after the stretch; a click opens help page 200.
    Bloq = BoutonOutil(this, QStringLiteral("Bloq"), QString(),
                  QStringLiteral(" Cette compétition est verrouillée  (Cliquez pour info)  "));
    Bloq->setIcon(IconeStandard(QStyle::SP_MessageBoxWarning));
    Bloq->setStyleSheet(QStringLiteral("QPushButton { color: white; font-weight: bold; background: rgb(192,0,0); }"));
    barre->addWidget(Bloq);
    connect(Bloq, &QPushButton::clicked, this, [this] { AfficherAide(this, 200); });
    principal->addLayout(barre);

    construireGrilles();
    principal->addWidget(G1, 1, Qt::AlignHCenter);
    principal->addWidget(G2, 1, Qt::AlignHCenter);
    // The general view shows first; the linear one only through basculerVue.
    G2->hide();
    // A column hidden, shown or resized changes the grid's width, and so
    // does a fill (the row headers' width).
    for (Grille* g : {G1, G2})
        connect(g->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { centrer(); });
    centrer();

    // Every 800 ms the timer flips the style of the button that leads back, while the linear view
    // or the summary shows; in the plain general view it stays stopped.
    minu = new QTimer(this);
    minu->setObjectName(QStringLiteral("minu"));
    minu->setInterval(800);
    connect(minu, &QTimer::timeout, this, [this] { clignoter(); });
}

void Arbitrage::construireGrilles()
{
    // G1 holds one row per match in 11 columns; the two last, with no caption, hold the record
    // number and the phase and are hidden below.
    G1 = new Grille(this);
    G1->setObjectName(QStringLiteral("G1"));
    G1->definirNombreColonnes(11);
    const char16_t* entetesG1[11] = {u"Arbitres", u"Dates", u"Matchs", u"Nature", u"CR", u"CJ", u"CB", u"P",
                                      u"Terrain", u"", u""};
    const int largeursG1[11] = {1920, 1005, 3045, 1545, 475, 480, 480, 480, 1350, 525, 465};
    for (int c = 1; c <= 11; ++c) {
        G1->definirTexte(c, 0, QString::fromUtf16(entetesG1[c - 1]));
        G1->definirLargeurColonne(c, largeursG1[c - 1]);
    }
    // G2 holds five rows per match in 12 columns, the two last hidden as in G1.
    G2 = new Grille(this);
    G2->setObjectName(QStringLiteral("G2"));
    G2->definirNombreColonnes(12);
    const char16_t* entetesG2[12] = {u"Dates", u"Matchs", u"Qualités", u"Noms", u"Nature", u"CR", u"CJ", u"CB",
                                      u"P", u"Terrain", u"", u""};
    // "Qualités" has room for "Assesseur III" whole.
    const int largeursG2[12] = {1050, 2430, 1110, 1950, 1350, 450, 450, 450, 450, 1350, 500, 500};
    for (int c = 1; c <= 12; ++c) {
        G2->definirTexte(c, 0, QString::fromUtf16(entetesG2[c - 1]));
        G2->definirLargeurColonne(c, largeursG2[c - 1]);
    }
    // The totals caption sits in the Nature column, the column just left of CR in both grids, so
    // the four sums of preparerEntetes land on the four counters.
    preparerEntetes(*G1, G1Nature);
    preparerEntetes(*G2, G2Nature);
    G2->definirHauteurLigne(LigneTotaux, 400);

    FormatCellule noms;
    noms.genre = GenreCellule::Liste;
    noms.listeModifiable = true;
    FormatCellule nombres;
    nombres.genre = GenreCellule::Nombre;
    nombres.decimales = 0;
    nombres.alignement = AlignementH::Centre;
    // Names and grounds take lists the user can add to; counters are whole numbers, centred; the
    // hidden record and phase columns are numbers too.
    for (int c : {int(G1Arbitre), int(G1Terrain)})
        G1->appliquerFormat(Plage::colonne(c), noms);
    G1->appliquerFormat(Plage::colonnes(G1CR, G1P), nombres);
    G1->appliquerFormat(Plage::colonnes(G1Enregistrement, G1Phase), nombres);
    // G1's match and nature captions take no typing; G2's are locked by verrouillerLibellesG2,
    // which InscrTot calls again after each fill.
    G1->definirVerrouille(Plage::colonnes(G1Match, G1Nature), true);
    for (int c : {int(G2Nom), int(G2Terrain)})
        G2->appliquerFormat(Plage::colonne(c), noms);
    G2->appliquerFormat(Plage::colonnes(G2CR, G2P), nombres);
    G2->appliquerFormat(Plage::colonnes(G2Enregistrement, G2Phase), nombres);
    verrouillerLibellesG2();
    FormatCellule match;
    match.multiligne = true;
    G2->appliquerFormat(Plage::colonne(G2Match), match);
    // What the cells take: what their fields take wherever they are typed
    // (the names in the linear view are the referee's, the delegate's and
    // the assessors').
    DeclarerChamp(*G1, G1Arbitre, ChampSaisi::NomOfficiel);
    DeclarerChamp(*G1, G1Date, ChampSaisi::DateMatch);
    DeclarerChamp(*G1, G1Terrain, ChampSaisi::Terrain);
    DeclarerChamp(*G1, Plage::colonnes(G1CR, G1P), ChampSaisi::Sanction);
    DeclarerChamp(*G2, G2Nom, ChampSaisi::NomOfficiel);
    DeclarerChamp(*G2, G2Date, ChampSaisi::DateMatch);
    DeclarerChamp(*G2, G2Terrain, ChampSaisi::Terrain);
    DeclarerChamp(*G2, Plage::colonnes(G2CR, G2P), ChampSaisi::Sanction);
    G1->definirAlignementV(Plage::tout(), AlignementV::Centre);
    G2->definirAlignementV(Plage::tout(), AlignementV::Centre);
    // The phase labels show once for a run of rows.
    G1->definirFusionColonne(G1Nature, 1);
    // Hidden but read back by matchDeLigne and ligneDuMatch: these columns must stay filled on
    // every match row.
    G1->masquerColonne(G1Enregistrement, true);
    G1->masquerColonne(G1Phase, true);
    G2->masquerColonne(G2Enregistrement, true);
    G2->masquerColonne(G2Phase, true);
    // Both connections capture the grid by reference, which holds because the grids are children
    // of the window and live as long as it does.
    brancher(*G1);
    brancher(*G2);
}

void Arbitrage::preparerEntetes(Grille& g, int colTotaux)
{
    // Row LigneTotaux is the second header row: colTotaux shows the caption and the four columns
    // after it the sums calcul writes, so colTotaux must sit just left of the first counter.
    g.definirNombreLignesEntete(2);
    g.definirTexte(colTotaux, LigneTotaux, QStringLiteral("Totaux >>>"));
    FormatCellule totaux;
    totaux.genre = GenreCellule::Texte;
    totaux.couleurFond = JauneTotaux;
    totaux.gras = true;
    totaux.alignement = AlignementH::Centre;
    totaux.alignementV = AlignementV::Centre;
    g.appliquerFormat(Plage::cellule(colTotaux, LigneTotaux), totaux);
    FormatCellule sommes;
    sommes.genre = GenreCellule::Nombre;
    sommes.couleurFond = Blanc;
    sommes.couleurTexte = Rouge;
    sommes.gras = true;
    sommes.alignement = AlignementH::Centre;
    sommes.alignementV = AlignementV::Centre;
    g.appliquerFormat(Plage::bloc(colTotaux + 1, LigneTotaux, colTotaux + 4, LigneTotaux), sommes);
    g.definirFusionColonne(colTotaux, 1);
    FranciserCalendrierGrille(g);
}

// The linear view's captions take no typing: nothing stores them.
void Arbitrage::verrouillerLibellesG2()
{
    // Matchs and Qualités, then Nature.
    G2->definirVerrouille(Plage::colonnes(G2Match, G2Qualite), true);
    G2->definirVerrouille(Plage::colonne(G2Nature), true);
}

// ---- The fills ----------------------------------------------------------------------------------

void Arbitrage::InscrT()
{
    Grille& g = *G1;
    QVector<MatchOfficiels> matchs;
    // When the read does not complete, matchs stays empty and the grid is emptied to no rows.
    EtapeSignalee(LectureImpossible, [&] { matchs = ListerMatchsOfficiels(PhasesDeLaGrilleDesMatchs()); });
    {
        // Redraws wait until the end of this scope; the totals are counted inside it.
        SuspensionAffichage suspension(g);
        // At least row 1 is cleared, so a grid with no rows yet gives a valid range.
        g.effacerTextes(Plage::lignes(1, std::max(1, g.nombreLignes())));
        g.definirNombreLignes(static_cast<int>(matchs.size()));
        for (int i = 0; i < matchs.size(); ++i) {
            const MatchOfficiels& m = matchs[i];
            const int r = i + 1;
            g.definirTexte(G1Arbitre, r, m.arbitre);
            g.definirTexte(G1Date, r, m.date);
            g.definirTexte(G1Match, r, TexteMatchGeneral(m));
            g.definirTexte(G1Nature, r, m.nature);
            for (int c = 0; c < 4; ++c)
                g.definirTexte(G1CR + c, r, VideSiZero(static_cast<qint32>(m.sanctions[static_cast<size_t>(c)])));
            g.definirTexte(G1Terrain, r, m.terrain);
            // The hidden record and phase tie each row to its match, whatever the sort or filter
            // does to the row order.
            g.definirTexte(G1Enregistrement, r, QString::number(m.enregistrement));
            g.definirTexte(G1Phase, r, QString::number(m.phase));
        }
        m_matchsG1 = std::move(matchs);
        // The view is marked up to date with the data just read, so suivreNouvelles reacts only to
        // what is saved after this fill.
        m_vuesG1.aJour();
        m_indexG1.clear();
        // Key to position in m_matchsG1, used by matchDeLigne and ecrire.
        for (int i = 0; i < m_matchsG1.size(); ++i)
            m_indexG1.insert(Cle(m_matchsG1[i].phase, m_matchsG1[i].enregistrement), i);
        calcul(g, G1CR);
    }
    // A fresh fill holds nothing to save.
    m_modifieG1 = false;
    // The general view's state: the match list, savable, nothing blinking.
    bt[10]->setText(Synthese);
    definirStyle(bt[10], 0);
    bt[12]->setEnabled(true);
    minu->stop();
    actualiserBulles();
    centrer();
}

void Arbitrage::InscrTot()
{
    Grille& g = *G2;
    QVector<MatchOfficiels> matchs;
    EtapeSignalee(LectureImpossible, [&] { matchs = ListerMatchsOfficiels(PhasesDeLaGrilleDesMatchs()); });
    {
        SuspensionAffichage suspension(g);
        // Merges and formats of the fill before are removed whole, as the row count and the match
        // blocks change with each fill.
        g.supprimerToutesFusions();
        g.effacer(Plage::lignes(1, std::max(1, g.nombreLignes())));
        // Three matches give 15 rows; match i = 1 takes rows 6 to 10.
        g.definirNombreLignes(static_cast<int>(matchs.size()) * LignesParMatch);
        for (int i = 0; i < matchs.size(); ++i) {
            const MatchOfficiels& m = matchs[i];
            const int r = i * LignesParMatch + 1;
            g.definirTexte(G2Date, r, m.date);
            g.definirTexte(G2Match, r, TexteMatchLineaire(m));
            g.definirTexte(G2Nature, r, m.nature);
            g.definirTexte(G2Terrain, r, m.terrain);
            // The first row of a match names the referee; rows r + 1 to r + 4 take officiels[0] to
            // officiels[3], the delegate then the three assessors.
            g.definirTexte(G2Nom, r, m.arbitre);
            for (int c = 0; c < 4; ++c)
                g.definirTexte(G2CR + c, r, VideSiZero(static_cast<qint32>(m.sanctions[static_cast<size_t>(c)])));
            for (int k = 0; k < LignesParMatch; ++k) {
                g.definirTexte(G2Qualite, r + k, Qualites[k]);
                if (k > 0)
                    g.definirTexte(G2Nom, r + k, m.officiels[static_cast<size_t>(k - 1)]);
                g.definirTexte(G2Enregistrement, r + k, QString::number(m.enregistrement));
                g.definirTexte(G2Phase, r + k, QString::number(m.phase));
            }
            g.definirBordure(Plage::bloc(G2CR, r, G2P, r), CoteBordure::Bas, Bleu, 1);
            // Date, match, nature and ground span the five rows; the four counters span the four
            // lower rows as one grey block, so only the referee's row holds counts.
            for (int c : {int(G2Date), int(G2Match), int(G2Nature), int(G2Terrain)})
                g.ajouterFusion(c, r, 1, LignesParMatch);
            g.ajouterFusion(G2CR, r + 1, 4, LignesParMatch - 1);
            g.definirCouleurFond(Plage::bloc(G2CR, r + 1, G2P, r + LignesParMatch - 1), Gris);
            // A line between matches, drawn under the merged cells too,
            // which take the borders of their first cell.
            g.definirBordure(Plage::lignes(r + LignesParMatch - 1, r + LignesParMatch - 1), CoteBordure::Bas, Bleu, 1);
            for (int c : {int(G2Date), int(G2Match), int(G2Nature), int(G2Terrain)})
                g.definirBordure(Plage::cellule(c, r), CoteBordure::Bas, Bleu, 1);
            g.definirBordure(Plage::bloc(G2CR, r + 1, G2P, r + 1), CoteBordure::Bas, Bleu, 1);
        }
        // The rows lose the locks of the fill before; the captions (the
        // match, the officials' titles, its phase) stay locked, as does the
        // grey block under each match's counts.
        g.definirVerrouille(Plage::lignes(1, std::max(1, g.nombreLignes())), false);
        verrouillerLibellesG2();
        for (int i = 0; i < matchs.size(); ++i) {
            // For match i the grey block runs from row i * 5 + 2 to row i * 5 + 5: rows 2 to 5 for
            // the first match.
            const int r = i * LignesParMatch + 2;
            g.definirVerrouille(Plage::bloc(G2CR, r, G2P, r + LignesParMatch - 2), true);
        }
        // The index rebuilt below ties each key to its place in m_matchsG2, as in InscrT.
        m_matchsG2 = std::move(matchs);
        m_vuesG2.aJour();
        m_indexG2.clear();
        for (int i = 0; i < m_matchsG2.size(); ++i)
            m_indexG2.insert(Cle(m_matchsG2[i].phase, m_matchsG2[i].enregistrement), i);
        calcul(g, G2CR);
    }
    // A fresh fill holds nothing to save.
    m_modifieG2 = false;
    centrer();
}

void Arbitrage::calcul(Grille& g, int Col)
{
    // Each counter column is summed over the rows that show: rows hidden by a filter, a selection
    // or the summary count for nothing.
    for (int c = Col; c < Col + 4; ++c) {
        qint64 somme = 0;
        for (int r = 1; r <= g.nombreLignes(); ++r)
            if (!g.ligneMasquee(r))
                somme += static_cast<qint64>(ArrondiPair(ValeurNumerique(g.texte(c, r))));
        g.definirTexte(c, LigneTotaux, QString::number(somme));
    }
    // Col + 5 and Col + 6 are the record and phase columns in both grids (10 and 11 in G1, 11 and
    // 12 in G2), hidden again after each count.
    g.masquerColonne(Col + 5, true);
    g.masquerColonne(Col + 6, true);
}

// ---- Writing back --------------------------------------------------------------------------------

const MatchOfficiels* Arbitrage::matchDeLigne(const Grille& g, int Row) const
{
    // The row's hidden phase and record number: empty or non-positive values, as on a header row
    // or a summary cell, give null, as does a pair absent from the index of the fill.
    const bool lineaire = &g == G2;
    const int phase = static_cast<int>(ValeurNumerique(g.texte(lineaire ? G2Phase : G1Phase, Row)));
    const int enr = static_cast<int>(ValeurNumerique(g.texte(lineaire ? G2Enregistrement : G1Enregistrement, Row)));
    if (phase <= 0 || enr <= 0)
        return nullptr;
    const QHash<qint64, int>& index = lineaire ? m_indexG2 : m_indexG1;
    const auto it = index.constFind(Cle(phase, enr));
    if (it == index.cend())
        return nullptr;
    // Points into the match list of the fill; valid only until the next fill of that view replaces
    // the vector.
    return &(lineaire ? m_matchsG2 : m_matchsG1)[*it];
}

bool Arbitrage::champDeCellule(const Grille& g, int Col, int Row, ChampOfficiel& champ) const
{
    // Maps a cell to the record field it stores, or false for a caption or a hidden column.
    if (&g == G1) {
        switch (Col) {
        case G1Arbitre: champ = ChampOfficiel::Arbitre; return true;
        case G1Date: champ = ChampOfficiel::Date; return true;
        case G1Terrain: champ = ChampOfficiel::Terrain; return true;
        default:
            if (Col >= G1CR && Col <= G1P) {
                champ = ChampsCompteurs[Col - G1CR];
                return true;
            }
            return false;
        }
    }
    const QString qualite = g.texte(G2Qualite, Row);
    // In the name column the row's caption picks the field: a row reading "Assesseur II" stores
    // Assesseur2.
    if (Col == G2Nom) {
        for (int k = 0; k < LignesParMatch; ++k)
            if (qualite == Qualites[k]) {
                champ = ChampsQualites[k];
                return true;
            }
        return false;
    }
    // The values shared by the five rows are written from the referee's row.
    if (qualite != Qualites[0])
        return false;
    switch (Col) {
    case G2Date: champ = ChampOfficiel::Date; return true;
    case G2Terrain: champ = ChampOfficiel::Terrain; return true;
    default:
        if (Col >= G2CR && Col <= G2P) {
            champ = ChampsCompteurs[Col - G2CR];
            return true;
        }
        return false;
    }
}

QVector<ChampMatchModifie> Arbitrage::changementsDe(const Grille& g) const
{
    // Compares each cell that stores a field with the value of the fill, and lists those that
    // differ with what names their match besides its record number: teams, number, renames,
    // fingerprint and origins.
    QVector<ChampMatchModifie> changements;
    const QVector<int> colonnes = &g == G1 ? QVector<int>{G1Arbitre, G1Date, G1CR, G1CJ, G1CB, G1P, G1Terrain}
                                           : QVector<int>{G2Date, G2Nom, G2CR, G2CJ, G2CB, G2P, G2Terrain};
    // Every row, hidden ones included, into the record its own numbers name.
    for (int r = 1; r <= g.nombreLignes(); ++r) {
        const MatchOfficiels* m = matchDeLigne(g, r);
        if (!m)
            continue;
        for (int c : colonnes) {
            ChampOfficiel champ;
            if (!champDeCellule(g, c, r, champ))
                continue;
            // The value the view was filled with, not what the disk holds now.
            const QString avant = m->valeur(champ);
            const QString apres = ValeurCellule(champ, g.texte(c, r));
            if (apres != avant)
                changements.push_back(
                    {m->phase, m->enregistrement, champ, avant, apres, m->equipeA, m->equipeB, m->numero,
                     m->renommages, m->empreinte, m->origines});
        }
    }
    return changements;
}

namespace {

// The match of a change its save found no more, named once in `perdus`,
// and in `changes` when another window changed it while its teams meet
// more than once.
void AjouterMatchPerdu(QStringList& perdus, QStringList& changes, const ChampMatchModifie& c, bool changeAilleurs)
{
    // A match is named "teamA - teamB"; two lost changes of one match name it once.
    const QString match = c.equipeA + QStringLiteral(" - ") + c.equipeB;
    if (!perdus.contains(match))
        perdus << match;
    if (changeAilleurs && !changes.contains(match))
        changes << match;
}

} // namespace

bool Arbitrage::ecrire(Grille& g, const QVector<ChampMatchModifie>& changements)
{
    // Returns true only when every change found its match; on a refusal of the lock the view is
    // refilled from the records and its edits are gone.
    const bool generale = &g == G1;
    if (!AutoriserModification()) {
        // Refused: the view shows the records again; its changes are dropped.
        if (generale)
            InscrT();
        else
            InscrTot();
        return false;
    }
    bool ok = true;
    // The counter before the write: the match grid, told, holds the change.
    const quint64 versionAvant = VersionDonnees(Donnees::Matchs);
    QVector<int> places;
    QVector<QByteArray> empreintes;
    QVector<bool> changesAilleurs;
    try {
        // What this view writes is what it shows; the other view's copy
        // does not hold it.
        const EcrituresPropres propres(generale ? m_vuesG1 : m_vuesG2);
        // One entry per change in places, empreintes and changesAilleurs, in the order of
        // changements; a place below 1 means its match was not found.
        places = EcrireChampsOfficiels(changements, generale ? m_matchsG1 : m_matchsG2, &empreintes,
                                       &changesAilleurs);
    } catch (const Erreur& e) {
        ok = false;
        MsgErreur(QStringLiteral("Une erreur est survenue lors de l'enregistrement des arbitres et des officiels."),
                  e);
    }
    if (!ok)
        return false;
    // What is on disk now is what this view was filled with; each change
    // tells the match grid where it went.
    QVector<MatchOfficiels>& matchs = generale ? m_matchsG1 : m_matchsG2;
    const QHash<qint64, int>& index = generale ? m_indexG1 : m_indexG2;
    QVector<ChampMatchModifie> ecrits;
    QStringList perdus;
    QStringList changes;
    for (qsizetype i = 0; i < changements.size(); ++i) {
        const ChampMatchModifie& c = changements[i];
        // A lost change is skipped: its value stays only in the grid.
        if (places[i] < 1) {
            AjouterMatchPerdu(perdus, changes, c, changesAilleurs[i]);
            continue;
        }
        // The key comes from the same fill the change was read from, through matchDeLigne.
        MatchOfficiels& m = matchs[index.value(Cle(c.phase, c.enregistrement))];
        // The fill's copy takes the fingerprint of the write, so a later save of this view
        // compares against what is now on disk.
        m.empreinte = empreintes[i];
        switch (c.champ) {
        case ChampOfficiel::Arbitre: m.arbitre = c.apres; break;
        case ChampOfficiel::Date: m.date = c.apres; break;
        case ChampOfficiel::Terrain: m.terrain = c.apres; break;
        case ChampOfficiel::Delegue: m.officiels[0] = c.apres; break;
        case ChampOfficiel::Assesseur1: m.officiels[1] = c.apres; break;
        case ChampOfficiel::Assesseur2: m.officiels[2] = c.apres; break;
        case ChampOfficiel::Assesseur3: m.officiels[3] = c.apres; break;
        // One of the four counters: k is its place in ChampsCompteurs, 0 to 3, and so its slot in
        // sanctions.
        default: {
            qint16 v = 0;
            ValeurCompteur(c.apres, v);
            const int k = static_cast<int>(std::find(std::begin(ChampsCompteurs), std::end(ChampsCompteurs), c.champ)
                                           - std::begin(ChampsCompteurs));
            m.sanctions[static_cast<size_t>(k)] = v;
            break;
        }
        }
        ecrits.push_back(c);
        // The announced change names the record the change went into, which may differ from the
        // one the view was filled with.
        ecrits.back().enregistrement = places[i];
    }
    // Values of a match another window took away stay in the view, still
    // to be saved, and the user is told.
    (generale ? m_modifieG1 : m_modifieG2) = !perdus.isEmpty();
    // The match grid takes the new values.
    AnnoncerMatchsModifies(ecrits, versionAvant);
    if (!perdus.isEmpty()) {
        // Said at each save; a return to the window says no more of them.
        QString& dites = generale ? m_disparitionsDitesG1 : m_disparitionsDitesG2;
        dites = TexteMatchsPerdus(perdus, false, changes);
        MsgBox(dites + CRLF + CRLF
                   + QStringLiteral("Leurs arbitres et officiels n'ont pas été enregistrés : ils restent dans la vue."),
               Icone::Exclamation, Boutons::Ok, QStringLiteral("Enregistrer"));
        // false keeps the grid's change flag set: bt_Click clears it only when everything was
        // written.
        return false;
    }
    return true;
}

bool Arbitrage::PuterT()
{
    // The changes are worked out at the moment of saving, from the grid as it stands.
    return ecrire(*G1, changementsDe(*G1));
}

bool Arbitrage::PuterTot()
{
    return ecrire(*G2, changementsDe(*G2));
}

// ---- Summary per referee ----------------------------------------------------------------------

void Arbitrage::total()
{
    // Hides date, match and ground, sorts the match rows by referee, then sums each run of one
    // referee through SyntheseArbitres.
    Grille& g = *G1;
    SuspensionAffichage suspension(g);
    for (int c : {int(G1Date), int(G1Match), int(G1Terrain)})
        g.masquerColonne(c, true);
    g.trier(Plage::tout(), {CleTri{G1Arbitre, true}});
    QVector<LigneArbitre> lignes;
    lignes.reserve(g.nombreLignes());
    for (int r = 1; r <= g.nombreLignes(); ++r) {
        LigneArbitre l;
        l.arbitre = g.texte(G1Arbitre, r);
        // Each counter cell is read as a number; an empty cell counts 0.
        for (int c = 0; c < 4; ++c)
            l.compteurs[static_cast<size_t>(c)] = static_cast<qint32>(ArrondiPair(ValeurNumerique(g.texte(G1CR + c, r))));
        lignes.push_back(l);
    }
    const QVector<SyntheseArbitre> runs = SyntheseArbitres(lignes);
    // -1 stands for every row, as in reinitialiser: all rows are hidden before each run's row is
    // shown again.
    g.masquerLigne(-1, true);
    for (const SyntheseArbitre& s : runs) {
        // lignes[k] is grid row k + 1, so derniereLigne + 1 is the grid row of the run's last
        // match; that row is overwritten with the run's matches and sums and is the only one left
        // showing.
        const int r = s.derniereLigne + 1;
        g.definirTexte(G1Nature, r, TexteMatchsArbitres(s.matchs));
        for (int c = 0; c < 4; ++c)
            g.definirTexte(G1CR + c, r, QString::number(s.sommes[static_cast<size_t>(c)]));
        g.masquerLigne(r, false);
    }
    // The totals now count only the rows showing, one per referee.
    calcul(g, G1CR);
}

// ---- Toolbar ----------------------------------------------------------------------------------

Grille* Arbitrage::grilleVisible() const
{
    // G2 whenever it is shown within this window, even while the window itself is hidden.
    return G2->isVisibleTo(this) ? G2 : G1;
}

bool Arbitrage::vueLineaire() const
{
    // The state of the views is read from the button texts: "Retour" on bt[13] means the linear
    // view shows, and on bt[10] that the summary does.
    return bt[13]->text() == Retour;
}

bool Arbitrage::syntheseAffichee() const
{
    return bt[10]->text() == Retour;
}

bool Arbitrage::modifiee(const Grille* g) const
{
    return g == G1 ? m_modifieG1 : m_modifieG2;
}

void Arbitrage::bt_Click(int Index)
{
    Grille& g = *grilleVisible();
    // Set for the screens opened below.
    GrilleCourante = &g;
    const int colTotaux = &g == G1 ? G1CR : G2CR;
    switch (Index) {
    case 0: imprimer(); break;
    case 1: reinitialiser(); break;
    case 2:
        g.setFocus();
        AucuneGrilleActive = 0;
        OuvrirEcran(QStringLiteral("config2"), this);
        break;
    case 3: {
        const std::optional<Plage> bloc = g.blocSelectionne();
        // With no block selected, only the active column; column 0 is never hidden, because of
        // max(1, c1).
        const int c1 = bloc ? bloc->col1 : g.colonneActive();
        const int c2 = bloc ? bloc->col2 : g.colonneActive();
        for (int c = std::max(1, c1); c <= c2; ++c)
            g.masquerColonne(c, true);
        break;
    }
    case 4: {
        const std::optional<Plage> bloc = g.blocSelectionne();
        const int r1 = bloc ? bloc->ligne1 : g.ligneActive();
        const int r2 = bloc ? bloc->ligne2 : g.ligneActive();
        for (int r = std::max(1, r1); r <= r2; ++r)
            g.masquerLigne(r, true);
        // Hidden rows leave the totals, so they are counted again.
        calcul(g, colTotaux);
        break;
    }
    case 5: TrierSelectionGrille(g, 2); break;
    case 6: BasculerProprieteColonne(g); break;
    case 7: {
        QString texte = g.texte(g.colonneActive(), g.ligneActive());
        FiltrerGrille(g, texte);
        calcul(g, colTotaux);
        break;
    }
    case 8: AfficherAide(this, &g == G1 ? 60 : 89); break;
    case 9: {
        SuspensionAffichage suspension(g);
        const int c = g.colonneActive();
        for (int r = 1; r <= g.nombreLignes(); ++r)
            if (TexteUtile(g.texte(c, r)).isEmpty())
                g.masquerLigne(r, true);
        break;
    }
    case 10: basculerSynthese(); break;
    case 11: OuvrirEcran(QStringLiteral("optld"), this); break;
    case 12:
        // The grid's change flag is cleared only when the save wrote every change.
        if (&g == G1 ? PuterT() : PuterTot())
            g.definirChangementFait(false);
        break;
    case 13: basculerVue(); break;
    case 14: {
        // The sheets open on the phase of this window's opening; the phase
        // current before comes back on every way out.
        const PhaseGardee garde;
        GroupeCourant = groupeRetenu();
        OuvrirEcran(QStringLiteral("FMat"), this);
        break;
    }
    default: break;
    }
}

void Arbitrage::imprimer()
{
    // 26 for the linear view, 22 for the general one: the same numbers the Ctrl+Shift shortcuts
    // pass in toucheEnfoncee.
    NumPrefImpression = static_cast<qint16>(vueLineaire() ? 26 : 22);
    TitreImpression1 = DossierCompetition;
    TitreImpression2 = QStringLiteral("Statistiques sur les arbitres");
    PiedImpression.clear();
    GrilleCourante = grilleVisible();
    OuvrirEcran(QStringLiteral("Imprit2"), this);
}

void Arbitrage::reinitialiser()
{
    // Shows every column and row again and refills the view from the records: its unsaved edits
    // are dropped.
    Grille& g = *grilleVisible();
    SuspensionAffichage suspension(g);
    for (int c = 1; c <= g.nombreColonnes(); ++c)
        g.masquerColonne(c, false);
    g.masquerLigne(-1, false);
    if (&g == G1) {
        m_modifieG1 = false;
        // G1's merges are all cleared, then only the Nature column is merged again.
        g.definirFusionColonne(-1, 0);
        g.definirFusionColonne(G1Nature, 1);
        InscrT();
    } else {
        m_modifieG2 = false;
        InscrTot();
    }
}

void Arbitrage::basculerSynthese()
{
    if (!syntheseAffichee()) {
        // The summary turns the match list into other rows: changes not
        // saved are asked about first, never dropped unseen.
        bool modifie = m_modifieG1;
        if (DemanderEnregistrement(modifie, QStringLiteral(" Grille \"") + VueGenerale + QStringLiteral("\"")))
            PuterT();
        // While the summary shows, saving is off and the button blinks.
        bt[10]->setText(Retour);
        bt[12]->setEnabled(false);
        minu->start();
        total();
        // The summary's rows are not edits: nothing here is to be saved.
        m_modifieG1 = false;
    } else {
        bt[10]->setText(Synthese);
        bt[12]->setEnabled(true);
        definirStyle(bt[10], 0);
        reinitialiser();
    }
    actualiserBulles();
}

void Arbitrage::basculerVue()
{
    const bool versLineaire = !vueLineaire();
    bt[13]->setText(versLineaire ? Retour : VueGenerale);
    // Summary, sort and merge are off in the linear view.
    for (int i : {10, 5, 6})
        bt[i]->setEnabled(!versLineaire);
    if (versLineaire) {
        bt[12]->setEnabled(true);
        minu->start();
        G1->hide();
        G2->show();
        // Entering the linear view refills it from the records.
        InscrTot();
    } else {
        minu->stop();
        definirStyle(bt[13], 0);
        definirStyle(bt[10], 0);
        // Under the summary, saving stays off and the blinking of bt[10] goes on.
        bt[12]->setEnabled(!syntheseAffichee());
        G2->hide();
        G1->show();
        if (syntheseAffichee())
            minu->start();
    }
    actualiserBulles();
    // Back on the general view: what the linear view or another window
    // wrote meanwhile is shown.
    if (!versLineaire)
        suivreNouvelles();
}

void Arbitrage::actualiserBulles()
{
    bt[13]->setToolTip(vueLineaire() ? QStringLiteral(" Retour à la liste précédente ")
                                     : QStringLiteral(" Inclue les délégués et les assesseurs "));
    bt[10]->setToolTip(syntheseAffichee() ? QStringLiteral(" Retour à la liste précédente ")
                                          : QStringLiteral(" Statistiques de chaque arbitre "));
}

void Arbitrage::definirStyle(QPushButton* b, int style)
{
    // The style is kept per button, for bt[10] and otherwise bt[13], for clignoter to flip, and as
    // a property for styleCouleur; 1 highlights, 0 is plain.
    int& s = b == bt[10] ? m_styleBt10 : m_styleBt13;
    s = style;
    b->setProperty("styleCouleur", style);
    b->setStyleSheet(style == 1 ? QStringLiteral("QPushButton { background: rgb(255,255,192); color: rgb(192,0,0); "
                                                 "font-weight: bold; }")
                                : QString());
}

int Arbitrage::styleCouleur(const QPushButton* b)
{
    return b->property("styleCouleur").toInt();
}

void Arbitrage::clignoter()
{
    // One button blinks at a time: bt[13] in the linear view, otherwise bt[10] while the summary
    // shows and the button is enabled.
    if (vueLineaire())
        definirStyle(bt[13], m_styleBt13 == 0 ? 1 : 0);
    else if (syntheseAffichee() && bt[10]->isEnabled())
        definirStyle(bt[10], m_styleBt10 == 0 ? 1 : 0);
}

// ---- Grid events ---------------------------------------------------------------------------------

void Arbitrage::brancher(Grille& g)
{
    connect(&g, &Grille::celluleModifiee, this, [this, &g](int c, int r) { celluleModifiee(g, c, r); });
    connect(&g, &Grille::listeOuverte, this, [this, &g](int c, int r) { listeOuverte(g, c, r); });
    // When a list closes, the stopwatch window, if loaded, comes back on top.
    connect(&g, &Grille::listeFermee, this, [](int, int, bool) {
        if (ChronoCharge)
            if (Chronometre* c = ChronoExistant())
                c->fenetre()->raise();
    });
    connect(&g, &Grille::doubleClic, this, [this, &g](int c, int r) { doubleClic(g, c, r); });
    connect(&g, &Grille::toucheEnfoncee, this, [this, &g](int& code, int shift) { toucheEnfoncee(g, code, shift); });
    connect(&g, &Grille::bulleDemandee, this, [this, &g](int c, int r, QString& t, int& largeur, bool& afficher) {
        // Header bubbles get a width of 3000; bulle decides whether one shows.
        largeur = 3000;
        bulle(g, c, r, t, afficher);
    });
}

QPoint Arbitrage::ancre(const Grille& g, int Col, int Row) const
{
    // A merged cell is addressed by its top-left cell: in G2, a click on row 7 of the date column
    // of a match starting at row 6 gives row 6.
    if (const std::optional<Plage> f = g.fusion(Col, Row))
        return {f->col1, f->ligne1};
    return {Col, Row};
}

void Arbitrage::celluleModifiee(Grille& g, int Col, int Row)
{
    // Header rows, row 0 and LigneTotaux, are no data.
    if (Row < 1)
        return;
    const QPoint a = ancre(g, Col, Row);
    Col = a.x();
    Row = a.y();
    // The grid has checked the value (length, range, characters, dates)
    // before it took it.
    ChampOfficiel champ = ChampOfficiel::Arbitre;
    const bool ecrit = champDeCellule(g, Col, Row, champ);
    (&g == G1 ? m_modifieG1 : m_modifieG2) = true;
    if (ecrit && EstCompteur(champ))
        calcul(g, &g == G1 ? G1CR : G2CR);
}

void Arbitrage::listeOuverte(Grille& g, int Col, int Row)
{
    int liste = 0;
    if (&g == G1) {
        if (Col == G1Arbitre)
            liste = 1;
        else if (Col == G1Terrain)
            liste = 2;
    } else if (Col == G2Nom) {
        // List 3 for the delegate's row, 1 for the referee and the assessors, 2 for grounds in
        // both views.
        liste = g.texte(G2Qualite, Row) == Qualites[1] ? 3 : 1;
    } else if (Col == G2Terrain) {
        liste = 2;
    }
    if (liste == 0)
        return;
    const QPoint a = ancre(g, Col, Row);
    ChargerListeNoms(g, a.x(), a.y(), liste);
    // The list shows, then the stopwatch goes back on top of it. The events
    // let through may close this window.
    const QPointer<Arbitrage> moi(this);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!moi)
        return;
    if (ChronoCharge)
        if (Chronometre* c = ChronoExistant())
            GarderAuPremierPlan(c->fenetre(), -1);
}

void Arbitrage::doubleClic(Grille& g, int Col, int Row)
{
    if (Row < 1 || Col != (&g == G1 ? int(G1Date) : int(G2Date)))
        return;
    const QPoint a = ancre(g, Col, Row);
    // The date picker writes into the cell itself: the editor the double
    // click opened goes first, untouched.
    g.quitterEdition(false);
    const QString avant = g.texte(a.x(), a.y());
    if (!OuvrirCalendrier(&g, a.x(), a.y(), false, true, false, false, avant))
        return;
    // The view is marked changed only when the picker changed the text.
    if (g.texte(a.x(), a.y()) != avant)
        (&g == G1 ? m_modifieG1 : m_modifieG2) = true;
    g.quitterEdition(false);
}

void Arbitrage::toucheEnfoncee(Grille& g, int& KeyCode, int Shift)
{
    if (Shift == (Touche::Ctrl | Touche::Maj)) {
        // Ctrl+Shift goes to the grid shortcuts with the same print numbers as imprimer.
        RaccourcisGrille(KeyCode, g, &g == G1 ? 22 : 26);
        return;
    }
    if (KeyCode != Touche::Suppr || g.enEdition())
        return;
    // Delete outside editing clears the selection here; the key is set to 0 so the grid does not
    // handle it too.
    KeyCode = 0;
    // The cut of the grid (hidden rows and columns, the cells under a span
    // kept), the totals counted once after it.
    EcritureBloc e;
    e.signaler = false;
    g.couper(e);
    (&g == G1 ? m_modifieG1 : m_modifieG2) = true;
    calcul(g, &g == G1 ? G1CR : G2CR);
}

void Arbitrage::bulle(Grille& g, int Col, int Row, QString& texte, bool& afficher)
{
    afficher = false;
    // Only header rows get a bubble: the date column and the four counters.
    if (Row > 0)
        return;
    const int date = &g == G1 ? G1Date : G2Date;
    const int cr = &g == G1 ? G1CR : G2CR;
    static const QString compteurs[4] = {QStringLiteral("Cartons Rouges"), QStringLiteral("Cartons Jaunes"),
                                         QStringLiteral("Cartons Blancs"), QStringLiteral("Pénaltys sifflés")};
    if (Col == date) {
        texte = QStringLiteral(" Double Clic dans une cellule de date = afficher un calendrier. ");
        afficher = true;
    } else if (Col >= cr && Col < cr + 4) {
        texte = compteurs[Col - cr];
        afficher = true;
    }
}

// ---- Closing ----------------------------------------------------------------------------------------

void Arbitrage::avantDeRendreLaPhase()
{
    // The blinking stops before any question is asked.
    minu->stop();
    // Each view with changes is asked about, and writes only its own; the
    // summary is never written.
    if (!syntheseAffichee()) {
        bool modifie = m_modifieG1;
        if (DemanderEnregistrement(modifie, QStringLiteral(" Grille \"") + VueGenerale + QStringLiteral("\"")))
            PuterT();
    }
    bool modifie = m_modifieG2;
    if (DemanderEnregistrement(modifie, QStringLiteral(" Grille \"") + VueLineaire + QStringLiteral("\"")))
        PuterTot();
    // The flags are cleared so that nothing is asked again while the window closes.
    m_modifieG1 = m_modifieG2 = false;
}

// ---- What other windows saved --------------------------------------------------------------------

int Arbitrage::ligneDuMatch(const Grille& g, int phase, int enregistrement) const
{
    const bool lineaire = &g == G2;
    const QString p = QString::number(phase);
    const QString e = QString::number(enregistrement);
    // The match's first row, found by the hidden columns; G2 is read only on the referee's rows,
    // every fifth row. 0 when absent.
    for (int r = 1; r <= g.nombreLignes(); r += lineaire ? LignesParMatch : 1)
        if (g.texte(lineaire ? G2Phase : G1Phase, r) == p && g.texte(lineaire ? G2Enregistrement : G1Enregistrement, r) == e)
            return r;
    return 0;
}

QPoint Arbitrage::celluleDuChamp(const Grille& g, int ligne, ChampOfficiel champ) const
{
    // compteur is 4 when the field is not a counter; a field with no cell in this view then gives
    // a null point, which the caller skips.
    const int compteur = static_cast<int>(std::find(std::begin(ChampsCompteurs), std::end(ChampsCompteurs), champ)
                                          - std::begin(ChampsCompteurs));
    if (&g == G1) {
        switch (champ) {
        case ChampOfficiel::Arbitre: return {G1Arbitre, ligne};
        case ChampOfficiel::Date: return {G1Date, ligne};
        case ChampOfficiel::Terrain: return {G1Terrain, ligne};
        default: return compteur < 4 ? QPoint(G1CR + compteur, ligne) : QPoint();
        }
    }
    // A name field lies on row ligne + k: Assesseur1 (k = 2) of a match starting at row 6 is on
    // row 8.
    for (int k = 0; k < LignesParMatch; ++k)
        if (champ == ChampsQualites[k])
            return {G2Nom, ligne + k};
    switch (champ) {
    case ChampOfficiel::Date: return {G2Date, ligne};
    case ChampOfficiel::Terrain: return {G2Terrain, ligne};
    default: return compteur < 4 ? QPoint(G2CR + compteur, ligne) : QPoint();
    }
}

RepriseSaisies Arbitrage::reprendreAutourDesSaisies(Grille& g)
{
    // Rebuilds the view from the disk while keeping what was typed and not saved.
    const bool lineaire = &g == G2;
    const QVector<ChampMatchModifie> changements = changementsDe(g);
    QVector<MatchOfficiels> matchs;
    bool lu = false;
    EtapeSignalee(LectureImpossible, [&] {
        matchs = ListerMatchsOfficiels(PhasesDeLaGrilleDesMatchs());
        lu = true;
    });
    // A failed read answers MemesValeurs with no text.
    if (!lu)
        return {RepriseSaisies::Issue::MemesValeurs, {}};
    QHash<qint64, int> index;
    for (int i = 0; i < matchs.size(); ++i)
        index.insert(Cle(matchs[i].phase, matchs[i].enregistrement), i);
    // Each value typed here goes over its match as the disk holds it now,
    // unless the match is gone or the other window changed that value.
    QVector<ChampMatchModifie> gardes;
    QStringList perdus;
    QStringList changes;
    bool conflit = false;
    for (const ChampMatchModifie& c : changements) {
        bool changeAilleurs = false;
        // RetrouverMatchOfficiels places the change in the list just read; a place below 1, or one
        // absent from the new index, means the match is lost.
        const int place = RetrouverMatchOfficiels(c, lineaire ? m_matchsG2 : m_matchsG1, matchs, &changeAilleurs);
        const auto it = index.constFind(Cle(c.phase, place));
        if (place < 1 || it == index.cend()) {
            AjouterMatchPerdu(perdus, changes, c, changeAilleurs);
            continue;
        }
        const QString disque = matchs[*it].valeur(c.champ);
        // A conflict is a third value on disk: filled with "A", typed "B", the disk now holding
        // "C".
        conflit = conflit || (disque != c.avant && disque != c.apres);
        gardes.push_back(c);
        gardes.back().enregistrement = place;
    }
    // Lost matches are reported before any conflict is considered.
    if (!perdus.isEmpty())
        return {RepriseSaisies::Issue::Disparues, TexteMatchsPerdus(perdus, false, changes)};
    if (conflit)
        return {RepriseSaisies::Issue::MemesValeurs, {}};
    // Otherwise the view is refilled and each kept value is written back over it.
    if (lineaire)
        InscrTot();
    else
        InscrT();
    for (const ChampMatchModifie& c : gardes) {
        const int ligne = ligneDuMatch(g, c.phase, c.enregistrement);
        const QPoint cellule = ligne > 0 ? celluleDuChamp(g, ligne, c.champ) : QPoint();
        if (cellule.isNull())
            continue;
        g.definirTexte(cellule.x(), cellule.y(),
                       EstCompteur(c.champ) ? VideSiZero(static_cast<qint32>(ValeurNumerique(c.apres))) : c.apres);
    }
    // The view stays marked changed, so the kept values are asked about at the next save or
    // closing.
    if (!gardes.isEmpty()) {
        calcul(g, lineaire ? G2CR : G1CR);
        (lineaire ? m_modifieG2 : m_modifieG1) = true;
    }
    // The default issue: the typed values were kept over the new data.
    return {};
}

void Arbitrage::suivreNouvelles()
{
    const bool lineaire = vueLineaire();
    // Only the view on screen is followed; the other takes the news at its next fill.
    DonneesVues& vues = lineaire ? m_vuesG2 : m_vuesG1;
    if (!vues.nouvelles())
        return;
    if (!lineaire && syntheseAffichee()) {
        // The summary is never written: made again from the matches.
        refaireSynthese();
        return;
    }
    // Values typed here and not saved stay on screen over what the other
    // window saved, unless it changed the same values (then the view asks)
    // or took their match away.
    Grille& g = lineaire ? *G2 : *G1;
    bool& modifiee = lineaire ? m_modifieG2 : m_modifieG1;
    NouvellesDUneFenetre n;
    n.modifiee = modifiee;
    // The callbacks capture locals by reference and are valid only during
    // SuivreNouvellesAutourDesSaisies below.
    n.reprendre = [&] { return reprendreAutourDesSaisies(g); };
    n.demanderPuisRemplir = [&] {
        // The questions run events: this window may be closed meanwhile.
        const QPointer<Arbitrage> moi(this);
        bool modifie = modifiee;
        if (DemanderEnregistrement(modifie, QStringLiteral(" Grille \"") + (lineaire ? VueLineaire : VueGenerale)
                                                + QStringLiteral("\""))) {
            if (!moi)
                return false;
            // Not written: the view keeps what was typed (a refusal of the
            // lock has shown the records again).
            if (!(lineaire ? PuterTot() : PuterT())) {
                if (moi)
                    modifiee = vues.nouvelles();
                return false;
            }
        }
        if (!moi)
            return false;
        if (lineaire)
            InscrTot();
        else
            InscrT();
        return true;
    };
    n.valeursGardees = QStringLiteral("Leurs arbitres et officiels restent dans la vue, sans être enregistrés.");
    SuivreNouvellesAutourDesSaisies(this, n, lineaire ? m_disparitionsDitesG2 : m_disparitionsDitesG1);
}

void Arbitrage::refaireSynthese()
{
    // The summary made again: all rows shown, the records read again and summed, the same end
    // state as entering it through basculerSynthese but without the question about saving.
    Grille& g = *G1;
    {
        SuspensionAffichage suspension(g);
        g.masquerLigne(-1, false);
        InscrT();
    }
    bt[10]->setText(Retour);
    bt[12]->setEnabled(false);
    if (!vueLineaire())
        minu->start();
    total();
    m_modifieG1 = false;
    actualiserBulles();
}

bool Arbitrage::eventFilter(QObject* o, QEvent* e)
{
    // The match grid leaves (the competition closes): the window closes
    // with it, its questions asked first.
    if (AppelantCache(this, m_appelant, o, e))
        close();
    // Every event also goes through the base dialog's filter.
    return DialoguePhaseRendue::eventFilter(o, e);
}

// ---- Opening ----------------------------------------------------------------------------------------

void AfficherArbitrage(QWidget* appelant)
{
    // A window showing is brought forward; a hidden one is deleted and made anew, so each opening
    // reads the records afresh.
    QPointer<Arbitrage>& f = instance();
    if (f && f->isVisible()) {
        f->raise();
        f->activateWindow();
        return;
    }
    delete f.data();
    auto* fenetre = new Arbitrage(appelant);
    // PreparerNonModale receives m_appelant, which eventFilter and the destructor use.
    PreparerNonModale(fenetre, appelant, fenetre->m_appelant);
    f = fenetre;
    fenetre->show();
}
