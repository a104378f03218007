// Files closed keep their descriptor, taken back when the same path is
// opened again: whatever happened to the file meanwhile, the opening gives
// what a fresh opening gives.

#include "core/Chemins.h"
#include "core/Erreur.h"
#include "core/FichierSur.h"
#include "core/Fichiers.h"
#include "support/DossierTemporaire.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void ecrireDehors(const QString& chemin, const QByteArray& octets)
{
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(octets);
}

// What an opening of number 1 gives: the bytes of its records, whether a
// record can be written, or the number of the error.
struct Issue
{
    QByteArray octets;
    bool ecrit = false;
    int erreur = 0;
    bool operator==(const Issue&) const = default;
};

Issue ouvrirEtLire(const QString& chemin, bool creer)
{
    Issue r;
    try {
        if (creer)
            Fichiers::Ouvrir(1, chemin, 3);
        else
            Fichiers::OuvrirSansCreer(1, chemin, 3);
        r.octets = Fichiers::LireBloc(1, 1, Fichiers::NombreEnregistrements(1));
        try {
            Fichiers::EcrireOctets(1, 9, QByteArray("end"));
            r.ecrit = true;
        } catch (const Erreur& e) {
            r.erreur = e.numero();
        }
    } catch (const Erreur& e) {
        r.erreur = e.numero();
    }
    Fichiers::Fermer(1);
    return r;
}

} // namespace

TEST(FichiersGardes, RepriseAuMemeCheminLeMemeFichier)
{
    DossierTemporaire d;
    const QString a = d.fichier(QStringLiteral("CLASSE01"));
    Fichiers::Ouvrir(1, a, 3);
    Fichiers::EcrireOctets(1, 1, QByteArray("abc"));
    Fichiers::Fermer(1);
    EXPECT_EQ(Fichiers::NombrePoigneesGardees(), 1);
    // Taken back by another number, and written through it.
    Fichiers::Ouvrir(2, a, 3);
    EXPECT_EQ(Fichiers::NombrePoigneesGardees(), 0);
    EXPECT_EQ(Fichiers::LireOctets(2, 1), QByteArray("abc"));
    // The file is the same whatever spelling finds it.
    Fichiers::EcrireOctets(2, 2, QByteArray("def"));
    Fichiers::Fermer(2);
    Fichiers::OuvrirSansCreer(1, d.fichier(QStringLiteral("classe01")), 3);
    EXPECT_EQ(Fichiers::LireBloc(1, 1, 2), QByteArray("abcdef"));
    Fichiers::FermerTout();
    EXPECT_EQ(Fichiers::NombrePoigneesGardees(), 0);
}

