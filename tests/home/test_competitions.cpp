// Whole competition folders: the program's own file names, the clean-up of
// empty files, and the copy that replaces its destination.

#include "core/Competition.h"
#include "core/Dossiers.h"
#include "home/Accueil.h"
#include "home/Competitions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

// The first list holds names the program takes as its own: both cases of the same name, numbered
// class and group files, names with spaces, an accented letter or a second number. The second list
// marks where that stops: the lock file in either case, "CLASSE" and "Groupe" with no number, a
// group name with text before it, and a known name with one more extension.
TEST(Competitions, LesNomsDesFichiersDuProgramme)
{
    for (const char* nom : {"TEMPO", "tempo", "TEMPO2", "Points.XKV", "para.xkv", "PARA.ANC", "CLASSE01", "Groupe117",
                            "Agencement du Tournoi", "JoueursButeurs2", "LesClubs", "Compo_Équipe 1", "Compo2_3",
                            "GPerso.SS7", "Tempoxml.tmp", "textures.Qvr", "TMPDiversP", "TmpGroupe"})
        EXPECT_TRUE(EstFichierDuProgramme(QString::fromUtf8(nom))) << nom;
    for (const char* nom : {"notes.txt", "Verrou.VMQ", "verrou.vmq", "CLASSE", "Groupe", "Mon Groupe01", "photo.jpg",
                            "Points.XKV.bak"})
        EXPECT_FALSE(EstFichierDuProgramme(QString::fromUtf8(nom))) << nom;
}

// Only TEMPO meets every condition: it is directly in the folder, is empty, bears a program name
// and is a regular file. Each other entry fails exactly one of these, so the count returned is 1.
TEST(Competitions, LesFichiersVidesDuProgrammeSeulementEtSansSuivreLesLiens)
{
    Installation i;
    const QString d = i.competitions();
    EcrireFichier(d + QStringLiteral("/TEMPO"), QByteArray());
    EcrireFichier(d + QStringLiteral("/Points.XKV"), "plein");
    // Empty, but not a program name: it stays.
    EcrireFichier(d + QStringLiteral("/lettre.doc"), QByteArray());
    // Empty with a program name, but one level down: it stays, since the clean-up does not go into
    // subfolders.
    EcrireFichier(d + QStringLiteral("/sous/TEMPO"), QByteArray());
    EcrireFichier(i.autre() + QStringLiteral("/TEMPO"), QByteArray());
    // Tempo2 is a program name and points at an empty file outside the folder; neither the link
    // nor its target may be removed.
    QFile::link(i.autre() + QStringLiteral("/TEMPO"), d + QStringLiteral("/Tempo2"));
    // A directory bearing a group-file name is not a file and stays.
    QDir().mkpath(d + QStringLiteral("/Groupe03"));

    EXPECT_EQ(SupprimerFichiersVides(d), 1);
    EXPECT_FALSE(QFileInfo::exists(d + QStringLiteral("/TEMPO")));
    EXPECT_TRUE(QFileInfo::exists(d + QStringLiteral("/Points.XKV")));
    EXPECT_TRUE(QFileInfo::exists(d + QStringLiteral("/lettre.doc")));
    EXPECT_TRUE(QFileInfo::exists(d + QStringLiteral("/sous/TEMPO")));
    EXPECT_TRUE(QFileInfo(d + QStringLiteral("/Tempo2")).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(i.autre() + QStringLiteral("/TEMPO")));
    EXPECT_TRUE(QFileInfo(d + QStringLiteral("/Groupe03")).isDir());
}

TEST(Competitions, LaCopieRemplaceLaDestinationSansFusionnerEtLaisseLeVerrou)
{
    Installation i;
    const QString a = i.creerCompetition(QStringLiteral("A~KVX"), 6);
    EcrireFichier(a + QStringLiteral("/Lettres/un.rtf"), "un");
    PoserVerrou(a);
    // This folder differs from the target only by the case of its name, and it also holds a file
    // the origin lacks and an older text of a file they share.
    const QString b = i.autre() + QStringLiteral("/a~kvx");
    EcrireFichier(b + QStringLiteral("/Vieux.XKV"), "vieux");
    EcrireFichier(b + QStringLiteral("/Lettres/un.rtf"), "ancien texte");

    // Another spelling of the same name replaces the existing folder.
    const QString cible = i.autre() + QStringLiteral("/A~KVX");
    // An empty string means the copy was done; a refusal comes back as a non-empty text, as at the
    // two refused calls below.
    EXPECT_EQ(CopierCompetition(a, cible), QString());
    EXPECT_TRUE(ArborescencesIdentiques(a, cible));
    // The folder under the other spelling is gone, so the destination was replaced rather than
    // added beside it.
    EXPECT_FALSE(QFileInfo::exists(b));
    // No merge: the destination's extra file does not survive, and the shared file carries the
    // origin's bytes.
    EXPECT_FALSE(QFileInfo::exists(cible + QStringLiteral("/Vieux.XKV")));
    EXPECT_EQ(LireFichier(cible + QStringLiteral("/Lettres/un.rtf")), QByteArray("un"));
    // The lock stays with the origin; the copy is free.
    EXPECT_TRUE(DossierVerrouille(a));
    EXPECT_FALSE(DossierVerrouille(cible));

    // Refused: into itself, and over a folder that holds the origin.
    EXPECT_FALSE(CopierCompetition(a, a + QStringLiteral("/Lettres/A~KVX")).isEmpty());
    const QString dedans = i.autre() + QStringLiteral("/Parent~KVX/B~KVX");
    QDir().mkpath(dedans);
    // Replacing the target would first delete the origin it contains; the next line checks the
    // origin is still there after the refusal.
    EXPECT_FALSE(CopierCompetition(dedans, i.autre() + QStringLiteral("/Parent~KVX")).isEmpty());
    EXPECT_TRUE(QFileInfo(dedans).isDir());
}

TEST(Competitions, LaComparaisonVoitLaMoindreDifference)
{
    Installation i;
    const QString a = i.autre() + QStringLiteral("/a");
    const QString b = i.autre() + QStringLiteral("/b");
    // Both trees hold one file with the same three bytes at the same relative path.
    EcrireFichier(a + QStringLiteral("/x/y"), "123");
    EcrireFichier(b + QStringLiteral("/x/y"), "123");
    EXPECT_TRUE(ArborescencesIdentiques(a, b));
    // A single changed byte must be seen, and the path reported is the one on the first tree's
    // side.
    EcrireFichier(b + QStringLiteral("/x/y"), "124");
    QString difference;
    EXPECT_FALSE(ArborescencesIdentiques(a, b, &difference));
    EXPECT_EQ(difference, a + QStringLiteral("/x/y"));
    EcrireFichier(b + QStringLiteral("/x/y"), "123");
    // The same files with one more empty directory still count as different, so directories are
    // compared and not only files.
    QDir().mkpath(b + QStringLiteral("/x/z"));
    EXPECT_FALSE(ArborescencesIdentiques(a, b));
}
