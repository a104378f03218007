#include "grids/MatchsPerso.h"

#include "core/Competition.h"
#include "core/DonneesModifiees.h"
#include "core/Equipes.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Options.h"
#include "core/PhaseGardee.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "platform/ChampsSaisis.h"
#include "platform/Grille.h"

#include <algorithm>
#include <array>
#include <climits>

namespace {

struct Colonne
{
    const char* titre;
    int largeur;   // twips
};

constexpr std::array<Colonne, ColPerso::Nombre> Colonnes = {{
    {"Gr", 450}, {"Dates", 1200}, {"Hor.", 700}, {"Equipes", 2200}, {"Scores finaux", 450}, {"", 450},
    {"Scores initiaux", 450}, {"", 450}, {"Equipes", 2200}, {"Terrains", 1500}, {"Arbitres", 1800},
    {"CR", 450}, {"CJ", 450}, {"CB", 450}, {"P", 450}, {"Délégués", 1800}, {"Assesseurs (I)", 1800},
    {"Assesseurs (II)", 1800}, {"Assesseurs (III)", 1800},
}};

QString Compteur(qint16 v)
{
    return VideSiZero(static_cast<qint32>(v));
}

qint16 CompteurDe(const QString& t)
{
    return VersEntier16(ValeurNumerique(t));
}

// The records of group g, read once.
QVector<FicheMatch> MatchsDuGroupe(int g, qint64 nombreMax = LLONG_MAX)
{
    QVector<FicheMatch> matchs;
    LireMatchs(g, [&](int, const FicheMatch& f) { matchs.push_back(f); }, nombreMax);
    return matchs;
}

} // namespace

FormatCellule FormatHoraire()
{
    FormatCellule f;
    f.genre = GenreCellule::Texte;
    f.longueurMax = 8;
    f.alignement = AlignementH::Centre;
    return f;
}

bool EstCelluleHoraire(const FormatCellule& f)
{
    return f.genre == GenreCellule::Texte && f.longueurMax == 8;
}

void ConcevoirGrillePerso(Grille& g)
{
    SuspensionAffichage suspension(g);
    g.supprimerToutesFusions();
    g.definirNombreLignes(0);
    g.definirNombreColonnes(ColPerso::Nombre);
    FormatCellule entete;
    entete.police = QStringLiteral("Arial");
    entete.taille = 10;
    entete.gras = true;
    entete.alignement = AlignementH::Centre;
    g.definirFormatEntetes(entete);
    for (int c = 1; c <= ColPerso::Nombre; ++c) {
        g.definirTexte(c, 0, QString::fromUtf8(Colonnes[c - 1].titre));
        g.definirLargeurColonne(c, Colonnes[c - 1].largeur);
        g.masquerColonne(c, false);
    }
    // The two score captions each span their pair of columns.
    g.ajouterFusion(ColPerso::ScoreFinalA, 0, 2, 1);
    g.ajouterFusion(ColPerso::ScoreInitialA, 0, 2, 1);
    FormatCellule centre;
    centre.alignement = AlignementH::Centre;
    centre.alignementV = AlignementV::Centre;
    g.definirAlignementV(Plage::tout(), AlignementV::Centre);
    g.definirNombre(Plage::colonne(ColPerso::Groupe), 0);
    for (int c : {int(ColPerso::Groupe), int(ColPerso::Horaire), int(ColPerso::ScoreFinalA), int(ColPerso::ScoreFinalB),
                  int(ColPerso::ScoreInitialA), int(ColPerso::ScoreInitialB), int(ColPerso::CartonsRouges),
                  int(ColPerso::CartonsJaunes), int(ColPerso::CartonsBlancs), int(ColPerso::Penaltys)})
        g.appliquerFormat(Plage::colonne(c), centre);
    g.appliquerFormat(Plage::colonne(ColPerso::Horaire), FormatHoraire());
    g.appliquerFormat(Plage::colonne(ColPerso::Date), CelluleDate());
    for (int c : {int(ColPerso::EquipeA), int(ColPerso::EquipeB)})
        g.definirGras(Plage::colonne(c), true);
    // Pitches, referees, delegates and assessors: lists that also take a
    // typed name; their choices are loaded when a list opens.
    FormatCellule liste;
    liste.genre = GenreCellule::Liste;
    liste.listeModifiable = true;
    for (int c : {int(ColPerso::Terrain), int(ColPerso::Arbitre), int(ColPerso::Delegue), int(ColPerso::Assesseur1),
                  int(ColPerso::Assesseur2), int(ColPerso::Assesseur3)})
        g.appliquerFormat(Plage::colonne(c), liste);
    g.definirHauteurLigne(-1, 400);
}

