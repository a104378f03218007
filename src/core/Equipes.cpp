#include "core/Equipes.h"

#include "core/Chemins.h"
#include "core/Clubs.h"
#include "core/Competition.h"
#include "core/Dialogues.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Textes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace {

// The phase numbers above the groups whose match file exists, whatever the
// mode says of its last phase.
QVector<int> phasesFinales()
{
    QVector<int> p;
    const QStringList fichiers = QDir(CheminCompetition).entryList(QDir::Files);
    for (const QString& f : fichiers) {
        if (!f.startsWith(QLatin1String("groupe"), Qt::CaseInsensitive))
            continue;
        bool ok = false;
        const int n = f.mid(6).toInt(&ok);
        if (ok && n > NbGroupes && !p.contains(n))
            p.append(n);
    }
    std::sort(p.begin(), p.end());
    return p;
}

// One pass over the match records of a phase: each team field whose name
// (NomCompare) `nouveauNom` maps to a new name
// takes it; a record is written when one of its fields changed.
template <class F> void renommerDansMatchs(int phase, F nouveauNom)
{
    using NumeroFichier::Groupe;
    Fichiers::OuvrirSansCreer(Groupe, CheminDansCompetition(NomFichierGroupe(phase)), FicheMatch::Longueur);
    const qint64 n = Fichiers::NombreEnregistrements(Groupe);
    for (qint64 m = 1; m <= n; ++m) {
        Fichiers::Lire(Groupe, m, TamponFicheMatch);
        bool change = false;
        for (QString* equipe : {&TamponFicheMatch.EquipeA, &TamponFicheMatch.EquipeB}) {
            if (const std::optional<QString> nom = nouveauNom(NomCompare(*equipe))) {
                *equipe = *nom;
                change = true;
            }
        }
        if (change)
            Fichiers::Ecrire(Groupe, m, TamponFicheMatch);
    }
}

void renommerDansMatchs(int phase, const QString& ancien, const QString& nouveau)
{
    renommerDansMatchs(phase, [&](const QString& nom) {
        return nom == ancien ? std::optional<QString>(nouveau) : std::nullopt;
    });
}

// The team record of `groupe` whose name is `nom` (compared in capitals,
// without trailing blanks): its record number, 0 when none.
qint64 chercherDansGroupe(int groupe, const QString& nom, LigneClassement& ligne)
{
    using NumeroFichier::Classe;
    Fichiers::Ouvrir(Classe, CheminDansCompetition(NomFichierClasse(groupe)), LigneClassement::Longueur);
    const QString cherche = NomCompare(nom);
    const qint64 n = Fichiers::NombreEnregistrements(Classe);
    for (qint64 r = 1; r <= n; ++r) {
        Fichiers::Lire(Classe, r, ligne);
        if (NomCompare(ligne.NomEquipe) == cherche)
            return r;
    }
    return 0;
}

QString cheminComposition(const QString& prefixe, const QString& equipe)
{
    return CheminCompetition + u'/' + prefixe + equipe;
}

// The renames made, old and new names in capitals without trailing blanks.
QVector<std::pair<QString, QString>>& renommages()
{
    static QVector<std::pair<QString, QString>> r;
    return r;
}

} // namespace

qsizetype RenommagesEquipes()
{
    return renommages().size();
}

QString NomApresRenommages(const QString& nom, qsizetype depuis)
{
    QString n = NomCompare(nom);
    const auto& r = renommages();
    for (qsizetype i = std::max<qsizetype>(0, depuis); i < r.size(); ++i)
        if (n == r[i].first)
            n = r[i].second;
    return n;
}

QString NomEquipeEnregistre(const QString& texte)
{
    return TexteUtile(SansBlancsAutour(texte).left(LongueurNomEquipe));
}

QString CompositionsEnTravers(const QString& Ancien, const QString& Nouveau)
{
    const QString ancien = TexteUtile(Ancien);
    const QString nouveau = TexteUtile(Nouveau);
    if (nouveau.isEmpty())
        return {};
    for (const QString& prefixe : {QStringLiteral("Compo_"), QStringLiteral("Compo2_")}) {
        const QString cible = CheminDansCompetition(prefixe + nouveau);
        if (!FichierExiste(cible))
            continue;
        // The team's own files under another letter case are no obstacle.
        const QString source = CheminDansCompetition(prefixe + ancien);
        if (ancien.isEmpty() || !FichierExiste(source)
            || QFileInfo(source).canonicalFilePath() != QFileInfo(cible).canonicalFilePath())
            return prefixe + nouveau;
    }
    return {};
}

