/*
 * Tests the byte codec that turns records into fixed-length little-endian images and back, plus
 * the numbered-record file layer built on it. A record type gives its Longueur and one champs
 * template that visits its fields in disk order. EncoderEnregistrement and DecoderEnregistrement
 * both run that same template, so the order of calls in champs is the layout. Texts go through
 * Windows-1252, and tagged values carry a 2-byte tag before their payload. The Fichiers tests open
 * a file under a number with a record length and address its records from 1.
 */
#include "core/Encodage.h"
#include "core/FichierSur.h"
#include "core/Fichiers.h"
#include "support/DossierTemporaire.h"

#include <QDir>

#include <cerrno>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// 50 bytes = 2 + 4 + 4 + 8 for the numbers, 26 for Nom and 3 × 2 for Compteurs.
struct Essai
{
    static constexpr int Longueur = 50;
    qint16 Entier = 0;
    qint32 Long = 0;
    float Simple = 0;
    double Double = 0;
    QString Nom;
    std::array<qint16, 3> Compteurs{};
    template <class C> void champs(C& c)
    {
        // This call order fixes the offsets: Entier at 0, Long at 2, Simple at 6, Double at 10,
        // Nom from 18 to 43, Compteurs from 44 to 49.
        c(Entier); c(Long); c(Simple); c(Double); c.texte(Nom, 26); c(Compteurs);
    }
};

struct Options
{
    static constexpr int Longueur = 20;
    QVector<ValeurBalisee> Valeurs;
    // Three tagged values in a 20-byte record. Their sizes depend on their tags, so the slots have
    // no fixed offsets.
    template <class C> void champs(C& c) { c.valeurs(Valeurs, 3); }
};

QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

} // namespace

TEST(Encodage, ChampsNumeriquesPetitBoutiste)
{
    Essai e;
    e.Entier = -2;
    e.Long = 0x01020304;
    e.Simple = 1.0f;
    e.Double = -2.0;
    e.Nom = QStringLiteral("Lyon");
    e.Compteurs = {1, 256, -1};
    const QByteArray o = EncoderEnregistrement(e);
    ASSERT_EQ(o.size(), 50);
    // Each value is written low byte first: -2 as 16 bits is fe ff, and 0x01020304 is 04 03 02 01.
    // The floats appear as their IEEE 754 bits.
    EXPECT_EQ(o.left(18), hex("feff" "04030201" "0000803f" "00000000000000c0"));
    // Nom is padded with spaces, not NULs, to its 26 bytes.
    EXPECT_EQ(o.mid(18, 26), QByteArray("Lyon") + QByteArray(22, ' '));
    EXPECT_EQ(o.mid(44, 6), hex("0100" "0001" "ffff"));

    Essai relu;
    DecoderEnregistrement(relu, o);
    EXPECT_EQ(relu.Entier, -2);
    EXPECT_EQ(relu.Long, 0x01020304);
    EXPECT_EQ(relu.Simple, 1.0f);
    EXPECT_EQ(relu.Double, -2.0);
    // Decoding keeps the padding, so the name reads back 26 characters long.
    EXPECT_EQ(relu.Nom, QStringLiteral("Lyon") + QString(22, u' '));
    EXPECT_EQ(relu.Compteurs, e.Compteurs);
}

