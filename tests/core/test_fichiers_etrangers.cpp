// Kelbrix's person files: which of a folder's files are offered, how many
// records a file holds, what a record lists, and that nothing is ever
// created where they are read.

#include "core/FichiersEtrangers.h"
#include "core/Erreur.h"
#include "support/DossierTemporaire.h"
#include "support/Memoire.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

QByteArray Personne(const QByteArray& nom, const QByteArray& prenom, const QByteArray& equipe, char remplissage = ' ')
{
    QByteArray r(FichePersonne::Longueur, remplissage);
    r.replace(0, nom.size(), nom);
    r.replace(25, prenom.size(), prenom);
    r.replace(637, equipe.size(), equipe);
    return r;
}

void Ecrire(const QString& chemin, const QByteArray& octets)
{
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

} // namespace

TEST(FichiersPersonnes, LesFichiersOffertsDUnDossier)
{
    const struct
    {
        QStringList fichiers;
        QStringList offerts;
    } cas[] = {
        {{"effectif du club"}, {"Effectif du Club"}},
        {{"Anciens joueurs"}, {"Anciens joueurs"}},
        {{"Notes.txt", "Effectif", "Club"}, {}},
        // In the folder's order, each once, whatever the case.
        {{"ANCIENS DIRIGEANTS", "Dirigeants du Club", "Effectif du Club", "EFFECTIF DU CLUB"},
         {"Anciens dirigeants", "Dirigeants du Club", "Effectif du Club"}},
    };
    for (const auto& c : cas)
        EXPECT_EQ(PersonnesPresentes(c.fichiers), c.offerts) << c.fichiers.join(", ").toStdString();
}

TEST(FichiersPersonnes, NombreDEnregistrementsAvecUnDernierIncomplet)
{
    const struct
    {
        qint64 taille;
        qint64 nombre;
    } cas[] = {{0, 0}, {403, 0}, {404, 1}, {807, 1}, {807 + 403, 1}, {807 + 404, 2}, {3 * 807, 3}};
    for (const auto& c : cas)
        EXPECT_EQ(NombrePersonnes(c.taille), c.nombre) << c.taille;
}

TEST(FichiersPersonnes, LesPersonnesLuesEtLeursNoms)
{
    DossierTemporaire d;
    QByteArray o = Personne("Dupont", "Jean", "Seniors A") + Personne("Martin", "", "seniors b")
                   + Personne("", "", "", '\0');
    // A last record cut short but longer than half a record: its missing
    // bytes read as zeros.
    o += Personne("Petit", "Luc", "Veterans").left(700);
    Ecrire(d.fichier("effectif du club"), o);
    const QByteArray avant = o;

    const QVector<FichePersonne> p = LirePersonnes(d.chemin(), QStringLiteral("Effectif du Club"));
    ASSERT_EQ(p.size(), 4);
    EXPECT_EQ(NomListe(p[0]), "Dupont Jean");
    EXPECT_EQ(p[0].Equipe.trimmed(), "Seniors A");
    // A blank first name: the name and one blank.
    EXPECT_EQ(NomListe(p[1]), "Martin ");
    // Fields of NUL characters are empty texts.
    EXPECT_EQ(NomListe(p[2]), " ");
    EXPECT_EQ(NomListe(p[3]), "Petit Luc");
    EXPECT_EQ(p[3].Equipe.trimmed(), "Veterans");
    EXPECT_EQ(p[0].Entier5, 0x2020);
    EXPECT_EQ(p[3].Entier5, 0);

    QFile f(d.fichier("effectif du club"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), avant);
}

TEST(FichiersPersonnes, UnFichierAbsentOuTropCourtNeDonneRienEtNeCreeRien)
{
    DossierTemporaire d;
    EXPECT_TRUE(LirePersonnes(d.chemin(), QStringLiteral("Anciens joueurs")).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(d.fichier("Anciens joueurs")));
    Ecrire(d.fichier("Anciens joueurs"), QByteArray(403, 'x'));
    EXPECT_TRUE(LirePersonnes(d.chemin(), QStringLiteral("Anciens joueurs")).isEmpty());
    EXPECT_EQ(QDir(d.chemin()).entryList(QDir::Files).filter("Anciens").size(), 1);
}

TEST(FichiersPersonnes, UnFichierPlusGrandQueSonFormatEstRefuseSansEtreLu)
{
    // The largest file holds 32767 records and less than half a record more.
    const qint64 maximum = 32767LL * FichePersonne::Longueur + FichePersonne::Longueur / 2;
    EXPECT_EQ(NombrePersonnes(maximum), 32767);
    EXPECT_EQ(NombrePersonnes(maximum + 1), 32768);
    for (const qint64 taille : {maximum + 1, 3LL << 30}) {
        DossierTemporaire d;
        // Sparse: the file takes no room on the disk.
        QFile f(d.fichier("Effectif du Club"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(taille));
        f.close();
        const Consommation conso;
        try {
            LirePersonnes(d.chemin(), QStringLiteral("Effectif du Club"));
            ADD_FAILURE() << taille << " octets lus";
        } catch (const Erreur& e) {
            EXPECT_TRUE(e.description().contains(QStringLiteral("trop grand"))) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(QStringLiteral("Effectif du Club"))) << e.description().toStdString();
        }
        // Refused by its size: not a record of it read, nothing of it held.
        EXPECT_LT(conso.octetsLus(), 64 * 1024) << taille;
        EXPECT_LT(conso.pointeKo(), 16 * 1024) << taille;
    }
}
