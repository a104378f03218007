// The about box and the one-time message window.

#include "core/Demarrage.h"
#include "core/Etat.h"
#include "core/Messages.h"
#include "home/Accueil.h"
#include "home/apropo.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Closes the modal window that opens next, noting its class name.
void FermerLaProchaineFenetreModale(QString& nom)
{
    // The zero-delay timer only fires once the event loop runs, which happens inside the modal
    // window the caller opens next. `nom` is captured by reference, so it must outlive that
    // window. If no modal widget is active, `nom` is left unchanged.
    QTimer::singleShot(0, [&nom] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            nom = QString::fromLatin1(w->metaObject()->className());
            w->close();
        }
    });
}

} // namespace

TEST(APropos, LeMessageUniqueMontreSesDeuxTextesEtSaNote)
{
    Installation i;
    i.demarrer();
    InitKELB w;
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(w.Lab->text(), TitreProgramme);
    // Each label is compared with LireMessage over a consecutive key pair ("029" to "030", then
    // "030" to "031"), so each text ends where the next begins.
    EXPECT_EQ(w.Lb[0]->text(), LireMessage(QStringLiteral("029"), QStringLiteral("030")));
    EXPECT_EQ(w.Lb[1]->text(), LireMessage(QStringLiteral("030"), QStringLiteral("031")));
    // Guards against both sides being empty, which would let the equality above pass with no text
    // at all.
    EXPECT_FALSE(w.Lb[0]->text().isEmpty());
    EXPECT_EQ(w.Lbb->text(),
              QStringLiteral("Ce message n'apparaît qu'une seule fois à l'ouverture de Pelmaradine, lors de "
                             "l'installation d'une nouvelle version mais vous pourrez à nouveau consulter "
                             "ultérieurement ce message dans l'écran principal.  (Menu \"Aide\" puis \"A Propos...\")"));

    // Without messages.txt: the title and the note, two empty texts.
    QFile::remove(i.programme() + QStringLiteral("/messages.txt"));
    // Built after messages.txt is removed, so this second window shows the empty case, and its
    // note falls back to NoteInitKELB.
    InitKELB sans;
    EXPECT_EQ(sans.Lab->text(), TitreProgramme);
    EXPECT_TRUE(sans.Lb[0]->text().isEmpty());
    EXPECT_TRUE(sans.Lb[1]->text().isEmpty());
    EXPECT_EQ(sans.Lbb->text(), NoteInitKELB);
}

TEST(APropos, LeDemarrageMontreLeMessageUneSeuleFoisApresUneInstallation)
{
    Installation i;
    InstallerInitKELB();
    // An empty InstallK.VMQ file in the program folder acts as the installation marker; the start
    // shows the window and then deletes the marker.
    QFile marqueur(i.programme() + QStringLiteral("/InstallK.VMQ"));
    ASSERT_TRUE(marqueur.open(QIODevice::WriteOnly));
    marqueur.close();
    QString vue;
    // Queued before demarrer so that it closes the window opened during the start.
    FermerLaProchaineFenetreModale(vue);
    i.demarrer();
    EXPECT_EQ(vue, QStringLiteral("InitKELB"));
    EXPECT_FALSE(QFile::exists(i.programme() + QStringLiteral("/InstallK.VMQ")));

    vue.clear();
    // With the marker gone, this second start must not open the message window; processEvents lets
    // queued work run before the check.
    i.demarrer();
    QApplication::processEvents();
    EXPECT_TRUE(vue.isEmpty());
}

TEST(APropos, LaBoiteAProposPresenteLeProgrammeEtSesBoutons)
{
    Installation i;
    i.demarrer();
    apropo b;
    EXPECT_TRUE(b.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(b.Lb[0]->text(), TitreProgramme);
    EXPECT_EQ(b.Lb[2]->text(), QStringLiteral("Programme de gestion des tournois\nde Football sous Linux et Windows."));
    EXPECT_EQ(b.Label1->text(), QStringLiteral("Juste pour le plaisir..."));
    EXPECT_EQ(b.xpb->text(), QStringLiteral("Demande de lien"));
    EXPECT_EQ(b.xpb->toolTip(), QStringLiteral(" Message de l'auteur "));
    EXPECT_EQ(b.BtClose->toolTip(), QStringLiteral(" Fermer "));

    Cliquer(b.xpButton1);
    Cliquer(b.xpButton2);
    // Help requests are logged in click order: xpButton1 gives context 246, xpButton2 gives
    // context 30.
    const auto aides = DialoguesDuTest().journal(GenreDialogue::Aide);
    ASSERT_EQ(aides.size(), 2);
    EXPECT_EQ(aides[0].contexteAide, 246);
    EXPECT_EQ(aides[1].contexteAide, 30);

    // "Demande de lien": the message window, with the box's own note.
    QString vue;
    QString note;
    QTimer::singleShot(0, [&] {
        if (auto* w = qobject_cast<InitKELB*>(QApplication::activeModalWidget())) {
            vue = QStringLiteral("InitKELB");
            // The note is read before close so the window's own label is still reachable.
            note = w->Lbb->text();
            w->close();
        }
    });
    b.xpb_Click();
    EXPECT_EQ(vue, QStringLiteral("InitKELB"));
    EXPECT_EQ(note, NoteInitKELBAPropos);

    // Dragged by its title, the whole box moves; the other labels do not move it.
    b.show();
    // Shown and processed so the box has a real position before it is measured.
    QApplication::processEvents();
    const QPoint avant = b.pos();
    // Press, move and release carry global positions, from which the box works out its offset.
    auto glisser = [](QWidget* w, QPoint de, QPoint vers) {
        QMouseEvent appui(QEvent::MouseButtonPress, QPointF(de), QPointF(w->mapToGlobal(de)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &appui);
        QMouseEvent mouvement(QEvent::MouseMove, QPointF(vers), QPointF(w->mapToGlobal(vers)), Qt::NoButton,
                              Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &mouvement);
        QMouseEvent relache(QEvent::MouseButtonRelease, QPointF(vers), QPointF(w->mapToGlobal(vers)), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &relache);
    };
    glisser(b.Label1, QPoint(5, 5), QPoint(105, 45));
    EXPECT_EQ(b.pos(), avant);
    glisser(b.Lb[0], QPoint(5, 5), QPoint(105, 45));
    // The title dragged from (5,5) to (105,45) moves the box by (100,40).
    EXPECT_EQ(b.pos(), avant + QPoint(100, 40));

    Cliquer(b.BtClose);
    EXPECT_FALSE(b.isVisible());
}
