#include "platform/Glisser.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

// A control deleted while a drag from it runs (its window rebuilds or
// closes): the drag ends, dropped nowhere, and nothing of the control is
// used after. The tests' offscreen screen ends every drag at once, so the
// drag runs in a copy of this program on a screen whose drags run as a
// desktop's do, until the mouse is released or Escape is pressed.
TEST(Glisser, LaSourceDisparaitPendantLeGlissement)
{
    const char* ecranQuiGlisse = "PEL_GLISSER_SUR_ECRAN";
    if (qEnvironmentVariableIsEmpty(ecranQuiGlisse)) {
        QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
        environnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("minimal"));
        environnement.insert(QString::fromLatin1(ecranQuiGlisse), QStringLiteral("1"));
        QProcess copie;
        copie.setProcessEnvironment(environnement);
        copie.setProcessChannelMode(QProcess::MergedChannels);
        copie.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=Glisser.LaSourceDisparaitPendantLeGlissement")});
        ASSERT_TRUE(copie.waitForFinished(180000)) << "la copie ne finit pas";
        const QByteArray sortie = copie.readAll();
        EXPECT_EQ(copie.exitStatus(), QProcess::NormalExit) << sortie.toStdString();
        EXPECT_EQ(copie.exitCode(), 0) << sortie.toStdString();
        EXPECT_TRUE(sortie.contains("[  PASSED  ] 1 test")) << sortie.toStdString();
        return;
    }

    QWidget fenetre;
    fenetre.resize(300, 200);
    auto* liste = new QWidget(&fenetre);
    liste->setObjectName(QStringLiteral("liste"));
    liste->setGeometry(10, 10, 100, 150);
    fenetre.show();
    QApplication::processEvents();
    const QPointer<QWidget> source(liste);
    const int avant = NumeroGlissement();
    bool pendant = false;
    QTimer::singleShot(0, &fenetre, [&] {
        // The drag is running: the window deletes the control...
        pendant = NumeroGlissement() == avant + 1;
        delete liste;
        // ... then the user gives up the drag.
        QTimer::singleShot(0, &fenetre, [&fenetre] {
            QKeyEvent echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(&fenetre, &echap);
        });
    });
    Glisser(liste);
    EXPECT_TRUE(pendant);
    EXPECT_TRUE(source.isNull());
    delete source.data();
}
