// Teams swapped between groups and renamed everywhere the competition
// names them.

#include "engine/Essais.h"

#include "core/Competition.h"
#include "core/Compositions.h"
#include "core/Equipes.h"
#include "core/Erreur.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Textes.h"
#include "support/DialoguesScriptes.h"

#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Reads two bytes at the given position of a record as a little-endian signed 16-bit value, so
// single fields can be checked without decoding the whole record.
qint16 entier16(const QByteArray& o, int position)
{
    return qFromLittleEndian<qint16>(o.constData() + position);
}

// Four groups of five teams; Lions is team 2 of group 1 (team number 2),
// Tigres team 4 of group 3 (team number 14); their matches in their groups
// and in a final phase, and a team really named "TMZP" in group 2.
std::unique_ptr<CompetitionEssai> quatreGroupes()
{
    // Four groups of five teams. Each group file holds its teams' records back to back, so team n
    // sits at byte (n - 1) * LigneClassement::Longueur.
    auto c = std::make_unique<CompetitionEssai>(7, 4, 5);
    ecrireCriteres(*c);
    QByteArray g1 = c->lire("CLASSE01");
    LigneClassement lions = lireEquipe(*c, 1, 2);
    lions.NomEquipe = QStringLiteral("Lions");
    // Matches played and a first counter are set so the swap test can see that the whole record
    // moves, not only the name.
    lions.Joues = 3;
    lions.Compteurs[0] = 7;
    g1.replace(LigneClassement::Longueur, LigneClassement::Longueur, EncoderEnregistrement(lions));
    c->ecrire("CLASSE01", g1);
    QByteArray g3 = c->lire("CLASSE03");
    LigneClassement tigres = lireEquipe(*c, 3, 4);
    tigres.NomEquipe = QStringLiteral("Tigres");
    g3.replace(3 * LigneClassement::Longueur, LigneClassement::Longueur, EncoderEnregistrement(tigres));
    c->ecrire("CLASSE03", g3);
    QByteArray g2 = c->lire("CLASSE02");
    LigneClassement tmzp = lireEquipe(*c, 2, 1);
    tmzp.NomEquipe = QStringLiteral("TMZP");
    g2.replace(0, LigneClassement::Longueur, EncoderEnregistrement(tmzp));
    c->ecrire("CLASSE02", g2);

    // Group 1 names Lions twice, once as "LIONS " with other capitals and a trailing blank, so the
    // swap has to find a team whatever its case and trailing blanks. This first match also carries
    // a score.
    ecrireMatchs(*c, 1, {fiche("Lions", "Équipe 1.1", "2", "1"), fiche("Équipe 1.3", "LIONS ")});
    ecrireMatchs(*c, 2, {fiche("TMZP", "Équipe 2.2")});
    ecrireMatchs(*c, 3, {fiche("Tigres", "Équipe 3.1"), fiche("Équipe 3.2", "Équipe 3.3")});
    ecrireMatchs(*c, 4, {fiche("Équipe 4.1", "Équipe 4.2")});
    // Phase 5 holds a final-phase match between the two teams to be swapped, plus one involving
    // TMZP that must stay as it is.
    ecrireMatchs(*c, 5, {fiche("Lions", "Tigres", "1", "0"), fiche("TMZP", "Équipe 4.1")});
    // Twenty player records filled with 'j'; they are compared byte for byte after the swap to
    // show that the player file is not touched.
    c->ecrire("JoueursButeurs", QByteArray(20 * JoueursEquipe::Longueur, 'j'));
    EXPECT_TRUE(OuvrirCompetition());
    return c;
}

} // namespace

TEST(EchangerEquipes, ChaqueEquipePrendLaPlaceDeLAutreAvecSonEnregistrement)
{
    auto c = quatreGroupes();
    const QByteArray joueurs = c->lire("JoueursButeurs");
    // Both names are given with other capitals or a trailing blank and still match.
    ASSERT_TRUE(EchangerEquipes(1, "lions", 3, "Tigres "));

    const QByteArray g1 = c->lire("CLASSE01").mid(LigneClassement::Longueur, LigneClassement::Longueur);
    EXPECT_EQ(g1.left(6), QByteArray("Tigres"));
    // After the swap, the value at offset 53 follows the group the record now sits in (1 here),
    // while the value at 67 keeps the team's own number (14 for Tigres).
    EXPECT_EQ(entier16(g1, 53), 1);
    EXPECT_EQ(entier16(g1, 67), 14);
    const QByteArray g3 = c->lire("CLASSE03").mid(3 * LigneClassement::Longueur, LigneClassement::Longueur);
    EXPECT_EQ(g3.left(5), QByteArray("Lions"));
    EXPECT_EQ(entier16(g3, 53), 3);
    EXPECT_EQ(entier16(g3, 67), 2);
    EXPECT_EQ(entier16(g3, 37), 3);   // played, counters: the whole record
    EXPECT_EQ(lireEquipe(*c, 3, 4).Compteurs[0], 7);

    // Reads match n of a phase and joins its two usable team names, so each check shows both sides
    // at once.
    auto equipes = [&](int phase, int n) {
        const FicheMatch f = lireMatch(*c, phase, n);
        return TexteUtile(f.EquipeA) + " - " + TexteUtile(f.EquipeB);
    };
    EXPECT_EQ(equipes(1, 1), "Tigres - Équipe 1.1");
    // The "LIONS " spelling is replaced as well.
    EXPECT_EQ(equipes(1, 2), "Équipe 1.3 - Tigres");
    EXPECT_EQ(equipes(3, 1), "Lions - Équipe 3.1");
    // Each side of the final-phase match takes the other team's name, which gives the reverse
    // pairing.
    EXPECT_EQ(equipes(5, 1), "Tigres - Lions");
    // A team really named "TMZP" is no placeholder.
    EXPECT_EQ(equipes(2, 1), "TMZP - Équipe 2.2");
    EXPECT_EQ(equipes(5, 2), "TMZP - Équipe 4.1");
    // The score stays as stored, trailing blanks included.
    EXPECT_EQ(lireMatch(*c, 1, 1).ScoreFinalA, "2  ");
    EXPECT_EQ(c->lire("JoueursButeurs"), joueurs);
}

