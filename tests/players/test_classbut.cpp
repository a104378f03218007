// The player rankings: the plain ranking over the player files, and the
// window "classbut" driven as a user would (themes, one team or all, every
// name, tie colours, options stored, closing).

#include "EssaisJoueurs.h"

#include "core/Fichiers.h"
#include "core/Options.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "engine/ClassementJoueurs.h"
#include "engine/Recherches.h"
#include "platform/Grille.h"
#include "players/classbut.h"
#include "support/DialoguesScriptes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace essais_joueurs;

namespace {

constexpr qint32 Couleur1 = CouleurRVB(252, 252, 224);
constexpr qint32 Couleur2 = CouleurRVB(246, 254, 248);
constexpr qint32 Blanc = CouleurRVB(255, 255, 255);
constexpr qint32 Bleu = CouleurRVB(0, 0, 255);
constexpr qint32 GrisClair = CouleurRVB(192, 192, 192);

// Two groups of two teams: "Équipe 1.1" (team 1), "Équipe 1.2" (2),
// "Équipe 2.1" (3), "Équipe 2.2" (4).
class ClassementDesJoueurs : public ::testing::Test
{
protected:
    CompetitionEssai c{1, 2, 2};
    DialoguesScriptes& d = DialoguesDuTest();
    std::unique_ptr<classbut> f;

    void joueurs(int equipe, const QVector<Joueur>& liste) { ecrireJoueurs(c, 4, equipe, liste); }

    classbut& ouvrirFenetre()
    {
        EXPECT_TRUE(ouvrir());
        f = std::make_unique<classbut>();
        f->Form_Load();
        return *f;
    }

    void choisirTheme(int theme)
    {
        f->Cbc->setFocus();
        while (f->Cbc->currentIndex() > theme)
            QTest::keyClick(f->Cbc, Qt::Key_Up);
        while (f->Cbc->currentIndex() < theme)
            QTest::keyClick(f->Cbc, Qt::Key_Down);
    }

    QStringList colonne(int col) const
    {
        QStringList r;
        for (int l = 1; l <= f->G1->nombreLignes(); ++l)
            r << f->G1->texte(col, l);
        return r;
    }

    ParametresGeneraux optionsGenerales() const
    {
        ParametresGeneraux p;
        DecoderEnregistrement(p, Fichiers::LireOctets(NumeroFichier::ParametresGeneraux, 1));
        return p;
    }
};

} // namespace

// The plain ranking, over the whole competition and over one team.
TEST_F(ClassementDesJoueurs, RangsResumesEtTitresDuClassementSansFenetre)
{
    joueurs(1, {buteur("Zoé", 4), buteur("albert", 3), buteur("Bruno", 3), buteur("", 9), buteur("Nul", 0)});
    joueurs(3, {buteur("Yann", 3), buteur("Marc", 1)});
    ASSERT_TRUE(ouvrir());
    GroupeCourant = 2;
    OuvrirGroupe(0);

    OptionsClassementJoueurs o;
    TableJoueurs t = ClasserJoueurs(o);
    QStringList noms, equipes;
    QVector<int> places, couleurs, groupes;
    for (const LigneJoueur& l : t.lignes) {
        noms << t.nom(l);
        equipes << t.equipe(l);
        places << l.place;
        couleurs << l.couleur;
        groupes << t.groupe(l);
    }
    // A slot without a name is never listed; ties go by name ignoring case.
    EXPECT_EQ(noms, QStringList({"Zoé", "albert", "Bruno", "Yann", "Marc"}));
    EXPECT_EQ(places, QVector<int>({1, 2, 2, 2, 5}));
    EXPECT_EQ(couleurs, QVector<int>({0, 1, 1, 1, 0}));
    EXPECT_EQ(equipes, QStringList({"Équipe 1.1", "Équipe 1.1", "Équipe 1.1", "Équipe 2.1", "Équipe 2.1"}));
    EXPECT_EQ(groupes, QVector<int>({1, 1, 1, 2, 2}));
    EXPECT_EQ(t.resume, "14 buts pour 5 buteurs");
    EXPECT_EQ(t.titre, "Classement \"Buteurs\" du tournoi");
    // The phase open before is open again.
    EXPECT_EQ(GroupeCourant, 2);
    EXPECT_EQ(Fichiers::Chemin(NumeroFichier::Classe), CheminDansCompetition("CLASSE02"));

    // One team, every name: the player at 0 counts, but not in the average.
    o.theme = ThemeJoueurs::FairPlay;
    o.equipe = 3;
    o.tousLesNoms = true;
    t = ClasserJoueurs(o);
    ASSERT_EQ(t.lignes.size(), 2);
    EXPECT_EQ(t.titre, "Classement \"Fair-Play\"Équipe 2.1  (Groupe 2)");
    EXPECT_EQ(t.resume, "Total : 0  (pour Fair-Play) concernant 0 joueur(s) ");
    EXPECT_EQ(t.lignes[0].place, 1);   // both at 0: one shared place
    EXPECT_EQ(t.lignes[1].place, 1);
}

