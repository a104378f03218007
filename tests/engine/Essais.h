#pragma once

// Helpers of the engine's tests: phase files written straight to disk and
// read back byte for byte.

#include "core/AgencementTournoi.h"
#include "core/Enregistrements.h"
#include "support/CompetitionEssai.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// A match with its teams and scores, other fields as a new record has them.
inline FicheMatch fiche(const QString& a, const QString& b, const QString& fa = {}, const QString& fb = {},
                        const QString& ia = {}, const QString& ib = {}, const QString& tab = {})
{
    FicheMatch f;
    f.EquipeA = a;
    f.EquipeB = b;
    f.ScoreFinalA = fa;
    f.ScoreFinalB = fb;
    f.ScoreInitialA = ia;
    f.ScoreInitialB = ib;
    f.TirsAuBut = tab;
    return f;
}

inline LigneClassement ligneEquipe(const QString& nom, qint16 numero = 0)
{
    LigneClassement l;
    l.NomEquipe = nom;
    l.NumeroEquipe = numero;
    return l;
}

inline QString nn(int phase)
{
    return QStringLiteral("%1").arg(phase, 2, 10, QChar(u'0'));
}

template <class R> QByteArray encoder(const QVector<R>& enregistrements)
{
    QByteArray o;
    for (const R& r : enregistrements)
        o += EncoderEnregistrement(r);
    return o;
}

inline void ecrireMatchs(const CompetitionEssai& c, int phase, const QVector<FicheMatch>& matchs)
{
    c.ecrire(QStringLiteral("Groupe") + nn(phase), encoder(matchs));
}

inline void ecrireEquipes(const CompetitionEssai& c, int groupe, const QVector<LigneClassement>& equipes)
{
    c.ecrire(QStringLiteral("CLASSE") + nn(groupe), encoder(equipes));
}

// Record n of a file, decoded.
template <class R> R lireEnregistrement(const CompetitionEssai& c, const QString& nom, int n)
{
    R r;
    DecoderEnregistrement(r, c.lire(nom).mid((n - 1) * R::Longueur, R::Longueur));
    return r;
}

inline FicheMatch lireMatch(const CompetitionEssai& c, int phase, int n)
{
    return lireEnregistrement<FicheMatch>(c, QStringLiteral("Groupe") + nn(phase), n);
}

inline LigneClassement lireEquipe(const CompetitionEssai& c, int groupe, int n)
{
    return lireEnregistrement<LigneClassement>(c, QStringLiteral("CLASSE") + nn(groupe), n);
}

inline int nombreMatchs(const CompetitionEssai& c, int phase)
{
    return static_cast<int>(c.lire(QStringLiteral("Groupe") + nn(phase)).size() / FicheMatch::Longueur);
}

// An arrangement file holding only the default ranking criteria, so that
// opening the competition does not lay out its final phases.
inline void ecrireCriteres(const CompetitionEssai& c)
{
    Agencement a;
    for (int k = 1; k <= Agencement::NbCriteres; ++k) {
        a.Critere(k) = NomsCriteres()[k - 1];
        a.Sens(k) = SensCriteres()[k - 1];
        a.Actif(k) = QStringLiteral("1");
    }
    a.Case(65) = QStringLiteral("1");
    c.ecrire(QStringLiteral("Agencement du Tournoi"), EncoderEnregistrement(a));
}