TEST(EchangerEquipes, UneEquipeIntrouvableOuLeMemeGroupeNEcriventRien)
{
    auto c = quatreGroupes();
    // Every file a failed swap could touch: both groups' records and the match files of groups 1
    // and 3 and of the final phase.
    const QStringList fichiers = {"CLASSE01", "CLASSE03", "Groupe01", "Groupe03", "Groupe05"};
    QVector<QByteArray> avant;
    for (const QString& f : fichiers)
        avant.append(c->lire(f));
    // Four refusals follow: a name missing from group 3, a name missing from group 1, both teams
    // in the same group, and an empty name.
    EXPECT_FALSE(EchangerEquipes(1, "Lions", 3, "Pumas"));
    EXPECT_FALSE(EchangerEquipes(1, "Pumas", 3, "Tigres"));
    EXPECT_FALSE(EchangerEquipes(1, "Lions", 1, "Équipe 1.1"));
    EXPECT_FALSE(EchangerEquipes(1, "Lions", 3, ""));
    // Each file must read byte for byte as before, because a refused swap writes nothing at all.
    for (int i = 0; i < fichiers.size(); ++i)
        EXPECT_EQ(c->lire(fichiers[i]), avant[i]) << fichiers[i].toStdString();
}

TEST(RenommerEquipe, LesCompositionsSuiventLeNom)
{
    auto c = quatreGroupes();
    c->ecrire("Compo_Lions", QByteArray(CompoMatch::Longueur, 'a'));
    c->ecrire("Compo2_Lions", QByteArray(CompoMatch2::Longueur, 'b'));
    // An empty answer means no line-up file stands in the way of the new name.
    EXPECT_EQ(CompositionsEnTravers("Lions", "Panthères"), "");
    // The new name is used without its trailing blank, and the call returns the old name.
    EXPECT_EQ(RenommerEquipe(1, 2, "Panthères "), "Lions");
    // The line-up files move to the new name, so nothing remains under the old one.
    EXPECT_FALSE(QFile::exists(c->fichier("Compo_Lions")));
    EXPECT_EQ(c->lire("Compo_Panthères"), QByteArray(CompoMatch::Longueur, 'a'));
    EXPECT_EQ(c->lire("Compo2_Panthères"), QByteArray(CompoMatch2::Longueur, 'b'));
    EXPECT_EQ(TexteUtile(lireMatch(*c, 1, 2).EquipeB), "Panthères");
    EXPECT_EQ(TexteUtile(lireMatch(*c, 5, 1).EquipeA), "Panthères");

    // Only the letter case changes: the same files, renamed.
    EXPECT_EQ(CompositionsEnTravers("Panthères", "PANTHÈRES"), "");
    RenommerEquipe(1, 2, "PANTHÈRES");
    EXPECT_EQ(c->lire("Compo_PANTHÈRES"), QByteArray(CompoMatch::Longueur, 'a'));
}

TEST(RenommerEquipe, DesCompositionsDuNouveauNomArretentToutAvantDEcrire)
{
    auto c = quatreGroupes();
    c->ecrire("Compo_Lions", QByteArray(CompoMatch::Longueur, 'a'));
    // Written in lower case: the check must find it whatever the case and report it under the
    // expected spelling.
    c->ecrire("compo2_pumas", QByteArray(CompoMatch2::Longueur, 'p'));
    EXPECT_EQ(CompositionsEnTravers("Lions", "Pumas"), "Compo2_Pumas");
    // Even a team without line-ups would take the other team's.
    EXPECT_EQ(CompositionsEnTravers("Équipe 1.1", "Pumas"), "Compo2_Pumas");

    const QByteArray classe = c->lire("CLASSE01");
    const QByteArray matchs = c->lire("Groupe01");
    // The rename must throw before writing anything; reaching the next line means it went through.
    try {
        RenommerEquipe(1, 2, "Pumas");
        ADD_FAILURE() << "renamed over another team's line-ups";
    } catch (const Erreur& e) {
        // Error 58 is raised, and the conflicting file is named in the description.
        EXPECT_EQ(e.numero(), 58);
        EXPECT_TRUE(e.description().contains("Compo2_Pumas"));
    }
    // The group and match files, and the team's own line-up, are left exactly as they were.
    EXPECT_EQ(c->lire("CLASSE01"), classe);
    EXPECT_EQ(c->lire("Groupe01"), matchs);
    EXPECT_TRUE(QFile::exists(c->fichier("Compo_Lions")));
}

TEST(NomEquipePris, UnNomPorteParUneAutreEquipe)
{
    auto c = quatreGroupes();
    // Names are compared without regard to case or trailing blanks; Tigres, in group 3, is another
    // team.
    EXPECT_TRUE(NomEquipePris("tigres ", 1, 2));
    // A team's own name does not count as taken for itself: team 2 of group 1 is Lions.
    EXPECT_FALSE(NomEquipePris("LIONS", 1, 2));
    // The same name asked for team 3 of group 1 is taken, since Lions holds it.
    EXPECT_TRUE(NomEquipePris("LIONS", 1, 3));
    EXPECT_FALSE(NomEquipePris("Pumas", 1, 2));
}
