#include "core/Competition.h"

#include "core/AgencementTournoi.h"
#include "core/Chemins.h"
#include "core/Controle.h"
#include "core/Coupe.h"
#include "core/Dialogues.h"
#include "core/Encodage.h"
#include "core/Enregistrements.h"
#include "core/Etape.h"
#include "core/Erreur.h"
#include "core/Etat.h"
#include "core/FichierSur.h"
#include "core/Fichiers.h"
#include "core/Messages.h"
#include "core/Textes.h"
#include "core/Valeurs.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QVector>

#include <algorithm>
#include <array>
#include <cerrno>
#include <exception>
#include <memory>
#include <vector>

#include <signal.h>
#include <sys/statvfs.h>
#include <unistd.h>

const QString NomFichierVerrou = QStringLiteral("Verrou.VMQ");
const QString NomFichierOccupation = QStringLiteral("Pelmaradine.lck");

// ---- Competition-wide settings ---------------------------------------------------

void CreerPtsBonus()
{
    Fichiers::Ouvrir(NumeroFichier::PtsBonus, CheminDansCompetition(QStringLiteral("PtsBonus.XKV")), PointsBonus::Longueur);
    Fichiers::Lire(NumeroFichier::PtsBonus, 1, TamponPointsBonus);
    TamponPointsBonus.Points.fill(0.0f);
    TamponPointsBonus.Seuil.fill(0);
    TamponPointsBonus.Actif.fill(0);
    Fichiers::Ecrire(NumeroFichier::PtsBonus, 1, TamponPointsBonus);
}

void CreerParametresCompetition(const Parametres* gardees)
{
    const QString para = CheminDansCompetition(QStringLiteral("Para.XKV"));
    const bool copier = FichierExiste(para) && !CompetitionLectureSeule;
    Fichiers::Fermer(NumeroFichier::Para);
    Fichiers::Ouvrir(NumeroFichier::Para, para, Parametres::Longueur);
    // A fresh record: what the defaults leave empty is empty.
    Parametres nouveaux;
    DecoderEnregistrement(nouveaux, QByteArray(Parametres::Longueur, '\0'));
    const Parametres defauts = ParametresParDefaut();
    for (int s = 0; s < Parametres::NombreValeurs; ++s)
        if (!defauts.vide(s))
            nouveaux[s] = defauts[s];
    // What describes the match files already written stays when asked: the
    // third-place match, the number of meetings in the groups, the
    // semi-finals of the levels and the cup stages played in two legs.
    if (gardees) {
        std::vector<int> cases = {Parametres::MatchTroisiemePlace, Parametres::AllerRetour};
        for (int k = 0; k < 5; ++k)
            cases.push_back(Parametres::DemiFinaleNiveau + k);
        for (int k = 0; k < 7; ++k)
            cases.push_back(Parametres::AllerRetourTour + k);
        for (int s : cases)
            nouveaux[s] = (*gardees)[s];
    }
    // The old options are kept as PARA.ANC, a copy replacing an older one
    // in one step; then the new record. A failure leaves Para.XKV as it was,
    // and TamponParametres with it.
    if (copier)
        EcrireFichierEntier(CheminDansCompetition(QStringLiteral("PARA.ANC")),
                            Fichiers::LireBloc(NumeroFichier::Para, 1,
                                               Fichiers::NombreEnregistrements(NumeroFichier::Para)));
    Fichiers::Ecrire(NumeroFichier::Para, 1, nouveaux);
    TamponParametres = nouveaux;
    if (QFileInfo(CheminCompetition).isDir() && !CompetitionLectureSeule) {
        OterVerrou(CheminCompetition);
        CompetitionVerrouillee = false;
    }
    Fichiers::Lire(NumeroFichier::Para, 1, TamponParametres);
}

void RetablirParametresCompetition()
{
    const bool verrouillee = CompetitionVerrouillee;
    const Parametres actuels = TamponParametres;
    CreerParametresCompetition(&actuels);
    if (verrouillee) {
        PoserVerrou(CheminCompetition);
        CompetitionVerrouillee = true;
    }
}

// ---- Opening a competition ------------------------------------------------------------

