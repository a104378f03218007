// A screen follows what other windows saved when the user comes back to it
// from another screen of the program; its own message boxes, which take
// the focus and give it back, are no return (else a question that cannot
// be settled would come back as soon as it is answered).

#include "platform/RetourEcran.h"

#include "platform/DialoguePolice.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

void Activer(QWidget* w)
{
    w->show();
    w->raise();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QApplication::processEvents();
}

} // namespace

TEST(RetourEcran, SeulLeRetourDUnAutreEcranCompte)
{
    QWidget ecran;
    ecran.setObjectName(QStringLiteral("perso"));
    QWidget autre;
    autre.setObjectName(QStringLiteral("jx"));
    QWidget sansNom;
    int retours = 0;
    SurRetourDUnAutreEcran(&ecran, [&] { ++retours; });

    Activer(&autre);
    Activer(&ecran);
    EXPECT_EQ(retours, 1);

    // A box of the window, answered: no return.
    {
        auto* boite = new QMessageBox(QMessageBox::Question, QStringLiteral("Enregistrer"),
                                      QStringLiteral("Voulez-vous les enregistrer ?"), QMessageBox::Yes | QMessageBox::No,
                                      &ecran);
        boite->setAttribute(Qt::WA_DeleteOnClose);
        // Named as the dialogs of the toolkit name themselves.
        boite->setObjectName(QStringLiteral("QMessageBox"));
        Activer(boite);
        boite->close();
        QApplication::processEvents();
        Activer(&ecran);
    }
    EXPECT_EQ(retours, 1);

    // The program's own font dialog, answered: no return either, though it
    // carries a name.
    {
        auto* police = new DialoguePolice(Police{}, {}, &ecran);
        police->setAttribute(Qt::WA_DeleteOnClose);
        ASSERT_FALSE(police->objectName().isEmpty());
        Activer(police);
        police->close();
        QApplication::processEvents();
        Activer(&ecran);
    }
    EXPECT_EQ(retours, 1);

    // A window that is no screen of the program does not count either.
    Activer(&sansNom);
    Activer(&ecran);
    EXPECT_EQ(retours, 1);

    Activer(&autre);
    Activer(&ecran);
    EXPECT_EQ(retours, 2);

    // Brought up by the program itself: no return.
    Activer(&autre);
    MarquerEcranActif(&ecran);
    Activer(&ecran);
    EXPECT_EQ(retours, 2);
}

// The action may close its window: the others are still told.
TEST(RetourEcran, UneFenetreFermeeParSonActionNeGenePersonne)
{
    auto* premier = new QWidget;
    premier->setObjectName(QStringLiteral("Arbitrage"));
    QWidget second;
    second.setObjectName(QStringLiteral("LesClubs"));
    QWidget autre;
    autre.setObjectName(QStringLiteral("jx"));
    QPointer<QWidget> p(premier);
    int vus = 0;
    SurRetourDUnAutreEcran(premier, [&] { p->close(); p->deleteLater(); });
    SurRetourDUnAutreEcran(&second, [&] { ++vus; });
    Activer(&autre);
    premier->show();
    premier->activateWindow();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(p.isNull());
    Activer(&second);
    EXPECT_EQ(vus, 1);
}
