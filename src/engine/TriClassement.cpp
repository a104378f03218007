/*
 * Ranks the open group's teams by the criteria of the layout record. TrierClassement decodes that
 * record into TamponAgencement and reads the team records. ConstruireClesTri turns each enabled
 * criterion into a test, a grid column and a direction, and fills one float key per criterion for
 * each team into ClesTri. TrierLignesCles then reorders those key rows. Column 0 of each row keeps
 * the team's record index, so after the sort row p names the record at place p. ColonnesTri and
 * SensTri are left for the standings table.
 */
#include "engine/TriClassement.h"

#include "core/Enregistrements.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "engine/Classement.h"
#include "engine/Phases.h"
#include "engine/TriParEcarts.h"

namespace {

// The grid column of each test, 1..15.
const int Colonnes[16] = {0, 4, 11, 12, 14, 15, 8, 6, 9, 10, 16, 17, 18, 19, 20, 13};

// The key of test t for a team.
float cle(int test, LigneClassement& l, float points)
{
    switch (test) {
    case 1: return points;
    case 2: return l.DiffButs;
    case 3: return l.DiffButsParticuliere;
    case 4: return static_cast<float>(l.ButsParticuliers());
    case 5: return static_cast<float>(l.ButsExterieursParticuliers());
    case 6: return l.Perdus;
    case 7: return l.Gagnes;
    case 8: return l.ButsPour;
    case 9: return l.ButsContre;
    case 10: return l.PtsPenalite;
    case 11: return static_cast<float>(l.CartonsJaunes());
    case 12: return static_cast<float>(l.CartonsRouges());
    case 13: return static_cast<float>(l.CartonsBlancs());
    case 14: return static_cast<float>(l.Jonglerie());
    case 15: return static_cast<float>(l.PointsParticuliers());
    default: return 0;
    }
}

} // namespace

int TestDuCritere(const QString& nom)
{
    // champ keeps its blanks for the substring tests, and egal is the usable text for the exact
    // comparisons.
    const QString champ = nom.toUpper();
    const QString egal = TexteUtile(champ);
    const auto contient = [&](const char* s) { return champ.contains(QLatin1String(s)); };
    int test = 0;
    // Every test is checked, so the last one that matches wins: a name holding both "MARQ" and
    // "ENCA" gives 9. A name matching none gives 0.
    if (egal == QLatin1String("POINTS")) test = 1;
    if (contient("DIFF DE BUTS G")) test = 2;
    if (contient("DIFF DE BUTS P")) test = 3;
    if (contient("MATCH P")) test = 4;
    if (egal == QStringLiteral("Buts Extérieurs (MP)").toUpper()) test = 5;
    if (contient("FAITES")) test = 6;
    if (contient("VICTOIRE")) test = 7;
    if (contient("MARQ")) test = 8;
    if (contient("ENCA")) test = 9;
    if (contient("PENAL") || egal == QStringLiteral("Points de pénalité").toUpper()) test = 10;
    if (contient("JAUNE")) test = 11;
    if (contient("ROUGE")) test = 12;
    if (contient("BLANC")) test = 13;
    if (egal == QLatin1String("JONGLERIE")) test = 14;
    if (egal == QLatin1String("POINTS (MP)")) test = 15;
    return test;
}

int ColonneDuCritere(int test)
{
    // Test 2 (general goal difference) shows in column 11, and test 15 in column 13.
    return test >= 1 && test <= 15 ? Colonnes[test] : 0;
}

