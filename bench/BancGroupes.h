#pragma once

// A competition of the benchmarks written as a new competition is: mode 1,
// `groupes` groups of `equipes` teams, every group played over two legs
// (or one, `retour` false), laid out by the engine itself; then opened.

#include "core/Competition.h"
#include "core/Controle.h"
#include "core/Demarrage.h"
#include "core/Enregistrements.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "engine/Calendrier.h"
#include "engine/MatchsRetour.h"

#include <QDir>
#include <QFile>
#include <QVector>

#include <cstdio>
#include <cstdlib>
#include <numeric>

inline void EcrireFichierBanc(const QString& chemin, const QByteArray& octets)
{
    QFile f(chemin);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(octets);
}

// Stops the benchmark program when the competition cannot be opened (the
// program refuses a competition beyond its limits: 150 teams, 50 groups, 24
// teams a group), instead of running on with its files closed.
inline void OuvrirCompetitionBanc(const QVector<int>& equipesParGroupe)
{
    if (!OuvrirCompetition()) {
        fprintf(stderr,
                "Ouverture de la compétition impossible : %d groupes, %d équipes (limites : %d groupes, %d équipes, "
                "%d par groupe)\n",
                int(equipesParGroupe.size()), int(std::accumulate(equipesParGroupe.begin(), equipesParGroupe.end(), 0)),
                Limites::Groupes, Limites::Equipes, Limites::EquipesGroupe);
        std::exit(1);
    }
}

// Groups of the sizes given, one element a group.
inline void PreparerCompetitionGroupes(const QString& racine, const QVector<int>& equipesParGroupe,
                                       bool retour = true)
{
    const int groupes = static_cast<int>(equipesParGroupe.size());
    Demarrer(racine, racine, racine);
    DossierCourant = racine;
    DossierCompetition = QStringLiteral("Banc~KVX");
    NomCompetition = QStringLiteral("Banc");
    CheminCompetition = racine + QStringLiteral("/Banc~KVX");
    QDir().mkpath(CheminCompetition);

    Bareme b;
    b.PtsVictoire = 3;
    b.PtsNulVierge = 1;
    b.ButsForfait = 3;
    b.NbGroupes = static_cast<qint16>(groupes);
    b.Mode[0] = 1;
    EcrireFichierBanc(CheminCompetition + QStringLiteral("/Points.XKV"), EncoderEnregistrement(b));
    int numero = 0;
    for (int g = 1; g <= groupes; ++g) {
        QByteArray lignes;
        for (int t = 1; t <= equipesParGroupe[g - 1]; ++t) {
            LigneClassement l;
            l.NomEquipe = QStringLiteral("Équipe %1.%2").arg(g).arg(t);
            l.Groupe = static_cast<qint16>(g);
            l.NumeroEquipe = static_cast<qint16>(++numero);
            lignes += EncoderEnregistrement(l);
        }
        EcrireFichierBanc(CheminCompetition + u'/' + NomFichierClasse(g), lignes);
    }

    OuvrirCompetitionBanc(equipesParGroupe);
    TamponParametres.fixerEntier(Parametres::AllerRetour, retour ? 1 : 0);
    Fichiers::Ecrire(NumeroFichier::Para, 1, TamponParametres);
    for (int g = 1; g <= groupes; ++g) {
        const int equipes = equipesParGroupe[g - 1];
        const int aller = equipes * (equipes - 1) / 2;
        GroupeCourant = g;
        OuvrirGroupe(1);
        for (int r = 1; r <= aller; ++r)
            Fichiers::Ecrire(NumeroFichier::Groupe, r, FicheMatch{});
        EcrireCalendrierGroupe();
        if (retour)
            CreerMatchsRetour(aller);
    }
    OuvrirCompetitionBanc(equipesParGroupe);
}

inline void PreparerCompetitionGroupes(const QString& racine, int groupes, int equipes, bool retour = true)
{
    PreparerCompetitionGroupes(racine, QVector<int>(groupes, equipes), retour);
}
