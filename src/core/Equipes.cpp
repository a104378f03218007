#include "core/Equipes.h"

#include "core/Chemins.h"
#include "core/Clubs.h"
#include "core/Competition.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Textes.h"

#include <QDir>

#include <algorithm>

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

void renommerDansMatchs(int phase, const QString& ancien, const QString& nouveau)
{
    using NumeroFichier::Groupe;
    Fichiers::OuvrirSansCreer(Groupe, CheminDansCompetition(NomFichierGroupe(phase)), FicheMatch::Longueur);
    const qint64 n = Fichiers::NombreEnregistrements(Groupe);
    for (qint64 m = 1; m <= n; ++m) {
        Fichiers::Lire(Groupe, m, TamponFicheMatch);
        bool change = false;
        if (TexteUtile(TamponFicheMatch.EquipeA).toUpper() == ancien) {
            TamponFicheMatch.EquipeA = nouveau;
            change = true;
        }
        if (TexteUtile(TamponFicheMatch.EquipeB).toUpper() == ancien) {
            TamponFicheMatch.EquipeB = nouveau;
            change = true;
        }
        if (change)
            Fichiers::Ecrire(Groupe, m, TamponFicheMatch);
    }
}

} // namespace

QString RenommerEquipe(int Groupe, int Enregistrement, const QString& Nom)
{
    using namespace NumeroFichier;
    const QString nouveau = TexteUtile(Nom);
    Fichiers::Ouvrir(Classe, CheminDansCompetition(NomFichierClasse(Groupe)), LigneClassement::Longueur);
    Fichiers::Lire(Classe, Enregistrement, TamponLigneClassement);
    const QString ancien = TexteUtile(TamponLigneClassement.NomEquipe);
    const qint16 numero = TamponLigneClassement.NumeroEquipe;
    TamponLigneClassement.NomEquipe = nouveau;
    Fichiers::Ecrire(Classe, Enregistrement, TamponLigneClassement);

    // Matches, players and cards are found by the old name: without one
    // they would find the empty team fields of matches still to be drawn.
    const QString cherche = ancien.toUpper();
    if (cherche.isEmpty())
        return ancien;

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
    return ancien;
}
