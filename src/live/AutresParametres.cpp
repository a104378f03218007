/*
 * Gives the scoreboard's display-settings record its defaults, and opens, writes and deletes its
 * file through the Fichiers record layer, always as record 1 of NumeroFichier::AutresParametres.
 * OuvrirAutresParametres fills TamponAutresParametres, writing the defaults first when the file is
 * empty. EcrireAutresParametres writes that buffer back and reopens the file if it was closed.
 * SupprimerAutresParametres closes and removes the file, so the next open starts again from the
 * defaults.
 */
#include "live/AutresParametres.h"

#include "core/Chemins.h"
#include "core/Demarrage.h"
#include "core/Etat.h"
#include "core/Fichiers.h"

#include <QFile>

namespace {
// A bare file name; CheminDansProgramme turns it into a path in the program folder for every open
// and for the deletion.
const QString NomFichier = QStringLiteral("Autres Parametres.XKV");
}

void DefautsAutresParametres(AutresParametres& a)
{
    using namespace OptionAffichage;
    using namespace CouleurAffichage;
    const QString arial = QStringLiteral("Arial");
    // Kinds j = 0..2 (teams, scores, clocks) get Arial for both zones of the pair, bold as -1, no
    // italic and no underline. For j = 3 only zone 0 gets a font.
    for (int j = 0; j <= 2; ++j)
        for (int i = 0; i <= 1; ++i) {
            a.police(i, j) = arial;
            a.italique(i, j) = 0;
            a.souligne(i, j) = 0;
            a.gras(i, j) = -1;
        }
    a.police(0, 3) = arial;
    a.italique(0, 3) = 0;
    a.souligne(0, 3) = 0;
    for (int i = 0; i <= 1; ++i) {
        a.taille(i, 0) = 36;
        a.taille(i, 1) = 48;
        a.taille(i, 2) = 36;
        a.couleurTexte(i, 0) = 0xFF0000;
        a.couleurTexte(i, 1) = 255;
    }
    a.taille(0, 3) = 14;
    // The unsigned literal does not fit qint32, so the cast stores its bit pattern unchanged, high
    // bit included.
    a.couleurTexte(0, 2) = static_cast<qint32>(0x80000008u);
    a.couleurTexte(1, 2) = 128;
    a.couleurTexte(0, 3) = 255;
    a.couleurTexte(1, 3) = 0xC0FFFF;

    // Each row is {i, j, gauche, haut} in twips. For example {1, 4, 3540, 690} sets Gauches[9] and
    // Hauts[9], since k(1, 4) = 1 + 2 × 4.
    const int places[][4] = {{0, 0, 1000, 500},  {1, 0, 7000, 500},  {0, 1, 1000, 2000}, {1, 1, 7000, 2000},
                             {0, 2, 1000, 3500}, {1, 2, 7000, 3500}, {0, 4, 0, 0},       {1, 4, 3540, 690},
                             {0, 5, 390, 660},   {1, 5, 4170, 2130}, {0, 6, 240, 1500}};
    for (const auto& p : places) {
        a.gauche(p[0], p[1]) = static_cast<qint16>(p[2]);
        a.haut(p[0], p[1]) = static_cast<qint16>(p[3]);
    }
    a.Cadre[0] = 2500;
    a.Cadre[1] = 550;
    a.Cadre[2] = 5450;
    a.Cadre[3] = 3320;
    a.Cadre[4] = 2;

    // Indices 1 and 25 have no name in OptionAffichage, so they are set by number.
    const std::pair<int, qint16> options[] = {
        {FondPersonnel, 0}, {1, 1}, {HautBloc, 3500}, {GaucheBloc, 1000}, {Centrer, 1}, {Espace, 800},
        {ListeOuverture, 0}, {ChronoI, 1}, {ChronoII, 1}, {ChronosOpaques, 0}, {ChronosBordes, 1},
        {FondsScoresOpaques, 1}, {EquipesOpaques, 0}, {CadRFinTemps, 1}, {CadROuverture, 0},
        {CadCOuverture, 0}, {FondsScoresVisibles, 1}, {DeuxZones, 0}, {PlacementLibre, 0}, {AlignEquipes, 2},
        {AlignChronos, 2}, {CadreTransparent, 1}, {CadreVisible, 1}, {BordureFondsScores, 3}, {Permuter, 0},
        {25, 0}, {HeureVisible, 1}, {HeureOpaque, 1}, {HeureBordee, 1}};
    for (const auto& [k, v] : options)
        a.Options[k] = v;
    // The elements left after the named ones, Options 29..40 and Couleurs 7..15 below, are set to
    // zero explicitly.
    for (int k = 29; k <= 40; ++k)
        a.Options[k] = 0;

    const std::pair<int, qint32> couleurs[] = {{FondScores, 0xFFFFFF}, {FondChronos, 0xFFFFFF},
                                               {FondEquipes, 0xFFFFFF}, {Boutons, 0xFFFFFF},
                                               {FondCadre, 0xFFFFFF},   {BordureCadre, 0x4080},
                                               {BordureScores, 0xFF0000}};
    for (const auto& [k, v] : couleurs)
        a.Couleurs[k] = v;
    for (int k = 7; k <= 15; ++k)
        a.Couleurs[k] = 0;
}

bool OuvrirAutresParametres()
{
    // Closing first means the open below starts fresh even when file 16 was already open.
    Fichiers::Fermer(NumeroFichier::AutresParametres);
    Fichiers::Ouvrir(NumeroFichier::AutresParametres, CheminDansProgramme(NomFichier), AutresParametres::Longueur);
    RefuserReglagesTropLongs(NumeroFichier::AutresParametres);
    bool cree = false;
    // Only an empty file gets the defaults; a short one is read as it is.
    if (Fichiers::Taille(NumeroFichier::AutresParametres) == 0) {
        AutresParametres a;
        // The empty record is read first, so every field the defaults do not set keeps what that
        // read gave. Only then are the defaults laid over it and written back.
        Fichiers::Lire(NumeroFichier::AutresParametres, 1, a);
        DefautsAutresParametres(a);
        Fichiers::Ecrire(NumeroFichier::AutresParametres, 1, a);
        cree = true;
    }
    // Whether or not the defaults were just written, the buffer is loaded from the file as it now
    // stands.
    Fichiers::Lire(NumeroFichier::AutresParametres, 1, TamponAutresParametres);
    return cree;
}

void EcrireAutresParametres()
{
    // The write path opens the file itself when it is closed, for example after
    // SupprimerAutresParametres.
    if (!Fichiers::EstOuvert(NumeroFichier::AutresParametres))
        Fichiers::Ouvrir(NumeroFichier::AutresParametres, CheminDansProgramme(NomFichier),
                         AutresParametres::Longueur);
    Fichiers::Ecrire(NumeroFichier::AutresParametres, 1, TamponAutresParametres);
}

void SupprimerAutresParametres()
{
    Fichiers::Fermer(NumeroFichier::AutresParametres);
    const QString chemin = CheminDansProgramme(NomFichier);
    if (QFile::exists(chemin))
        SupprimerFichier(chemin);
}
