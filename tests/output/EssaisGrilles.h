#pragma once

// Grids for the exchange tests: a window holding a grid with a header row,
// texts in every cell, and a button to take the focus away from it.

#include "core/Etat.h"
#include "platform/Grille.h"
#include "support/DossierTemporaire.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

struct FenetreGrille
{
    QWidget fenetre;
    Grille* g = nullptr;
    QPushButton* bouton = nullptr;

    // lignes x colonnes, cell (c, l) reads "Lc-l" (e.g. "L2-3"), header
    // row "Titre c".
    FenetreGrille(int lignes = 4, int colonnes = 3)
    {
        auto* l = new QVBoxLayout(&fenetre);
        g = new Grille(&fenetre);
        g->setObjectName(QStringLiteral("G1"));
        bouton = new QPushButton(QStringLiteral("Bouton"), &fenetre);
        l->addWidget(g);
        l->addWidget(bouton);
        g->definirNombreColonnes(colonnes);
        g->definirNombreLignes(lignes);
        for (int c = 1; c <= colonnes; ++c) {
            g->definirTexte(c, 0, QStringLiteral("Titre %1").arg(c));
            for (int r = 1; r <= lignes; ++r)
                g->definirTexte(c, r, QStringLiteral("L%1-%2").arg(c).arg(r));
        }
        fenetre.resize(600, 400);
        fenetre.show();
        QApplication::setActiveWindow(&fenetre);
    }
};

// The test's folder, with the shipped pictures.
struct DossierEssai : DossierTemporaire
{
    DossierEssai() { DossierImages = QStringLiteral(PEL_SOURCE_DATA_DIR "/images/"); }
    ~DossierEssai() { DossierImages.clear(); }
};

inline QByteArray LireOctets(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
