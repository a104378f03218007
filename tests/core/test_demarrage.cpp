// Start-up: the program folder, the shipped files, the program preferences
// and options, the one-time message.

#include "core/Demarrage.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Messages.h"
#include "core/Textes.h"
#include "support/DialoguesScriptes.h"
#include "support/DossierTemporaire.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Returns the whole file, or an empty array when the file cannot be opened, so a missing file and
// an empty one compare the same in the checks below.
QByteArray lire(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void ecrire(const QString& chemin, const QByteArray& octets)
{
    // Makes the parent folders first. section(u'/', 0, -2) drops the last part of the path, so
    // ".../bin/images/main.Ico" gives ".../bin/images". This is also how a test brings the program
    // folder into being before any start.
    QDir().mkpath(chemin.section(u'/', 0, -2));
    QFile f(chemin);
    // Truncate lets a later call write an empty array over an existing file, which the
    // interrupted-start case relies on. An ASSERT here ends only this helper, not the calling
    // test.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(octets);
}

// A program folder, a folder of competitions and the shipped files beside
// the executable, each empty at first.
struct Installation
{
    // Only the competitions folder and the shipped folder are made. The program folder is left
    // absent, so a start with nothing written to it counts as a new installation.
    Installation()
    {
        QDir().mkpath(courant());
        QDir().mkpath(livres());
        // Tests install a lambda that captures a local counter by reference. Clearing the hook
        // here and in the destructor keeps one test's lambda from being called after that counter
        // is gone.
        AfficherInitKELB = nullptr;
    }
    ~Installation()
    {
        AfficherInitKELB = nullptr;
    }
    QString programme() const { return d.fichier(QStringLiteral("Pelmaradine")); }
    QString courant() const { return d.fichier(QStringLiteral("Compétitions")); }
    QString livres() const { return d.fichier(QStringLiteral("bin")); }
    QString dansProgramme(const QString& nom) const { return programme() + u'/' + nom; }
    // Demarrer takes the folders in this order: program, competitions, shipped.
    void demarrer() const { Demarrer(programme(), courant(), livres()); }

    DossierTemporaire d;
};

} // namespace

