#pragma once

// Helpers of the standings tests: competitions whose groups, teams and
// results are written straight to disk, then opened as the program opens
// them.

#include "core/Competition.h"
#include "core/Encodage.h"
#include "core/Enregistrements.h"
#include "core/Etat.h"
#include "core/Options.h"
#include "support/CompetitionEssai.h"
#include "support/DialoguesScriptes.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QVector>

#include <gtest/gtest.h>

// A result of a group: the two teams by their index in the group (0 based)
// and the final scores ("" when not played).
struct Resultat
{
    int a, b;
    QString sa, sb;
};

// The six matches of a group of four in the order of the round robin:
// 1-2, 3-4, 1-3, 2-4, 1-4, 2-3.
inline QVector<Resultat> Tour4(const QStringList& scores)
{
    static const int paires[6][2] = {{0, 1}, {2, 3}, {0, 2}, {1, 3}, {0, 3}, {1, 2}};
    QVector<Resultat> r;
    for (int m = 0; m < 6; ++m) {
        const QStringList s = scores.value(m).split(u'-');
        r.append({paires[m][0], paires[m][1], s.value(0), s.value(1)});
    }
    return r;
}

// The groups of a competition of mode 1, written and opened: group g
// (from 1) has the teams noms[g - 1] and the results resultats[g - 1].
class CompetitionClassement
{
public:
    CompetitionClassement(const QVector<QStringList>& noms, const QVector<QVector<Resultat>>& resultats)
        : m_c(1, static_cast<int>(noms.size()), static_cast<int>(noms.value(0).size()))
    {
        QFile::copy(QStringLiteral(PEL_SOURCE_DATA_DIR "/messages.txt"),
                    m_c.temporaire().fichier(QStringLiteral("messages.txt")));
        int numero = 0;
        for (int g = 1; g <= noms.size(); ++g) {
            QByteArray equipes;
            for (const QString& n : noms[g - 1]) {
                LigneClassement l;
                l.NomEquipe = n;
                l.Groupe = static_cast<qint16>(g);
                l.NumeroEquipe = static_cast<qint16>(++numero);
                equipes += EncoderEnregistrement(l);
            }
            m_c.ecrire(QStringLiteral("CLASSE%1").arg(g, 2, 10, QChar(u'0')), equipes);
            QByteArray matchs;
            int m = 0;
            for (const Resultat& r : resultats.value(g - 1)) {
                FicheMatch f;
                f.EquipeA = noms[g - 1][r.a];
                f.EquipeB = noms[g - 1][r.b];
                f.ScoreFinalA = r.sa;
                f.ScoreFinalB = r.sb;
                f.NumeroMatch() = static_cast<qint16>(++m);
                matchs += EncoderEnregistrement(f);
            }
            m_c.ecrire(QStringLiteral("Groupe%1").arg(g, 2, 10, QChar(u'0')), matchs);
        }
        EXPECT_TRUE(OuvrirCompetition());
        GroupeCourant = 1;
        OuvrirGroupe(0);
        NbMatchsGroupe = static_cast<int>(resultats.value(0).size());
        // What the opening said (the layout of three groups) is not the test's.
        DialoguesDuTest().viderJournal();
    }

    const CompetitionEssai& essai() const { return m_c; }

    // A team record of a group as it is on disk.
    LigneClassement equipe(int g, int n) const
    {
        LigneClassement l;
        DecoderEnregistrement(l, m_c.lire(QStringLiteral("CLASSE%1").arg(g, 2, 10, QChar(u'0')))
                                     .mid((n - 1) * LigneClassement::Longueur, LigneClassement::Longueur));
        return l;
    }
    // Writes one team record back (counters entered by hand).
    void ecrireEquipe(int g, int n, const LigneClassement& l) const
    {
        const QString nom = QStringLiteral("CLASSE%1").arg(g, 2, 10, QChar(u'0'));
        QByteArray o = m_c.lire(nom);
        o.replace((n - 1) * LigneClassement::Longueur, LigneClassement::Longueur, EncoderEnregistrement(l));
        m_c.ecrire(nom, o);
    }
    // The options record as it is on disk.
    Parametres parametres() const
    {
        Parametres p;
        DecoderEnregistrement(p, m_c.lire(QStringLiteral("Para.XKV")));
        return p;
    }

private:
    CompetitionEssai m_c;
};

// Three groups of four, every match played (3 points a win, 2 a draw, 1 a
// defeat). By hand:
//   group 1: A1 9 (+6), B1 6 (-1), C1 5 (-1), D1 4 (-4)
//   group 2: A2 7 (+3), B2 6 (0), D2 6 (-1, won against B2), C2 5 (-2)
//   group 3: A3 9 (+11), C3 6 (-1), B3 5 (-4), D3 4 (-6)
inline const QVector<QStringList>& NomsTroisGroupes()
{
    static const QVector<QStringList> n = {{"A1", "B1", "C1", "D1"}, {"A2", "B2", "C2", "D2"},
                                           {"A3", "B3", "C3", "D3"}};
    return n;
}
inline const QVector<QVector<Resultat>>& ResultatsTroisGroupes()
{
    static const QVector<QVector<Resultat>> r = {
        Tour4({"2-0", "1-1", "1-0", "2-1", "3-0", "0-0"}),
        Tour4({"0-1", "2-2", "2-0", "0-1", "3-1", "1-1"}),
        Tour4({"4-0", "0-0", "2-0", "1-0", "5-0", "0-1"}),
    };
    return r;
}