void DeclarerSaisieGroupePerso(Grille& g)
{
    // The number a row starts with is the group it belongs to: a group of
    // this competition, or 0 for none; a text without a number (a title
    // row) is free.
    RegleSaisie r = RegleSaisie::texteNumerote(0, 0, NbGroupes);
    r.videSiZero = false;
    r.videGarde = true;
    g.definirSaisie(ColPerso::Groupe, r);
}

int GroupeDeLigne(const Grille& g, int r)
{
    const QString t = g.texte(ColPerso::Groupe, r);
    if (t.trimmed().isEmpty())
        return 0;
    const double v = ValeurNumerique(t);
    // A number beyond the groups would name a final phase's file.
    return v >= 1 && v <= NbGroupes ? static_cast<int>(v) : 0;
}

std::map<int, QVector<int>> LignesParGroupe(const Grille& g)
{
    std::map<int, QVector<int>> lignes;
    const int n = g.nombreLignes();
    for (int r = 1; r <= n; ++r) {
        const int groupe = GroupeDeLigne(g, r);
        if (groupe > 0)
            lignes[groupe].push_back(r);
    }
    return lignes;
}

void EcrireLignePerso(Grille& g, int r, int groupe, const FicheMatch& f, int rang)
{
    using namespace ColPerso;
    const QString gr = QString::number(groupe);
    const QString a = TexteUtile(f.EquipeA);
    const QString b = TexteUtile(f.EquipeB);
    g.definirTexte(Groupe, r, gr);
    g.definirTag(Groupe, r, gr);
    g.definirTag(ColonneOriginePerso, r, gr + u':' + QString::number(rang));
    g.definirTexte(Date, r, TexteUtile(f.Dates[0]));
    g.definirTexte(Horaire, r, TexteUtile(f.Horaire));
    g.definirTexte(EquipeA, r, a);
    g.definirTag(EquipeA, r, a);
    g.definirTexte(ScoreFinalA, r, TexteUtile(f.ScoreFinalA));
    g.definirTexte(ScoreFinalB, r, TexteUtile(f.ScoreFinalB));
    g.definirTexte(ScoreInitialA, r, TexteUtile(f.ScoreInitialA));
    g.definirTexte(ScoreInitialB, r, TexteUtile(f.ScoreInitialB));
    g.definirTexte(EquipeB, r, b);
    g.definirTag(EquipeB, r, b);
    g.definirTexte(Terrain, r, TexteUtile(f.Terrain));
    g.definirTexte(Arbitre, r, TexteUtile(f.Arbitre));
    for (int i = 0; i < 4; ++i)
        g.definirTexte(CartonsRouges + i, r, Compteur(f.Sanctions[i]));
    for (int i = 0; i < 4; ++i)
        g.definirTexte(Delegue + i, r, TexteUtile(f.Officiels[i]));
}

int OrigineLignePerso(const Grille& g, int r)
{
    const QString tag = g.tag(ColonneOriginePerso, r);
    const qsizetype deux = tag.indexOf(u':');
    if (deux < 0)
        return 0;
    bool okG = false, okK = false;
    const int groupe = tag.left(deux).toInt(&okG);
    const int rang = tag.mid(deux + 1).toInt(&okK);
    // A row moved to another group is a new row there.
    return okG && okK && rang >= 1 && groupe == GroupeDeLigne(g, r) ? rang : 0;
}

