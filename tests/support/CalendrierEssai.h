#pragma once

// The date picker of a test: installed as the screen "Cale" while the
// object lives, it is shown (not modally, so that the test goes on) each
// time a screen opens it, and the user's gesture runs on it; a picker still
// open after the gesture is closed with Esc.

#include "clubs/Cale.h"
#include "platform/Ecrans.h"
#include "platform/Grille.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>

#include <functional>

class CalendrierEssai
{
public:
    explicit CalendrierEssai(std::function<void(Cale&)> geste = {}) : m_geste(std::move(geste))
    {
        InstallerEcran(QStringLiteral("Cale"), [this](QWidget* appelant) {
            ++ouvertures;
            Cale c(appelant);
            c.show();
            QApplication::processEvents();
            moisOuvert = c.MoisAffiche;
            anneeOuverte = c.AnneeAffichee;
            jourOuvert = c.JourChoisi;
            if (m_geste)
                m_geste(c);
            if (c.isVisible())
                QTest::keyClick(c.G1, Qt::Key_Escape);
        });
    }
    ~CalendrierEssai() { InstallerEcran(QStringLiteral("Cale"), {}); }
    void geste(std::function<void(Cale&)> g) { m_geste = std::move(g); }

    int ouvertures = 0;
    int jourOuvert = 0, moisOuvert = 0, anneeOuverte = 0;

    // The cell of the month grid holding a day, (0, 0) when none.
    static QPoint celluleDuJour(const Cale& c, int jour)
    {
        for (int r = 1; r <= 6; ++r)
            for (int col = 1; col <= 7; ++col)
                if (c.G1->texte(col, r) == QString::number(jour))
                    return {col, r};
        return {};
    }
    // A click on a day, as the mouse does it.
    static void cliquerJour(Cale& c, int jour)
    {
        const QPoint p = celluleDuJour(c, jour);
        QTest::mouseClick(c.G1->viewport(), Qt::LeftButton, Qt::NoModifier,
                          c.G1->rectangleCellule(p.x(), p.y()).center() - c.G1->viewport()->pos());
    }
    // A click on an entry of an open list (months or years).
    static void cliquerEntree(QListWidget* l, int ligne)
    {
        l->scrollToItem(l->item(ligne));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, l->visualItemRect(l->item(ligne)).center());
    }

private:
    std::function<void(Cale&)> m_geste;
};
