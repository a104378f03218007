/*
 * Drives the folder helpers Copier, CopierArborescence, CreerChemin and SupprimerDossier against
 * real files under a fresh DossierTemporaire for each test, building inputs with ecrire plus links
 * or pipes made on the spot. Copier's result is checked as a count of the entries it created.
 * Failures are checked both as the Erreur number thrown and as the message box that
 * DialoguesDuTest records. FichierSur::PanneSimulee is set to make chosen writes fail with ENOSPC,
 * and is put back to nullptr before any assertion can end the test early, so later tests write
 * normally.
 */
#include "core/Dossiers.h"
#include "core/Erreur.h"
#include "core/FichierSur.h"
#include "EcrireEssai.h"
#include "support/DialoguesScriptes.h"
#include "support/DossierTemporaire.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

namespace {

// Yields "<absent>" rather than empty bytes when the file cannot be opened, so a missing file
// never compares equal to an empty one.
QByteArray lire(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

class Dossiers : public ::testing::Test
{
protected:
    DossierTemporaire tmp;
    QString c(const QString& nom) const { return tmp.fichier(nom); }
};

} // namespace

TEST_F(Dossiers, CopierUnDossierCompteFichiersEtDossiers)
{
    ecrire(c("src/a.txt"), "A");
    ecrire(c("src/b.txt"), "B");
    ecrire(c("src/sous/c.txt"), "C");

    EXPECT_EQ(Copier(c("src"), c("dst")), 5);   // the destination, three files, the sub-folder
    EXPECT_EQ(lire(c("dst/a.txt")), "A");
    EXPECT_EQ(lire(c("dst/b.txt")), "B");
    EXPECT_EQ(lire(c("dst/sous/c.txt")), "C");

    // The lock of a competition is not copied with it.
    ecrire(c("src/VERROU.vmq"), "1");
    // With VERROU.vmq added, the count stays 5 (dst2, a.txt, b.txt, sous, c.txt): the lock is
    // neither copied nor counted.
    EXPECT_EQ(Copier(c("src"), c("dst2")), 5);
    EXPECT_FALSE(QFileInfo::exists(c("dst2/VERROU.vmq")));

    // Into an existing destination the folder itself is not counted.
    EXPECT_EQ(Copier(c("src/"), c("dst/")), 4);
}

TEST_F(Dossiers, CopierUnFichierRemplaceLaDestination)
{
    ecrire(c("un.txt"), "nouveau");
    ecrire(c("deux.txt"), "ancien contenu plus long");
    // One file copied counts 1. The old contents are longer than the new ones, so reading exactly
    // "nouveau" shows the destination is truncated rather than overwritten in place.
    EXPECT_EQ(Copier(c("un.txt"), c("deux.txt")), 1);
    EXPECT_EQ(lire(c("deux.txt")), "nouveau");

    // A file copied onto itself keeps its contents.
    EXPECT_EQ(Copier(c("un.txt"), c("UN.TXT")), 1);
    EXPECT_EQ(lire(c("un.txt")), "nouveau");
}

TEST_F(Dossiers, CopierUneSourceAbsenteEstUneErreur)
{
    try {
        Copier(c("absent"), c("dst"));
        FAIL() << "une source absente doit lever une erreur";
    } catch (const Erreur& e) {
        EXPECT_EQ(e.numero(), Erreur::FichierIntrouvable);
    }
    // The destination is still absent afterwards: the missing source is detected before anything
    // is created.
    EXPECT_FALSE(QFileInfo::exists(c("dst")));
    // CopierArborescence with an absent source and an empty destination returns 0 without
    // throwing.
    EXPECT_EQ(CopierArborescence(c("absent/"), c("")), 0);
}

TEST_F(Dossiers, LesLiensSontCopiesCommeDesLiens)
{
    ecrire(c("ailleurs/secret.txt"), "S");
    ecrire(c("src/a.txt"), "A");
    ASSERT_TRUE(QFile::link(c("ailleurs"), c("src/lien")));
    ASSERT_TRUE(QFile::link(QStringLiteral("a.txt"), c("src/relatif")));

    // The 4 counts dst, a.txt and the two links. Each link is recreated as a link, so nothing
    // under ailleurs is copied.
    EXPECT_EQ(Copier(c("src"), c("dst")), 4);
    const QFileInfo lien(c("dst/lien"));
    EXPECT_TRUE(lien.isSymLink());
    EXPECT_EQ(lien.symLinkTarget(), c("ailleurs"));
    EXPECT_FALSE(QFileInfo::exists(c("dst/secret.txt")));
    EXPECT_TRUE(QFileInfo(c("dst/relatif")).isSymLink());
    EXPECT_EQ(lire(c("dst/relatif")), "A");   // the relative target now points inside the copy
}

TEST_F(Dossiers, UneCopieDansSonPropreSousDossierSeTermine)
{
    ecrire(c("src/a.txt"), "A");
    ecrire(c("src/sous/b.txt"), "B");

    // The 4 counts copie, a.txt, sous and b.txt. copie, though created inside src, is not walked
    // in turn, so the copy does not nest into itself.
    EXPECT_EQ(Copier(c("src"), c("src/copie")), 4);   // the copy itself is not copied
    EXPECT_EQ(lire(c("src/copie/a.txt")), "A");
    EXPECT_EQ(lire(c("src/copie/sous/b.txt")), "B");
    EXPECT_FALSE(QFileInfo::exists(c("src/copie/copie")));
}

TEST_F(Dossiers, CreerChemin)
{
    QDir().mkpath(c("un/deux"));
    EXPECT_TRUE(CreerChemin(c("un/deux/trois/quatre")));
    EXPECT_TRUE(QFileInfo(c("un/deux/trois/quatre")).isDir());
    EXPECT_TRUE(CreerChemin(c("un/deux/")));   // already there

    // The existing folders are found whatever their case.
    EXPECT_TRUE(CreerChemin(c("UN/Deux/cinq")));
    // The new folder lands under the existing lower-case un/deux, so no second UN/Deux branch is
    // made.
    EXPECT_TRUE(QFileInfo(c("un/deux/cinq")).isDir());

    ecrire(c("fichier"), "x");
    // A plain file in the middle of the path makes creation fail, and the next check shows that no
    // part of the rest was created.
    EXPECT_FALSE(CreerChemin(c("fichier/sous/dossier")));
    EXPECT_FALSE(QFileInfo::exists(c("fichier/sous")));
    EXPECT_FALSE(CreerChemin(QString()));
}

TEST_F(Dossiers, SupprimerDossierRefuseUnCheminVideOuLaRacine)
{
    // The empty path and the root, spelt with either separator, are all refused.
    for (const QString& d : {QString(), QStringLiteral("\\"), QStringLiteral("/")})
        EXPECT_FALSE(SupprimerDossier(d)) << d.toStdString();
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral("/")));
}

