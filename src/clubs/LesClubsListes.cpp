// The club register's second view, "Listes diverses": one row per card with
// totals of the rows shown, the tools that sort, merge, filter and hide its
// rows and columns (never the register itself), and the panel listing the
// staff of every club.

#include "clubs/LesClubs.h"

#include "clubs/EtapeClubs.h"
#include "core/Etat.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "engine/Clubs.h"
#include "platform/ChampsSaisis.h"
#include "platform/Grille.h"
#include "platform/Images.h"
#include "platform/OutilsGrille.h"
#include "platform/SautsDePage.h"
#include "platform/Touches.h"

#include <QGroupBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Header rows take negative row numbers below the data rows, which are numbered from 1 like the
// record numbers in Stat1.
constexpr int EnteteNoms = -1000;     // the first header row: the column names
constexpr int EnteteTotaux = -999;    // the second: the totals
// Column 14 is "Accepte" and column 16 "Confirmé le" in the table below. Their totals are counts
// of answers rather than sums.
constexpr int ColonneReponses = 14;
constexpr int ColonneConfirmations = 16;
constexpr qint32 Rouge = CouleurRVB(255, 0, 0);
constexpr qint32 VertClair = CouleurRVB(192, 255, 192);

// The money columns: 18 "Frais d'inscription", 19 "Versé" and 21 "Reste à verser". Column 20, the
// payment dates, is not one of them.
bool ColonneMontant(int col)
{
    return col == 18 || col == 19 || col == 21;
}

struct EnteteApercu
{
    const char16_t* nom;
    const char16_t* bulle;
};
// Indexed by column minus one. A null tooltip means the header shows none (bulleApercu checks it).
const EnteteApercu EntetesApercu[NbColonnesApercuClubs] = {
    {u"Clubs", u"Noms des clubs engagés. (peut être identique au nom d'une équipe)  "},
    {u"Contact", u"Noms des contacts principaux pour chaque club engagé.  "},
    {u"Téléphone Personnel", nullptr},
    {u"Téléphone Professionnel", nullptr},
    {u"Portable I", nullptr},
    {u"Portable II", nullptr},
    {u"Email", nullptr},
    {u"Adresse I", nullptr},
    {u"Adresse II", nullptr},
    {u"Code Postal", nullptr},
    {u"Ville", nullptr},
    {u"Pays", nullptr},
    {u"Club Invité le", u"Dates auquelles les clubs ont été contactés et invités. "},
    {u"Accepte", u"Réponses des clubs aux invitations.  "},
    {u"Inscription le", u"Dates de l'inscription des clubs à la compétition.  "},
    {u"Confirmé le", u"Dates de la confirmation de la participation à la compétition.  "},
    {u"Date d'arrivée", u"Dates prévues de l'arrivée des clubs. (pour hébergement éventuel)  "},
    {u"Frais d'inscription", nullptr},
    {u"Versé", nullptr},
    {u"Dates des versements", nullptr},
    {u"Reste à verser", nullptr},
    {u"Staff", u"Nombre d'encadrants (responsables, entraîneurs, etc...) prévus.  "},
    {u"Joueurs", u"Nombre de joueurs présents pour chaque club. "},
    {u"Total", nullptr},
    {u"à héberger", u"Nombre total de personnes à héberger.  "},
    {u"Nb d'équipes", u"Nombre d'équipes engagées par chaque club pour cette compétition. "},
};

// The width of an overview column before its texts widen it, twips.
int LargeurApercu(int c)
{
    // Column 1, the club names, starts at 2400 twips and every other column at 1300.
    return c == 1 ? 2400 : 1300;
}

} // namespace

// ---- Construction ----------------------------------------------------------------------------

