/*
 * Manages the free final phases of a competition: their list in DiversP, the match records of each
 * phase (number, places decided, origin and source phase of each side), the reading and
 * normalising of origin texts, and the turning of origins into team names. Typed rows are checked
 * (PhaseLibreFautive, MatchLibreFautif) and then written (EcrirePhasesLibres, EcrireMatchsLibres).
 * ActualiserPhaseLibre saves the rows and then calls ResoudreEquipesLibres, which resolves each
 * side from group standings (cached per group by Classements) or from a match result in another
 * free phase. Most functions work through the single open phase file (OuvrirPhase), so a function
 * that reads another phase must reopen its own phase before writing.
 */
#include "engine/FinalesLibres.h"

#include "core/Chemins.h"
#include "core/Competition.h"
#include "core/Dialogues.h"
#include "core/Enregistrements.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Gardes.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "engine/Classement.h"
#include "engine/Phases.h"
#include "engine/TriClassement.h"

#include <QFile>
#include <QMap>

#include <cmath>

namespace {

// A number typed in a cell: its leading number rounded half to even, kept
// as a double so that a huge number stays huge rather than wrapping.
double valeurArrondie(const QString& texte)
{
    return ArrondiPair(ValeurNumerique(texte));
}

// The whole number that follows position `debut` of the text (blanks and
// dashes skipped); 0 when none.
int nombreApres(const QString& texte, qsizetype debut)
{
    qsizetype i = debut;
    // Leading blanks and dashes are skipped, so reading "V - 7" from position 1 reaches the 7.
    while (i < texte.size() && (texte[i] == u' ' || texte[i] == u'-'))
        ++i;
    qint64 n = 0;
    bool chiffre = false;
    // Only ASCII digits count, so a digit from another script ends the number.
    while (i < texte.size() && texte[i].isDigit() && texte[i].unicode() < 128) {
        // The value stops growing at 1,000,000, so a long run of digits cannot overflow the final
        // cast; "12" gives 1, then 12.
        n = std::min<qint64>(n * 10 + texte[i].digitValue(), 1'000'000);
        chiffre = true;
        ++i;
    }
    return chiffre ? static_cast<int>(n) : 0;
}

QString cheminPhase(int phase)
{
    // The match file of phase number `phase` inside the open competition's folder.
    return CheminDansCompetition(NomFichierGroupe(phase));
}

// What a group place gives, from standings computed once per group and
// update.
class Classements
{
public:
    // The team ranked `place` in group `groupe`: its name, and whether it
    // has played; nullopt when the group or the place does not exist.
    struct Equipe
    {
        QString nom;
        bool joue = false;
    };
    // A group's standings are computed on first request and kept in m_groupes. Each group is
    // therefore computed once per Classements object, and ResoudreEquipesLibres makes one object
    // per update.
    std::optional<Equipe> equipe(int groupe, int place)
    {
        if (groupe < 1 || groupe > NbGroupes)
            return std::nullopt;
        auto it = m_groupes.find(groupe);
        if (it == m_groupes.end())
            it = m_groupes.insert(groupe, calculer(groupe));
        // The vector has NbEquipesGroupe + 1 entries and index 0 is unused, so valid places run
        // from 1 to size - 1.
        if (place < 1 || place >= it->size())
            return std::nullopt;
        // Still empty when that place got no row from the sorted standings.
        const std::optional<Equipe>& e = (*it)[place];
        return e;
    }

private:
    static QVector<std::optional<Equipe>> calculer(int groupe)
    {
        // This opens the group's phase file, so the phase that was open before is no longer open
        // on return.
        OuvrirPhase(groupe);
        // The group's matches are all its records; the count of the phase
        // the screens show is left as it was.
        const int matchsAffiches = NbMatchsGroupe;
        NbMatchsGroupe = NombreMatchsPhase();
        // If the computation throws, the displayed match count is restored before the exception
        // goes on to the caller.
        try {
            CalculerClassement();
        } catch (...) {
            NbMatchsGroupe = matchsAffiches;
            throw;
        }
        NbMatchsGroupe = matchsAffiches;
        TrierClassement();
        QVector<std::optional<Equipe>> places(NbEquipesGroupe + 1);
        for (int p = 1; p <= NbEquipesGroupe && p < ClesTri.size(); ++p) {
            // The first sort key of row p is the record number in the standings file; a key of 0
            // or less leaves place p empty.
            const int r = static_cast<int>(ClesTri[p][0]);
            if (r <= 0)
                continue;
            LigneClassement l;
            Fichiers::Lire(NumeroFichier::Classe, r, l);
            // A team counts as having played once its standings row shows at least one match.
            places[p] = Equipe{TexteUtile(l.NomEquipe), l.Joues > 0};
        }
        return places;
    }

