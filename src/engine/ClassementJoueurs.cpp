#include "engine/ClassementJoueurs.h"

#include "core/Competition.h"
#include "core/Enregistrements.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/PhaseGardee.h"
#include "core/Textes.h"
#include "engine/Effectifs.h"

#include <QCollator>
#include <QHash>

#include <algorithm>

namespace {

struct EquipeConnue
{
    QString nom;
    int groupe = 0;
};

// The team of every team number, reading each group's team file once (the
// first record of a number wins, as the search by number finds it). The
// current phase is open again on return, whatever happens.
QHash<int, EquipeConnue> EquipesParNumero(int& nombreEquipes)
{
    const PhaseGardee garde;

    QHash<int, EquipeConnue> equipes;
    const QVector<EquipeDesGroupes> liste = EquipesDesGroupes();
    nombreEquipes = static_cast<int>(liste.size());
    for (const EquipeDesGroupes& e : liste)
        if (!equipes.contains(e.numero))
            equipes.insert(e.numero, {e.nom, e.groupeFiche});
    return equipes;
}

qint16 Compteur(int theme, const JoueursEquipe& j1, const JoueursEquipe2& j2, int i)
{
    switch (theme) {
    case ThemeJoueurs::Buteurs: return j1.Buts[i];
    case ThemeJoueurs::ButeursCsc: return j2.ButsContreSonCamp[i];
    case ThemeJoueurs::FairPlay: return j1.PtsFairPlay[i];
    case ThemeJoueurs::MeilleursJoueurs: return j1.PtsMeilleurJoueur[i];
    case ThemeJoueurs::CartonsJaunes: return j1.CartonsJaunes[i];
    case ThemeJoueurs::CartonsRouges: return j1.CartonsRouges[i];
    case ThemeJoueurs::CartonsBlancs: return j1.CartonsBlancs[i];
    case ThemeJoueurs::Jonglerie: return j2.Jonglerie[i];
    default: return j2.PtsMeilleurGardien[i];
    }
}

} // namespace

const QStringList& NomsThemesJoueurs()
{
    static const QStringList noms = {
        QStringLiteral("Buteurs"),        QStringLiteral("Buteurs Csc"),    QStringLiteral("Fair-Play"),
        QStringLiteral("Meilleurs Joueurs"), QStringLiteral("Cartons Jaunes"), QStringLiteral("Cartons Rouges"),
        QStringLiteral("Cartons Blancs"), QStringLiteral("Jonglerie"),      QStringLiteral("Meilleur gardien")};
    return noms;
}

bool ThemeCroissant(int theme)
{
    return theme == ThemeJoueurs::ButeursCsc || theme == ThemeJoueurs::CartonsJaunes
           || theme == ThemeJoueurs::CartonsRouges || theme == ThemeJoueurs::CartonsBlancs;
}

QString EnteteValeurJoueurs(int theme)
{
    switch (theme) {
    case ThemeJoueurs::Buteurs: return QStringLiteral("Buts");
    case ThemeJoueurs::FairPlay:
    case ThemeJoueurs::MeilleursJoueurs:
    case ThemeJoueurs::MeilleurGardien: return QStringLiteral("Points\r\nou Notes");
    default: return QStringLiteral("Nombre");
    }
}

void TrierJoueurs(QVector<LigneJoueur>& lignes, int theme)
{
    QCollator collateur(QLocale(QLocale::French, QLocale::France));
    collateur.setCaseSensitivity(Qt::CaseInsensitive);
    // One sort key a name, so that a large ranking compares bytes.
    QVector<std::pair<QCollatorSortKey, int>> cles;
    cles.reserve(lignes.size());
    for (int i = 0; i < lignes.size(); ++i)
        cles.push_back({collateur.sortKey(lignes[i].nom), i});
    const bool croissant = ThemeCroissant(theme);
    std::stable_sort(cles.begin(), cles.end(), [&](const auto& a, const auto& b) {
        const qint16 va = lignes[a.second].valeur, vb = lignes[b.second].valeur;
        if (va != vb)
            return croissant ? va < vb : va > vb;
        return a.first.compare(b.first) < 0;
    });
    QVector<LigneJoueur> triees;
    triees.reserve(lignes.size());
    for (const auto& c : cles)
        triees.push_back(std::move(lignes[c.second]));
    lignes = std::move(triees);
}

QVector<PlaceJoueur> PlacerSelonValeurs(const QStringList& valeurs)
{
    QVector<PlaceJoueur> places(valeurs.size());
    if (valeurs.size() < 2)
        return places;
    int place = 1, couleur = 0;
    for (int r = 0; r < valeurs.size(); ++r) {
        PlaceJoueur& p = places[r];
        if (r > 0 && valeurs[r] != valeurs[r - 1]) {
            place = r + 1;
            couleur = 1 - couleur;
            p.nouveauBloc = true;
        }
        p.place = place;
        p.couleur = couleur;
    }
    return places;
}

