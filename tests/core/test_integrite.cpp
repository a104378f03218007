// Damaged competitions, links, copies of the program that share a
// competition, read-only folders and full disks: the opening never hangs,
// writes nothing it should not, and says what is wrong.

#include "core/Competition.h"
#include "core/Controle.h"
#include "core/Demarrage.h"
#include "core/Erreur.h"
#include "core/Etat.h"
#include "core/FichierSur.h"
#include "core/Fichiers.h"
#include "core/Gardes.h"
#include "core/Textes.h"
#include "support/AutreProcessus.h"
#include "support/CompetitionEssai.h"
#include "support/DialoguesScriptes.h"
#include "support/GardeFou.h"
#include "support/Memoire.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <sys/stat.h>

namespace {

QByteArray points(int mode, int groupes)
{
    Bareme b;
    b.PtsVictoire = 3;
    b.NbGroupes = static_cast<qint16>(groupes);
    b.Mode[0] = static_cast<qint16>(mode);
    return EncoderEnregistrement(b);
}

void lier(const QString& cible, const QString& lien)
{
    QFile::remove(lien);
    ASSERT_TRUE(QFile::link(cible, lien)) << lien.toStdString();
}

} // namespace

// ---- Damaged competitions ------------------------------------------------------------------------

TEST(CompetitionEndommagee, RefuseeAvantToutTravailEnNommantLeFichier)
{
    struct Cas
    {
        const char* nom;
        std::function<void(CompetitionEssai&)> abimer;
        QString fichier;       // named in the message
        QString detail;        // and this
    };
    const QVector<Cas> cas = {
        {"32767 groupes", [](CompetitionEssai& c) { c.ecrire("Points.XKV", points(1, 32767)); },
         "\"Points.XKV\"", "32767 groupes"},
        {"groupes -1", [](CompetitionEssai& c) { c.ecrire("Points.XKV", points(1, -1)); }, "\"Points.XKV\"",
         "-1 groupes"},
        {"mode 255", [](CompetitionEssai& c) { c.ecrire("Points.XKV", points(255, 2)); }, "\"Points.XKV\"",
         "le mode 255"},
        {"mode 8", [](CompetitionEssai& c) { c.ecrire("Points.XKV", points(8, 2)); }, "\"Points.XKV\"", "le mode 8"},
        {"CLASSE01 de 65535 équipes",
         [](CompetitionEssai& c) { c.ecrire("CLASSE01", QByteArray(65535 * LigneClassement::Longueur, 'x')); },
         "\"CLASSE01\"", "65535 enregistrements"},
        {"151 équipes",
         [](CompetitionEssai& c) {
             c.ecrire("Points.XKV", points(1, 7));
             for (int g = 1; g <= 7; ++g)
                 c.ecrire(QStringLiteral("CLASSE%1").arg(g, 2, 10, QChar(u'0')),
                          QByteArray((g == 7 ? 7 : 24) * LigneClassement::Longueur, 'x'));
         },
         "151 équipes", "150 au plus"},
        {"dernière équipe coupée",
         [](CompetitionEssai& c) { c.ecrire("CLASSE02", c.lire("CLASSE02") + QByteArray(5, 'x')); }, "\"CLASSE02\"",
         "dernier enregistrement est incomplet"},
        {"dernier match coupé",
         [](CompetitionEssai& c) { c.ecrire("Groupe01", c.lire("Groupe01").left(FicheMatch::Longueur * 5 + 300)); },
         "\"Groupe01\"", "3395 octets"},
        {"joueurs coupés", [](CompetitionEssai& c) { c.ecrire("JoueursButeurs", QByteArray(3524 * 8 + 1, '\0')); },
         "\"JoueursButeurs\"", "incomplet"},
        {"trop de joueurs", [](CompetitionEssai& c) { c.ecrire("JoueursButeurs2", QByteArray(5500 * 200, '\0')); },
         "\"JoueursButeurs2\"", "200 enregistrements"},
        {"agencement coupé",
         [](CompetitionEssai& c) { c.ecrire("Agencement du Tournoi", QByteArray(3750 * 20 - 10, ' ')); },
         "\"Agencement du Tournoi\"", "incomplet"},
        {"phase de 5000 matchs",
         [](CompetitionEssai& c) { c.ecrire("Groupe03", QByteArray(5000 * FicheMatch::Longueur, '\0')); },
         "\"Groupe03\"", "5000 enregistrements"},
        {"Points.XKV perdu", [](CompetitionEssai& c) { QFile::remove(c.fichier("Points.XKV")); }, "\"Points.XKV\"",
         "introuvable"},
        {"dossier à la place d'un fichier", [](CompetitionEssai& c) { QDir().mkdir(c.fichier("Para.XKV")); },
         "\"Para.XKV\"", "n'est pas un fichier ordinaire"},
        {"tube à la place d'un fichier",
         [](CompetitionEssai& c) { ::mkfifo(QFile::encodeName(c.fichier("PtsBonus.XKV")).constData(), 0600); },
         "\"PtsBonus.XKV\"", "n'est pas un fichier ordinaire"},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        CompetitionEssai c(1, 2, 4, 6);
        k.abimer(c);
        DialoguesDuTest().viderJournal();
        const auto avant = InstantaneDossier(DossierCourant);

        const Consommation conso;
        {
            // A pipe in the place of a file would hold an opening that
            // waits for its writer: the opening returns at all.
            const GardeFou garde(std::string("l'ouverture d'une compétition endommagée : ") + k.nom);
            EXPECT_FALSE(OuvrirCompetition());
        }
        // Refused before any work: no file read through (the counts come
        // from the sizes and the few records that give them), nothing held.
        EXPECT_LT(conso.octetsLus(), 16 * 1024);
        EXPECT_LT(conso.pointeKo(), 16 * 1024);

        ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1) << DialoguesDuTest().resume().toStdString();
        const DialogueAffiche& b = DialoguesDuTest().dernier();
        EXPECT_EQ(b.icone, Icone::Critique);
        EXPECT_TRUE(b.texte.startsWith("La compétition \"Essai\" est endommagée et ne peut pas être ouverte :"))
            << b.texte.toStdString();
        EXPECT_TRUE(b.texte.contains(k.fichier)) << b.texte.toStdString();
        EXPECT_TRUE(b.texte.contains(k.detail)) << b.texte.toStdString();
        // Nothing created, nothing written, nothing left open or held.
        EXPECT_EQ(DifferencesInstantanes(avant, InstantaneDossier(DossierCourant)), QStringList());
        for (int n : {1, 2, 3, 4, 5, 6, 11, 20})
            EXPECT_FALSE(Fichiers::EstOuvert(n)) << n;
        EXPECT_TRUE(CompetitionPrise().isEmpty());
    }
}