    // The computed places, keyed by group number.
    QMap<int, QVector<std::optional<Equipe>>> m_groupes;
};

// Gives empty for a non-place origin or a missing group or place. Gives the team's name once that
// team has played and only the layout is not asked for; otherwise the origin text stays. For
// example, "1° Gr 2" becomes the name of group 2's leader once that team has a match played.
QString resoudrePlace(const QString& t, Classements& classements, bool canevas)
{
    const Origine o = LireOrigine(t);
    if (o.genre != GenreOrigine::Place)
        return {};
    const auto e = classements.equipe(o.groupe, o.place);
    if (!e)
        return {};
    return e->joue && !canevas ? e->nom : t;
}

QString resoudreMatch(const QString& t, int source, bool canevas)
{
    const Origine o = LireOrigine(t);
    if (o.match <= 0 || !PhaseLibreExiste(source))
        return {};
    // Opening the source phase replaces whatever phase the caller had open.
    OuvrirPhase(NbGroupes + source);
    const qint64 n = Fichiers::NombreEnregistrements(NumeroFichier::Groupe);
    for (qint64 r = 1; r <= n; ++r) {
        FicheMatch m;
        Fichiers::Lire(NumeroFichier::Groupe, r, m);
        // With two matches of one number, the first decides.
        if (m.NumeroMatch() != o.match)
            continue;
        // A match with neither final score typed, or a layout-only request, leaves the origin text
        // in place.
        if ((TexteUtile(m.ScoreFinalA).isEmpty() && TexteUtile(m.ScoreFinalB).isEmpty()) || canevas)
            return t;
        const int a = ValeurScore(TexteUtile(m.ScoreFinalA));
        const int b = ValeurScore(TexteUtile(m.ScoreFinalB));
        // A draw without a shoot-out result decides nothing yet: the
        // origin stays until the result is corrected.
        if (a == b)
            return t;
        // With final scores 2 and 1, a > b, so EquipeA is the winner and EquipeB the loser.
        const QString vainqueur = TexteUtile(a > b ? m.EquipeA : m.EquipeB);
        const QString perdant = TexteUtile(a > b ? m.EquipeB : m.EquipeA);
        if (o.genre == GenreOrigine::Vainqueur)
            return vainqueur;
        if (o.genre == GenreOrigine::Perdant)
            return perdant;
        // An origin of unknown kind gives no team.
        return {};
    }
    // No record carries that match number, so the side stays blank.
    return {};
}

QString resoudre(const QString& origine, int source, Classements& classements, bool canevas)
{
    const QString t = TexteUtile(origine);
    if (t.isEmpty())
        return {};
    // Source 0 is the preliminary phase, read through group places; any other source is a free
    // phase, read through its match results.
    return source == 0 ? resoudrePlace(t, classements, canevas) : resoudreMatch(t, source, canevas);
}

} // namespace

// ---- The list of phases ------------------------------------------------------------------

void OuvrirDiversP()
{
    // DiversP has fixed-length records of FichePhaseLibre::Longueur bytes.
    Fichiers::Ouvrir(NumeroFichier::DiversP, CheminDansCompetition(QStringLiteral("DiversP")),
                     FichePhaseLibre::Longueur);
}

