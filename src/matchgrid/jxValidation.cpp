// Validation and saving of the match grid: the check of the initial
// scores, the writing of every row into its match record, the warning
// about draws where none are allowed, and the question asked before the
// grid leaves a phase with changes not yet saved.

#include "matchgrid/jx.h"

#include "core/Etape.h"
#include "matchgrid/LigneMatch.h"
#include "matchgrid/SaisieGrille.h"

#include "core/AvisMatchs.h"
#include "core/Competition.h"
#include "core/Controle.h"
#include "core/Dialogues.h"
#include "core/Enregistrements.h"
#include "core/Equipes.h"
#include "core/Erreur.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Gardes.h"
#include "core/PhaseGardee.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "engine/Officiels.h"
#include "platform/Fenetres.h"
#include "platform/Grille.h"

#include <QApplication>
#include <QCheckBox>
#include <QHash>

#include <algorithm>
#include <exception>

namespace {

QString TexteAvertissementNuls()
{
    return CRLF + QStringLiteral("Attention, un ou plusieurs matchs nuls ont été trouvé dans cette grille.") + CRLF
           + CRLF
           + QStringLiteral("Il semble que les matchs nuls ne soient pas autorisés pour ces rencontres. (Phase finale "
                            "ou choix personnel dans le fichier des paramètres)")
           + CRLF + CRLF
           + QStringLiteral("Veuillez vérifier svp et, le cas échéant, inscrire dans la colonne \"Scores\" le "
                            "résultat des tirs aux buts puis inscrire le résultat du match nul dans la colonne  "
                            "\"Scores initiaux\".")
           + CRLF + CRLF
           + QStringLiteral("Si cette colonne (Scores initiaux) n'est pas visible, cochez la case \"Afficher les "
                            "scores initiaux\". (Bouton \"Options\" )")
           + CRLF + CRLF;
}

void SignalerErreurEnregistrement(const std::exception& e)
{
    MsgBox(SignalerErreur(QStringLiteral("Une erreur est survenue lors de l'enregistrement des résultats de la grille."),
                          e)
               + CRLF + CRLF
               + QStringLiteral("Les modifications sont restées dans la grille : elles n'ont pas été enregistrées.")
               + CRLF + CRLF
               + QStringLiteral("Cliquez sur \"OK\" pour continuer puis vérifiez vos paramètres et options svp.")
               + CRLF,
           Icone::Exclamation, Boutons::Ok, TitreProgramme);
}

// The column of the match grid that shows a field of the officials.
int ColonneOfficiel(ChampOfficiel c)
{
    switch (c) {
    case ChampOfficiel::Terrain: return 9;
    case ChampOfficiel::Date: return 10;
    case ChampOfficiel::Arbitre: return 11;
    case ChampOfficiel::CartonsRouges: return 12;
    case ChampOfficiel::CartonsJaunes: return 13;
    case ChampOfficiel::CartonsBlancs: return 14;
    case ChampOfficiel::Penaltys: return 15;
    case ChampOfficiel::Delegue: return 16;
    case ChampOfficiel::Assesseur1: return 17;
    case ChampOfficiel::Assesseur2: return 18;
    case ChampOfficiel::Assesseur3: return 19;
    }
    return 11;
}

qint16 Compteur(const QString& texte)
{
    return static_cast<qint16>(qMin<qint64>(ValeurChiffres(texte), 32767));
}

} // namespace

// ---- The validation button --------------------------------------------------------------------------

void jx::valid_Click()
{
    valider();
}