void FermerFichiersCompetition()
{
    namespace N = NumeroFichier;
    for (int n : {N::Classe, N::Points, N::Groupe, N::JoueursButeurs, N::Agencement, N::Para, N::Arbitres, N::Clubs,
                  N::Compo, N::JoueursButeurs2, N::Compo2, N::ArbitresListe, N::DiversP, N::PtsBonus, N::Tempo40,
                  N::Tempo41, N::Tempo50, N::Tempo, N::TmpDiversP, N::TmpGroupe})
        Fichiers::Fermer(n);
    Fichiers::FermerPoigneesGardees();
}

namespace {

// The questions of a competition whose mode or group count is missing.
// False when the user gives no answer.
bool DemanderMode()
{
    while (ModeCompetition < 1) {
        Bip();
        const std::optional<QString> r = InputBox(LireMessage(QStringLiteral("011"), QStringLiteral("012")),
                                                  TitreProgramme, QStringLiteral("1"), 1);
        if (!r || r->isEmpty())
            return false;
        const double v = ArrondiPair(ValeurNumerique(*r));
        if (v >= 1 && v <= 3) {
            TamponBareme.Mode[0] = static_cast<qint16>(v);
            Fichiers::Ecrire(NumeroFichier::Points, 1, TamponBareme);
            ModeCompetition = static_cast<int>(v);
        }
    }
    return true;
}

bool DemanderNbGroupes()
{
    while (NbGroupes == 0) {
        const std::optional<QString> r = InputBox(
            QStringLiteral("Le programme n'a pas pu déterminer le nombre de groupes.") + CRLF + CRLF
                + QStringLiteral("Veuillez indiquez le nombre de groupes de ce tournoi  (") + NomCompetition
                + QStringLiteral(")") + CRLF + CRLF,
            TitreProgramme, QString());
        if (!r || r->isEmpty())
            return false;
        const double v = ArrondiPair(ValeurNumerique(*r));
        // A count no competition can have is asked again.
        if (v > 0 && v <= Limites::Groupes) {
            TamponBareme.NbGroupes = static_cast<qint16>(v);
            Fichiers::Ecrire(NumeroFichier::Points, 1, TamponBareme);
            NbGroupes = TamponBareme.NbGroupes;
        }
    }
    return true;
}

void VerifierCriteres()
{
    for (int k = 7; k <= 10; ++k) {
        const QString c = TexteUtile(TamponAgencement.Case(k));
        if (c == u'+' || c == u'-' || c.isEmpty()) {
            MsgBox(CRLF + QStringLiteral("Le Tri pour le classement général n'est pas correct.") + CRLF + CRLF
                       + QStringLiteral("Ceci n'est qu'une information et peut être dû à un changement de version.")
                       + CRLF + CRLF
                       + QStringLiteral("Ce tri va être réinitialisé et vous êtes invité à aller ensuite vérifier "
                                        "qu'il correspond bien à vos souhaits.      ")
                       + CRLF + CRLF + QStringLiteral("(Bouton \"Paramètres\" puis Onglet \"Classement/Barème\")")
                       + CRLF + CRLF,
                   Icone::Aucune, Boutons::Ok, QStringLiteral("Pelmaradine"));
            ReinitialiserCriteres();
            return;
        }
    }
}

} // namespace

