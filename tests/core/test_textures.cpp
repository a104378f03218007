/*
 * Tests the texture table held in TamponTableTextures and the drawing data derived from its
 * entries. InitialiserTextures creates textures/textures.Qvr under the temporary folder when it is
 * missing, and EcrireTableTextures writes the buffer back. DecrireFond reads one entry as an
 * image, a gradient, a plain colour or nothing. TexteDegrade builds the text of a gradient entry.
 * TraitsDegrade turns a gradient into lines and ContoursDegrade into nested rectangles, and both
 * tests check the counts, end colours and geometry.
 */
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Textures.h"
#include "core/Valeurs.h"
#include "support/DossierTemporaire.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

QByteArray contenu(const QString& chemin)
{
    QFile f(chemin);
    // A file that cannot be opened gives an empty array, so the size check fails instead of the
    // test reading garbage.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TableTextures tableAvec(int k, const QString& image, const QString& couleurs = QStringLiteral("2"))
{
    // A table whose only set entry is k; its colour field defaults to "2".
    TableTextures t;
    t.Images[k] = image;
    t.Couleurs[k] = couleurs;
    return t;
}

} // namespace

TEST(Textures, PremierDemarrageSansDossierCreeLaTableParDefaut)
{
    DossierTemporaire tmp;
    ASSERT_FALSE(QFileInfo::exists(tmp.fichier("textures")));
    InitialiserTextures();

    const QByteArray octets = contenu(tmp.fichier("textures/textures.Qvr"));
    // 51 image fields of 25 bytes plus 51 colour fields of 15 bytes: 1275 + 765 = 2040.
    ASSERT_EQ(octets.size(), 2040);
    EXPECT_EQ(octets.left(1275), QByteArray(1275, '\0'));          // Images(0..50): 51 x 25 NULs
    QByteArray couleurs;
    for (int k = 0; k < 51; ++k)
        couleurs += "2" + QByteArray(14, ' ');                         // Couleurs(0..50): "2", blank-padded
    EXPECT_EQ(octets.mid(1275), couleurs);

    // Every default entry, NUL image and "2" colour alike, reads as no background.
    for (int k = 0; k < 51; ++k)
        EXPECT_EQ(DecrireFond(TamponTableTextures, k).genre, DescriptionFond::Genre::Aucun);

    // A table already holding something is left as it is.
    TamponTableTextures.Images[1] = QStringLiteral("Pelouse.jpg");
    // The changed table is saved, so the second initialisation finds a file and must keep it; the
    // size stays 2040.
    EcrireTableTextures();
    InitialiserTextures();
    EXPECT_EQ(DecrireFond(TamponTableTextures, 1).image, QStringLiteral("Pelouse.jpg"));
    EXPECT_EQ(QFileInfo(tmp.fichier("textures/textures.Qvr")).size(), 2040);
}

TEST(Textures, LectureDesEntrees)
{
    using G = DescriptionFond::Genre;
    // The image name loses its trailing blanks. From "0255   " the first character is the
    // placement and the rest, trimmed, is the colour around the image.
    const DescriptionFond image = DecrireFond(tableAvec(3, QStringLiteral("Mur.JPG  "), QStringLiteral("0255   ")), 3);
    EXPECT_EQ(image.genre, G::Image);
    EXPECT_EQ(image.image, QStringLiteral("Mur.JPG"));
    EXPECT_EQ(image.placement, 0);
    EXPECT_EQ(image.couleurAutour, QStringLiteral("255"));
    // A placement that is not a digit reads as 0.
    EXPECT_EQ(DecrireFond(tableAvec(3, QStringLiteral("a.gif"), QStringLiteral("x")), 3).placement, 0);
    EXPECT_EQ(DecrireFond(tableAvec(3, QStringLiteral("a.gif"), QStringLiteral("1")), 3).placement, 1);

    // "03" is the direction; then two colours of three 3-digit components each, packed with blue
    // in the high byte, so 000000255 is 0xFF0000.
    const DescriptionFond degrade = DecrireFond(tableAvec(1, QStringLiteral("03~000000255255255255")), 1);
    EXPECT_EQ(degrade.genre, G::Degrade);
    EXPECT_EQ(degrade.direction, 3);
    EXPECT_EQ(degrade.debut, 0xFF0000);   // blue
    EXPECT_EQ(degrade.fin, 0xFFFFFF);

    struct Cas { const char* texte; qint32 couleur; };
    // A plain number is the colour itself, a negative one keeps its bit pattern, and text that is
    // no number gives 0.
    for (const Cas& c : {Cas{"255", 255}, Cas{"12", 12}, Cas{"-2147483633", qint32(0x8000000F)}, Cas{"abc", 0}}) {
        const DescriptionFond f = DecrireFond(tableAvec(0, QString::fromLatin1(c.texte)), 0);
        EXPECT_EQ(f.genre, G::Couleur) << c.texte;
        EXPECT_EQ(f.couleur, c.couleur) << c.texte;
    }
    // Entries run 0..50, so 51 is out of range.
    EXPECT_EQ(DecrireFond(TableTextures(), 51).genre, G::Aucun);
}

