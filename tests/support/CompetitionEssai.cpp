/*
 * Builds a competition on disk for a test and resets the store's shared globals around it. The
 * constructor clears the state, points the current-folder globals at a new temporary folder,
 * creates "<nom>~KVX" there and lets Remplir write the points, team and match files; lire and
 * ecrire then reach whole files of that folder by name.
 */
#include "support/CompetitionEssai.h"

#include "core/Competition.h"
#include "core/Enregistrements.h"
#include "core/Etat.h"
#include "core/Fichiers.h"

#include <QDir>
#include <QFile>

void ReinitialiserEtatCompetition()
{
    // Open files are closed before the competition is let go; the lines after put each global back
    // to its empty value, with group 1 as the current group.
    Fichiers::FermerTout();
    LacherCompetition();
    Fichiers::DefinirDossierLectureSeule(QString());
    CompetitionLectureSeule = false;
    RaisonLectureSeule.clear();
    ModeCompetition = 0;
    NbGroupes = 0;
    GroupeCourant = 1;
    NbEquipesGroupe = 0;
    CompetitionVerrouillee = false;
    NbPhases = 0;
    NbFichiersGroupes = 0;
    GroupeLibre = 0;
    NbToursCoupe = 0;
    TamponBareme = {};
    TamponPointsBonus = {};
    TamponParametres = {};
    TamponAgencement = {};
}

CompetitionEssai::CompetitionEssai(int mode, int groupes, int equipesParGroupe, int matchsParGroupe,
                                   const QString& nom)
{
    ReinitialiserEtatCompetition();
    DossierCourant = m_temp.chemin();
    // With the default name the folder is "Essai~KVX".
    DossierCompetition = nom + QStringLiteral("~KVX");
    NomCompetition = nom;
    m_dossier = m_temp.fichier(DossierCompetition);
    CheminCompetition = m_dossier;
    QDir().mkpath(m_dossier);

    Remplir(m_dossier, mode, groupes, equipesParGroupe, matchsParGroupe);
}

void CompetitionEssai::Remplir(const QString& dossier, int mode, int groupes, int equipesParGroupe,
                               int matchsParGroupe)
{
    // A file that cannot be opened is skipped without any error.
    auto ecrire = [&dossier](const QString& nom, const QByteArray& octets) {
        QFile f(dossier + u'/' + nom);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(octets);
    };
    Bareme b;
    b.PtsVictoire = 3; b.PtsNulVierge = 2; b.PtsDefaite = 1; b.ButsForfait = 3;
    b.NbGroupes = static_cast<qint16>(groupes);
    b.Mode[0] = static_cast<qint16>(mode);
    b.PtsVictoireTab = 2; b.PtsNulAvecButs = 2; b.PtsDefaiteTab = 1;
    ecrire(QStringLiteral("Points.XKV"), EncoderEnregistrement(b));

    int numero = 0;
    // Teams are numbered across groups: with 2 groups of 3 teams, group 1 holds teams 1 to 3 and
    // group 2 teams 4 to 6, in the files CLASSE01 and CLASSE02.
    for (int g = 1; g <= groupes; ++g) {
        const QString nn = QStringLiteral("%1").arg(g, 2, 10, QChar(u'0'));
        QByteArray equipes;
        for (int t = 1; t <= equipesParGroupe; ++t) {
            LigneClassement l;
            l.NomEquipe = QStringLiteral("Équipe %1.%2").arg(g).arg(t);
            l.Groupe = static_cast<qint16>(g);
            l.NumeroEquipe = static_cast<qint16>(++numero);
            equipes += EncoderEnregistrement(l);
        }
        ecrire(QStringLiteral("CLASSE") + nn, equipes);
        // Every match of a group opposes its teams 1 and 2; no Groupe file is written when no
        // match is asked.
        if (matchsParGroupe > 0) {
            QByteArray matchs;
            for (int m = 1; m <= matchsParGroupe; ++m) {
                FicheMatch f;
                f.EquipeA = QStringLiteral("Équipe %1.1").arg(g);
                f.EquipeB = QStringLiteral("Équipe %1.2").arg(g);
                f.NumeroMatch() = static_cast<qint16>(m);
                matchs += EncoderEnregistrement(f);
            }
            ecrire(QStringLiteral("Groupe") + nn, matchs);
        }
    }
}

QByteArray CompetitionEssai::lire(const QString& nom) const
{
    QFile f(fichier(nom));
    // A missing or unreadable file reads as empty, just like an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void CompetitionEssai::ecrire(const QString& nom, const QByteArray& octets) const
{
    QFile f(fichier(nom));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(octets);
}
