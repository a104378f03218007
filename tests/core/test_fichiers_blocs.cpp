/*
 * Checks how runs of fixed-length records are read and written in a numbered file. It covers
 * 1-based record numbers, zeros wherever nothing was written, and blocks that must be whole
 * records. It also checks that a file opened without creation appears only at its first write.
 */
#include "core/Erreur.h"
#include "core/Fichiers.h"
#include "support/DossierTemporaire.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(Fichiers, BlocsDEnregistrements)
{
    DossierTemporaire d;
    Fichiers::Ouvrir(1, d.fichier(QStringLiteral("Groupe01")), 3);
    // Written from record 2: record 1 reads as zeros.
    Fichiers::EcrireBloc(1, 2, QByteArray("abcdef"));
    EXPECT_EQ(Fichiers::NombreEnregistrements(1), 3);
    // Four records of three bytes each: the fourth lies past the end of the file and also reads as
    // zeros.
    EXPECT_EQ(Fichiers::LireBloc(1, 1, 4), QByteArray("\0\0\0abcdef\0\0\0", 12));
    EXPECT_EQ(Fichiers::LireBloc(1, 3, 1), Fichiers::LireOctets(1, 3));
    EXPECT_TRUE(Fichiers::LireBloc(1, 1, 0).isEmpty());
    EXPECT_THROW(Fichiers::EcrireBloc(1, 1, QByteArray("ab")), Erreur);
    EXPECT_THROW(Fichiers::LireBloc(1, 0, 1), Erreur);

    // A file opened without being created comes into being at its first write.
    Fichiers::OuvrirSansCreer(2, d.fichier(QStringLiteral("Groupe02")), 2);
    EXPECT_EQ(Fichiers::LireBloc(2, 1, 2), QByteArray(4, '\0'));
    EXPECT_FALSE(QFile::exists(d.fichier(QStringLiteral("Groupe02"))));
    Fichiers::EcrireBloc(2, 1, QByteArray("wxyz"));
    EXPECT_EQ(Fichiers::Taille(2), 4);
}
