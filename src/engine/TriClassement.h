#pragma once

// Ordering the teams of a group by the ranking criteria of "Agencement du
// Tournoi": one row of sort keys per team, sorted by a diminishing-gap
// exchange sort whose exact passes decide the order of teams equal on every
// key.

#include <QString>
#include <QVector>

#include <array>

struct Agencement;
struct LigneClassement;

// The result of TrierClassement, kept until its next call. Row p (1..n) of
// ClesTri is the team at place p: column 0 its record number in CLASSEnn,
// column k (1..15) the key of the criterion at position k (0 when unused).
// ColonnesTri(k) is the standings grid column of that criterion (0 unused),
// SensTri(k) its direction ("-" lower first, anything else higher first).
// Row 0 and element 0 are not used.
using LigneCles = std::array<float, 16>;
inline QVector<LigneCles> ClesTri;
inline std::array<qint16, 16> ColonnesTri{};
inline std::array<QString, 16> SensTri;

// The test (1..15) that recognises a criterion name (a raw fixed text of
// 25), the last one passed when several are; 0 when none.
int TestDuCritere(const QString& nom);
// The standings grid column of test t.
int ColonneDuCritere(int test);

// The key rows of the teams of a group, in record order (row r + 1 is
// lignes[r]), with the criteria of record 1 of the arrangement file; fills
// `colonnes` and `sens`. Row 0 stays empty.
QVector<LigneCles> ConstruireClesTri(const QVector<LigneClassement>& lignes, const Agencement& criteres,
                                     bool avecBonus, std::array<qint16, 16>& colonnes,
                                     std::array<QString, 16>& sens);

// Sorts rows 1..n of `cles` (n = cles.size() - 1) by columns 1..15 in the
// directions given, the way the standings always have been sorted.
void TrierLignesCles(QVector<LigneCles>& cles, const std::array<QString, 16>& sens);

// Orders the teams of the open group: reads its team records (file 1) and
// record 1 of "Agencement du Tournoi" (file 5) into their buffers, fills
// ClesTri, ColonnesTri and SensTri. A group where nobody has played keeps
// record order. Writes nothing.
void TrierClassement();