void LesClubs::construireApercu()
{
    Grille& g = *G3;
    g.definirNombreColonnes(NbColonnesApercuClubs);
    g.definirNombreLignesEntete(2);
    g.definirNombreLignes(0);
    g.afficherEntetesLignes(false);
    // Automatic header texts are emptied, so only the names set on EnteteNoms and the totals show.
    g.definirTexteAutoEntetes(Qt::Horizontal, TexteAutoEntete::Vide);
    for (int c = 1; c <= NbColonnesApercuClubs; ++c) {
        g.definirTexte(c, EnteteNoms, QString::fromUtf16(EntetesApercu[c - 1].nom));
        g.definirLargeurColonne(c, LargeurApercu(c));
    }
    // Three lines of 12 points over column 1: "Clubs", an empty line and the count.
    g.definirHauteurLigne(EnteteNoms, 900);
    g.definirHauteurLigne(EnteteTotaux, 480);
    // Of 18 to 21, only the money columns get two decimals; column 20 keeps its dates as text.
    for (int c = 18; c <= 21; ++c)
        if (ColonneMontant(c))
            g.definirNombre(Plage::colonne(c), 2);
    for (int c = 22; c <= NbColonnesApercuClubs; ++c)
        g.definirNombre(Plage::colonne(c), 0);
    // The summed columns take what the card's fields hold, and the columns
    // made of them what they can show: a total never leaves the range of
    // its sum. An emptied cell stays empty, as the fill shows a zero.
    const auto declarer = [&g](const Plage& p, RegleSaisie r) {
        r.videGarde = true;
        g.definirSaisie(p, r);
    };
    declarer(Plage::colonnes(18, 19), RegleDuChamp(ChampSaisi::MontantClub));
    // Each bound is twice 99999999.99, so the column takes values from -199999999.98 to
    // 199999999.98.
    declarer(Plage::colonne(21), RegleSaisie::nombre(-2 * 99999999.99, 2 * 99999999.99));
    declarer(Plage::colonnes(22, 23), RegleDuChamp(ChampSaisi::CompteClub));
    // The bounds are twice those of a 16-bit integer: -65536 to 65534.
    declarer(Plage::colonne(24), RegleSaisie::entier(-2 * 32768, 2 * 32767));
    declarer(Plage::colonne(25), RegleDuChamp(ChampSaisi::CompteClub));
    declarer(Plage::colonne(26), RegleSaisie::entier(0, FicheClub::EquipesCherchees));
    // The overview stays hidden until voir(true) shows it in place of the list and the card.
    g.hide();

    CadE = new QGroupBox(QStringLiteral("Encadrement"), this);
    CadE->setObjectName(QStringLiteral("CadE"));
    CadE->setAutoFillBackground(true);
    CadE->setStyleSheet(StyleCadreFlottant(QStringLiteral("CadE")));
    auto* l = new QVBoxLayout(CadE);
    G4 = new Grille(CadE);
    G4->setObjectName(QStringLiteral("G4"));
    G4->definirNombreColonnes(3);
    G4->afficherEntetesLignes(false);
    G4->definirTexteAutoEntetes(Qt::Horizontal, TexteAutoEntete::Vide);
    G4->definirTexte(1, 0, QStringLiteral("Clubs"));
    G4->definirTexte(2, 0, QStringLiteral("Encadrement"));
    G4->definirTexte(3, 0, QStringLiteral("Contact"));
    for (int c = 1; c <= 3; ++c)
        G4->definirLargeurColonne(c, 3000);
    G4->definirAlignementV(Plage::tout(), AlignementV::Centre);
    xpButton1 = new QPushButton(CadE);
    xpButton1->setObjectName(QStringLiteral("xpButton1"));
    xpButton1->setToolTip(QStringLiteral(" Fermer "));
    xpButton1->setIcon(IconeStandard(QStyle::SP_DialogCloseButton));
    xpButton1->setAutoDefault(false);
    l->addWidget(xpButton1, 0, Qt::AlignRight);
    l->addWidget(G4, 1);
    // The staff panel floats over the overview, its size and place given in twips, hidden until
    // tool 12 shows it.
    CadE->resize(G4->enPixels(9600), G4->enPixels(6000));
    CadE->move(0, G4->enPixels(1400));
    CadE->hide();
}

