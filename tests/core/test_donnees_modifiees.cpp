#include "core/DonneesModifiees.h"
#include "core/Enregistrements.h"
#include "core/Fichiers.h"
#include "core/Textes.h"
#include "support/DossierTemporaire.h"

#include <gtest/gtest.h>

// Each file of the competition's data raises the counter of its kind when a
// write changes its bytes, and only then.
TEST(DonneesModifiees, UneEcritureQuiChangeLesOctetsEstUneNouvelle)
{
    struct Cas
    {
        const char* nom;
        bool suivi;
        Donnees sorte;
    };
    const Cas cas[] = {
        {"CLASSE01", true, Donnees::Equipes},        {"classe12", true, Donnees::Equipes},
        {"Groupe03", true, Donnees::Matchs},         {"JoueursButeurs", true, Donnees::Joueurs},
        {"JoueursButeurs2", true, Donnees::Joueurs}, {"Compo_12", true, Donnees::Compositions},
        {"Compo2_3", true, Donnees::Compositions},   {"LesClubs", true, Donnees::Clubs},
        {"Groupe", false, Donnees::Matchs},          {"GroupeX1", false, Donnees::Matchs},
        {"Para.XKV", false, Donnees::Matchs},        {"LesArbitres", false, Donnees::Matchs},
    };
    DossierTemporaire d;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Donnees sorte = Donnees::Clubs;
        ASSERT_EQ(SorteDuFichier(d.fichier(QString::fromLatin1(c.nom)), sorte), c.suivi);
        if (c.suivi) {
            EXPECT_EQ(sorte, c.sorte);
        }

        Fichiers::Ouvrir(40, d.fichier(QString::fromLatin1(c.nom)), 4);
        DonneesVues vues({Donnees::Equipes, Donnees::Matchs, Donnees::Joueurs, Donnees::Compositions,
                          Donnees::Clubs});
        Fichiers::EcrireOctets(40, 2, QByteArray("abcd"));
        EXPECT_EQ(vues.nouvelles(), c.suivi);
        if (c.suivi) {
            EXPECT_TRUE(vues.nouvelles(c.sorte));
        }
        vues.aJour();
        // The same bytes again: nothing new.
        Fichiers::EcrireBloc(40, 1, QByteArray(4, '\0') + QByteArray("abcd"));
        EXPECT_FALSE(vues.nouvelles());
        // A rebuild that changes nothing, then one that removes a record.
        Fichiers::Reconstruire(40, {QByteArray(4, '\0'), QByteArray("abcd")});
        EXPECT_FALSE(vues.nouvelles());
        Fichiers::SupprimerEnregistrement(40, 1);
        EXPECT_EQ(vues.nouvelles(), c.suivi);
        vues.aJour();
        // Zeros written past the end grow the file: news.
        Fichiers::EcrireOctets(40, 5, QByteArray(4, '\0'));
        EXPECT_EQ(vues.nouvelles(), c.suivi);
        Fichiers::Fermer(40);
    }
}

// A window follows only its kinds; its own writes are no news to it, but
// what another window wrote before stays news.
TEST(DonneesModifiees, LesEcrituresPropresNEffacentPasLesNouvellesDesAutres)
{
    DonneesVues grille({Donnees::Matchs});
    DonneesVues saisies({Donnees::Joueurs, Donnees::Equipes});

    SignalerChangement({Donnees::Clubs});
    EXPECT_FALSE(grille.nouvelles());
    EXPECT_FALSE(saisies.nouvelles());

    {
        const EcrituresPropres propres(grille);
        SignalerChangement({Donnees::Matchs});
    }
    EXPECT_FALSE(grille.nouvelles());

    // Another window saves players, then the first saves its matches: the
    // players' news is still there for the one following them, and the
    // first still learns of matches others saved before its own save.
    SignalerChangement({Donnees::Joueurs});
    SignalerChangement({Donnees::Matchs});
    {
        const EcrituresPropres propres(grille);
        SignalerChangement({Donnees::Matchs});
    }
    EXPECT_TRUE(grille.nouvelles(Donnees::Matchs));
    EXPECT_TRUE(saisies.nouvelles(Donnees::Joueurs));
    EXPECT_FALSE(saisies.nouvelles(Donnees::Equipes));

    // Two windows each read the news: neither takes it from the other.
    DonneesVues autre({Donnees::Joueurs});
    SignalerChangement({Donnees::Joueurs});
    saisies.aJour();
    EXPECT_TRUE(autre.nouvelles());
    EXPECT_FALSE(saisies.nouvelles());

    // A change this window already shows (told with its version before).
    grille.aJour();
    const quint64 avant = VersionDonnees(Donnees::Matchs);
    SignalerChangement({Donnees::Matchs});
    grille.suivre(Donnees::Matchs, avant);
    EXPECT_FALSE(grille.nouvelles());
    // Not when other news came before it.
    SignalerChangement({Donnees::Matchs});
    const quint64 avant2 = VersionDonnees(Donnees::Matchs);
    SignalerChangement({Donnees::Matchs});
    grille.suivre(Donnees::Matchs, avant2);
    EXPECT_TRUE(grille.nouvelles());
}

