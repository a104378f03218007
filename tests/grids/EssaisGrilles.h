#pragma once

// The fixture of the groups and free-phase windows' tests: a competition
// made as the creation wizard makes it, open as the match grid leaves it,
// and the window shown over it, driven with the mouse and the keyboard.

#include "grids/EcransGrilles.h"
#include "grids/LesGroupes.h"
#include "matchgrid/EssaiJx.h"
#include "platform/Grille.h"
#include "support/Clavier.h"

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QtEndian>

#include <memory>

// In the groups window of a competition of two groups: « Équipe 1.2 » (its
// cell (1, 2)) dragged with the mouse onto « Équipe 2.3 » (cell (2, 3)),
// as a user drags it; the two teams change groups.
inline void EchangerEquipe12EtEquipe23(LesGroupes& f)
{
    Grille& gg = *f.G1;
    ASSERT_EQ(gg.texte(1, 2), "Équipe 1.2");
    f.LancerGlisser = [&](QWidget* source) {
        gg.montrerCellule(2, 3);
        const QPoint cible = gg.rectangleCellule(2, 3).center();
        f.G1_DragOver(cible);
        f.G1_DragDrop(source, cible);
    };
    gg.montrerCellule(1, 2);
    const QPoint depart = gg.viewport()->mapFrom(&gg, gg.rectangleCellule(1, 2).center());
    QTest::mousePress(gg.viewport(), Qt::LeftButton, Qt::NoModifier, depart);
    QMouseEvent deplacement(QEvent::MouseMove, depart + QPoint(20, 20), gg.viewport()->mapToGlobal(depart),
                            Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(gg.viewport(), &deplacement);
    QTest::mouseRelease(gg.viewport(), Qt::LeftButton, Qt::NoModifier, depart + QPoint(20, 20));
}

class EssaiGrilles : public ::testing::Test
{
protected:
    std::unique_ptr<CompetitionJx> c;

    void SetUp() override { InstallerEcransGrilles(); }

    void TearDown() override
    {
        fermerFenetres();
        ReinitialiserEtatCompetition();
        c.reset();
    }

    // The windows a test made go before the competition does.
    virtual void fermerFenetres() {}

    CompetitionJx& creer(int mode, int groupes, int equipes, const QVector<PhaseLibreEssai>& libres = {})
    {
        DescriptionEssai d;
        d.mode = mode;
        d.groupes = groupes;
        d.equipes = equipes;
        d.libres = libres;
        return creer(d);
    }

    CompetitionJx& creer(const DescriptionEssai& d)
    {
        fermerFenetres();
        ReinitialiserEtatCompetition();
        c.reset();
        c = std::make_unique<CompetitionJx>(d);
        GroupeCourant = 1;
        OuvrirGroupe(0);
        return *c;
    }

    // Team records of group g written over, names given in order.
    void nommer(int g, const QStringList& noms)
    {
        const QString f = QStringLiteral("CLASSE") + NumeroPhase(g);
        QByteArray o = c->lire(f);
        for (int r = 1; r <= noms.size(); ++r) {
            LigneClassement l = c->enregistrement<LigneClassement>(f, r);
            l.NomEquipe = noms[r - 1];
            o.replace((r - 1) * LigneClassement::Longueur, LigneClassement::Longueur, EncoderEnregistrement(l));
        }
        c->ecrire(f, o);
    }

    static void cliquer(QWidget* w)
    {
        const bool aCase = qobject_cast<QCheckBox*>(w) != nullptr;
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, aCase ? QPoint(8, w->height() / 2) : w->rect().center());
    }

    // The middle of a cell, where the grid's viewport takes the mouse.
    static QPoint centre(Grille& g, int col, int ligne)
    {
        g.montrerCellule(col, ligne);
        return g.viewport()->mapFrom(&g, g.rectangleCellule(col, ligne).center());
    }

    static void cliquerCellule(Grille& g, int col, int ligne, Qt::MouseButton bouton = Qt::LeftButton)
    {
        QTest::mouseClick(g.viewport(), bouton, Qt::NoModifier, centre(g, col, ligne));
    }

    // A text typed into a cell as a keyboard types it, then Enter.
    static void taper(Grille& g, int col, int ligne, const QString& texte)
    {
        cliquerCellule(g, col, ligne);
        FrapperAuClavier(&g, texte + u'\r');
        QApplication::processEvents();
    }

    static void touche(Grille& g, Qt::Key k)
    {
        QTest::keyClick(CibleClavier(&g), k);
        QApplication::processEvents();
    }

    qint16 entier16(const QString& nom, int position) const
    {
        return qFromLittleEndian<qint16>(c->lire(nom).constData() + position);
    }
};