// Several themes ranked from one reading give each theme's own ranking; a
// player file changed between two rankings is read again.
TEST_F(ClassementDesJoueurs, PlusieursThemesDUneLectureEtFichiersChanges)
{
    const auto joueur = essais_joueurs::joueurCompte;
    joueurs(1, {joueur("Zoé", 2, 1, 0, 3), joueur("albert", 2, 0, 1, 0), joueur("Éric", 0, 4, 1, 3)});
    joueurs(3, {joueur("bruno", 2, 4, 2, 0), joueur("Albert", 0, 1, 0, 1)});
    ASSERT_TRUE(ouvrir());

    auto lignes = [](const TableJoueurs& t) {
        QStringList r;
        for (const LigneJoueur& l : t.lignes)
            r << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                     .arg(t.nom(l)).arg(l.valeur).arg(t.equipe(l)).arg(t.groupe(l)).arg(l.place).arg(l.couleur)
                     .arg(l.nouveauBloc).arg(l.sansValeur);
        return r << t.resume << t.titre;
    };
    QVector<int> themes;
    for (int theme = 0; theme < ThemeJoueurs::Nombre; ++theme)
        themes << theme;
    for (const auto& [equipe, tous] : {std::pair{0, true}, std::pair{0, false}, std::pair{3, true}}) {
        const QVector<TableJoueurs> tables = ClasserJoueurs(themes, equipe, tous);
        ASSERT_EQ(tables.size(), themes.size());
        for (int theme : themes)
            EXPECT_EQ(lignes(tables[theme]), lignes(ClasserJoueurs(OptionsClassementJoueurs{theme, equipe, tous})))
                << "thème " << theme << ", équipe " << equipe;
    }
    // Ties by name whatever the case, then in file order.
    EXPECT_EQ(lignes(ClasserJoueurs(OptionsClassementJoueurs{ThemeJoueurs::Buteurs, 0, true})).mid(0, 5),
              QStringList({"albert|2|Équipe 1.1|1|1|0|0|0", "bruno|2|Équipe 2.1|2|1|0|0|0", "Zoé|2|Équipe 1.1|1|1|0|0|0",
                           "Albert|0|Équipe 2.1|2|4|1|1|1", "Éric|0|Équipe 1.1|1|4|1|0|1"}));

    // The same players read again after a change of one counter and one name.
    joueurs(3, {joueur("bruno", 5, 4, 2, 0), joueur("Alberte", 0, 1, 0, 1)});
    const QVector<TableJoueurs> apres = ClasserJoueurs({ThemeJoueurs::Buteurs}, 0, true);
    ASSERT_EQ(apres.size(), 1);
    EXPECT_EQ(lignes(apres[0]).mid(0, 5),
              QStringList({"bruno|5|Équipe 2.1|2|1|0|0|0", "albert|2|Équipe 1.1|1|2|1|1|0", "Zoé|2|Équipe 1.1|1|2|1|0|0",
                           "Alberte|0|Équipe 2.1|2|4|0|1|1", "Éric|0|Équipe 1.1|1|4|0|0|1"}));
}