QVector<LigneCles> ConstruireClesTri(const QVector<LigneClassement>& lignes, const Agencement& criteres,
                                     bool avecBonus, std::array<qint16, 16>& colonnes,
                                     std::array<QString, 16>& sens)
{
    colonnes.fill(0);
    sens.fill(QString());
    // Row 0 stays empty and is never sorted; team r is row r.
    QVector<LigneCles> cles(lignes.size() + 1, LigneCles{});

    // The criteria are the same for every team: recognise them once, and
    // only when they changed since the last group.
    static std::array<QString, 16> derniersNoms;
    // These caches outlive the call, so a criterion's name is decoded again only when the text in
    // its slot changes.
    static std::array<int, 16> derniersTests{};
    std::array<int, 16> tests{};
    for (int k = 1; k <= Agencement::NbCriteres; ++k) {
        // A criterion counts only when its enabling slot (49 + k) reads exactly 1.
        if (ValeurNumerique(TexteUtile(criteres.Case(49 + k))) != 1.0)
            continue;
        if (criteres.Case(k) != derniersNoms[k]) {
            derniersNoms[k] = criteres.Case(k);
            derniersTests[k] = TestDuCritere(criteres.Case(k));
        }
        // tests is local, so a disabled or unknown criterion keeps 0 and gets no column, direction
        // or key.
        tests[k] = derniersTests[k];
        if (tests[k] == 0)
            continue;
        colonnes[k] = static_cast<qint16>(ColonneDuCritere(tests[k]));
        // Trailing blanks removed.
        QString s = criteres.Case(15 + k);
        while (s.endsWith(u' '))
            s.chop(1);
        sens[k] = s;
    }
    for (int r = 1; r <= lignes.size(); ++r) {
        // The record is copied because its counter accessors are not const.
        LigneClassement l = lignes[r - 1];
        const float points = avecBonus ? l.PointsAvecBonus() : static_cast<float>(l.Points);
        for (int k = 1; k <= Agencement::NbCriteres; ++k)
            if (tests[k])
                cles[r][k] = cle(tests[k], l, points);
        // The 1-based position in file order is what RecalculerEtOrdonnerGroupeOuvert later reads
        // back as the record at each place.
        cles[r][0] = static_cast<float>(r);
    }
    return cles;
}

void TrierLignesCles(QVector<LigneCles>& cles, const std::array<QString, 16>& sens)
{
    std::array<bool, 16> decroissant{};
    // Only a direction of exactly "-" flips that column's comparison; "+", blanks or anything else
    // keep the other order.
    for (int c = 1; c <= 15; ++c)
        decroissant[c] = sens[c] == QLatin1String("-");
    // Row 0 of the keys is not sorted. A row comes before another on the
    // first column where they differ; a tie goes on to the next column.
    TrierParEcarts(
        cles.size() - 1,
        [&](int j, int i) {
            // Inactive columns are 0 in every row, so they never break a tie.
            for (int c = 1; c <= 15; ++c) {
                const float a = cles[i + 1][c], b = cles[j + 1][c];
                if (decroissant[c] ? b < a : b > a)
                    return true;
                if (decroissant[c] ? b > a : b < a)
                    return false;
            }
            // Rows equal on every column return false and keep their relative order.
            return false;
        },
        [&](int i, int j) { std::swap(cles[i + 1], cles[j + 1]); });
}

void TrierClassement()
{
    const bool bonus = InterrupteurBonus(TamponPointsBonus);
    const int n = NbEquipesGroupe;
    // The criteria are read for every group: decoded only when they changed.
    thread_local DecodageMemorise<Agencement> criteres;
    const Agencement& lu = criteres(Fichiers::LireOctets(NumeroFichier::Agencement, 1), [](const QByteArray& o) {
        Agencement a;
        DecoderEnregistrement(a, o);
        return a;
    });
    // The buffer takes the texts it does not hold already.
    for (int p = 0; p < Agencement::NbCases; ++p) {
        QString& c = TamponAgencement.Cases[p];
        const QString& l = lu.Cases[p];
        // The text is assigned only when the buffer does not already share the same data.
        if (!(c.isSharedWith(l) && c.constData() == l.constData() && c.size() == l.size()))
            c = l;
    }
    const QVector<LigneClassement> lignes = LireEquipesGroupe(n);
    int sansMatch = 0;
    for (const LigneClassement& l : lignes)
        if (l.Joues == 0)
            ++sansMatch;
    if (!lignes.isEmpty())
        TamponLigneClassement = lignes.last();
    ClesTri = ConstruireClesTri(lignes, TamponAgencement, bonus, ColonnesTri, SensTri);
    // When no team has played, the keys stay in file order, with row p naming record p.
    if (sansMatch == n)
        return;
    TrierLignesCles(ClesTri, SensTri);
}
