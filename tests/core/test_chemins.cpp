// Names found without regard to letter case, through the map of each folder
// the program keeps: what is copied in is found, what the program deletes or
// renames is forgotten, and an existing file is never duplicated.

#include "core/Chemins.h"

#include "support/DossierTemporaire.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

namespace {

void creer(const QString& chemin)
{
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(chemin);
    f.write("x");
}

class Chemins : public ::testing::Test
{
protected:
    DossierTemporaire tmp;
    QString comp = tmp.fichier(QStringLiteral("Comp~KVX"));
    void SetUp() override { ASSERT_TRUE(QDir().mkdir(comp)); }
    QString dans(const QString& nom) const { return comp + u'/' + nom; }
};

TEST_F(Chemins, UnNomEcritAutrementEstTrouveMemeCopieApresLaPremiereLecture)
{
    creer(dans(QStringLiteral("Para.XKV")));
    EXPECT_EQ(CheminReel(comp, QStringLiteral("para.xkv")), dans(QStringLiteral("Para.XKV")));
    // Copied from another machine once the folder is known.
    creer(dans(QStringLiteral("POINTS.XKV")));
    EXPECT_EQ(CheminReel(comp, QStringLiteral("Points.XKV")), dans(QStringLiteral("POINTS.XKV")));
    EXPECT_EQ(CheminReel(dans(QStringLiteral("points.xkv"))), dans(QStringLiteral("POINTS.XKV")));
    EXPECT_TRUE(FichierExiste(dans(QStringLiteral("Points.XKV"))));
    EXPECT_EQ(QDir(comp).entryList(QDir::Files).size(), 2);
    // A missing name keeps the spelling asked for.
    EXPECT_EQ(CheminReel(comp, QStringLiteral("Absent.XKV")), dans(QStringLiteral("Absent.XKV")));
    EXPECT_EQ(CheminReel(tmp.chemin(), QStringLiteral("comp~kvx/textures/Fond.Qvr")),
              dans(QStringLiteral("textures/Fond.Qvr")));
}

TEST_F(Chemins, LeNomEcritTelQuelGagneQuandLesDeuxExistent)
{
    creer(dans(QStringLiteral("POINTS.XKV")));
    EXPECT_EQ(CheminReel(comp, QStringLiteral("Points.XKV")), dans(QStringLiteral("POINTS.XKV")));
    creer(dans(QStringLiteral("Points.XKV"))); // made without asking for the real name
    EXPECT_EQ(CheminReel(comp, QStringLiteral("Points.XKV")), dans(QStringLiteral("Points.XKV")));
    EXPECT_EQ(CheminReel(comp, QStringLiteral("POINTS.XKV")), dans(QStringLiteral("POINTS.XKV")));
}

// What the program deletes or renames itself: the map follows at once.
TEST_F(Chemins, CeQueLeProgrammeSupprimeOuRenommeNEstPlusTrouve)
{
    struct Cas {
        const char* quoi;
        std::function<void(const QString&)> changer; // given the file as it exists
    };
    const QString ailleurs = tmp.fichier(QStringLiteral("ailleurs"));
    const Cas cas[] = {
        {"supprimé", [](const QString& c) { EXPECT_TRUE(SupprimerFichier(c)); }},
        {"renommé", [&](const QString& c) { EXPECT_TRUE(RenommerFichier(c, ailleurs)); }},
        {"remplacé puis renommé", [&](const QString& c) {
             creer(ailleurs);
             RemplacerFichier(ailleurs, c);
             EXPECT_TRUE(RenommerFichier(c, ailleurs));
         }},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.quoi);
        QFile::remove(ailleurs);
        const QString existant = dans(QStringLiteral("GROUPE01"));
        creer(existant);
        ASSERT_EQ(CheminReel(comp, QStringLiteral("Groupe01")), existant);
        k.changer(existant);
        // Created anew under the program's spelling, not the one forgotten.
        EXPECT_EQ(CheminReel(comp, QStringLiteral("Groupe01")), dans(QStringLiteral("Groupe01")));
        EXPECT_FALSE(FichierExiste(dans(QStringLiteral("groupe01"))));
    }
}

