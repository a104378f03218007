#pragma once

// What the tests of the main window share: a program folder with the
// shipped messages, a folder of competitions, the start-up run on them, and
// the gestures of a user (clicks, keys) sent to the window's controls.

#include "support/ContenuDossier.h"
#include "support/DialoguesScriptes.h"
#include "support/DossierTemporaire.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

class frmForm;
class QAbstractButton;
class QListWidget;
class QPushButton;

class Installation
{
public:
    Installation();
    ~Installation();

    QString programme() const { return m_d.fichier(QStringLiteral("Programme")); }
    QString competitions() const { return m_d.fichier(QStringLiteral("Compétitions")); }
    QString autre() const { return m_d.fichier(QStringLiteral("Autre")); }
    QString dansCompetitions(const QString& nom) const { return competitions() + u'/' + nom; }

    // The start-up of the program (files 7 and 15 open), then the main window.
    void demarrer();
    std::unique_ptr<frmForm> ouvrirFenetre();
    // A competition folder with its files (mode 1, 2 groups of 4 teams).
    QString creerCompetition(const QString& dossier, int matchsParGroupe = 0) const;

private:
    DossierTemporaire m_d;
};

// A plain file, made with its folders.
void EcrireFichier(const QString& chemin, const QByteArray& octets);
QByteArray LireFichier(const QString& chemin);

// The gestures of a user.
void Cliquer(QWidget* w, QPoint pos = QPoint(-1, -1), Qt::MouseButton bouton = Qt::LeftButton);
// A click on a check box or an option lands on its mark; on a button, on
// its middle.
void Appuyer(QAbstractButton* b);
void CliquerEntree(QListWidget* liste, int ligne);
void Touche(QWidget* w, int touche, Qt::KeyboardModifiers mod = Qt::NoModifier);

// The texts of the entries of a list.
QStringList Entrees(const QListWidget* liste);

// A lock banner as the user sees it: whole, inside its window, its text on
// its red background.
::testing::AssertionResult BandeauVerrouLisible(QPushButton* b);

// The boxes of a copy that a full disk stopped: exactly two, the first
// naming the entry `fichier` and the full disk, the second (the screen's own
// report) holding `rapport` without repeating the cause.
::testing::AssertionResult CopieArreteeParDisquePlein(const QString& fichier, const QString& rapport);