bool jx::valider()
{
    const int col = G1->colonneActive();
    const int ligne = G1->ligneActive();
    // The questions on initial scores run events: this window may be closed
    // meanwhile, and nothing is saved then.
    const QPointer<jx> moi(this);
    Etape([&] { VeriValidNuls(ColJx::ScoreInitialA); });
    if (!moi)
        return false;
    Etape([&] {
        if (PhaseGrille > 0)
            GroupeCourant = PhaseGrille;
        OuvrirGroupe(0);
    });
    const bool enregistre = EnregistrerGrille();
    if (!moi)
        return false;
    if (!enregistre && GrilleModifiee) {
        // The records could not be written: the grid keeps what was typed.
        G1->setFocus();
        return false;
    }
    Etape([&] { RemplirGrille(); });
    G1->setFocus();
    if (ModeCompetition == 5) {
        G1->definirPremiereColonne(ColJx::Numero);
        if (TamponParametres.entier(Parametres::DemiFinalesAuto) == 1)
            Etape([&] { DemiFige(); });
    }
    G1->definirCelluleActive(col, ligne);
    return enregistre;
}

// ---- Initial scores ---------------------------------------------------------------------------------

void jx::VeriValidNuls(int Col)
{
    if (ChkSI.coche())
        return;
    // Each question runs events: this window may be closed meanwhile.
    const QPointer<jx> moi(this);
    for (int r = 1; r <= G1->nombreLignes(); ++r) {
        const QString a = G1->texte(Col, r);
        const QString b = G1->texte(Col + 1, r);
        if (TexteUtile(a).isEmpty() || TexteUtile(b).isEmpty() || TexteUtile(a) == TexteUtile(b))
            continue;
        const QString question =
            QStringLiteral("Vous avez inscrit ") + a + QStringLiteral("-") + b + QStringLiteral("   (Ligne ")
            + QString::number(r) + QStringLiteral("  - ") + G1->texte(ColJx::EquipeA, r) + QStringLiteral(" contre ")
            + G1->texte(ColJx::EquipeB, r) + QStringLiteral(")") + CRLF + CRLF
            + QStringLiteral("Normalement, seuls des scores nuls doivent être inscrits dans la colonne \"Scores "
                             "Inititaux\" selon votre choix dans le menu \"Options\".")
            + CRLF + CRLF + QStringLiteral("Inscrire quand même ?");
        const Reponse reponse = MsgBox(question, Icone::Question, Boutons::OuiNon, TitreProgramme, 1);
        if (!moi)
            return;
        if (reponse != Reponse::Oui) {
            G1->definirTexte(Col, r, QString());
            G1->definirTexte(Col + 1, r, QString());
        }
    }
}

// ---- Writing the rows ---------------------------------------------------------------------------------

void jx::lireLigne(int r, FicheMatch& f, bool regles) const
{
    const QString colonne1 = G1->texte(ColJx::Numero, r);
    const bool places = colonne1.contains(QLatin1String(" et "), Qt::CaseInsensitive);
    switch (ModeCompetition) {
    case 5: break;
    case 7:
        // A places row keeps its match number: the next free phases find
        // their winners and losers by it.
        if (places)
            f.Places = colonne1;
        else
            f.NumeroMatch() = Compteur(colonne1);
        break;
    default: f.NumeroMatch() = Compteur(colonne1); break;
    }
    LireLigneMatch(*G1, r, f);
    if (!regles)
        return;
    // What the save makes of every row it writes, whatever the record held
    // (a field that already reads so keeps its bytes): no places text where
    // the row decides none, the shoot-out flag from the initial scores.
    if (ModeCompetition != 5 && (ModeCompetition != 7 || !places) && !TexteUtile(f.Places).isEmpty())
        f.Places.clear();
    const bool tirs = !f.ScoreInitialA.trimmed().isEmpty() || !f.ScoreInitialB.trimmed().isEmpty();
    const QString drapeau = tirs ? QStringLiteral("P") : QString();
    if (TexteUtile(f.TirsAuBut) != drapeau)
        f.TirsAuBut = drapeau;
}

