/*
 * Runs a competition from its files through the program, once per trial, inside one scratch root
 * made by Preparer. The root sits in /dev/shm when that is a writable folder, else in the system's
 * temp folder. Preparer sets racine, so it must run before any folder function or
 * CompetitionDeBase. Each mode's base competition is made once by the creation procedures and
 * cached as a map of file names to bytes. Each trial empties the "Essai~KVX" folder, writes a base
 * merged with the input's files into it, and opens it. Each engine step is wrapped in essayer, so
 * a failing step does not stop the steps after it.
 */
#include "Harnais.h"

#include "core/Competition.h"
#include "core/Demarrage.h"
#include "core/Dialogues.h"
#include "core/Erreur.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "engine/Classement.h"
#include "engine/Comptages.h"
#include "engine/Recherches.h"
#include "engine/ToursCoupe.h"
#include "engine/TriClassement.h"
#include "home/Creation.h"
#include "platform/Son.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdlib>
#include <exception>
#include <memory>

namespace harnais {

namespace {

struct Etat
{
    // Never destroyed: the run ends with exit(), after Qt's own globals.
    QCoreApplication* application = nullptr;
    std::unique_ptr<QTemporaryDir> racine;
    // Mode to file name to bytes, filled on the first CompetitionDeBase call for each mode.
    QMap<int, QMap<QString, QByteArray>> bases;
};

Etat& etat()
{
    static Etat e;
    return e;
}

// Only std::exception and its subclasses are dropped; any other thrown type still leaves the
// trial.
template <class F> void essayer(F&& f)
{
    try {
        f();
    } catch (const std::exception&) {
    }
}

// removeRecursively takes the folder's contents too; mkpath then makes it again, empty, along with
// any missing parents.
void viderDossier(const QString& dossier)
{
    QDir d(dossier);
    d.removeRecursively();
    QDir().mkpath(dossier);
}

// Top-level files only, hidden ones included. NomFichierOccupation is skipped, and so is any file
// that cannot be opened.
QMap<QString, QByteArray> lireDossier(const QString& dossier)
{
    QMap<QString, QByteArray> m;
    for (const QFileInfo& f : QDir(dossier).entryInfoList(QDir::Files | QDir::Hidden)) {
        QFile x(f.absoluteFilePath());
        if (f.fileName() != NomFichierOccupation && x.open(QIODevice::ReadOnly))
            m.insert(f.fileName(), x.readAll());
    }
    return m;
}

// A competition of the mode made by the creation's own procedures.
QMap<QString, QByteArray> creer(int mode)
{
    // Mode 3 gets 2 groups of 6 teams; every other mode gets 4 groups of 4. For example, mode 1
    // makes "Équipe 1.1" to "Équipe 4.4".
    const int G = mode == 3 ? 2 : 4;
    const int T = mode == 3 ? 6 : 4;
    CompetitionEnCreation c;
    c.chemin = DossierCompetitions() + QStringLiteral("/Base%1~KVX").arg(mode);
    viderDossier(c.chemin);
    c.nom = QStringLiteral("Base%1").arg(mode);
    c.mode = mode;
    c.G = G;
    c.T = T;
    c.allerRetour = mode == 6;
    // One counter is passed by reference to every group's EcrireGroupe, so its value runs on from
    // group to group.
    int compteur = 0;
    for (int g = 1; g <= G; ++g) {
        QStringList noms;
        for (int t = 1; t <= T; ++t)
            noms << QStringLiteral("Équipe %1.%2").arg(g).arg(t);
        essayer([&] { EcrireGroupe(c, g, noms, compteur); });
    }
    essayer([&] { EcrireFinCreation(c); });
    FermerFichiersCompetition();
    LacherCompetition();
    return lireDossier(c.chemin);
}

} // namespace

QString DossierProgramme()
{
    return etat().racine->path() + QStringLiteral("/Programme");
}

QString DossierCompetitions()
{
    return etat().racine->path() + QStringLiteral("/Compétitions");
}

void Preparer(bool avecFenetres)
{
    Etat& e = etat();
    // The first call alone decides between QApplication and QCoreApplication; a later avecFenetres
    // is ignored.
    if (e.application)
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because QCoreApplication keeps argc and argv for its whole lifetime.
    static int argc = 1;
    static char nom[] = "fuzz";
    static char* argv[] = {nom, nullptr};
    if (avecFenetres)
        e.application = new QApplication(argc, argv);
    else
        e.application = new QCoreApplication(argc, argv);
    // In memory when the system offers it: a run writes thousands of folders.
    const QString shm = QStringLiteral("/dev/shm");
    e.racine = std::make_unique<QTemporaryDir>(
        (QFileInfo(shm).isDir() && QFileInfo(shm).isWritable() ? shm : QDir::tempPath()) + QStringLiteral("/pel-fuzz-XXXXXX"));
    QDir().mkpath(DossierProgramme());
    QDir().mkpath(DossierCompetitions());
    InstallerDialogues(nullptr);
    Demarrer(DossierProgramme(), DossierCompetitions(), DossierProgramme());
}

const QMap<QString, QByteArray>& CompetitionDeBase(int mode)
{
    Etat& e = etat();
    if (!e.bases.contains(mode))
        e.bases.insert(mode, creer(mode));
    return e.bases[mode];
}

QString DossierEssai()
{
    return DossierCompetitions() + QStringLiteral("/Essai~KVX");
}

QString DossierAutre()
{
    return DossierCompetitions() + QStringLiteral("/Autre~KVX");
}

bool OuvrirIciOuAilleurs(const QString& nom, const uint8_t* data, size_t size, int mode, bool& ailleurs)
{
    Preparer(true);
    // Reads data[0] and size - 1, so size must be at least 1. Only the low bit of the first byte
    // is used here.
    const QByteArray octets = Octets(data + 1, size - 1);
    ailleurs = data[0] & 1;
    // Removed on every call, so when the low bit is set the folder holds only this input's file.
    QDir(DossierAutre()).removeRecursively();
    QMap<QString, QByteArray> fichiers;
    if (ailleurs)
        EcrireFichier(DossierAutre() + u'/' + nom, octets);
    else
        fichiers.insert(nom, octets);
    // With the low bit clear, the file joins Essai's base files; with it set, Essai opens with
    // only its base files.
    return OuvrirEssai(mode, fichiers);
}

void SansSon()
{
    struct Muet final : LecteurSon
    {
        void jouerEnBoucle(const QString&) override {}
        // Reports every sound as played.
        bool jouerUneFois(const QString&) override { return true; }
        void arreter() override {}
        bool enCours() const override { return false; }
    };
    // Static so the pointer handed to InstallerLecteurSon stays valid for the whole run.
    static Muet muet;
    InstallerLecteurSon(&muet);
}

void EcrireFichier(const QString& chemin, const QByteArray& octets)
{
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QFile f(chemin);
    // A file that cannot be opened is left unwritten, with no error.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(octets);
}

namespace {

bool ouvrirFichiers(const QMap<QString, QByteArray>& fichiers)
{
    const QString dossier = DossierEssai();
    // The previous trial's competition is closed and released before its folder is emptied.
    FermerFichiersCompetition();
    LacherCompetition();
    viderDossier(dossier);
    for (auto it = fichiers.cbegin(); it != fichiers.cend(); ++it)
        EcrireFichier(dossier + u'/' + it.key(), it.value());

    // Globals the opening reads, with the cup-round and phase counts set back to 0 before
    // OuvrirCompetition runs.
    DossierCourant = DossierCompetitions();
    DossierCompetition = QStringLiteral("Essai~KVX");
    NomCompetition = QStringLiteral("Essai");
    NbToursCoupe = 0;
    NbPhases = 0;
    bool ouverte = false;
    // Stays false when the opening throws.
    essayer([&] { ouverte = OuvrirCompetition(); });
    return ouverte;
}

} // namespace

bool OuvrirEssai(int mode, const QMap<QString, QByteArray>& autres)
{
    QMap<QString, QByteArray> f = CompetitionDeBase(mode);
    // A file of `autres` with a base file's name replaces that base file.
    f.insert(autres);
    if (!ouvrirFichiers(f))
        return false;
    essayer([] { CreerFichiersJoueurs(); });
    return true;
}

void FermerEssai()
{
    FermerFichiersCompetition();
    LacherCompetition();
}

void OuvrirJusquAuxClassements(const QMap<QString, QByteArray>& fichiers)
{
    if (!ouvrirFichiers(fichiers))
        return;
    essayer([] { CreerFichiersJoueurs(); });
    // Cup rounds are named only for modes 4 and 6.
    if (ModeCompetition == 4 || ModeCompetition == 6)
        essayer([] { NommerToursCoupe(); });

    // Every group's standings, as the standings screen computes them, in
    // the order of the sort.
    QStringList premiers;
    for (int g = 1; g <= NbGroupes; ++g) {
        essayer([g, &premiers] {
            GroupeCourant = g;
            OuvrirGroupe(0);
            NbMatchsGroupe = static_cast<int>(Fichiers::NombreEnregistrements(NumeroFichier::Groupe));
            CalculerClassement();
            TrierClassement();
            // Keys are read from index 1 on, and the first field of each key is a record number in
            // the Classe file; p == 1 is the group's leader.
            for (int p = 1; p < ClesTri.size(); ++p) {
                LigneClassement l;
                Fichiers::Lire(NumeroFichier::Classe, static_cast<qint64>(ClesTri[p][0]), l);
                if (p == 1)
                    premiers << l.NomEquipe;
            }
        });
    }
    // A search walks every group: the leaders of the first and last groups.
    if (!premiers.isEmpty()) {
        // With a single group, the same team is searched twice.
        for (QString nom : {premiers.first(), premiers.last()})
            essayer([&nom] { ChercherEquipe(nom); });
    }
    // Every final phase present.
    essayer([] {
        CompterGroupes();
        NumeroGroupeLibre();
        // Final phases are numbered after the groups. The loop stops at 99 phases past the last
        // group, however large DernierePhase() is.
        for (int p = NbGroupes + 1; p <= std::min(DernierePhase(), NbGroupes + 99); ++p) {
            GroupeCourant = p;
            OuvrirGroupe(0);
            const qint64 n = Fichiers::NombreEnregistrements(NumeroFichier::Groupe);
            // The records are read and dropped; only the reading is exercised.
            for (qint64 r = 1; r <= n; ++r) {
                FicheMatch m;
                Fichiers::Lire(NumeroFichier::Groupe, r, m);
            }
        }
    });
    essayer([] { CompterMatchsSansScore(); });
    FermerFichiersCompetition();
    LacherCompetition();
}

namespace {

const QStringList& nomsDuConteneur()
{
    // The list's order is the input format: a name byte is taken modulo the 26 names here, so
    // reordering or adding names changes what every stored input decodes to.
    static const QStringList noms = {
        "Points.XKV", "PtsBonus.XKV", "Para.XKV", "Agencement du Tournoi", "JoueursButeurs", "JoueursButeurs2",
        "DiversP", "LesArbitres", "LesClubs", "Verrou.VMQ", "CLASSE01", "CLASSE02", "CLASSE03", "CLASSE04",
        "Groupe01", "Groupe02", "Groupe03", "Groupe04", "Groupe05", "Groupe06", "Groupe07", "Groupe08", "Groupe09",
        "Groupe10", "Groupe11", "Groupe12",
    };
    return noms;
}

} // namespace

QMap<QString, QByteArray> DecoderConteneur(const uint8_t* data, size_t size)
{
    const QStringList& noms = nomsDuConteneur();
    QMap<QString, QByteArray> fichiers;
    size_t i = 0;
    while (i + 4 <= size) {
        const QString nom = noms[data[i] % noms.size()];
        // Example: bytes 04 03 00 00 AA BB CC give "JoueursButeurs" (index 4) with 3 bytes. A
        // length beyond the input's end is cut to what remains, and fewer than 4 trailing bytes
        // are ignored. A repeated name keeps its last file.
        const size_t n = std::min<size_t>(data[i + 1] | (data[i + 2] << 8) | (data[i + 3] << 16), size - i - 4);
        fichiers.insert(nom, Octets(data + i + 4, n));
        i += 4 + n;
    }
    return fichiers;
}

QByteArray EncoderConteneur(const QMap<QString, QByteArray>& fichiers)
{
    QByteArray o;
    for (auto it = fichiers.cbegin(); it != fichiers.cend(); ++it) {
        const qsizetype k = nomsDuConteneur().indexOf(it.key());
        if (k < 0)
            continue;
        // Capped at 0xFFFFFF, the largest 24-bit length, and the bytes are cut to match, so a
        // longer file decodes back truncated.
        const qsizetype n = std::min<qsizetype>(it.value().size(), 0xFFFFFF);
        o.append(char(k));
        o.append(char(n & 0xFF));
        o.append(char((n >> 8) & 0xFF));
        o.append(char((n >> 16) & 0xFF));
        o.append(it.value().left(n));
    }
    return o;
}

void OuvrirAvecFichier(const QString& nom, const QByteArray& octets, unsigned choix)
{
    // choix % 7 + 1 gives modes 1 to 7; for example, choix 10 gives mode 4.
    QMap<QString, QByteArray> f = CompetitionDeBase(static_cast<int>(choix % 7) + 1);
    f.insert(nom, octets);
    OuvrirJusquAuxClassements(f);
}

} // namespace harnais
