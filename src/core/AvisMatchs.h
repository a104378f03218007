#pragma once

// The officials, date, pitch and counters of a match, as fields of its
// record, and the notice a window gives when it has written some of them,
// so that the windows showing the same matches (the match grid) can take
// the new values.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVector>

#include <functional>

// The fields of a match record that the officials window writes.
enum class ChampOfficiel {
    Arbitre, Date, Terrain, Delegue, Assesseur1, Assesseur2, Assesseur3,
    CartonsRouges, CartonsJaunes, CartonsBlancs, Penaltys,
};

// Offset and width of a field in the 619-byte match record; a counter is a
// 16-bit integer (width 2), the others fixed texts.
struct PlaceChamp
{
    int decalage = 0;
    int largeur = 0;
    bool nombre = false;
};
PlaceChamp PlaceChampOfficiel(ChampOfficiel c);

// One field of one match changed: its usable text (a counter as its decimal
// value) before and after. The match is found by its teams and number as
// read (`renommages`: the count of team renames then) wherever it stands
// now; without them (`renommages` below 0) by its record number alone.
// Once written, `enregistrement` is where it was written.
struct ChampMatchModifie
{
    int phase = 0;
    int enregistrement = 0;
    ChampOfficiel champ = ChampOfficiel::Arbitre;
    QString avant;
    QString apres;
    QString equipeA {};
    QString equipeB {};
    qint16 numero = 0;
    qsizetype renommages = -1;
    // What the match held when read (EmpreinteMatch), empty when not known;
    // where its teams come from (OriginesMatch).
    QByteArray empreinte {};
    QString origines {};
};

// Windows that show matches subscribe; the subscription ends with the
// subscriber. Each is told the changes and the counter of the matches
// (VersionDonnees(Donnees::Matchs)) read before they were written, so that
// a window whose copy now holds them stays up to date
// (DonneesVues::suivre).
using AvisMatchsModifies = std::function<void(const QVector<ChampMatchModifie>&, quint64 versionAvant)>;
void AbonnerMatchsModifies(QObject* abonne, AvisMatchsModifies avis);
// Tells every subscriber what was written (nothing is told of an empty list).
void AnnoncerMatchsModifies(const QVector<ChampMatchModifie>& changements, quint64 versionAvant);
