// Opening a competition, its settings files, its phases and its player files.

#include "core/AgencementTournoi.h"
#include "core/Competition.h"
#include "core/Erreur.h"
#include "core/Etat.h"
#include "core/FichierSur.h"
#include "core/Fichiers.h"
#include "core/Messages.h"
#include "core/PhaseGardee.h"
#include "core/Textes.h"
#include "support/CompetitionEssai.h"
#include "support/DialoguesScriptes.h"
#include "support/TempsDossier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <vector>

namespace {

// Lists every entry of a folder, hidden ones included and dot entries left out, sorted by name, so
// that two listings taken before and after a step can be compared to prove that the step made or
// removed nothing.
QStringList contenu(const QString& dossier)
{
    return QDir(dossier).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

} // namespace

// ---- Opening --------------------------------------------------------------------------

TEST(OuvrirCompetition, OuvreChaqueFichierEtCreeLesManquants)
{
    // The checks below match these four arguments to mode 1, two groups, four teams per group and
    // six records in the first phase's match file.
    CompetitionEssai c(1, 2, 4, 6);
    // The lock is set before a first opening that finds no Para.XKV: the opening makes the options
    // file with its defaults and the lock is expected gone afterwards.
    PoserVerrou(c.dossier());
    ASSERT_TRUE(OuvrirCompetition());
    // No dialog of any kind is expected; on failure the summary of the journal is printed to show
    // what was asked.
    EXPECT_EQ(DialoguesDuTest().journal().size(), 0) << DialoguesDuTest().resume().toStdString();

    EXPECT_EQ(CheminCompetition, c.dossier());
    EXPECT_EQ(ModeCompetition, 1);
    EXPECT_EQ(NbGroupes, 2);
    EXPECT_EQ(GroupeCourant, 1);
    EXPECT_EQ(NbEquipesGroupe, 4);
    EXPECT_EQ(NbFichiersGroupes, 2);
    EXPECT_EQ(NbPhases, 2);
    EXPECT_EQ(TamponBareme.PtsVictoire, 3);
    // File numbers 1, 2, 3, 5, 6 and 20 are open after opening; 4 is not in the list.
    for (int n : {1, 2, 3, 5, 6, 20})
        EXPECT_TRUE(Fichiers::EstOuvert(n)) << n;
    // File 3 is the match file of phase 1, named with a two-digit number, and holds the six
    // records made for the test.
    EXPECT_EQ(QFileInfo(Fichiers::Chemin(3)).fileName(), QStringLiteral("Groupe01"));
    EXPECT_EQ(Fichiers::NombreEnregistrements(3), 6);

    // Para.XKV made with its defaults, no old copy, the lock gone.
    EXPECT_EQ(c.lire(QStringLiteral("Para.XKV")), EncoderEnregistrement(ParametresParDefaut()));
    // No PARA.ANC appears because there was no earlier Para.XKV to keep.
    EXPECT_FALSE(QFile::exists(c.fichier(QStringLiteral("PARA.ANC"))));
    EXPECT_FALSE(DossierVerrouille(c.dossier()));
    EXPECT_FALSE(CompetitionVerrouillee);
    // The default time step of the options is 15.
    EXPECT_EQ(TamponParametres.entier(Parametres::PasHoraire), 15);
    // PtsBonus.XKV made with every rule off.
    EXPECT_EQ(c.lire(QStringLiteral("PtsBonus.XKV")), QByteArray(88, '\0'));
    // "Agencement du Tournoi" made with its defaults.
    EXPECT_EQ(c.lire(QStringLiteral("Agencement du Tournoi")).size(), 20 * 3750);
    EXPECT_EQ(TexteUtile(TamponAgencement.Critere(1)), QStringLiteral("Points"));

    // Locked folder with its options present: opens locked.
    Fichiers::FermerTout();
    // Now Para.XKV exists, so the lock set here is kept and the competition opens locked.
    PoserVerrou(c.dossier());
    ASSERT_TRUE(OuvrirCompetition());
    EXPECT_TRUE(CompetitionVerrouillee);
    EXPECT_TRUE(DossierVerrouille(c.dossier()));
}

TEST(OuvrirCompetition, DossierIntrouvableNeCreeRien)
{
    // Two folder names that cannot be found: one naming an absent folder and one empty; each must
    // fail the same way.
    for (const QString& nom : {QStringLiteral("Absente~KVX"), QString()}) {
        CompetitionEssai c(1, 2, 4);
        // Snapshot of the current folder, compared after the failed opening to show that nothing
        // was created there.
        const QStringList avant = contenu(DossierCourant);
        DossierCompetition = nom;
        NomCompetition = QStringLiteral("Absente");
        EXPECT_FALSE(OuvrirCompetition());
        ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
        const DialogueAffiche& b = DialoguesDuTest().dernier();
        EXPECT_EQ(b.texte, QStringLiteral("Le chemin suivant : ") + DossierCourant
                               + QStringLiteral(" et (ou) le nom de la compétition \"Absente\" n'a ou n'ont pas "
                                                "été trouvé.\r\n\r\nVeuillez vérifier svp."));
        EXPECT_EQ(b.titre, QStringLiteral("Pelmaradine"));
        EXPECT_EQ(b.icone, Icone::Aucune);
        EXPECT_EQ(b.boutons, Boutons::Ok);
        // Neither folder changes: the competition folder still holds only the three files the
        // fixture wrote, with no options, bonus or arrangement file made.
        EXPECT_EQ(contenu(DossierCourant), avant);
        EXPECT_EQ(contenu(c.dossier()), QStringList({"CLASSE01", "CLASSE02", "Points.XKV"}));
        // Clearing the journal keeps the count of exactly one message true for the next pass of
        // the loop.
        DialoguesDuTest().viderJournal();
    }
}

TEST(OuvrirCompetition, UneCompetitionInaccessibleNeTouchePasLaPrecedente)
{
    // Competition A is opened first, so its files hold the shared file numbers when the opening of
    // B fails.
    CompetitionEssai a(1, 2, 4, 6, QStringLiteral("A"));
    ASSERT_TRUE(OuvrirCompetition());
    // Bytes of A's first phase file, kept to show they are untouched after the failed write below.
    const QByteArray groupe = a.lire(QStringLiteral("Groupe01"));

    // B is not there: nothing of A stays reachable through the shared numbers.
    DossierCompetition = QStringLiteral("B~KVX");
    NomCompetition = QStringLiteral("B");
    // Opening B fails and closes the numbers A held, players' files 4 and 11 included.
    EXPECT_FALSE(OuvrirCompetition());
    for (int n : {1, 2, 3, 4, 5, 6, 11, 20})
        EXPECT_FALSE(Fichiers::EstOuvert(n)) << n;
    // A write through number 3 throws Erreur instead of reaching A's Groupe01.
    EXPECT_THROW(Fichiers::Ecrire(3, 1, FicheMatch{}), Erreur);
    EXPECT_EQ(a.lire(QStringLiteral("Groupe01")), groupe);
}

TEST(OuvrirCompetition, ModeManquantDemandeEtEnregistre)
{
    // Mode 0 is read as no mode, so the opening asks for one.
    CompetitionEssai c(0, 2, 4);
    DialoguesScriptes& d = DialoguesDuTest();
    // The first answer, 5, is not kept: a second prompt follows and its answer, 2, becomes the
    // mode; two beeps are recorded.
    d.prevoirSaisie(QStringLiteral("5"));
    d.prevoirSaisie(QStringLiteral("2"));
    ASSERT_TRUE(OuvrirCompetition());
    const QVector<DialogueAffiche> saisies = d.journal(GenreDialogue::Saisie);
    ASSERT_EQ(saisies.size(), 2);
    // The prompt text is built from messages 011 and 012, offers 1 as its default and uses help
    // context 1.
    EXPECT_EQ(saisies[0].texte, LireMessage(QStringLiteral("011"), QStringLiteral("012")));
    EXPECT_EQ(saisies[0].titre, TitreProgramme);
    EXPECT_EQ(saisies[0].defaut, QStringLiteral("1"));
    EXPECT_EQ(saisies[0].contexteAide, 1);
    EXPECT_EQ(d.bips(), 2);
    EXPECT_EQ(ModeCompetition, 2);
    // Bytes 12 and 13 of Points.XKV hold the mode as a little-endian 16-bit value: 2 is stored as
    // 02 00.
    EXPECT_EQ(c.lire(QStringLiteral("Points.XKV")).mid(12, 2), QByteArray("\x02\x00", 2));

    // Kept for the next opening.
    Fichiers::FermerTout();
    d.viderJournal();
    // The mode written at the first opening is read back, so no prompt appears.
    ASSERT_TRUE(OuvrirCompetition());
    EXPECT_EQ(d.nombre(GenreDialogue::Saisie), 0);
    EXPECT_EQ(ModeCompetition, 2);
}

TEST(OuvrirCompetition, QuestionsAnnuleesRendentFaux)
{
    {
        CompetitionEssai c(0, 2, 4);
        // Cancelling the mode prompt fails the opening before anything is written: the mode bytes
        // stay zero and Para.XKV is not made.
        DialoguesDuTest().prevoirAnnulationSaisie();
        EXPECT_FALSE(OuvrirCompetition());
        EXPECT_EQ(c.lire(QStringLiteral("Points.XKV")).mid(12, 2), QByteArray(2, '\0'));
        EXPECT_FALSE(QFile::exists(c.fichier(QStringLiteral("Para.XKV"))));
    }
    {
        // Zero groups is read as no group count, so the opening asks for one.
        CompetitionEssai c(1, 0, 4);
        DialoguesScriptes& d = DialoguesDuTest();
        d.viderJournal();
        // The answer 0 is not taken and leads to a second prompt; the empty second answer then
        // fails the opening.
        d.prevoirSaisie(QStringLiteral("0"));
        d.prevoirSaisie(QString());
        EXPECT_FALSE(OuvrirCompetition());
        const QVector<DialogueAffiche> saisies = d.journal(GenreDialogue::Saisie);
        ASSERT_EQ(saisies.size(), 2);
        EXPECT_EQ(saisies[0].texte, QStringLiteral("Le programme n'a pas pu déterminer le nombre de groupes.\r\n\r\n"
                                                   "Veuillez indiquez le nombre de groupes de ce tournoi  (Essai)\r\n\r\n"));
        // Unlike the mode prompt, the group-count prompt offers no default.
        EXPECT_EQ(saisies[0].defaut, QString());
    }
    {
        CompetitionEssai c(1, 0, 4);
        // A valid answer of 3 is kept in memory and written to bytes 10 and 11 of Points.XKV as 03
        // 00.
        DialoguesDuTest().prevoirSaisie(QStringLiteral("3"));
        EXPECT_TRUE(OuvrirCompetition());
        EXPECT_EQ(NbGroupes, 3);
        EXPECT_EQ(c.lire(QStringLiteral("Points.XKV")).mid(10, 2), QByteArray("\x03\x00", 2));
    }
}

TEST(OuvrirCompetition, EtapeEnEchecRendFauxAvecLaBoiteDErreur)
{
    CompetitionEssai c(1, 2, 4);
    // The disk is full: the arrangement file cannot be made.
    FichierSur::PanneSimulee = [](const QString& chemin) {
        return chemin.endsWith(QStringLiteral("Agencement du Tournoi")) ? ENOSPC : 0;
    };
    EXPECT_FALSE(OuvrirCompetition());
    // Removing the fault hook keeps it from reaching the later tests.
    FichierSur::PanneSimulee = nullptr;
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    const DialogueAffiche& b = DialoguesDuTest().dernier();
    EXPECT_EQ(b.texte, QStringLiteral("Une erreur est survenue lors de l'ouverture de votre compétitton.\r\n\r\n"
                                      "Veuillez vérifier svp."));
    EXPECT_EQ(b.icone, Icone::Exclamation);
    EXPECT_EQ(b.titre, TitreProgramme);
    // A failed step leaves every file number that a good opening opens closed again.
    for (int n : {1, 2, 3, 5, 6, 20})
        EXPECT_FALSE(Fichiers::EstOuvert(n)) << n;
}

TEST(OuvrirCompetition, CriteresMalFormesRemisParDefaut)
{
    CompetitionEssai c(1, 2, 4);
    ASSERT_TRUE(OuvrirCompetition());
    Agencement a;
    // Criterion 8 is set to "-", which is no criterion name, and cell 40 to a custom text, both
    // written back to record 1 of file 5.
    Fichiers::Lire(5, 1, a);
    a.Critere(8) = QStringLiteral("-");
    a.Case(40) = QStringLiteral("garde");
    Fichiers::Ecrire(5, 1, a);
    Fichiers::FermerTout();

    // "-" is no criterion name: the arrangement file's own check puts the
    // default criteria back before the opening looks at them.
    ASSERT_TRUE(OuvrirCompetition());
    // Only the criteria are put back to their defaults: criterion 8 reads "Défaites" while cell 40
    // keeps "garde".
    EXPECT_EQ(TexteUtile(TamponAgencement.Critere(8)), QStringLiteral("Défaites"));
    EXPECT_EQ(TexteUtile(TamponAgencement.Case(40)), QStringLiteral("garde"));
    Fichiers::FermerTout();
    // A third opening still reads "Défaites", so the reset was written to the file and not only to
    // memory.
    ASSERT_TRUE(OuvrirCompetition());
    EXPECT_EQ(TexteUtile(TamponAgencement.Critere(8)), QStringLiteral("Défaites"));
}

// ---- Settings files ------------------------------------------------------------------

TEST(ParametresCompetition, ReinitialiserGardeLAncienFichierOctetPourOctet)
{
    CompetitionEssai c(1, 2, 4);
    Parametres p = ParametresParDefaut();
    // Options with values away from the defaults, so the copy in PARA.ANC can be told from the new
    // defaults.
    p.fixerEntier(Parametres::AllerRetour, 1);
    p.fixerTexte(Parametres::DureeMatch, QStringLiteral("01:30:00"));
    QByteArray ancien = EncoderEnregistrement(p);
    // Byte 1290 lies in the filler of the 1296-byte record; changing it shows the copy keeps bytes
    // that decoding would not.
    ancien[1290] = 'z';   // the filler comes along too
    c.ecrire(QStringLiteral("Para.XKV"), ancien);
    // An older PARA.ANC already present, to show it is replaced.
    c.ecrire(QStringLiteral("PARA.ANC"), QByteArray("older copy"));
    PoserVerrou(c.dossier());
    CompetitionVerrouillee = true;

    // Resetting copies the old Para.XKV byte for byte into PARA.ANC, writes the defaults, drops
    // the lock on disk and in memory, and leaves file 6 open.
    CreerParametresCompetition();
    EXPECT_EQ(c.lire(QStringLiteral("PARA.ANC")), ancien);
    const QByteArray neuf = c.lire(QStringLiteral("Para.XKV"));
    EXPECT_EQ(neuf.size(), 1296);
    EXPECT_EQ(neuf, EncoderEnregistrement(ParametresParDefaut()));
    EXPECT_EQ(TamponParametres.entier(Parametres::AllerRetour), 0);
    EXPECT_TRUE(TamponParametres.vide(Parametres::MasquerTraits));
    EXPECT_FALSE(CompetitionVerrouillee);
    EXPECT_FALSE(DossierVerrouille(c.dossier()));
    EXPECT_TRUE(Fichiers::EstOuvert(6));
}

TEST(ParametresCompetition, PtsBonusRemisAZero)
{
    CompetitionEssai c(1, 2, 4);
    // A bonus rule switched on with points and a threshold, so the reset has something to clear.
    PointsBonus b;
    b.Points[0] = 2.0f;
    b.Actif[0] = 1;
    b.Seuil[10] = 4;
    c.ecrire(QStringLiteral("PtsBonus.XKV"), EncoderEnregistrement(b));
    CreerPtsBonus();
    // The reset bonus file is 88 zero bytes, and the buffer in memory shows the rule off.
    EXPECT_EQ(c.lire(QStringLiteral("PtsBonus.XKV")), QByteArray(88, '\0'));
    EXPECT_EQ(TamponPointsBonus.Actif[0], 0);
}

// ---- Phases -----------------------------------------------------------------------

TEST(OuvrirGroupe, PhaseRameneeDansLesBornesDuMode)
{
    // Each case gives the mode, group count, cup rounds, requested phase and the phase expected
    // after clamping.
    struct Cas { int mode, groupes, tours, demande, attendu; };
    // For example, mode 1 with four groups keeps phases 1 to 6 (9 becomes 6, 0 and -3 become 1);
    // mode 4 with two groups and three rounds caps at 5; mode 7 caps at 1000; modes 0 and 9 with
    // three groups cap at 3.
    const Cas cas[] = {
        {1, 4, 0, 9, 6}, {1, 4, 0, 0, 1}, {1, 4, 0, -3, 1}, {1, 4, 0, 6, 6},
        {2, 4, 0, 9, 7}, {3, 2, 0, 9, 7}, {5, 3, 0, 9, 4},
        {4, 2, 3, 6, 5}, {6, 2, 4, 9, 6}, {4, 2, 3, 4, 4},
        {7, 3, 0, 1000, 1000}, {7, 3, 0, 1001, 1000}, {7, 3, 0, 150, 150},
        {0, 3, 0, 5, 3}, {9, 3, 0, 5, 3},
    };
    for (const Cas& k : cas) {
        CompetitionEssai c(k.mode, k.groupes, 4, 2);
        ModeCompetition = k.mode;
        NbGroupes = k.groupes;
        NbToursCoupe = k.tours;
        GroupeCourant = k.demande;
        // Passing 1 creates the match file of the clamped phase, which is checked by name below.
        OuvrirGroupe(1);
        EXPECT_EQ(GroupeCourant, k.attendu) << "mode " << k.mode << ", phase " << k.demande;
        // Numbers below 10 are padded to two digits, so 6 gives "Groupe06" while 150 and 1000 are
        // used as they stand.
        const QString nn = k.attendu < 10 ? QStringLiteral("0%1").arg(k.attendu) : QString::number(k.attendu);
        EXPECT_EQ(QFileInfo(Fichiers::Chemin(3)).fileName(), QStringLiteral("Groupe") + nn);
    }
}

TEST(OuvrirGroupe, PhaseFinaleGardeLeFichierDesEquipesEtPhaseAbsenteEstVide)
{
    CompetitionEssai c(1, 2, 5, 10);
    ModeCompetition = 1;
    NbGroupes = 2;
    // CLASSE02 is cut to three rows of 132 bytes, so phase 2 must count three teams.
    c.ecrire(QStringLiteral("CLASSE02"), c.lire(QStringLiteral("CLASSE02")).left(3 * 132));
    GroupeCourant = 2;
    OuvrirGroupe();
    EXPECT_EQ(NbEquipesGroupe, 3);
    // File 3 of phase 2 holds the ten records made by the fixture.
    EXPECT_EQ(Fichiers::NombreEnregistrements(3), 10);

    // Phase 3 has no match file yet: it reads as no match, and no file appears.
    GroupeCourant = 3;
    // Phase 3 is past the two groups: the team file stays CLASSE02, and with no Groupe03 the match
    // file counts 0 records.
    OuvrirGroupe();
    EXPECT_EQ(NbEquipesGroupe, 3);
    EXPECT_EQ(QFileInfo(Fichiers::Chemin(1)).fileName(), QStringLiteral("CLASSE02"));
    EXPECT_EQ(Fichiers::NombreEnregistrements(3), 0);
    FicheMatch m;
    // Reading record 1 of the absent file yields an empty match and does not create the file.
    Fichiers::Lire(3, 1, m);
    EXPECT_EQ(TexteUtile(m.EquipeA), QString());
    EXPECT_FALSE(QFile::exists(c.fichier(QStringLiteral("Groupe03"))));
    // The phase count still sees only the two match files on disk.
    CompterGroupes();
    EXPECT_EQ(NbFichiersGroupes, 2);

    // Its first write makes the file.
    m.EquipeA = QStringLiteral("V - 1");
    // The first write creates Groupe03 holding one record of 619 bytes.
    Fichiers::Ecrire(3, 1, m);
    EXPECT_EQ(c.lire(QStringLiteral("Groupe03")).size(), 619);

    // Asked to create it, the match file is made at once.
    GroupeCourant = 4;
    // With 1 the match file of phase 4 is created at once, without any write.
    OuvrirGroupe(1);
    EXPECT_TRUE(QFile::exists(c.fichier(QStringLiteral("Groupe04"))));
}

TEST(PhaseParNumero, LireEtChangerRemettentLaPhaseOuverteQuoiQuIlArrive)
{
    CompetitionEssai c(1, 2, 4, 6);
    ModeCompetition = 1;
    NbGroupes = 2;
    // Phase 2 is the open phase that each read and change below must restore.
    OuvrirPhase(2);

    // Records are numbered from 1, so the first three match numbers become 11, 12 and 13.
    ChangerMatchs(1, [](int r, FicheMatch& f) { f.NumeroMatch() = static_cast<qint16>(10 + r); });
    EXPECT_EQ(GroupeCourant, 2);
    EXPECT_EQ(QFileInfo(Fichiers::Chemin(3)).fileName(), QStringLiteral("Groupe02"));
    QVector<int> numeros;
    // The third argument stops the read after three records.
    LireMatchs(1, [&](int, const FicheMatch& f) { numeros << f.Numeros[1]; }, 3);
    EXPECT_EQ(numeros, (QVector<int>{11, 12, 13}));

    // A failing record stops the walk; the records before it stay written
    // and the phase that was open is open again.
    EXPECT_THROW(ChangerMatchs(1,
                               [](int r, FicheMatch& f) {
                                   // The throw on record 3 comes after records 1 and 2 are zeroed,
                                   // so the file reads 0, 0, 13, 14, 15, 16.
                                   if (r == 3)
                                       throw Erreur(Erreur::ErreurEntreeSortie, QStringLiteral("essai"));
                                   f.NumeroMatch() = 0;
                               }),
                 Erreur);
    // The exception still leaves phase 2 open, with its own match file on number 3.
    EXPECT_EQ(GroupeCourant, 2);
    EXPECT_EQ(QFileInfo(Fichiers::Chemin(3)).fileName(), QStringLiteral("Groupe02"));
    numeros.clear();
    LireMatchs(1, [&](int, const FicheMatch& f) { numeros << f.Numeros[1]; });
    EXPECT_EQ(numeros, (QVector<int>{0, 0, 13, 14, 15, 16}));

    // The teams of a group, read and changed the same way.
    ChangerEquipes(1, [](int r, LigneClassement& l) { l.NomEquipe = QStringLiteral("Equipe %1").arg(r); });
    QStringList noms;
    LireEquipes(1, [&](int, const LigneClassement& l) { noms << TexteUtile(l.NomEquipe); });
    EXPECT_EQ(noms, (QStringList{"Equipe 1", "Equipe 2", "Equipe 3", "Equipe 4"}));
    EXPECT_EQ(GroupeCourant, 2);
    EXPECT_EQ(QFileInfo(Fichiers::Chemin(1)).fileName(), QStringLiteral("CLASSE02"));
    Fichiers::FermerTout();
}

TEST(OuvrirGroupe, DossierDonneEtRendu)
{
    // Two competitions are made; the mode and group count are set again after each one is built.
    CompetitionEssai c(1, 2, 4, 2);
    ModeCompetition = 1;
    NbGroupes = 2;
    CompetitionEssai autre(1, 2, 6, 3, QStringLiteral("Autre"));
    ModeCompetition = 1;
    NbGroupes = 2;
    // The competition path names the first, while the folder passed below names the other.
    CheminCompetition = c.dossier();
    QString dossier = autre.dossier();
    // A given folder is used and written back with a trailing slash; the other competition has six
    // teams and three match records.
    OuvrirGroupe(0, dossier);
    EXPECT_EQ(dossier, autre.dossier() + u'/');
    EXPECT_EQ(NbEquipesGroupe, 6);
    EXPECT_EQ(Fichiers::NombreEnregistrements(3), 3);

    QString vide;
    // An empty folder argument is filled with the competition path plus a slash, and its four
    // teams are read.
    OuvrirGroupe(0, vide);
    EXPECT_EQ(vide, c.dossier() + u'/');
    EXPECT_EQ(NbEquipesGroupe, 4);

    QString absent = c.dossier() + QStringLiteral("/absent");
    // A folder that does not exist makes the opening throw Erreur.
    EXPECT_THROW(OuvrirGroupe(0, absent), Erreur);
}

TEST(CompterGroupes, FichiersDePhaseEtPhasesLibres)
{
    // Mode 7 with three groups and two matches: the fixture's three match files plus those written
    // below.
    CompetitionEssai c(7, 3, 4, 2);
    NbGroupes = 3;
    // Names differing only in case count as phase files, while the one with a prefix does not;
    // with the three from the fixture this gives six.
    for (const char* nom : {"groupe04", "GROUPE05", "Groupe07", "TmpGroupe06"})
        c.ecrire(QString::fromLatin1(nom), QByteArray(619, '\0'));
    // A folder named like a phase file is not counted.
    QDir().mkpath(c.fichier(QStringLiteral("Groupe08")));   // a folder does not count
    NbPhases = 9;
    CompterGroupes();
    EXPECT_EQ(NbFichiersGroupes, 6);
    // With phase files on disk the phase count is set from them, lowering 9 to 6.
    EXPECT_EQ(NbPhases, 6);
    NumeroGroupeLibre();
    EXPECT_EQ(GroupeLibre, 2);

    // A competition with no match files at all.
    CompetitionEssai vide(1, 2, 4);
    NbPhases = 9;
    CompterGroupes();
    EXPECT_EQ(NbFichiersGroupes, 0);
    // With no phase file the count of phases is left as it was, 9 here.
    EXPECT_EQ(NbPhases, 9);
}

// ---- Player files ---------------------------------------------------------------

TEST(CreerFichiersJoueurs, EnregistrementsVidesPuisFichiersGardes)
{
    // Four groups of six teams give 24 records in each players' file.
    CompetitionEssai c(1, 4, 6);
    NbGroupes = 4;
    NbEquipesGroupe = 6;
    CreerFichiersJoueurs();
    EXPECT_TRUE(Fichiers::EstOuvert(4));
    EXPECT_TRUE(Fichiers::EstOuvert(11));
    const QByteArray j1 = c.lire(QStringLiteral("JoueursButeurs"));
    const QByteArray j2 = c.lire(QStringLiteral("JoueursButeurs2"));
    // Records are 3524 bytes in JoueursButeurs and 5500 bytes in JoueursButeurs2.
    ASSERT_EQ(j1.size(), 24 * 3524);
    ASSERT_EQ(j2.size(), 24 * 5500);
    // Each record: the team's name, group and number as its team file holds
    // them, the 60 player names blank, every counter 0.
    const QByteArray joueurs = QByteArray(60 * 45, ' ') + QByteArray(3520 - 2740, '\0');
    // In the second file: 40 zero bytes, then 4500 spaces for 60 names of 45 and 60 of 30, then
    // zeros to byte 5500.
    const QByteArray deux = QByteArray(40, '\0') + QByteArray(60 * 45 + 60 * 30, ' ') + QByteArray(5500 - 4540, '\0');
    for (int n = 0; n < 24; ++n) {
        JoueursEquipe e;
        DecoderEnregistrement(e, j1.mid(n * 3524, 3524));
        // For example n = 7 gives "Équipe 2.2", group 2 and team number 8.
        EXPECT_EQ(TexteUtile(e.NomEquipe), QStringLiteral("Équipe %1.%2").arg(n / 6 + 1).arg(n % 6 + 1)) << n;
        EXPECT_EQ(e.Groupe, n / 6 + 1) << n;
        EXPECT_EQ(e.NumeroEquipe, n + 1) << n;
        ASSERT_EQ(j1.mid(n * 3524 + 40, 3480), joueurs) << n;
        ASSERT_EQ(j2.mid(n * 5500, 5500), deux) << n;
    }

    // Files that hold records are left alone, even with other counts.
    JoueursEquipe j;
    j.NomEquipe = QStringLiteral("Lens");
    // Writing record 3 makes the file hold data; the rerun with ten teams per group must then
    // leave both files byte for byte.
    Fichiers::Ecrire(4, 3, j);
    const QByteArray avant1 = c.lire(QStringLiteral("JoueursButeurs"));
    NbEquipesGroupe = 10;
    CreerFichiersJoueurs();
    EXPECT_EQ(c.lire(QStringLiteral("JoueursButeurs")), avant1);
    EXPECT_EQ(c.lire(QStringLiteral("JoueursButeurs2")), j2);
}

// Player files lost from an existing competition come back with record n
// naming team number n, whatever the order of the teams in their files.
TEST(CreerFichiersJoueurs, RecreesPourUneCompetitionExistante)
{
    CompetitionEssai c(1, 3, 4);
    for (int g = 1; g <= 3; ++g) {
        QByteArray o;
        // The rows of each group in the reverse order of their numbers.
        for (int t = 4; t >= 1; --t) {
            LigneClassement l;
            // For example g = 2 and t = 3 give "Equipe 02C" with team number 7; rows are written
            // from t = 4 down to 1.
            l.NomEquipe = QStringLiteral("Equipe %1%2").arg(g, 2, 10, QChar(u'0')).arg(QChar(u'A' + t - 1));
            l.Groupe = static_cast<qint16>(g);
            l.NumeroEquipe = static_cast<qint16>((g - 1) * 4 + t);
            o += EncoderEnregistrement(l);
        }
        c.ecrire(NomFichierClasse(g), o);
    }
    NbGroupes = 3;
    GroupeCourant = 2;
    // Phase 2 is open before the rebuild, which must leave it open with its four teams.
    OuvrirGroupe(0);
    CreerFichiersJoueurs();
    EXPECT_EQ(GroupeCourant, 2);
    EXPECT_EQ(NbEquipesGroupe, 4);
    ASSERT_EQ(c.lire(QStringLiteral("JoueursButeurs")).size(), 12 * 3524);
    JoueursEquipe e;
    // Record 7 names team 7 although that team is the second row of its group's file.
    Fichiers::Lire(NumeroFichier::JoueursButeurs, 7, e);
    EXPECT_EQ(TexteUtile(e.NomEquipe), QStringLiteral("Equipe 02C"));
    EXPECT_EQ(e.Groupe, 2);
    EXPECT_EQ(e.NumeroEquipe, 7);
    Fichiers::Lire(NumeroFichier::JoueursButeurs, 12, e);
    EXPECT_EQ(TexteUtile(e.NomEquipe), QStringLiteral("Equipe 03D"));
}

TEST(CreerFichiersJoueurs, CentCinquanteEquipes)
{
    // Ten groups of fifteen teams give 150 records per players' file.
    CompetitionEssai c(1, 10, 15);
    NbGroupes = 10;
    NbEquipesGroupe = 15;
    CreerFichiersJoueurs();
    EXPECT_EQ(c.lire(QStringLiteral("JoueursButeurs")).size(), 150 * 3524);
    EXPECT_EQ(c.lire(QStringLiteral("JoueursButeurs2")).size(), 150 * 5500);
}

// ---- What another program changes in an open competition --------------------------------

// The folder of an open competition is read once at each opening and kept
// in memory; what another program does in it afterwards is seen when the
// competition is opened again, even when its folder had not changed for
// long before: a phase file made, removed or renamed, an option file
// removed (made again), a POINTS.XKV copied in place of Points.XKV (read,
// never doubled).
TEST(OuvrirCompetition, CeQuUnAutreProgrammeChangeDansLeDossierEstVuALOuvertureSuivante)
{
    // Each case names a change made by another program, the phase-file count expected afterwards,
    // and names that must or must not be in the folder.
    struct Cas {
        const char* quoi;
        std::function<void(const CompetitionEssai&)> changer;
        int fichiersGroupes;
        QStringList presents, absents;
    };
    const std::vector<Cas> cas = {
        {"phase créée",
         [](const CompetitionEssai& c) { c.ecrire(QStringLiteral("GROUPE03"), QByteArray(619, '\0')); },
         3, {"GROUPE03"}, {"Groupe03"}},
        {"phase supprimée", [](const CompetitionEssai& c) { ASSERT_TRUE(QFile::remove(c.fichier("Groupe02"))); }, 1,
         {}, {"Groupe02"}},
        {"phase renommée",
         [](const CompetitionEssai& c) { ASSERT_TRUE(QFile::rename(c.fichier("Groupe02"), c.fichier("groupe04"))); },
         2, {"groupe04"}, {"Groupe02"}},
        {"PtsBonus.XKV supprimé", [](const CompetitionEssai& c) { ASSERT_TRUE(QFile::remove(c.fichier("PtsBonus.XKV"))); },
         2, {"PtsBonus.XKV"}, {}},
        {"POINTS.XKV copié",
         [](const CompetitionEssai& c) {
             QByteArray b = c.lire(QStringLiteral("Points.XKV"));
             // Byte 0 becomes 1 so that reading the copy shows as a win worth 1 point instead of
             // 3.
             b[0] = 1; // another win scale: the copy is what is read
             ASSERT_TRUE(QFile::remove(c.fichier("Points.XKV")));
             c.ecrire(QStringLiteral("POINTS.XKV"), b);
         },
         2, {"POINTS.XKV"}, {"Points.XKV"}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.quoi);
        CompetitionEssai c(1, 2, 4, 6);
        ASSERT_TRUE(OuvrirCompetition());
        ASSERT_EQ(NbFichiersGroupes, 2);
        // Nothing changed in the folder for an hour: its listing holds.
        const qint64 t = tempsDe(c.dossier()) - Heure + 11;
        fixerTemps(c.dossier(), t);
        const HorlogeFixe horloge(t + Heure);
        Fichiers::FermerTout();
        ASSERT_TRUE(OuvrirCompetition());
        ASSERT_EQ(NbFichiersGroupes, 2);

        k.changer(c);
        Fichiers::FermerTout();
        ASSERT_TRUE(OuvrirCompetition());
        // A group's match file gone is said, once; nothing else is.
        const bool groupeManquant = !QFileInfo::exists(c.fichier(QStringLiteral("Groupe02")));
        EXPECT_EQ(DialoguesDuTest().journal().size(), groupeManquant ? 1 : 0) << DialoguesDuTest().resume().toStdString();
        DialoguesDuTest().viderJournal();
        EXPECT_EQ(NbFichiersGroupes, k.fichiersGroupes);
        const QStringList noms = contenu(c.dossier());
        for (const QString& n : k.presents)
            EXPECT_TRUE(noms.contains(n)) << qPrintable(n + u' ' + noms.join(u' '));
        for (const QString& n : k.absents)
            EXPECT_FALSE(noms.contains(n)) << qPrintable(n + u' ' + noms.join(u' '));
        // The win points come from the copied POINTS.XKV when present, otherwise from Points.XKV's
        // 3.
        EXPECT_EQ(TamponBareme.PtsVictoire, k.presents.contains(QStringLiteral("POINTS.XKV")) ? 1 : 3);
    }
}

// The lock file between copies of the program is the program's own change
// of the folder: its names stay known with it. Another program's file made
// in the same step of the folder's clock as the lock file, leaving the
// folder's time as the lock file set it, is still found.
TEST(PrendreCompetition, LeFichierDOccupationNeCachePasUnChangementDuMemePas)
{
    CompetitionEssai c(1, 2, 4, 6);
    // Folder time set back an hour and the clock fixed an hour later, so the folder reads as long
    // unchanged.
    const qint64 t0 = tempsDe(c.dossier()) - Heure + 3;
    fixerTemps(c.dossier(), t0);
    HorlogeFixe horloge(t0 + Heure);
    GroupeCourant = 1;
    NbGroupes = 2;
    CompterGroupes();
    ASSERT_EQ(NbFichiersGroupes, 2);
    ASSERT_FALSE(FichiersDuDossier(c.dossier()).contains(NomFichierOccupation));

    // Taking the competition writes the occupation file, which moves the folder's time on.
    ASSERT_EQ(PrendreCompetition(c.dossier()), Occupation::Prise);
    const qint64 t1 = tempsDe(c.dossier());
    EXPECT_TRUE(FichiersDuDossier(c.dossier()).contains(NomFichierOccupation));
    c.ecrire(QStringLiteral("GROUPE03"), QByteArray(619, '\0'));
    // A new phase file is written, then the folder's time is reset to the lock's step and the
    // clock moved an hour past it.
    fixerTemps(c.dossier(), t1); // the same step as the lock file
    horloge.fixer(t1 + Heure);   // and read long after
    CompterGroupes();
    // The new file is counted, and the lower-case name resolves to the file's real upper-case
    // name.
    EXPECT_EQ(NbFichiersGroupes, 3);
    EXPECT_EQ(CheminReel(c.dossier(), QStringLiteral("Groupe03")), c.fichier(QStringLiteral("GROUPE03")));

    // Releasing removes the occupation file from disk and from the folder's known names.
    LacherCompetition();
    EXPECT_FALSE(QFileInfo::exists(c.fichier(NomFichierOccupation)));
    EXPECT_FALSE(FichiersDuDossier(c.dossier()).contains(NomFichierOccupation));
}
