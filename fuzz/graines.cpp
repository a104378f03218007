// Writes the seeds of every fuzz target into the folder given: files made
// by the program's own creation (competitions of the seven modes), start-up
// (its settings files), grid saving and shipped texts.
//
//     graines <dossier>       -> <dossier>/fuzz_points/..., fuzz_classe/...
#include "Harnais.h"

#include "core/Clubs.h"
#include "core/Competition.h"
#include "core/Compositions.h"
#include "core/FichiersEtrangers.h"
#include "core/ListeNoms.h"
#include "engine/Compositions.h"
#include "live/AutresParametres.h"
#include "live/ReglagesChrono.h"
#include "core/Encodage.h"
#include "core/Fichiers.h"
#include "core/Enregistrements.h"
#include "core/PhasesLibres.h"
#include "core/Textures.h"
#include "platform/Grille.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

// The output folder from the command line: graine writes every seed under it, so it is set before
// the first call.
QString racine;

// Writes one seed at racine/cible/nom, making the folder first; when the file cannot be opened
// that seed is silently dropped.
void graine(const QString& cible, const QString& nom, const QByteArray& octets)
{
    const QString dossier = racine + u'/' + cible;
    QDir().mkpath(dossier);
    QFile f(dossier + u'/' + nom);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(octets);
}