namespace {

// The record of origin of row r (the tag of its ScoreFinalA cell), r
// itself when the tag names none.
int Origine(const Grille& g, int r)
{
    bool ok = false;
    const int origine = g.tag(ColJx::ScoreFinalA, r).toInt(&ok);
    return ok && origine >= 1 ? origine : r;
}

// Record n (from 1) of a block of records, empty beyond it.
QByteArray EnregistrementDuBloc(const QByteArray& bloc, int n)
{
    const qsizetype debut = static_cast<qsizetype>(n - 1) * FicheMatch::Longueur;
    return n >= 1 && debut + FicheMatch::Longueur <= bloc.size() ? bloc.mid(debut, FicheMatch::Longueur)
                                                                  : QByteArray();
}

// The whole match file open under the phase's number.
QByteArray OctetsGroupeOuvert()
{
    const qint64 n = Fichiers::NombreEnregistrements(NumeroFichier::Groupe);
    return n > 0 ? Fichiers::LireBloc(NumeroFichier::Groupe, 1, n) : QByteArray();
}

} // namespace

void jx::retenirFiches(bool aJour)
{
    QByteArray octets;
    try {
        octets = OctetsGroupeOuvert();
    } catch (const std::exception& e) {
        // Without what the rows were filled from, every field a row shows
        // counts as changed at the next save, as before this grid kept it.
        qWarning("%s", qPrintable(SignalerErreur(QStringLiteral("Lecture des matchs de la grille"), e)));
        m_fichesChargees.clear();
        m_octetsCharges.reset();
        return;
    }
    const int n = G1->nombreLignes();
    QVector<QByteArray> fiches;
    for (int r = 1; r <= n; ++r) {
        const int origine = Origine(*G1, r);
        if (origine > Limites::MatchsPhase)
            continue;
        FicheMatch f;
        DecoderEnregistrement(f, EnregistrementDuBloc(octets, origine));
        lireLigne(r, f, false);
        if (fiches.size() < origine)
            fiches.resize(origine);
        fiches[origine - 1] = EncoderEnregistrement(f);
    }
    m_fichesChargees = fiches;
    m_renommagesCharges = RenommagesEquipes();
    if (aJour)
        m_vues.aJour();
    // The file's bytes say what the grid shows only while it has no news.
    if (m_vues.nouvelles())
        m_octetsCharges.reset();
    else
        m_octetsCharges = octets;
}

QByteArray jx::octetsPhaseGrille() const
{
    const PhaseOuverte ouverte(PhaseGrille > 0 ? PhaseGrille : GroupeCourant);
    return OctetsGroupeOuvert();
}

FusionMatchs jx::planEnregistrement(const QByteArray& disque, int* nuls) const
{
    const int n = G1->nombreLignes();
    const bool finale = PhaseFinaleAffichee;
    const bool nulsInterdits = TamponParametres.entier(Parametres::NulsInterdits) == 1;
    const bool phaseFinale = (PhaseGrille > 0 ? PhaseGrille : GroupeCourant) > NbGroupes;
    QVector<LigneMatchs> lignes(n);
    FicheMatch f;
    for (int r = 1; r <= n; ++r) {
        const int origine = Origine(*G1, r);
        // The record as the row showed it when loaded; a row without one
        // reads over the disk's record at its place.
        const QByteArray charge = origine <= m_fichesChargees.size() && !m_fichesChargees[origine - 1].isEmpty()
                                      ? m_fichesChargees[origine - 1]
                                      : EnregistrementDuBloc(disque, origine);
        DecoderEnregistrement(f, charge);
        lireLigne(r, f, true);
        if (nuls && (finale || nulsInterdits) && !f.ScoreFinalA.isEmpty() && f.ScoreFinalA == f.ScoreFinalB)
            ++*nuls;
        lignes[r - 1] = {origine, EncoderEnregistrement(f)};
    }
    return FusionnerMatchs({m_fichesChargees, m_renommagesCharges}, lignes, disque, phaseFinale);
}

QString jx::matchsPerdus(const FusionMatchs& plan, const QByteArray& disque) const
{
    if (plan.perdues.isEmpty() && !plan.phaseChangee)
        return {};
    QStringList matchs;
    QStringList changes;
    for (int i : plan.perdues) {
        const int origine = Origine(*G1, i + 1);
        FicheMatch f;
        DecoderEnregistrement(f, origine <= m_fichesChargees.size() ? m_fichesChargees[origine - 1]
                                                                     : EnregistrementDuBloc(disque, origine));
        matchs << TexteMatch(f);
        if (plan.changeesAilleurs.contains(i))
            changes << TexteMatch(f);
    }
    return TexteMatchsPerdus(matchs, plan.phaseChangee, changes);
}