TEST(Demarrage, PremierDemarrageDansUnDossierVide)
{
    Installation i;
    // Messages are a number line, then a text line, then the next number. LireMessage(11) later
    // reads "Texte" from this file.
    ecrire(i.livres() + QStringLiteral("/messages.txt"), "011\r\nTexte\r\n012\r\n");
    ecrire(i.livres() + QStringLiteral("/images/main.Ico"), "icone");
    ecrire(i.livres() + QStringLiteral("/textures/Toile.jpg"), "toile");
    ecrire(i.livres() + QStringLiteral("/") + NomListeFichiersLivres,
           "messages.txt\nimages/main.Ico\ntextures/Toile.jpg\n");
    int montre = 0;
    AfficherInitKELB = [&] { ++montre; };
    i.demarrer();
    // The start showed no dialog at all; the summary is printed only if this check fails.
    EXPECT_EQ(DialoguesDuTest().journal().size(), 0) << DialoguesDuTest().resume().toStdString();
    // The program folder was made by this start: the one-time message.
    EXPECT_EQ(montre, 1);
    // No installation marker is left behind in the new program folder.
    EXPECT_FALSE(QFile::exists(i.dansProgramme(QStringLiteral("InstallK.VMQ"))));

    // Only the backgrounds the user manages are copied; the rest is read
    // where it was shipped.
    EXPECT_EQ(lire(i.dansProgramme(QStringLiteral("textures/Toile.jpg"))), QByteArray("toile"));
    EXPECT_FALSE(QFile::exists(i.dansProgramme(QStringLiteral("messages.txt"))));
    EXPECT_FALSE(QFile::exists(i.dansProgramme(QStringLiteral("images"))));
    EXPECT_FALSE(QFile::exists(i.dansProgramme(NomListeFichiersLivres)));
    EXPECT_EQ(LireMessage(11), QStringLiteral("Texte"));
    // The lookup ignores case: "images/MAIN.ico" resolves to the shipped file under its real
    // spelling "main.Ico".
    EXPECT_EQ(CheminFichierLivre(QStringLiteral("images/MAIN.ico")), i.livres() + QStringLiteral("/images/main.Ico"));
    EXPECT_EQ(DossierLivres, i.livres());

    // Pelmaradine.XKV: its defaults, byte for byte.
    const QByteArray pref = lire(i.dansProgramme(QStringLiteral("Pelmaradine.XKV")));
    // The layout checked below covers the whole file: 20 header bytes, 80 bytes of club text, 720
    // spaces, then 540 zero bytes, and 20 + 80 + 720 + 540 = 1360.
    ASSERT_EQ(pref.size(), 1360);
    EXPECT_EQ(pref.left(20).toHex(), QByteArray("0000010001000000040000000000000000000000"));
    // The club text is 32 characters and single bytes in Windows-1252, so 48 spaces pad it to 80.
    EXPECT_EQ(pref.mid(20, 80), VersWindows1252(QStringLiteral("Club non défini, cliquez ici svp")) + QByteArray(48, ' '));
    EXPECT_EQ(pref.mid(100, 720), QByteArray(720, ' '));
    EXPECT_EQ(pref.mid(820), QByteArray(540, '\0'));
    // The same text read back through the preferences buffer comes without its padding spaces.
    EXPECT_EQ(TexteUtile(TamponPreferences.Texte(1)), QStringLiteral("Club non défini, cliquez ici svp"));

    // ParaM_2.XKV: the 61 defaults.
    const QByteArray options = lire(i.dansProgramme(QStringLiteral("ParaM_2.XKV")));
    ASSERT_EQ(options.size(), 976);
    // The file is compared with the encoding of the default record, so its byte layout is fixed by
    // that encoder alone.
    EXPECT_EQ(options, EncoderEnregistrement(ParametresGenerauxParDefaut()));
    // Slot 0 starts at 150 and slot 60, the last of the 61, starts at 1.
    EXPECT_EQ(TamponParametresGeneraux.entier(0), 150);
    EXPECT_EQ(TamponParametresGeneraux.entier(60), 1);

    // Both stay open; the shared state is set.
    EXPECT_TRUE(Fichiers::EstOuvert(NumeroFichier::Preferences));
    EXPECT_TRUE(Fichiers::EstOuvert(NumeroFichier::ParametresGeneraux));
    EXPECT_EQ(DossierProgramme, i.programme());
    EXPECT_EQ(DossierCourant, i.courant());
    // The images folder is under the program folder and ends with a slash, even though no images
    // were copied there.
    EXPECT_EQ(DossierImages, i.programme() + QStringLiteral("/images/"));
    EXPECT_EQ(TitreProgramme, QStringLiteral("Pelmaradine, Version 4.03.05"));
    ASSERT_EQ(TypesCompetition.size(), 7);
    // The type names keep their trailing spaces and doubled spaces, and they are compared exactly.
    EXPECT_EQ(TypesCompetition[2], QStringLiteral("Tournoi avec finales par niveaux "));
    EXPECT_EQ(TypesCompetition[3], QStringLiteral("Coupe  (Type \"Coupe du monde\") "));
    EXPECT_EQ(TypesCompetition[5], QStringLiteral("Coupe  (Type \"Coupe de l'UEFA\") "));
    EXPECT_EQ(EquipesDuMatch.size(), 2);
    // The month tables count from 0. Index 1 is February with 28 days, and its name is padded to
    // nine characters, the length of "Septembre".
    EXPECT_EQ(TablesMois.JoursMois[1], 28);
    EXPECT_EQ(TablesMois.NomsMois[1], QStringLiteral("Février  "));
    EXPECT_EQ(TablesMois.NomsMois[8], QStringLiteral("Septembre"));
}