QString ResumeClassementJoueurs(int theme, qint32 somme, int avecValeur, int sansValeur)
{
    const QString n = QString::number(avecValeur);
    if (theme == ThemeJoueurs::Buteurs) {
        QString r = QString::number(somme) + QStringLiteral(" buts pour ") + n
                    + (avecValeur > 1 ? QStringLiteral(" buteurs") : QStringLiteral(" buteur"));
        if (sansValeur > 0)
            r += QStringLiteral(" et ") + QString::number(sansValeur)
                 + (sansValeur > 1 ? QStringLiteral(" joueurs") : QStringLiteral(" joueur"))
                 + QStringLiteral(" sans but soit ") + QString::number(avecValeur + sansValeur)
                 + QStringLiteral(" inscrits");
        return r;
    }
    QString moyenne;
    if (avecValeur > 0)
        moyenne = QStringLiteral("soit une moyenne de ")
                  + QString::number(static_cast<double>(somme) / avecValeur, 'f', 2) + QStringLiteral(" par joueur");
    return QStringLiteral("Total : ") + QString::number(somme) + QStringLiteral("  (pour ")
           + NomsThemesJoueurs().value(theme) + QStringLiteral(") concernant ") + n + QStringLiteral(" joueur(s) ")
           + moyenne;
}

QString TitreClassementJoueurs(int theme)
{
    const QString nom = theme == ThemeJoueurs::ButeursCsc ? QStringLiteral("Buteurs contre leur camp")
                                                          : NomsThemesJoueurs().value(theme);
    return QStringLiteral("Classement \"") + nom + u'"';
}

QString TitreClassementJoueurs(int theme, const QString& equipe, int groupe)
{
    QString r = TitreClassementJoueurs(theme) + SansBlancsAutour(equipe);
    if (groupe > 0)
        r += QStringLiteral("  (Groupe ") + QString::number(groupe) + u')';
    return r;
}

TableJoueurs ClasserJoueurs(const OptionsClassementJoueurs& o)
{
    TableJoueurs t;
    int nombreEquipes = 0;
    const QHash<int, EquipeConnue> equipes = EquipesParNumero(nombreEquipes);

    int premier = 1, dernier = nombreEquipes;
    if (o.equipe > 0)
        premier = dernier = o.equipe;
    const int n = std::max(0, dernier - premier + 1);
    const QByteArray bloc1 = Fichiers::LireBloc(NumeroFichier::JoueursButeurs, premier, n);
    const QByteArray bloc2 = Fichiers::LireBloc(NumeroFichier::JoueursButeurs2, premier, n);

    JoueursEquipe j1;
    JoueursEquipe2 j2;
    for (int k = 0; k < n; ++k) {
        DecoderEnregistrement(j1, bloc1.mid(k * JoueursEquipe::Longueur, JoueursEquipe::Longueur));
        DecoderEnregistrement(j2, bloc2.mid(k * JoueursEquipe2::Longueur, JoueursEquipe2::Longueur));
        const EquipeConnue equipe = equipes.value(premier + k);
        for (int i = 0; i < JoueursEquipe::NbJoueurs; ++i) {
            const qint16 v = Compteur(o.theme, j1, j2, i);
            const QString nom = TexteUtile(j1.Joueur[i]);
            if (TexteUtile(nom.toUpper()).isEmpty() || (!o.tousLesNoms && v == 0))
                continue;
            LigneJoueur l;
            l.nom = nom;
            l.valeur = v;
            l.equipe = equipe.nom;
            l.groupe = equipe.groupe;
            l.sansValeur = o.tousLesNoms && v == 0;
            t.somme += v;
            if (l.sansValeur)
                ++t.sansValeur;
            else
                ++t.avecValeur;
            t.lignes.push_back(std::move(l));
        }
    }

    TrierJoueurs(t.lignes, o.theme);
    QStringList textes;
    textes.reserve(t.lignes.size());
    for (const LigneJoueur& l : t.lignes)
        textes << l.texteValeur();
    const QVector<PlaceJoueur> places = PlacerSelonValeurs(textes);
    for (int r = 0; r < t.lignes.size(); ++r) {
        t.lignes[r].place = places[r].place;
        t.lignes[r].couleur = places[r].couleur;
        t.lignes[r].nouveauBloc = places[r].nouveauBloc;
    }

    t.resume = ResumeClassementJoueurs(o.theme, t.somme, t.avecValeur, t.sansValeur);
    if (o.equipe > 0) {
        const EquipeConnue e = equipes.value(o.equipe);
        t.titre = TitreClassementJoueurs(o.theme, e.nom, e.groupe);
    } else {
        t.titre = TitreClassementJoueurs(o.theme) + QStringLiteral(" du tournoi");
    }
    return t;
}