namespace {

// Messages said once for a competition, until another one is opened: the
// main window opens a competition when it is selected and again when the
// match grid is shown.
struct DejaDit
{
    QString chemin;
    QStringList textes;
};
DejaDit& dejaDit()
{
    static DejaDit d;
    return d;
}

void direUneFois(const QString& texte, Icone icone)
{
    DejaDit& d = dejaDit();
    if (d.chemin != CheminCompetition) {
        d.chemin = CheminCompetition;
        d.textes.clear();
    }
    if (d.textes.contains(texte))
        return;
    d.textes << texte;
    MsgBox(texte, icone, Boutons::Ok, TitreProgramme);
}

// This copy may write the competition, or only read it.
void fixerAcces()
{
    QString detail;
    const Occupation o = PrendreCompetition(CheminCompetition, &detail);
    CompetitionLectureSeule = o != Occupation::Prise;
    Fichiers::DefinirDossierLectureSeule(CompetitionLectureSeule ? CheminCompetition : QString());
    if (!CompetitionLectureSeule) {
        RaisonLectureSeule.clear();
        return;
    }
    const QString debut = QStringLiteral("La compétition \"") + NomCompetition + u'"';
    if (o == Occupation::AutreCopie)
        RaisonLectureSeule = debut + QStringLiteral(" est déjà ouverte dans une autre copie de Pelmaradine")
                             + (detail.isEmpty() ? QString() : QStringLiteral(" (") + detail + u')') + u'.';
    else
        RaisonLectureSeule = debut + QStringLiteral(" se trouve dans un dossier où rien ne peut être écrit (")
                             + detail + QStringLiteral(").");
    direUneFois(RaisonLectureSeule + CRLF + CRLF
                    + QStringLiteral("Elle est ouverte en lecture seule : vous pouvez la consulter, mais rien n'y sera "
                                     "enregistré."),
                Icone::Information);
}

} // namespace

bool OuvrirCompetition()
{
    // The folders are read anew, and every file is opened with all its
    // checks: what was copied into them meanwhile is seen.
    Fichiers::FermerPoigneesGardees();
    RelireDossier(DossierCourant);
    CheminCompetition = CheminReel(DossierCourant, DossierCompetition);
    RelireDossier(CheminCompetition);
    if (TexteUtile(DossierCompetition).isEmpty() || !QFileInfo(CheminCompetition).isDir()) {
        MsgBox(QStringLiteral("Le chemin suivant : ") + DossierCourant
                   + QStringLiteral(" et (ou) le nom de la compétition \"") + NomCompetition
                   + QStringLiteral("\" n'a ou n'ont pas été trouvé.") + CRLF + CRLF
                   + QStringLiteral("Veuillez vérifier svp."),
               Icone::Aucune, Boutons::Ok, QStringLiteral("Pelmaradine"));
        // Whatever competition was open before is no longer the current one:
        // none of its files may be reached through the shared numbers.
        FermerFichiersCompetition();
        LacherCompetition();
        CompetitionLectureSeule = false;
        return false;
    }
    GroupeCourant = 1;

    // A damaged competition is refused before anything is opened, created
    // or written, with what is wrong and in which file.
    auto endommagee = [](const BilanCompetition& bilan) {
        if (!bilan.endommagee())
            return false;
        MsgBox(MessageCompetitionEndommagee(NomCompetition, bilan), Icone::Critique, Boutons::Ok, TitreProgramme);
        FermerFichiersCompetition();
        LacherCompetition();
        CompetitionLectureSeule = false;
        return true;
    };
    BilanCompetition bilan = ControlerCompetition(CheminCompetition);
    if (endommagee(bilan))
        return false;

    // A step that cannot read or write the competition's own files stops the
    // opening: one error box, the files closed, and false.
    auto echec = [](const std::exception&) {
        MsgBox(QStringLiteral("Une erreur est survenue lors de l'ouverture de votre compétitton.") + CRLF + CRLF
                   + QStringLiteral("Veuillez vérifier svp."),
               Icone::Exclamation, Boutons::Ok, TitreProgramme);
        FermerFichiersCompetition();
        return false;
    };

    try {
        fixerAcces();
        Fichiers::Ouvrir(NumeroFichier::Points, CheminDansCompetition(QStringLiteral("Points.XKV")), Bareme::Longueur);
        Fichiers::Lire(NumeroFichier::Points, 1, TamponBareme);
        NbGroupes = TamponBareme.NbGroupes;
        ModeCompetition = TamponBareme.Mode[0];

        if (!DemanderMode() || !DemanderNbGroupes()) {
            FermerFichiersCompetition();
            return false;
        }
        // A count given by the user: the groups' files are checked with it.
        if (ModeCompetition != bilan.mode || NbGroupes != bilan.groupes) {
            bilan = ControlerCompetition(CheminCompetition, ModeCompetition, NbGroupes);
            if (endommagee(bilan))
                return false;
        }

        CompterGroupes();
        OuvrirGroupe(0);
        OuvrirAgencement();
        // The cup's rounds, for every screen that counts the phases.
        if (ModeCompetition == 4 || ModeCompetition == 6)
            if (const int tours = NombreToursCoupe(NbEquipesGroupe * NbGroupes))
                NbToursCoupe = tours;

        const QString bonus = CheminDansCompetition(QStringLiteral("PtsBonus.XKV"));
        if (FichierExiste(bonus)) {
            Fichiers::Ouvrir(NumeroFichier::PtsBonus, bonus, PointsBonus::Longueur);
            Fichiers::Lire(NumeroFichier::PtsBonus, 1, TamponPointsBonus);
        } else {
            CreerPtsBonus();
        }

        const QString para = CheminDansCompetition(QStringLiteral("Para.XKV"));
        if (FichierExiste(para)) {
            Fichiers::Ouvrir(NumeroFichier::Para, para, Parametres::Longueur);
            Fichiers::Lire(NumeroFichier::Para, 1, TamponParametres);
            CompetitionVerrouillee = DossierVerrouille(CheminCompetition);
        } else {
            CreerParametresCompetition();
        }
    } catch (const std::exception& e) {
        return echec(e);
    }

    try {
        VerifierCriteres();
    } catch (const std::exception& e) {
        return echec(e);
    }
    if (!bilan.avertissements.isEmpty())
        direUneFois(MessagePhasesIncompletes(NomCompetition, bilan), Icone::Exclamation);
    return true;
}