// Counters at both ends of their range, negative ones and ties: each
// ranking is the order TrierJoueurs gives the same rows, and the orders
// without rows list the same players with the same teams.
TEST_F(ClassementDesJoueurs, ValeursExtremesDansLOrdreDuTriEtOrdresSansLignes)
{
    auto joueur = [](const QString& nom, qint16 buts, qint16 cj) {
        Joueur j = buteur(nom, buts);
        j.cj = cj;
        return j;
    };
    joueurs(1, {joueur("Zoé", 32767, -32768), joueur("albert", -3, 5), joueur("Bruno", 0, 32767),
                joueur("éric", 5, -1)});
    joueurs(3, {joueur("Yann", -32768, 0), joueur("Marc", 5, 5), joueur("Émile", -3, -1)});
    ASSERT_TRUE(ouvrir());

    const QVector<int> themes = {ThemeJoueurs::Buteurs, ThemeJoueurs::CartonsJaunes};
    for (bool tous : {true, false}) {
        const QVector<TableJoueurs> tables = ClasserJoueurs(themes, 0, tous);
        const OrdresJoueurs ordres = OrdonnerJoueurs(themes, tous);
        ASSERT_EQ(tables.size(), 2);
        ASSERT_EQ(ordres.ordres.size(), 2);
        for (int k = 0; k < 2; ++k) {
            TableJoueurs triees = tables[k];
            std::reverse(triees.lignes.begin(), triees.lignes.end());
            TrierJoueurs(triees, themes[k]);
            QStringList attendu, classe, sansLignes;
            for (const LigneJoueur& l : triees.lignes)
                attendu << triees.nom(l) + u'|' + QString::number(l.valeur) + u'|' + triees.equipe(l);
            for (const LigneJoueur& l : tables[k].lignes)
                classe << tables[k].nom(l) + u'|' + QString::number(l.valeur) + u'|' + tables[k].equipe(l);
            for (int i : ordres.ordres[k]) {
                sansLignes << ordres.noms[i] + u'|' + QString::number(ordres.compteurs[i][themes[k]]) + u'|'
                                  + ordres.nomsEquipes[ordres.equipes[i]];
            }
            EXPECT_EQ(classe, attendu) << "thème " << themes[k] << (tous ? ", tous" : "");
            EXPECT_EQ(sansLignes, classe) << "thème " << themes[k] << (tous ? ", tous" : "");
        }
    }
    // The goals, most first, ties by name; Bruno's 0 only with every name.
    QStringList buteurs;
    const TableJoueurs t = ClasserJoueurs(OptionsClassementJoueurs{ThemeJoueurs::Buteurs, 0, true});
    for (const LigneJoueur& l : t.lignes)
        buteurs << t.nom(l);
    EXPECT_EQ(buteurs, QStringList({"Zoé", "éric", "Marc", "Bruno", "albert", "Émile", "Yann"}));
}

TEST(ClassementJoueursTextes, ResumesEtMoyenne)
{
    struct Cas
    {
        int theme;
        qint32 somme;
        int avec, sans;
        const char* attendu;
    };
    const Cas cas[] = {
        {ThemeJoueurs::Buteurs, 30, 12, 2, "30 buts pour 12 buteurs et 2 joueurs sans but soit 14 inscrits"},
        {ThemeJoueurs::Buteurs, 1, 1, 1, "1 buts pour 1 buteur et 1 joueur sans but soit 2 inscrits"},
        {ThemeJoueurs::Buteurs, 0, 0, 0, "0 buts pour 0 buteur"},
        {ThemeJoueurs::Jonglerie, 5, 2, 3,
         "Total : 5  (pour Jonglerie) concernant 2 joueur(s) soit une moyenne de 2.50 par joueur"},
        {ThemeJoueurs::MeilleurGardien, 0, 0, 0, "Total : 0  (pour Meilleur gardien) concernant 0 joueur(s) "},
    };
    for (const Cas& k : cas)
        EXPECT_EQ(ResumeClassementJoueurs(k.theme, k.somme, k.avec, k.sans), QString::fromUtf8(k.attendu));
    EXPECT_EQ(TitreClassementJoueurs(ThemeJoueurs::ButeursCsc) + " du tournoi",
              "Classement \"Buteurs contre leur camp\" du tournoi");
    EXPECT_EQ(TitreClassementJoueurs(ThemeJoueurs::CartonsRouges, "  Lens ", 0), "Classement \"Cartons Rouges\"Lens");
}

