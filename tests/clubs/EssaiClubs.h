#pragma once

// What the tests of the club register window share: a competition made as
// the creation does (2 groups of 4 teams), left open; cards written into its
// register; the window loaded on it; and a user's gestures on its grids.

#include "clubs/LesClubs.h"
#include "core/Clubs.h"
#include "matchgrid/EssaiJx.h"
#include "platform/Grille.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class EcranClubs : public ::testing::Test
{
protected:
    std::unique_ptr<CompetitionJx> c;
    std::unique_ptr<LesClubs> f;

    void SetUp() override
    {
        DescriptionEssai d;
        d.mode = 1;
        d.groupes = 2;
        d.equipes = 4;
        c = std::make_unique<CompetitionJx>(d);
    }
    void TearDown() override
    {
        f.reset();
        ClubsAppelExterne = false;
        ReinitialiserEtatCompetition();
        c.reset();
    }

    static FicheClub carte(const QString& nom)
    {
        FicheClub x;
        x.NomClub = nom;
        return x;
    }
    void ecrireCartes(const QVector<FicheClub>& cartes)
    {
        QByteArray o;
        for (const FicheClub& x : cartes)
            o += EncoderEnregistrement(x);
        c->ecrire(QStringLiteral("LesClubs"), o);
    }
    QByteArray registre() const { return c->lire(QStringLiteral("LesClubs")); }
    FicheClub lue(int n) const
    {
        FicheClub x;
        DecoderEnregistrement(x, registre().mid((n - 1) * FicheClub::Longueur, FicheClub::Longueur));
        return x;
    }

    // The window loaded on the open competition, shown beside the test.
    LesClubs& ouvrir()
    {
        f.reset();
        f = std::make_unique<LesClubs>();
        f->show();
        f->activateWindow();
        QApplication::processEvents();
        DialoguesDuTest().viderJournal();
        return *f;
    }

    // ---- Gestures ---------------------------------------------------------------------------
    static QPoint centre(Grille& g, int col, int ligne)
    {
        g.montrerCellule(col, ligne);
        QApplication::processEvents();
        return g.rectangleCellule(col, ligne).center() - g.viewport()->pos();
    }
    static void clic(Grille& g, int col, int ligne, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mouseClick(g.viewport(), b, Qt::NoModifier, centre(g, col, ligne));
    }
    static void doubleClic(Grille& g, int col, int ligne)
    {
        QTest::mouseDClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, centre(g, col, ligne));
    }
    // One character as a keyboard sends it: Shift pressed on its own before
    // a capital, released after it.
    static void frappe(QWidget* w, QChar ch)
    {
        const bool maj = ch.isUpper();
        Qt::Key k = Qt::Key_unknown;
        if (ch.toUpper() >= u'A' && ch.toUpper() <= u'Z')
            k = static_cast<Qt::Key>(Qt::Key_A + (ch.toUpper().unicode() - u'A'));
        else if (ch.isDigit())
            k = static_cast<Qt::Key>(Qt::Key_0 + ch.digitValue());
        else if (ch == u' ')
            k = Qt::Key_Space;
        else if (ch == u'.')
            k = Qt::Key_Period;
        if (maj)
            QTest::keyPress(w, Qt::Key_Shift);
        const Qt::KeyboardModifiers m = maj ? Qt::ShiftModifier : Qt::NoModifier;
        QTest::sendKeyEvent(QTest::Press, w, k, QString(ch), m);
        QTest::sendKeyEvent(QTest::Release, w, k, QString(ch), m);
        if (maj)
            QTest::keyRelease(w, Qt::Key_Shift);
    }
    // A text typed into a cell of the grid, then Enter.
    static void taper(Grille& g, int col, int ligne, const QString& texte)
    {
        clic(g, col, ligne);
        for (QChar ch : texte)
            frappe(g.enEdition() && QApplication::focusWidget() ? QApplication::focusWidget() : &g, ch);
        QTest::keyClick(g.enEdition() && QApplication::focusWidget() ? QApplication::focusWidget() : &g,
                        Qt::Key_Return);
    }
    static void taper(QWidget* w, const QString& texte)
    {
        for (QChar ch : texte)
            frappe(w, ch);
    }
    // A cell emptied with Delete.
    static void effacer(Grille& g, int col, int ligne)
    {
        clic(g, col, ligne);
        QTest::keyClick(&g, Qt::Key_Delete);
    }
};
