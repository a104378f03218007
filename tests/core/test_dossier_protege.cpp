// The folder of a competition this copy only reads: every way the program
// has of creating, writing, renaming or deleting a file or a folder is
// refused there, however the path reaches it (its own text, a link to the
// folder, a ".." through a sibling), and nothing of the folder changes;
// beside it everything is written as usual.

#include "core/Chemins.h"
#include "core/Dossiers.h"
#include "core/Erreur.h"
#include "core/FichierSur.h"
#include "core/Fichiers.h"
#include "EcrireEssai.h"
#include "support/AutreProcessus.h"
#include "support/DossierTemporaire.h"
#include "support/EtapesSautees.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>

namespace {

class DossierProtege : public ::testing::Test
{
protected:
    DossierTemporaire tmp;
    QString t1 = tmp.fichier(QStringLiteral("T1~KVX"));
    QString autre = tmp.fichier(QStringLiteral("Autre"));

    void SetUp() override
    {
        ecrire(t1 + QStringLiteral("/Points.XKV"), "points");
        ecrire(t1 + QStringLiteral("/LesArbitres"), QByteArray());   // swept when empty
        ecrire(t1 + QStringLiteral("/Sous/Groupe01"), "matchs");
        ecrire(autre + QStringLiteral("/Libre"), "libre");
        ASSERT_TRUE(QFile::link(t1, tmp.fichier(QStringLiteral("Lien"))));
        Fichiers::DefinirDossierLectureSeule(t1);
    }
    void TearDown() override
    {
        Fichiers::FermerTout();
        Fichiers::DefinirDossierLectureSeule(QString());
    }
};

// Each way in, by the three spellings of a path into the folder.
struct Ecriture
{
    const char* nom;
    // Tries to change the folder through `dans(nom)`; true when the program
    // says it did.
    std::function<bool(const std::function<QString(const QString&)>& dans, const QString& autre)> essayer;
};

// False when the program refuses (through the leading folder of links
// too, which the opening of a file refuses as such).
template <class F> bool reussit(F&& f)
{
    try {
        return f();
    } catch (const Erreur&) {
        return false;
    }
}

const Ecriture Ecritures[] = {
    {"EcrireFichierEntier nouveau", [](auto dans, auto) { return reussit([&] { EcrireFichierEntier(dans("Neuf"), QByteArray("x")); return true; }); }},
    {"EcrireFichierEntier existant", [](auto dans, auto) { return reussit([&] { EcrireFichierEntier(dans("Points.XKV"), QByteArray("x")); return true; }); }},
    {"CreerFichierVoisin", [](auto dans, auto) { return reussit([&] { QString p; FichierSur::fermer(CreerFichierVoisin(dans("Points.XKV"), p)); return true; }); }},
    {"ouvrir pour écrire (créé)", [](auto dans, auto) { return reussit([&] { FichierSur::fermer(FichierSur::ouvrir(dans("Neuf"), FichierSur::Acces::Ecriture, true)); return true; }); }},
    {"ouvrir pour écrire puis écrire", [](auto dans, auto) { return reussit([&] {
         const int fd = FichierSur::ouvrir(dans("Points.XKV"), FichierSur::Acces::Ecriture, true);
         try { FichierSur::ecrire(fd, 0, "xx", 2, dans("Points.XKV")); } catch (...) { FichierSur::fermer(fd); throw; }
         FichierSur::fermer(fd);
         return true; }); }},
    {"Fichiers::Ouvrir, écrire, fermer", [](auto dans, auto) { return reussit([&] {
         Fichiers::Ouvrir(100, dans("Neuf"), 4);
         Fichiers::EcrireOctets(100, 1, QByteArray("abcd"));
         Fichiers::Ouvrir(101, dans("Points.XKV"), 2);
         Fichiers::Reconstruire(101, {QByteArray("zz")});
         Fichiers::FermerTout();
         return false; }); }},   // kept in memory, as designed
    {"SupprimerFichier", [](auto dans, auto) { return SupprimerFichier(dans("Points.XKV")); }},
    {"SupprimerFichier vide", [](auto dans, auto) { return SupprimerFichier(dans("LesArbitres")); }},
    {"SupprimerFichiersVides", [](auto dans, auto) { return SupprimerFichiersVides(dans("")) > 0; }},
    {"RenommerFichier dedans", [](auto dans, auto) { return RenommerFichier(dans("Points.XKV"), dans("P")); }},
    {"RenommerFichier vers dehors", [](auto dans, auto a) { return RenommerFichier(dans("Points.XKV"), a + "/P"); }},
    {"RenommerFichier vers dedans", [](auto dans, auto a) { return RenommerFichier(a + "/Libre", dans("Libre")); }},
    {"RemplacerFichier", [](auto dans, auto a) { return reussit([&] { RemplacerFichier(a + "/Libre", dans("Points.XKV")); return true; }); }},
    {"RenommerDossier", [](auto dans, auto a) { return RenommerDossier(dans("Sous"), a + "/Sous"); }},
    {"CreerDossier", [](auto dans, auto) { return CreerDossier(dans("Neuf")); }},
    {"CreerChemin", [](auto dans, auto) { return CreerChemin(dans("Neuf/Plus")); }},
    {"CopierFichier", [](auto dans, auto a) { return CopierFichier(a + "/Libre", dans("Copie")); }},
    {"Copier un fichier", [](auto dans, auto a) { Copier(a + "/Libre", dans("Copie")); return QFileInfo::exists(dans("Copie")); }},
    {"Copier un dossier", [](auto dans, auto a) { return reussit([&] { return Copier(a, dans("Copie")) > 0 && QFileInfo::exists(dans("Copie")); }); }},
    {"SupprimerDossier", [](auto dans, auto) { return SupprimerDossier(dans("Sous")) && !QFileInfo::exists(dans("Sous")); }},
    {"SupprimerChemin", [](auto dans, auto) { return SupprimerChemin(dans("Points.XKV")); }},
};

} // namespace