// Cards rank the fewest first; with every name, the players without a card
// come first, light grey and not bold; equal values go by name.
TEST_F(ClassementDesJoueurs, CartonsJaunesLesMoinsNombreuxDAbord)
{
    joueurs(1, {cartons("Dupont", 2), cartons("Aubert", 1), cartons("Carel", 0), cartons("blanc", 1)});
    joueurs(2, {cartons("Adam", 0), cartons("Zidi", 3)});
    ouvrirFenetre();
    choisirTheme(ThemeJoueurs::CartonsJaunes);
    EXPECT_EQ(f->Cbc->currentText(), "Cartons Jaunes");
    EXPECT_EQ(colonne(2), QStringList({"Aubert", "blanc", "Dupont", "Zidi"}));
    EXPECT_EQ(colonne(3), QStringList({"1", "1", "2", "3"}));
    EXPECT_EQ(f->G1->texte(3, 0), "Nombre");

    f->Chkb->click();
    EXPECT_EQ(colonne(2), QStringList({"Adam", "Carel", "Aubert", "blanc", "Dupont", "Zidi"}));
    EXPECT_EQ(colonne(1), QStringList({"1", "1", "3", "3", "5", "6"}));
    for (int r : {1, 2}) {
        EXPECT_EQ(f->G1->couleurTexte(3, r), GrisClair) << r;
        EXPECT_FALSE(*f->G1->format(3, r).gras) << r;
    }
    for (int r : {3, 6}) {
        EXPECT_EQ(f->G1->couleurTexte(3, r), Bleu) << r;
        EXPECT_TRUE(*f->G1->format(3, r).gras) << r;
    }
    // The choice is stored at once in the competition's options.
    Parametres p;
    DecoderEnregistrement(p, c.lire("Para.XKV"));
    EXPECT_EQ(p.entier(Parametres::TousLesNoms), 1);
}

// Places shared, blocks in alternating colours with a blue line above
// each new block, the shared place shown once.
TEST_F(ClassementDesJoueurs, ExAequoEnCouleursEtPlacesPartagees)
{
    joueurs(1, {buteur("Alpha", 4), buteur("Bravo", 3), buteur("Charlie", 3)});
    joueurs(4, {buteur("Delta", 3), buteur("Echo", 1)});
    classbut& w = ouvrirFenetre();
    ASSERT_TRUE(w.ChkCo->isChecked());   // colours shown by default
    EXPECT_EQ(colonne(1), QStringList({"1", "2", "2", "2", "5"}));
    const QVector<qint32> fonds = {Couleur1, Couleur2, Couleur2, Couleur2, Couleur1};
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(w.G1->couleurFond(2, r), fonds[r - 1]) << r;
        const std::optional<Bordure> haut = w.G1->format(4, r).bordures[1];
        const bool ligneBleue = haut && haut->style == 1 && haut->couleur == Bleu;
        EXPECT_EQ(ligneBleue, r == 2 || r == 5) << r;
    }
    EXPECT_EQ(w.G1->fusionColonne(1), 1);
    EXPECT_TRUE(w.LbCoul[0]->isVisibleTo(&w));

    // Colours off: the places stay, the rows go white; the switch is stored.
    w.ChkCo->click();
    EXPECT_EQ(colonne(1), QStringList({"1", "2", "2", "2", "5"}));
    EXPECT_EQ(w.G1->couleurFond(2, 3), Blanc);
    EXPECT_FALSE(w.LbCoul[0]->isVisibleTo(&w));
    EXPECT_EQ(optionsGenerales().entier(ParametresGeneraux::CouleursClassbut), 0);

    // A new first colour, chosen on the swatch, is stored and painted.
    w.ChkCo->click();
    d.prevoirCouleur(CouleurRVB(1, 2, 3));
    QTest::mouseClick(w.LbCoul[0], Qt::LeftButton);
    EXPECT_EQ(optionsGenerales().entier(ParametresGeneraux::CouleurExAequoClassbut1), CouleurRVB(1, 2, 3));
    EXPECT_EQ(w.G1->couleurFond(2, 1), CouleurRVB(1, 2, 3));
}