QVector<FichePhaseLibre> LirePhasesLibres()
{
    OuvrirDiversP();
    QVector<FichePhaseLibre> phases;
    if (!PhaseLibreExiste(1))
        return phases;
    // At most DernierePhaseListee records are read, whatever the file holds.
    const qint64 n = std::min<qint64>(Fichiers::NombreEnregistrements(NumeroFichier::DiversP), DernierePhaseListee);
    for (qint64 k = 1; k <= n; ++k) {
        FichePhaseLibre f;
        Fichiers::Lire(NumeroFichier::DiversP, k, f);
        phases.append(f);
    }
    return phases;
}

bool PhaseLibreExiste(int k)
{
    // Free phase k is phase NbGroupes + k, so with 8 groups free phase 3 exists when phase 11's
    // file does; phase numbers above 99 never exist.
    return k >= 1 && NbGroupes + k <= 99 && FichierExiste(cheminPhase(NbGroupes + k));
}

namespace {

// DiversP of a competition whose free phases have no match file holds only
// stale records: it goes, closed first.
void OublierPhasesPerimees()
{
    // The file is closed before deletion so that no open handle holds it.
    Fichiers::Fermer(NumeroFichier::DiversP);
    const QString chemin = CheminDansCompetition(QStringLiteral("DiversP"));
    if (FichierExiste(chemin) && !SupprimerFichier(chemin))
        throw Erreur(Erreur::PermissionRefusee, QStringLiteral("Impossible de supprimer ") + chemin);
}

} // namespace

void PreparerDiversP()
{
    NumeroGroupeLibre();
    // Closed here because OublierPhasesPerimees may delete the file, and it is reopened below in
    // either case.
    Fichiers::Fermer(NumeroFichier::DiversP);
    // Opening the list is no change the user asked for: a competition that
    // must not be written keeps its file, unread.
    if (GroupeLibre < 1 && !CompetitionVerrouillee && !CompetitionLectureSeule)
        OublierPhasesPerimees();
    OuvrirDiversP();
}

int PhaseLibreFautive(const QVector<PhaseLibreSaisie>& lignes)
{
    for (int r = 1; r <= lignes.size(); ++r) {
        const PhaseLibreSaisie& l = lignes[r - 1];
        // Each typed value is rounded before comparison, so a row numbered "3,4" still counts as
        // 3.
        const double numero = valeurArrondie(l.numero);
        const double equipes = valeurArrondie(l.equipes);
        // Row r must carry the number r, so a gap or a reordering fails the check. With 8 groups,
        // row 43 fails because phase 51 lies beyond the listed 50.
        if (numero != r || NbGroupes + r > DernierePhaseListee || SansBlancsAutour(l.nom).isEmpty() || equipes < 2
            || equipes > MaxEquipesPhaseLibre)
            return r;
    }
    return 0;
}

QString MessagePhaseLibreFautive(int ligne)
{
    return QStringLiteral("Des erreurs ou des oublis ont été constatés dans la ligne n° ") + QString::number(ligne)
           + QStringLiteral(".") + CRLF + CRLF
           + QStringLiteral("Veuillez vériifier que les n° des phases, les noms des phases ainsi que le nombre "
                            "d'équipes qui participent à ces phases sont bien inscrits.");
}

void EcrirePhasesLibres(const QVector<PhaseLibreSaisie>& lignes)
{
    // With no phase 1 match file, the old records are stale and the file goes before the rows are
    // written.
    if (!PhaseLibreExiste(1))
        OublierPhasesPerimees();
    for (int p = 1; p <= lignes.size(); ++p) {
        const PhaseLibreSaisie& l = lignes[p - 1];
        // Taken before anything is written, because EcrireMatchsLibres below creates the match
        // file that PhaseLibreExiste tests.
        const bool nouvelle = !PhaseLibreExiste(p);
        const int n = static_cast<int>(valeurArrondie(l.equipes));
        // DiversP may have been closed by OublierPhasesPerimees, so it is opened again before each
        // read.
        OuvrirDiversP();
        FichePhaseLibre f;
        Fichiers::Lire(NumeroFichier::DiversP, p, f);
        f.Reserve = {};
        // The name is trimmed and cut to 50 characters.
        f.Nom[0] = SansBlancsAutour(l.nom).left(50);
        // A phase that has its matches keeps its team count.
        if (nouvelle)
            f.NbEquipes[0] = n;
        Fichiers::Ecrire(NumeroFichier::DiversP, p, f);
        if (!nouvelle)
            continue;
        QVector<MatchLibre> matchs;
        // Phase 1 draws from the preliminary phase (source 0); each later phase draws from the
        // phase before it.
        const int source = p <= 1 ? 0 : p - 1;
        // One match per pair of teams: 7 teams give 3 matches.
        for (int i = 1; i <= n / 2; ++i) {
            MatchLibre m;
            m.numero = static_cast<qint16>(i);
            m.places = TexteSansObjet;
            m.sourceA = source;
            m.sourceB = source;
            matchs.append(m);
        }
        EcrireMatchsLibres(p, matchs);
    }
}