TEST_F(Dossiers, SupprimerDossierEnleveToutYComprisLesFichiersEnLectureSeule)
{
    ecrire(c("comp/a.txt"), "A");
    ecrire(c("comp/.cache"), "H");
    ecrire(c("comp/sous/b.txt"), "B");
    ecrire(c("comp/sous/plus/bas/c.txt"), "C");
    // A read-only file, and a sub-folder with read and execute but no write permission: the whole
    // folder must still be removed.
    QFile(c("comp/a.txt")).setPermissions(QFileDevice::ReadOwner);
    QFile(c("comp/sous")).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    EXPECT_TRUE(SupprimerDossier(c("comp")));
    EXPECT_FALSE(QFileInfo::exists(c("comp")));
}

TEST_F(Dossiers, SupprimerDossierNeSuitPasLesLiens)
{
    ecrire(c("cible/garde.txt"), "G");
    ecrire(c("comp/a.txt"), "A");
    // A link to a folder, a link to a file and a dangling link: each must be removed as a link,
    // leaving its target alone.
    ASSERT_TRUE(QFile::link(c("cible"), c("comp/lien")));
    ASSERT_TRUE(QFile::link(c("cible/garde.txt"), c("comp/lienfichier")));
    ASSERT_TRUE(QFile::link(c("nulle-part"), c("comp/casse")));

    EXPECT_TRUE(SupprimerDossier(c("comp")));
    EXPECT_FALSE(QFileInfo::exists(c("comp")));
    EXPECT_EQ(lire(c("cible/garde.txt")), "G");

    // A link given as the folder itself goes, not what it points to.
    ASSERT_TRUE(QFile::link(c("cible"), c("raccourci")));
    // The check uses isSymLink because exists() follows a link and would look at cible, which must
    // survive.
    EXPECT_TRUE(SupprimerDossier(c("raccourci")));
    EXPECT_FALSE(QFileInfo(c("raccourci")).isSymLink());
    EXPECT_EQ(lire(c("cible/garde.txt")), "G");
}