void jx::signalerMatchsPerdus(const FusionMatchs& plan, const QByteArray& disque)
{
    // Said at each save; a return to the grid says no more of them.
    m_disparitionsDites = matchsPerdus(plan, disque);
    MsgBox(m_disparitionsDites
               + CRLF + CRLF
               + QStringLiteral("Rien n'a été enregistré : les valeurs tapées restent dans la grille. Répondez "
                                "\"Non\" à la question d'enregistrement (ou fermez la grille sans enregistrer) "
                                "pour retrouver les matchs tels qu'ils sont enregistrés.")
               + CRLF,
           Icone::Exclamation, Boutons::Ok, QStringLiteral("Enregistrer"));
}

bool jx::EnregistrerGrille()
{
    if (!AutoriserModification()) {
        GrilleModifiee = false;
        return false;
    }
    GrilleModifiee = false;
    int nuls = 0;
    bool reordonnee = false;
    try {
        // The rows go into the phase the grid shows, opened here.
        if (PhaseGrille > 0)
            GroupeCourant = PhaseGrille;
        OuvrirGroupe(0);
        const int n = G1->nombreLignes();
        // Every record as the disk holds it now: each row finds its match
        // there wherever another window put it, a row moved in the grid
        // takes its match whole, and what another window saved since the
        // grid was filled stays.
        const QByteArray avant = OctetsGroupeOuvert();
        const FusionMatchs plan = planEnregistrement(avant, &nuls);
        if (!plan.perdues.isEmpty() || plan.phaseChangee) {
            GrilleModifiee = true;
            signalerMatchsPerdus(plan, avant);
            return false;
        }
        // Nothing changed: nothing is written.
        {
            const EcrituresPropres propres(m_vues);
            if (n > 0 && plan.change)
                Fichiers::EcrireBloc(NumeroFichier::Groupe, 1, plan.octets);
        }
        DecoderEnregistrement(TamponFicheMatch, EnregistrementDuBloc(plan.octets, n));
        // Rows in the order they were read went each into its match where
        // the disk holds it: when another window moved the matches, the
        // grid shows their new order.
        bool dansLOrdre = true;
        for (int r = 1; r <= n; ++r)
            dansLOrdre = dansLOrdre && Origine(*G1, r) == r;
        for (int r = 1; r <= n && dansLOrdre; ++r)
            reordonnee = reordonnee || (plan.places[r - 1] >= 1 && plan.places[r - 1] != r);
        // Each row now shows the record at its own place.
        marquerFichesOrigine();
        retenirFiches(false);
    } catch (const std::exception& e) {
        GrilleModifiee = true;
        SignalerErreurEnregistrement(e);
        return false;
    }
    // Another window put the matches in another order: the grid shows it.
    if (reordonnee)
        RafraichirGrille();
    if (nuls > 0 && ModeCompetition != 6 && !ChronoCharge)
        MsgBox(TexteAvertissementNuls(), Icone::Exclamation, Boutons::Ok, TitreProgramme);
    return true;
}

bool jx::rangeesLuesDe(int phase) const
{
    return m_charge && phase == (PhaseGrille > 0 ? PhaseGrille : GroupeCourant) && !m_vues.nouvelles();
}

int jx::ligneDeLEnregistrement(int phase, int enregistrement) const
{
    if (enregistrement < 1 || !rangeesLuesDe(phase))
        return 0;
    int ligne = 0;
    for (int r = 1; r <= G1->nombreLignes(); ++r)
        if (Origine(*G1, r) == enregistrement) {
            if (ligne != 0)
                return 0;
            ligne = r;
        }
    return ligne;
}

int jx::enregistrementDeLaLigne(int phase, int ligne) const
{
    return ligne >= 1 && ligne <= G1->nombreLignes() && rangeesLuesDe(phase) ? Origine(*G1, ligne) : 0;
}

