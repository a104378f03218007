// The club cards as the rest of the program sees them: the team slots at
// their place in the record, every other byte kept, and the renaming of a
// team in the cards.

#include "core/Clubs.h"
#include "core/Encodage.h"
#include "core/Fichiers.h"
#include "support/CompetitionEssai.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// A card holding every byte value, with team names in its slots.
QByteArray carte(const QStringList& equipes)
{
    QByteArray o(FicheClub::Longueur, '\0');
    for (int i = 0; i < o.size(); ++i)
        o[i] = static_cast<char>(i * 37 % 256);
    for (int j = 0; j < FicheClub::NbEquipes; ++j) {
        QByteArray t = VersWindows1252(j < equipes.size() ? equipes[j] : QString());
        t.append(QByteArray(35 - t.size(), ' '));
        o.replace(398 + 35 * j, 35, t);
    }
    return o;
}

} // namespace

TEST(FicheClub, LesEquipesAuDeplacement398EtLeResteIntact)
{
    const QByteArray o = carte({"Lions", "", "Ours"});
    FicheClub f;
    DecoderEnregistrement(f, o);
    EXPECT_EQ(f.EquipesEngagees[0].left(5), QStringLiteral("Lions"));
    EXPECT_EQ(f.EquipesEngagees[2].left(4), QStringLiteral("Ours"));
    EXPECT_EQ(EncoderEnregistrement(f), o);

    f.EquipesEngagees[6] = QStringLiteral("Loups");
    const QByteArray e = EncoderEnregistrement(f);
    ASSERT_EQ(e.size(), FicheClub::Longueur);
    EXPECT_EQ(e.mid(398 + 6 * 35, 35), QByteArray("Loups") + QByteArray(30, ' '));
    EXPECT_EQ(e.left(398 + 6 * 35), o.left(398 + 6 * 35));
    EXPECT_EQ(e.mid(643), o.mid(643));
}

TEST(FicheClub, RenommerUneEquipeDansLesCartes)
{
    CompetitionEssai c(1, 2, 3);
    // Card 1 names the team twice: only its first slot changes. Card 2
    // names it in slot 5 only, which is not searched.
    const QByteArray c1 = carte({"X", "lions ", "Lions"});
    const QByteArray c2 = carte({"A", "B", "C", "D", "E", "Lions"});
    const QByteArray c3 = carte({"", "", "", "", "LIONS"});
    c.ecrire(QStringLiteral("LesClubs"), c1 + c2 + c3);

    EXPECT_EQ(RenommerEquipeDansClubs(QStringLiteral("Lions"), QStringLiteral("Panthères ")), 2);
    const QByteArray apres = c.lire(QStringLiteral("LesClubs"));
    ASSERT_EQ(apres.size(), 3 * FicheClub::Longueur);
    QByteArray attendu1 = c1;
    attendu1.replace(398 + 35, 35, VersWindows1252(QStringLiteral("Panthères")) + QByteArray(26, ' '));
    EXPECT_EQ(apres.left(FicheClub::Longueur), attendu1);
    EXPECT_EQ(apres.mid(FicheClub::Longueur, FicheClub::Longueur), c2);
    EXPECT_EQ(apres.mid(2 * FicheClub::Longueur + 398 + 4 * 35, 35),
              VersWindows1252(QStringLiteral("Panthères")) + QByteArray(26, ' '));
    EXPECT_EQ(Fichiers::EstOuvert(NumeroFichier::Clubs), true);

    // No old name, or no register: nothing written, no file made.
    EXPECT_EQ(RenommerEquipeDansClubs(QString(), QStringLiteral("X")), 0);
    EXPECT_EQ(c.lire(QStringLiteral("LesClubs")), apres);
    Fichiers::FermerTout();
    QFile::remove(c.fichier(QStringLiteral("LesClubs")));
    EXPECT_EQ(RenommerEquipeDansClubs(QStringLiteral("Lions"), QStringLiteral("X")), 0);
    EXPECT_FALSE(QFileInfo::exists(c.fichier(QStringLiteral("LesClubs"))));
    Fichiers::FermerTout();
}

