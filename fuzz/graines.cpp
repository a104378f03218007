// Writes the seeds of every fuzz target into the folder given: files made
// by the program's own creation (competitions of the seven modes), start-up
// (its settings files), grid saving and shipped texts.
//
//     graines <dossier>       -> <dossier>/fuzz_points/..., fuzz_classe/...
#include "Harnais.h"

#include "core/Competition.h"
#include "core/Encodage.h"
#include "core/Enregistrements.h"
#include "core/PhasesLibres.h"
#include "core/Textures.h"
#include "platform/Grille.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

QString racine;

void graine(const QString& cible, const QString& nom, const QByteArray& octets)
{
    const QString dossier = racine + u'/' + cible;
    QDir().mkpath(dossier);
    QFile f(dossier + u'/' + nom);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(octets);
}

QByteArray lire(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "graines <dossier>\n");
        return 2;
    }
    harnais::Preparer(true);
    racine = QString::fromLocal8Bit(argv[1]);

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
        fichier("fuzz_phases", NomFichierGroupe(mode == 3 ? 3 : 5));
        graine("fuzz_joueurs", m + "a", QByteArray(1, char(2 * mode)) + c.value("JoueursButeurs"));
        graine("fuzz_joueurs", m + "b", QByteArray(1, char(2 * mode + 1)) + c.value("JoueursButeurs2"));
        graine("fuzz_competition", m, harnais::EncoderConteneur(c));
    }

    // A free final phase of mode 7: its record of DiversP and its matches.
    {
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
    graine("fuzz_textures", "1", lire(harnais::DossierProgramme() + "/textures/textures.Qvr"));
    TableTextures t;
    t.Images[0] = QStringLiteral("01~255000000000000255");
    t.Images[1] = QStringLiteral("fond.jpg");
    t.Couleurs[1] = QStringLiteral("0255");
    t.Images[2] = QStringLiteral("16777215");
    graine("fuzz_textures", "2", EncoderEnregistrement(t));

    // Grids as the program saves them.
    {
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

    // The shipped texts.
    const QDir aide(QStringLiteral(PEL_SOURCE_DATA_DIR "/help"));
    for (const QString& f : aide.entryList({QStringLiteral("*.html")}, QDir::Files))
        graine("fuzz_aide", f, lire(aide.filePath(f)));
    graine("fuzz_messages", "1", QByteArray(1, '\x0b') + lire(QStringLiteral(PEL_SOURCE_DATA_DIR "/messages.txt")));
    return 0;
}