// A one-row ranking has no place and no colour; one team mode lists the
// team chosen, titled with its group, without team and group columns.
TEST_F(ClassementDesJoueurs, UneEquipeEtUnSeulJoueur)
{
    joueurs(3, {buteur("Seul", 2)});
    joueurs(1, {buteur("Autre", 5)});
    classbut& w = ouvrirFenetre();
    w.ChkT->click();   // one team: the first of the list is chosen
    EXPECT_TRUE(w.lm->isEnabled());
    EXPECT_FALSE(w.ChkC[0]->isEnabled());
    EXPECT_EQ(w.lm->count(), 4);
    EXPECT_EQ(colonne(2), QStringList({"Autre"}));

    w.lm->setCurrentRow(2);
    EXPECT_EQ(w.Lbl->text(), "Classement \"Buteurs\"Équipe 2.1  (Groupe 2)");
    EXPECT_EQ(colonne(2), QStringList({"Seul"}));
    EXPECT_EQ(w.G1->texte(1, 1), "");
    EXPECT_EQ(w.G1->couleurFond(2, 1), Blanc);
    EXPECT_TRUE(w.G1->colonneMasquee(4));
    EXPECT_TRUE(w.G1->colonneMasquee(5));
    EXPECT_EQ(w.resul->text(), "2 buts pour 1 buteur");

    w.ChkT->click();   // whole competition again
    EXPECT_FALSE(w.G1->colonneMasquee(4));
    EXPECT_EQ(colonne(2), QStringList({"Autre", "Seul"}));
}

// The whole competition's own goals; columns shown or hidden by their boxes.
TEST_F(ClassementDesJoueurs, ButeursCscDuTournoiEtColonnes)
{
    Joueur a;
    a.nom = "Martin";
    a.csc = 2;
    Joueur b;
    b.nom = "Petit";
    b.csc = 1;
    joueurs(2, {a, b});
    classbut& w = ouvrirFenetre();
    choisirTheme(ThemeJoueurs::ButeursCsc);
    EXPECT_EQ(w.Lbl->text(), "Classement \"Buteurs contre leur camp\" du tournoi");
    EXPECT_EQ(colonne(2), QStringList({"Petit", "Martin"}));
    EXPECT_EQ(colonne(4), QStringList({"Équipe 1.2", "Équipe 1.2"}));
    EXPECT_EQ(w.resul->text(), "Total : 3  (pour Buteurs Csc) concernant 2 joueur(s) soit une moyenne de 1.50 par joueur");
    EXPECT_EQ(w.windowTitle(), "Essai");

    w.ChkC[1]->click();
    EXPECT_TRUE(w.G1->colonneMasquee(5));
    EXPECT_FALSE(w.G1->colonneMasquee(4));
}

// Opening repairs the missing tie colours; closing makes the group and
// team current again that were current when it opened.
TEST_F(ClassementDesJoueurs, OuvertureEtFermeture)
{
    joueurs(1, {buteur("Alpha", 1)});
    ASSERT_TRUE(ouvrir());
    TamponParametresGeneraux.fixerTexte(ParametresGeneraux::CouleurExAequoClassbut1, QString());
    TamponParametresGeneraux.fixerLong(ParametresGeneraux::CouleurExAequoClassbut2, -5);
    Fichiers::Ecrire(NumeroFichier::ParametresGeneraux, 1, TamponParametresGeneraux);
    GroupeCourant = 2;
    OuvrirGroupe(0);
    NomEquipeCourante = "Équipe 2.2";

    f = std::make_unique<classbut>();
    f->Form_Load();
    const ParametresGeneraux p = optionsGenerales();
    EXPECT_EQ(p.entier(ParametresGeneraux::CouleurExAequoClassbut1), Couleur1);
    EXPECT_EQ(p.entier(ParametresGeneraux::CouleurExAequoClassbut2), Couleur2);

    f->ChkT->click();   // the search of a team opens other groups
    f->lm->setCurrentRow(0);
    EXPECT_EQ(f->Lbl->text(), "Classement \"Buteurs\"Équipe 1.1  (Groupe 1)");
    f->close();
    EXPECT_EQ(GroupeCourant, 2);
    EXPECT_EQ(NomEquipeCourante, "Équipe 2.2");
    EXPECT_EQ(Fichiers::Chemin(NumeroFichier::Classe), CheminDansCompetition("CLASSE02"));

    // The help button and F1 open topic 25.
    f->bt[1]->click();
    EXPECT_EQ(d.dernier().genre, GenreDialogue::Aide);
    EXPECT_EQ(d.dernier().contexteAide, 25);
}