// ---- Origins -----------------------------------------------------------------------------

Origine LireOrigine(const QString& texte)
{
    const QString t = SansBlancsAutour(TexteUtile(texte));
    Origine o;
    if (t.isEmpty())
        return o;
    const QString u = t.toUpper();
    const qsizetype gr = u.indexOf(QLatin1String("GR"));
    // "GR" anywhere makes the text a group place: the place is read from the start and the group
    // after "GR", so "2° Gr 3" gives place 2 and group 3.
    if (gr >= 0) {
        o.genre = GenreOrigine::Place;
        o.place = nombreApres(t, 0);
        o.groupe = nombreApres(t, gr + 2);
        return o;
    }
    // Otherwise the first letter decides the kind. An origin that starts with another letter is
    // Inconnue but still gets the number after its first character.
    if (u.startsWith(u'V'))
        o.genre = GenreOrigine::Vainqueur;
    else if (u.startsWith(u'P'))
        o.genre = GenreOrigine::Perdant;
    else
        o.genre = GenreOrigine::Inconnue;
    o.match = nombreApres(t, 1);
    return o;
}

QString NormaliserOrigine(const QString& texte)
{
    QString t = SansBlancsAutour(TexteUtile(texte));
    if (t.isEmpty())
        return t;
    // Blanks and degree signs go first, so "2 gr 3" and "2°gr3" both end as "2° Gr 3".
    t.remove(u' ');
    t.remove(u'°');
    if (const qsizetype q = t.toUpper().indexOf(QLatin1String("GR")); q >= 0)
        t = t.left(q) + QStringLiteral("° Gr ") + t.mid(q + 2);
    const qsizetype p = t.toUpper().indexOf(u'P');
    t.remove(u'-');
    // The position was taken before the dashes went: what followed the "P"
    // is what lies after that many characters now (nothing when the dashes
    // were all before it).
    if (p >= 0)
        t = QStringLiteral("P - ") + t.mid(std::min(p + 1, t.size()));
    // "v 7" has become "v7" by here, and the V at 0 gives "V - 7". This runs after the P step, so
    // a text holding both letters is rebuilt again from its V.
    if (const qsizetype v = t.toUpper().indexOf(u'V'); v >= 0)
        t = QStringLiteral("V - ") + t.mid(v + 1);
    return t;
}

QString NormaliserPlaces(const QString& texte, GenrePlaces& genre)
{
    QString t = SansBlancsAutour(TexteUtile(texte));
    const qsizetype blanc = t.indexOf(u' ');
    const qsizetype et = t.toUpper().indexOf(QLatin1String("ET"));
    // A text with both a blank and "et" is taken as already written out and stays unchanged.
    if (blanc >= 0 && et >= 0) {
        genre = GenrePlaces::Inchange;
        return t;
    }
    if (blanc < 0 && et < 0) {
        genre = GenrePlaces::SansObjet;
        return TexteSansObjet;
    }
    // The split point is where "et" stood, or else the blank. "5 6" splits at 1: "56" becomes "5
    // et 6", and "12 13" splits at 2 to give "12 et 13".
    const qsizetype s = et >= 0 ? et : blanc;
    t.remove(u' ');
    t.remove(QLatin1String("et"), Qt::CaseInsensitive);
    genre = GenrePlaces::Paire;
    return t.left(s) + QStringLiteral(" et ") + t.mid(s);
}