TEST(CompetitionEndommagee, UnNombreDeGroupesDonneParLUtilisateurEstBorne)
{
    CompetitionEssai c(1, 0, 4);
    // 51 groups cannot be: asked again; 2 is taken.
    DialoguesDuTest().prevoirSaisie(QStringLiteral("32767"));
    DialoguesDuTest().prevoirSaisie(QStringLiteral("51"));
    DialoguesDuTest().prevoirSaisie(QStringLiteral("2"));
    EXPECT_TRUE(OuvrirCompetition());
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Saisie), 3);
    EXPECT_EQ(NbGroupes, 2);
}

TEST(CompetitionEndommagee, LesComptesDesFichiersNeFontNiCreerNiBoucler)
{
    CompetitionEssai c(1, 2, 4, 6);
    ASSERT_TRUE(OuvrirCompetition());
    // A team file that grows behind the program's back is refused when the
    // group is opened, and a missing one is not created.
    c.ecrire("CLASSE02", QByteArray(30 * LigneClassement::Longueur, '\0'));
    GroupeCourant = 2;
    EXPECT_THROW(OuvrirGroupe(0), Erreur);
    EXPECT_EQ(NbEquipesGroupe, 0);
    QFile::remove(c.fichier("CLASSE02"));
    OuvrirGroupe(0);
    EXPECT_EQ(NbEquipesGroupe, 0);
    EXPECT_FALSE(QFileInfo::exists(c.fichier("CLASSE02")));
    // The player files of an empty competition: no more than a competition
    // can hold, whatever the counts say.
    NbGroupes = 32767;
    NbEquipesGroupe = 32767;
    CreerFichiersJoueurs();
    EXPECT_EQ(Fichiers::NombreEnregistrements(NumeroFichier::JoueursButeurs), Limites::Equipes);
}

// ---- Links ------------------------------------------------------------------------------------------