namespace {

// A card of club `nom`, its contact `contact`.
QByteArray carteDe(const char* nom, const char* contact)
{
    FicheClub f;
    f.NomClub = QString::fromUtf8(nom);
    f.Contact = QString::fromUtf8(contact);
    return EncoderEnregistrement(f);
}

} // namespace

// A card read as the first or second of two cards of one club is found by
// its rank among them while the register holds both, wherever another
// window moved them; once one of them is gone, neither can be told. A card
// read alone is no longer told once another card of its name has come.
TEST(FicheClub, UneCarteDUnClubEnDoubleSeRetrouveParSonRang)
{
    CompetitionEssai c(1, 2, 3);
    c.ecrire(QStringLiteral("LesClubs"), carteDe("Alpha", "a") + carteDe("ASC", "premier") + carteDe("Beta", "b")
                                             + carteDe("asc ", "second"));
    RegistreClubs registre;
    const RangCarte premier = registre.rang(2);
    const RangCarte second = registre.rang(4);
    EXPECT_EQ(premier.rang, 0);
    EXPECT_EQ(second.rang, 1);
    EXPECT_EQ(second.nombre, 2);
    const RangCarte beta = registre.rang(3);
    EXPECT_EQ(beta.nombre, 1);

    struct Cas
    {
        const char* nom;
        QByteArray registre;
        qint64 premier, second, beta;
    };
    const Cas cas[] = {
        {"rien de changé", carteDe("Alpha", "a") + carteDe("ASC", "premier") + carteDe("Beta", "b")
                               + carteDe("asc ", "second"),
         2, 4, 3},
        // The card before them deleted: the first one is now card 1, and
        // card 2 is the second one, never taken for the first.
        {"carte d'avant supprimée", carteDe("ASC", "premier") + carteDe("Beta", "b") + carteDe("asc ", "second"), 1,
         3, 2},
        {"carte ajoutée devant", carteDe("Zed", "z") + carteDe("Alpha", "a") + carteDe("ASC", "premier")
                                     + carteDe("Beta", "b") + carteDe("asc ", "second"),
         3, 5, 4},
        // One of the two gone: nothing tells which one is left.
        {"l'une des deux supprimée", carteDe("Alpha", "a") + carteDe("Beta", "b") + carteDe("asc ", "second"), 0, 0,
         2},
        {"une troisième ajoutée", carteDe("ASC", "x") + carteDe("ASC", "premier") + carteDe("Beta", "b")
                                      + carteDe("asc ", "second"),
         0, 0, 3},
        {"club disparu", carteDe("Alpha", "a") + carteDe("Beta", "b"), 0, 0, 2},
        // Beta was read alone; another window has added a card of that
        // name, before it or after it: nothing tells which one was read.
        {"homonyme de Beta ajouté après", carteDe("Alpha", "a") + carteDe("ASC", "premier") + carteDe("Beta", "b")
                                              + carteDe("asc ", "second") + carteDe("BETA", "autre"),
         2, 4, 0},
        {"homonyme de Beta ajouté devant", carteDe("beta", "autre") + carteDe("Alpha", "a") + carteDe("ASC", "premier")
                                               + carteDe("Beta", "b") + carteDe("asc ", "second"),
         3, 5, 0},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        Fichiers::FermerTout();
        c.ecrire(QStringLiteral("LesClubs"), k.registre);
        RegistreClubs r;
        EXPECT_EQ(r.retrouver(QStringLiteral("ASC"), premier), k.premier);
        EXPECT_EQ(r.retrouver(QStringLiteral("Asc"), second), k.second);
        EXPECT_EQ(r.retrouver(QStringLiteral("Beta"), beta), k.beta);
    }
    Fichiers::FermerTout();
}
