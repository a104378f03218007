/*
 * Tests the image helpers of the platform layer: ChargerImage and ChargerIcone put pictures,
 * cursors and drag icons on labels, buttons and windows found in the folder's images subfolder,
 * and a missing file raises a message box that the tests read back through DialoguesDuTest. Other
 * tests cover the pressed-button effect and its finger cursors, dragging a panel with
 * DeplacerControle, the drag icons of IconeGlisser, and the cache of decoded pictures and style
 * icons. Each test builds its widgets on the fixture's window, calls a helper, then checks the
 * widget's pixmap, cursor, position or the count of messages.
 */
#include "platform/Images.h"
#include "support/DialoguesScriptes.h"
#include "DossierDecor.h"

#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Each test gets its own DossierDecor, whose fichier() gives full paths of files such as
// images/absent.gif or images/move.ico, and a window used as the parent of the widgets it makes.
class Images : public ::testing::Test
{
protected:
    DossierDecor dossier;
    QWidget fenetre;
};

// The message expects this text right after the full path of the missing file, which is why it
// opens with a line break.
const QString TexteIntrouvable = QStringLiteral(
    "\r\nn'a pas été trouvée ou n'est pas conforme.\r\n\r\n"
    "A t-elle été déplacée, supprimée, renommée....?\r\n"
    "Est-t-elle d'un format valable ?  (GIF, BMP, JPG, etc...)\r\n\r\n"
    "Veuillez consulter l'aide fournie svp.");

} // namespace

TEST_F(Images, UneImageAbsenteAfficheLaBoiteEtLaisseLaPropriete)
{
    QLabel image(&fenetre);
    QPixmap avant(4, 4);
    avant.fill(Qt::red);
    image.setPixmap(avant);

    // The name is relative, and the message names it resolved in the images subfolder, as the
    // check on its text expects.
    ChargerImage(&image, QStringLiteral("absent.gif"), 0, GenreImage::Picture);

    const DialoguesScriptes& d = DialoguesDuTest();
    ASSERT_EQ(d.nombre(GenreDialogue::Message), 1);
    const DialogueAffiche& b = d.dernier();
    EXPECT_EQ(b.titre, QStringLiteral("Image non touvée."));
    EXPECT_EQ(b.texte, dossier.fichier("images/absent.gif") + TexteIntrouvable);
    EXPECT_EQ(b.icone, Icone::Critique);
    EXPECT_EQ(b.boutons, Boutons::Ok);
    EXPECT_EQ(b.contexteAide, 78);
    // A failed load leaves the label's property as it was: still the red 4 by 4 pixmap.
    EXPECT_EQ(image.pixmap().toImage(), avant.toImage());
}

TEST_F(Images, UnNomAvecTildeOuVideNeChargeRien)
{
    // A tilde anywhere in the name, an empty name and a blank one are each tried with kinds 0 to
    // 4; none may raise a message or set a cursor.
    for (const QString& nom : {QStringLiteral("~"), QStringLiteral("a~b.ico"), QString(), QStringLiteral("   ")})
        for (qint16 genre = 0; genre <= 4; ++genre)
            ChargerImage(&fenetre, nom, 0, genre);
    // A kind outside 0 to 4 loads nothing either.
    ChargerImage(&fenetre, QStringLiteral("absent.ico"), 0, 5);
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0);
    EXPECT_FALSE(fenetre.testAttribute(Qt::WA_SetCursor));
}

