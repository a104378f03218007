#pragma once

// A small binary workbook (.xls, BIFF8 in a compound document) made for
// tests: one sheet "Feuil1" whose cells are texts (shared strings) or
// numbers. Header only, so that the fuzz targets can use it for seeds.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtEndian>

#include <cstring>

namespace essai_xls {

inline void U16(QByteArray& o, quint16 v) { char b[2]; qToLittleEndian(v, b); o.append(b, 2); }
inline void U32(QByteArray& o, quint32 v) { char b[4]; qToLittleEndian(v, b); o.append(b, 4); }

inline void Enregistrement(QByteArray& o, quint16 type, const QByteArray& d)
{
    U16(o, type);
    U16(o, static_cast<quint16>(d.size()));
    o.append(d);
}

inline QByteArray Bof(quint16 genre)
{
    QByteArray d;
    U16(d, 0x0600);
    U16(d, genre);
    U16(d, 0x0DBB);
    U16(d, 0x07CC);
    U32(d, 0);
    U32(d, 0x06);
    return d;
}

// A Unicode string of BIFF8 (16-bit count, flags, UTF-16 characters).
inline QByteArray Chaine16(const QString& t)
{
    QByteArray d;
    U16(d, static_cast<quint16>(t.size()));
    d.append('\x01');
    for (QChar c : t)
        U16(d, c.unicode());
    return d;
}

// The workbook stream of a sheet: cells as texts; a text that reads as a
// number is written as a number.
inline QByteArray FluxClasseur(const QVector<QStringList>& lignes)
{
    QStringList chaines;
    int colonnes = 0;
    for (const QStringList& l : lignes) {
        colonnes = qMax(colonnes, int(l.size()));
        for (const QString& t : l) {
            bool nombre = false;
            t.toDouble(&nombre);
            if (!t.isEmpty() && !nombre && !chaines.contains(t))
                chaines.append(t);
        }
    }
    QByteArray globaux;
    Enregistrement(globaux, 0x0809, Bof(0x0005));
    {
        QByteArray d;
        U16(d, 0x04B0);
        Enregistrement(globaux, 0x0042, d);   // CODEPAGE: UTF-16
    }
    // XF records: the default ones the readers expect.
    for (int k = 0; k < 16; ++k) {
        QByteArray d(20, '\0');
        qToLittleEndian<quint16>(k < 15 ? 0xFFF5 : 0x0001, d.data() + 4);
        Enregistrement(globaux, 0x00E0, d);
    }
    {
        QByteArray d;
        U32(d, static_cast<quint32>(chaines.size()));
        U32(d, static_cast<quint32>(chaines.size()));
        for (const QString& t : chaines)
            d.append(Chaine16(t));
        Enregistrement(globaux, 0x00FC, d);   // SST
    }
    const QString nom = QStringLiteral("Feuil1");
    QByteArray feuilleDecl;
    U32(feuilleDecl, 0);   // offset of the sheet, set below
    feuilleDecl.append('\0');
    feuilleDecl.append('\0');
    feuilleDecl.append(char(nom.size()));
    feuilleDecl.append('\0');
    feuilleDecl.append(nom.toLatin1());
    const qsizetype positionDecl = globaux.size() + 4;
    Enregistrement(globaux, 0x0085, feuilleDecl);   // BOUNDSHEET
    Enregistrement(globaux, 0x000A, {});
    qToLittleEndian<quint32>(static_cast<quint32>(globaux.size()), globaux.data() + positionDecl);

    QByteArray feuille;
    Enregistrement(feuille, 0x0809, Bof(0x0010));
    {
        QByteArray d;
        U32(d, 0);
        U32(d, static_cast<quint32>(lignes.size()));
        U16(d, 0);
        U16(d, static_cast<quint16>(colonnes));
        U16(d, 0);
        Enregistrement(feuille, 0x0200, d);   // DIMENSIONS
    }
    for (int r = 0; r < lignes.size(); ++r)
        for (int c = 0; c < lignes[r].size(); ++c) {
            const QString& t = lignes[r][c];
            if (t.isEmpty())
                continue;
            QByteArray d;
            U16(d, static_cast<quint16>(r));
            U16(d, static_cast<quint16>(c));
            U16(d, 15);
            bool nombre = false;
            const double v = t.toDouble(&nombre);
            if (nombre) {
                quint64 x;
                std::memcpy(&x, &v, 8);
                char b[8];
                qToLittleEndian(x, b);
                d.append(b, 8);
                Enregistrement(feuille, 0x0203, d);   // NUMBER
            } else {
                U32(d, static_cast<quint32>(chaines.indexOf(t)));
                Enregistrement(feuille, 0x00FD, d);   // LABELSST
            }
        }
    Enregistrement(feuille, 0x000A, {});
    return globaux + feuille;
}

// A compound document holding one stream "Workbook" (at least 4096 bytes,
// so that it lies in ordinary sectors).
inline QByteArray DocumentCompose(QByteArray flux)
{
    if (flux.size() < 4096)
        flux.append(QByteArray(4096 - flux.size(), '\0'));
    const int secteursFlux = int((flux.size() + 511) / 512);
    flux.append(QByteArray(secteursFlux * 512 - flux.size(), '\0'));
    const quint32 Fin = 0xFFFFFFFE, Libre = 0xFFFFFFFF, SecteurFat = 0xFFFFFFFD;

    QByteArray entete(512, '\0');
    const unsigned char signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::memcpy(entete.data(), signature, 8);
    auto pose16 = [&](int o, quint16 v) { qToLittleEndian(v, entete.data() + o); };
    auto pose32 = [&](int o, quint32 v) { qToLittleEndian(v, entete.data() + o); };
    pose16(0x18, 0x003E);
    pose16(0x1A, 0x0003);
    pose16(0x1C, 0xFFFE);
    pose16(0x1E, 9);
    pose16(0x20, 6);
    pose32(0x2C, 1);      // FAT sectors
    pose32(0x30, 1);      // first directory sector
    pose32(0x38, 4096);   // mini stream cutoff
    pose32(0x3C, Fin);    // no mini FAT
    pose32(0x44, Fin);    // no DIFAT sector
    pose32(0x4C, 0);      // the FAT is sector 0
    for (int k = 1; k < 109; ++k)
        pose32(0x4C + 4 * k, Libre);

    QByteArray fat;
    U32(fat, SecteurFat);
    U32(fat, Fin);   // the directory
    for (int k = 0; k < secteursFlux; ++k)
        U32(fat, k + 1 < secteursFlux ? quint32(3 + k) : Fin);
    while (fat.size() < 512)
        U32(fat, Libre);

    auto entree = [](const QString& nom, quint8 genre, quint32 enfant, quint32 debut, quint32 taille) {
        QByteArray e(128, '\0');
        for (int k = 0; k < nom.size(); ++k)
            qToLittleEndian<quint16>(nom[k].unicode(), e.data() + 2 * k);
        qToLittleEndian<quint16>(quint16((nom.size() + 1) * 2), e.data() + 0x40);
        e[0x42] = char(genre);
        e[0x43] = 1;   // black
        qToLittleEndian<quint32>(0xFFFFFFFF, e.data() + 0x44);
        qToLittleEndian<quint32>(0xFFFFFFFF, e.data() + 0x48);
        qToLittleEndian<quint32>(enfant, e.data() + 0x4C);
        qToLittleEndian<quint32>(debut, e.data() + 0x74);
        qToLittleEndian<quint32>(taille, e.data() + 0x78);
        return e;
    };
    QByteArray dossier;
    dossier.append(entree(QStringLiteral("Root Entry"), 5, 1, Fin, 0));
    dossier.append(entree(QStringLiteral("Workbook"), 2, 0xFFFFFFFF, 2, quint32(flux.size())));
    QByteArray vide(128, '\0');
    qToLittleEndian<quint32>(0xFFFFFFFF, vide.data() + 0x44);
    qToLittleEndian<quint32>(0xFFFFFFFF, vide.data() + 0x48);
    qToLittleEndian<quint32>(0xFFFFFFFF, vide.data() + 0x4C);
    dossier.append(vide);
    dossier.append(vide);
    return entete + fat + dossier + flux;
}

inline QByteArray Classeur(const QVector<QStringList>& lignes)
{
    return DocumentCompose(FluxClasseur(lignes));
}

} // namespace essai_xls