void LireLignePerso(const Grille& g, int r, FicheMatch& f)
{
    using namespace ColPerso;
    f.Dates[0] = g.texte(Date, r);
    f.Horaire = g.texte(Horaire, r);
    f.EquipeA = g.texte(EquipeA, r);
    f.ScoreFinalA = g.texte(ScoreFinalA, r);
    f.ScoreFinalB = g.texte(ScoreFinalB, r);
    f.ScoreInitialA = g.texte(ScoreInitialA, r);
    f.ScoreInitialB = g.texte(ScoreInitialB, r);
    f.EquipeB = g.texte(EquipeB, r);
    f.Terrain = g.texte(Terrain, r);
    f.Arbitre = g.texte(Arbitre, r);
    for (int i = 0; i < 4; ++i)
        f.Sanctions[i] = CompteurDe(g.texte(CartonsRouges + i, r));
    for (int i = 0; i < 4; ++i)
        f.Officiels[i] = g.texte(Delegue + i, r);
    // The shoot-out flag goes with the row's initial scores.
    const bool initiaux = !TexteUtile(f.ScoreInitialA).trimmed().isEmpty()
                          || !TexteUtile(f.ScoreInitialB).trimmed().isEmpty();
    f.TirsAuBut = initiaux ? QStringLiteral("P") : QString();
}

void RemplirGrillePerso(Grille& g)
{
    SuspensionAffichage suspension(g);
    DeclarerSaisieGroupePerso(g);
    int m = 0;
    QVector<QVector<FicheMatch>> groupes(NbGroupes + 1);
    for (int gr = 1; gr <= NbGroupes; ++gr) {
        groupes[gr] = MatchsDuGroupe(gr);
        m = static_cast<int>(groupes[gr].size());
    }
    // m is the record count of the last group: every group has as many.
    g.definirNombreLignes(m * NbGroupes);
    for (int gr = 1; gr <= NbGroupes; ++gr) {
        const QVector<FicheMatch>& matchs = groupes[gr];
        for (int k = 1; k <= std::min<int>(m, matchs.size()); ++k)
            EcrireLignePerso(g, (k - 1) * NbGroupes + gr, gr, matchs[k - 1], k);
    }
    g.definirHauteurLigne(-1, 400);
}

int RafraichirGrillePerso(Grille& g)
{
    SuspensionAffichage suspension(g);
    DeclarerSaisieGroupePerso(g);
    int lignes = 0;
    for (const auto& [groupe, rangs] : LignesParGroupe(g)) {
        lignes += rangs.size();
        const QVector<FicheMatch> matchs = MatchsDuGroupe(groupe, rangs.size());
        // A row beyond the group's records shows an empty record.
        for (int k = 1; k <= rangs.size(); ++k)
            EcrireLignePerso(g, rangs[k - 1], groupe, k <= matchs.size() ? matchs[k - 1] : FicheMatch(), k);
    }
    return lignes;
}

int LignesPersoAttendues()
{
    const int n = NbEquipesGroupe;
    int t = (n - 1) * n * NbGroupes;
    if (TamponParametres.entier(Parametres::AllerRetour) == 0)
        t /= 2;
    return t;
}

GroupeIncomplet GroupeIncompletPerso(const Grille& g)
{
    for (const auto& [groupe, rangs] : LignesParGroupe(g)) {
        qint64 matchs = 0;
        {
            const PhaseOuverte ouverte(groupe);
            matchs = Fichiers::NombreEnregistrements(NumeroFichier::Groupe);
        }
        if (matchs > rangs.size())
            return {groupe, static_cast<int>(rangs.size()), static_cast<int>(matchs)};
    }
    return {};
}

QString MessageGroupeIncomplet(const GroupeIncomplet& i)
{
    return QStringLiteral("Le groupe n° %1 n'a que %2 ligne(s) dans cette grille alors que ses rencontres sont "
                          "au nombre de %3.")
               .arg(i.groupe)
               .arg(i.lignes)
               .arg(i.matchs)
           + CRLF + CRLF
           + QStringLiteral("L'enregistrement laisserait une rencontre en double et en perdrait une autre : "
                            "rien n'a été enregistré.")
           + CRLF + CRLF
           + QStringLiteral("Rétablissez les lignes de ce groupe (bouton \"Annulation\" ou numéro de groupe "
                            "en colonne 1), puis enregistrez à nouveau.");
}

namespace {

QByteArray EnregistrementDe(const QByteArray& octets, int k)
{
    const qsizetype debut = static_cast<qsizetype>(k - 1) * FicheMatch::Longueur;
    return debut + FicheMatch::Longueur <= octets.size() ? octets.mid(debut, FicheMatch::Longueur) : QByteArray();
}

// A row read into a record as the save reads it.
QByteArray LigneLue(const Grille& g, int r, int groupe, const QByteArray& depart)
{
    FicheMatch f;
    DecoderEnregistrement(f, depart);
    f.Groupe = static_cast<qint16>(groupe);
    LireLignePerso(g, r, f);
    return EncoderEnregistrement(f);
}

} // namespace