// ---- The unsaved-changes question ---------------------------------------------------------------------

bool jx::DemandeEnregistrer(bool Effacer)
{
    if (!GrilleModifiee)
        return true;
    // The box runs events: this window may be closed meanwhile.
    const QPointer<jx> moi(this);
    const Reponse r = MsgBox(QStringLiteral("Des changements n'ont pas été validés.") + CRLF
                                 + QStringLiteral("Voulez-vous les enregistrer ?"),
                             Icone::Question, Boutons::OuiNon, QStringLiteral("Enregistrer"));
    if (!moi)
        return true;
    bool enregistre = true;
    if (r == Reponse::Oui) {
        Etape([&] { VeriValidNuls(ColJx::ScoreInitialA); });
        if (!moi)
            return true;
        // A write that failed keeps the changed flag (the lock guard's
        // refusal clears it).
        enregistre = EnregistrerGrille() || !GrilleModifiee;
    }
    // Changes that could not be saved stay in the grid, still to be saved.
    if (Effacer && enregistre)
        GrilleModifiee = false;
    return enregistre;
}

bool jx::EnregistrerAvantCommande(bool Effacer)
{
    // The box runs events: this window may be closed meanwhile.
    const QPointer<jx> moi(this);
    bool enregistre = true;
    Etape([&] { enregistre = DemandeEnregistrer(Effacer); });
    if (!moi)
        return false;
    if (!enregistre)
        G1->setFocus();
    return enregistre;
}

// ---- What other windows saved ------------------------------------------------------------------

bool jx::RafraichirGrille()
{
    // The box runs events: this window may be closed meanwhile.
    const QPointer<jx> moi(this);
    if (GrilleModifiee) {
        const bool enregistre = DemandeEnregistrer(false);
        if (!moi)
            return false;
        // To be saved, and not saved: the grid keeps what was typed.
        if (!enregistre)
            return false;
        // Saved, or given up.
        GrilleModifiee = false;
    }
    const int col = G1->colonneActive();
    const int ligne = G1->ligneActive();
    {
        const PhaseOuverte ouverte(PhaseGrille > 0 ? PhaseGrille : GroupeCourant);
        Etape([&] { RemplirGrille(); });
    }
    if (!moi)
        return false;
    if (ligne >= 1 && ligne <= G1->nombreLignes() && col >= ColJx::Numero)
        G1->definirCelluleActive(col, ligne);
    return true;
}

RepriseSaisies jx::rafraichirAutourDesSaisies()
{
    const int phase = PhaseGrille > 0 ? PhaseGrille : GroupeCourant;
    FusionMatchs plan;
    QByteArray disque;
    try {
        disque = octetsPhaseGrille();
        plan = planEnregistrement(disque);
    } catch (const std::exception& e) {
        qWarning("%s", qPrintable(SignalerErreur(QStringLiteral("Lecture des matchs de la grille"), e)));
        return {RepriseSaisies::Issue::MemesValeurs, {}};
    }
    if (!plan.perdues.isEmpty() || plan.phaseChangee)
        return {RepriseSaisies::Issue::Disparues, matchsPerdus(plan, disque)};
    if (plan.conflit)
        return {RepriseSaisies::Issue::MemesValeurs, {}};
    // Each changed row's match as the save would write it, at its place.
    QVector<std::pair<int, FicheMatch>> saisies;
    for (int i : plan.changees) {
        const int place = plan.places[i] >= 1 ? plan.places[i] : i + 1;
        FicheMatch f;
        DecoderEnregistrement(f, EnregistrementDuBloc(plan.octets, place));
        saisies.append({place, f});
    }
    const int col = G1->colonneActive();
    const int ligne = G1->ligneActive();
    const QPointer<jx> moi(this);
    {
        const PhaseOuverte ouverte(phase);
        Etape([&] { RemplirGrille(); });
    }
    if (!moi)
        return {};
    for (auto& [place, f] : saisies)
        if (place <= G1->nombreLignes())
            EcrireLigneMatch(*G1, place, f);
    GrilleModifiee = !saisies.isEmpty();
    if (ligne >= 1 && ligne <= G1->nombreLignes() && col >= ColJx::Numero)
        G1->definirCelluleActive(col, ligne);
    return {};
}

