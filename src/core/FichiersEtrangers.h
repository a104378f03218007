#pragma once

// Files the program reads but never writes: another competition's files
// (an import source, the recipients of letters), the person files of the
// club manager Kelbrix and the program's texts.
// They are read whole, without being opened for writing: a missing file is
// simply empty, and nothing is ever created, changed or renamed there.

#include "core/Encodage.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

// The bytes of `chemin` (found without regard to letter case). A missing
// file gives no bytes. A symbolic link (never followed) or anything that is
// not a plain file is refused, and so is a file longer than `maximum` bytes
// (what its format allows), before anything of it is read: an Erreur naming
// it. Failures to read pass to the caller (Erreur).
QByteArray LireFichierSansEcrire(const QString& chemin, qint64 maximum);

// Record n (from 1) of a file's bytes, cut or zero-filled to `longueur`.
QByteArray EnregistrementDe(const QByteArray& octets, qint64 n, int longueur);

// ---- Kelbrix's person files ------------------------------------------------------------

// One person of a club (807 bytes). Only the name, the first name and the
// team are read; the other fields keep the record's layout.
struct FichePersonne
{
    static constexpr int Longueur = 807;
    // Records are numbered on 16 bits: no club manager's file holds more.
    static constexpr qint64 NombreMax = 32767;

    QString Nom;                        // 0, fixed text of 25
    QString Prenom;                     // 25, fixed text of 25
    std::array<QString, 12> Textes1;    // 50 .. 374
    qint16 Entier1 = 0;                 // 385
    std::array<QString, 8> Textes2;     // 387 .. 636
    QString Equipe;                     // 637, fixed text of 30
    std::array<qint16, 3> Entiers2{};   // 667
    QString Texte3;                     // 673, fixed text of 20
    QString Texte4;                     // 693, fixed text of 50
    std::array<qint16, 8> Entiers3{};   // 743
    qint32 Nombre = 0;                  // 759
    std::array<qint16, 6> Entiers4{};   // 763
    QString Texte5;                     // 775, fixed text of 30
    qint16 Entier5 = 0;                 // 805

    template <class C> void champs(C& c)
    {
        static constexpr int largeurs1[12] = {10, 25, 25, 35, 25, 5, 30, 25, 25, 50, 70, 10};
        static constexpr int largeurs2[8] = {25, 15, 25, 25, 25, 25, 10, 100};
        c.texte(Nom, 25);
        c.texte(Prenom, 25);
        for (int i = 0; i < 12; ++i)
            c.texte(Textes1[i], largeurs1[i]);
        c(Entier1);
        for (int i = 0; i < 8; ++i)
            c.texte(Textes2[i], largeurs2[i]);
        c.texte(Equipe, 30);
        c(Entiers2);
        c.texte(Texte3, 20);
        c.texte(Texte4, 50);
        c(Entiers3);
        c(Nombre);
        c(Entiers4);
        c.texte(Texte5, 30);
        c(Entier5);
    }
};

// The four person files of a club, in this order: the club's players, its
// officials, former players, former officials.
extern const std::array<QString, 4> FichiersPersonnes;

// The person files among the names of a folder's files (in the folder's
// order), each once, spelt as FichiersPersonnes spells it; letter case and
// trailing blanks do not count.
QStringList PersonnesPresentes(const QStringList& nomsFichiers);

// The number of records of a person file of `taille` bytes: a last record
// cut short counts when it holds at least half a record.
qint64 NombrePersonnes(qint64 taille);

// The persons of the file `nom` of `dossier` (found without regard to case),
// in record order; a missing file, or one shorter than half a record, has
// none. The missing bytes of a last record cut short read as zeros. A file
// of more than FichePersonne::NombreMax records is refused (Erreur) before
// it is read.
QVector<FichePersonne> LirePersonnes(const QString& dossier, const QString& nom);

// The name a person is listed and imported under: the name, one blank, the
// first name (the blank is there even when a part is empty).
QString NomListe(const FichePersonne& p);