void LesClubs::construireApercuEntetes()
{
    Grille& g = *G3;
    SuspensionAffichage suspension(g);
    const QString police = g.font().family();
    // Every column name but the first is set to 8 points and not bold; column 1 gets 12 points for
    // its three lines.
    g.definirPolice(Plage::bloc(2, EnteteNoms, NbColonnesApercuClubs, EnteteNoms), police, 8);
    g.definirGras(Plage::bloc(2, EnteteNoms, NbColonnesApercuClubs, EnteteNoms), false);
    g.definirPolice(Plage::cellule(1, EnteteNoms), police, 12);
    for (int c : ColonnesTotauxClubs) {
        const Plage p = Plage::cellule(c, EnteteTotaux);
        FormatCellule f;
        // The totals of the answers and confirmations are texts, centred on several lines. Every
        // other total is a number aligned right, with two decimals only for the money columns.
        if (c == ColonneReponses || c == ColonneConfirmations) {
            f.genre = GenreCellule::Texte;
            f.multiligne = true;
            f.alignement = AlignementH::Centre;
        } else {
            f.genre = GenreCellule::Nombre;
            f.decimales = ColonneMontant(c) ? 2 : 0;
            f.alignement = AlignementH::Droite;
        }
        f.alignementV = AlignementV::Centre;
        f.gras = true;
        f.taille = 8;
        f.couleurTexte = Rouge;
        f.couleurFond = VertClair;
        g.appliquerFormat(p, f);
    }
    FormatCellule multi;
    multi.multiligne = true;
    // The whole names row may wrap, so long names and column 1's count can show on several lines.
    g.appliquerFormat(Plage::bloc(1, EnteteNoms, NbColonnesApercuClubs, EnteteNoms), multi);
}

void LesClubs::brancherApercu()
{
    for (Grille* g : {G3, G4}) {
        connect(g, &Grille::toucheEnfoncee, this, [this, g](int& code, int shift) {
            if ((shift & Touche::Ctrl) && (shift & Touche::Maj)) {
                // The key code goes to RaccourcisGrille with a different number for each grid; the
                // handler stops there.
                RaccourcisGrille(code, *g, g == G3 ? 24 : 25);
                return;
            }
            if (code == Touche::Suppr && !g->enEdition()) {
                // Setting the code to 0 keeps the grid from handling Delete itself. The cut runs
                // with signals blocked, so celluleModifiee does not fire for each cell, and the
                // totals are recomputed once afterwards. G4 has no totals.
                code = 0;
                {
                    const QSignalBlocker b(g);
                    g->couper();
                }
                if (g == G3)
                    calcul();
            }
        });
    }
    // Any edit of a cell recomputes every total, and with it the count of clubs.
    connect(G3, &Grille::celluleModifiee, this, [this](int, int) { calcul(); });
    connect(G3, &Grille::bulleDemandee, this, [this](int c, int r, QString& t, int&, bool& afficher) {
        bulleApercu(c, r, t, afficher);
    });
    connect(xpButton1, &QPushButton::clicked, this, [this] { xpButton1_Click(); });
}

void LesClubs::bulleApercu(int Col, int Row, QString& Texte, bool& Afficher) const
{
    Afficher = false;
    // Tooltips show only on header rows (Row 0 or below), and only for columns whose table entry
    // has a text.
    if (Row > 0 || Col < 1 || Col > NbColonnesApercuClubs || !EntetesApercu[Col - 1].bulle)
        return;
    Texte = QString::fromUtf16(EntetesApercu[Col - 1].bulle);
    Afficher = true;
}

// ---- The views -----------------------------------------------------------------------------------

void LesClubs::voir(bool Afficher)
{
    // The count of cards is taken again from the register each time the view changes.
    m_nombreCartes = static_cast<int>(registre().nombre());
    G2->setVisible(!Afficher);
    G1->setVisible(!Afficher);
    if (Afficher) {
        // The import and club-creation panels are hidden so they do not float over the overview.
        CadI->hide();
        Crea->hide();
        G3->raise();
    }
    G3->setVisible(Afficher);
    actualiserBoutons();
}

