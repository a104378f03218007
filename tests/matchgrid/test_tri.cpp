// Sorting and finding in the match grid with the right mouse button, as a
// user does it: a block selected with the mouse then a right click sorts
// its matches; a right click with nothing selected selects the same names;
// the sorted order reaches the match file by the validation, each match
// with the fields the grid does not show.

#include "SaisieJx.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>

#include <set>
#include <utility>

namespace {

class TriJx : public SaisieJx
{
protected:
    // A block selected with the mouse: a click, then Shift + click.
    void selectionner(int c1, int l1, int c2, int l2)
    {
        clic(c1, l1, Qt::LeftButton);
        clic(c2, l2, Qt::LeftButton, Qt::ShiftModifier);
    }
    void clicDroit(int col, int ligne) { clic(col, ligne, Qt::RightButton); }

    QStringList colonne(int col, int l1, int l2)
    {
        QStringList l;
        for (int r = l1; r <= l2; ++r)
            l << g().texte(col, r);
        return l;
    }

    std::set<std::pair<int, int>> selection()
    {
        std::set<std::pair<int, int>> s;
        for (const QModelIndex& i : g().selectionModel()->selectedIndexes())
            s.insert({i.column() + 1, i.row() + 1});
        return s;
    }

    // Each match of group 1 gets a time, a pitch and a field the grid does
    // not show (an extra date), all telling its record.
    void marquerMatchs(const QStringList& horaires, const QStringList& terrains)
    {
        for (int r = 1; r <= horaires.size(); ++r)
            c->match(1, r, [&](FicheMatch& f) {
                f.Horaire = horaires[r - 1];
                f.Terrain = terrains[r - 1];
                f.Dates[2] = QStringLiteral("fiche %1").arg(r);
            });
    }
    QString ficheDOrigine(int r) { return TexteUtile(c->lireMatch(1, r).Dates[2]); }

    static bool traitRouge(const Grille& g, int ligne)
    {
        const auto b = g.format(1, ligne).bordures[1];
        return b && b->style != 0 && b->couleur == CouleurJx::Rouge;
    }
};

const QStringList Horaires = {"09:00", "10:00", "11:00", "12:00", "13:00", "14:00"};
const QStringList Terrains = {"F", "E", "B", "D", "A", "C"};

} // namespace

TEST_F(TriJx, UnClicDroitTrieLesMatchsSelectionnesParLeurHoraireEnDescendantPuisEnMontant)
{
    creer(1, 2, 4);
    marquerMatchs(Horaires, Terrains);
    c->parametres([](Parametres& p) { p.fixerEntier(Parametres::TriSelection, 0); });
    jx& e = ouvrir();
    ASSERT_EQ(colonne(2, 1, 6), Horaires);
    QStringList equipes = colonne(3, 1, 6);

    selectionner(2, 3, 2, 6);
    clicDroit(2, 4);
    EXPECT_EQ(colonne(2, 1, 6), (QStringList{"09:00", "10:00", "14:00", "13:00", "12:00", "11:00"}));
    // Whole rows move: teams, pitches and the record each row comes from.
    EXPECT_EQ(colonne(3, 1, 6), (QStringList{equipes[0], equipes[1], equipes[5], equipes[4], equipes[3], equipes[2]}));
    EXPECT_EQ(colonne(9, 1, 6), (QStringList{"F", "E", "C", "A", "D", "B"}));
    EXPECT_EQ(g().tag(4, 3), "6");
    EXPECT_TRUE(e.GrilleModifiee);

    clicDroit(2, 4);
    EXPECT_EQ(colonne(2, 1, 6), Horaires);
    EXPECT_EQ(colonne(3, 1, 6), equipes);

    // Sorted again (ascending by the pitches), then validated: record r holds row r, with the
    // unseen fields of the record the row came from.
    clicDroit(5, 4);   // the key is the column clicked: final scores, all empty
    EXPECT_EQ(colonne(2, 1, 6), Horaires);
    clicDroit(9, 4);
    const QStringList terrains = {"F", "E", "A", "B", "C", "D"};
    EXPECT_EQ(colonne(9, 1, 6), terrains);
    equipes = colonne(3, 1, 6);
    QTest::mouseClick(e.valid, Qt::LeftButton);
    const QStringList origines = {"fiche 1", "fiche 2", "fiche 5", "fiche 3", "fiche 6", "fiche 4"};
    for (int r = 1; r <= 6; ++r) {
        SCOPED_TRACE(r);
        const FicheMatch f = c->lireMatch(1, r);
        EXPECT_EQ(TexteUtile(f.Terrain), terrains[r - 1]);
        EXPECT_EQ(TexteUtile(f.EquipeA), equipes[r - 1]);
        EXPECT_EQ(ficheDOrigine(r), origines[r - 1]);
    }
}

