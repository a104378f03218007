#include "core/Textures.h"
#include "core/Valeurs.h"
#include "platform/Fonds.h"
#include "DossierDecor.h"

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QImage rendu(QWidget& w)
{
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

::testing::AssertionResult couleurProche(const QImage& im, int x, int y, QColor attendue, int tolerance = 2)
{
    const QColor c = im.pixelColor(x, y);
    if (std::abs(c.red() - attendue.red()) <= tolerance && std::abs(c.green() - attendue.green()) <= tolerance
        && std::abs(c.blue() - attendue.blue()) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << x << ", " << y << ") vaut " << c.name().toStdString() << " au lieu de "
                                         << attendue.name().toStdString();
}

// A picture of the textures folder: a green square with a red pixel at its
// top-left corner.
void ecrireImage(const QString& chemin, int cote)
{
    QImage im(cote, cote, QImage::Format_RGB32);
    im.fill(QColor(0, 200, 0));
    im.setPixelColor(0, 0, QColor(255, 0, 0));
    ASSERT_TRUE(im.save(chemin));
}

class Fonds : public ::testing::Test
{
protected:
    DossierDecor dossier;
    QWidget fenetre;
    Fonds() { fenetre.resize(200, 100); }

    void entree(int k, const QString& image, const QString& couleurs = QStringLiteral("2"))
    {
        TamponTableTextures.Images[k] = image;
        TamponTableTextures.Couleurs[k] = couleurs;
        EcrireTableTextures();
    }
};

} // namespace

TEST_F(Fonds, DegradeDuBleuAuBlancDeGaucheADroite)
{
    entree(1, QStringLiteral("03~000000255255255255"));
    AppliquerFond(&fenetre, 1);
    QImage im = rendu(fenetre);

    EXPECT_TRUE(couleurProche(im, 0, 50, QColor(0, 0, 255), 0));
    EXPECT_TRUE(couleurProche(im, 199, 50, QColor(255, 255, 255), 0));
    EXPECT_TRUE(couleurProche(im, 100, 50, QColor(128, 128, 255), 0));
    // Vertical bands: every row alike, the red and green rising left to right.
    for (int x = 0; x < 200; x += 7) {
        EXPECT_EQ(im.pixel(x, 0), im.pixel(x, 99)) << x;
        if (x > 0) {
            EXPECT_GE(qRed(im.pixel(x, 50)), qRed(im.pixel(x - 7, 50))) << x;
        }
    }

    // Resized, the gradient spans the new width at once.
    fenetre.resize(400, 60);
    im = rendu(fenetre);
    EXPECT_TRUE(couleurProche(im, 0, 30, QColor(0, 0, 255), 0));
    EXPECT_TRUE(couleurProche(im, 399, 30, QColor(255, 255, 255), 0));
    EXPECT_TRUE(couleurProche(im, 200, 30, QColor(128, 128, 255), 0));
}

TEST_F(Fonds, LesHuitDirections)
{
    struct Cas { int direction; QPoint debut, fin; };
    // Towards the start colour at the first point, the end colour at the
    // second (the diagonals from a bottom corner start outside the window).
    const Cas cas[] = {{1, {100, 0}, {100, 99}}, {2, {100, 99}, {100, 0}}, {3, {0, 50}, {199, 50}},
                       {4, {199, 50}, {0, 50}},  {5, {0, 0}, {199, 99}},   {6, {199, 99}, {0, 0}},
                       {7, {20, 99}, {199, 0}},  {8, {199, 0}, {20, 99}}};
    for (const Cas& c : cas) {
        DessinerDegrade(&fenetre, c.direction, CouleurRVB(255, 0, 0), CouleurRVB(0, 0, 255));
        const QImage im = rendu(fenetre);
        EXPECT_GT(qRed(im.pixel(c.debut)) - qRed(im.pixel(c.fin)), 100) << c.direction;
        EXPECT_GT(qBlue(im.pixel(c.fin)) - qBlue(im.pixel(c.debut)), 100) << c.direction;
    }
}

TEST_F(Fonds, CouleursEtEntreesVides)
{
    const QImage avant = rendu(fenetre);
    AppliquerFond(&fenetre, 0);   // every entry of a new table is empty
    EXPECT_EQ(rendu(fenetre), avant);

    entree(1, QStringLiteral("255"));
    AppliquerFond(&fenetre, 1);
    EXPECT_TRUE(couleurProche(rendu(fenetre), 100, 50, QColor(255, 0, 0), 0));

    entree(1, QStringLiteral("12"));
    AppliquerFond(&fenetre, 1);
    EXPECT_TRUE(couleurProche(rendu(fenetre), 100, 50, QColor(12, 0, 0), 0));

    // The button-face system colour.
    entree(1, QStringLiteral("-2147483633"));
    AppliquerFond(&fenetre, 1);
    EXPECT_EQ(rendu(fenetre).pixelColor(100, 50), fenetre.palette().color(QPalette::Button));

    // An unsaved change in the buffer is dropped: the table is read again.
    TamponTableTextures.Images[1] = QStringLiteral("65280");
    AppliquerFond(&fenetre, 1);
    EXPECT_EQ(rendu(fenetre).pixelColor(100, 50), fenetre.palette().color(QPalette::Button));
}

TEST_F(Fonds, PlacementsDUneImage)
{
    ecrireImage(dossier.fichier("textures/carre.png"), 20);

    // Centred, on the colour kept after the placement digit.
    entree(1, QStringLiteral("CARRE.PNG"), QStringLiteral("0255"));
    AppliquerFond(&fenetre, 1);
    QImage im = rendu(fenetre);
    EXPECT_TRUE(couleurProche(im, 5, 5, QColor(255, 0, 0), 0));      // the colour around
    EXPECT_TRUE(couleurProche(im, 90, 40, QColor(255, 0, 0), 0));    // the picture's corner pixel
    EXPECT_TRUE(couleurProche(im, 100, 50, QColor(0, 200, 0), 0));

    // Centred without a colour: what was there stays around the picture.
    DessinerDegrade(&fenetre, 1, 0xFFFFFF, 0xFFFFFF);
    entree(1, QStringLiteral("carre.png"), QStringLiteral("0"));
    AppliquerFond(&fenetre, 1);
    im = rendu(fenetre);
    EXPECT_TRUE(couleurProche(im, 5, 5, QColor(255, 255, 255), 0));
    EXPECT_TRUE(couleurProche(im, 100, 50, QColor(0, 200, 0), 0));

    // Stretched over the whole window.
    entree(1, QStringLiteral("carre.png"), QStringLiteral("1"));
    AppliquerFond(&fenetre, 1);
    im = rendu(fenetre);
    EXPECT_TRUE(couleurProche(im, 195, 95, QColor(0, 200, 0), 40));
    EXPECT_TRUE(couleurProche(im, 1, 1, QColor(255, 0, 0), 60));

    // Tiled: the corner pixel comes back every 20 pixels.
    entree(1, QStringLiteral("carre.png"), QStringLiteral("2"));
    AppliquerFond(&fenetre, 1);
    im = rendu(fenetre);
    for (const QPoint p : {QPoint(0, 0), QPoint(20, 0), QPoint(180, 80)})
        EXPECT_TRUE(couleurProche(im, p.x(), p.y(), QColor(255, 0, 0), 0));
    EXPECT_TRUE(couleurProche(im, 21, 1, QColor(0, 200, 0), 0));

    // A missing picture in the tiled placement tiles the picture the window had.
    entree(1, QStringLiteral("absent.png"), QStringLiteral("2"));
    AppliquerFond(&fenetre, 1);
    EXPECT_TRUE(couleurProche(rendu(fenetre), 40, 40, QColor(255, 0, 0), 0));

    // A name leading out of the folder loads nothing.
    ecrireImage(dossier.fichier("dehors.png"), 20);
    EXPECT_TRUE(ImageTexture(QStringLiteral("../dehors.png")).isNull());
    EXPECT_FALSE(ImageTexture(QStringLiteral("carre.png")).isNull());
}

TEST_F(Fonds, DegradeRectangulaire)
{
    PeindreDegrade(&fenetre, 255, 255, 152, 152, 75, 75, 40, 1, 1);
    QImage im = rendu(fenetre);
    EXPECT_TRUE(couleurProche(im, 0, 0, QColor(152, 75, 75)));      // the border colour at the edges
    EXPECT_TRUE(couleurProche(im, 199, 99, QColor(152, 75, 75)));
    // Lighter inside than at the border, lightest at about a quarter of the height.
    EXPECT_GT(qGreen(im.pixel(100, 25)), qGreen(im.pixel(100, 2)));
    EXPECT_GT(qGreen(im.pixel(100, 25)), qGreen(im.pixel(100, 90)));

    // On a minimized window nothing is painted.
    QWidget autre;
    autre.resize(50, 50);
    autre.setWindowState(Qt::WindowMinimized);
    PeindreDegrade(&autre, 0, 0, 0, 0, 0, 0, 1, 1, 1);
    autre.setWindowState(Qt::WindowNoState);
    EXPECT_NE(rendu(autre).pixelColor(0, 0), QColor(0, 0, 0));
}

TEST_F(Fonds, DirectionHorsLimitesRetireLImageEtNeDessineRien)
{
    ecrireImage(dossier.fichier("textures/carre.png"), 20);
    AppliquerTexture(&fenetre, QStringLiteral("carre.png"), 2);
    EXPECT_FALSE(ImageFenetre(&fenetre).isNull());
    const QColor fond = fenetre.palette().color(QPalette::Window);
    for (int d : {0, 9}) {
        DessinerDegrade(&fenetre, d, 0, 0);
        EXPECT_TRUE(ImageFenetre(&fenetre).isNull());
        EXPECT_EQ(rendu(fenetre).pixelColor(0, 0), fond);
    }
}

// Windows of one size showing the same background share one drawing: a new
// picture chosen for one of them, or a new size, is drawn for that window
// alone.
TEST_F(Fonds, UnFondPartageSuitLaNouvelleImageEtLaTailleDeChaqueFenetre)
{
    auto ecrireUnie = [&](const char* nom, QColor couleur) {
        QImage im(10, 10, QImage::Format_RGB32);
        im.fill(couleur);
        ASSERT_TRUE(im.save(dossier.fichier(QStringLiteral("textures/") + QLatin1String(nom))));
    };
    ecrireUnie("rouge.png", QColor(255, 0, 0));
    ecrireUnie("bleu.png", QColor(0, 0, 255));
    QWidget autre;
    autre.resize(fenetre.size());
    for (QWidget* w : {&fenetre, &autre})
        AppliquerTexture(w, QStringLiteral("rouge.png"), 1);
    EXPECT_TRUE(couleurProche(rendu(fenetre), 100, 50, QColor(255, 0, 0), 0));
    EXPECT_TRUE(couleurProche(rendu(autre), 100, 50, QColor(255, 0, 0), 0));

    AppliquerTexture(&autre, QStringLiteral("bleu.png"), 1);
    EXPECT_TRUE(couleurProche(rendu(autre), 100, 50, QColor(0, 0, 255), 0));
    EXPECT_TRUE(couleurProche(rendu(fenetre), 100, 50, QColor(255, 0, 0), 0));
    // Back to the first picture: the same as the other window again.
    AppliquerTexture(&autre, QStringLiteral("rouge.png"), 1);
    EXPECT_EQ(rendu(autre), rendu(fenetre));

    // One gradient in both, one window resized: each spans its own width.
    for (QWidget* w : {&fenetre, &autre})
        DessinerDegrade(w, 3, CouleurRVB(0, 0, 255), CouleurRVB(255, 255, 255));
    autre.resize(400, 100);
    const QImage grande = rendu(autre);
    const QImage petite = rendu(fenetre);
    ASSERT_EQ(grande.size(), QSize(400, 100));
    EXPECT_TRUE(couleurProche(grande, 399, 50, QColor(255, 255, 255), 0));
    EXPECT_TRUE(couleurProche(grande, 200, 50, QColor(128, 128, 255), 0));
    EXPECT_TRUE(couleurProche(petite, 199, 50, QColor(255, 255, 255), 0));
    EXPECT_TRUE(couleurProche(petite, 100, 50, QColor(128, 128, 255), 0));
}

// A window whose opaque children leave an outline to paint (and a part of
// it painted again alone) shows its background all around them.
TEST_F(Fonds, LeFondEntoureLesEnfantsOpaques)
{
    DessinerDegrade(&fenetre, 3, CouleurRVB(0, 0, 255), CouleurRVB(255, 255, 255));
    const QImage seul = rendu(fenetre);
    for (const QRect& r : {QRect(10, 10, 50, 30), QRect(120, 5, 30, 80), QRect(70, 60, 40, 35)}) {
        auto* enfant = new QWidget(&fenetre);
        enfant->setGeometry(r);
        enfant->setAutoFillBackground(true);
        QPalette pal = enfant->palette();
        pal.setColor(QPalette::Window, QColor(0, 160, 0));
        enfant->setPalette(pal);
    }
    fenetre.show();
    fenetre.repaint(QRegion(0, 0, 200, 100) - QRegion(60, 0, 20, 100));
    fenetre.repaint(QRegion(60, 0, 20, 100));
    const QImage im = rendu(fenetre);
    int fond = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            if (im.pixelColor(x, y) == QColor(0, 160, 0))
                continue;
            ASSERT_EQ(im.pixel(x, y), seul.pixel(x, y)) << x << ", " << y;
            ++fond;
        }
    EXPECT_EQ(fond, 200 * 100 - 50 * 30 - 30 * 80 - 40 * 35);
}