void LesClubs::Stat_Click()
{
    // Actualiser first brings in cards saved by other windows; when it returns false the window is
    // gone and nothing more is done.
    if (!Actualiser())
        return;
    // The button's own text tells which view is shown, and it is swapped to name the other one.
    if (Stat->text() == QStringLiteral("Listes diverses")) {
        Stat->setText(QStringLiteral("Retour aux fiches"));
        voir(true);
        EtapeClubs([&] { Stat1(); });
        // The rows are sorted on the club names after the fill, which goes in register order.
        G3->trier(Plage::tout(), {CleTri{1, true}});
    } else {
        Stat->setText(QStringLiteral("Listes diverses"));
        // The staff panel belongs to the overview and is hidden on the way back to the cards.
        CadE->hide();
        voir(false);
    }
}

void LesClubs::xpButton1_Click()
{
    CadE->hide();
    actualiserBoutons();
}

// ---- Filling and totals ----------------------------------------------------------------------------

void LesClubs::Stat1()
{
    SuspensionAffichage suspension(*G3);
    const qint64 n = registre().nombre();
    G3->effacerTextes(Plage::tout());
    // One row per card, row k holding card k, so every earlier filter, sort and hiding is undone.
    G3->definirNombreLignes(static_cast<int>(n));
    G3->masquerLigne(-1, false);
    // Columns hidden by tool 11 come back with the new fill.
    for (int c = 1; c <= NbColonnesApercuClubs; ++c)
        G3->masquerColonne(c, false);
    for (qint64 k = 1; k <= n; ++k) {
        const QStringList ligne = LigneApercuClub(registre().lire(k));
        for (int c = 1; c <= NbColonnesApercuClubs; ++c)
            G3->definirTexte(c, static_cast<int>(k), ligne[c - 1]);
    }
    // Each column as wide as its longest text: an address, an e-mail
    // address shows whole.
    for (int c = 1; c <= NbColonnesApercuClubs; ++c) {
        // The base width is set again before widening, so a column also narrows when its longest
        // text got shorter.
        G3->definirLargeurColonne(c, LargeurApercu(c));
        ElargirColonneAuTexte(*G3, c);
    }
    calcul();
}

void LesClubs::calcul()
{
    SuspensionAffichage suspension(*G3);
    int clubs = 0;
    // The clubs are counted only during the first column's pass, as the number of rows not hidden;
    // with an empty set of total columns the count stays 0.
    bool premiere = true;
    for (int c : ColonnesTotauxClubs) {
        int oui = 0, non = 0, remplies = 0;
        float somme = 0;
        qint64 total = 0;
        for (int r = 1; r <= G3->nombreLignes(); ++r) {
            // Hidden rows are left out, so the totals follow the filters and the hide tools.
            if (G3->ligneMasquee(r))
                continue;
            if (premiere)
                ++clubs;
            const QString t = G3->texte(c, r);
            if (c == ColonneReponses) {
                // Case is ignored: "oui", "Non" and "peut-être" give oui 1 and non 1, and the
                // third answer counts for neither.
                if (t.toUpper() == QStringLiteral("OUI"))
                    ++oui;
                else if (t.toUpper() == QStringLiteral("NON"))
                    ++non;
            } else if (c == ColonneConfirmations) {
                // Any text, whatever it says, counts as one confirmation.
                if (!t.isEmpty())
                    ++remplies;
            } else if (!t.isEmpty()) {
                // A text that is no number counts for its leading number (0 for none).
                if (ColonneMontant(c))
                    somme += static_cast<float>(ValeurNumerique(t));
                else
                    total += static_cast<qint64>(ValeurNumerique(t));
            }
        }
        premiere = false;
        QString texte;
        if (c == ColonneReponses)
            texte = TexteTotalReponses(oui, non);
        else if (c == ColonneConfirmations)
            texte = TexteTotalConfirmations(remplies);
        else if (ColonneMontant(c))
            texte = somme == 0 ? QStringLiteral("0") : VideSiZero(somme);
        else
            texte = QString::number(total);
        G3->definirTexte(c, EnteteTotaux, texte);
    }
    // The count of clubs shown goes into column 1's name cell, which is three lines high.
    G3->definirTexte(1, EnteteNoms, TexteNombreClubs(clubs));
}

