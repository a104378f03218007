/*
 * Keeps the tie colours and their switch in record 1 of the program-wide options file, and handles
 * the clickable colour swatches. Each read or write goes through the shared buffer
 * TamponParametresGeneraux and re-reads the record first. A swatch keeps its colour in a widget
 * property. EvenementPastille turns mouse events into a pressed look and a click callback.
 */
#include "platform/CouleursExAequo.h"

#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Options.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "platform/Grille.h"
#include "platform/Images.h"

#include <QEvent>
#include <QLabel>

qint32 LireOptionGenerale(int slot, qint32 defaut, bool entierCourt)
{
    // The file is opened at the first use only; a later call finds it open.
    if (!Fichiers::EstOuvert(NumeroFichier::ParametresGeneraux))
        Fichiers::Ouvrir(NumeroFichier::ParametresGeneraux, CheminDansProgramme(QStringLiteral("ParaM_2.XKV")),
                         ParametresGeneraux::Longueur);
    ParametresGeneraux& p = TamponParametresGeneraux;
    Fichiers::Lire(NumeroFichier::ParametresGeneraux, 1, p);
    // An empty or negative slot is filled with the default, written as a 16-bit integer or a long.
    // The record is saved only when a value was repaired.
    if (TexteUtile(p.texte(slot)).isEmpty() || p.nombre(slot) < 0) {
        if (entierCourt)
            p.fixerEntier(slot, static_cast<qint16>(defaut));
        else
            p.fixerLong(slot, defaut);
        Fichiers::Ecrire(NumeroFichier::ParametresGeneraux, 1, p);
    }
    // The slot's value is returned through p.entier, whichever width it was written with.
    return p.entier(slot);
}

void LireCouleursExAequo(int premiereCouleur, int choix)
{
    // The defaults are a pale yellow and a pale green, and the switch starts at 1.
    LireOptionGenerale(premiereCouleur, CouleurRVB(252, 252, 224));
    LireOptionGenerale(premiereCouleur + 1, CouleurRVB(246, 254, 248));
    LireOptionGenerale(choix, 1, true);
}

void EcrireOptionGenerale(int slot, qint32 valeur, bool entierCourt)
{
    ParametresGeneraux& p = TamponParametresGeneraux;
    // The record is read first, so every other slot is written back unchanged.
    Fichiers::Lire(NumeroFichier::ParametresGeneraux, 1, p);
    if (entierCourt)
        p.fixerEntier(slot, static_cast<qint16>(valeur));
    else
        p.fixerLong(slot, valeur);
    Fichiers::Ecrire(NumeroFichier::ParametresGeneraux, 1, p);
}

void ColorerPastille(QLabel* l, qint32 c)
{
    l->setAutoFillBackground(true);
    l->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;").arg(CouleurQt(c).name()));
    // The colour is kept as a property, because the style sheet keeps only its name.
    l->setProperty("couleur", c);
}

qint32 CouleurPastille(const QLabel* l)
{
    // A swatch never coloured has no property and reads as 0.
    return l->property("couleur").toInt();
}

bool EvenementPastille(QLabel* pastille, QObject* objet, QEvent* e, const std::function<void()>& relache)
{
    // Events for another object, or for a disabled swatch, are left to the caller.
    if (objet != pastille || !pastille->isEnabled())
        return false;
    switch (e->type()) {
    case QEvent::MouseButtonPress: EnfoncerBouton(pastille, 1); return true;
    // A double click sets the suspension flag, which the next release clears before relache runs.
    case QEvent::MouseButtonDblClick: EffetBoutonSuspendu = true; return true;
    case QEvent::MouseButtonRelease:
        EnfoncerBouton(pastille, -1);
        EffetBoutonSuspendu = false;
        relache();
        return true;
    default: return false;
    }
}
