#pragma once

// The largest competition of the benchmarks: 150 teams in 10 groups of 15
// played twice (210 matches a group), laid out by the engine itself, every
// result entered. It is made once, in a temporary folder, and left open
// with group 1 current.

#include "core/Competition.h"
#include "core/Demarrage.h"
#include "core/Enregistrements.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "engine/Calendrier.h"
#include "engine/MatchsRetour.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace banc {

constexpr int Groupes = 10;
constexpr int Equipes = 15;
constexpr int MatchsAllerRetour = Equipes * (Equipes - 1);

inline void ecrireFichier(const QString& chemin, const QByteArray& octets)
{
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(octets) != octets.size()) {
        fprintf(stderr, "Écriture impossible : %s\n", qPrintable(chemin));
        std::exit(1);
    }
}

inline QString nn(int g)
{
    return QStringLiteral("%1").arg(g, 2, 10, QChar(u'0'));
}

inline QString nomEquipe(int t, int g)
{
    return QStringLiteral("Équipe %1 du groupe %2").arg(t).arg(g);
}

// Matches 1..n of the open phase played: pseudo-random scores from
// `graine`, the same from run to run.
inline void jouerMatchs(qint64 n, unsigned& graine)
{
    for (qint64 m = 1; m <= n; ++m) {
        Fichiers::Lire(NumeroFichier::Groupe, m, TamponFicheMatch);
        graine = graine * 1103515245u + 12345u;
        TamponFicheMatch.ScoreFinalA = QString::number((graine >> 16) % 5);
        TamponFicheMatch.ScoreFinalB = QString::number((graine >> 20) % 4);
        Fichiers::Ecrire(NumeroFichier::Groupe, m, TamponFicheMatch);
    }
}

class Competition
{
public:
    Competition()
    {
        DossierCourant = m_dossier.path();
        DossierProgramme = m_dossier.path();
        DossierCompetition = QStringLiteral("Banc~KVX");
        NomCompetition = QStringLiteral("Banc");
        QDir().mkpath(dossier());

        Bareme b;
        b.PtsVictoire = 3; b.PtsNulVierge = 2; b.PtsDefaite = 1; b.ButsForfait = 3;
        b.NbGroupes = Groupes; b.Mode[0] = 1;
        b.PtsVictoireTab = 2; b.PtsNulAvecButs = 2; b.PtsDefaiteTab = 1;
        ecrireFichier(fichier(QStringLiteral("Points.XKV")), EncoderEnregistrement(b));
        int numero = 0;
        for (int g = 1; g <= Groupes; ++g) {
            QByteArray equipes;
            for (int t = 1; t <= Equipes; ++t) {
                LigneClassement l;
                l.NomEquipe = nomEquipe(t, g);
                l.Groupe = static_cast<qint16>(g);
                l.NumeroEquipe = static_cast<qint16>(++numero);
                equipes += EncoderEnregistrement(l);
            }
            ecrireFichier(fichier(QStringLiteral("CLASSE") + nn(g)), equipes);
            QByteArray matchs;
            for (int m = 0; m < MatchsAllerRetour / 2; ++m)
                matchs += EncoderEnregistrement(FicheMatch{});
            ecrireFichier(fichier(QStringLiteral("Groupe") + nn(g)), matchs);
        }
        if (!OuvrirCompetition()) {
            fprintf(stderr, "Ouverture de la compétition impossible\n");
            std::exit(1);
        }

        for (int g = 1; g <= Groupes; ++g) {
            GroupeCourant = g;
            OuvrirGroupe(0);
            EcrireCalendrierGroupe();
            CreerMatchsRetour(MatchsAllerRetour / 2);
            jouerMatchs(MatchsAllerRetour, m_graine);
        }
        NbMatchsGroupe = MatchsAllerRetour;
        GroupeCourant = 1;
        OuvrirGroupe(0);
    }

    // A window measured may have taken the competition: it is let go and
    // its files closed before the folder goes.
    ~Competition()
    {
        LacherCompetition();
        FermerFichiersCompetition();
    }

    QString dossier() const { return m_dossier.path() + u'/' + DossierCompetition; }
    QString fichier(const QString& nom) const { return dossier() + u'/' + nom; }
    // A pseudo-random score of 0 .. modulo - 1, the same from run to run.
    QString score(int modulo)
    {
        m_graine = m_graine * 1103515245u + 12345u;
        return QString::number((m_graine >> 16) % modulo);
    }

private:
    QTemporaryDir m_dossier;
    unsigned m_graine = 7;
};

// Names the 60 players of every team of the competition in both player
// files, `compteurs(j1, j2, i, graine)` giving slot i its counters from a
// pseudo-random number, then opens the competition again with its player
// files.
template <class F> void ecrireJoueurs(const Competition& c, unsigned graine, F&& compteurs)
{
    QByteArray f1, f2;
    for (int t = 1; t <= Groupes * Equipes; ++t) {
        JoueursEquipe j1;
        JoueursEquipe2 j2;
        for (int i = 0; i < JoueursEquipe::NbJoueurs; ++i) {
            graine = graine * 1103515245u + 12345u;
            j1.Joueur[i] = QStringLiteral("Joueur %1 de l'équipe %2").arg((graine >> 8) % 997).arg(t);
            compteurs(j1, j2, i, graine);
        }
        f1 += EncoderEnregistrement(j1);
        f2 += EncoderEnregistrement(j2);
    }
    Fichiers::FermerTout();
    ecrireFichier(c.fichier(QStringLiteral("JoueursButeurs")), f1);
    ecrireFichier(c.fichier(QStringLiteral("JoueursButeurs2")), f2);
    CreerParametresGeneraux();
    OuvrirCompetition();
    CreerFichiersJoueurs();
}

} // namespace banc