TEST(Demarrage, FichiersExistantsLaissesTelsQuels)
{
    Installation i;
    // The file has the full size but is not the defaults, so any rewrite by the start would show.
    QByteArray pref(1360, 'p');
    QByteArray options(976, '\0');
    options[0] = 2;
    options[2] = 1;   // slot 0 = 1, the rest empty
    ecrire(i.dansProgramme(QStringLiteral("Pelmaradine.XKV")), pref);
    ecrire(i.dansProgramme(QStringLiteral("ParaM_2.XKV")), options);
    // With the marker present, the user's messages.txt is kept, and CheminFichierLivre prefers it
    // over the shipped one.
    ecrire(i.dansProgramme(NomMarqueurLivres), "x");
    ecrire(i.dansProgramme(QStringLiteral("messages.txt")), "mien");
    ecrire(i.livres() + QStringLiteral("/messages.txt"), "livré");
    ecrire(i.livres() + QStringLiteral("/") + NomListeFichiersLivres, "messages.txt\n");
    i.demarrer();
    EXPECT_EQ(lire(i.dansProgramme(QStringLiteral("Pelmaradine.XKV"))), pref);
    EXPECT_EQ(lire(i.dansProgramme(QStringLiteral("ParaM_2.XKV"))), options);
    EXPECT_EQ(lire(i.dansProgramme(QStringLiteral("messages.txt"))), QByteArray("mien"));
    EXPECT_EQ(CheminFichierLivre(QStringLiteral("messages.txt")), i.dansProgramme(QStringLiteral("messages.txt")));
    EXPECT_EQ(TamponParametresGeneraux.entier(0), 1);
    // The other slots stay empty rather than taking their defaults.
    EXPECT_TRUE(TamponParametresGeneraux.vide(6));

    // Empty files (an interrupted first start) are filled with the defaults.
    Fichiers::FermerTout();
    ecrire(i.dansProgramme(QStringLiteral("Pelmaradine.XKV")), QByteArray());
    ecrire(i.dansProgramme(QStringLiteral("ParaM_2.XKV")), QByteArray());
    i.demarrer();
    // Only the header is checked; it matches the defaults' header.
    EXPECT_EQ(lire(i.dansProgramme(QStringLiteral("Pelmaradine.XKV"))).left(10).toHex(), QByteArray("00000100010000000400"));
    EXPECT_EQ(lire(i.dansProgramme(QStringLiteral("ParaM_2.XKV"))), EncoderEnregistrement(ParametresGenerauxParDefaut()));
}

TEST(Demarrage, MessageDInstallationUneSeuleFois)
{
    Installation i;
    int montre = 0;
    AfficherInitKELB = [&] { ++montre; };
    // An existing InstallK.VMQ, even an empty one, brings up the one-time message like a new
    // program folder does.
    ecrire(i.dansProgramme(QStringLiteral("InstallK.VMQ")), "");
    i.demarrer();
    EXPECT_EQ(montre, 1);
    // The marker is removed once the message is shown, so the second start below shows nothing.
    EXPECT_FALSE(QFile::exists(i.dansProgramme(QStringLiteral("InstallK.VMQ"))));
    Fichiers::FermerTout();
    i.demarrer();
    EXPECT_EQ(montre, 1);

    // Without the window installed, the marker goes all the same.
    AfficherInitKELB = nullptr;
    // A marker name in other letter cases is removed too, even with no hook installed.
    ecrire(i.dansProgramme(QStringLiteral("installk.vmq")), "x");
    Fichiers::FermerTout();
    i.demarrer();
    EXPECT_FALSE(QFile::exists(i.dansProgramme(QStringLiteral("installk.vmq"))));
}

TEST(Demarrage, EtapeEnEchecSignaleeEtLaSuiteContinue)
{
    Installation i;
    // Something in the way of the preferences file.
    QDir().mkpath(i.dansProgramme(QStringLiteral("Pelmaradine.XKV")));
    // The month tables are cleared so that the check below proves the month step ran after the
    // failure.
    TablesMois = {};
    i.demarrer();
    // Exactly one message box reports the failure.
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    const DialogueAffiche& b = DialoguesDuTest().dernier();
    EXPECT_TRUE(b.texte.startsWith(QStringLiteral("Une erreur est survenue lors de l'initialisation de Pelmaradine."
                                                  "\r\n\r\nErreur n° 75   (")))
        << b.texte.toStdString();
    EXPECT_TRUE(b.texte.endsWith(QStringLiteral(")\r\n\r\nCliquez sur \"OK\" pour continuer puis vérifiez vos "
                                                "paramètres et options svp.\r\n")));
    EXPECT_EQ(b.icone, Icone::Exclamation);
    EXPECT_EQ(b.titre, TitreProgramme);
    // The following steps ran.
    EXPECT_EQ(QFileInfo(i.dansProgramme(QStringLiteral("textures/textures.Qvr"))).size(), 2040);
    EXPECT_EQ(TablesMois.JoursMois[0], 31);
    EXPECT_TRUE(Fichiers::EstOuvert(NumeroFichier::ParametresGeneraux));
}