bool jx::suivreNouvelles()
{
    if (!m_charge || !m_vues.nouvelles())
        return true;
    NouvellesDUneFenetre n;
    // Matches saved elsewhere that leave the phase shown as it was filled:
    // nothing to show again.
    n.octetsCharges = m_octetsCharges;
    n.octetsDisque = [this] { return octetsPhaseGrille(); };
    n.vues = [this] { m_vues.aJour(); };
    n.modifiee = GrilleModifiee;
    n.reprendre = [this] { return rafraichirAutourDesSaisies(); };
    n.demanderPuisRemplir = [this] { return RafraichirGrille(); };
    n.valeursGardees = QStringLiteral("Les valeurs tapées restent dans la grille, sans être enregistrées. Répondez "
                                      "\"Non\" à la question d'enregistrement (ou fermez la grille sans "
                                      "enregistrer) pour retrouver les matchs tels qu'ils sont enregistrés.");
    return SuivreNouvellesAutourDesSaisies(this, n, m_disparitionsDites);
}

void jx::OfficielsModifies(const QVector<ChampMatchModifie>& changements, quint64 versionAvant)
{
    const int phase = PhaseGrille > 0 ? PhaseGrille : GroupeCourant;
    const bool concerne = std::any_of(changements.begin(), changements.end(),
                                      [&](const ChampMatchModifie& c) { return c.phase == phase; });
    if (!concerne) {
        // Another phase: the grid shows all it showed.
        m_vues.suivre(Donnees::Matchs, versionAvant);
        return;
    }
    // The grid behind other news may show its matches in an order the disk
    // no longer has: it takes everything in at its next activation.
    if (!m_vues.aJourA(Donnees::Matchs, versionAvant))
        return;
    if (!GrilleModifiee) {
        const int col = G1->colonneActive();
        const int ligne = G1->ligneActive();
        const PhaseOuverte ouverte(phase);
        RemplirGrille();
        if (ligne >= 1 && ligne <= G1->nombreLignes())
            G1->definirCelluleActive(col, ligne);
        return;
    }
    QHash<int, int> ligneDe;   // record -> row
    for (int r = 1; r <= G1->nombreLignes(); ++r)
        ligneDe.insert(Origine(*G1, r), r);
    QByteArray octets;
    try {
        octets = octetsPhaseGrille();
    } catch (const std::exception& e) {
        qWarning("%s", qPrintable(SignalerErreur(QStringLiteral("Lecture des matchs de la grille"), e)));
        return;
    }
    for (const ChampMatchModifie& c : changements) {
        if (c.phase != phase || !ligneDe.contains(c.enregistrement))
            continue;
        // The record as loaded holds the field as written now: the save
        // carries only what the user changed in it.
        const PlaceChamp place = PlaceChampOfficiel(c.champ);
        const QByteArray disque = EnregistrementDuBloc(octets, c.enregistrement);
        if (c.enregistrement <= m_fichesChargees.size() && !m_fichesChargees[c.enregistrement - 1].isEmpty()
            && !disque.isEmpty())
            m_fichesChargees[c.enregistrement - 1].replace(place.decalage, place.largeur,
                                                           disque.mid(place.decalage, place.largeur));
        const int r = ligneDe.value(c.enregistrement);
        const int col = ColonneOfficiel(c.champ);
        const QString texte = G1->texte(col, r);
        if (place.nombre) {
            qint16 v = 0;
            if (!ValeurCompteur(texte, v) || QString::number(v) != c.avant)
                continue;
            G1->definirTexte(col, r, VideSiZero(static_cast<qint32>(ValeurNumerique(c.apres))));
        } else if (TexteUtile(texte) == c.avant) {
            G1->definirTexte(col, r, c.apres);
        }
    }
    m_vues.suivre(Donnees::Matchs, versionAvant);
    if (!m_vues.nouvelles())
        m_octetsCharges = octets;
}