// ---- Phases -----------------------------------------------------------------------

int DernierePhase()
{
    switch (ModeCompetition) {
    case 1: return NbGroupes + 2;
    case 2: return NbGroupes + 3;
    case 3: return NbGroupes + 5;
    case 4: case 6: return NbGroupes + NbToursCoupe;
    case 5: return NbGroupes + 1;
    case 7: return 1000;
    default: return NbGroupes;
    }
}

namespace {

QString numeroPhase(int phase)
{
    return QStringLiteral("%1").arg(phase, 2, 10, QChar(u'0'));
}

} // namespace

QString NomFichierGroupe(int phase)
{
    return QStringLiteral("Groupe") + numeroPhase(phase);
}

QString NomFichierClasse(int phase)
{
    return QStringLiteral("CLASSE") + numeroPhase(phase);
}

namespace {

// The team file of group `groupe` in the folder `dossier` as file 1, its
// team count in NbEquipesGroupe.
void ouvrirEquipes(int groupe, int Creer, const QString& dossier)
{
    // Reading a group creates nothing: a missing team file reads as a
    // group without teams.
    const QString classe = CheminReel(dossier, NomFichierClasse(groupe));
    if (Creer != 0)
        Fichiers::Ouvrir(NumeroFichier::Classe, classe, LigneClassement::Longueur);
    else
        Fichiers::OuvrirSansCreer(NumeroFichier::Classe, classe, LigneClassement::Longueur);
    const qint64 equipes = Fichiers::NombreEnregistrements(NumeroFichier::Classe);
    if (equipes > Limites::EquipesGroupe) {
        Fichiers::Fermer(NumeroFichier::Classe);
        NbEquipesGroupe = 0;
        throw Erreur(Erreur::ErreurEntreeSortie,
                     QStringLiteral("Le fichier %1 est endommagé : il compte %2 équipes, alors qu'un groupe en "
                                    "compte %3 au plus")
                         .arg(NomFichierClasse(groupe))
                         .arg(equipes)
                         .arg(Limites::EquipesGroupe));
    }
    NbEquipesGroupe = static_cast<int>(equipes);
}

} // namespace

void OuvrirEquipesGroupe(int groupe)
{
    ouvrirEquipes(groupe, 0, CheminCompetition);
}