// The whole file, or an empty array when it cannot be opened, so a settings file the start-up did
// not make gives an empty seed rather than an error.
QByteArray lire(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Each seed is made by the program's own writing code, not by hand, so each target starts from
// files its reader takes whole. Without a folder argument the usage goes to stderr and the exit
// code is 2.
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "graines <dossier>\n");
        return 2;
    }
    // Preparer(true) runs before anything is written: the base competitions, the settings files
    // and the test competition below all live in its folders.
    harnais::Preparer(true);
    racine = QString::fromLocal8Bit(argv[1]);

    // One round per competition mode, 1 to 7; a file the base competition of a mode lacks gives no
    // seed for that target.
    for (int mode = 1; mode <= 7; ++mode) {
        const QMap<QString, QByteArray>& c = harnais::CompetitionDeBase(mode);
        const QString m = QString::number(mode);
        auto fichier = [&](const QString& cible, const QString& nom) {
            if (c.contains(nom))
                graine(cible, m, c.value(nom));
        };
        fichier("fuzz_points", "Points.XKV");
        fichier("fuzz_ptsbonus", "PtsBonus.XKV");
        fichier("fuzz_classe", "CLASSE01");
        fichier("fuzz_groupe", "Groupe01");
        fichier("fuzz_agencement", "Agencement du Tournoi");
        fichier("fuzz_valeurs", "Para.XKV");
        // Mode 3 takes group file 3 and every other mode group file 5, the same pick fuzz_phases
        // makes from its input size (two groups or four, plus one).
        fichier("fuzz_phases", NomFichierGroupe(mode == 3 ? 3 : 5));
        // Each players seed starts with one chooser byte, 2*mode for the first file and 2*mode+1
        // for the second: mode 3 gives 6 and 7.
        graine("fuzz_joueurs", m + "a", QByteArray(1, char(2 * mode)) + c.value("JoueursButeurs"));
        graine("fuzz_joueurs", m + "b", QByteArray(1, char(2 * mode + 1)) + c.value("JoueursButeurs2"));
        // The whole base competition of the mode, packed in the container form that
        // DecoderConteneur reads back.
        graine("fuzz_competition", m, harnais::EncoderConteneur(c));
    }

    // A free final phase of mode 7: its record of DiversP and its matches.
    {
        // One phase record with its first name and team count set, and two match records; the seed
        // pairs DiversP with the match file of phase 5.
        FichePhaseLibre phase;
        phase.Nom[0] = QStringLiteral("Quarts");
        phase.NbEquipes[0] = 4;
        QByteArray matchs;
        const QStringList origines = {"1° Gr 1", "2° Gr 2", "V - 1", "P - 1"};
        for (int i = 0; i < 2; ++i) {
            FicheMatch f;
            f.NumeroMatch() = static_cast<qint16>(i + 1);
            f.OrigineA = origines[2 * i];
            f.OrigineB = origines[2 * i + 1];
            // Match 1 takes phase 0 for both its origins, match 2 takes phase 1.
            f.PhaseOrigineA() = f.PhaseOrigineB() = static_cast<qint16>(i);
            f.Places = QStringLiteral("1 et 2");
            matchs += EncoderEnregistrement(f);
        }
        // Mode 7 is made with four groups: the first free phase is phase 5.
        const int premiere = 5;
        graine("fuzz_phases_libres", "1",
               harnais::EncoderConteneur({{"DiversP", EncoderEnregistrement(phase)},
                                          {NomFichierGroupe(premiere), matchs}}));
    }

    // The settings files of the program folder, as the start-up made them.
    graine("fuzz_preferences", "1", lire(harnais::DossierProgramme() + "/Pelmaradine.XKV"));
    // The two settings files exactly as Preparer's start-up left them in the program folder; an
    // absent file gives an empty seed.
    graine("fuzz_textures", "1", lire(harnais::DossierProgramme() + "/textures/textures.Qvr"));
    // A table with a few entries filled by hand; its strings are written as they stand into the
    // second textures seed.
    TableTextures t;
    t.Images[0] = QStringLiteral("01~255000000000000255");
    t.Images[1] = QStringLiteral("fond.jpg");
    t.Couleurs[1] = QStringLiteral("0255");
    t.Images[2] = QStringLiteral("16777215");
    graine("fuzz_textures", "2", EncoderEnregistrement(t));

    // Grids as the program saves them.
    {
        // A 5 by 4 grid, header row 0 filled too, saved twice to the same path, once plainly and
        // once with the second argument true; each save is read back into its own seed.
        Grille g;
        g.definirNombreColonnes(5);
        g.definirNombreLignes(4);
        for (int c = 1; c <= 5; ++c)
            for (int l = 0; l <= 4; ++l)
                g.definirTexte(c, l, QStringLiteral("Case %1-%2").arg(c).arg(l));
        const QString chemin = harnais::DossierProgramme() + "/graine.SS7";
        g.enregistrer(chemin);
        graine("fuzz_grille", "1", lire(chemin));
        g.enregistrer(chemin, true);
        graine("fuzz_grille", "2", lire(chemin));
    }

    // The outside files of the clubs, line-ups, live settings and name
    // lists, each as the program writes it.
    {
        // A register of three cards, written by the register's own writing.
        harnais::OuvrirEssai(1);
        // The test competition opened above holds LesClubs; the three cards go through
        // RegistreClubs so that the file has the layout the program gives it.
        RegistreClubs registre;
        for (int k = 1; k <= 3; ++k) {
            FicheClub f;
            f.NomClub = QStringLiteral("Club n° %1").arg(k);
            f.Contact = QStringLiteral("Jean Dupré");
            f.Ville = QStringLiteral("Liège");
            f.InviteLe = QStringLiteral("15/06/2031");
            f.Reponse = k == 2 ? QStringLiteral("Non") : QStringLiteral("Oui");
            f.FraisInscription = 125.5f * k;
            f.Verse = 100;
            f.EquipesEngagees[0] = QStringLiteral("Équipe 1.%1").arg(k);
            f.Encadrement[0] = QStringLiteral("Entraîneur %1").arg(k);
            f.Effectifs = {2, 15, 17, 0, 0, 0};
            f.Divers[1] = QStringLiteral("Mme");
            registre.ecrire(k, f);
        }
        const QByteArray clubs = lire(harnais::DossierEssai() + "/LesClubs");
        // The same register under chooser bytes 0 and 1.
        graine("fuzz_clubs", "1", QByteArray(1, '\0') + clubs);
        graine("fuzz_clubs", "2", QByteArray(1, '\1') + clubs);

        // The line-ups of three matches of a team, saved as the line-up
        // window saves its grid.
        const QString equipe = QStringLiteral("Équipe 1.1");
        // Seeds come only when the team's line-up files open; each of three matches gets 14 rows,
        // the first 11 marked T and the others R.
        if (OuvrirCompositions(equipe)) {
            for (int n = 1; n <= 3; ++n) {
                TableComposition t;
                t.entraineur = QStringLiteral("Coach");
                for (int i = 0; i < 14; ++i) {
                    LigneComposition& l = t.lignes[static_cast<size_t>(i)];
                    l[ColCompo::Nom] = QStringLiteral("Joueur %1").arg(i + 1);
                    l[ColCompo::Qualite] = i < 11 ? QStringLiteral("T") : QStringLiteral("R");
                    l[ColCompo::Buts] = QString::number((i + n) % 3);
                    l[ColCompo::CJ] = i == 4 ? QStringLiteral("1") : QString();
                    l[ColCompo::Notes] = QStringLiteral("6,5");
                    l[ColCompo::FP] = QStringLiteral("2");
                    l[ColCompo::Licences] = QStringLiteral("L%1").arg(1000 + i);
                    l.capitaine = i == 0;
                }
                EnregistrerComposition(n, t);
            }
            // The files are closed before lire reads them back, so what EnregistrerComposition
            // wrote is read as the program leaves it.
            Fichiers::FermerTout();
            const QByteArray c1 = lire(harnais::DossierEssai() + "/Compo_" + equipe);
            const QByteArray c2 = lire(harnais::DossierEssai() + "/Compo2_" + equipe);
            QByteArray g;
            // Two bytes, low byte first, give the length of the first file before both files: a
            // first file of 300 bytes gives 0x2C then 0x01.
            g.append(char(c1.size() & 0xFF));
            g.append(char((c1.size() >> 8) & 0xFF));
            graine("fuzz_compositions", "1", g + c1 + c2);
        }
        harnais::FermerEssai();

        // The person files of a club: records encoded as every record is.
        QByteArray personnes;
        // Three persons, one with an empty first name and one team in lower case, encoded as any
        // record.
        const char* noms[][3] = {{"Dupont", "Jean", "Seniors A"}, {"Martin", "", "seniors b"},
                                 {"Lefèvre", "Zoé", "Vétérans"}};
        for (const auto& n : noms) {
            FichePersonne p;
            p.Nom = QString::fromUtf8(n[0]);
            p.Prenom = QString::fromUtf8(n[1]);
            p.Equipe = QString::fromUtf8(n[2]);
            personnes += EncoderEnregistrement(p);
        }
        graine("fuzz_personnes", "1", QByteArray(1, '\0') + personnes);
        // In fuzz_personnes 0x0e picks name 14 % 4 = 2, and both 14 & 4 and 14 & 8 are set: that
        // name in capitals, the check box on. Only two records and 500 bytes more are kept.
        graine("fuzz_personnes", "2", QByteArray(1, '\x0e') + personnes.left(2 * FichePersonne::Longueur + 500));

        // The live settings as a first opening writes them.
        OuvrirReglagesChrono(QSize(19200, 14400));
        // The first opening writes both settings files; FermerTout closes them before they are
        // read back.
        OuvrirAutresParametres();
        Fichiers::FermerTout();
        const QByteArray chrono = lire(harnais::DossierProgramme() + "/Chrono.XKV");
        const QByteArray tableau = lire(harnais::DossierProgramme() + "/Autres Parametres.XKV");
        graine("fuzz_chrono", "1", chrono);
        graine("fuzz_tableau", "1", tableau);
        // A record and more, which no settings file is.
        graine("fuzz_chrono", "2", chrono + chrono.left(100));
        // Each file is followed by its own first 100 bytes.
        graine("fuzz_tableau", "2", tableau + tableau.left(100));

        // Three name lists.
        QByteArray listes;
        // Three lists of 4, 8 and 12 names, filled from index 1.
        for (int k = 1; k <= 3; ++k) {
            ListeNoms l;
            for (int i = 1; i <= 4 * k; ++i)
                l.Nom[static_cast<size_t>(i)] = QStringLiteral("Nom %1.%2").arg(k).arg(i);
            listes += EncoderEnregistrement(l);
        }
        graine("fuzz_listes_noms", "1", QByteArray(1, '\0') + listes);
        graine("fuzz_listes_noms", "2", QByteArray(1, '\1') + listes);
        // Chooser byte 3 over a single list and 100 bytes of the next.
        graine("fuzz_listes_noms", "3", QByteArray(1, '\3') + listes.left(ListeNoms::Longueur + 100));
    }

    // The shipped texts.
    const QDir aide(QStringLiteral(PEL_SOURCE_DATA_DIR "/help"));
    // Each help page becomes a seed under its own file name.
    for (const QString& f : aide.entryList({QStringLiteral("*.html")}, QDir::Files))
        graine("fuzz_aide", f, lire(aide.filePath(f)));
    // fuzz_messages reads 0x0b as 11 % 50 = 11 and looks for the block between the markers 011 and
    // 012.
    graine("fuzz_messages", "1", QByteArray(1, '\x0b') + lire(QStringLiteral(PEL_SOURCE_DATA_DIR "/messages.txt")));
    return 0;
}