TEST_F(TriJx, LeTriSurSelectionNeDeplaceQueLesColonnesChoisiesEtLaisseChaqueMatchDansSaFiche)
{
    struct Cas
    {
        const char* nom;
        int c1, c2, cle;
        QStringList avant;     // the key column of rows 3 to 6
        QStringList apres;     // the same after the sort (descending)
    };
    const Cas cas[] = {
        {"terrains et dates", 9, 10, 9, {"B", "D", "A", "C"}, {"D", "C", "B", "A"}},
        {"scores", 4, 5, 4, {"1", "3", "0", "2"}, {"3", "2", "1", "0"}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        jx& e = ouvrirSaisie(1, 2, 4, false,
                             [](Parametres& p) { p.fixerEntier(Parametres::TriSelection, 1); });
        ASSERT_TRUE(e.ChkT->isChecked());
        for (int r = 3; r <= 6; ++r) {
            g().definirTexte(k.cle, r, k.avant[r - 3]);
            g().definirTexte(k.cle + 1, r, QString::number(11 * r));
        }
        const QStringList equipes = colonne(3, 1, 6);
        const QStringList horaires = colonne(2, 1, 6);
        selectionner(k.c1, 3, k.c2, 6);
        clicDroit(k.cle, 3);
        EXPECT_EQ(colonne(k.cle, 3, 6), k.apres);
        QStringList voisins;   // the column beside the key moved with it
        for (const QString& v : k.apres)
            voisins << QString::number(11 * (3 + k.avant.indexOf(v)));
        EXPECT_EQ(colonne(k.cle + 1, 3, 6), voisins);
        EXPECT_EQ(colonne(3, 1, 6), equipes);
        EXPECT_EQ(colonne(2, 1, 6), horaires);
        for (int r = 1; r <= 6; ++r)
            EXPECT_EQ(g().tag(4, r), QString::number(r)) << r;

        // Validated: each match keeps its record, only the sorted cells changed.
        for (int r = 1; r <= 6; ++r)
            c->match(1, r, [r](FicheMatch& f) { f.Dates[2] = QStringLiteral("fiche %1").arg(r); });
        QTest::mouseClick(e.valid, Qt::LeftButton);
        for (int r = 1; r <= 6; ++r)
            EXPECT_EQ(ficheDOrigine(r), QStringLiteral("fiche %1").arg(r)) << r;
        EXPECT_EQ(TexteUtile(k.cle == 9 ? c->lireMatch(1, 3).Terrain : c->lireMatch(1, 3).ScoreFinalA), k.apres[0]);
    }
}

TEST_F(TriJx, DansUnNiveauLeTriResteDansUneSeulePhase)
{
    jx& e = ouvrirSaisie(3, 4, 4, false);
    montrer("Niveau n° 1");
    ASSERT_EQ(g().nombreLignes(), 12);
    for (int r = 1; r <= 12; ++r)
        g().definirTexte(2, r, QStringLiteral("%1:00").arg(r + 8, 2, 10, QChar(u'0')));
    const QStringList avant = colonne(2, 1, 12);
    DialoguesDuTest().viderJournal();

    // Rows 3 to 6 overlap the first two phases: refused.
    for (const auto& [l1, l2] : {std::pair{3, 6}, std::pair{7, 10}}) {
        SCOPED_TRACE(l1);
        selectionner(2, l1, 2, l2);
        clicDroit(2, l1);
        ASSERT_EQ(messages(),
                  QStringList{"Votre sélection chevauche 2 ou 3 phases.\r\n\r\nSélectionnez uniquement une plage à "
                              "l'intérieur d'une seule phase svp."});
        EXPECT_EQ(DialoguesDuTest().dernier().icone, Icone::Critique);
        EXPECT_FALSE(g().blocSelectionne());
        EXPECT_EQ(colonne(2, 1, 12), avant);
        DialoguesDuTest().viderJournal();
    }

    // Rows 5 to 8, the second phase (descending), and rows 9 to 12, the
    // third (ascending): sorted; the red lines still part the phases.
    for (int l1 : {5, 9}) {
        selectionner(2, l1, 2, l1 + 3);
        clicDroit(2, l1);
        EXPECT_TRUE(messages().isEmpty());
    }
    EXPECT_EQ(colonne(2, 5, 8), (QStringList{"16:00", "15:00", "14:00", "13:00"}));
    EXPECT_EQ(colonne(2, 9, 12), (QStringList{"17:00", "18:00", "19:00", "20:00"}));
    for (int r = 1; r <= 12; ++r)
        EXPECT_EQ(traitRouge(g(), r), r == 5 || r == 9) << r;
    EXPECT_TRUE(e.GrilleModifiee);
}

TEST_F(TriJx, UnClicDroitSansSelectionMontreLesMemesNomsQuelleQueSoitLaCasse)
{
    jx& e = ouvrirSaisie(1, 2, 4, false);
    const QString equipe = g().texte(3, 1);
    ASSERT_FALSE(equipe.isEmpty());
    // The same team written in small letters in another row.
    int ailleurs = 0;
    for (int r = 2; r <= 6 && !ailleurs; ++r)
        if (g().texte(8, r) == equipe)
            ailleurs = r;
    ASSERT_GT(ailleurs, 0);
    g().definirTexte(8, ailleurs, equipe.toLower());
    std::set<std::pair<int, int>> attendus;
    for (int r = 1; r <= 6; ++r)
        for (int col : {3, 8})
            if (g().texte(col, r).compare(equipe, Qt::CaseInsensitive) == 0)
                attendus.insert({col, r});
    ASSERT_GE(attendus.size(), 3u);

    clic(2, 6, Qt::LeftButton);
    clicDroit(3, 1);
    EXPECT_EQ(selection(), attendus);
    EXPECT_EQ(g().couleurSelection(), CouleurJx::Rouge);
    EXPECT_FALSE(e.GrilleModifiee);

    // An official: referees, delegates, assessors, pitches and dates.
    g().definirTexte(11, 1, "Dupont");
    g().definirTexte(16, 2, "DUPONT");
    g().definirTexte(9, 3, "dupont");
    g().definirTexte(19, 4, "Dupont");
    g().definirTexte(11, 5, "Dupuis");
    const QStringList equipes = colonne(3, 1, 6);
    // The cells found are no block: another right click finds again.
    clicDroit(11, 1);
    EXPECT_EQ(selection(), (std::set<std::pair<int, int>>{{11, 1}, {16, 2}, {9, 3}, {19, 4}}));
    EXPECT_EQ(colonne(3, 1, 6), equipes);

    // A score cell is no name: the selection stays; an empty name clears it.
    clicDroit(4, 1);
    EXPECT_EQ(selection(), (std::set<std::pair<int, int>>{{11, 1}, {16, 2}, {9, 3}, {19, 4}}));
    clicDroit(11, 6);
    EXPECT_TRUE(selection().empty());
    EXPECT_EQ(colonne(3, 1, 6), equipes);
}

TEST_F(TriJx, UnClicSurUnEnteteNeTrieJamais)
{
    creer(1, 2, 4);
    marquerMatchs(Horaires, Terrains);
    ouvrir();
    QHeaderView* h = g().horizontalHeader();
    for (int col : {2, 9}) {
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(col - 1) + h->sectionSize(col - 1) / 2, 5));
        EXPECT_EQ(colonne(2, 1, 6), Horaires) << col;
    }
}