TEST(Encodage, TexteFixeCoupeEtWindows1252)
{
    Essai e;
    // é and € take one byte each in Windows-1252, so the 28 characters are cut to the first 26
    // bytes.
    e.Nom = QStringLiteral("é€abcdefghijklmnopqrstuvwxyz");   // 28 characters for 26 bytes
    const QByteArray o = EncoderEnregistrement(e);
    EXPECT_EQ(static_cast<unsigned char>(o[18]), 0xE9);
    EXPECT_EQ(static_cast<unsigned char>(o[19]), 0x80);
    EXPECT_EQ(o.mid(20, 24), QByteArray("abcdefghijklmnopqrstuvwx"));
    Essai relu;
    DecoderEnregistrement(relu, o);
    // The decoded name is exactly the first 26 characters, with no padding since the field is
    // full.
    EXPECT_EQ(relu.Nom, e.Nom.left(26));

    // A character outside the code page becomes "?".
    EXPECT_EQ(VersWindows1252(QStringLiteral("a\u4e2db")), QByteArray("a?b"));
    // Every byte survives a read and a write.
    QByteArray tous;
    for (int i = 0; i < 256; ++i)
        tous.append(static_cast<char>(i));
    // Round trip of all 256 bytes, including those Windows-1252 leaves undefined, such as 0x81,
    // which map to the code point of the same value.
    EXPECT_EQ(VersWindows1252(DepuisWindows1252(tous)), tous);
    const QString lu = DepuisWindows1252(tous);
    ASSERT_EQ(lu.size(), 256);
    // NUL survives as a character instead of ending the text.
    EXPECT_EQ(lu[0], QChar(0));
    EXPECT_EQ(lu[0x41], QChar(u'A'));
    EXPECT_EQ(lu[0x80], QChar(u'€'));
    EXPECT_EQ(lu[0x81], QChar(0x81));
    EXPECT_EQ(lu[0x9F], QChar(u'Ÿ'));
    EXPECT_EQ(lu[0xE9], QChar(u'é'));
    EXPECT_EQ(DepuisWindows1252(QByteArray()), QString());
}

TEST(Encodage, ValeursBaliseesOctetParOctet)
{
    Options opt;
    opt.Valeurs = {ValeurBalisee::entier(1), ValeurBalisee::texte(QString()), ValeurBalisee::booleen(true)};
    const QByteArray o = EncoderEnregistrement(opt);
    ASSERT_EQ(o.size(), 20);
    // The integer is tag 2 then 1. The empty text is tag 8 with length 0 and no bytes. true is tag
    // 11 then ffff. That makes 12 bytes, each value low byte first.
    EXPECT_EQ(o.left(12), hex("02000100" "08000000" "0b00ffff"));

    Options relu;
    DecoderEnregistrement(relu, o);
    EXPECT_EQ(relu.Valeurs[0].entier32(), 1);
    EXPECT_EQ(relu.Valeurs[1].balise(), ValeurBalisee::TagTexte);
    EXPECT_EQ(relu.Valeurs[1].enTexte(), QString());
    EXPECT_TRUE(relu.Valeurs[2].vrai());
    // true reads as the number -1, the value its payload holds.
    EXPECT_EQ(relu.Valeurs[2].nombre(), -1.0);
}

TEST(Encodage, ValeursBaliseesAutresTypesEtConversions)
{
    const QVector<ValeurBalisee> v = {ValeurBalisee::long32(70000), ValeurBalisee::simple(2.5f),
                                      ValeurBalisee::double64(3.5), ValeurBalisee::texte(QStringLiteral("12 ab")),
                                      ValeurBalisee()};
    EncodeurEnregistrement e(60);
    e.valeurs(v, 5);
    const QByteArray o = e.resultat();
    // 70000 is 0x00011170, so tag 3 is followed by 70 11 01 00.
    EXPECT_EQ(o.left(6), hex("0300" "70110100"));
    const QVector<ValeurBalisee> r = DecoderValeurs(o, 5);
    EXPECT_EQ(r, v);
    // Readers accept any number where they expect one, rounding half to even.
    EXPECT_EQ(r[1].entier32(), 2);
    // 2.5 gives 2 and 3.5 gives 4: halves go to the even neighbour.
    EXPECT_EQ(r[2].entier32(), 4);
    // The text "12 ab" reads as the number 12.
    EXPECT_EQ(r[3].nombre(), 12.0);
    EXPECT_EQ(r[4].nombre(), 0.0);
    EXPECT_TRUE(r[4].estVide());
}