TEST(Liens, JamaisSuivisNiPourLireNiPourEcrire)
{
    CompetitionEssai c(1, 2, 4, 6);
    const QString dehors = c.temporaire().fichier("dehors");
    QDir().mkpath(dehors);
    for (const char* f : {"texte.txt", "joueurs", "para"}) {
        QFile x(dehors + u'/' + QLatin1String(f));
        ASSERT_TRUE(x.open(QIODevice::WriteOnly));
        x.write("à garder tel quel\n");
    }
    const auto avant = InstantaneDossier(dehors);

    struct Cas
    {
        const char* lien;
        QString cible;   // "" for a dangling link
    };
    for (const Cas& k : {Cas{"Agencement du Tournoi", dehors + "/texte.txt"}, Cas{"JoueursButeurs", dehors + "/joueurs"},
                         Cas{"Para.XKV", dehors + "/para"}, Cas{"PtsBonus.XKV", dehors + "/absent"},
                         Cas{"Verrou.VMQ", dehors + "/texte.txt"}}) {
        SCOPED_TRACE(k.lien);
        ReinitialiserEtatCompetition();
        CompetitionEssai d(1, 2, 4, 6, QStringLiteral("Liee"));
        lier(k.cible, d.fichier(QString::fromUtf8(k.lien)));
        DialoguesDuTest().viderJournal();
        EXPECT_FALSE(OuvrirCompetition());
        ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
        EXPECT_TRUE(DialoguesDuTest().dernier().texte.contains(
            QStringLiteral("le fichier \"%1\" est un lien symbolique, que Pelmaradine ne suit pas")
                .arg(QString::fromUtf8(k.lien))))
            << DialoguesDuTest().dernier().texte.toStdString();
        // Locking through it and writing through the store are refused as well.
        if (QByteArray(k.lien) == "Verrou.VMQ") {
            EXPECT_THROW(PoserVerrou(d.dossier()), Erreur);
        }
        CheminCompetition = d.dossier();
        EXPECT_THROW(Fichiers::Ouvrir(NumeroFichier::Tempo, d.fichier(QString::fromUtf8(k.lien)), 10), Erreur);
        EXPECT_EQ(DifferencesInstantanes(avant, InstantaneDossier(dehors)), QStringList());
        EXPECT_FALSE(QFileInfo::exists(dehors + "/absent"));
    }
}

TEST(Liens, UnDossierLieSousLeDossierDuProgrammeEstRefuse)
{
    DossierTemporaire d;
    const QString dehors = d.fichier("dehors");
    QDir().mkpath(dehors);
    ASSERT_TRUE(QFile::link(dehors, d.fichier("textures")));
    EXPECT_THROW(Fichiers::Ouvrir(NumeroFichier::Textures, d.fichier("textures/textures.Qvr"), 2040), Erreur);
    EXPECT_THROW(EcrireFichierEntier(d.fichier("textures/textures.Qvr"), "x"), Erreur);
    EXPECT_TRUE(QDir(dehors).isEmpty());
}

// ---- Full disk --------------------------------------------------------------------------------------

TEST(ErreursSysteme, ChacuneNommeeDansLesMotsDuProgramme)
{
    struct Cas
    {
        int errnum;
        int numero;
        const char* texte;
    };
    for (const Cas& k : {Cas{ENOSPC, Erreur::DisquePlein, "le disque est plein"},
                         Cas{EDQUOT, Erreur::DisquePlein, "le disque est plein"},
                         Cas{EROFS, Erreur::PermissionRefusee, "le support est en lecture seule"},
                         Cas{EACCES, Erreur::PermissionRefusee, "permission refusée"},
                         Cas{EIO, Erreur::ErreurEntreeSortie, "erreur d'entrée/sortie du disque"},
                         Cas{ELOOP, Erreur::AccesChemin, "c'est un lien symbolique, que Pelmaradine ne suit pas"}}) {
        const Erreur e = Erreur::systeme(k.errnum, QStringLiteral("Impossible d'écrire"), QStringLiteral("/a/b"));
        EXPECT_EQ(e.numero(), k.numero) << k.texte;
        EXPECT_EQ(e.description(), QStringLiteral("Impossible d'écrire /a/b : ") + QString::fromUtf8(k.texte));
    }
}