// Each change made between the closing and the next opening, by the
// program or behind its back: the opening sees the file as it now is, as a
// fresh opening does, and what the program changed is let go at once.
TEST(FichiersGardes, ChangementsEntreDeuxOuvertures)
{
    struct Cas
    {
        const char* nom;
        std::function<void(const QString& chemin, const QString& dossier)> changer;
        bool oublieAussitot;     // the program's own change lets the descriptor go
        QByteArray attendu;      // the records read after the change
        bool erreur = false;     // the opening or the write fails
    };
    const QList<Cas> cas = {
        {"écrit en place par un autre", [](const QString& c, const QString&) { ecrireDehors(c, "xyz"); }, false,
         "xyz"},
        {"remplacé par un autre",
         [](const QString& c, const QString& d) {
             ecrireDehors(d + QStringLiteral("/nouveau"), "new");
             ASSERT_EQ(::rename(QFile::encodeName(d + QStringLiteral("/nouveau")).constData(),
                                QFile::encodeName(c).constData()),
                       0);
         },
         false, "new"},
        {"supprimé par un autre", [](const QString& c, const QString&) { ::unlink(QFile::encodeName(c).constData()); },
         false, ""},
        {"remplacé par le programme", [](const QString& c, const QString&) { EcrireFichierEntier(c, "prg"); }, true,
         "prg"},
        {"supprimé par le programme", [](const QString& c, const QString&) { SupprimerFichier(c); }, true, ""},
        {"renommé par le programme",
         [](const QString& c, const QString& d) { RenommerFichier(c, d + QStringLiteral("/CLASSE02")); }, true, ""},
        {"dossier renommé par le programme",
         [](const QString&, const QString& d) {
             RenommerDossier(d, d + QStringLiteral("-ancien"));
             QDir().mkpath(d);
         },
         true, ""},
        {"remplacé par un lien",
         [](const QString& c, const QString& d) {
             ecrireDehors(d + QStringLiteral("/ailleurs"), "lnk");
             ::unlink(QFile::encodeName(c).constData());
             ASSERT_EQ(::symlink("ailleurs", QFile::encodeName(c).constData()), 0);
         },
         false, "", true},
        {"rendu non modifiable", [](const QString& c, const QString&) { ::chmod(QFile::encodeName(c).constData(), 0444); },
         false, "abc", geteuid() != 0},
    };
    for (const Cas& k : cas) {
        for (const bool creer : {true, false}) {
            SCOPED_TRACE(std::string(k.nom) + (creer ? " (Ouvrir)" : " (OuvrirSansCreer)"));
            // The same change, the descriptor kept or not.
            const auto essai = [&](bool garder) {
                DossierTemporaire t;
                const QString dossier = t.fichier(QStringLiteral("Essai~KVX"));
                QDir().mkpath(dossier);
                const QString chemin = dossier + QStringLiteral("/CLASSE01");
                Fichiers::Ouvrir(1, chemin, 3);
                Fichiers::EcrireOctets(1, 1, QByteArray("abc"));
                Fichiers::Fermer(1);
                EXPECT_EQ(Fichiers::NombrePoigneesGardees(), 1);
                if (!garder)
                    Fichiers::FermerPoigneesGardees();
                k.changer(chemin, dossier);
                if (garder) {
                    EXPECT_EQ(Fichiers::NombrePoigneesGardees(), k.oublieAussitot ? 0 : 1);
                }
                const Issue r = ouvrirEtLire(chemin, creer);
                Fichiers::FermerTout();
                ::chmod(QFile::encodeName(chemin).constData(), 0644);
                return r;
            };
            const Issue garde = essai(true);
            EXPECT_EQ(garde, essai(false));
            EXPECT_EQ(garde.octets, k.attendu);
            EXPECT_EQ(garde.erreur != 0, k.erreur);
        }
    }
}

TEST(FichiersGardes, LectureSeuleEtLimite)
{
    DossierTemporaire d;
    // A file of the read-only folder is never kept: its writes in memory go
    // with its closing.
    Fichiers::DefinirDossierLectureSeule(d.chemin());
    Fichiers::Ouvrir(1, d.fichier(QStringLiteral("Para.XKV")), 3);
    Fichiers::EcrireOctets(1, 1, QByteArray("abc"));
    Fichiers::Fermer(1);
    EXPECT_EQ(Fichiers::NombrePoigneesGardees(), 0);
    Fichiers::DefinirDossierLectureSeule(QString());

    // The oldest let go first beyond the limit.
    for (int i = 0; i <= Fichiers::PoigneesGardeesMax; ++i) {
        Fichiers::Ouvrir(1, d.fichier(QStringLiteral("Groupe%1").arg(i)), 3);
        Fichiers::Fermer(1);
    }
    EXPECT_EQ(Fichiers::NombrePoigneesGardees(), Fichiers::PoigneesGardeesMax);
    Fichiers::Ouvrir(1, d.fichier(QStringLiteral("Groupe%1").arg(Fichiers::PoigneesGardeesMax)), 3);
    EXPECT_EQ(Fichiers::NombrePoigneesGardees(), Fichiers::PoigneesGardeesMax - 1);
    Fichiers::Ouvrir(2, d.fichier(QStringLiteral("Groupe0")), 3);
    EXPECT_EQ(Fichiers::NombrePoigneesGardees(), Fichiers::PoigneesGardeesMax - 1);
    Fichiers::FermerTout();
    EXPECT_EQ(Fichiers::NombrePoigneesGardees(), 0);
}
