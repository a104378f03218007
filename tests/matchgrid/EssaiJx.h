#pragma once

// Competitions of every mode for the match grid's tests, made as the
// creation wizard makes them (its groups, then its competition-wide files
// and its final phases), and the fixture of the screen's tests. The
// competition is left open, group 1 current, as the main window leaves it
// before it shows the match grid.

#include "core/Competition.h"
#include "core/Demarrage.h"
#include "core/Enregistrements.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/PhasesLibres.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "home/Creation.h"
#include "support/CompetitionEssai.h"
#include "support/DialoguesScriptes.h"
#include "support/DossierTemporaire.h"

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

inline QString NumeroPhase(int p)
{
    return QStringLiteral("%1").arg(p, 2, 10, QChar(u'0'));
}

inline QByteArray LireFichierJx(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void EcrireFichierJx(const QString& chemin, const QByteArray& octets)
{
    QFile f(chemin);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(octets);
}

// The program folder of a test: the shipped pictures, help topics and
// messages, the program's settings files open.
inline void PreparerProgramme(const QString& dossier)
{
    for (const char* sous : {"images", "help"}) {
        const QString source = QStringLiteral(PEL_SOURCE_DATA_DIR "/") + QLatin1String(sous);
        QDir().mkpath(dossier + u'/' + QLatin1String(sous));
        for (const QString& f : QDir(source).entryList(QDir::Files))
            QFile::copy(source + u'/' + f, dossier + u'/' + QLatin1String(sous) + u'/' + f);
    }
    QFile::copy(QStringLiteral(PEL_SOURCE_DATA_DIR "/messages.txt"), dossier + QStringLiteral("/messages.txt"));
    Demarrer(dossier, dossier, dossier);
}

// Creates the competition in the folder of competitions as the creation
// wizard does (its groups, then its competition-wide files and its final
// phases), adds the free phases of mode 7, and returns its folder. Nothing
// of it stays open.
inline QString CreerCompetitionJx(const QString& dossierCompetitions, const DescriptionEssai& d)
{
    CompetitionEnCreation c;
    c.chemin = CreerDossierCompetition(dossierCompetitions, d.nom + QStringLiteral("~KVX"));
    c.nom = d.nom;
    c.mode = d.mode;
    c.G = d.groupes;
    c.T = d.equipes;
    c.allerRetour = d.allerRetour;
    int compteur = 0;
    for (int g = 1; g <= d.groupes; ++g) {
        QStringList noms;
        for (int t = 1; t <= d.equipes; ++t)
            noms << QStringLiteral("Équipe %1.%2").arg(g).arg(t);
        EcrireGroupe(c, g, noms, compteur);
    }
    EcrireFinCreation(c);
    FermerFichiersCompetition();

    for (int p = d.groupes + 1; !d.finales && p <= d.groupes + 10; ++p)
        QFile::remove(c.chemin + QStringLiteral("/Groupe") + NumeroPhase(p));
    if (d.mode == 7) {
        QByteArray libres;
        int k = 0;
        for (const PhaseLibreEssai& p : d.libres) {
            ++k;
            FichePhaseLibre fiche;
            fiche.Nom[0] = p.nom;
            fiche.NbEquipes[0] = 2 * static_cast<qint32>(p.matchs.size());
            libres += EncoderEnregistrement(fiche);
            QByteArray matchs;
            for (const FicheMatch& m : p.matchs)
                matchs += EncoderEnregistrement(m);
            EcrireFichierJx(c.chemin + QStringLiteral("/Groupe") + NumeroPhase(d.groupes + k), matchs);
        }
        EcrireFichierJx(c.chemin + QStringLiteral("/DiversP"), libres);
    }
    return c.chemin;
}

// A competition made in a folder of competitions of its own (which is
// also the program folder), left open as the main window leaves it before
// it shows the match grid.
class CompetitionJx
{
public:
    explicit CompetitionJx(const DescriptionEssai& d)
    {
        ReinitialiserEtatCompetition();
        PreparerProgramme(m_temp.chemin());
        m_dossier = CreerCompetitionJx(m_temp.chemin(), d);
        m_nom = d.nom;
        rouvrir();
        DialoguesDuTest().viderJournal();
    }

    QString racine() const { return m_temp.chemin(); }
    QString dossier() const { return m_dossier; }
    QString fichier(const QString& nom) const { return m_dossier + u'/' + nom; }
    QByteArray lire(const QString& nom) const { return LireFichierJx(fichier(nom)); }
    void ecrire(const QString& nom, const QByteArray& octets) const { EcrireFichierJx(fichier(nom), octets); }

    template <class R> R enregistrement(const QString& nom, int n) const
    {
        R r;
        DecoderEnregistrement(r, lire(nom).mid((n - 1) * R::Longueur, R::Longueur));
        return r;
    }
    Parametres parametresSurDisque() const { return enregistrement<Parametres>(QStringLiteral("Para.XKV"), 1); }

    // Changes the options of the open competition (written at once).
    void parametres(const std::function<void(Parametres&)>& changer)
    {
        changer(TamponParametres);
        Fichiers::Ecrire(NumeroFichier::Para, 1, TamponParametres);
    }

    // Rewrites match r of phase p through `changer`.
    void match(int p, int r, const std::function<void(FicheMatch&)>& changer)
    {
        FicheMatch f = lireMatch(p, r);
        changer(f);
        QByteArray o = lire(QStringLiteral("Groupe") + NumeroPhase(p));
        o.replace((r - 1) * FicheMatch::Longueur, FicheMatch::Longueur, EncoderEnregistrement(f));
        ecrire(QStringLiteral("Groupe") + NumeroPhase(p), o);
    }

    FicheMatch lireMatch(int p, int r) const { return enregistrement<FicheMatch>(QStringLiteral("Groupe") + NumeroPhase(p), r); }

    int nombreMatchs(int p) const
    {
        return static_cast<int>(lire(QStringLiteral("Groupe") + NumeroPhase(p)).size() / FicheMatch::Longueur);
    }

    // Opens the competition again, as the main window does before it shows
    // the match grid.
    void rouvrir()
    {
        DossierCourant = m_temp.chemin();
        DossierCompetition = m_nom + QStringLiteral("~KVX");
        NomCompetition = m_nom;
        OuvrirCompetition();
    }

private:
    DossierTemporaire m_temp;
    QString m_dossier;
    QString m_nom;
};

// ---- The fixture of the screen's tests --------------------------------------------------

#include "home/frmForm.h"
#include "matchgrid/jx.h"
#include "platform/Grille.h"

#include <QApplication>
#include <QListWidget>
#include <gtest/gtest.h>

class EcranJx : public ::testing::Test
{
protected:
    std::unique_ptr<CompetitionJx> c;
    std::unique_ptr<jx> ecran;
    std::unique_ptr<frmForm> accueil;

    void TearDown() override
    {
        ecran.reset();
        accueil.reset();
        ReinitialiserEtatCompetition();
        c.reset();
    }

    CompetitionJx& creer(const DescriptionEssai& d)
    {
        // One competition at a time: the one before goes with its folder.
        ecran.reset();
        accueil.reset();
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

    // The match grid shown straight away, without a main window.
    jx& ouvrir()
    {
        ecran = std::make_unique<jx>();
        ecran->afficher();
        return *ecran;
    }

    // The match grid shown by the main window's "Ouvrir", the competition
    // selected in its list.
    jx& ouvrirParLAccueil()
    {
        const QString nom = NomCompetition;
        ecran = std::make_unique<jx>();
        accueil = std::make_unique<frmForm>();
        accueil->show();
        QApplication::processEvents();
        for (int i = 0; i < accueil->fichier->count(); ++i)
            if (accueil->fichier->item(i)->text() == nom)
                accueil->SelectionnerCompetition(i);
        accueil->bt_Click(1);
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
