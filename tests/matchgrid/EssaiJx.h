#pragma once

// Competitions of every mode for the match grid's tests, built with the
// store's and the engine's procedures the way a new competition is: the
// groups with their round robin, the final phases with their labels and
// match numbers. The competition is left open, group 1 current, as the
// main window leaves it before it shows the match grid.

#include "core/AgencementTournoi.h"
#include "core/Competition.h"
#include "core/Demarrage.h"
#include "core/Enregistrements.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/PhasesLibres.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "engine/Calendrier.h"
#include "engine/Etiquettes.h"
#include "engine/MatchsRetour.h"
#include "engine/ToursCoupe.h"
#include "matchgrid/Accueil.h"
#include "support/CompetitionEssai.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <functional>
#include <memory>

// A free final phase of mode 7: its name and its matches.
struct PhaseLibreEssai
{
    QString nom;
    QVector<FicheMatch> matchs;
};

struct DescriptionEssai
{
    int mode = 1;
    int groupes = 4;
    int equipes = 5;
    bool allerRetour = false;
    bool finales = true;                 // write the final phases of the mode
    QVector<PhaseLibreEssai> libres;     // mode 7
    QString nom = QStringLiteral("Essai");
};

// Record n of a file of the competition, decoded.
template <class R> R lireEnregistrement(const CompetitionEssai& c, const QString& nom, int n)
{
    R r;
    DecoderEnregistrement(r, c.lire(nom).mid((n - 1) * R::Longueur, R::Longueur));
    return r;
}

inline QString NumeroPhase(int p)
{
    return QStringLiteral("%1").arg(p, 2, 10, QChar(u'0'));
}

// The program folder of a test: the shipped pictures and messages, the
// program's settings files open.
inline void PreparerProgramme(const QString& dossier)
{
    for (const char* sous : {"images", "help"}) {
        const QString source = QStringLiteral(PEL_SOURCE_DATA_DIR "/") + QLatin1String(sous);
        QDir().mkpath(dossier + u'/' + QLatin1String(sous));
        for (const QString& f : QDir(source).entryList(QDir::Files))
            QFile::copy(source + u'/' + f, dossier + u'/' + QLatin1String(sous) + u'/' + f);
    }
    QFile::copy(QStringLiteral(PEL_SOURCE_DATA_DIR "/messages.txt"), dossier + QStringLiteral("/messages.txt"));
    const QString courant = DossierCourant;
    Demarrer(dossier, dossier, dossier);
    DossierCourant = courant;
}

// Writes records 1..n of the open phase (file 3) from the labels of a
// layout, numbered as a new competition numbers them.
inline void EcrirePhaseDepuisAgencement(int phase, int enregistrementAgencement, int n, bool numerosDecroissants)
{
    Fichiers::Lire(NumeroFichier::Agencement, enregistrementAgencement, TamponAgencement);
    const Agencement a = TamponAgencement;
    GroupeCourant = phase;
    OuvrirGroupe(1);
    const int N = 2 * n;
    for (int r = 1; r <= n; ++r) {
        FicheMatch f;
        f.EquipeA = f.OrigineA = TexteUtile(a.Case(2 * r - 1));
        f.EquipeB = f.OrigineB = TexteUtile(a.Case(2 * r));
        f.NumeroMatch() = static_cast<qint16>(numerosDecroissants ? N - 2 * r + 1 : r);
        Fichiers::Ecrire(NumeroFichier::Groupe, r, f);
    }
}

class CompetitionJx
{
public:
    explicit CompetitionJx(const DescriptionEssai& d)
        : m_essai(std::make_unique<CompetitionEssai>(d.mode, d.groupes, d.equipes, 0, d.nom))
    {
        PreparerProgramme(m_essai->temporaire().chemin());
        construire(d);
    }

    CompetitionEssai& essai() { return *m_essai; }
    QString fichier(const QString& nom) const { return m_essai->fichier(nom); }

    // Changes the options of the open competition (written at once).
    void parametres(const std::function<void(Parametres&)>& changer)
    {
        changer(TamponParametres);
        Fichiers::Ecrire(NumeroFichier::Para, 1, TamponParametres);
    }

    // Rewrites match r of phase p through `changer`.
    void match(int p, int r, const std::function<void(FicheMatch&)>& changer)
    {
        const int avant = GroupeCourant;
        GroupeCourant = p;
        OuvrirGroupe(1);
        FicheMatch f;
        Fichiers::Lire(NumeroFichier::Groupe, r, f);
        changer(f);
        Fichiers::Ecrire(NumeroFichier::Groupe, r, f);
        GroupeCourant = avant;
        OuvrirGroupe(0);
    }

    FicheMatch lireMatch(int p, int r) const
    {
        FicheMatch f;
        DecoderEnregistrement(f, m_essai->lire(QStringLiteral("Groupe") + NumeroPhase(p))
                                     .mid((r - 1) * FicheMatch::Longueur, FicheMatch::Longueur));
        return f;
    }

    int nombreMatchs(int p) const
    {
        return static_cast<int>(m_essai->lire(QStringLiteral("Groupe") + NumeroPhase(p)).size()
                                / FicheMatch::Longueur);
    }