bool EstSansObjet(const QString& places)
{
    // Compared without regard to case or surrounding blanks.
    return SansBlancsAutour(TexteUtile(places)).toUpper() == TexteSansObjet.toUpper();
}

bool OrigineIncoherente(const QString& origine, int source)
{
    const QString t = SansBlancsAutour(TexteUtile(origine));
    if (t.isEmpty())
        return false;
    const bool place = LireOrigine(t).genre == GenreOrigine::Place;
    // An empty origin is never inconsistent; otherwise a group place must have source 0, and a
    // match origin must not.
    return place != (source == 0);
}

QStringList SourcesPhasesLibres()
{
    // Entry i of the list is source number i, which lets ActualiserPhaseLibre bound sources by the
    // list's size.
    QStringList s{TextePhasePreliminaire};
    const QVector<FichePhaseLibre> phases = LirePhasesLibres();
    // The listing stops at the first free phase without a match file.
    for (int k = 1; k <= phases.size() && PhaseLibreExiste(k); ++k)
        s.append(SansBlancsAutour(TexteUtile(phases[k - 1].Nom[0])));
    return s;
}

// ---- The matches of a phase --------------------------------------------------------------

QVector<MatchLibre> LireMatchsLibres(int k)
{
    QVector<MatchLibre> matchs;
    if (!PhaseLibreExiste(k))
        return matchs;
    OuvrirPhase(NbGroupes + k);
    const qint64 n = Fichiers::NombreEnregistrements(NumeroFichier::Groupe);
    for (qint64 r = 1; r <= n; ++r) {
        FicheMatch f;
        Fichiers::Lire(NumeroFichier::Groupe, r, f);
        MatchLibre m;
        m.enregistrement = static_cast<int>(r);
        m.numero = f.NumeroMatch();
        const QString places = SansBlancsAutour(TexteUtile(f.Places));
        // Places without " et " are shown as "Sans objet".
        m.places = places.contains(QLatin1String(" et ")) ? places : TexteSansObjet;
        m.origineA = TexteUtile(f.OrigineA);
        m.origineB = TexteUtile(f.OrigineB);
        m.sourceA = f.PhaseOrigineA();
        m.sourceB = f.PhaseOrigineB();
        const QString a = TexteUtile(f.EquipeA);
        const QString b = TexteUtile(f.EquipeB);
        // A team field that still equals its origin means the side is unresolved, so it is shown
        // empty.
        m.equipeA = a != m.origineA ? a : QString();
        m.equipeB = b != m.origineB ? b : QString();
        matchs.append(m);
    }
    return matchs;
}

int MatchLibreFautif(const QVector<MatchLibre>& matchs)
{
    for (int r = 1; r <= matchs.size(); ++r) {
        const MatchLibre& m = matchs[r - 1];
        if (OrigineIncoherente(m.origineA, m.sourceA) || OrigineIncoherente(m.origineB, m.sourceB))
            return r;
    }
    return 0;
}

QString MessageMatchLibreFautif(int ligne)
{
    return QStringLiteral("Une erreur a été constatée ligne n° ") + QString::number(ligne) + QStringLiteral(" .")
           + CRLF + CRLF + QStringLiteral("Veuillez vériifier svp.") + CRLF + CRLF + QStringLiteral("Exemples  :")
           + CRLF + QStringLiteral("-  Groupe recherché dans une phase finale") + CRLF
           + QStringLiteral("-  Vainqueur d'un match recherché dans la phase préliminaire") + CRLF
           + QStringLiteral("-  N° du match de la phase précédente incorrect.") + CRLF
           + QStringLiteral("-  Phase précédente concernée identique à la phase actuellement affichée.") + CRLF
           + CRLF + QStringLiteral("Etc, etc....");
}

