#pragma once

// Creating a competition: the checks of the name and sizes typed in the
// wizard, the folder of the new competition, the files each validated group
// writes, the competition-wide files written after the last group, and the
// abandon of a half-created competition. Plain procedures on the shared
// state and the file numbers; the wizard's panels call them.
//
// Every file is written by its absolute path inside the new competition's
// folder (CheminCompetition, set from the path kept at its creation), never
// into whatever competition was open before.

#include "core/Equipes.h"

#include <QString>

class QWidget;
#include <QStringList>
#include <QVector>

// ---- Sizes and name (checks of "Continuer") --------------------------------------

// The value of a size box: its leading number rounded half to even; a
// value too large for 16 bits comes back beyond every limit (±32768).
int ValeurTaille(const QString& texte);

// The size rules: at most 150 teams, 24 a group (10 in mode 3), the level
// and cup warnings. May put a passing value back into the boxes. Returns
// `Abandon`: true when the values were refused or a warning declined.
bool MessageAlerte(int mode, QString& groupes, QString& equipes);

// The box that must be corrected after a refusal of "Continuer".
enum class ChampCreation { Aucun, Nom, Groupes, Equipes };

struct ControleCreation
{
    bool accepte = false;
    ChampCreation focus = ChampCreation::Aucun;   // box that gets the focus
    bool vider = false;                           // that box is emptied
    QString nom;                                  // the name as checked (no trailing blanks)
    int G = 0;
    int T = 0;
};

// Every check of "Continuer" in order: MessageAlerte, the name, a
// competition of that name in `dossierCompetitions`, the counts, the
// warnings on odd counts. Sets NbGroupes. The size boxes may be rewritten.
ControleCreation ControlerCreation(int mode, const QString& nom, QString& groupes, QString& equipes,
                                   const QString& dossierCompetitions);

// ---- The new folder -------------------------------------------------------------

// Creates the folder `dossierCompetitions`/`dossier` (which must not exist)
// and returns its absolute path; after a box saying so, "" when it cannot
// be made or already exists.
QString CreerDossierCompetition(const QString& dossierCompetitions, const QString& dossier);

// ---- Team names --------------------------------------------------------------------

// A name typed during this creation and the group it was typed in.
struct EquipeSaisie
{
    QString nom;
    int groupe = 0;
};

// Whether two typed names make one team name: compared as the standings
// compare them, once kept as the team file keeps them, letter case ignored.
bool MemeNomEquipe(const QString& a, const QString& b);

// The first of `noms` that repeats an earlier one of the list (its index),
// or -1: two teams of one group cannot bear one name.
int NomRepete(const QStringList& noms);

// The refusal of a name already borne by another team of group g.
void RefuserNomRepete(const QString& nom, int g);

// The checks of a typed name: `texte` becomes its usable text; false when
// the cell must be emptied (a forbidden character, a name another team of
// the same group already bears, listed in `groupe`, or a name already
// entered in this creation and the user answered No). An accepted,
// non-empty name is added to `saisies` with the group g.
bool ControlerNomEquipe(QString& texte, int g, QVector<EquipeSaisie>& saisies, const QStringList& groupe);

// ---- Group files ----------------------------------------------------------------

// What the creation is building; kept by the wizard from "Oui" onwards.
struct CompetitionEnCreation
{
    QString chemin;        // absolute path of the new folder
    QString nom;           // the competition's name
    int mode = 1;
    int G = 0;
    int T = 0;
    bool allerRetour = false;
};

// Puts the shared state on the competition being created (mode, group
// count, folder, names) and closes whatever competition files are open.
void ActiverCompetitionEnCreation(const CompetitionEnCreation& c);

// Writes group g: CLASSEnn with the names (team numbers following
// `CompteurEquipes`, which grows by one a team) and Groupenn with its round
// robin and, with two legs, its return legs. The files are closed on return.
// Throws Erreur when a file cannot be written; `CompteurEquipes` is then
// left as it was.
void EcrireGroupe(const CompetitionEnCreation& c, int g, const QStringList& noms, int& CompteurEquipes);

// ---- Abandon -------------------------------------------------------------------------

// The sentence telling how many groups were entered whole.
QString PhraseAvancement(int CompteurEquipes, int T, int G);

// The close button of the team entry: when the creation is not complete,
// asks whether to abandon it; Yes deletes the folder `chemin`. True when the
// panel closes (creation complete or abandoned), false on No.
bool AbandonnerCreation(int CompteurEquipes, int T, int G, const QString& chemin);

// ---- End of the creation ---------------------------------------------------------

// The competition-wide files of a new competition, after its last group:
// points, player records, arrangement, bonus and options, the labels of
// the cup or placement phases and the final phases of modes 1 to 3. Each
// step that fails is skipped and the next one runs; the failures are then
// reported in one box. The files stay open.
void EcrireFinCreation(const CompetitionEnCreation& c);

// What a new or a rebuilt competition gets after its groups, points and
// players: the arrangement file with its defaults for the size, the bonus
// and option files, the options that follow from the mode, the size and the
// legs, the labels of the cup or placement phases and the final phases of
// modes 1 to 3. The competition is the active one (its folder
// CheminCompetition, NbGroupes = c.G, ModeCompetition = c.mode). Each step
// that fails is skipped and the next one runs; the failures are added to
// `echecs`. The files stay open.
void EcrireOptionsEtPhasesFinales(const CompetitionEnCreation& c, QStringList& echecs);

// ---- Final phases at creation -----------------------------------------------------

// The first final phase of modes 1 and 2 (phase G + 1).
void creatph1();
// A following final phase of modes 1 and 2: k = 2 or 3 in mode 2; set to 1
// in mode 1.
void creatph2(int& k);
// Every level of mode 3 (phases G + 1 ...), three rounds of G matches.
void CreationPF();
// The first round of one level of mode 3.
void CreatNiveauPhase_1(int& phase, int& niveau);

// The squads screen (Effectifs) offered at the end of a creation, shown
// modally over `appelant` on the new competition's teams.
void OuvrirEffectifs(QWidget* appelant);
