/*
 * Checks a competition's folder before it is opened and fills the BilanCompetition that the two
 * message functions turn into text. The shown code only reads from the folder.
 * ControlerCompetition drives a Controle in a fixed order: entrees lists the program's own files,
 * points takes the mode and group count from Points.XKV or the caller, fixes measures the fixed
 * record files and the line-up files, and phases checks the groups' team and match files against
 * the last phase of the mode. Damages (dommages) make up the message that the competition cannot
 * be opened. Warnings (avertissements) name empty or missing phase files, and the phases found are
 * listed as still reachable.
 */
#include "core/Controle.h"

#include "core/Competition.h"
#include "core/Encodage.h"
#include "core/Enregistrements.h"
#include "core/Erreur.h"
#include "core/FichierSur.h"
#include "core/ListeNoms.h"
#include "core/PhasesLibres.h"
#include "core/Clubs.h"
#include "core/Textes.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <exception>

namespace {

QString guillemets(const QString& nom)
{
    return u'"' + nom + u'"';
}

// The record files of a competition that the check measures, with their
// record length and the most records they may hold (0: no limit).
struct FichierFixe
{
    QString nom;
    int longueur;
    int maximum;
};

// Built once, on the first call. A maximum of 0 leaves the record count unchecked.
const QVector<FichierFixe>& fichiersFixes()
{
    static const QVector<FichierFixe> f = {
        {QStringLiteral("Points.XKV"), Bareme::Longueur, 0},
        {QStringLiteral("PtsBonus.XKV"), PointsBonus::Longueur, 0},
        {QStringLiteral("Para.XKV"), Parametres::Longueur, 0},
        {QStringLiteral("Agencement du Tournoi"), Agencement::Longueur, Limites::EnregistrementsAgencement},
        {QStringLiteral("JoueursButeurs"), JoueursEquipe::Longueur, Limites::Equipes},
        {QStringLiteral("JoueursButeurs2"), JoueursEquipe2::Longueur, Limites::Equipes},
        {QStringLiteral("DiversP"), FichePhaseLibre::Longueur, Limites::PhasesLibres},
        {QStringLiteral("LesArbitres"), ListeNoms::Longueur, 0},
        {QStringLiteral("LesClubs"), FicheClub::Longueur, 0},
    };
    return f;
}

// The line-up files: one per team, named after it.
int longueurCompo(const QString& nom)
{
    // These lengths are the record lengths CompoMatch2::Longueur and CompoMatch::Longueur.
    if (nom.startsWith(QLatin1String("Compo2_"), Qt::CaseInsensitive))
        return 3540;
    if (nom.startsWith(QLatin1String("Compo_"), Qt::CaseInsensitive))
        return 7098;
    return 0;
}

// The last phase number for a mode with G groups. For example, mode 3 with 4 groups gives 9, mode
// 7 gives a fixed 1000, and any mode not listed gives G.
int dernierePhase(int mode, int G)
{
    switch (mode) {
    case 1: return G + 2;
    case 2: return G + 3;
    case 3: return G + 5;
    case 4: case 6: return G + 7;
    case 5: return G + 1;
    case 7: return 1000;
    default: return G;
    }
}

class Controle
{
public:
    Controle(const QString& chemin, BilanCompetition& b) : m_chemin(chemin), m_b(b) {}

    void entrees()
    {
        // Entries are sorted by name. Hidden and system entries are included; "." and ".." are
        // not.
        const QFileInfoList liste = QDir(m_chemin).entryInfoList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& e : liste) {
            const QString nom = e.fileName();
            // The lock marker is kept in the maps even though EstFichierDuProgramme refuses it, so
            // it is listed and its size is known. Other names, including the occupation lock file,
            // are ignored.
            const bool duProgramme = EstFichierDuProgramme(nom)
                                     || nom.compare(NomFichierVerrou, Qt::CaseInsensitive) == 0;
            if (!duProgramme)
                continue;
            // Keys are in capitals so that every lookup ignores letter case. The name as it stands
            // on the disk is kept for messages and paths.
            m_noms.insert(nom.toUpper(), nom);
            // A link or an entry that is not a regular file is reported and gets no size. For such
            // an entry present is true but taille gives -1.
            if (e.isSymLink())
                m_b.dommages << QStringLiteral("le fichier %1 est un lien symbolique, que Pelmaradine ne suit pas")
                                    .arg(guillemets(nom));
            else if (!e.isFile())
                m_b.dommages << QStringLiteral("%1 n'est pas un fichier ordinaire").arg(guillemets(nom));
            else
                m_tailles.insert(nom.toUpper(), e.size());
        }
    }