TEST(Textures, TexteDUnDegrade)
{
    EXPECT_EQ(TexteDegrade(1, 255, 0xFFFFFF), QStringLiteral("01~255000000255255255"));
    // 0x0A0B0C has red 12, green 11 and blue 10 in that packing.
    EXPECT_EQ(TexteDegrade(8, 0x0A0B0C, 0), QStringLiteral("08~012011010000000000"));
}

TEST(Textures, PasDuDegradeEnBandes)
{
    // Left to right over 100 pixels: eleven lines, blue to white.
    const auto traits = TraitsDegrade(3, 100, 40, 0xFF0000, 0xFFFFFF);
    // One vertical line every 10 pixels: x = 0, 10, …, 100.
    ASSERT_EQ(traits.size(), 11);
    EXPECT_EQ(traits.front().couleur, 0xFF0000);
    EXPECT_EQ(traits.front().ligne, QLineF(0, 0, 0, 40));
    EXPECT_EQ(traits.back().couleur, 0xFFFFFF);
    EXPECT_EQ(traits.back().ligne, QLineF(100, 0, 100, 40));
    // t = 127.5 in the middle: 255 / 255 x 127.5 gives 127.5, rounded to 128.
    EXPECT_EQ(traits[5].couleur, CouleurRVB(128, 128, 255));

    // Diagonals run along twice the width.
    EXPECT_EQ(TraitsDegrade(5, 50, 30, 0, 0).size(), 11);
    // Direction 6 starts at twice the width and ends at twice the height.
    EXPECT_EQ(TraitsDegrade(6, 50, 30, 0, 0).front().ligne, QLineF(100, 0, 0, 60));
    // Direction 2 draws horizontal lines, the first along the bottom edge.
    EXPECT_EQ(TraitsDegrade(2, 50, 30, 0, 0).front().ligne, QLineF(0, 30, 50, 30));

    // Directions 0 and 9 give nothing, and so does a zero height.
    EXPECT_TRUE(TraitsDegrade(0, 100, 100, 0, 0).isEmpty());
    EXPECT_TRUE(TraitsDegrade(9, 100, 100, 0, 0).isEmpty());
    EXPECT_TRUE(TraitsDegrade(1, 100, 0, 0, 0).isEmpty());
}

TEST(Textures, ContoursDuDegradeRectangulaire)
{
    // The first three arguments are the centre colour and the next three the border colour; the
    // outermost rectangle covers 0..255 both ways.
    const auto c = ContoursDegrade(255, 255, 152, 152, 75, 75, 40, 1, 1);
    ASSERT_EQ(c.size(), 256);
    EXPECT_EQ(c.front().couleur, CouleurRVB(255, 255, 152));   // the innermost, centre colour
    EXPECT_EQ(c.back().couleur, CouleurRVB(152, 75, 75));      // the border
    EXPECT_EQ(c.back().rectangle, QRectF(0, 0, 255, 255));

    // Without divisors every outline spans the full width and reaches the bottom.
    for (const ContourDegrade& o : ContoursDegrade(0, 0, 0, 255, 255, 255, 0, 0, 0)) {
        EXPECT_EQ(o.rectangle.left(), 0);
        EXPECT_EQ(o.rectangle.right(), 255);
        EXPECT_EQ(o.rectangle.bottom(), 255);
    }
    // A negative eighth argument yields no outlines.
    EXPECT_TRUE(ContoursDegrade(0, 0, 0, 0, 0, 0, 1, -2, 1).isEmpty());
}
