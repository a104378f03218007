#pragma once

// What the tests of result entry and validation share: a match grid shown
// on a competition whose options show every column, and the keys and
// clicks of a user on its grid.

#include "EssaiJx.h"

#include "core/Messages.h"
#include "platform/Grille.h"
#include "support/Clavier.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>

// A cell and its text.
struct Valeur
{
    int col, ligne;
    QString texte;
};

class SaisieJx : public EcranJx
{
protected:
    // A competition of `groupes` groups of `equipes` teams whose grid shows
    // every column; `changer` sets more options before the grid opens.
    jx& ouvrirSaisie(int mode, int groupes, int equipes, bool direct,
                     const std::function<void(Parametres&)>& changer = {})
    {
        DescriptionEssai d;
        d.mode = mode;
        d.groupes = groupes;
        d.equipes = equipes;
        return ouvrirSaisie(d, direct, changer);
    }
    jx& ouvrirSaisie(const DescriptionEssai& d, bool direct, const std::function<void(Parametres&)>& changer = {})
    {
        creer(d);
        c->parametres([&](Parametres& p) {
            for (int s : {Parametres::ScoresInitiauxVisibles, Parametres::ColonneTerrains,
                          Parametres::ColonneArbitres, Parametres::ColonneOfficiels, Parametres::ColonneCartons,
                          Parametres::ColonneDates, Parametres::ForfaitAutomatique})
                p.fixerEntier(s, 1);
            p.fixerEntier(Parametres::SaisieDirecte, direct ? 1 : 0);
            if (changer)
                changer(p);
        });
        TamponBareme.ButsForfait = 3;
        jx& e = ouvrir();
        DialoguesDuTest().viderJournal();
        return e;
    }

    // Keys typed on the grid: '\r' is Enter, '\b' Backspace, '\x7f' Delete.
    void taper(const QString& touches)
    {
        for (QChar ch : touches) {
            if (ch == u'\r')
                QTest::keyClick(&g(), Qt::Key_Return);
            else if (ch == u'\b')
                QTest::keyClick(&g(), Qt::Key_Backspace);
            else if (ch == u'\x7f')
                QTest::keyClick(&g(), Qt::Key_Delete);
            else
                FrapperAuClavier(&g(), QString(ch));   // digits with Shift, as on a French keyboard
        }
    }

    void activer(int col, int ligne) { g().definirCelluleActive(col, ligne); }
    QPoint actif() { return {g().colonneActive(), g().ligneActive()}; }

    // The centre of a cell in the grid's viewport, the cell scrolled into view.
    QPoint centre(int col, int ligne)
    {
        g().montrerCellule(col, ligne);
        QApplication::processEvents();
        return g().visualRect(g().model()->index(ligne - 1, col - 1)).center();
    }
    void clic(int col, int ligne, Qt::MouseButton bouton, Qt::KeyboardModifiers touches = Qt::NoModifier)
    {
        QTest::mouseClick(g().viewport(), bouton, touches, centre(col, ligne));
    }
    void doubleClic(int col, int ligne)
    {
        QTest::mouseDClick(g().viewport(), Qt::LeftButton, Qt::NoModifier, centre(col, ligne));
    }

    // Empties the score and card cells and forgets the changes.
    void viderResultats()
    {
        g().definirTexte(Plage::colonnes(4, 7), QString());
        g().definirTexte(Plage::colonnes(12, 15), QString());
        ecran->GrilleModifiee = false;
        DialoguesDuTest().viderJournal();
    }

    QStringList messages()
    {
        QStringList l;
        for (const DialogueAffiche& d : DialoguesDuTest().journal(GenreDialogue::Message))
            l << d.texte;
        return l;
    }
};

inline const QString TexteLimite = QStringLiteral("Vous dépassez la limite supérieure fixée à 32000");
// A score's three characters.
inline const QString TexteLimiteScore = QStringLiteral("Vous dépassez la limite supérieure fixée à 999");
