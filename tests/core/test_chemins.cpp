// Names found without regard to letter case, through the map of each folder
// the program keeps: what is copied in is found, what the program deletes or
// renames is forgotten, and an existing file is never duplicated.

#include "core/Chemins.h"

#include "support/DossierTemporaire.h"
#include "support/TempsDossier.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <vector>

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

// ---- A folder's files, and the clock that says when its listing holds ------------------

// Whatever another program does in a folder already read is seen in its
// list of files and by the look-up of a name: a file made, renamed or
// removed, a POINTS.XKV copied in under another spelling (found, never
// doubled), a folder made (not a file), a hidden file (not listed).
TEST_F(Chemins, LesFichiersDuDossierSuiventCeQuUnAutreProgrammeYChange)
{
    struct Cas {
        const char* quoi;
        std::function<void(const QString&)> changer;
        QStringList fichiers;
        QString nom, trouve; // a name looked up, and the entry it gives
    };
    const std::vector<Cas> cas = {
        {"fichier créé", [](const QString& d) { creer(d + QStringLiteral("/GROUPE03")); },
         {"GROUPE03", "Groupe01", "Groupe02", "Points.XKV"}, "Groupe03", "GROUPE03"},
        {"fichier renommé",
         [](const QString& d) { ASSERT_TRUE(QFile::rename(d + QStringLiteral("/Groupe02"), d + QStringLiteral("/groupe05"))); },
         {"Groupe01", "Points.XKV", "groupe05"}, "Groupe05", "groupe05"},
        {"fichier supprimé", [](const QString& d) { ASSERT_TRUE(QFile::remove(d + QStringLiteral("/Groupe02"))); },
         {"Groupe01", "Points.XKV"}, "Groupe02", "Groupe02"},
        {"POINTS.XKV copié à la place de Points.XKV",
         [](const QString& d) {
             ASSERT_TRUE(QFile::remove(d + QStringLiteral("/Points.XKV")));
             creer(d + QStringLiteral("/POINTS.XKV"));
         },
         {"Groupe01", "Groupe02", "POINTS.XKV"}, "Points.XKV", "POINTS.XKV"},
        {"dossier et fichier caché",
         [](const QString& d) {
             ASSERT_TRUE(QDir().mkdir(d + QStringLiteral("/Groupe04")));
             creer(d + QStringLiteral("/.Groupe06"));
         },
         {"Groupe01", "Groupe02", "Points.XKV"}, "GROUPE04", "Groupe04"},
    };
    const HorlogeFixe horloge(tempsDe(comp) + Heure);
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        const QString d = dans(QStringLiteral("cas%1").arg(++n));
        ASSERT_TRUE(QDir().mkdir(d));
        for (const char* nom : {"Groupe01", "Groupe02", "Points.XKV"})
            creer(d + u'/' + QLatin1String(nom));
        // Read long after its last change: its listing holds until it changes.
        fixerTemps(d, tempsDe(d) - Heure + 7);
        ASSERT_EQ(FichiersDuDossier(d), (QStringList{"Groupe01", "Groupe02", "Points.XKV"}));
        ASSERT_EQ(CheminReel(d, QStringLiteral("Groupe07")), d + QStringLiteral("/Groupe07"));
        c.changer(d);
        EXPECT_EQ(FichiersDuDossier(d), c.fichiers);
        EXPECT_EQ(CheminReel(d, c.nom), d + u'/' + c.trouve);
        RelireDossier(d);
        EXPECT_EQ(FichiersDuDossier(d), c.fichiers);
    }
}

// A listing taken before the folder's clock has moved on past the folder's
// time of change does not hold: what another program does in the same step
// of that clock, leaving the time as it was, is still seen. Once the clock
// has moved on, the listing holds until the folder's time changes.
TEST_F(Chemins, UnChangementDansLeMemePasDHorlogeQueLaLectureEstVu)
{
    creer(dans(QStringLiteral("Points.XKV")));
    const qint64 t = tempsDe(comp) - Heure + 123;
    fixerTemps(comp, t);
    HorlogeFixe horloge(t); // the clock still in the step of the last change
    ASSERT_EQ(FichiersDuDossier(comp), QStringList{QStringLiteral("Points.XKV")});
    ASSERT_EQ(CheminReel(comp, QStringLiteral("Groupe03")), dans(QStringLiteral("Groupe03")));
    creer(dans(QStringLiteral("GROUPE03")));
    fixerTemps(comp, t); // made in the same step: the folder's time stays
    EXPECT_EQ(CheminReel(comp, QStringLiteral("Groupe03")), dans(QStringLiteral("GROUPE03")));
    EXPECT_EQ(FichiersDuDossier(comp), (QStringList{"GROUPE03", "Points.XKV"}));

    // Read again once the clock has moved on: the listing holds...
    horloge.fixer(t + Heure);
    RelireDossier(comp);
    EXPECT_EQ(CheminReel(comp, QStringLiteral("Groupe04")), dans(QStringLiteral("Groupe04")));
    // ... until another program changes the folder, at a later time.
    creer(dans(QStringLiteral("groupe04")));
    fixerTemps(comp, t + Heure + 5);
    EXPECT_EQ(CheminReel(comp, QStringLiteral("Groupe04")), dans(QStringLiteral("groupe04")));
    EXPECT_EQ(FichiersDuDossier(comp), (QStringList{"GROUPE03", "Points.XKV", "groupe04"}));
}

} // namespace