TEST_F(TriJx, UnTourEnDeuxManchesGardeSaSeparationApresUnTri)
{
    ouvrirSaisie(6, 4, 4, false);   // quarter-finals over two legs
    montrer("1/4 de finale");
    ASSERT_EQ(g().nombreLignes(), 8);
    for (int r = 1; r <= 8; ++r)
        g().definirTexte(2, r, QStringLiteral("%1:00").arg(r + 9));
    auto separations = [&] {
        QVector<int> l;
        for (int r = 1; r <= g().nombreLignes(); ++r) {
            const std::optional<Bordure> b = g().format(3, r).bordures[3];
            if (b && b->style != 0 && b->couleur == CouleurJx::Bleu)
                l << r;
        }
        return l;
    };
    ASSERT_EQ(separations(), QVector<int>{4});
    selectionner(2, 3, 2, 6);
    clicDroit(2, 3);
    EXPECT_EQ(colonne(2, 3, 6), (QStringList{"15:00", "14:00", "13:00", "12:00"}));
    EXPECT_EQ(separations(), QVector<int>{4});
}

TEST_F(TriJx, LaPhaseFinaleDuTournoiPredefiniNeSeTriePas)
{
    jx& e = ouvrirSaisie(5, 4, 4, false);
    montrer("Phase finale");
    for (int r = 3; r <= 6; ++r)
        g().definirTexte(2, r, QStringLiteral("%1:00").arg(r + 9));
    const QStringList avant = colonne(2, 1, 10);
    selectionner(2, 3, 2, 6);
    clicDroit(2, 3);
    EXPECT_EQ(colonne(2, 1, 10), avant);
    EXPECT_FALSE(e.GrilleModifiee);
    // The click did not count: the first sort of a group is descending.
    montrer("Groupe 01");
    for (int r = 3; r <= 6; ++r)
        g().definirTexte(2, r, QStringLiteral("%1:00").arg(r + 9));
    selectionner(2, 3, 2, 6);
    clicDroit(2, 3);
    EXPECT_EQ(colonne(2, 3, 6), (QStringList{"15:00", "14:00", "13:00", "12:00"}));
}
