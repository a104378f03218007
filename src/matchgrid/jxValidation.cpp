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
#include "core/Dialogues.h"
#include "core/Enregistrements.h"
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
    const int col = G1->colonneActive();
    const int ligne = G1->ligneActive();
    // The questions on initial scores run events: this window may be closed
    // meanwhile, and nothing is saved then.
    const QPointer<jx> moi(this);
    Etape([&] { VeriValidNuls(ColJx::ScoreInitialA); });
    if (!moi)
        return;
    Etape([&] {
        if (PhaseGrille > 0)
            GroupeCourant = PhaseGrille;
        OuvrirGroupe(0);
    });
    if (!EnregistrerGrille() && GrilleModifiee) {
        // The records could not be written: the grid keeps what was typed.
        G1->setFocus();
        return;
    }
    Etape([&] { RemplirGrille(); });
    G1->setFocus();
    if (ModeCompetition == 5) {
        G1->definirPremiereColonne(ColJx::Numero);
        if (TamponParametres.entier(Parametres::DemiFinalesAuto) == 1)
            Etape([&] { DemiFige(); });
    }
    G1->definirCelluleActive(col, ligne);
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

namespace {

// A match record as its usable texts read it: a text padded with blanks
// and the same text padded with NULs compare equal.
FicheMatch textesUtiles(FicheMatch f)
{
    for (QString* t : {&f.EquipeA, &f.EquipeB, &f.ScoreFinalA, &f.ScoreFinalB, &f.ScoreInitialA, &f.ScoreInitialB,
                       &f.TirsAuBut, &f.Horaire, &f.OrigineA, &f.OrigineB, &f.Places, &f.Arbitre, &f.Terrain})
        *t = TexteUtile(*t);
    for (QString& t : f.Officiels)
        t = TexteUtile(t);
    for (QString& t : f.Dates)
        t = TexteUtile(t);
    return f;
}

} // namespace

// ---- Writing the rows ---------------------------------------------------------------------------------

bool jx::EnregistrerGrille()
{
    if (!AutoriserModification()) {
        GrilleModifiee = false;
        return false;
    }
    GrilleModifiee = false;
    int nuls = 0;
    try {
        // The rows go into the phase the grid shows, opened here.
        if (PhaseGrille > 0)
            GroupeCourant = PhaseGrille;
        OuvrirGroupe(0);
        const int n = G1->nombreLignes();
        const qint64 existants = Fichiers::NombreEnregistrements(NumeroFichier::Groupe);
        // Every record as it stands before anything is written: a row moved
        // in the grid takes along the fields the grid does not show.
        const QByteArray avant = existants > 0 ? Fichiers::LireBloc(NumeroFichier::Groupe, 1, existants)
                                               : QByteArray();
        const bool finale = PhaseFinaleAffichee;
        const bool nulsInterdits = TamponParametres.entier(Parametres::NulsInterdits) == 1;
        QByteArray bloc;
        bloc.reserve(n * FicheMatch::Longueur);
        FicheMatch f;
        for (int r = 1; r <= n; ++r) {
            bool ok = false;
            int origine = G1->tag(ColJx::ScoreFinalA, r).toInt(&ok);
            if (!ok || origine < 1)
                origine = r;
            DecoderEnregistrement(f, origine <= existants
                                         ? avant.mid(static_cast<qsizetype>(origine - 1) * FicheMatch::Longueur,
                                                     FicheMatch::Longueur)
                                         : QByteArray());
            const QString colonne1 = G1->texte(ColJx::Numero, r);
            switch (ModeCompetition) {
            case 5: break;
            case 7:
                if (colonne1.contains(QLatin1String(" et "), Qt::CaseInsensitive)) {
                    // A places row keeps its match number: the next free
                    // phases find their winners and losers by it.
                    f.Places = colonne1;
                } else {
                    f.NumeroMatch() = Compteur(colonne1);
                    f.Places.clear();
                }
                break;
            default:
                f.NumeroMatch() = Compteur(colonne1);
                f.Places.clear();
                break;
            }
            LireLigneMatch(*G1, r, f);
            const bool tirs = !f.ScoreInitialA.trimmed().isEmpty() || !f.ScoreInitialB.trimmed().isEmpty();
            f.TirsAuBut = tirs ? QStringLiteral("P") : QString();
            if ((finale || nulsInterdits) && !f.ScoreFinalA.isEmpty() && f.ScoreFinalA == f.ScoreFinalB)
                ++nuls;
            // A record the row leaves as it read keeps its bytes (a field
            // never written stays as it is on disk), moved with its row.
            const QByteArray nouveau = EncoderEnregistrement(f);
            const QByteArray ancien =
                origine <= existants
                    ? avant.mid(static_cast<qsizetype>(origine - 1) * FicheMatch::Longueur, FicheMatch::Longueur)
                    : QByteArray();
            FicheMatch lu;
            if (!ancien.isEmpty())
                DecoderEnregistrement(lu, ancien);
            const bool inchange = !ancien.isEmpty() && EncoderEnregistrement(textesUtiles(lu))
                                                           == EncoderEnregistrement(textesUtiles(f));
            bloc += inchange ? ancien : nouveau;
        }
        // Nothing changed: nothing is written.
        if (n > 0 && bloc != avant.left(bloc.size()))
            Fichiers::EcrireBloc(NumeroFichier::Groupe, 1, bloc);
        TamponFicheMatch = f;
    } catch (const std::exception& e) {
        GrilleModifiee = true;
        SignalerErreurEnregistrement(e);
        return false;
    }
    if (nuls > 0 && ModeCompetition != 6 && !ChronoCharge)
        MsgBox(TexteAvertissementNuls(), Icone::Exclamation, Boutons::Ok, TitreProgramme);
    return true;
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

// ---- Officials written by another window ------------------------------------------------------

void jx::OfficielsModifies(const QVector<ChampMatchModifie>& changements)
{
    const int phase = PhaseGrille > 0 ? PhaseGrille : GroupeCourant;
    const bool concerne = std::any_of(changements.begin(), changements.end(),
                                      [&](const ChampMatchModifie& c) { return c.phase == phase; });
    if (!concerne)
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
    for (int r = 1; r <= G1->nombreLignes(); ++r) {
        bool ok = false;
        const int origine = G1->tag(ColJx::ScoreFinalA, r).toInt(&ok);
        ligneDe.insert(ok && origine >= 1 ? origine : r, r);
    }
    for (const ChampMatchModifie& c : changements) {
        if (c.phase != phase || !ligneDe.contains(c.enregistrement))
            continue;
        const int r = ligneDe.value(c.enregistrement);
        const int col = ColonneOfficiel(c.champ);
        const QString texte = G1->texte(col, r);
        if (PlaceChampOfficiel(c.champ).nombre) {
            qint16 v = 0;
            if (!ValeurCompteur(texte, v) || QString::number(v) != c.avant)
                continue;
            G1->definirTexte(col, r, VideSiZero(static_cast<qint32>(ValeurNumerique(c.apres))));
        } else if (TexteUtile(texte) == c.avant) {
            G1->definirTexte(col, r, c.apres);
        }
    }
}