TEST(Encodage, ValeursQuiDebordentSontRefusees)
{
    Options opt;
    opt.Valeurs = {ValeurBalisee::texte(QString(30, u'x'))};
    // 30 characters plus the 2-byte tag and the 2-byte length make 34 bytes, more than the
    // record's 20, so encoding throws instead of cutting the text.
    EXPECT_THROW(EncoderEnregistrement(opt), Erreur);
}

TEST(Encodage, DecodageRobusteDesValeursAbimees)
{
    // lues is how many of the 4 requested slots are decoded non-empty before the damage stops the
    // reading.
    struct Cas { const char* octets; int lues; };
    const Cas cas[] = {
        {"0800ff7f41", 0},          // a text longer than the record
        {"0300aa", 0},              // a long cut short
        {"0200050063000100", 1},    // an unknown tag stops the reading
        {"02", 0},                  // half a tag
    };
    for (const Cas& c : cas) {
        const QVector<ValeurBalisee> r = DecoderValeurs(hex(c.octets), 4);
        // In each case the vector has the requested count, and slots never reached stay empty.
        ASSERT_EQ(r.size(), 4);
        int nonVides = 0;
        for (const auto& v : r)
            nonVides += v.estVide() ? 0 : 1;
        EXPECT_EQ(nonVides, c.lues) << c.octets;
    }
}

TEST(Fichiers, LectureAuDelaDeLaFinEtDernierEnregistrementPartiel)
{
    DossierTemporaire d;
    // Opened under number 1 with 4-byte records; the lower-case name used later reaches the same
    // file.
    Fichiers::Ouvrir(1, d.fichier(QStringLiteral("CLASSE01")), 4);
    Fichiers::EcrireOctets(1, 3, QByteArray("abcd"));
    // Writing record 3 into an empty file makes 3 records, the first two filled with zeros.
    EXPECT_EQ(Fichiers::NombreEnregistrements(1), 3);
    EXPECT_EQ(Fichiers::LireOctets(1, 1), QByteArray(4, '\0'));
    // Record 5, beyond the end, reads as zeros instead of failing.
    EXPECT_EQ(Fichiers::LireOctets(1, 5), QByteArray(4, '\0'));
    EXPECT_FALSE(Fichiers::EnregistrementPartiel(1));
    Fichiers::Fermer(1);

    // A last record cut short (a write stopped by a full disk) is no record:
    // it is never read as a whole one.
    QFile f(d.fichier(QStringLiteral("CLASSE01")));
    // Appending two bytes makes 14 bytes: 3 whole records of 4 and a partial tail.
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("xy");
    f.close();
    Fichiers::Ouvrir(1, d.fichier(QStringLiteral("classe01")), 4);   // any letter case
    EXPECT_EQ(Fichiers::NombreEnregistrements(1), 3);
    EXPECT_TRUE(Fichiers::EnregistrementPartiel(1));
    EXPECT_EQ(Fichiers::LireOctets(1, 4), QByteArray(4, '\0'));
    // LireBloc reads 2 records starting at 3: record 3's bytes, then zeros for the partial record
    // 4.
    EXPECT_EQ(Fichiers::LireBloc(1, 3, 2), QByteArray("abcd\0\0\0\0", 8));
    // Writing beyond it: the partial bytes do not become part of record 4.
    Fichiers::EcrireOctets(1, 5, QByteArray("efgh"));
    EXPECT_EQ(Fichiers::LireOctets(1, 4), QByteArray(4, '\0'));
    EXPECT_EQ(Fichiers::LireOctets(1, 5), QByteArray("efgh"));
}