TEST_F(Images, CurseursDuDossierImagesQuelleQueSoitLaCasse)
{
    struct Cas { const char* nom; QPoint pointSensible; };
    // The names mix cases and some start with a backslash; each is still found in the images
    // folder and becomes a 32 by 32 bitmap cursor with its own hot spot.
    for (const Cas& c : {Cas{"DoigtLeve.Ico", {12, 1}}, Cas{"\\DOIGTBAISSE.ico", {12, 6}}, Cas{"Main.ico", {15, 2}},
                         Cas{"move.Ico", {16, 16}}, Cas{"\\Interdit2.ico", {16, 16}}, Cas{"drop.Ico", {16, 22}},
                         Cas{"\\poser.ico", {16, 23}}, Cas{"tri.ico", {16, 16}}}) {
        ChargerImage(&fenetre, QString::fromLatin1(c.nom), 0, GenreImage::MouseIcon);
        EXPECT_EQ(fenetre.cursor().shape(), Qt::BitmapCursor) << c.nom;
        EXPECT_EQ(fenetre.cursor().hotSpot(), c.pointSensible) << c.nom;
        EXPECT_EQ(fenetre.cursor().pixmap().size(), QSize(32, 32)) << c.nom;
    }
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0) << DialoguesDuTest().resume().toStdString();

    // Pictures of labels and buttons, the drag icon.
    QLabel image(&fenetre);
    QPushButton bouton(&fenetre);
    ChargerImage(&image, QStringLiteral("main.Ico"), 0, GenreImage::Picture);
    ChargerImage(&bouton, QStringLiteral("main.Ico"), 0, GenreImage::Picture);
    ChargerImage(&bouton, QStringLiteral("drop.Ico"), 0, GenreImage::DragIcon);
    EXPECT_EQ(image.pixmap().size(), QSize(32, 32));
    EXPECT_FALSE(bouton.icon().isNull());
    // The drag icon keeps the hot spot drop.Ico has as a mouse icon, 16,22.
    EXPECT_EQ(IconeDeGlissement(&bouton).hotSpot(), QPoint(16, 22));
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0);

    // A grid's cursor on a control that is no grid: the property is lacking.
    ChargerImage(&bouton, QStringLiteral("tri.ico"), 0, GenreImage::CursorIcon);
    // This is the one message of the test, raised only by the grid cursor on the button.
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
}

TEST_F(Images, ChargerIconeRendLeNomEtVideLaProprieteSurUnNomVide)
{
    QLabel image(&fenetre);
    // The trailing blanks are trimmed, and the trimmed name is written back into nom.
    QString nom = QStringLiteral("main.Ico   ");
    ChargerIcone(GenreIcone::Picture, &image, nom);
    EXPECT_EQ(nom, QStringLiteral("main.Ico"));
    EXPECT_FALSE(image.pixmap().isNull());

    nom = QStringLiteral("   ");
    ChargerIcone(GenreIcone::Picture, &image, nom);
    EXPECT_TRUE(image.pixmap().isNull());
    // A blank name also sets no cursor on the window.
    ChargerIcone(GenreIcone::MouseIcon, &fenetre, nom);
    EXPECT_FALSE(fenetre.testAttribute(Qt::WA_SetCursor));

    // No leading "\" is dropped here, but the file is still found in the folder.
    nom = QStringLiteral("\\move.ico");
    ChargerIcone(GenreIcone::DragIcon, &image, nom);
    EXPECT_EQ(IconeDeGlissement(&image).hotSpot(), QPoint(16, 16));
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0);
}

TEST_F(Images, EnfoncerPuisRelacherRameneLeBouton)
{
    QPushButton bouton(&fenetre);
    bouton.move(50, 40);
    // A value of 1 presses the button and -1 releases it. The button moves while it is pressed and
    // comes back to 50,40 on release. The cursor switches from the pressed finger to the raised
    // one, hot spots 12,6 and 12,1.
    EnfoncerBouton(&bouton, 1);
    EXPECT_NE(bouton.pos(), QPoint(50, 40));
    EXPECT_EQ(bouton.cursor().hotSpot(), QPoint(12, 6));   // pressed finger
    EnfoncerBouton(&bouton, -1);
    EXPECT_EQ(bouton.pos(), QPoint(50, 40));
    EXPECT_EQ(bouton.cursor().hotSpot(), QPoint(12, 1));   // raised finger

    // While this flag is set, a press leaves the button where it is. It is cleared right away so
    // the effect works again.
    EffetBoutonSuspendu = true;
    EnfoncerBouton(&bouton, 1);
    EffetBoutonSuspendu = false;
    EXPECT_EQ(bouton.pos(), QPoint(50, 40));

    // 0 shows the pressed finger and 1 the raised one, without moving the button.
    AfficherDoigt(&bouton, 0);
    EXPECT_EQ(bouton.cursor().hotSpot(), QPoint(12, 6));
    AfficherDoigt(&bouton, 1);
    EXPECT_EQ(bouton.cursor().hotSpot(), QPoint(12, 1));
}

