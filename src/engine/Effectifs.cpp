/*
 * Moves team squads between the two player files and the squads screen, and gathers players for
 * import. The player files use the team number as the record number. Slot i of a team spans j1 and
 * j2 at index i, and Compteur maps a squad column to its counter in one of the two records.
 * LireEffectif turns the records into text rows, and PorterEffectif turns rows back into records.
 * EnregistrerEffectif applies PorterEffectif on top of the records as they are on disk now,
 * through TablesSurDisque and EcrireJoueursModifies. The import helpers build candidate lists, and
 * PlacerJoueurs writes those candidates into free slots.
 */
#include "engine/Effectifs.h"

#include "core/Competition.h"
#include "core/DonneesModifiees.h"
#include "core/TablesSurDisque.h"
#include "core/JoueursFusionnes.h"
#include "core/Enregistrements.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/PhaseGardee.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "engine/Phases.h"

#include <QDir>

namespace {

// The counter of column `col` (ColEffectif::Buts .. Csc) of slot i (from 0).
qint16& Compteur(JoueursEquipe& j1, JoueursEquipe2& j2, int col, int i)
{
    // Returns a reference, so the same mapping reads counters in LireEffectif and assigns them in
    // PorterEffectif. The default branch serves Csc and any other column.
    switch (col) {
    case ColEffectif::Buts: return j1.Buts[i];
    case ColEffectif::FairPlay: return j1.PtsFairPlay[i];
    case ColEffectif::MeilleurJoueur: return j1.PtsMeilleurJoueur[i];
    case ColEffectif::Jaunes: return j1.CartonsJaunes[i];
    case ColEffectif::Rouges: return j1.CartonsRouges[i];
    case ColEffectif::Blancs: return j1.CartonsBlancs[i];
    case ColEffectif::Jonglerie: return j2.Jonglerie[i];
    case ColEffectif::Gardien: return j2.PtsMeilleurGardien[i];
    default: return j2.ButsContreSonCamp[i];
    }
}

// Both records of the same team number are read together, because one slot's fields are split
// between them.
void LireJoueurs(qint16 numero, JoueursEquipe& j1, JoueursEquipe2& j2)
{
    Fichiers::Lire(NumeroFichier::JoueursButeurs, numero, j1);
    Fichiers::Lire(NumeroFichier::JoueursButeurs2, numero, j2);
}

void EcrireJoueurs(qint16 numero, const JoueursEquipe& j1, const JoueursEquipe2& j2)
{
    Fichiers::Ecrire(NumeroFichier::JoueursButeurs, numero, j1);
    Fichiers::Ecrire(NumeroFichier::JoueursButeurs2, numero, j2);
}

// Only TexteUtile is applied here. SansNom also applies SansBlancsAutour before testing for empty.
bool SlotLibre(const QString& nom)
{
    return TexteUtile(nom).isEmpty();
}

} // namespace

// ---- Teams -----------------------------------------------------------------------------

QVector<EquipeDesGroupes> EquipesDesGroupes()
{
    QVector<EquipeDesGroupes> equipes;
    const PhaseGardee garde;
    for (int g = 1; g <= NbGroupes; ++g) {
        OuvrirEquipesGroupe(g); // the team file alone: the match files are not read
        // Decoded once for as long as the file's bytes stay the same.
        const QVector<LigneClassement> lignes = LireEquipesGroupe(NbEquipesGroupe);
        // Each row keeps the group g whose file listed it, apart from the group its own record
        // names (l.Groupe).
        for (const LigneClassement& l : lignes)
            equipes.append({g, TexteUtile(l.NomEquipe), l.NumeroEquipe, l.Groupe});
    }
    return equipes;
}

// ---- One team's squad ------------------------------------------------------------------

bool SansNom(const LigneEffectif& l)
{
    return SansBlancsAutour(TexteUtile(l[ColEffectif::Nom - 1])).isEmpty();
}

TableEffectif LireEffectif(qint16 numero)
{
    JoueursEquipe j1;
    JoueursEquipe2 j2;
    LireJoueurs(numero, j1, j2);
    // The table always has NbJoueurs rows, so row index i stays slot i. Unnamed slots are left as
    // empty rows.
    TableEffectif t(JoueursEquipe::NbJoueurs);
    for (int i = 0; i < JoueursEquipe::NbJoueurs; ++i) {
        const QString nom = TexteUtile(j1.Joueur[i]);
        if (nom.isEmpty())
            continue;
        LigneEffectif& l = t[i];
        l[ColEffectif::Nom - 1] = nom;
        l[ColEffectif::Licence - 1] = TexteUtile(j2.Licence[i]);
        for (int c = ColEffectif::Buts; c <= ColEffectif::Csc; ++c)
            l[c - 1] = VideSiZero(QString::number(Compteur(j1, j2, c, i)));
    }
    return t;
}

namespace {

void PorterEffectif(const TableEffectif& t, JoueursEquipe& j1, JoueursEquipe2& j2)
{
    for (int i = 0; i < JoueursEquipe::NbJoueurs; ++i) {
        // Rows beyond the end of t count as empty, so a short table clears the slots after it.
        const LigneEffectif l = i < t.size() ? t[i] : LigneEffectif();
        const bool vide = SansNom(l);
        // A row without a name clears its licence and sets every counter to 0, whatever its other
        // cells hold.
        j1.Joueur[i] = vide ? QString() : l[ColEffectif::Nom - 1].left(45);
        j2.Licence[i] = vide ? QString() : l[ColEffectif::Licence - 1].left(30);
        for (int c = ColEffectif::Buts; c <= ColEffectif::Csc; ++c)
            Compteur(j1, j2, c, i) = vide ? 0 : VersEntier16(ValeurNumerique(l[c - 1]));
    }
}

} // namespace