TEST_F(DossierProtege, RienNYEstCreeEcritRenommeNiSupprimeParAucuneVoie)
{
    // A copy refused goes on with its next file, its step logged.
    EtapesSauteesAttendues copies;
    const auto avant = InstantaneDossier(t1);
    ASSERT_EQ(avant.value(QStringLiteral("/LesArbitres")), QByteArray());
    const auto autreAvant = InstantaneDossier(autre);
    const std::pair<const char*, std::function<QString(const QString&)>> voies[] = {
        {"tel quel", [&](const QString& n) { return n.isEmpty() ? t1 : t1 + u'/' + n; }},
        {"par un lien", [&](const QString& n) { return tmp.fichier(QStringLiteral("Lien")) + (n.isEmpty() ? QString() : u'/' + n); }},
        {"par ..", [&](const QString& n) { return autre + QStringLiteral("/../T1~KVX") + (n.isEmpty() ? QString() : u'/' + n); }},
    };
    for (const auto& [voie, dans] : voies)
        for (const Ecriture& e : Ecritures) {
            EXPECT_FALSE(e.essayer(dans, autre)) << e.nom << ", " << voie;
            EXPECT_EQ(DifferencesInstantanes(avant, InstantaneDossier(t1)).join(u' '), QString()) << e.nom << ", " << voie;
        }
    EXPECT_EQ(InstantaneDossier(autre), autreAvant);
    // The folder itself stays where it is.
    EXPECT_FALSE(RenommerDossier(t1, autre + QStringLiteral("/T1~KVX")));
    EXPECT_FALSE(SupprimerDossier(t1));
    EXPECT_EQ(DifferencesInstantanes(avant, InstantaneDossier(t1)).join(u' '), QString());
}

TEST_F(DossierProtege, AcoteToutSEcritEtLeDossierLibereSEcritDeNouveau)
{
    // A sibling whose name begins like the folder's is no part of it.
    const QString voisin = tmp.fichier(QStringLiteral("T1~KVX2"));
    for (const QString& d : {autre, voisin, tmp.chemin()}) {
        EXPECT_TRUE(CreerChemin(d)) << qPrintable(d);
        EcrireFichierEntier(d + QStringLiteral("/Neuf"), QByteArray("n"));
        EXPECT_TRUE(RenommerFichier(d + QStringLiteral("/Neuf"), d + QStringLiteral("/Renomme"))) << qPrintable(d);
        EXPECT_TRUE(SupprimerFichier(d + QStringLiteral("/Renomme"))) << qPrintable(d);
    }
    Fichiers::DefinirDossierLectureSeule(QString());
    EcrireFichierEntier(t1 + QStringLiteral("/Neuf"), QByteArray("n"));
    EXPECT_EQ(SupprimerFichiersVides(t1), 1);
    EXPECT_TRUE(SupprimerFichier(t1 + QStringLiteral("/Neuf")));
}