TEST_F(Images, GlisserUnPanneauDeCentUnites)
{
    QWidget panneau(&fenetre);
    QLabel poignee(&panneau);
    panneau.move(10, 10);
    // The mouse events come in the panel's own coordinates: after each move
    // the pointer is back at the same place on the panel.
    DeplacerControle(1, 5, 5, &panneau, &poignee);
    EXPECT_EQ(poignee.cursor().hotSpot(), QPoint(16, 16));   // the move cursor
    for (int pas : {30, 30, 40}) {
        DeplacerControle(2, qint16(5 + pas), 5, &panneau, &poignee);
    }
    DeplacerControle(4, 5, 5, &panneau, &poignee);
    EXPECT_EQ(panneau.pos(), QPoint(110, 10));
}

TEST_F(Images, IconeGlisserIgnoreLesErreurs)
{
    QLabel liste(&fenetre);
    // Kind 0 gives the forbidden sign, and its ring crosses pixel 16,5.
    IconeGlisser(&liste, 0);
    const QColor anneau = IconeDeGlissement(&liste).pixmap().toImage().pixelColor(16, 5);
    EXPECT_GT(anneau.red(), anneau.green() + 100);   // the red ring of the forbidden sign
    IconeGlisser(&liste, 1);
    EXPECT_EQ(IconeDeGlissement(&liste).hotSpot(), QPoint(16, 16));
    // Once move.ico is removed, kind 1 and the unknown kind 7 change nothing and raise no message.
    QFile::remove(dossier.fichier("images/move.ico"));
    IconeGlisser(&liste, 1);
    IconeGlisser(&liste, 7);
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0);
}

// A picture is decoded once: asked again it is the same picture, until its
// file changes; the style's icons are made once as well.
TEST_F(Images, UneImageDemandeeDeuxFoisVientDuCacheJusquAuChangementDuFichier)
{
    const QString chemin = dossier.fichier("images/carre.png");
    // Saves an 8 by 8 picture of one colour, then sets its modification time, so the test picks
    // the time the cache compares.
    auto ecrire = [&](QColor couleur, QDateTime quand) {
        QImage im(8, 8, QImage::Format_RGB32);
        im.fill(couleur);
        ASSERT_TRUE(im.save(chemin));
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(quand, QFileDevice::FileModificationTime));
    };
    const QDateTime hier = QDateTime::currentDateTime().addDays(-1);
    ecrire(Qt::red, hier);
    const QPixmap premiere = ImageDuFichier(chemin);
    ASSERT_FALSE(premiere.isNull());
    // The same cache key means the same pixmap was handed back, not decoded again.
    EXPECT_EQ(ImageDuFichier(chemin).cacheKey(), premiere.cacheKey());

    // The same size, written again: its time of change tells.
    ecrire(Qt::blue, hier.addSecs(60));
    const QPixmap seconde = ImageDuFichier(chemin);
    EXPECT_NE(seconde.cacheKey(), premiere.cacheKey());
    EXPECT_EQ(seconde.toImage().pixelColor(4, 4), QColor(Qt::blue));
    // Written twice within one step of the file system's clock: a file this
    // recent is decoded again, the second picture is shown.
    const QDateTime maintenant = QDateTime::currentDateTime();
    ecrire(Qt::green, maintenant);
    EXPECT_EQ(ImageDuFichier(chemin).toImage().pixelColor(4, 4), QColor(Qt::green));
    ecrire(Qt::yellow, maintenant);
    EXPECT_EQ(ImageDuFichier(chemin).toImage().pixelColor(4, 4), QColor(Qt::yellow));

    QFile::remove(chemin);
    // Once the file is gone, a null pixmap comes back, not the cached one.
    EXPECT_TRUE(ImageDuFichier(chemin).isNull());

    const QIcon& icone = IconeStandard(QStyle::SP_DialogHelpButton);
    // The same address shows the icon is stored and returned by reference.
    EXPECT_EQ(&IconeStandard(QStyle::SP_DialogHelpButton), &icone);
    EXPECT_EQ(IconeStandard(QStyle::SP_DialogHelpButton).cacheKey(), icone.cacheKey());
    EXPECT_NE(IconeStandard(QStyle::SP_DialogSaveButton).cacheKey(), icone.cacheKey());
}