    // The length of a regular file of the program (-1: missing or refused).
    qint64 taille(const QString& nom) const { return m_tailles.value(nom.toUpper(), -1); }
    // Falls back to the given name when the file is not listed.
    QString nomReel(const QString& nom) const { return m_noms.value(nom.toUpper(), nom); }
    bool present(const QString& nom) const { return m_noms.contains(nom.toUpper()); }

    // The record count of a file, or -1 (missing, or reported).
    qint64 enregistrements(const QString& nom, int longueur, qint64 maximum)
    {
        const qint64 t = taille(nom);
        if (t < 0)
            return -1;
        // For example, 7100 bytes with records of 7098 leaves 2 bytes over: this is reported as
        // damage and -1 is returned.
        if (t % longueur != 0) {
            m_b.dommages << QStringLiteral("la longueur du fichier %1 (%2 octets) n'est pas un nombre entier "
                                           "d'enregistrements de %3 octets : son dernier enregistrement est incomplet")
                                .arg(guillemets(nomReel(nom)))
                                .arg(t)
                                .arg(longueur);
            return -1;
        }
        const qint64 n = t / longueur;
        // A maximum of 0 means no limit.
        if (maximum > 0 && n > maximum) {
            m_b.dommages << QStringLiteral("le fichier %1 compte %2 enregistrements, alors qu'il en compte %3 au plus")
                                .arg(guillemets(nomReel(nom)))
                                .arg(n)
                                .arg(maximum);
            return -1;
        }
        return n;
    }

    void fixes()
    {
        for (const FichierFixe& f : fichiersFixes())
            enregistrements(f.nom, f.longueur, f.maximum);
        // Every regular file whose name begins with Compo_ or Compo2_ is measured, with no
        // maximum.
        for (auto it = m_tailles.cbegin(); it != m_tailles.cend(); ++it)
            if (const int l = longueurCompo(it.key()))
                enregistrements(it.key(), l, 0);
    }

    void points(int mode, int groupes)
    {
        const QString nom = QStringLiteral("Points.XKV");
        // A missing Points.XKV is damage and nothing is read. m_b.mode and m_b.groupes then keep
        // the values the bilan started with, and phases uses those values.
        if (!present(nom)) {
            m_b.dommages << QStringLiteral("le fichier %1 est introuvable").arg(guillemets(nom));
            return;
        }
        Bareme b;
        // A file shorter than one record is not read, so b keeps Bareme's defaults. fixes reports
        // that file's odd length afterwards.
        if (taille(nom) >= Bareme::Longueur) {
            try {
                const QString chemin = m_chemin + u'/' + nomReel(nom);
                const int fd = FichierSur::ouvrir(chemin, FichierSur::Acces::Lecture, false);
                QByteArray o(Bareme::Longueur, '\0');
                // The inner try closes the descriptor before passing any exception on, so a failed
                // read does not leave the file open.
                try {
                    FichierSur::lire(fd, 0, o.data(), o.size(), chemin);
                } catch (...) {
                    FichierSur::fermer(fd);
                    throw;
                }
                FichierSur::fermer(fd);
                DecoderEnregistrement(b, o);
            } catch (const Erreur& e) {
                m_b.dommages << QStringLiteral("le fichier %1 ne peut pas être lu (%2)")
                                    .arg(guillemets(nomReel(nom)), e.description());
                return;
            }
        }
        // A mode or group count greater than 0 from the caller takes precedence over the values in
        // Points.XKV.
        m_b.mode = mode > 0 ? mode : b.Mode[0];
        m_b.groupes = groupes > 0 ? groupes : b.NbGroupes;
        if (m_b.mode > Limites::Modes)
            m_b.dommages << QStringLiteral("le fichier %1 donne le mode %2, qui n'existe pas (les modes vont de 1 à %3)")
                                .arg(guillemets(nomReel(nom)))
                                .arg(m_b.mode)
                                .arg(Limites::Modes);
        if (m_b.groupes < 0 || m_b.groupes > Limites::Groupes)
            m_b.dommages << QStringLiteral("le fichier %1 donne %2 groupes, alors qu'une compétition en compte "
                                           "de 1 à %3")
                                .arg(guillemets(nomReel(nom)))
                                .arg(m_b.groupes)
                                .arg(Limites::Groupes);
    }