void OuvrirGroupe(int Creer, QString& Dossier)
{
    if (TexteUtile(Dossier).isEmpty())
        Dossier = CheminCompetition;
    if (!Dossier.endsWith(u'/'))
        Dossier += u'/';

    const int derniere = DernierePhase();
    if (GroupeCourant > derniere)
        GroupeCourant = derniere;
    if (GroupeCourant < 1)
        GroupeCourant = 1;

    if (GroupeCourant <= NbGroupes)
        ouvrirEquipes(GroupeCourant, Creer, Dossier);

    // File 3 always belongs to the phase just opened: a phase that has no
    // match file yet reads as a phase without matches.
    const QString groupe = CheminReel(Dossier, NomFichierGroupe(GroupeCourant));
    if (Creer != 0)
        Fichiers::Ouvrir(NumeroFichier::Groupe, groupe, FicheMatch::Longueur);
    else
        Fichiers::OuvrirSansCreer(NumeroFichier::Groupe, groupe, FicheMatch::Longueur);
}

void OuvrirGroupe(int Creer)
{
    QString dossier;
    OuvrirGroupe(Creer, dossier);
}

void OuvrirPhase(int phase, int Creer)
{
    GroupeCourant = phase;
    OuvrirGroupe(Creer);
}

void CompterGroupes()
{
    if (!QFileInfo(CheminCompetition).isDir())
        throw Erreur(Erreur::CheminIntrouvable, QStringLiteral("Chemin d'accès introuvable : %1").arg(CheminCompetition));
    int n = 0;
    // The folder's names as its map holds them, read again when something
    // may have changed in it.
    const QStringList fichiers = FichiersDuDossier(CheminCompetition);
    for (const QString& f : fichiers)
        if (f.startsWith(QLatin1String("groupe"), Qt::CaseInsensitive))
            ++n;
    NbFichiersGroupes = n;
    if (n > 0)
        NbPhases = n;
}

void NumeroGroupeLibre()
{
    GroupeLibre = 0;
    for (int p = NbGroupes + 1; p <= 99; ++p) {
        if (!FichierExiste(CheminDansCompetition(NomFichierGroupe(p))))
            break;
        ++GroupeLibre;
    }
}

// ---- Player files ---------------------------------------------------------------

void CreerFichiersJoueurs()
{
    using namespace NumeroFichier;
    Etape([] { Fichiers::Ouvrir(JoueursButeurs, CheminDansCompetition(QStringLiteral("JoueursButeurs")),
                                     JoueursEquipe::Longueur); });
    Etape([] { Fichiers::Ouvrir(JoueursButeurs2, CheminDansCompetition(QStringLiteral("JoueursButeurs2")),
                                     JoueursEquipe2::Longueur); });
    bool dejaRempli = false;
    Etape([&] { dejaRempli = Fichiers::Taille(JoueursButeurs) != 0; });
    if (dejaRempli)
        return;

    // Record n belongs to team number n: the teams are read from the team
    // files of the groups (without disturbing the phase open under the
    // shared file numbers), as creation numbered them.
    struct EquipeDuGroupe
    {
        LigneClassement ligne;
        int groupe = 0;
    };
    QVector<EquipeDuGroupe> lues;
    for (int g = 1; g <= NbGroupes && g <= Limites::Groupes; ++g) {
        QFile f(CheminDansCompetition(NomFichierClasse(g)));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray o = f.read(qint64(LigneClassement::Longueur) * 150);
        for (qsizetype p = 0; p + LigneClassement::Longueur <= o.size(); p += LigneClassement::Longueur) {
            EquipeDuGroupe e;
            Etape([&] { DecoderEnregistrement(e.ligne, o.mid(p, LigneClassement::Longueur)); });
            e.groupe = g;
            lues.append(e);
        }
    }
    // Counts from the files, bounded by what a competition can hold.
    const int equipes = static_cast<int>(
        std::min<qint64>(std::max<qint64>(qint64(std::max(NbGroupes, 0)) * std::max(NbEquipesGroupe, 0), lues.size()),
                         Limites::Equipes));
    QVector<const EquipeDuGroupe*> parNumero(equipes + 1, nullptr);
    for (const EquipeDuGroupe& e : std::as_const(lues))
        if (e.ligne.NumeroEquipe >= 1 && e.ligne.NumeroEquipe <= equipes && !parNumero[e.ligne.NumeroEquipe])
            parNumero[e.ligne.NumeroEquipe] = &e;

    for (int n = 1; n <= equipes; ++n) {
        Etape([n] { Fichiers::Lire(JoueursButeurs, n, TamponJoueursEquipe); });
        Etape([n] { Fichiers::Lire(JoueursButeurs2, n, TamponJoueursEquipe2); });
        const EquipeDuGroupe* e = parNumero[n];
        PreparerJoueursEquipe(TamponJoueursEquipe, TamponJoueursEquipe2, e ? &e->ligne : nullptr, e ? e->groupe : 0);
        Etape([n] { Fichiers::Ecrire(JoueursButeurs, n, TamponJoueursEquipe); });
        Etape([n] { Fichiers::Ecrire(JoueursButeurs2, n, TamponJoueursEquipe2); });
    }
}