TEST_F(Chemins, UnDossierRemplaceParUnAutreEstLuDeNouveau)
{
    creer(dans(QStringLiteral("Points.XKV")));
    ASSERT_EQ(CheminReel(comp, QStringLiteral("POINTS.XKV")), dans(QStringLiteral("Points.XKV")));
    const QString copie = tmp.fichier(QStringLiteral("copie"));
    ASSERT_TRUE(QDir().mkdir(copie));
    creer(copie + QStringLiteral("/POINTS.XKV"));
    ASSERT_TRUE(RenommerDossier(comp, tmp.fichier(QStringLiteral("ancienne"))));
    ASSERT_TRUE(RenommerDossier(copie, comp));
    EXPECT_EQ(CheminReel(comp, QStringLiteral("Points.XKV")), dans(QStringLiteral("POINTS.XKV")));
    EXPECT_EQ(CheminReel(comp, QStringLiteral("points.xkv")), dans(QStringLiteral("POINTS.XKV")));
}

TEST_F(Chemins, UnFichierDisparuSansLeProgrammeNEstPasRendu)
{
    creer(dans(QStringLiteral("PARA.XKV")));
    ASSERT_EQ(CheminReel(comp, QStringLiteral("Para.XKV")), dans(QStringLiteral("PARA.XKV")));
    ASSERT_TRUE(QFile::remove(dans(QStringLiteral("PARA.XKV"))));
    EXPECT_EQ(CheminReel(comp, QStringLiteral("Para.XKV")), dans(QStringLiteral("Para.XKV")));
    creer(dans(QStringLiteral("para.xkv")));
    EXPECT_EQ(CheminReel(comp, QStringLiteral("Para.XKV")), dans(QStringLiteral("para.xkv")));
}

// A folder whose listing is old is not listed again for a name it lacks;
// what comes into it later, or a folder made later, is still found, and a
// name found once is forgotten with the file the program deletes.
TEST_F(Chemins, CeQuiArriveDansUnDossierDejaLuEstTrouve)
{
    auto vieillir = [](const QString& dossier) {
        std::error_code e;
        std::filesystem::last_write_time(std::filesystem::path(QFile::encodeName(dossier).toStdString()),
                                         std::filesystem::file_time_type::clock::now() - std::chrono::hours(1), e);
        ASSERT_FALSE(e) << e.message();
    };
    creer(dans(QStringLiteral("Para.XKV")));
    vieillir(comp);
    vieillir(tmp.chemin());
    EXPECT_EQ(CheminReel(comp, QStringLiteral("Absent.XKV")), dans(QStringLiteral("Absent.XKV")));
    EXPECT_EQ(CheminReel(comp, QStringLiteral("Absent.XKV")), dans(QStringLiteral("Absent.XKV")));
    creer(dans(QStringLiteral("ABSENT.XKV")));
    EXPECT_EQ(CheminReel(comp, QStringLiteral("Absent.XKV")), dans(QStringLiteral("ABSENT.XKV")));

    const QString nouveau = tmp.fichier(QStringLiteral("Nouveau~KVX/Points.XKV"));
    EXPECT_EQ(CheminReel(tmp.chemin(), QStringLiteral("Nouveau~KVX/Points.XKV")), nouveau);
    EXPECT_EQ(CheminReel(nouveau), nouveau);
    ASSERT_TRUE(QDir().mkdir(tmp.fichier(QStringLiteral("NOUVEAU~KVX"))));
    creer(tmp.fichier(QStringLiteral("NOUVEAU~KVX/POINTS.XKV")));
    EXPECT_EQ(CheminReel(nouveau), tmp.fichier(QStringLiteral("NOUVEAU~KVX/POINTS.XKV")));

    creer(dans(QStringLiteral("Groupe02")));
    ASSERT_EQ(CheminReel(dans(QStringLiteral("Groupe02"))), dans(QStringLiteral("Groupe02")));
    ASSERT_EQ(CheminReel(dans(QStringLiteral("Groupe02"))), dans(QStringLiteral("Groupe02")));
    EXPECT_TRUE(SupprimerFichier(dans(QStringLiteral("Groupe02"))));
    creer(dans(QStringLiteral("GROUPE02")));
    EXPECT_EQ(CheminReel(dans(QStringLiteral("Groupe02"))), dans(QStringLiteral("GROUPE02")));
}

} // namespace