    // Opens the competition again, as the main window does before it shows
    // the match grid.
    void rouvrir()
    {
        OuvrirCompetition();
    }

private:
    void construire(const DescriptionEssai& d)
    {
        OuvrirCompetition();
        const int G = NbGroupes;
        const int T = NbEquipesGroupe;
        if (d.allerRetour)
            parametres([](Parametres& p) { p.fixerEntier(Parametres::AllerRetour, 1); });

        for (int g = 1; g <= G; ++g) {
            GroupeCourant = g;
            OuvrirGroupe(1);
            const int aller = T * (T - 1) / 2;
            for (int r = 1; r <= aller; ++r)
                Fichiers::Ecrire(NumeroFichier::Groupe, r, FicheMatch{});
            EcrireCalendrierGroupe();
            if (d.allerRetour)
                CreerMatchsRetour(aller);
        }

        if (d.finales)
            finales(d);
        Fichiers::Fermer(NumeroFichier::DiversP);
        rouvrir();
    }

    void finales(const DescriptionEssai& d)
    {
        const int G = NbGroupes;
        const int T = NbEquipesGroupe;
        const int n = static_cast<int>(ArrondiPair(G * T / 2.0));
        switch (d.mode) {
        case 1:
            EcrirePhaseDepuisAgencement(G + 1, 2, n, false);
            EcrirePhaseDepuisAgencement(G + 2, 3, n, true);
            break;
        case 2:
            EcrirePhaseDepuisAgencement(G + 1, 4, n, false);
            EcrirePhaseDepuisAgencement(G + 2, 5, n, false);
            EcrirePhaseDepuisAgencement(G + 3, 6, n, true);
            break;
        case 3: {
            const int niveaux = static_cast<int>(ArrondiPair(T / 2.0));
            for (int L = 1; L <= niveaux; ++L) {
                Fichiers::Lire(NumeroFichier::Agencement, 6 + L, TamponAgencement);
                const Agencement a = TamponAgencement;
                GroupeCourant = G + L;
                OuvrirGroupe(1);
                for (int r = 1; r <= 3 * G; ++r) {
                    FicheMatch f;
                    f.EquipeA = f.OrigineA = TexteUtile(a.Case(2 * r - 1));
                    f.EquipeB = f.OrigineB = TexteUtile(a.Case(2 * r));
                    f.NumeroMatch() = static_cast<qint16>(r <= 2 * G ? (r - 1) % G + 1
                                                                     : 2 * (3 * G - r) + 1 + 2 * G * (L - 1));
                    Fichiers::Ecrire(NumeroFichier::Groupe, r, f);
                }
            }
            break;
        }
        case 4:
        case 6:
            NommerToursCoupe();
            PreparerTableauFinal();
            break;
        case 5:
            GroupeCourant = G + 1;
            OuvrirGroupe(1);
            AgencerClassementParPlaces();
            break;
        case 7: {
            Fichiers::Ouvrir(NumeroFichier::DiversP, CheminDansCompetition(QStringLiteral("DiversP")),
                             FichePhaseLibre::Longueur);
            int k = 0;
            for (const PhaseLibreEssai& p : d.libres) {
                ++k;
                FichePhaseLibre fiche;
                fiche.Nom[0] = p.nom;
                fiche.NbEquipes[0] = 2 * static_cast<qint32>(p.matchs.size());
                Fichiers::Ecrire(NumeroFichier::DiversP, k, fiche);
                GroupeCourant = G + k;
                OuvrirGroupe(1);
                for (int r = 1; r <= p.matchs.size(); ++r)
                    Fichiers::Ecrire(NumeroFichier::Groupe, r, p.matchs[r - 1]);
            }
            break;
        }
        default: break;
        }
    }

    std::unique_ptr<CompetitionEssai> m_essai;
};

// ---- The fixture of the screen's tests --------------------------------------------------

#include "matchgrid/jx.h"
#include "platform/Grille.h"
#include "support/DialoguesScriptes.h"

#include <QListWidget>
#include <gtest/gtest.h>

class EcranJx : public ::testing::Test
{
protected:
    std::unique_ptr<CompetitionJx> c;
    std::unique_ptr<jx> ecran;
    QStringList listeAccueil;
    int retours = 0;

    void SetUp() override
    {
        CompetitionsAccueil = [this] { return listeAccueil; };
        RetourAccueil = [this] { ++retours; };
    }

    void TearDown() override
    {
        ecran.reset();
        CompetitionsAccueil = {};
        RetourAccueil = {};
        ReinitialiserEtatCompetition();
        c.reset();
    }

    CompetitionJx& creer(const DescriptionEssai& d)
    {
        // One competition at a time: the one before goes with its folder.
        ecran.reset();
        ReinitialiserEtatCompetition();
        c.reset();
        c = std::make_unique<CompetitionJx>(d);
        return *c;
    }

    CompetitionJx& creer(int mode, int groupes, int equipes)
    {
        DescriptionEssai d;
        d.mode = mode;
        d.groupes = groupes;
        d.equipes = equipes;
        return creer(d);
    }

    jx& ouvrir()
    {
        ecran = std::make_unique<jx>();
        ecran->afficher();
        return *ecran;
    }

    QStringList entrees() const
    {
        QStringList l;
        for (int i = 0; i < ecran->lm->count(); ++i)
            l << ecran->lm->item(i)->text();
        return l;
    }

    // Shows the phase listed under that label.
    void montrer(const QString& libelle)
    {
        const int i = static_cast<int>(entrees().indexOf(libelle));
        ASSERT_GE(i, 0) << qPrintable(libelle);
        ecran->choisirPhase(i);
    }

    Grille& g() { return *ecran->G1; }
    int lignesVisibles()
    {
        int n = 0;
        for (int r = 1; r <= g().nombreLignes(); ++r)
            n += g().ligneMasquee(r) ? 0 : 1;
        return n;
    }
};