// A user whose program folder holds the copies an earlier version made: the
// corrected shipped text reaches them; a messages.txt they put there later
// wins over the shipped one.
TEST(Demarrage, LesFichiersLivresCorrigesAtteignentLesAnciensUtilisateurs)
{
    Installation i;
    const QByteArray ancien = "027\r\nAncien avertissement\r\n028\r\n";
    const QByteArray corrige = VersWindows1252(QStringLiteral("027\r\nAvertissement corrigé\r\n028\r\n"));
    // The old copy differs from the corrected shipped text, while the help page matches its
    // shipped twin.
    ecrire(i.dansProgramme(QStringLiteral("messages.txt")), ancien);
    ecrire(i.dansProgramme(QStringLiteral("help/4.html")), "<p>aide</p>");
    ecrire(i.livres() + QStringLiteral("/messages.txt"), corrige);
    ecrire(i.livres() + QStringLiteral("/help/4.html"), "<p>aide</p>");
    ecrire(i.livres() + QStringLiteral("/") + NomListeFichiersLivres, "messages.txt\nhelp/4.html\n");
    int montre = 0;
    AfficherInitKELB = [&] { ++montre; };
    i.demarrer();
    // A program folder that already holds files is not a new installation, so no message is shown.
    EXPECT_EQ(montre, 0);   // not a new installation for this user
    EXPECT_EQ(LireMessage(27), QStringLiteral("Avertissement corrigé"));
    // The differing copy is kept aside, the identical one is gone.
    EXPECT_EQ(lire(i.dansProgramme(QStringLiteral("messages.txt.ancien"))), ancien);
    EXPECT_FALSE(QFile::exists(i.dansProgramme(QStringLiteral("messages.txt"))));
    EXPECT_FALSE(QFile::exists(i.dansProgramme(QStringLiteral("help/4.html"))));
    EXPECT_TRUE(QFile::exists(i.dansProgramme(NomMarqueurLivres)));

    // The user's own messages.txt, put there afterwards, wins and stays.
    ecrire(i.dansProgramme(QStringLiteral("messages.txt")), "027\r\nLe mien\r\n028\r\n");
    Fichiers::FermerTout();
    i.demarrer();
    EXPECT_EQ(LireMessage(27), QStringLiteral("Le mien"));
    // RangerAnciennesCopies returns 0 here, so the user's file is not moved aside.
    EXPECT_EQ(RangerAnciennesCopies(i.livres(), i.programme()), 0);
}

TEST(Demarrage, ListeDesFichiersLivresSansSortieDuDossier)
{
    Installation i;
    ecrire(i.livres() + QStringLiteral("/textures/fond.jpg"), "fond");
    ecrire(i.d.fichier(QStringLiteral("secret")), "ailleurs");
    // The list holds one valid entry, a path leaving the folder, an absolute path, a missing file
    // and a blank line. Only the first is copied, hence the count 1.
    ecrire(i.livres() + QStringLiteral("/") + NomListeFichiersLivres,
           "textures/fond.jpg\n../secret\n/etc/hostname\nabsent.txt\n\n");
    EXPECT_EQ(CopierFichiersLivres(i.livres(), i.programme()), 1);
    EXPECT_EQ(lire(i.dansProgramme(QStringLiteral("textures/fond.jpg"))), QByteArray("fond"));
    // Nothing else appears in the program folder; the file outside the shipped folder was not
    // reached.
    EXPECT_EQ(QDir(i.programme()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"textures"}));
    // A second time nothing is copied.
    EXPECT_EQ(CopierFichiersLivres(i.livres(), i.programme()), 0);
    // No list: nothing to copy.
    EXPECT_EQ(CopierFichiersLivres(i.programme(), i.courant()), 0);
}