FichesPerso FichesChargeesPerso(const Grille& g)
{
    FichesPerso fiches;
    fiches.renommages = RenommagesEquipes();
    for (const auto& [groupe, rangs] : LignesParGroupe(g)) {
        const QByteArray octets = OctetsDesMatchs(groupe);
        QVector<QByteArray>& f = fiches.groupes[groupe];
        for (int r : rangs) {
            const int o = OrigineLignePerso(g, r);
            if (o < 1)
                continue;
            if (f.size() < o)
                f.resize(o);
            f[o - 1] = LigneLue(g, r, groupe, EnregistrementDe(octets, o));
        }
    }
    return fiches;
}

QByteArray OctetsGroupesPerso()
{
    QByteArray octets;
    for (int g = 1; g <= NbGroupes; ++g) {
        const QByteArray groupe = OctetsDesMatchs(g);
        // Each group's length first: a record moved to the next group is a
        // change too.
        octets += QByteArray::number(groupe.size()) + ':' + groupe;
    }
    return octets;
}

namespace {

// The fields of a record the grid does not show (the match number, the
// origins, the other dates...): they stay with the record, whatever row is
// written into it.
const QVector<PlageChamp>& ChampsDeLaPlacePerso()
{
    static const QVector<PlageChamp> champs = [] {
        // A record whose every shown field holds something, against an
        // empty one: the ranges that differ are the fields the grid shows.
        FicheMatch plein;
        for (QString* t : {&plein.Dates[0], &plein.Horaire, &plein.EquipeA, &plein.EquipeB, &plein.ScoreFinalA,
                           &plein.ScoreFinalB, &plein.ScoreInitialA, &plein.ScoreInitialB, &plein.TirsAuBut,
                           &plein.Terrain, &plein.Arbitre})
            *t = QStringLiteral("X");
        for (int i = 0; i < 4; ++i) {
            plein.Sanctions[i] = 1;
            plein.Officiels[i] = QStringLiteral("X");
        }
        const QByteArray a = EncoderEnregistrement(plein);
        const QByteArray b = EncoderEnregistrement(FicheMatch());
        QVector<PlageChamp> v;
        for (const PlageChamp& p : PlagesDe<FicheMatch>())
            if (a.mid(p.debut, p.longueur) == b.mid(p.debut, p.longueur))
                v.append(p);
        return v;
    }();
    return champs;
}

// The rows of a group as the save reads them, over what the grid was
// filled with, and their plan over the group's file as it is now.
struct GroupePerso
{
    QVector<LigneMatchs> lignes;
    FusionMatchs plan;
    int nuls = 0;
};

GroupePerso PlanGroupePerso(const Grille& g, int groupe, const QVector<int>& rangs, const FichesPerso& chargees,
                            const QByteArray& disque)
{
    const bool nulsInterdits = TamponParametres.entier(Parametres::NulsInterdits) == 1;
    const auto it = chargees.groupes.find(groupe);
    const QVector<QByteArray> lues = it != chargees.groupes.end() ? it->second : QVector<QByteArray>();
    GroupePerso r;
    for (int k = 1; k <= rangs.size(); ++k) {
        const int o = OrigineLignePerso(g, rangs[k - 1]);
        const QByteArray base = o >= 1 && o <= lues.size() && !lues[o - 1].isEmpty()
                                    ? lues[o - 1]
                                    : EnregistrementDe(disque, o >= 1 ? o : k);
        const QByteArray lu = LigneLue(g, rangs[k - 1], groupe, base);
        FicheMatch f;
        DecoderEnregistrement(f, lu);
        const QString a = TexteUtile(f.ScoreFinalA);
        if (nulsInterdits && !a.isEmpty() && a == TexteUtile(f.ScoreFinalB))
            ++r.nuls;
        r.lignes.append({o, lu});
    }
    r.plan = FusionnerMatchs({lues, chargees.renommages}, r.lignes, disque, false, ChampsDeLaPlacePerso());
    return r;
}

// The matches (TexteMatch) of the rows of a group whose plan found them no
// more, as the rows were filled; in `changes`, those of them another window
// changed while their teams meet more than once.
QStringList MatchsPerdus(const GroupePerso& p, int groupe, const FichesPerso& chargees, QStringList& changes)
{
    QStringList perdus;
    const auto lues = chargees.groupes.find(groupe);
    for (int i : p.plan.perdues) {
        FicheMatch f;
        const int o = p.lignes[i].origine;
        DecoderEnregistrement(f, lues != chargees.groupes.end() && o >= 1 && o <= lues->second.size()
                                     ? lues->second[o - 1]
                                     : p.lignes[i].modifie);
        perdus << TexteMatch(f);
        if (p.plan.changeesAilleurs.contains(i))
            changes << TexteMatch(f);
    }
    return perdus;
}

} // namespace

