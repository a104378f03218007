#pragma once

// Helpers of the creation tests: a folder of competitions with the shipped
// message texts, and the records of the files a creation writes, read back
// straight from disk.

#include "core/Encodage.h"
#include "core/Enregistrements.h"
#include "core/Etat.h"
#include "core/Options.h"
#include "core/Textes.h"
#include "support/CompetitionEssai.h"
#include "support/DossierTemporaire.h"
#include "support/Octets.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QVector>

// An empty folder of competitions that is also the program folder, with
// messages.txt, and the shared state of no competition.
class DossierCreation
{
public:
    DossierCreation()
    {
        ReinitialiserEtatCompetition();
        QFile::copy(QStringLiteral(PEL_SOURCE_DATA_DIR "/messages.txt"), m_temp.fichier(QStringLiteral("messages.txt")));
        DossierCourant = m_temp.chemin();
        DossierCompetition.clear();
        NomCompetition.clear();
        NbMatchsGroupe = 0;
    }
    QString chemin() const { return m_temp.chemin(); }
    QString competition(const QString& nom) const { return m_temp.fichier(nom + QStringLiteral("~KVX")); }

private:
    DossierTemporaire m_temp;
};

inline QByteArray lireFichier(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QString nn(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0'));
}

template <class R> QVector<R> lireEnregistrements(const QString& chemin)
{
    return DecoderEnregistrements<R>(lireFichier(chemin));
}

inline QVector<FicheMatch> matchs(const QString& dossier, int phase)
{
    return lireEnregistrements<FicheMatch>(dossier + QStringLiteral("/Groupe") + nn(phase));
}

inline QVector<LigneClassement> equipes(const QString& dossier, int groupe)
{
    return lireEnregistrements<LigneClassement>(dossier + QStringLiteral("/CLASSE") + nn(groupe));
}

inline Parametres parametres(const QString& dossier)
{
    Parametres p;
    DecoderEnregistrement(p, lireFichier(dossier + QStringLiteral("/Para.XKV")));
    return p;
}

// "A / B" of a match, by the usable texts of its team fields.
inline QString affiche(const FicheMatch& f)
{
    return TexteUtile(f.EquipeA) + QStringLiteral(" / ") + TexteUtile(f.EquipeB);
}

inline QVector<int> numeros(const QVector<FicheMatch>& v)
{
    QVector<int> n;
    for (FicheMatch f : v)
        n.append(f.NumeroMatch());
    return n;
}

inline QStringList affiches(const QVector<FicheMatch>& v)
{
    QStringList l;
    for (const FicheMatch& f : v)
        l.append(affiche(f));
    return l;
}