TEST(ErreursSysteme, UnDisquePleinEstNommeALEcriture)
{
    DossierTemporaire d;
    Fichiers::Ouvrir(2, d.fichier("Points.XKV"), 35);
    FichierSur::PanneSimulee = [](const QString&) { return ENOSPC; };
    try {
        Fichiers::EcrireOctets(2, 1, QByteArray(35, 'x'));
        ADD_FAILURE();
    } catch (const Erreur& e) {
        EXPECT_EQ(e.numero(), Erreur::DisquePlein);
        EXPECT_TRUE(e.description().endsWith("Points.XKV : le disque est plein")) << e.description().toStdString();
    }
    FichierSur::PanneSimulee = nullptr;
    EXPECT_EQ(Fichiers::Taille(2), 0);
}

// ---- Read-only folders ---------------------------------------------------------------------------

TEST(LectureSeule, UnSupportEnLectureSeuleSOuvreSansRienEcrire)
{
    CompetitionEssai c(1, 2, 4, 6);
    // Every competition-wide file missing: the opening would make them all.
    const auto avant = InstantaneDossier(c.dossier());
    FichierSur::LectureSeuleSimulee = [&](const QString& dossier) { return dossier == c.dossier(); };
    ASSERT_TRUE(OuvrirCompetition());
    CreerFichiersJoueurs();
    EXPECT_TRUE(CompetitionLectureSeule);
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    EXPECT_EQ(DialoguesDuTest().dernier().texte,
              QStringLiteral("La compétition \"Essai\" se trouve dans un dossier où rien ne peut être écrit (le "
                             "support est en lecture seule).\r\n\r\nElle est ouverte en lecture seule : vous pouvez la "
                             "consulter, mais rien n'y sera enregistré."));

    // What the screens write stays in memory: read back, never on the disk.
    TamponBareme.PtsVictoire = 9;
    Fichiers::Ecrire(NumeroFichier::Points, 1, TamponBareme);
    Fichiers::Lire(NumeroFichier::Points, 1, TamponBareme);
    EXPECT_EQ(TamponBareme.PtsVictoire, 9);
    EXPECT_EQ(Fichiers::NombreEnregistrements(NumeroFichier::JoueursButeurs), 8);
    Fichiers::SupprimerEnregistrement(NumeroFichier::Groupe, 2);
    EXPECT_EQ(Fichiers::NombreEnregistrements(NumeroFichier::Groupe), 5);
    EXPECT_EQ(DifferencesInstantanes(avant, InstantaneDossier(c.dossier())), QStringList());

    // The lock guard refuses without asking; said once per competition.
    DialoguesDuTest().viderJournal();
    EXPECT_FALSE(AutoriserModification());
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    EXPECT_EQ(DialoguesDuTest().dernier().icone, Icone::Critique);
    ASSERT_TRUE(OuvrirCompetition());
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    FichierSur::LectureSeuleSimulee = nullptr;
    Fichiers::FermerTout();
    EXPECT_EQ(DifferencesInstantanes(avant, InstantaneDossier(c.dossier())), QStringList());
}

// ---- Two copies of the program ---------------------------------------------------------------------

TEST(DeuxCopies, LaSecondeOuvreEnLectureSeuleEtReprendLeVerrouDUneCopieMorte)
{
    CompetitionEssai c(1, 2, 4, 6);
    const QString dossier = c.dossier();
    AutreProcessus autre([&](AutreProcessus& moi) {
        moi.signaler(PrendreCompetition(dossier) == Occupation::Prise ? 'o' : 'n');
        moi.attendre();
    });
    ASSERT_EQ(autre.attendreSignal(), 'o');
    EXPECT_TRUE(QFileInfo(c.fichier(NomFichierOccupation)).size() > 0);

    const auto avant = InstantaneDossier(dossier);
    QString detail;
    EXPECT_TRUE(CompetitionTenueAilleurs(dossier, &detail));
    EXPECT_TRUE(detail.startsWith(QStringLiteral("processus n° %1 sur l'ordinateur").arg(autre.pid())))
        << detail.toStdString();
    ASSERT_TRUE(OuvrirCompetition());
    EXPECT_TRUE(CompetitionLectureSeule);
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    EXPECT_TRUE(DialoguesDuTest().dernier().texte.startsWith(
        QStringLiteral("La compétition \"Essai\" est déjà ouverte dans une autre copie de Pelmaradine (processus n° ")))
        << DialoguesDuTest().dernier().texte.toStdString();
    Fichiers::Ecrire(NumeroFichier::Para, 1, TamponParametres);
    EXPECT_EQ(DifferencesInstantanes(avant, InstantaneDossier(dossier)), QStringList());

    // The other copy is killed: its lock is taken over at the next opening.
    autre.tuer();
    EXPECT_FALSE(CompetitionTenueAilleurs(dossier));
    ASSERT_TRUE(OuvrirCompetition());
    EXPECT_FALSE(CompetitionLectureSeule);
    EXPECT_EQ(CompetitionPrise(), dossier);
    Fichiers::Ecrire(NumeroFichier::Para, 1, TamponParametres);
    EXPECT_EQ(c.lire("Para.XKV"), EncoderEnregistrement(TamponParametres));
    // Another competition opened: the first one's lock goes.
    QDir().mkpath(DossierCourant + "/Autre~KVX");
    CompetitionEssai::Remplir(DossierCourant + "/Autre~KVX", 1, 2, 4, 6);
    DossierCompetition = QStringLiteral("Autre~KVX");
    NomCompetition = QStringLiteral("Autre");
    ASSERT_TRUE(OuvrirCompetition());
    EXPECT_FALSE(QFileInfo::exists(c.fichier(NomFichierOccupation)));
    EXPECT_TRUE(QFileInfo::exists(DossierCourant + "/Autre~KVX/" + NomFichierOccupation));
}

