/*
 * Exercises the texture and background designer screen through its widgets: mouse events are sent
 * straight to them, and every box the screen would show is answered by the scripted dialogues
 * queued beforehand. Each test checks the screen's widget state, the pixels painted on a 200×100
 * target widget, and the raw bytes of entry 1 in textures.Qvr. The fixture points the globals
 * FormulaireCourant and IndexTexture at that widget and entry before any screen exists. When a
 * test seeds entry 1 with stocker, it must do so before ouvrir builds the screen.
 */
#include "core/Etat.h"
#include "core/Textes.h"
#include "core/Fichiers.h"
#include "core/Textures.h"
#include "core/Valeurs.h"
#include "platform/Fenetres.h"
#include "platform/Fonds.h"
#include "platform/texture.h"
#include "support/Clavier.h"
#include "support/DialoguesScriptes.h"
#include "DossierDecor.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

void souris(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton bouton, Qt::MouseButtons boutons)
{
    // The global position is mapped from the local point so both agree. sendEvent delivers the
    // event synchronously, so the handler has already run when this returns.
    QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), bouton, boutons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void cliquer(QWidget* w, QPoint p = QPoint(-1, -1))
{
    // (-1,-1) is the default's sentinel for "click the centre", so that exact point can never be
    // clicked.
    if (p == QPoint(-1, -1))
        p = w->rect().center();
    souris(w, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
    // The release carries NoButton as the resulting state, because the button is up once it has
    // been handled.
    souris(w, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
}

QStringList elements(const QListWidget* l)
{
    QStringList r;
    // Rows are collected in order, so indexOf gives a row for setCurrentRow, or -1 when the name
    // is absent.
    for (int i = 0; i < l->count(); ++i)
        r << l->item(i)->text();
    return r;
}

class Designer : public ::testing::Test
{
protected:
    // Declared first, so it is built before and destroyed after every other member.
    DossierDecor dossier;
    QWidget cible;
    std::unique_ptr<texture> ecran;
    // Answers are queued with the prevoir calls before the action that opens a box; journal,
    // dernier and nombre then read back what was shown.
    DialoguesScriptes& d = DialoguesDuTest();

    Designer()
    {
        // At 200×100, pixel (100,0) is the top middle and (100,99) the bottom row, as the gradient
        // tests read them.
        cible.resize(200, 100);
        FormulaireCourant = &cible;
        IndexTexture = 1;
    }
    ~Designer() override
    {
        // The screen is destroyed while FormulaireCourant still points at cible; only then is the
        // global cleared, so no later test sees a dead widget.
        ecran.reset();
        FormulaireCourant = nullptr;
    }

    void stocker(const QString& image, const QString& couleurs = QStringLiteral("2"))
    {
        // The first character of Couleurs selects the placement, as the tests show: 0 Centrer, 1
        // Etirer, 2 Mosaique. Any digits after it are a colour; for example "0255" is Centrer with
        // swatch 255.
        TamponTableTextures.Images[1] = image;
        TamponTableTextures.Couleurs[1] = couleurs;
        EcrireTableTextures();
    }
    void ouvrir()
    {
        ecran = std::make_unique<texture>();
        ecran->show();
    }
    // Entry 1 as it lies in the file.
    QByteArray entreeSurDisque(int debut, int longueur) const
    {
        QFile f(dossier.fichier("textures/textures.Qvr"));
        // An unopenable file yields an empty array. A read past the end yields a shorter one, so
        // comparisons fail rather than crash.
        return f.open(QIODevice::ReadOnly) ? f.readAll().mid(debut, longueur) : QByteArray();
    }
    // The fields have fixed widths: pictures take 25 bytes each, so entry 1 sits at 25. Placements
    // take 15 bytes each from offset 1275, so entry 1 sits at 1290.
    QByteArray imageSurDisque() const { return entreeSurDisque(25, 25); }
    // grab renders cible with its background, so the colours checked are what the screen painted
    // on it.
    QImage rendu() { return cible.grab().toImage(); }
};

} // namespace

TEST_F(Designer, UnDegradeRougeVersBlancDeHautEnBas)
{
    ouvrir();
    EXPECT_EQ(ecran->windowTitle(), QStringLiteral("Textures et couleurs"));
    ASSERT_EQ(ecran->CBO->currentText(), QStringLiteral("Haut vers Bas"));
    EXPECT_EQ(ecran->LabCul[0]->couleur(), 0xFFFFFF);
    EXPECT_EQ(ecran->LabCul[1]->couleur(), 0xFFFFFF);

    // The screen's colour packing makes 255 pure red, as the pixel check below confirms.
    d.prevoirCouleur(255);
    cliquer(ecran->LabCul[0]);
    ASSERT_EQ(d.nombre(GenreDialogue::Couleur), 1);
    EXPECT_EQ(ecran->LabCul[0]->couleur(), 255);
    // Pending kinds seen in these tests: 1 picture, 2 gradient, 3 plain colour, 4 system colour, 0
    // once saved.
    EXPECT_EQ(ecran->ChoixEnAttente, 2);
    // Painted at once on the window being designed: red at the top, white at the bottom.
    const QImage im = rendu();
    EXPECT_EQ(im.pixelColor(100, 0), QColor(255, 0, 0));
    EXPECT_EQ(im.pixelColor(100, 99), QColor(255, 255, 255));
    EXPECT_EQ(imageSurDisque(), QByteArray(25, '\0'));   // nothing written yet

    cliquer(ecran->bt[4]);
    // Layout: the direction code "01" (Haut vers Bas), a tilde, then two colours as three-digit
    // RGB triples (255000000 red, 255255255 white), space-padded to 25.
    EXPECT_EQ(imageSurDisque(), QByteArray("01~255000000255255255    "));
    EXPECT_EQ(entreeSurDisque(1275 + 15, 15), QByteArray("2              "));   // the placement is left alone
    EXPECT_EQ(ecran->ChoixEnAttente, 0);

    ecran->close();
    EXPECT_EQ(d.nombre(GenreDialogue::Message), 0) << d.resume().toStdString();
}

// The modifiers alone and a capital typed with Shift on the list of
// pictures write nothing and open no box.
TEST_F(Designer, ModificateursSeulsSurLaListe)
{
    ouvrir();
    ecran->l->setFocus();
    // 1500 bytes cover both entry 1's picture field and its placement field, which ends at 1305.
    const QByteArray avant = entreeSurDisque(0, 1500);
    ToucherModificateurs(ecran->l);
    FrapperAuClavier(ecran->l, QStringLiteral("P"));
    ToucherModificateurs(ecran->l);
    EXPECT_TRUE(ecran->isVisible());
    EXPECT_EQ(entreeSurDisque(0, 1500), avant);
    EXPECT_EQ(d.nombre(GenreDialogue::Message), 0) << d.resume().toStdString();
}

TEST_F(Designer, OuvertureSurUneImageEnregistree)
{
    stocker(QStringLiteral("pelouse.JPG"), QStringLiteral("0255"));
    const QImage avant = rendu();
    ouvrir();
    // The stored "pelouse.JPG" selects "Pelouse.jpg", so the lookup ignores case.
    EXPECT_EQ(ecran->l->currentItem()->text(), QStringLiteral("Pelouse.jpg"));
    EXPECT_EQ(ecran->cb->currentText(), QStringLiteral("Centrer"));
    EXPECT_TRUE(ecran->cb->isEnabled());
    EXPECT_FALSE(ecran->Label1->isHidden());
    EXPECT_EQ(ecran->Label1->couleur(), 255);
    EXPECT_EQ(rendu(), avant);   // nothing repainted on the window
    EXPECT_EQ(ecran->ChoixEnAttente, 0);
    ecran->close();
    EXPECT_EQ(d.nombre(GenreDialogue::Message), 0);

    // "Etirer" hides the swatch and paints the picture stretched.
    stocker(QStringLiteral("Pelouse.jpg"), QStringLiteral("1"));
    ouvrir();
    EXPECT_EQ(ecran->cb->currentText(), QStringLiteral("Etirer"));
    EXPECT_TRUE(ecran->Label1->isHidden());
}

TEST_F(Designer, OuvertureSurUnDegradeEnregistre)
{
    // 05 is the diagonal direction; the triples 010020030 and 200210220 give RGB(10,20,30) and
    // RGB(200,210,220).
    stocker(QStringLiteral("05~010020030200210220"));
    ouvrir();
    EXPECT_EQ(ecran->CBO->currentText(), QStringLiteral("Haut gauche vers bas droit"));
    EXPECT_EQ(ecran->LabCul[0]->couleur(), CouleurRVB(10, 20, 30));
    EXPECT_EQ(ecran->LabCul[1]->couleur(), CouleurRVB(200, 210, 220));
    EXPECT_EQ(ecran->cb->currentText(), QStringLiteral("Mosaique"));
    EXPECT_FALSE(ecran->cb->isEnabled());
    EXPECT_TRUE(ecran->Label1->isHidden());
    EXPECT_EQ(ecran->l->currentRow(), -1);

    // Choosing a picture enables the placement again and paints it.
    cliquer(ecran->l->viewport(), ecran->l->visualItemRect(ecran->l->item(0)).center());
    EXPECT_TRUE(ecran->cb->isEnabled());
    EXPECT_EQ(ecran->ChoixEnAttente, 1);
    EXPECT_FALSE(ImageFenetre(&cible).isNull());   // tiled: the window's own picture
}

TEST_F(Designer, ChoisirUneImageEtSonPlacementPuisEnregistrer)
{
    ouvrir();
    ecran->l->setCurrentRow(elements(ecran->l).indexOf(QStringLiteral("Toile.jpg")));
    ecran->cb->setCurrentIndex(0);   // Centrer
    EXPECT_FALSE(ecran->Label1->isHidden());
    d.prevoirCouleur(CouleurRVB(1, 2, 3));
    cliquer(ecran->Label1);
    EXPECT_EQ(rendu().pixelColor(2, 2), QColor(1, 2, 3));
    cliquer(ecran->bt[4]);
    EXPECT_EQ(imageSurDisque(), QByteArray("Toile.jpg") + QByteArray(16, ' '));
    // Placement 0 (Centrer), then the swatch CouleurRVB(1,2,3) = 1 + 2·256 + 3·65536 = 197121.
    EXPECT_EQ(entreeSurDisque(1275 + 15, 15), QByteArray("0197121") + QByteArray(8, ' '));

    // With no picture selected, saving a picture choice empties the entry.
    ecran->ChoixEnAttente = 1;
    ecran->l->setCurrentRow(-1);
    cliquer(ecran->bt[4]);
    EXPECT_EQ(imageSurDisque(), QByteArray(25, ' '));
}

TEST_F(Designer, CouleurUnieEtCouleurSysteme)
{
    ouvrir();
    EXPECT_FALSE(ecran->cf[1]->isEnabled());   // the desktop's display settings

    d.prevoirCouleur(CouleurRVB(0, 128, 0));
    cliquer(ecran->cf[0]);
    EXPECT_EQ(ecran->ChoixEnAttente, 3);
    EXPECT_EQ(rendu().pixelColor(100, 50), QColor(0, 128, 0));
    // cf[0] must be back at its resting position after the press and release.
    EXPECT_EQ(ecran->cf[0]->pos(), QPoint(10, 10));   // pressed then released: back in place
    cliquer(ecran->bt[4]);
    // CouleurRVB(0,128,0) = 128·256 = 32768, written as a bare decimal.
    EXPECT_EQ(imageSurDisque(), QByteArray("32768") + QByteArray(20, ' '));

    cliquer(ecran->cf[2]);
    EXPECT_EQ(ecran->ChoixEnAttente, 4);
    EXPECT_EQ(rendu().pixelColor(100, 50), cible.palette().color(QPalette::Button));
    cliquer(ecran->bt[4]);
    EXPECT_EQ(imageSurDisque(), QByteArray("-2147483633") + QByteArray(14, ' '));
}

TEST_F(Designer, PaletteEtPermutation)
{
    ouvrir();
    QLabel* palette = ecran->picCul[1];
    // Press then move with the button held; the move alone already picks the pixel under the
    // pointer.
    souris(palette, QEvent::MouseButtonPress, {0, 20}, Qt::LeftButton, Qt::LeftButton);
    souris(palette, QEvent::MouseMove, {0, 20}, Qt::NoButton, Qt::LeftButton);
    const QColor pointe = palette->pixmap().toImage().pixelColor(0, 20);
    EXPECT_EQ(ecran->LabCul[1]->couleur(), CouleurRVB(pointe.red(), pointe.green(), pointe.blue()));
    // Released at x=500, beyond the palette picture, the colour falls to black.
    souris(palette, QEvent::MouseButtonRelease, {500, 20}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(ecran->LabCul[1]->couleur(), 0);   // outside the picture: black
    EXPECT_EQ(ecran->ChoixEnAttente, 2);

    // After the swap, the white top colour and the black bottom one trade places, so the top row
    // paints black.
    cliquer(ecran->Permuta);
    EXPECT_EQ(ecran->LabCul[0]->couleur(), 0);
    EXPECT_EQ(ecran->LabCul[1]->couleur(), 0xFFFFFF);
    EXPECT_EQ(rendu().pixelColor(100, 0), QColor(0, 0, 0));
}

TEST_F(Designer, RenommerUneImage)
{
    ouvrir();
    // Selects the starting name, queues either a typed answer or a cancel, then presses bt[1].
    auto renommer = [&](const QString& depart, std::optional<QString> reponse) {
        ecran->l->setCurrentRow(elements(ecran->l).indexOf(depart));
        if (reponse)
            d.prevoirSaisie(*reponse);
        else
            d.prevoirAnnulationSaisie();
        cliquer(ecran->bt[1]);
    };
    renommer(QStringLiteral("Pelouse.jpg"), QStringLiteral("mur"));
    const DialogueAffiche saisie = d.journal(GenreDialogue::Saisie).last();
    EXPECT_EQ(saisie.titre, QStringLiteral("Renommer"));
    EXPECT_EQ(saisie.texte, QStringLiteral("Renommer Pelouse.jpg\r\n\r\nTapez le nouveau nom du fichier."));
    EXPECT_EQ(saisie.defaut, QStringLiteral("Pelouse.jpg"));
    EXPECT_TRUE(QFileInfo::exists(dossier.fichier("textures/mur.jpg")));
    EXPECT_EQ(ecran->l->currentItem()->text(), QStringLiteral("mur.jpg"));
    EXPECT_EQ(ecran->ChoixEnAttente, 1);

    renommer(QStringLiteral("mur.jpg"), QStringLiteral("mur.JPG"));
    // The extension is appended even when the typed name already ends in it with a different case.
    EXPECT_TRUE(QFileInfo::exists(dossier.fichier("textures/mur.JPG.jpg")));

    // Onto an existing name.
    renommer(QStringLiteral("Toile.jpg"), QStringLiteral("parquet"));
    EXPECT_EQ(d.dernier().titre, QStringLiteral("Renommer"));
    EXPECT_EQ(d.dernier().texte, QStringLiteral("Un Fichier du même nom existe déjà.\r\n\r\nVeuillez modifier svp."));
    EXPECT_EQ(d.dernier().icone, Icone::Exclamation);
    EXPECT_TRUE(QFileInfo::exists(dossier.fichier("textures/Toile.jpg")));

    // Nothing leaves the folder, and an empty, "." or ".." name changes nothing.
    const int boites = d.nombre(GenreDialogue::Message);
    // The path component brings the "Création" box, and nothing moves out of the folder.
    renommer(QStringLiteral("Toile.jpg"), QStringLiteral("../Toile"));
    EXPECT_EQ(d.nombre(GenreDialogue::Message), boites + 1);
    EXPECT_EQ(d.dernier().titre, QStringLiteral("Création"));
    for (const QString& r : {QString(), QStringLiteral("."), QStringLiteral("..")})
        renommer(QStringLiteral("Toile.jpg"), r);
    renommer(QStringLiteral("Toile.jpg"), std::nullopt);
    EXPECT_EQ(d.nombre(GenreDialogue::Message), boites + 1);
    EXPECT_EQ(QDir(dossier.fichier("textures")).entryList(QDir::Files).size(), 5);
    EXPECT_TRUE(QFileInfo::exists(dossier.fichier("textures/Toile.jpg")));
    EXPECT_FALSE(QFileInfo::exists(dossier.fichier("Toile.jpg")));

    // The table is open again after a rename.
    cliquer(ecran->bt[4]);
    EXPECT_TRUE(Fichiers::EstOuvert(NumeroFichier::Textures));
}

TEST_F(Designer, SupprimerLesImages)
{
    ouvrir();
    ecran->l->setCurrentRow(-1);
    cliquer(ecran->bt[2]);
    EXPECT_EQ(d.dernier().texte, QStringLiteral("Sélectionnez une texture dans la liste à gauche svp."));
    EXPECT_EQ(d.dernier().titre, TitreProgramme);

    // Each pass deletes the current row or, failing that, row 0. The loop ends only because every
    // confirmed delete removes the item from the list.
    while (ecran->l->count() > 0) {
        const QString nom = ecran->l->currentItem() ? ecran->l->currentItem()->text() : ecran->l->item(0)->text();
        ecran->l->setCurrentRow(elements(ecran->l).indexOf(nom));
        d.prevoirReponse(Reponse::Oui);
        cliquer(ecran->bt[2]);
        EXPECT_EQ(d.dernier().texte, QStringLiteral("Voulez-vous vraiment supprimer ") + nom);
        EXPECT_EQ(d.dernier().boutons, Boutons::OuiNon);
        EXPECT_EQ(d.dernier().boutonParDefaut, 1);
        EXPECT_FALSE(QFileInfo::exists(dossier.fichier("textures/") + nom));
    }
    EXPECT_EQ(ecran->l->currentRow(), -1);
    // The table file is not listed, so deleting every picture leaves it in place.
    EXPECT_TRUE(QFileInfo::exists(dossier.fichier("textures/textures.Qvr")));
}

TEST_F(Designer, ImporterUneImage)
{
    ouvrir();
    // A name already in the folder: nothing copied, the picture selected.
    QDir().mkpath(dossier.fichier("ailleurs"));
    QFile::copy(dossier.fichier("textures/Parquet.jpg"), dossier.fichier("ailleurs/PARQUET.JPG"));
    QFile::copy(dossier.fichier("textures/Parquet.jpg"), dossier.fichier("ailleurs/neuf.jpg"));
    QFile::copy(dossier.fichier("textures/Parquet.jpg"), dossier.fichier("ailleurs/photo (1).jpg"));
    // PARQUET.JPG matches Parquet.jpg regardless of case, so nothing is copied and the existing
    // picture is selected.
    d.prevoirOuverture(dossier.fichier("ailleurs/PARQUET.JPG"));
    cliquer(ecran->bt[0]);
    const DialogueAffiche boite = d.journal(GenreDialogue::OuvrirFichier).last();
    EXPECT_EQ(boite.titre, QStringLiteral("Importer une texture"));
    EXPECT_EQ(boite.filtre.toStdString(), "Images (*.bmp *wmf *.jpg *.gif *.ico)");
    EXPECT_EQ(QDir(dossier.fichier("textures")).entryList(QDir::Files).size(), 5);
    EXPECT_EQ(ecran->l->currentItem()->text(), QStringLiteral("Parquet.jpg"));

    d.prevoirOuverture(dossier.fichier("ailleurs/neuf.jpg"));
    cliquer(ecran->bt[0]);
    EXPECT_TRUE(QFileInfo::exists(dossier.fichier("textures/neuf.jpg")));
    EXPECT_EQ(ecran->l->currentItem()->text(), QStringLiteral("neuf.jpg"));
    EXPECT_EQ(ecran->ChoixEnAttente, 1);

    // A name the program refuses is not copied.
    d.prevoirOuverture(dossier.fichier("ailleurs/photo (1).jpg"));
    cliquer(ecran->bt[0]);
    EXPECT_EQ(d.dernier().titre, QStringLiteral("Création"));
    EXPECT_FALSE(QFileInfo::exists(dossier.fichier("textures/photo (1).jpg")));

    // Cancelled: nothing.
    d.prevoirOuverture(QString());
    cliquer(ecran->bt[0]);
    // Six files: the five from before plus neuf.jpg; the refused and cancelled imports add none.
    EXPECT_EQ(QDir(dossier.fichier("textures")).entryList(QDir::Files).size(), 6);
}

TEST_F(Designer, QuitterAvecUnChoixEnAttente)
{
    stocker(QStringLiteral("255"));
    // Entry 1, a plain 255, is painted red on cible first, giving the stored background that Non
    // must restore.
    AppliquerFond(&cible, 1);
    ouvrir();
    d.prevoirCouleur(CouleurRVB(0, 0, 200));
    cliquer(ecran->cf[0]);
    EXPECT_EQ(rendu().pixelColor(100, 50), QColor(0, 0, 200));

    // No: the stored background comes back, nothing is written.
    d.prevoirReponse(Reponse::Non);
    QKeyEvent echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(ecran.get(), &echap);
    EXPECT_FALSE(ecran->isVisible());
    EXPECT_EQ(d.dernier().texte, QStringLiteral("Voulez-vous enregistrer le fond actuel ?"));
    EXPECT_EQ(d.dernier().icone, Icone::Question);
    EXPECT_EQ(d.dernier().boutons, Boutons::OuiNon);
    EXPECT_EQ(rendu().pixelColor(100, 50), QColor(255, 0, 0));
    EXPECT_EQ(imageSurDisque(), QByteArray("255") + QByteArray(22, ' '));

    // Yes: written as the save button does.
    ouvrir();
    d.prevoirCouleur(CouleurRVB(0, 0, 200));
    cliquer(ecran->cf[0]);
    d.prevoirReponse(Reponse::Oui);
    ecran->close();
    // CouleurRVB(0,0,200) = 200·65536 = 13107200.
    EXPECT_EQ(imageSurDisque(), QByteArray("13107200") + QByteArray(17, ' '));
}

TEST_F(Designer, AnnulerRemetLeFondEnregistre)
{
    stocker(QStringLiteral("01~000000000255255255"));
    ouvrir();
    d.prevoirCouleur(CouleurRVB(0, 200, 0));
    cliquer(ecran->cf[0]);
    // bt[3] repaints the stored gradient and writes nothing, so the entry keeps its previous
    // bytes.
    cliquer(ecran->bt[3]);
    EXPECT_EQ(rendu().pixelColor(100, 0), QColor(0, 0, 0));
    EXPECT_EQ(rendu().pixelColor(100, 99), QColor(255, 255, 255));
    EXPECT_EQ(imageSurDisque(), QByteArray("01~000000000255255255    "));
}

// The window under the screen is deleted while the screen is open (a timer,
// a window that closes it): the screen goes with it, and nothing of it is
// used after.
TEST_F(Designer, LaFenetreSousLEcranDisparaitPendantQuIlEstOuvert)
{
    auto* fenetre = new QWidget;
    fenetre->resize(300, 200);
    fenetre->show();
    QApplication::setActiveWindow(fenetre);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), fenetre);
    // Turns null when fenetre is deleted, so the final delete is a no-op if the timer ran and
    // frees the window if it did not.
    const QPointer<QWidget> garde(fenetre);
    bool ouvert = false;
    // A zero-delay timer fires only once an event loop runs, here the screen's modal one. Because
    // fenetre is the context, the timer is dropped if fenetre dies first.
    QTimer::singleShot(0, fenetre, [&] {
        QWidget* w = QApplication::activeModalWidget();
        ouvert = dynamic_cast<texture*>(w) && w->parentWidget() == fenetre;
        delete fenetre;
    });
    // The test needs this call to return only after the timer has deleted the screen's parent.
    OuvrirTextures(1, 0, nullptr);
    EXPECT_TRUE(ouvert);
    EXPECT_TRUE(garde.isNull());
    delete garde.data();
}
