#pragma once

// The floor of a window that shows a table: the same rows and columns as
// plain texts in a QStandardItemModel, shown by a plain QTableView of the
// grid's size, filled and painted once. A benchmark adds the reading of the
// files its window reads.

#include "platform/Grille.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QStringList>
#include <QTableView>
#include <QVector>

namespace banc {

// The texts of a grid's data rows and columns, row by row.
inline QVector<QStringList> TextesDeLaGrille(const Grille& g)
{
    QVector<QStringList> lignes;
    lignes.reserve(g.nombreLignes());
    for (int r = 1; r <= g.nombreLignes(); ++r) {
        QStringList l;
        l.reserve(g.nombreColonnes());
        for (int c = 1; c <= g.nombreColonnes(); ++c)
            l << g.texte(c, r);
        lignes << l;
    }
    return lignes;
}

class VuePlancher
{
public:
    explicit VuePlancher(const QSize& taille)
    {
        m_vue.resize(taille);
        m_vue.show();
        QApplication::processEvents();
    }

    // Milliseconds to fill a new model with `lignes` and paint the view over it.
    double remplirEtPeindre(const QVector<QStringList>& lignes)
    {
        QElapsedTimer t;
        t.start();
        const int colonnes = lignes.isEmpty() ? 0 : static_cast<int>(lignes.first().size());
        auto* m = new QStandardItemModel(static_cast<int>(lignes.size()), colonnes, &m_vue);
        for (int r = 0; r < lignes.size(); ++r)
            for (int c = 0; c < colonnes; ++c)
                m->setItem(r, c, new QStandardItem(lignes[r][c]));
        QAbstractItemModel* ancien = m_vue.model();
        m_vue.setModel(m);
        m_vue.repaint();
        const double ms = static_cast<double>(qMax<qint64>(1, t.nsecsElapsed())) / 1e6;
        delete ancien;
        return ms;
    }

private:
    QTableView m_vue;
};

// The floor of `g` as it stands: its texts in the plain view of its size.
inline double PlancherVue(const Grille& g)
{
    VuePlancher v(g.size());
    return v.remplirEtPeindre(TextesDeLaGrille(g));
}

} // namespace banc