void LesClubs::Accomp()
{
    SuspensionAffichage suspension(*G4);
    QVector<FicheClub> fiches;
    // Every card is read from the register itself, so the staff list ignores the overview's
    // filters and hidden rows.
    EtapeClubs([&] {
        const qint64 n = registre().nombre();
        for (qint64 k = 1; k <= n; ++k)
            fiches.append(registre().lire(k));
    });
    const QVector<LigneEncadrement> lignes = ListeEncadrement(fiches);
    G4->effacerTextes(Plage::tout());
    G4->masquerLigne(-1, false);
    for (int c = 1; c <= 3; ++c)
        G4->masquerColonne(c, false);
    G4->definirNombreLignes(static_cast<int>(lignes.size()));
    for (int r = 0; r < lignes.size(); ++r) {
        G4->definirTexte(1, r + 1, lignes[r].club);
        G4->definirTexte(2, r + 1, lignes[r].nom);
        G4->definirTexte(3, r + 1, lignes[r].contact);
    }
    CadE->setTitle(TitreEncadrement(static_cast<int>(lignes.size())));
    // Sorting on club then name makes the rows of one club adjacent, which the merges of the club
    // and contact columns below depend on.
    G4->trier(Plage::tout(), {CleTri{1, true}, CleTri{2, true}});
    G4->definirFusionColonne(1, 1);
    G4->definirFusionColonne(3, 1);
}

// ---- The tools of the lists --------------------------------------------------------------------

void LesClubs::outilApercu(int Index)
{
    // The tools act on the staff list when it is the view, else on the overview; GrilleCourante is
    // set to that grid for the helpers.
    Grille* g = vue() == Vue::Encadrement ? G4 : G3;
    GrilleCourante = g;
    // The selected block, or the active cell alone when nothing is selected.
    const auto bloc = [g] {
        return g->blocSelectionne().value_or(Plage::cellule(g->colonneActive(), g->ligneActive()));
    };
    switch (Index) {
    case 7:
        // Sorting and the column property apply only to the overview; in the staff list these
        // buttons do nothing.
        if (vue() == Vue::Apercu)
            TrierSelectionGrille(*G3, 2);
        break;
    case 8:
        if (vue() == Vue::Apercu)
            BasculerProprieteColonne(*G3);
        break;
    case 9: {
        QString texte = g->texte(g->colonneActive(), g->ligneActive());
        // The filter uses the active cell's text, then the totals are recomputed for the rows
        // still shown.
        FiltrerGrille(*g, texte);
        calcul();
        break;
    }
    case 10: {
        const Plage b = bloc();
        // A block starting in the headers starts at row 1 instead, so header rows are never
        // hidden. A block of rows EnteteNoms to 3 hides rows 1 to 3.
        const int l1 = b.ligne1 < 1 ? 1 : b.ligne1;
        const int l2 = b.ligne2 < 1 ? g->nombreLignes() : b.ligne2;
        for (int r = l1; r <= l2; ++r)
            g->masquerLigne(r, true);
        calcul();
        break;
    }
    case 11: {
        const Plage b = bloc();
        const int c1 = b.col1 < 1 ? 1 : b.col1;
        const int c2 = b.col2 < 1 ? g->nombreColonnes() : b.col2;
        for (int c = c1; c <= c2; ++c)
            g->masquerColonne(c, true);
        calcul();
        break;
    }
    case 12:
        // Tool 12 toggles the staff panel, and each opening reads the register again through
        // Accomp.
        if (CadE->isVisibleTo(this)) {
            CadE->hide();
        } else {
            CadE->raise();
            CadE->show();
            Accomp();
        }
        break;
    case 13: {
        const int c = g->colonneActive();
        // Hides each row whose active-column cell is empty: with the active cell in "Email", the
        // clubs without one disappear from the list and from the totals.
        for (int r = 1; r <= g->nombreLignes(); ++r)
            if (g->texte(c, r).isEmpty())
                g->masquerLigne(r, true);
        calcul();
        break;
    }
    default: break;
    }
}