// A save writes the fields its window changed into the record as the disk
// holds it now: what another window saved meanwhile stays.
TEST(DonneesModifiees, LaFusionGardeLesChampsQueLaFenetreNAPasChanges)
{
    FicheMatch charge;
    charge.EquipeA = QStringLiteral("Equipe 01B");
    charge.EquipeB = QStringLiteral("Equipe 01C");
    charge.Arbitre = QStringLiteral("Durand");
    charge.Sanctions[1] = 2;

    // On the disk since: the team renamed, a referee written.
    FicheMatch disque = charge;
    disque.EquipeA = QStringLiteral("Zulu");
    disque.Arbitre = QStringLiteral("Martin");

    // In the window: a score typed, a yellow card more.
    FicheMatch modifie = charge;
    modifie.ScoreFinalA = QStringLiteral("7");
    modifie.ScoreFinalB = QStringLiteral("0");
    modifie.Sanctions[1] = 3;

    const QByteArray octetsDisque = EncoderEnregistrement(disque);
    FicheMatch f;
    DecoderEnregistrement(f, FusionnerEnregistrement(charge, modifie, octetsDisque));
    EXPECT_EQ(TexteUtile(f.EquipeA), QStringLiteral("Zulu"));
    EXPECT_EQ(TexteUtile(f.EquipeB), QStringLiteral("Equipe 01C"));
    EXPECT_EQ(TexteUtile(f.Arbitre), QStringLiteral("Martin"));
    EXPECT_EQ(TexteUtile(f.ScoreFinalA), QStringLiteral("7"));
    EXPECT_EQ(TexteUtile(f.ScoreFinalB), QStringLiteral("0"));
    EXPECT_EQ(f.Sanctions[1], 3);

    // Nothing changed: the disk's bytes, byte for byte, even its odd padding.
    QByteArray brut = octetsDisque;
    brut[70 + 12 + 2 + 1 + 8 + 35 + 35 + 10 + 10] = '\0';
    EXPECT_EQ(FusionnerEnregistrement(charge, charge, brut), brut);
    EXPECT_TRUE(MemesChamps(charge, charge));
    EXPECT_FALSE(MemesChamps(charge, modifie));
    // A record not on the disk: the window's whole.
    EXPECT_EQ(FusionnerEnregistrement(charge, modifie, QByteArray()), EncoderEnregistrement(modifie));

    // Each element of an array is a field of its own: a player's goals
    // typed here, another's name changed there.
    JoueursEquipe j;
    j.Joueur[0] = QStringLiteral("Dupont");
    j.Joueur[1] = QStringLiteral("Petit");
    JoueursEquipe jd = j;
    jd.Joueur[1] = QStringLiteral("Petitjean");
    jd.Buts[1] = 5;
    JoueursEquipe jm = j;
    jm.Buts[0] = 1;
    JoueursEquipe r;
    DecoderEnregistrement(r, FusionnerEnregistrement(j, jm, EncoderEnregistrement(jd)));
    EXPECT_EQ(TexteUtile(r.Joueur[1]), QStringLiteral("Petitjean"));
    EXPECT_EQ(r.Buts[1], 5);
    EXPECT_EQ(r.Buts[0], 1);
    EXPECT_EQ(TexteUtile(r.Joueur[0]), QStringLiteral("Dupont"));
    EXPECT_EQ(PlagesDe<JoueursEquipe>().size(), 1 + 60 + 6 * 60 + 30 + 2);
    EXPECT_EQ(PlagesDe<JoueursEquipe>().last().debut + PlagesDe<JoueursEquipe>().last().longueur,
              JoueursEquipe::Longueur);
}
