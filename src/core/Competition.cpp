#include "core/Competition.h"

#include "core/AgencementTournoi.h"
#include "core/Chemins.h"
#include "core/Dialogues.h"
#include "core/Erreur.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Messages.h"
#include "core/Textes.h"
#include "core/Valeurs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>

const QString NomFichierVerrou = QStringLiteral("Verrou.VMQ");

namespace {

const QString CRLF = QStringLiteral("\r\n");

// Runs one step; a failure is skipped and the next step runs.
template <class F> void SansArret(F&& etape)
{
    try {
        etape();
    } catch (const std::exception&) {
    }
}

} // namespace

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

void CreerParametresCompetition()
{
    Fichiers::Fermer(NumeroFichier::Para);
    const QString para = CheminDansCompetition(QStringLiteral("Para.XKV"));
    // The old options are kept as PARA.ANC, replacing an older copy in one
    // step: a failure leaves Para.XKV as it was.
    if (FichierExiste(para))
        RemplacerFichier(para, CheminDansCompetition(QStringLiteral("PARA.ANC")));
    Fichiers::Ouvrir(NumeroFichier::Para, CheminDansCompetition(QStringLiteral("Para.XKV")), Parametres::Longueur);
    Fichiers::Lire(NumeroFichier::Para, 1, TamponParametres);
    const Parametres defauts = ParametresParDefaut();
    for (int s = 0; s < Parametres::NombreValeurs; ++s)
        if (!defauts.vide(s))
            TamponParametres[s] = defauts[s];
    Fichiers::Ecrire(NumeroFichier::Para, 1, TamponParametres);
    if (QFileInfo(CheminCompetition).isDir()) {
        OterVerrou(CheminCompetition);
        CompetitionVerrouillee = false;
    }
    Fichiers::Lire(NumeroFichier::Para, 1, TamponParametres);
}

// ---- Opening a competition ------------------------------------------------------------

