#pragma once

// A competition of the benchmarks written as a new competition is: mode 1,
// `groupes` groups of `equipes` teams, every group played over two legs,
// laid out by the engine itself; then opened.

#include "core/Competition.h"
#include "core/Demarrage.h"
#include "core/Enregistrements.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "engine/Calendrier.h"
#include "engine/MatchsRetour.h"

#include <QDir>
#include <QFile>

inline void EcrireFichierBanc(const QString& chemin, const QByteArray& octets)
{
    QFile f(chemin);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(octets);
}

inline void PreparerCompetitionGroupes(const QString& racine, int groupes, int equipes)
{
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
    for (int g = 1; g <= groupes; ++g) {
        QByteArray lignes;
        for (int t = 1; t <= equipes; ++t) {
            LigneClassement l;
            l.NomEquipe = QStringLiteral("Équipe %1.%2").arg(g).arg(t);
            l.Groupe = static_cast<qint16>(g);
            l.NumeroEquipe = static_cast<qint16>((g - 1) * equipes + t);
            lignes += EncoderEnregistrement(l);
        }
        EcrireFichierBanc(CheminCompetition + u'/' + NomFichierClasse(g), lignes);
    }

    OuvrirCompetition();
    TamponParametres.fixerEntier(Parametres::AllerRetour, 1);
    Fichiers::Ecrire(NumeroFichier::Para, 1, TamponParametres);
    const int aller = equipes * (equipes - 1) / 2;
    for (int g = 1; g <= groupes; ++g) {
        GroupeCourant = g;
        OuvrirGroupe(1);
        for (int r = 1; r <= aller; ++r)
            Fichiers::Ecrire(NumeroFichier::Groupe, r, FicheMatch{});
        EcrireCalendrierGroupe();
        CreerMatchsRetour(aller);
    }
    OuvrirCompetition();
}