TEST_F(Dossiers, UneEntreeQuiNePeutEtreCopieeEstSignaleeEtLaCopieContinue)
{
    ecrire(c("src/a.txt"), "A");
    ecrire(c("src/z.txt"), "Z");
    // A named pipe is neither a file nor a folder, so the copy cannot treat it as either.
    ASSERT_EQ(::mkfifo(QFile::encodeName(c("src/tube")).constData(), 0600), 0);

    EXPECT_EQ(Copier(c("src"), c("dst")), 4);   // the pipe is met and counted, not copied
    EXPECT_EQ(lire(c("dst/z.txt")), "Z");
    EXPECT_FALSE(QFileInfo::exists(c("dst/tube")));

    const DialoguesScriptes& d = DialoguesDuTest();
    // Exactly one box: the pipe is reported once and the copy goes on to z.txt.
    ASSERT_EQ(d.nombre(GenreDialogue::Message), 1) << d.resume().toStdString();
    const DialogueAffiche& b = d.dernier();
    // The box names the entry by its bare name and the cause by its full source path, with error
    // 75 and CR-LF line ends.
    EXPECT_EQ(b.texte, QStringLiteral("Un erreur concernant tube (Erreur n° 75) est survenue !!\r\n\r\n"
                                      "Ce n'est pas un fichier ordinaire : %1\r\n").arg(c("src/tube")));
    EXPECT_EQ(b.icone, Icone::Aucune);
    EXPECT_EQ(b.boutons, Boutons::Ok);
}

// A full disk under the destination: the copy stops at the first file it
// cannot write, with one box naming it and the cause; nothing further is
// attempted, at that level or below.
TEST_F(Dossiers, UnDisquePleinArreteLaCopieAuPremierFichier)
{
    ecrire(c("src/a.txt"), "A");
    ecrire(c("src/b.txt"), "B");
    ecrire(c("src/sous/c.txt"), "C");
    struct Cas
    {
        QString dst;
        QString plein;     // the paths that meet a full disk
        QString premier;   // the entry the box names
        QString chemin;    // the file its description names
    };
    // dst1 fails on its first file, a.txt. In dst2 only sous is full, so a.txt and b.txt are
    // written before c.txt fails.
    for (const Cas& k : {Cas{c("dst1"), c("dst1"), QStringLiteral("a.txt"), c("dst1/a.txt")},
                         Cas{c("dst2"), c("dst2/sous"), QStringLiteral("c.txt"), c("dst2/sous/c.txt")}}) {
        SCOPED_TRACE(k.plein.toStdString());
        // The journal is emptied for each case, so the count of one box holds for each case on its
        // own.
        DialoguesDuTest().viderJournal();
        QStringList essais;
        // Returns 0 for paths outside plein and ENOSPC inside it, logging each failed attempt so
        // the test can show that only one write was tried.
        FichierSur::PanneSimulee = [&](const QString& chemin) {
            if (!chemin.startsWith(k.plein))
                return 0;
            essais << chemin;
            return ENOSPC;
        };
        EXPECT_THROW(Copier(c("src"), k.dst), Erreur);
        FichierSur::PanneSimulee = nullptr;

        EXPECT_EQ(essais, QStringList{k.chemin});
        const DialoguesScriptes& d = DialoguesDuTest();
        ASSERT_EQ(d.nombre(GenreDialogue::Message), 1) << d.resume().toStdString();
        // Error 61, with the entry's bare name in the title and its full destination path in the
        // cause.
        EXPECT_EQ(d.dernier().texte, QStringLiteral("Un erreur concernant %1 (Erreur n° 61) est survenue !!\r\n\r\n"
                                                    "Impossible d'écrire %2 : le disque est plein\r\n")
                                         .arg(k.premier, k.chemin));
    }
    // The files before the failing one are there, nothing after it.
    EXPECT_EQ(lire(c("dst2/a.txt")), "A");
    EXPECT_EQ(lire(c("dst2/b.txt")), "B");
    EXPECT_FALSE(QFileInfo::exists(c("dst2/sous/c.txt")));
    // Listing hidden entries too shows that no partial a.txt or leftover temporary file remains
    // inside dst1.
    EXPECT_EQ(QDir(c("dst1")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}