void FermerFichiersCompetition()
{
    namespace N = NumeroFichier;
    for (int n : {N::Classe, N::Points, N::Groupe, N::JoueursButeurs, N::Agencement, N::Para, N::Arbitres, N::Clubs,
                  N::Compo, N::JoueursButeurs2, N::Compo2, N::ArbitresListe, N::DiversP, N::PtsBonus, N::Tempo40,
                  N::Tempo41, N::Tempo50, N::Tempo, N::TmpDiversP, N::TmpGroupe})
        Fichiers::Fermer(n);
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
        // A count the 16-bit field cannot hold is asked again.
        if (v > 0 && v <= 32767) {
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

bool OuvrirCompetition()
{
    CheminCompetition = CheminReel(DossierCourant, DossierCompetition);
    if (TexteUtile(DossierCompetition).isEmpty() || !QFileInfo(CheminCompetition).isDir()) {
        MsgBox(QStringLiteral("Le chemin suivant : ") + DossierCourant
                   + QStringLiteral(" et (ou) le nom de la compétition \"") + NomCompetition
                   + QStringLiteral("\" n'a ou n'ont pas été trouvé.") + CRLF + CRLF
                   + QStringLiteral("Veuillez vérifier svp."),
               Icone::Aucune, Boutons::Ok, QStringLiteral("Pelmaradine"));
        // Whatever competition was open before is no longer the current one:
        // none of its files may be reached through the shared numbers.
        FermerFichiersCompetition();
        return false;
    }
    GroupeCourant = 1;

    // A step that cannot read or write the competition's own files stops the
    // opening: one error box, the files closed, and false.
    auto echec = [] {
        MsgBox(QStringLiteral("Une erreur est survenue lors de l'ouverture de votre compétitton.") + CRLF + CRLF
                   + QStringLiteral("Veuillez vérifier svp."),
               Icone::Exclamation, Boutons::Ok, TitreProgramme);
        FermerFichiersCompetition();
        return false;
    };

    try {
        Fichiers::Ouvrir(NumeroFichier::Points, CheminDansCompetition(QStringLiteral("Points.XKV")), Bareme::Longueur);
        Fichiers::Lire(NumeroFichier::Points, 1, TamponBareme);
        NbGroupes = TamponBareme.NbGroupes;
        ModeCompetition = TamponBareme.Mode[0];

        if (!DemanderMode() || !DemanderNbGroupes()) {
            FermerFichiersCompetition();
            return false;
        }

        CompterGroupes();
        OuvrirGroupe(0);
        OuvrirAgencement();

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
    } catch (const std::exception&) {
        return echec();
    }

    QCoreApplication::processEvents();

    try {
        VerifierCriteres();
    } catch (const std::exception&) {
        return echec();
    }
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

    if (GroupeCourant <= NbGroupes) {
        Fichiers::Ouvrir(NumeroFichier::Classe, CheminReel(Dossier, NomFichierClasse(GroupeCourant)),
                         LigneClassement::Longueur);
        NbEquipesGroupe = static_cast<int>(Fichiers::NombreEnregistrements(NumeroFichier::Classe));
    }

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

void CompterGroupes()
{
    if (!QFileInfo(CheminCompetition).isDir())
        throw Erreur(Erreur::CheminIntrouvable, QStringLiteral("Chemin d'accès introuvable : %1").arg(CheminCompetition));
    int n = 0;
    const QStringList fichiers = QDir(CheminCompetition).entryList(QDir::Files);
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
    SansArret([] { Fichiers::Ouvrir(JoueursButeurs, CheminDansCompetition(QStringLiteral("JoueursButeurs")),
                                     JoueursEquipe::Longueur); });
    SansArret([] { Fichiers::Ouvrir(JoueursButeurs2, CheminDansCompetition(QStringLiteral("JoueursButeurs2")),
                                     JoueursEquipe2::Longueur); });
    bool dejaRempli = false;
    SansArret([&] { dejaRempli = Fichiers::Taille(JoueursButeurs) != 0; });
    if (dejaRempli)
        return;

    const int equipes = NbGroupes * NbEquipesGroupe;
    for (int n = 1; n <= equipes; ++n) {
        SansArret([n] { Fichiers::Lire(JoueursButeurs, n, TamponJoueursEquipe); });
        SansArret([n] { Fichiers::Lire(JoueursButeurs2, n, TamponJoueursEquipe2); });
        const QString blanc;
        TamponJoueursEquipe.Joueur.fill(blanc);
        TamponJoueursEquipe2.Joueur.fill(blanc);
        TamponJoueursEquipe2.Licence.fill(blanc);
        for (auto* t : {&TamponJoueursEquipe.Buts, &TamponJoueursEquipe.PtsMeilleurJoueur,
                        &TamponJoueursEquipe.PtsFairPlay, &TamponJoueursEquipe.CartonsRouges,
                        &TamponJoueursEquipe.CartonsJaunes, &TamponJoueursEquipe.CartonsBlancs,
                        &TamponJoueursEquipe2.Jonglerie, &TamponJoueursEquipe2.PtsMeilleurGardien,
                        &TamponJoueursEquipe2.ButsContreSonCamp, &TamponJoueursEquipe2.Reserve1})
            t->fill(0);
        TamponJoueursEquipe2.Reserve2.fill(0);
        TamponJoueursEquipe.Reserve.fill(0);
        TamponJoueursEquipe.Groupe = 0;
        SansArret([n] { Fichiers::Ecrire(JoueursButeurs, n, TamponJoueursEquipe); });
        SansArret([n] { Fichiers::Ecrire(JoueursButeurs2, n, TamponJoueursEquipe2); });
    }
}

// ---- The lock -------------------------------------------------------------------

bool DossierVerrouille(const QString& dossier)
{
    return TailleFichier(CheminReel(dossier, NomFichierVerrou)) > 0;
}

void PoserVerrou(const QString& dossier)
{
    QFile f(CheminReel(dossier, NomFichierVerrou));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || f.write("Pelmaradine : competition verrouillee\r\n") <= 0 || !f.flush())
        throw Erreur(Erreur::PermissionRefusee, QStringLiteral("Permission refusée : %1").arg(f.fileName()));
}

void OterVerrou(const QString& dossier)
{
    const QString chemin = CheminReel(dossier, NomFichierVerrou);
    if (QFileInfo::exists(chemin) && !QFile::remove(chemin))
        throw Erreur(Erreur::PermissionRefusee, QStringLiteral("Permission refusée : %1").arg(chemin));
}