QString RenommerEquipe(int Groupe, int Enregistrement, const QString& Nom)
{
    using namespace NumeroFichier;
    const QString nouveau = NomEquipeEnregistre(Nom);
    Fichiers::Ouvrir(Classe, CheminDansCompetition(NomFichierClasse(Groupe)), LigneClassement::Longueur);
    Fichiers::Lire(Classe, Enregistrement, TamponLigneClassement);
    const QString ancien = TexteUtile(TamponLigneClassement.NomEquipe);
    const qint16 numero = TamponLigneClassement.NumeroEquipe;
    // Line-ups already filed under the new name would be lost or merged:
    // nothing is written.
    // (58: the file already exists.)
    if (const QString gene = CompositionsEnTravers(ancien, nouveau); !gene.isEmpty())
        throw Erreur(58, QStringLiteral("Le fichier \"") + gene + QStringLiteral("\" existe déjà"));
    TamponLigneClassement.NomEquipe = nouveau;
    Fichiers::Ecrire(Classe, Enregistrement, TamponLigneClassement);

    // Matches, players and cards are found by the old name: without one
    // they would find the empty team fields of matches still to be drawn.
    const QString cherche = NomCompare(ancien);
    if (cherche.isEmpty())
        return ancien;

    if (cherche != NomCompare(nouveau))
        renommages().append({cherche, NomCompare(nouveau)});
    renommerDansMatchs(Groupe, cherche, nouveau);
    for (int p : phasesFinales())
        renommerDansMatchs(p, cherche, nouveau);

    if (numero > 0) {
        Fichiers::OuvrirSansCreer(JoueursButeurs, CheminDansCompetition(QStringLiteral("JoueursButeurs")),
                                  JoueursEquipe::Longueur);
        if (numero <= Fichiers::NombreEnregistrements(JoueursButeurs)) {
            Fichiers::Lire(JoueursButeurs, numero, TamponJoueursEquipe);
            TamponJoueursEquipe.NomEquipe = nouveau;
            Fichiers::Ecrire(JoueursButeurs, numero, TamponJoueursEquipe);
        }
    }

    RenommerEquipeDansClubs(ancien, nouveau);

    // The line-up files follow the name.
    if (!nouveau.isEmpty()) {
        Fichiers::Fermer(Compo);
        Fichiers::Fermer(Compo2);
        for (const QString& prefixe : {QStringLiteral("Compo_"), QStringLiteral("Compo2_")}) {
            const QString source = CheminDansCompetition(prefixe + ancien);
            const QString cible = cheminComposition(prefixe, nouveau);
            if (FichierExiste(source) && source != cible && !RenommerFichier(source, cible))
                throw Erreur(Erreur::PermissionRefusee, QStringLiteral("Impossible de renommer ") + source);
        }
    }
    return ancien;
}

bool EchangerEquipes(int GroupeA, const QString& NomA, int GroupeB, const QString& NomB)
{
    using NumeroFichier::Classe;
    const QString a = NomCompare(NomA);
    const QString b = NomCompare(NomB);
    if (GroupeA == GroupeB || a.isEmpty() || b.isEmpty() || a == b)
        return false;
    LigneClassement ligneA;
    LigneClassement ligneB;
    const qint64 i = chercherDansGroupe(GroupeA, a, ligneA);
    const qint64 j = chercherDansGroupe(GroupeB, b, ligneB);
    if (i == 0 || j == 0)
        return false;

    // Each team keeps its whole record (number, counters, cards) and takes
    // the other's place and group.
    const QString nomA = TexteUtile(ligneA.NomEquipe);
    const QString nomB = TexteUtile(ligneB.NomEquipe);
    ligneB.Groupe = static_cast<qint16>(GroupeA);
    ligneA.Groupe = static_cast<qint16>(GroupeB);
    Fichiers::Ouvrir(Classe, CheminDansCompetition(NomFichierClasse(GroupeA)), LigneClassement::Longueur);
    Fichiers::Ecrire(Classe, i, ligneB);
    Fichiers::Ouvrir(Classe, CheminDansCompetition(NomFichierClasse(GroupeB)), LigneClassement::Longueur);
    Fichiers::Ecrire(Classe, j, ligneA);

    // Every match of every phase exchanges the two names, in one pass.
    const auto echange = [&](const QString& nom) -> std::optional<QString> {
        if (nom == a)
            return nomB;
        if (nom == b)
            return nomA;
        return std::nullopt;
    };
    for (int g = 1; g <= NbGroupes; ++g)
        renommerDansMatchs(g, echange);
    for (int p : phasesFinales())
        renommerDansMatchs(p, echange);
    return true;
}

bool NomEquipePris(const QString& Nom, int Groupe, int Enregistrement)
{
    using NumeroFichier::Classe;
    const QString cherche = NomCompare(Nom);
    for (int g = 1; g <= NbGroupes; ++g) {
        Fichiers::OuvrirSansCreer(Classe, CheminDansCompetition(NomFichierClasse(g)), LigneClassement::Longueur);
        const qint64 n = Fichiers::NombreEnregistrements(Classe);
        for (qint64 r = 1; r <= n; ++r) {
            LigneClassement l;
            Fichiers::Lire(Classe, r, l);
            if ((g != Groupe || r != Enregistrement) && NomCompare(l.NomEquipe) == cherche)
                return true;
        }
    }
    return false;
}

void SignalerNomEquipePris(const QString& Nom)
{
    const QString crlf = QStringLiteral("\r\n");
    Bip();
    MsgBox(QStringLiteral("Une autre équipe porte déjà le nom \"") + Nom + QStringLiteral("\".") + crlf + crlf
               + QStringLiteral("Deux équipes ne peuvent pas porter le même nom : choisissez-en un autre svp."),
           Icone::Exclamation, Boutons::Ok, TitreProgramme);
}
