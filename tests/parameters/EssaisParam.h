#pragma once

// The fixture of the parameters window's tests: a competition made as the
// creation wizard makes it, left open as the match grid leaves it, and the
// window shown over it as the match grid shows it, driven with the mouse
// and the keyboard.

#include "core/FichierSur.h"
#include "matchgrid/EssaiJx.h"
#include "parameters/EcransParametres.h"
#include "parameters/param.h"
#include "platform/Grille.h"
#include "support/Clavier.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStringEncoder>
#include <QTest>
#include <QtEndian>

#include <memory>

class EcranParam : public ::testing::Test
{
protected:
    std::unique_ptr<CompetitionJx> c;
    std::unique_ptr<param> fenetre;

    void SetUp() override { InstallerEcransParametres(); }

    void TearDown() override
    {
        FichierSur::PanneSimulee = nullptr;
        FichierSur::LectureSeuleSimulee = nullptr;
        fenetre.reset();
        ReinitialiserEtatCompetition();
        c.reset();
    }

    CompetitionJx& creer(int mode, int groupes = 2, int equipes = 4)
    {
        fenetre.reset();
        ReinitialiserEtatCompetition();
        c.reset();
        DescriptionEssai d;
        d.mode = mode;
        d.groupes = groupes;
        d.equipes = equipes;
        c = std::make_unique<CompetitionJx>(d);
        GroupeCourant = 1;
        OuvrirGroupe(0);
        return *c;
    }

    // The same, opened by a program started afresh, before any other
    // screen (the cup's stages counted anew).
    CompetitionJx& creerDansUnProgrammeNeuf(int mode, int groupes, int equipes)
    {
        creer(mode, groupes, equipes);
        NbToursCoupe = 0;
        c->rouvrir();
        GroupeCourant = 1;
        OuvrirGroupe(0);
        return *c;
    }

    // The window as the match grid shows it, active.
    param& ouvrir()
    {
        fenetre = std::make_unique<param>();
        fenetre->show();
        fenetre->activateWindow();
        (void)QTest::qWaitForWindowActive(fenetre.get());
        return *fenetre;
    }

    // Closed as the user closes it (whatever closes it runs the protocol).
    void fermer()
    {
        fenetre->close();
        fenetre.reset();
    }

    QByteArray octets(const QString& nom) const { return c->lire(nom); }
    qint16 entier16(const QString& nom, int position) const
    {
        return qFromLittleEndian<qint16>(octets(nom).constData() + position);
    }
    // The text of position p (from 1) of record r of "Agencement du Tournoi".
    QByteArray caseAgencement(int r, int p) const
    {
        return octets(QStringLiteral("Agencement du Tournoi")).mid((r - 1) * 3750 + 25 * (p - 1), 25);
    }

    // A click as the mouse makes it: press, release, on the control's
    // middle, or on the box of a check box or an option button (the rest
    // of its width may lie beyond its text).
    static void cliquer(QWidget* w)
    {
        const bool aCase = qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
        const QPoint point = aCase ? QPoint(8, w->height() / 2) : w->rect().center();
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, point);
    }

    // Ctrl + Shift + F12 as a keyboard sends it, to the control that has
    // the focus: each modifier pressed on its own first.
    static void ctrlMajF12(QWidget* fenetre)
    {
        QWidget* w = CibleClavier(fenetre);
        QTest::keyPress(w, Qt::Key_Control);
        QTest::keyPress(w, Qt::Key_Shift, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyRelease(w, Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyRelease(w, Qt::Key_Control, Qt::ControlModifier);
    }

    // Ctrl + A as a keyboard sends it.
    static void toutSelectionner(QWidget* w)
    {
        QTest::keyPress(w, Qt::Key_Control);
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyRelease(w, Qt::Key_Control, Qt::ControlModifier);
    }

    // Clicks a box and types over its text: the boxes that select their
    // text when they get the focus do it once the click is over, the others
    // are selected with Ctrl + A.
    static void taper(QLineEdit* boite, const QString& texte)
    {
        cliquer(boite);
        QApplication::processEvents();
        if (boite->selectedText() != boite->text())
            toutSelectionner(boite);
        ToucherModificateurs(boite);
        if (texte.isEmpty())
            QTest::keyClick(boite, Qt::Key_Delete);
        FrapperAuClavier(boite, texte);
    }
};

// Page 1 of the window: the arrangement grid of the mode (GPF1 or GPN),
// its drags caught instead of run, and the mouse on its cells.
class EssaiAgencement : public EcranParam
{
protected:
    QVector<QWidget*> glisses;

    param& ouvrirPage1()
    {
        param& f = ouvrir();
        f.LancerGlisser = [this](QWidget* source) { glisses << source; };
        cliquer(f.lbop[1]);
        EXPECT_TRUE(f.cad[1]->isVisible());
        return f;
    }

    // The grid of the mode.
    virtual Grille& g() = 0;

    // The middle of a cell in the grid's coordinates, as its handlers take them.
    QPoint point(int col, int ligne)
    {
        g().montrerCellule(col, ligne);
        QApplication::processEvents();
        return g().rectangleCellule(col, ligne).center();
    }
    QPoint dansVue(const QPoint& p) { return g().viewport()->mapFrom(&g(), p); }

    // Pressed on (col, ligne) with the left button, the mouse moved far
    // enough to start the drag.
    void commencerGlisser(int col, int ligne)
    {
        const QPoint depart = point(col, ligne);
        QTest::mousePress(g().viewport(), Qt::LeftButton, Qt::NoModifier, dansVue(depart));
        fenetre->Grille_MouseMove(g(), 1, depart + QPoint(QApplication::startDragDistance() + 4, 0));
        ASSERT_EQ(glisses.size(), 1);
        EXPECT_EQ(glisses.first(), &g());
    }
    // The drag dropped over (col, ligne), the button released there.
    void lacher(int col, int ligne)
    {
        const QPoint fin = point(col, ligne);
        fenetre->Grille_DragDrop(g(), &g(), fin);
        QTest::mouseRelease(g().viewport(), Qt::LeftButton, Qt::NoModifier, dansVue(fin));
    }
};