    void phases()
    {
        const int G = m_b.groupes;
        // points has reported values out of range but left them in place, so they are tested again
        // here before they size any loop.
        if (G < 0 || G > Limites::Groupes || m_b.mode > Limites::Modes)
            return;   // already reported: nothing more is read
        const int derniere = dernierePhase(m_b.mode, G);

        // The teams of the groups.
        qint64 total = 0;
        for (int g = 1; g <= G; ++g) {
            const QString nom = NomFichierClasse(g);
            // n is -1 for a missing or refused file (a refused one is already reported), 0 for an
            // empty file, and otherwise the number of teams.
            const qint64 n = enregistrements(nom, LigneClassement::Longueur, Limites::EquipesGroupe);
            if (n > 0)
                total += n;
            else if (n == 0 || !present(nom))
                m_b.avertissements << QStringLiteral("le fichier %1 du groupe %2 est %3")
                                          .arg(guillemets(nomReel(nom)))
                                          .arg(g)
                                          .arg(present(nom) ? QStringLiteral("vide") : QStringLiteral("introuvable"));
        }
        // Only team files that were read count toward this sum.
        if (total > Limites::Equipes)
            m_b.dommages << QStringLiteral("les groupes comptent ensemble %1 équipes, alors qu'une compétition en "
                                           "compte %2 au plus")
                                .arg(total)
                                .arg(Limites::Equipes);

        // The match files of the phases.
        QHash<int, qint64> matchs;
        for (auto it = m_tailles.cbegin(); it != m_tailles.cend(); ++it) {
            const int p = NumeroPhaseDuFichier(it.key());
            // Only a file whose name is exactly NomFichierGroupe(p) in capitals counts. For
            // example, "groupe07" counts as phase 7, while "Groupe7" is skipped because GROUPE7
            // differs from GROUPE07.
            if (p < 1 || p > derniere || NomFichierGroupe(p).toUpper() != it.key())
                continue;
            const qint64 n = enregistrements(it.key(), FicheMatch::Longueur, Limites::MatchsPhase);
            // A refused match file adds no count, but its phase is still listed below.
            if (n >= 0)
                matchs.insert(p, n);
            m_b.phases << p;
        }
        // The phases are sorted so that the message lists them in ascending order.
        std::sort(m_b.phases.begin(), m_b.phases.end());
        // A group whose match file is empty or missing is named (a final
        // phase may well have none yet). A competition whose groups have no
        // match file at all has none to lose.
        const bool desMatchs = std::any_of(matchs.cbegin(), matchs.cend(), [](qint64 n) { return n > 0; });
        for (int p = 1; desMatchs && p <= G; ++p) {
            const QString nom = NomFichierGroupe(p);
            const bool existe = matchs.contains(p);
            const bool vide = existe && matchs.value(p) == 0;
            if (existe && !vide)
                continue;
            if (!existe && present(nom))
                continue;   // refused above for another reason
            m_b.avertissements << QStringLiteral("le fichier %1 du groupe %2 est %3")
                                      .arg(guillemets(nomReel(nom)))
                                      .arg(p)
                                      .arg(vide ? QStringLiteral("vide") : QStringLiteral("introuvable"));
        }
    }

private:
    QString m_chemin;
    BilanCompetition& m_b;
    QHash<QString, QString> m_noms;     // in capitals -> as on the disk
    QHash<QString, qint64> m_tailles;   // regular files only
};

} // namespace

