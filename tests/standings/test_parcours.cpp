// The main road from a fresh start: a competition of two groups of four is
// created, opened, every result is written into its match record, and the
// standings screen shows each group in the order worked out by hand under
// the default points scale (3 a win, 2 a draw, 1 a defeat) and criteria.

#include "core/Competition.h"
#include "core/Encodage.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Textes.h"
#include "home/Creation.h"
#include "platform/Grille.h"
#include "standings/FCLASS.h"
#include "support/DialoguesScriptes.h"
#include "support/DossierTemporaire.h"
#include "support/CompetitionEssai.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMap>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The goals of each team of a pair, keyed by "A|B" in either order.
using Resultats = QMap<QString, QPair<int, int>>;

void ecrireResultats(int groupe, const Resultats& r)
{
    GroupeCourant = groupe;
    OuvrirGroupe(0);
    const int n = static_cast<int>(Fichiers::NombreEnregistrements(NumeroFichier::Groupe));
    ASSERT_EQ(n, 6);
    for (int m = 1; m <= n; ++m) {
        FicheMatch f;
        Fichiers::Lire(NumeroFichier::Groupe, m, f);
        const QString a = TexteUtile(f.EquipeA), b = TexteUtile(f.EquipeB);
        if (r.contains(a + u'|' + b)) {
            const QPair<int, int> s = r.value(a + u'|' + b);
            f.ScoreFinalA = QString::number(s.first);
            f.ScoreFinalB = QString::number(s.second);
        } else {
            ASSERT_TRUE(r.contains(b + u'|' + a)) << a.toStdString() << " - " << b.toStdString();
            const QPair<int, int> s = r.value(b + u'|' + a);
            f.ScoreFinalA = QString::number(s.second);
            f.ScoreFinalB = QString::number(s.first);
        }
        Fichiers::Ecrire(NumeroFichier::Groupe, m, f);
    }
}

} // namespace

TEST(ParcoursComplet, DeuxGroupesDeQuatreCreesJouesEtClasses)
{
    ReinitialiserEtatCompetition();
    DossierTemporaire dossier;
    QFile::copy(QStringLiteral(PEL_SOURCE_DATA_DIR "/messages.txt"), dossier.fichier("messages.txt"));
    DossierCourant = dossier.chemin();

    // Creation: the folder, each group, the competition-wide files.
    CompetitionEnCreation c;
    c.nom = QStringLiteral("Coupe d'été");
    c.chemin = CreerDossierCompetition(dossier.chemin(), c.nom + QStringLiteral("~KVX"));
    ASSERT_FALSE(c.chemin.isEmpty());
    c.mode = 1;
    c.G = 2;
    c.T = 4;
    int compteur = 0;
    EcrireGroupe(c, 1, {"Rennes", "Nantes", "Brest", "Lorient"}, compteur);
    EcrireGroupe(c, 2, {"Lyon", "Nice", "Lens", "Saint-Étienne"}, compteur);
    EcrireFinCreation(c);
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0) << DialoguesDuTest().resume().toStdString();

    // Opening, as the list of competitions opens it; the match grid then
    // knows the matches of a group.
    Fichiers::FermerTout();
    DossierCompetition = c.nom + QStringLiteral("~KVX");
    NomCompetition = c.nom;
    ASSERT_TRUE(OuvrirCompetition());
    NbMatchsGroupe = NbEquipesGroupe * (NbEquipesGroupe - 1) / 2;

    // Every result.
    ecrireResultats(1, {{"Rennes|Nantes", {2, 1}}, {"Rennes|Brest", {0, 0}}, {"Rennes|Lorient", {1, 3}},
                        {"Nantes|Brest", {2, 0}}, {"Nantes|Lorient", {1, 0}}, {"Brest|Lorient", {2, 2}}});
    ecrireResultats(2, {{"Lyon|Nice", {1, 0}}, {"Lyon|Lens", {0, 2}}, {"Lyon|Saint-Étienne", {3, 0}},
                        {"Nice|Lens", {2, 1}}, {"Nice|Saint-Étienne", {2, 0}}, {"Lens|Saint-Étienne", {0, 1}}});
    GroupeCourant = 1;
    OuvrirGroupe(0);

    // By hand, group 1: Nantes 7 (+2); Lorient 6 (+1) and Rennes 6 (-1);
    // Brest 5. Group 2: Lyon and Nice 7 with +2 each, Lyon having won their
    // match 1-0; Lens 5 (0) before Saint-Étienne 5 (-4).
    QStringList equipes, points, places, differences, particulieres, joues;
    QTimer::singleShot(0, [&] {
        auto* f = dynamic_cast<FCLASS*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        f->Lv->setCurrentIndex(0);
        const Grille& g = *f->G2;
        for (int r = 1; r <= g.nombreLignes(); ++r) {
            places << g.texte(1, r) + u'/' + g.texte(2, r);
            equipes << g.texte(3, r);
            points << g.texteAffiche(4, r);
            joues << g.texte(5, r);
            differences << g.texte(11, r);
            particulieres << g.texte(12, r);
        }
        f->close();
    });
    AfficherFCLASS();

    EXPECT_EQ(equipes, QStringList({"Nantes", "Lorient", "Rennes", "Brest", "Lyon", "Nice", "Lens", "Saint-Étienne"}));
    EXPECT_EQ(places, QStringList({"1/1", "2/1", "3/1", "4/1", "1/2", "2/2", "3/2", "4/2"}));
    EXPECT_EQ(points, QStringList({"7", "6", "6", "5", "7", "7", "5", "5"}));
    EXPECT_EQ(joues, QStringList(8, "3"));
    EXPECT_EQ(differences, QStringList({"2", "1", "-1", "-2", "2", "2", "0", "-4"}));
    EXPECT_EQ(particulieres, QStringList({"", "2", "-2", "", "1", "-1", "-1", "1"}));

    // The window is unloaded and the phase that was open is open again.
    EXPECT_EQ(FCLASSCharge(), nullptr);
    EXPECT_EQ(GroupeCourant, 1);
    EXPECT_TRUE(Fichiers::Chemin(NumeroFichier::Classe).endsWith("CLASSE01"));
}
