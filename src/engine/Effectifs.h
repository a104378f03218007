#pragma once

// The squads of the teams (the two player files, record = team number) as
// the squads screen shows them, the players of every team in one list, and
// the import of players into a team from another competition or from
// Kelbrix's person files.

#include "core/FichiersEtrangers.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

// ---- Teams -----------------------------------------------------------------------------

// A team of the groups, as its group's team file holds it.
struct EquipeDesGroupes
{
    int groupe = 0;          // the group whose team file lists it
    QString nom;             // usable text of its name
    qint16 numero = 0;       // its team number (record of the player files)
    qint16 groupeFiche = 0;  // the group its record names
};

// Every team of the groups, group after group, each group's teams in
// record order. The last group stays current with its files open.
QVector<EquipeDesGroupes> EquipesDesGroupes();

// ---- One team's squad ------------------------------------------------------------------

// Columns of a squad: the name, the licence, then the nine counters each
// player carries with him.
namespace ColEffectif {
enum : int {
    Nom = 1, Licence, Buts, FairPlay, MeilleurJoueur, Jaunes, Rouges, Blancs, Jonglerie, Gardien, Csc,
    Nombre = Csc,
};
}

// One player slot as texts, columns 1 .. ColEffectif::Nombre at [col - 1];
// a counter of 0 is an empty text.
using LigneEffectif = std::array<QString, ColEffectif::Nombre>;
// The 60 slots of a team, slot i at [i - 1].
using TableEffectif = QVector<LigneEffectif>;

// The squad of team `numero` from the open competition's player files:
// slot i in row i, an empty slot (no name) an empty row.
TableEffectif LireEffectif(qint16 numero);

// Writes row i into slot i of both records of team `numero`: only the
// fields where `t` differs from `chargee` (the squad as the window read
// it), into the records as the disk holds them now, so that what the squad
// does not show, and what another window saved meanwhile, keep their
// bytes; a player another window moved since goes into his slot now
// (FusionnerJoueurs). A name is cut to 45 characters, a licence to 30; a
// row without a name leaves its slot without licence and with every
// counter at 0. Failures pass to the caller.
struct EnregistrementEffectif
{
    // The records now hold more than `t` (what another window saved).
    bool autres = false;
    // The players changed that could not be found again: nothing written.
    QStringList perdus;
};
EnregistrementEffectif EnregistrerEffectif(qint16 numero, const TableEffectif& chargee, const TableEffectif& t);

// True when the row names no player.
bool SansNom(const LigneEffectif& l);

// ---- Every squad -----------------------------------------------------------------------

struct JoueurListe
{
    int groupe = 0;
    QString equipe;
    QString joueur;
    QString licence;
};

// The named players of every team of the groups, group after group, each
// team's slots in order. The last group stays current with its files open.
QVector<JoueurListe> TousLesEffectifs();

// ---- Import of players -----------------------------------------------------------------

// A player that can be imported: his name, his team, his licence.
struct Candidat
{
    QString nom;
    QString equipe;
    QString licence;
};

// The players of the competition in `dossier` (its folder), read without
// opening any of its files for writing: the teams of its groups (one
// "CLASSE" file a group), group after group, each team's named slots in
// order. A missing file lists nothing and nothing is created there.
QVector<Candidat> JoueursDAutreCompetition(const QString& dossier);

// The persons whose team starts with `filtre` (without regard to letter
// case or trailing blanks), whose team equals it with `motEntier`, or
// everyone with `totalite`.
QVector<Candidat> PersonnesRetenues(const QVector<FichePersonne>& personnes, const QString& filtre, bool motEntier,
                                    bool totalite);

// Puts each candidate, in order, into the first slot without a name of team
// `numero` (his name and his licence; nothing else of the slot changes) and
// writes both records, placed or not. Returns how many found no free slot.
// Failures pass to the caller.
int PlacerJoueurs(qint16 numero, const QVector<Candidat>& candidats);