// The folder is moved away behind the program's back and another copy
// takes the folder made in its place: letting the first competition go
// leaves the other copy's lock where it is.
TEST(DeuxCopies, LacherUneCompetitionDeplaceeLaisseLeVerrouDeLAutreCopie)
{
    CompetitionEssai c(1, 2, 4, 6);
    const QString dossier = c.dossier();
    ASSERT_EQ(PrendreCompetition(dossier), Occupation::Prise);
    ASSERT_TRUE(QDir().rename(dossier, dossier + QStringLiteral("-deplace")));
    ASSERT_TRUE(QDir().mkpath(dossier));
    CompetitionEssai::Remplir(dossier, 1, 2, 4, 6);
    AutreProcessus autre([&](AutreProcessus& moi) {
        moi.signaler(PrendreCompetition(dossier) == Occupation::Prise ? 'o' : 'n');
        moi.attendre();
    });
    ASSERT_EQ(autre.attendreSignal(), 'o');
    const QByteArray verrou = c.lire(NomFichierOccupation);
    ASSERT_FALSE(verrou.isEmpty());

    LacherCompetition();
    EXPECT_TRUE(CompetitionPrise().isEmpty());
    EXPECT_EQ(c.lire(NomFichierOccupation), verrou);
    EXPECT_TRUE(CompetitionTenueAilleurs(dossier));
    EXPECT_EQ(PrendreCompetition(dossier), Occupation::AutreCopie);
    autre.tuer();
}

// ---- Settings files of the program cut short ----------------------------------------------------------

TEST(EnregistrementsPartiels, LesReglagesDuProgrammeCoupesSontSignalesEtRemisParDefaut)
{
    DossierTemporaire d;
    // A first start stopped by a full disk: each file holds less than one record.
    for (const char* f : {"Pelmaradine.XKV", "ParaM_2.XKV"}) {
        QFile x(d.fichier(QString::fromUtf8(f)));
        ASSERT_TRUE(x.open(QIODevice::WriteOnly));
        x.write(QByteArray(100, '\x07'));
    }
    QDir().mkpath(d.fichier("textures"));
    {
        QFile x(d.fichier("textures/textures.Qvr"));
        ASSERT_TRUE(x.open(QIODevice::WriteOnly));
        x.write(QByteArray(2040 + 17, '\0'));
    }
    Demarrer(d.chemin(), d.chemin(), d.chemin());
    QStringList nommes;
    for (const DialogueAffiche& b : DialoguesDuTest().journal(GenreDialogue::Message)) {
        EXPECT_TRUE(b.texte.contains("son dernier enregistrement est incomplet")) << b.texte.toStdString();
        nommes << b.texte.section(u'"', 1, 1);
    }
    EXPECT_EQ(nommes, (QStringList{"Pelmaradine.XKV", "textures.Qvr", "ParaM_2.XKV"}));
    // The defaults in their place, nothing read from the broken bytes.
    EXPECT_EQ(TexteUtile(TamponPreferences.Texte(1)), QStringLiteral("Club non défini, cliquez ici svp"));
    EXPECT_EQ(EncoderEnregistrement(TamponParametresGeneraux), EncoderEnregistrement(ParametresGenerauxParDefaut()));
    EXPECT_EQ(QFileInfo(d.fichier("Pelmaradine.XKV")).size(), PreferencesProgramme::Longueur);
}