// ---- One copy of the program per competition --------------------------------------

namespace {

struct Tenue
{
    QString chemin;
    std::unique_ptr<QLockFile> verrou;
};

Tenue& tenue()
{
    static Tenue t;
    return t;
}

QString cheminOccupation(const QString& dossier)
{
    return dossier + u'/' + NomFichierOccupation;
}

QString nomMachine()
{
    return QSysInfo::machineHostName();
}

// A lock file written on this computer (an empty name is one of ours),
// and by this very copy of the program.
bool surCetteMachine(const QString& machine)
{
    return machine.isEmpty() || machine == nomMachine();
}

bool deCetteCopie(qint64 pid, const QString& machine)
{
    return surCetteMachine(machine) && pid == QCoreApplication::applicationPid();
}

QString detenteur(qint64 pid, const QString& machine)
{
    return QStringLiteral("processus n° %1 sur l'ordinateur \"%2\"").arg(pid).arg(machine);
}

} // namespace

bool SupportLectureSeule(const QString& chemin, QString* raison)
{
    int e = 0;
    if (FichierSur::LectureSeuleSimulee && FichierSur::LectureSeuleSimulee(chemin)) {
        e = EROFS;
    } else {
        struct statvfs v;
        const QByteArray n = QFile::encodeName(chemin);
        if (::statvfs(n.constData(), &v) == 0 && (v.f_flag & ST_RDONLY) != 0)
            e = EROFS;
        else if (::access(n.constData(), W_OK) != 0)
            e = errno;
        else if (::access(QFile::encodeName(CheminReel(chemin, QStringLiteral("Points.XKV"))).constData(), W_OK) != 0
                 && errno != ENOENT)
            e = errno;
    }
    if (e != 0 && raison)
        *raison = DescriptionErreurSysteme(e);
    return e != 0;
}