EnregistrementEffectif EnregistrerEffectif(qint16 numero, const TableEffectif& chargee, const TableEffectif& t)
{
    JoueursEquipe j1;
    JoueursEquipe2 j2;
    LireJoueurs(numero, j1, j2);
    // Both squads over the records as they are now: what the squad does not
    // show is the same in both, and so are the cells left alone.
    const auto tables = TablesSurDisque(j1, j2, chargee, t, PorterEffectif);
    const EcritureJoueurs e = EcrireJoueursModifies(numero, tables.lu1, tables.lu2, tables.modifie1, tables.modifie2);
    // autres is true when the records written differ from what the table alone produced, meaning
    // changes saved by another window were kept.
    return {!MemesChamps(e.joueurs1, tables.modifie1) || !MemesChamps(e.joueurs2, tables.modifie2), e.perdus};
}

// ---- Every squad -----------------------------------------------------------------------

QVector<JoueurListe> TousLesEffectifs()
{
    QVector<JoueurListe> liste;
    // EquipesDesGroupes runs first, and then each team's two records are read by its number.
    for (const EquipeDesGroupes& e : EquipesDesGroupes()) {
        JoueursEquipe j1;
        JoueursEquipe2 j2;
        LireJoueurs(e.numero, j1, j2);
        for (int i = 0; i < JoueursEquipe::NbJoueurs; ++i)
            if (!SlotLibre(j1.Joueur[i]))
                liste.append({e.groupe, e.nom, TexteUtile(j1.Joueur[i]), TexteUtile(j2.Licence[i])});
    }
    return liste;
}

// ---- Import of players -----------------------------------------------------------------

QVector<Candidat> JoueursDAutreCompetition(const QString& dossier)
{
    QVector<Candidat> liste;
    // One team file a group of its preliminary phase (any letter case).
    const int groupes = static_cast<int>(
        QDir(dossier).entryList({QStringLiteral("CLASSE*")}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).size());
    if (groupes == 0)
        return liste;
    // Team numbers are 16-bit: no file of a competition holds more records.
    constexpr qint64 EquipesMax = 32767;
    // Each player file is read once as a whole, capped at EquipesMax records, and individual
    // records are then taken from it by team number.
    const QByteArray joueurs1 =
        LireFichierSansEcrire(dossier + QStringLiteral("/JoueursButeurs"), EquipesMax * JoueursEquipe::Longueur);
    const QByteArray joueurs2 =
        LireFichierSansEcrire(dossier + QStringLiteral("/JoueursButeurs2"), EquipesMax * JoueursEquipe2::Longueur);
    for (int g = 1; g <= groupes; ++g) {
        const QByteArray classe =
            LireFichierSansEcrire(dossier + u'/' + NomFichierClasse(g), EquipesMax * LigneClassement::Longueur);
        // Integer division ignores a trailing partial record.
        const qint64 n = classe.size() / LigneClassement::Longueur;
        for (qint64 t = 1; t <= n; ++t) {
            LigneClassement l;
            DecoderEnregistrement(l, EnregistrementDe(classe, t, LigneClassement::Longueur));
            JoueursEquipe j1;
            JoueursEquipe2 j2;
            DecoderEnregistrement(j1, EnregistrementDe(joueurs1, l.NumeroEquipe, JoueursEquipe::Longueur));
            DecoderEnregistrement(j2, EnregistrementDe(joueurs2, l.NumeroEquipe, JoueursEquipe2::Longueur));
            for (int i = 0; i < JoueursEquipe::NbJoueurs; ++i)
                if (!TexteUtile(SansBlancsAutour(j1.Joueur[i])).isEmpty())
                    liste.append({TexteUtile(j1.Joueur[i]), TexteUtile(j1.NomEquipe), TexteUtile(j2.Licence[i])});
        }
    }
    return liste;
}

QVector<Candidat> PersonnesRetenues(const QVector<FichePersonne>& personnes, const QString& filtre, bool motEntier,
                                    bool totalite)
{
    // Both sides are upper-cased before comparing. Example: filter "LYON" keeps "Lyon B" as a
    // prefix match, but with motEntier it keeps only "Lyon".
    const QString T = TexteUtile(filtre.toUpper());
    QVector<Candidat> liste;
    for (const FichePersonne& p : personnes) {
        const QString E = TexteUtile(p.Equipe.toUpper());
        if (totalite || (motEntier ? E == T : E.left(T.size()) == T))
            liste.append({NomListe(p), TexteUtile(p.Equipe), QString()});
    }
    return liste;
}

int PlacerJoueurs(qint16 numero, const QVector<Candidat>& candidats)
{
    JoueursEquipe j1;
    JoueursEquipe2 j2;
    LireJoueurs(numero, j1, j2);
    int refuses = 0;
    // i is kept across candidates, so each search resumes after the last slot filled. Once the
    // squad is full, every remaining candidate is counted as refused.
    int i = 0;
    for (const Candidat& c : candidats) {
        while (i < JoueursEquipe::NbJoueurs && !SlotLibre(j1.Joueur[i]))
            ++i;
        if (i == JoueursEquipe::NbJoueurs) {
            ++refuses;
            continue;
        }
        // Names are cut to 45 characters and licences to 30, the same limits as in PorterEffectif.
        // The slot's counters are not touched.
        j1.Joueur[i] = c.nom.left(45);
        j2.Licence[i] = c.licence.left(30);
    }
    // Both records are written even when no candidate was placed.
    EcrireJoueurs(numero, j1, j2);
    return refuses;
}
