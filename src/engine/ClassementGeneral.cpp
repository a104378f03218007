#include "engine/ClassementGeneral.h"
#include "engine/Etiquettes.h"

#include "core/Chemins.h"
#include "core/Competition.h"
#include "core/Controle.h"
#include "core/Encodage.h"
#include "core/Enregistrements.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "engine/ParFichier.h"
#include "engine/Phases.h"
#include "core/PhaseGardee.h"

#include <algorithm>

namespace {

// How the texts of an open match are written.
enum class Etiquettes {
    Places,    // a qualifier label is "P -", "V -" or a place in a group ("1 Gr 2")
    Niveaux,   // only "P -" and "V -"; the text is then "Non Joué" alone
};

// Writes the placement matches into the rows of a table.
class Remplisseur
{
public:
    explicit Remplisseur(TableGenerale& t) : m_t(t) {}

    // Sizes the table for `lignes` places: empty rows, and the score cells of
    // every pair of rows made one.
    void preparer(int lignes)
    {
        m_t.MaxRows = std::max(0, lignes);
        m_t.lignes = QVector<LigneGenerale>(m_t.MaxRows);
        for (int i = 1; i + 1 <= m_t.MaxRows; i += 2)
            m_t.paires.append(i);
    }

    // One placement match: winner on row `r`, loser on row `second`. A match
    // whose rows fall outside the table is not written.
    void ecrireMatch(const FicheMatch& f, int r, int second, Etiquettes etiquettes)
    {
        if (r < 1 || r > m_t.MaxRows || second < 1 || second > m_t.MaxRows)
            return;
        const QString a = TexteUtile(f.EquipeA), b = TexteUtile(f.EquipeB);
        const QString fa = TexteUtile(f.ScoreFinalA), fb = TexteUtile(f.ScoreFinalB);
        const QString ia = TexteUtile(f.ScoreInitialA), ib = TexteUtile(f.ScoreInitialB);
        // Column 3 of an open match spans its two rows when they follow each other.
        const bool joindre = second == r + 1;

        if (fa == QLatin1String("FG") || fb == QLatin1String("FG")) {
            ++m_t.matchsOuverts;
            const QString t3 = a + CRLF + b;
            ecrireLigne(r, t3, QStringLiteral("Forfait général"), QStringLiteral("FG"));
            ecrireLigne(second, t3, QStringLiteral("Forfait général"), QStringLiteral("FG"));
            if (joindre)
                m_t.joints.append(r);
            return;
        }
        if (fa.isEmpty() && fb.isEmpty()) {
            ++m_t.matchsOuverts;
            QString t3;
            if (estEtiquette(a, etiquettes))
                t3 = etiquettes == Etiquettes::Niveaux ? QStringLiteral("Non Joué")
                                                       : QStringLiteral("Non Joué") + CRLF
                                                             + QStringLiteral("(Match non déterminé)");
            else
                t3 = QStringLiteral("Non Joué") + CRLF + u'(' + a + QStringLiteral(" contre ") + b + u')';
            ecrireLigne(r, t3, {}, {});
            ecrireLigne(second, t3, {}, {});
            if (joindre)
                m_t.joints.append(r);
            return;
        }

        const qint64 sa = static_cast<qint64>(ArrondiPair(ValeurNumerique(fa)));
        const qint64 sb = static_cast<qint64>(ArrondiPair(ValeurNumerique(fb)));
        QString t5;
        if (!ia.isEmpty() || !ib.isEmpty())
            t5 = ia + u'-' + ib;
        // A drawn match without a shoot-out decides nothing yet: it is shown
        // in its order and stays open.
        const bool gagnantB = sb > sa;
        if (sa == sb)
            ++m_t.matchsOuverts;
        QString t4 = gagnantB ? QString::number(sb) + u'-' + QString::number(sa)
                              : QString::number(sa) + u'-' + QString::number(sb);
        if (!t5.isEmpty())
            t4 = QStringLiteral("SP") + CRLF + t4;
        const QString gagnant = nom35(gagnantB ? f.EquipeB : f.EquipeA);
        const QString perdant = nom35(gagnantB ? f.EquipeA : f.EquipeB);
        ecrireLigne(r, gagnant, t4, t5);
        ecrireLigne(second, perdant, t4, t5);
    }

    // The provisional label after the last match, over the table's places.
    void conclure()
    {
        const int n = m_t.matchsOuverts;
        m_t.provisoire = n > 0;
        m_t.texteProvisoire.clear();
        if (n <= 0)
            return;
        const double T = m_t.MaxRows / 2.0;
        if (n == T)
            m_t.texteProvisoire = QStringLiteral("Aucun match n'a été joué");
        if (n < T && n >= 2)
            m_t.texteProvisoire = QString::number(n) + QStringLiteral(" matchs n'ont pas été joués");
        if (n == 1)
            m_t.texteProvisoire = QStringLiteral("Il reste un match à jouer");
    }

private:
    static QString nom35(const QString& champ) { return TexteUtile(champ).leftJustified(35, u' ', true); }

    static bool estEtiquette(const QString& a, Etiquettes etiquettes)
    {
        if (EquipeEnAttente(a))
            return true;
        return etiquettes == Etiquettes::Places && a.mid(3, 2) == QLatin1String("Gr");
    }

    void ecrireLigne(int x, const QString& t3, const QString& t4, const QString& t5)
    {
        LigneGenerale& l = m_t.lignes[x - 1];
        l.place = QString::number(x);
        l.equipe = t3;
        l.score = t4;
        l.scoreNul = t5;
    }