bool CompetitionTenueAilleurs(const QString& chemin, QString* detail)
{
    if (chemin.isEmpty() || QFileInfo(chemin) == QFileInfo(tenue().chemin))
        return false;
    QLockFile v(cheminOccupation(chemin));
    v.setStaleLockTime(0);
    qint64 pid = 0;
    QString machine, application;
    if (!v.getLockInfo(&pid, &machine, &application))
        return false;
    if (deCetteCopie(pid, machine))
        return false;
    // A lock whose process has ended is no one's: taking it is the test.
    if (surCetteMachine(machine) && pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
        return false;
    if (detail)
        *detail = detenteur(pid, machine);
    return true;
}

Occupation PrendreCompetition(const QString& chemin, QString* detail)
{
    Tenue& t = tenue();
    if (t.verrou && t.chemin == chemin && QFileInfo::exists(cheminOccupation(chemin)))
        return Occupation::Prise;
    LacherCompetition();
    QString raison;
    if (SupportLectureSeule(chemin, &raison)) {
        if (detail)
            *detail = raison;
        return Occupation::LectureSeule;
    }
    auto v = std::make_unique<QLockFile>(cheminOccupation(chemin));
    // Only the lock of a process that has ended is taken over, however old.
    v->setStaleLockTime(0);
    for (int essai = 0; essai < 2; ++essai) {
        if (v->tryLock(0)) {
            // The program's own change of the folder: its names stay known.
            NoterCreation(cheminOccupation(chemin));
            t.chemin = chemin;
            t.verrou = std::move(v);
            return Occupation::Prise;
        }
        qint64 pid = 0;
        QString machine, application;
        const bool info = v->getLockInfo(&pid, &machine, &application);
        if (info && deCetteCopie(pid, machine)) {
            // Left by this very copy (the folder was renamed while it held
            // it): it is taken again.
            v->removeStaleLockFile();
            NoterSuppression(cheminOccupation(chemin));
            continue;
        }
        if (v->error() == QLockFile::LockFailedError || info) {
            if (detail)
                *detail = info ? detenteur(pid, machine) : QString();
            return Occupation::AutreCopie;
        }
        break;
    }
    if (detail)
        *detail = v->error() == QLockFile::PermissionError ? DescriptionErreurSysteme(EACCES)
                                                           : QStringLiteral("le verrou de la compétition n'a pas pu "
                                                                            "être posé");
    return Occupation::LectureSeule;
}

void LacherCompetition()
{
    Tenue& t = tenue();
    if (t.verrou) {
        // The lock file goes only while it is still ours. The folder may
        // have been moved away (nothing left at the name), or moved away and
        // replaced by one whose lock another copy holds: a lock destroyed
        // removes whatever file has its name, so that one is left open,
        // never destroyed, and the other copy keeps its lock.
        const QString occupation = cheminOccupation(t.chemin);
        if (QFileInfo::exists(occupation)) {
            qint64 pid = 0;
            QString machine, application;
            if (t.verrou->getLockInfo(&pid, &machine, &application) && deCetteCopie(pid, machine)) {
                t.verrou->unlock();
                NoterSuppression(occupation);
            } else {
                // Kept for the program's life, never destroyed at its end.
                static auto* laisses = new std::vector<QLockFile*>;
                laisses->push_back(t.verrou.release());
            }
        }
        t.verrou.reset();
    }
    t.chemin.clear();
}

QString CompetitionPrise()
{
    return tenue().chemin;
}

void PreparerJoueursEquipe(JoueursEquipe& j, JoueursEquipe2& j2, const LigneClassement* equipe, int groupe)
{
    j.Joueur.fill(QString());
    j2.Joueur.fill(QString());
    j2.Licence.fill(QString());
    for (auto* t : {&j.Buts, &j.PtsMeilleurJoueur, &j.PtsFairPlay, &j.CartonsRouges, &j.CartonsJaunes,
                    &j.CartonsBlancs, &j2.Jonglerie, &j2.PtsMeilleurGardien, &j2.ButsContreSonCamp, &j2.Reserve1})
        t->fill(0);
    j2.Reserve2.fill(0);
    j.Reserve.fill(0);
    j.Groupe = VersEntier16(groupe);
    if (equipe) {
        j.NumeroEquipe = equipe->NumeroEquipe;
        j.NomEquipe = TexteUtile(equipe->NomEquipe);
    }
}

// ---- The lock -------------------------------------------------------------------

bool EstFichierDeVerrou(const QString& nom)
{
    return nom.compare(NomFichierVerrou, Qt::CaseInsensitive) == 0
           || nom.startsWith(NomFichierOccupation, Qt::CaseInsensitive);
}

bool DossierVerrouille(const QString& dossier)
{
    // Only a regular file is the marker: a link standing there is not.
    const QFileInfo i(CheminReel(dossier, NomFichierVerrou));
    return !i.isSymLink() && i.isFile() && i.size() > 0;
}

void PoserVerrou(const QString& dossier)
{
    const QString chemin = CheminReel(dossier, NomFichierVerrou);
    if (FichierSur::estLien(chemin))
        throw Erreur::systeme(ELOOP, QStringLiteral("Impossible d'écrire"), chemin);
    EcrireFichierEntier(chemin, QByteArrayLiteral("Pelmaradine : competition verrouillee\r\n"));
}

void OterVerrou(const QString& dossier)
{
    const QString chemin = CheminReel(dossier, NomFichierVerrou);
    if ((QFileInfo::exists(chemin) || FichierSur::estLien(chemin)) && !SupprimerFichier(chemin))
        throw Erreur(Erreur::PermissionRefusee, QStringLiteral("Permission refusée : %1").arg(chemin));
}
