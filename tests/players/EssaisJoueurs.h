#pragma once

// Helpers of the players' tests: player records written straight into the
// two player files before the competition opens, read back byte for byte,
// and the competition opened with the program-wide options.

#include "core/Competition.h"
#include "core/Demarrage.h"
#include "core/Enregistrements.h"
#include "core/Etat.h"
#include "support/CompetitionEssai.h"

#include <QFile>
#include <QString>
#include <QVector>

namespace essais_joueurs {

// One player slot with its counters.
struct Joueur
{
    QString nom;
    qint16 buts = 0, csc = 0, fp = 0, mj = 0, cj = 0, cr = 0, cb = 0, j = 0, mg = 0;
    QString licence;
};

inline Joueur buteur(const QString& nom, qint16 buts)
{
    Joueur j;
    j.nom = nom;
    j.buts = buts;
    return j;
}

// A player with goals, fair-play points, yellow cards and goalkeeper points.
inline Joueur joueurCompte(const QString& nom, qint16 buts, qint16 fp, qint16 cj, qint16 mg)
{
    Joueur j = buteur(nom, buts);
    j.fp = fp;
    j.cj = cj;
    j.mg = mg;
    return j;
}

inline Joueur cartons(const QString& nom, qint16 jaunes)
{
    Joueur j;
    j.nom = nom;
    j.cj = jaunes;
    return j;
}

// Writes the players of team `numero` (slots from 1) into both player files
// of a competition of `equipes` teams; the other records stay empty.
inline void ecrireJoueurs(const CompetitionEssai& c, int equipes, int numero, const QVector<Joueur>& joueurs,
                          const QString& nomEquipe = {})
{
    QByteArray f1 = c.lire(QStringLiteral("JoueursButeurs"));
    QByteArray f2 = c.lire(QStringLiteral("JoueursButeurs2"));
    if (f1.size() < equipes * JoueursEquipe::Longueur)
        f1.append(QByteArray(equipes * JoueursEquipe::Longueur - f1.size(), '\0'));
    if (f2.size() < equipes * JoueursEquipe2::Longueur)
        f2.append(QByteArray(equipes * JoueursEquipe2::Longueur - f2.size(), '\0'));
    JoueursEquipe j1;
    JoueursEquipe2 j2;
    j1.NomEquipe = nomEquipe;
    for (int i = 0; i < joueurs.size(); ++i) {
        const Joueur& j = joueurs[i];
        j1.Joueur[i] = j.nom;
        j1.Buts[i] = j.buts;
        j1.PtsFairPlay[i] = j.fp;
        j1.PtsMeilleurJoueur[i] = j.mj;
        j1.CartonsJaunes[i] = j.cj;
        j1.CartonsRouges[i] = j.cr;
        j1.CartonsBlancs[i] = j.cb;
        j2.ButsContreSonCamp[i] = j.csc;
        j2.Jonglerie[i] = j.j;
        j2.PtsMeilleurGardien[i] = j.mg;
        j2.Licence[i] = j.licence;
    }
    f1.replace((numero - 1) * JoueursEquipe::Longueur, JoueursEquipe::Longueur, EncoderEnregistrement(j1));
    f2.replace((numero - 1) * JoueursEquipe2::Longueur, JoueursEquipe2::Longueur, EncoderEnregistrement(j2));
    c.ecrire(QStringLiteral("JoueursButeurs"), f1);
    c.ecrire(QStringLiteral("JoueursButeurs2"), f2);
}

template <class R> R lireRecord(const CompetitionEssai& c, const QString& fichier, int n)
{
    R r;
    DecoderEnregistrement(r, c.lire(fichier).mid((n - 1) * R::Longueur, R::Longueur));
    return r;
}

inline JoueursEquipe lireJoueurs(const CompetitionEssai& c, int numero)
{
    return lireRecord<JoueursEquipe>(c, QStringLiteral("JoueursButeurs"), numero);
}

inline JoueursEquipe2 lireJoueurs2(const CompetitionEssai& c, int numero)
{
    return lireRecord<JoueursEquipe2>(c, QStringLiteral("JoueursButeurs2"), numero);
}

// Opens the competition, its player files and the program-wide options
// (file 15), as the main window does.
inline bool ouvrir()
{
    QFile::copy(QStringLiteral(PEL_SOURCE_DATA_DIR "/messages.txt"), DossierProgramme + QStringLiteral("/messages.txt"));
    CreerParametresGeneraux();
    DossierImages = QStringLiteral(PEL_SOURCE_DATA_DIR) + QStringLiteral("/images/");
    if (!OuvrirCompetition())
        return false;
    CreerFichiersJoueurs();
    return true;
}

} // namespace essais_joueurs