    TableGenerale& m_t;
};

QString titre(const QString& separateur)
{
    return QStringLiteral("Classement Général du tournoi") + separateur + NomCompetition;
}

// The records of the open match file, in order (the shared match buffer
// keeps the last one, as after a read of each).
QVector<FicheMatch> lireFiches()
{
    const int n = NombreMatchsPhase();
    if (n < 1)
        return {};
    // The records read at once; the same bytes as the last time in the same
    // file are not decoded again.
    const QByteArray bloc = Fichiers::LireBloc(NumeroFichier::Groupe, 1, n);
    thread_local DecodagesParFichier<QVector<FicheMatch>> decodages;
    const QVector<FicheMatch> fiches = decodages(Fichiers::Chemin(NumeroFichier::Groupe), bloc, [n](const QByteArray& o) {
        QVector<FicheMatch> f(n);
        for (int k = 0; k < n; ++k)
            DecoderEnregistrement(f[k], QByteArray::fromRawData(o.constData() + qsizetype(k) * FicheMatch::Longueur,
                                                               FicheMatch::Longueur));
        return f;
    });
    TamponFicheMatch = fiches.last();
    return fiches;
}

} // namespace

int NombrePlaces()
{
    // Each group counts its own teams: groups of unequal sizes keep every
    // place, whichever group was opened last.
    qint64 equipes = 0;
    for (int g = 1; g <= NbGroupes; ++g) {
        const qint64 taille = TailleFichier(CheminDansCompetition(NomFichierClasse(g)));
        if (taille > 0)
            equipes += std::min<qint64>(taille / LigneClassement::Longueur, Limites::EquipesGroupe);
    }
    return equipes > 0 ? static_cast<int>(equipes) : NbGroupes * NbEquipesGroupe;
}

TableGenerale ClassementDesPlaces()
{
    TableGenerale t;
    Remplisseur r(t);
    r.preparer(NombrePlaces());
    const QVector<FicheMatch> fiches = lireFiches();
    const bool mode5 = ModeCompetition == 5;
    int ligne = t.MaxRows + 1;
    for (int k = mode5 ? 3 : 1; k <= fiches.size(); ++k) {
        const FicheMatch& f = fiches[k - 1];
        int x;
        if (mode5) {
            ligne -= 2;
            x = ligne;
        } else {
            x = f.Numeros[1];
        }
        r.ecrireMatch(f, x, x + 1, Etiquettes::Places);
    }
    r.conclure();
    t.titre = titre(QStringLiteral("  - "));
    return t;
}

TableGenerale ClassementParNiveaux(const std::array<bool, 5>& coches)
{
    TableGenerale t;
    PhaseGardee garde;
    OuvrirPhase(1);
    const int G = NbGroupes, N = NbEquipesGroupe;
    t.parNiveaux = true;
    t.nombreNiveaux = static_cast<int>(ArrondiPair(N / 2.0));
    const int niveaux = std::min(t.nombreNiveaux, 5);

    Remplisseur r(t);
    r.preparer(G * N);
    for (int j = 0; j < niveaux; ++j) {
        if (!coches[j])
            continue;
        OuvrirPhase(G + 1 + j);
        for (int k = 2 * G + 1; k <= 3 * G; ++k) {
            FicheMatch f;
            Fichiers::Lire(NumeroFichier::Groupe, k, f);
            TamponFicheMatch = f;
            const int x = f.Numeros[1];
            r.ecrireMatch(f, x, x + 1, Etiquettes::Niveaux);
        }
    }
    r.conclure();

    // Rows without a team are hidden; the place within the level counts
    // the rows shown.
    int p = 0;
    for (LigneGenerale& l : t.lignes) {
        l.masquee = l.equipe.isEmpty();
        if (l.masquee)
            continue;
        if (p >= 2 * G)
            p = 0;
        ++p;
        l.niveau = QString::number(p);
    }
    for (int k = 1; k <= niveaux; ++k) {
        BlocNiveau b;
        b.niveau = k;
        b.premiereLigne = 2 * G * (k - 1) + 1;
        b.nombreLignes = 2 * G;
        b.couleur = k % 2 ? CouleurRVB(192, 255, 192) : CouleurRVB(255, 255, 192);
        t.niveaux.append(b);
    }
    t.titre = titre(QStringLiteral("  - "));
    return t;
}

TableGenerale ClassementLibre()
{
    TableGenerale t;
    PhaseGardee garde;
    Remplisseur r(t);
    r.preparer(NombrePlaces());
    CompterGroupes();
    for (int p = NbGroupes + 1; p <= NbFichiersGroupes; ++p) {
        OuvrirPhase(p);
        for (const FicheMatch& f : lireFiches()) {
            const QString places = TexteUtile(f.Places);
            const int sep = places.indexOf(QLatin1String(" et "));
            if (sep < 0)
                continue;
            int a = static_cast<int>(ArrondiPair(ValeurNumerique(places.left(sep))));
            int b = static_cast<int>(ArrondiPair(ValeurNumerique(places.mid(sep + 4))));
            if (b < a)
                Echanger(a, b);
            r.ecrireMatch(f, a, b, Etiquettes::Places);
        }
    }
    r.conclure();
    t.titre = titre(QStringLiteral("  -  "));
    return t;
}

TableGenerale ClassementGeneralDuTournoi()
{
    PhaseGardee garde;
    switch (ModeCompetition) {
    case 7:
        return ClassementLibre();
    case 3:
        return ClassementParNiveaux();
    case 1:
    case 2:
    case 5:
        OuvrirPhase(NbGroupes + (ModeCompetition == 5 ? 1 : ModeCompetition + 1));
        return ClassementDesPlaces();
    default: {
        TableGenerale t;
        Remplisseur(t).preparer(NombrePlaces());
        return t;
    }
    }
}

bool PhasesFinalesPresentes()
{
    CompterGroupes();
    return NbFichiersGroupes > NbGroupes;
}