EnregistrementPerso EnregistrerMatchsPerso(const Grille& g, const FichesPerso& chargees)
{
    EnregistrementPerso resultat;
    // Every record is made before the first is written: a row that cannot
    // be written (a counter too large), or whose match is gone, writes
    // nothing.
    std::map<int, QByteArray> fichiers;
    for (const auto& [groupe, rangs] : LignesParGroupe(g)) {
        const QByteArray disque = OctetsDesMatchs(groupe);
        const GroupePerso p = PlanGroupePerso(g, groupe, rangs, chargees, disque);
        resultat.nuls += p.nuls;
        resultat.perdus << MatchsPerdus(p, groupe, chargees, resultat.changesAilleurs);
        resultat.phaseChangee = resultat.phaseChangee || p.plan.phaseChangee;
        bool dansLOrdre = true;
        for (int i = 0; i < p.lignes.size(); ++i)
            dansLOrdre = dansLOrdre && p.lignes[i].origine == i + 1;
        for (int i = 0; i < p.lignes.size() && dansLOrdre; ++i)
            resultat.reordonne = resultat.reordonne || (p.plan.places[i] >= 1 && p.plan.places[i] != i + 1);
        // A group whose rows change nothing is not written.
        if (p.plan.change)
            fichiers[groupe] = p.plan.octets;
    }
    if (!resultat.ecrit())
        return resultat;
    for (const auto& [groupe, octets] : fichiers) {
        const PhaseOuverte ouverte(groupe);
        Fichiers::EcrireBloc(NumeroFichier::Groupe, 1, octets);
    }
    return resultat;
}

RepriseSaisies RafraichirAutourDesSaisiesPerso(Grille& g, FichesPerso& chargees)
{
    // Each changed row's match as the save would write it, by group and place.
    std::map<int, QVector<std::pair<int, FicheMatch>>> saisies;
    QStringList perdus;
    QStringList changes;
    bool phaseChangee = false;
    bool conflit = false;
    for (const auto& [groupe, rangs] : LignesParGroupe(g)) {
        const GroupePerso p = PlanGroupePerso(g, groupe, rangs, chargees, OctetsDesMatchs(groupe));
        perdus << MatchsPerdus(p, groupe, chargees, changes);
        phaseChangee = phaseChangee || p.plan.phaseChangee;
        conflit = conflit || p.plan.conflit;
        for (int i : p.plan.changees) {
            const int place = p.plan.places[i] >= 1 ? p.plan.places[i] : i + 1;
            FicheMatch f;
            DecoderEnregistrement(f, EnregistrementDe(p.plan.octets, place));
            saisies[groupe].append({place, f});
        }
    }
    if (!perdus.isEmpty() || phaseChangee)
        return {RepriseSaisies::Issue::Disparues, TexteMatchsPerdus(perdus, phaseChangee, changes)};
    if (conflit)
        return {RepriseSaisies::Issue::MemesValeurs, {}};
    RafraichirGrillePerso(g);
    // What the rows show now is what the disk holds; then the values typed.
    chargees = FichesChargeesPerso(g);
    const std::map<int, QVector<int>> lignes = LignesParGroupe(g);
    for (const auto& [groupe, matchs] : saisies) {
        const auto rangs = lignes.find(groupe);
        for (const auto& [place, f] : matchs)
            if (rangs != lignes.end() && place <= rangs->second.size())
                EcrireLignePerso(g, rangs->second[place - 1], groupe, f, place);
    }
    return {};
}

void MarquerOriginesPerso(Grille& g)
{
    for (const auto& [groupe, rangs] : LignesParGroupe(g))
        for (int k = 1; k <= rangs.size(); ++k)
            g.definirTag(ColonneOriginePerso, rangs[k - 1], QString::number(groupe) + u':' + QString::number(k));
}