// The lock marker and the occupation lock file are ruled out first, so no name or pattern below
// can claim them.
bool EstFichierDuProgramme(const QString& nom)
{
    if (nom.compare(NomFichierVerrou, Qt::CaseInsensitive) == 0
        || nom.compare(NomFichierOccupation, Qt::CaseInsensitive) == 0)
        return false;
    static const QStringList fixes = {
        QStringLiteral("Points.XKV"), QStringLiteral("Para.XKV"), QStringLiteral("PARA.ANC"),
        QStringLiteral("PtsBonus.XKV"), QStringLiteral("Agencement du Tournoi"), QStringLiteral("JoueursButeurs"),
        QStringLiteral("JoueursButeurs2"), QStringLiteral("LesArbitres"), QStringLiteral("LesClubs"),
        QStringLiteral("DiversP"), QStringLiteral("TMPDiversP"), QStringLiteral("TmpGroupe"), QStringLiteral("TMPO"),
        QStringLiteral("Preferences pour imprimer"), QStringLiteral("InstallK.VMQ"),
    };
    for (const QString& f : fixes)
        if (nom.compare(f, Qt::CaseInsensitive) == 0)
            return true;
    // Phase files, line-ups, scratch files, and the program's own extensions.
    static const QRegularExpression motifs(
        QStringLiteral("^(?:(?:CLASSE|Groupe)\\d+|Compo2?_.*|TEMPO.*|TMP.*|.*\\.(?:XKV|SS7|kv3|Qvr|tmp))$"),
        QRegularExpression::CaseInsensitiveOption);
    return motifs.match(nom).hasMatch();
}

int NumeroPhaseDuFichier(const QString& nom)
{
    // Accepts "groupe" in any letter case followed by one to four characters, all digits. For
    // example, "Groupe12" gives 12, while "Groupe1a" and "Groupe" give 0.
    if (!nom.startsWith(QLatin1String("groupe"), Qt::CaseInsensitive) || nom.size() <= 6 || nom.size() > 10)
        return 0;
    int p = 0;
    for (int i = 6; i < nom.size(); ++i) {
        if (nom[i] < u'0' || nom[i] > u'9')
            return 0;
        p = p * 10 + (nom[i].unicode() - u'0');
    }
    return p;
}

BilanCompetition ControlerCompetition(const QString& chemin, int mode, int groupes)
{
    // The order matters: points and fixes need the sizes that entrees lists, and phases needs the
    // mode and group count that points sets.
    BilanCompetition b;
    Controle c(chemin, b);
    c.entrees();
    c.points(mode, groupes);
    c.fixes();
    c.phases();
    // The same damage line can be reported more than once; removeDuplicates keeps only one of
    // each.
    b.dommages.removeDuplicates();
    return b;
}

namespace {

// A title, then one line a sentence.
QString enListe(const QString& titre, const QStringList& lignes)
{
    // Each line becomes "- ", the sentence and a full stop, and each ends with CRLF.
    QString t = titre + CRLF + CRLF;
    for (const QString& l : lignes)
        t += QStringLiteral("- ") + l + u'.' + CRLF;
    return t;
}

} // namespace

QString MessageCompetitionEndommagee(const QString& nom, const BilanCompetition& bilan)
{
    return enListe(QStringLiteral("La compétition \"") + nom
                       + QStringLiteral("\" est endommagée et ne peut pas être ouverte :"),
                   bilan.dommages)
           + CRLF
           + QStringLiteral("Rien n'y a été modifié. Vous pouvez la remplacer par une copie de sauvegarde (bouton "
                            "\"Gérer\" de l'écran d'accueil).");
}

QString MessagePhasesIncompletes(const QString& nom, const BilanCompetition& bilan)
{
    QStringList presentes;
    // Each phase appears under its match file name, in the order phases sorted them.
    for (int p : bilan.phases)
        presentes << NomFichierGroupe(p);
    return enListe(QStringLiteral("Des fichiers de la compétition \"") + nom + QStringLiteral("\" sont vides ou manquants :"),
                   bilan.avertissements)
           + CRLF + QStringLiteral("Les phases présentes restent accessibles : ")
           + (presentes.isEmpty() ? QStringLiteral("aucune") : presentes.join(QStringLiteral(", "))) + u'.';
}