void EcrireMatchsLibres(int k, const QVector<MatchLibre>& matchs)
{
    using NumeroFichier::Groupe;
    OuvrirPhase(NbGroupes + k, 1);
    QVector<QByteArray> enregistrements;
    for (const MatchLibre& m : matchs) {
        // A new match starts from an empty record.
        FicheMatch f;
        // A row read from the file keeps its record's other fields (teams, scores...) because the
        // record is decoded first; a new row decodes empty bytes. Records follow row order, so
        // reordering rows reorders the file.
        DecoderEnregistrement(f, m.enregistrement > 0 ? Fichiers::LireOctets(Groupe, m.enregistrement) : QByteArray());
        f.NumeroMatch() = m.numero;
        f.Places = SansBlancsAutour(m.places);
        f.OrigineA = m.origineA;
        f.OrigineB = m.origineB;
        f.PhaseOrigineA() = static_cast<qint16>(m.sourceA);
        f.PhaseOrigineB() = static_cast<qint16>(m.sourceB);
        enregistrements.append(EncoderEnregistrement(f));
    }
    // The file is replaced by exactly these records, so records without a row are dropped.
    Fichiers::Reconstruire(Groupe, enregistrements);
}

bool EnregistrerMatchsLibres(int k, const QVector<MatchLibre>& matchs)
{
    if (k < 1 || !AutoriserModification())
        return false;
    // The inconsistent row is only reported; the writing below goes ahead.
    if (const int r = MatchLibreFautif(matchs))
        MsgBox(MessageMatchLibreFautif(r), Icone::Critique, Boutons::Ok, TitreProgramme);
    EcrireMatchsLibres(k, matchs);
    return true;
}

// ---- Resolving the teams -----------------------------------------------------------------

void ResoudreEquipesLibres(int k, bool canevas)
{
    using NumeroFichier::Groupe;
    const int phase = NbGroupes + k;
    // The rows come from the file just saved, in record order, so row i is record i below.
    const QVector<MatchLibre> matchs = LireMatchsLibres(k);
    Classements classements;
    for (int i = 1; i <= matchs.size(); ++i) {
        const MatchLibre& m = matchs[i - 1];
        const QString a = resoudre(m.origineA, m.sourceA, classements, canevas);
        const QString b = resoudre(m.origineB, m.sourceB, classements, canevas);
        // Resolving may have opened a group or another free phase, so the target phase is reopened
        // before record i is read.
        OuvrirPhase(phase);
        FicheMatch f;
        Fichiers::Lire(Groupe, i, f);
        // Each score is written back as its usable text.
        for (QString* s : {&f.ScoreFinalA, &f.ScoreFinalB, &f.ScoreInitialA, &f.ScoreInitialB})
            *s = TexteUtile(*s);
        f.EquipeA = a;
        f.EquipeB = b;
        Fichiers::Ecrire(Groupe, i, f);
    }
    OuvrirPhase(phase);
}

bool ActualiserPhaseLibre(int k, const QVector<MatchLibre>& matchs, bool canevas)
{
    if (k < 1 || !PhaseLibreExiste(k)) {
        MsgBox(QStringLiteral("Initialisez d'abord vos phases finales"));
        return false;
    }
    // Sources are valid from 0 up to the number of listed sources minus one.
    const int sources = static_cast<int>(SourcesPhasesLibres().size());
    for (const MatchLibre& m : matchs) {
        // Every match needs places, both origins and both sources in range, or nothing is written.
        const bool complet = !SansBlancsAutour(m.places).isEmpty() && !SansBlancsAutour(m.origineA).isEmpty()
                             && !SansBlancsAutour(m.origineB).isEmpty() && m.sourceA >= 0 && m.sourceA < sources
                             && m.sourceB >= 0 && m.sourceB < sources;
        if (!complet) {
            MsgBox(QStringLiteral("Il manque des éléments pour créer l'agencement de cette phase finale.") + CRLF + CRLF
                       + QStringLiteral("Veuillez vériifier svp."),
                   Icone::Critique, Boutons::Ok, QStringLiteral("Module \"Agencement du mode Libre\""));
            return false;
        }
    }
    if (!EnregistrerMatchsLibres(k, matchs))
        return false;
    ResoudreEquipesLibres(k, canevas);
    return true;
}

bool ActualiserPhaseLibre(int k)
{
    // The rows are re-read from the file and resolved in full, not as the layout only.
    return ActualiserPhaseLibre(k, LireMatchsLibres(k), false);
}