TEST(Fichiers, SupprimerUnEnregistrementSansFichierTemporaire)
{
    DossierTemporaire d;
    Fichiers::Ouvrir(3, d.fichier(QStringLiteral("Groupe01")), 2);
    for (int k = 1; k <= 4; ++k)
        Fichiers::EcrireOctets(3, k, QByteArray::number(k * 11));
    // Record 2 is removed in place and records 3 and 4 move down; the next check shows no TEMPO
    // file is used.
    Fichiers::SupprimerEnregistrement(3, 2);
    ASSERT_EQ(Fichiers::NombreEnregistrements(3), 3);
    EXPECT_EQ(Fichiers::LireOctets(3, 1), QByteArray("11"));
    EXPECT_EQ(Fichiers::LireOctets(3, 2), QByteArray("33"));
    EXPECT_EQ(Fichiers::LireOctets(3, 3), QByteArray("44"));
    EXPECT_FALSE(QFile::exists(d.fichier(QStringLiteral("TEMPO"))));
    // The file is open again under its number.
    Fichiers::EcrireOctets(3, 4, QByteArray("55"));
    // Writing record 4 succeeds and grows the count, so number 3 still refers to an open file.
    EXPECT_EQ(Fichiers::NombreEnregistrements(3), 4);
}

TEST(Fichiers, EchecsSignales)
{
    DossierTemporaire d;
    try {
        Fichiers::Ouvrir(2, d.fichier(QStringLiteral("absent/Points.XKV")), 35);
        FAIL();
    } catch (const Erreur& e) {
        // A missing folder gives CheminIntrouvable, distinct from a missing file.
        EXPECT_EQ(e.numero(), Erreur::CheminIntrouvable);
    }

    const QString chemin = d.fichier(QStringLiteral("Points.XKV"));
    Fichiers::Ouvrir(2, chemin, 2);
    Fichiers::EcrireOctets(2, 1, QByteArray("ab"));
    Fichiers::Fermer(2);
    QFile::setPermissions(chemin, QFile::ReadOwner);
    // A read-only file still opens under its number and can be read.
    Fichiers::Ouvrir(2, chemin, 2);
    EXPECT_EQ(Fichiers::LireOctets(2, 1), QByteArray("ab"));
    // The refusals are checked only when the system itself refuses writing, since root bypasses
    // permissions.
    if (!QFile(chemin).open(QIODevice::ReadWrite)) {   // root may write anyway
        EXPECT_THROW(Fichiers::EcrireOctets(2, 1, QByteArray("cd")), Erreur);
        EXPECT_THROW(Fichiers::SupprimerEnregistrement(2, 1), Erreur);
    }
    EXPECT_THROW(Fichiers::LireOctets(9, 1), Erreur);   // nothing open under 9
}

TEST(Fichiers, ReconstructionRateeLaisseLAncienFichierEntier)
{
    DossierTemporaire d;
    Fichiers::Ouvrir(3, d.fichier(QStringLiteral("Groupe02")), 2);
    for (int k = 1; k <= 3; ++k)
        Fichiers::EcrireOctets(3, k, QByteArray::number(k * 11));
    // The disk fills up while the new file is written.
    FichierSur::PanneSimulee = [](const QString&) { return ENOSPC; };
    // Removing a record rewrites the file, and every write now meets ENOSPC.
    try {
        Fichiers::SupprimerEnregistrement(3, 1);
        ADD_FAILURE();
    } catch (const Erreur& e) {
        EXPECT_EQ(e.numero(), Erreur::DisquePlein);
        EXPECT_TRUE(e.description().endsWith(QStringLiteral(" : le disque est plein"))) << e.description().toStdString();
    }
    FichierSur::PanneSimulee = nullptr;
    // After the failure the old file stays open under its number, with its 3 records intact.
    ASSERT_TRUE(Fichiers::EstOuvert(3));
    EXPECT_EQ(Fichiers::NombreEnregistrements(3), 3);
    EXPECT_EQ(Fichiers::LireOctets(3, 1), QByteArray("11"));
    // Nothing is left beside it.
    EXPECT_EQ(QDir(d.chemin()).entryList({QStringLiteral(".*"), QStringLiteral("TEMPO*")},
                                         QDir::Files | QDir::Hidden),
              QStringList());
}
