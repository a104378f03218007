/*
 * Finds a named action or button among the window's descendants and fires it, the action first
 * when both carry the name; otherwise a non-fatal failure is recorded and the test goes on.
 */
#include "support/Declencher.h"

#include <QAbstractButton>
#include <QAction>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

void declencher(QWidget& fenetre, const QString& nom)
{
    if (auto* action = fenetre.findChild<QAction*>(nom)) {
        action->trigger();
        return;
    }
    if (auto* bouton = fenetre.findChild<QAbstractButton*>(nom)) {
        QTest::mouseClick(bouton, Qt::LeftButton);
        return;
    }
    ADD_FAILURE() << "aucune commande « " << nom.toStdString() << " » dans " << fenetre.objectName().toStdString();
}
