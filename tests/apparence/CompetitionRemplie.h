#pragma once

// A competition as a tournament day leaves it, for the windows to be seen
// with their data: every match of every phase played (the final phases
// between real teams), a shoot-out in the first final phase, cards and
// penalties, dates, times, pitches and the five officials of every match,
// the teams' cards and challenge points, twenty players a team with their
// goals and cards, a line-up for every match of every team, and club cards
// for the teams.
//
// The creation wizard makes the competition; the filled files of each kind
// of competition are made once per test program and written over the
// wizard's files of the next test that asks for the same kind.

#include "matchgrid/EssaiJx.h"
#include "support/Octets.h"

#include "core/Clubs.h"
#include "core/Compositions.h"

#include <QDir>
#include <QMap>

#include <tuple>

namespace remplie {

inline QString groupe(int p)
{
    return QStringLiteral("Groupe") + NumeroPhase(p);
}

template <class R> QVector<R> lireTout(const CompetitionJx& c, const QString& nom)
{
    return DecoderEnregistrements<R>(c.lire(nom));
}

template <class R> void ecrireTout(const CompetitionJx& c, const QString& nom, const QVector<R>& v)
{
    QByteArray o;
    for (const R& r : v)
        o += EncoderEnregistrement(r);
    c.ecrire(nom, o);
}

const QStringList& Officiels()
{
    static const QStringList n = {QStringLiteral("Dupont Jean"), QStringLiteral("Martin Paul"),
                                  QStringLiteral("Durand Luc"), QStringLiteral("Lefèvre Marc"),
                                  QStringLiteral("Moreau Éric")};
    return n;
}

const QStringList& Joueurs()
{
    static const QStringList n = {
        QStringLiteral("Bernard Thomas"), QStringLiteral("Petit Nicolas"),  QStringLiteral("Robert Julien"),
        QStringLiteral("Richard Hugo"),   QStringLiteral("Dubois Maxime"),  QStringLiteral("Laurent Antoine"),
        QStringLiteral("Simon Lucas"),    QStringLiteral("Michel Romain"),  QStringLiteral("Garcia Alexandre"),
        QStringLiteral("David Quentin"),  QStringLiteral("Bertrand Louis"), QStringLiteral("Roux Mathieu"),
        QStringLiteral("Vincent Léo"),    QStringLiteral("Fournier Adrien"), QStringLiteral("Morel Bastien"),
        QStringLiteral("Girard Théo"),    QStringLiteral("André Kevin"),    QStringLiteral("Mercier Florian"),
        QStringLiteral("Blanc Victor"),   QStringLiteral("Guérin Arthur")};
    return n;
}

// Fills the files of the competition `c` (made as `d` says, left open).
inline void Remplir(CompetitionJx& c, const DescriptionEssai& d)
{
    // The teams, with their cards and challenge points (some none at all).
    QStringList equipes;
    for (int g = 1; g <= d.groupes; ++g) {
        const QString nom = QStringLiteral("CLASSE") + NumeroPhase(g);
        QVector<LigneClassement> lignes = lireTout<LigneClassement>(c, nom);
        for (int t = 0; t < lignes.size(); ++t) {
            LigneClassement& l = lignes[t];
            equipes << TexteUtile(l.NomEquipe);
            if (t % 3 == 2)
                continue;
            l.CartonsRouges() = t % 2;
            l.CartonsJaunes() = 1 + (t + g) % 4;
            l.CartonsBlancs() = t % 2;
            l.PtsFairPlay() = 3 + 2 * t + g;
            l.PtsMeilleureEquipe() = 5 - t;
        }
        ecrireTout(c, nom, lignes);
    }

    // Every match played; the final phases between real teams, the first
    // match of the first one on a shoot-out.
    QMap<QString, int> matchsDeLEquipe;
    int suivante = 0;
    for (int p = 1; QFile::exists(c.fichier(groupe(p))); ++p) {
        QVector<FicheMatch> matchs = lireTout<FicheMatch>(c, groupe(p));
        for (int r = 1; r <= matchs.size(); ++r) {
            FicheMatch& m = matchs[r - 1];
            if (p > d.groupes) {
                m.EquipeA = equipes[suivante++ % equipes.size()];
                m.EquipeB = equipes[suivante++ % equipes.size()];
            }
            m.ScoreFinalA = QString::number((r + p) % 4);
            m.ScoreFinalB = QString::number(r % 3);
            if (p == d.groupes + 1 && r == 1) {
                m.ScoreInitialA = QStringLiteral("2");
                m.ScoreInitialB = QStringLiteral("2");
                m.ScoreFinalA = QStringLiteral("5");
                m.ScoreFinalB = QStringLiteral("4");
                m.TirsAuBut = QStringLiteral("P");
            }
            m.DateMatch() = QStringLiteral("%1/06/2027").arg(10 + p % 18, 2, 10, QChar(u'0'));
            m.Horaire = QStringLiteral("%1:30").arg(9 + r % 9, 2, 10, QChar(u'0'));
            m.Terrain = r % 2 ? QStringLiteral("Stade Nord") : QStringLiteral("Terrain annexe 2");
            m.Arbitre = Officiels()[0];
            for (int i = 0; i < 4; ++i)
                m.Officiels[static_cast<size_t>(i)] = Officiels()[i + 1];
            m.CartonsRouges() = static_cast<qint16>(r % 2);
            m.CartonsJaunes() = static_cast<qint16>(1 + r % 3);
            m.CartonsBlancs() = static_cast<qint16>(r % 2);
            m.PenaltysSiffles() = static_cast<qint16>(r % 3 == 0);
            for (const QString& e : {m.EquipeA, m.EquipeB})
                ++matchsDeLEquipe[TexteUtile(e).toUpper()];
        }
        ecrireTout(c, groupe(p), matchs);
    }

    // The players of every team, with their goals and cards, and a line-up
    // for each of its matches.
    QVector<JoueursEquipe> joueurs = lireTout<JoueursEquipe>(c, QStringLiteral("JoueursButeurs"));
    QVector<JoueursEquipe2> joueurs2 = lireTout<JoueursEquipe2>(c, QStringLiteral("JoueursButeurs2"));
    for (int n = 0; n < joueurs.size() && n < joueurs2.size(); ++n)
        for (int i = 0; i < Joueurs().size(); ++i) {
            const auto s = static_cast<size_t>(i);
            joueurs[n].Joueur[s] = Joueurs()[i];
            joueurs[n].Buts[s] = static_cast<qint16>((i + n) % 4 == 0 ? 1 + i % 3 : 0);
            joueurs[n].CartonsJaunes[s] = static_cast<qint16>(i % 5 == 1);
            joueurs[n].CartonsRouges[s] = static_cast<qint16>(i % 9 == 4);
            joueurs[n].PtsMeilleurJoueur[s] = static_cast<qint16>(i % 4);
            joueurs[n].PtsFairPlay[s] = static_cast<qint16>(i % 3);
            joueurs2[n].Licence[s] = QStringLiteral("%1").arg(2700000 + 100 * n + i);
        }
    ecrireTout(c, QStringLiteral("JoueursButeurs"), joueurs);
    ecrireTout(c, QStringLiteral("JoueursButeurs2"), joueurs2);
    for (const QString& e : std::as_const(equipes)) {
        QString f1, f2;
        ASSERT_TRUE(NomsFichiersComposition(e, f1, f2));
        QVector<CompoMatch> c1(matchsDeLEquipe.value(e.toUpper()));
        QVector<CompoMatch2> c2(c1.size());
        for (CompoMatch& m : c1) {
            for (int i = 0; i < 14; ++i) {
                const auto s = static_cast<size_t>(i);
                m.Joueur[s] = Joueurs()[i];
                m.Qualite[s] = i < 11 ? QStringLiteral("T") : QStringLiteral("R");
                m.Licence[s] = QStringLiteral("%1").arg(2700000 + i);
                m.Buts[s] = static_cast<qint16>(i == 9);
                m.CartonsJaunes[s] = static_cast<qint16>(i == 4);
                m.Note[s] = 6.5f;
            }
            m.Capitaine[0] = -1;
            m.Sorties[10] = 70;
            m.Entrees[11] = 70;
            m.Encadrement[0] = QStringLiteral("Roussel Alain");
        }
        ecrireTout(c, f1, c1);
        ecrireTout(c, f2, c2);
    }

    // A club card for every two teams.
    QVector<FicheClub> clubs;
    for (int i = 0; i < equipes.size(); i += 2) {
        FicheClub f;
        f.NomClub = QStringLiteral("Club de ") + equipes[i];
        f.Contact = Officiels()[i % Officiels().size()];
        f.Adresse1 = QStringLiteral("12 rue des Acacias");
        f.CodePostal = QStringLiteral("31000");
        f.Ville = QStringLiteral("Toulouse");
        f.Pays = QStringLiteral("France");
        f.TelPersonnel = QStringLiteral("05 61 22 33 44");
        f.Email = QStringLiteral("club%1@exemple.fr").arg(i);
        f.InviteLe = QStringLiteral("02/01/2027");
        f.Reponse = QStringLiteral("Oui");
        f.InscritLe = QStringLiteral("15/01/2027");
        f.FraisInscription = 150;
        f.Verse = 75.5f;
        f.EquipesEngagees[0] = equipes[i];
        if (i + 1 < equipes.size())
            f.EquipesEngagees[1] = equipes[i + 1];
        f.Encadrement[0] = QStringLiteral("Roussel Alain");
        clubs.push_back(f);
    }
    ecrireTout(c, QStringLiteral("LesClubs"), clubs);
}

// Fills `c`, just made as `d` says: the first time by filling it, then by
// writing over its files those of the first one.
inline void RemplirUneFois(CompetitionJx& c, const DescriptionEssai& d)
{
    static QMap<std::tuple<int, int, int>, QMap<QString, QByteArray>> faites;
    const auto cle = std::make_tuple(d.mode, d.groupes, d.equipes);
    if (const auto it = faites.constFind(cle); it != faites.cend()) {
        for (auto f = it->cbegin(); f != it->cend(); ++f)
            c.ecrire(f.key(), f.value());
        c.rouvrir();
        return;
    }
    Remplir(c, d);
    QMap<QString, QByteArray> f;
    for (const QString& nom : QDir(c.dossier()).entryList(QDir::Files))
        f.insert(nom, c.lire(nom));
    faites.insert(cle, f);
}

} // namespace remplie
