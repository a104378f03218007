// Byte layout of every record of the store: each field is written and found
// at its offset on disk, and the record reads back as it was written.

#include "core/Enregistrements.h"
#include "core/Valeurs.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Little-endian images of each numeric width, written with Qt's endian helpers rather than with
// the codec.
QByteArray i16(qint16 v) { QByteArray o(2, '\0'); qToLittleEndian(v, o.data()); return o; }
QByteArray i32(qint32 v) { QByteArray o(4, '\0'); qToLittleEndian(v, o.data()); return o; }
QByteArray f32(float v) { QByteArray o(4, '\0'); qToLittleEndian(v, o.data()); return o; }
QByteArray f64(double v) { QByteArray o(8, '\0'); qToLittleEndian(v, o.data()); return o; }
// Converts the text to Windows-1252 and pads it with spaces to n bytes: "ab" at 3 gives "ab ".
QByteArray txt(const char* latin1, int n)
{
    QByteArray o = VersWindows1252(QString::fromUtf8(latin1));
    return o + QByteArray(n - o.size(), ' ');
}

// The expected image of a record, built field by field at the offsets the
// layout gives (never from the code under test).
struct Image
{
    // Starts all zero, so any byte that no a() call sets must come out of the encoder as zero.
    explicit Image(int longueur) : octets(longueur, '\0') {}
    void a(int offset, const QByteArray& o)
    {
        // Fails the test when a field would run past the end of the record. A replace of equal
        // size keeps the length fixed.
        ASSERT_LE(offset + o.size(), octets.size());
        octets.replace(offset, o.size(), o);
    }
    QByteArray octets;
};

// Decodes into a default-built record, so each test reads back exactly what the encoder wrote.
template <class R> R relire(const QByteArray& o)
{
    R r;
    DecoderEnregistrement(r, o);
    return r;
}

} // namespace

TEST(Enregistrements, Bareme)
{
    Bareme b;
    b.PtsVictoire = 3; b.PtsNulVierge = 2; b.PtsDefaite = 1; b.PtsForfait = -1; b.ButsForfait = 3;
    b.NbGroupes = 4; b.Mode = {2, 0, 0, 0, 9}; b.PtsVictoireTab = 5; b.PtsNulAvecButs = 6;
    b.PtsDefaiteTab = 7; b.Reserve = 0x01020304; b.Libre = QStringLiteral("ab");
    Image e(35);
    // Six 16-bit fields from 0 to 10, then Mode as five 16-bit values from 12: {2, 0, 0, 0, 9}
    // puts 2 at 12 and 9 at 20.
    e.a(0, i16(3)); e.a(2, i16(2)); e.a(4, i16(1)); e.a(6, i16(-1)); e.a(8, i16(3)); e.a(10, i16(4));
    e.a(12, i16(2)); e.a(20, i16(9)); e.a(22, i16(5)); e.a(24, i16(6)); e.a(26, i16(7));
    // Reserve takes 4 bytes at 28 and Libre 3 text bytes at 32, giving 35 in all.
    e.a(28, i32(0x01020304)); e.a(32, txt("ab", 3));
    const QByteArray o = EncoderEnregistrement(b);
    EXPECT_EQ(o.toHex(), e.octets.toHex());
    const Bareme r = relire<Bareme>(o);
    EXPECT_EQ(r.Mode, b.Mode);
    EXPECT_EQ(r.NbGroupes, 4);
    // Libre reads back with its pad space.
    EXPECT_EQ(r.Libre, QStringLiteral("ab "));
}

TEST(Enregistrements, PointsBonus)
{
    PointsBonus p;
    p.Points[0] = 1.5f; p.Points[10] = -2.0f;
    p.Seuil[1] = 7; p.Seuil[10] = 8;
    p.Actif[0] = 1; p.Actif[10] = 1;
    Image e(88);
    // Points are 11 floats from 0 (Points[10] at 40). Seuil is 11 shorts from 44 (Seuil[10] at 44
    // + 20 = 64). Actif is 11 shorts from 66, ending at 88.
    e.a(0, f32(1.5f)); e.a(40, f32(-2.0f)); e.a(46, i16(7)); e.a(64, i16(8)); e.a(66, i16(1)); e.a(86, i16(1));
    const QByteArray o = EncoderEnregistrement(p);
    EXPECT_EQ(o.toHex(), e.octets.toHex());
    const PointsBonus r = relire<PointsBonus>(o);
    EXPECT_EQ(r.Points, p.Points);
    EXPECT_EQ(r.Seuil, p.Seuil);
    EXPECT_EQ(r.Actif, p.Actif);
}

TEST(Enregistrements, PreferencesProgramme)
{
    PreferencesProgramme p;
    // Option, Texte and Dossier count from 1: Option(10) is at 18, Texte(10) at 20 + 80 × 9 = 740
    // and Dossier(3) at 820 + 180 × 2 = 1180.
    p.Option(1) = 9; p.Option(10) = -3;
    p.Texte(1) = QStringLiteral("Club non défini, cliquez ici svp");
    p.Texte(10) = QStringLiteral("z");
    p.Dossier(1) = QStringLiteral("/a");
    p.Dossier(3) = QStringLiteral("/c");
    Image e(1360);
    e.a(0, i16(9)); e.a(18, i16(-3));
    // Every unset text is expected as 80 or 180 spaces, so empty texts are written padded rather
    // than as NULs.
    for (int k = 0; k < 10; ++k)
        e.a(20 + 80 * k, txt("", 80));
    e.a(20, txt("Club non défini, cliquez ici svp", 80)); e.a(740, txt("z", 80));
    for (int k = 0; k < 3; ++k)
        e.a(820 + 180 * k, txt("", 180));
    e.a(820, txt("/a", 180)); e.a(1180, txt("/c", 180));
    const QByteArray o = EncoderEnregistrement(p);
    EXPECT_EQ(o.toHex(), e.octets.toHex());
    PreferencesProgramme r = relire<PreferencesProgramme>(o);
    EXPECT_EQ(r.Option(10), -3);
    // Only the first 32 characters are compared, because the 80-byte field reads back with its
    // padding.
    EXPECT_EQ(r.Texte(1).left(32), QStringLiteral("Club non défini, cliquez ici svp"));
    // A never-written record reads as NUL texts.
    PreferencesProgramme zero = relire<PreferencesProgramme>(QByteArray(1360, '\0'));
    // Zero bytes decode as 180 NUL characters: decoding neither trims them nor turns them into
    // spaces.
    EXPECT_EQ(zero.Dossier(2), QString(180, QChar(0)));
}

TEST(Enregistrements, LigneClassement)
{
    LigneClassement l;
    l.NomEquipe = QStringLiteral("Équipe A");
    qint16 v = 1;
    // The pointers follow disk order, so the 17 shorts get 1 to 17 from offset 35 on.
    for (qint16* c : {&l.Points, &l.Joues, &l.Gagnes, &l.Nuls, &l.Perdus, &l.ButsPour, &l.ButsContre, &l.DiffButs,
                      &l.DiffButsParticuliere, &l.Groupe, &l.PtsPenalite, &l.PtsBonus, &l.ButsPourPenalite,
                      &l.ButsPourBonus, &l.ButsContrePenalite, &l.ButsContreBonus, &l.NumeroEquipe})
        *c = v++;
    for (int k = 0; k < 10; ++k)
        l.Compteurs[k] = 100000 + k;
    l.PointsAvecBonus() = 7.25f;
    l.Totaux[4] = -1.0f;
    l.Libre = QStringLiteral("xyz");

    Image e(132);
    e.a(0, txt("Équipe A", 35));
    for (int k = 0; k < 17; ++k)
        e.a(35 + 2 * k, i16(static_cast<qint16>(k + 1)));
    // The 17th short sits at 67, which leaves the ten 4-byte counters at 69 to 108.
    EXPECT_EQ(35 + 2 * 16, 67);   // NumeroEquipe
    for (int k = 0; k < 10; ++k)
        e.a(69 + 4 * k, i32(100000 + k));
    // A float at 109 for PointsAvecBonus, Totaux[4] at 125, then Libre as 3 text bytes at 129,
    // giving 132.
    e.a(109, f32(7.25f)); e.a(125, f32(-1.0f)); e.a(129, txt("xyz", 3));
    const QByteArray o = EncoderEnregistrement(l);
    EXPECT_EQ(o.toHex(), e.octets.toHex());

    LigneClassement r = relire<LigneClassement>(o);
    EXPECT_EQ(r.NumeroEquipe, 17);
    // CartonsJaunes reads counter 0 and PointsParticuliers reads counter 8, as the values 100000
    // and 100008 show.
    EXPECT_EQ(r.CartonsJaunes(), 100000);
    EXPECT_EQ(r.PointsParticuliers(), 100008);
    EXPECT_EQ(r.PointsAvecBonus(), 7.25f);
}

TEST(Enregistrements, FicheMatch)
{
    FicheMatch m;
    m.EquipeA = QStringLiteral("V - 3"); m.EquipeB = QStringLiteral("Nancy");
    m.ScoreFinalA = QStringLiteral("12"); m.ScoreFinalB = QStringLiteral("F");
    m.ScoreInitialA = QStringLiteral("1"); m.ScoreInitialB = QStringLiteral("FG");
    m.Groupe = 3; m.TirsAuBut = QStringLiteral("P"); m.Horaire = QStringLiteral("14:30");
    m.OrigineA = QStringLiteral("1° Gr 2"); m.OrigineB = QStringLiteral("P - 4");
    m.Places = QStringLiteral("3 et 4"); m.Arbitre = QStringLiteral("M. Dupont");
    m.Delegue() = QStringLiteral("D"); m.Officiels[5] = QStringLiteral("R");
    m.Terrain = QStringLiteral("Terrain 2");
    m.NumeroMatch() = 11; m.PhaseOrigineB() = 4; m.Numeros[5] = -1;
    m.CartonsRouges() = 1; m.PenaltysSiffles() = 2; m.Sanctions[10] = 3;
    m.DateMatch() = QStringLiteral("01/06/2024"); m.Dates[5] = QStringLiteral("x");
    m.Reserve1[0] = 5; m.Reserve2[5] = 6; m.Reserve3 = 7; m.Reserve4 = 8;

    Image e(619);
    e.a(0, txt("V - 3", 35)); e.a(35, txt("Nancy", 35));
    e.a(70, txt("12", 3)); e.a(73, txt("F", 3)); e.a(76, txt("1", 3)); e.a(79, txt("FG", 3));
    e.a(82, i16(3)); e.a(84, txt("P", 1)); e.a(85, txt("14:30", 8));
    e.a(93, txt("1° Gr 2", 35)); e.a(128, txt("P - 4", 35)); e.a(163, txt("3 et 4", 10));
    e.a(173, txt("M. Dupont", 35));
    for (int k = 0; k < 6; ++k)
        e.a(208 + 35 * k, txt("", 35));
    // Delegue is at 208, the first of the six 35-byte Officiels slots; Officiels[5] is at 208 + 5
    // × 35 = 383.
    e.a(208, txt("D", 35)); e.a(383, txt("R", 35));
    e.a(418, txt("Terrain 2", 25));
    // NumeroMatch is at 445, PhaseOrigineB at 449 and Numeros[5] at 453, all 16-bit.
    // CartonsRouges, PenaltysSiffles and Sanctions[10] follow at 455, 461 and 475.
    e.a(445, i16(11)); e.a(449, i16(4)); e.a(453, i16(-1));
    e.a(455, i16(1)); e.a(461, i16(2)); e.a(475, i16(3));
    for (int k = 0; k < 6; ++k)
        e.a(477 + 15 * k, txt("", 15));
    // DateMatch fills the first of the six 15-byte date slots, at 477, and Dates[5] is at 477 + 75
    // = 552.
    e.a(477, txt("01/06/2024", 15)); e.a(552, txt("x", 15));
    // Reserve1[0] and Reserve2[5] are 4 bytes wide, and Reserve3 and Reserve4 are 2 bytes, which
    // ends the record at 619.
    e.a(567, i32(5)); e.a(611, i32(6)); e.a(615, i16(7)); e.a(617, i16(8));
    const QByteArray o = EncoderEnregistrement(m);
    EXPECT_EQ(o.toHex(), e.octets.toHex());

    FicheMatch r = relire<FicheMatch>(o);
    EXPECT_EQ(r.NumeroMatch(), 11);
    // Places reads back padded to its 10 bytes.
    EXPECT_EQ(r.Places, QStringLiteral("3 et 4    "));
    EXPECT_EQ(r.Reserve4, 8);
}

TEST(Enregistrements, JoueursEquipe)
{
    JoueursEquipe j;
    j.NomEquipe = QStringLiteral("Lens");
    j.Joueur[0] = QStringLiteral("Martin"); j.Joueur[59] = QStringLiteral("Zoé");
    j.Buts[0] = 1; j.PtsMeilleurJoueur[0] = 2; j.PtsFairPlay[0] = 3; j.CartonsRouges[0] = 4;
    j.CartonsJaunes[0] = 5; j.CartonsBlancs[59] = 6; j.Reserve[29] = 7; j.Groupe = 2; j.NumeroEquipe = 9;

    Image e(3524);
    e.a(0, txt("Lens", 40));
    for (int k = 0; k < 60; ++k)
        e.a(40 + 45 * k, txt("", 45));
    // A 40-byte name, then 60 player names of 45 bytes: Joueur[59] is at 40 + 59 × 45 = 2695, and
    // the names end at 2740.
    e.a(40, txt("Martin", 45)); e.a(2695, txt("Zoé", 45));
    e.a(2740, i16(1)); e.a(2860, i16(2)); e.a(2980, i16(3)); e.a(3100, i16(4)); e.a(3220, i16(5));
    // Six arrays of 60 shorts, 120 bytes each, start at 2740, with CartonsBlancs[59] at 3340 +
    // 118. Reserve holds 30 shorts from 3460 to 3520, then Groupe and NumeroEquipe end the record
    // at 3524.
    e.a(3340 + 118, i16(6)); e.a(3460 + 58, i16(7)); e.a(3520, i16(2)); e.a(3522, i16(9));
    const QByteArray o = EncoderEnregistrement(j);
    EXPECT_EQ(o.toHex(), e.octets.toHex());
    EXPECT_EQ(relire<JoueursEquipe>(o).NumeroEquipe, 9);
}

TEST(Enregistrements, JoueursEquipe2)
{
    JoueursEquipe2 j;
    j.NomEquipe = QStringLiteral("Lens");
    j.Licence[0] = QStringLiteral("L-1"); j.Licence[59] = QStringLiteral("L-60");
    j.Jonglerie[0] = 1; j.PtsMeilleurGardien[0] = 2; j.ButsContreSonCamp[0] = 3; j.Reserve1[59] = 4;
    j.Reserve2[0] = 5; j.Reserve3[59] = 6;

    Image e(5500);
    e.a(0, txt("Lens", 40));
    for (int k = 0; k < 60; ++k) {
        e.a(40 + 45 * k, txt("", 45));
        // The licences are 60 texts of 30 bytes after the names, from 2740 to 4540.
        e.a(2740 + 30 * k, txt("", 30));
    }
    e.a(2740, txt("L-1", 30)); e.a(4510, txt("L-60", 30));
    // Four arrays of 60 shorts start at 4540, with Reserve1[59] at 4900 + 118.
    e.a(4540, i16(1)); e.a(4660, i16(2)); e.a(4780, i16(3)); e.a(4900 + 118, i16(4));
    // Reserve2 and Reserve3 are 60 4-byte values each, from 5020 to 5260 and from 5260 to 5500,
    // with Reserve3[59] at 5260 + 236.
    e.a(5020, i32(5)); e.a(5260 + 236, i32(6));
    const QByteArray o = EncoderEnregistrement(j);
    EXPECT_EQ(o.toHex(), e.octets.toHex());
    EXPECT_EQ(relire<JoueursEquipe2>(o).Reserve3[59], 6);
}

TEST(Enregistrements, Agencement)
{
    Agencement a;
    for (int p = 1; p <= 150; ++p)
        a.Case(p) = QString::number(p);
    a.Critere(2) = QStringLiteral("Diff de buts générale");
    a.Sens(15) = QStringLiteral("-");
    a.Actif(1) = QStringLiteral("0");
    Image e(3750);
    // 150 slots of 25 bytes, with Case(p) at 25 × (p − 1), fill all 3750 bytes.
    for (int p = 1; p <= 150; ++p)
        e.a(25 * (p - 1), txt(QByteArray::number(p).constData(), 25));
    // Critere(2), Sens(15) and Actif(1) land on the slots of Case(2), Case(30) and Case(50),
    // replacing the numbers written there first.
    e.a(25, txt("Diff de buts générale", 25)); e.a(25 * 29, txt("-", 25)); e.a(25 * 49, txt("0", 25));
    const QByteArray o = EncoderEnregistrement(a);
    EXPECT_EQ(o.toHex(), e.octets.toHex());
    Agencement r = relire<Agencement>(o);
    EXPECT_EQ(r.Sens(15), QStringLiteral("-") + QString(24, u' '));
    EXPECT_EQ(r.Case(150).trimmed(), QStringLiteral("150"));
}

// ---- Tagged-value records ---------------------------------------------------------

namespace {

// One slot as the table of defaults gives it: its tag and its payload.
QByteArray balise(char type, double n = 0, const char* t = "")
{
    // Builds one slot independently of the codec. Each slot is a 2-byte tag followed by 2 bytes
    // for I, 4 for L, 8 for D, or -1/0 in 2 bytes for B. T is followed by a 2-byte length and the
    // text bytes. Any other letter gives tag 0 alone, an empty slot.
    switch (type) {
    case 'I': return i16(2) + i16(static_cast<qint16>(n));
    case 'L': return i16(3) + i32(static_cast<qint32>(static_cast<qint64>(n)));
    case 'D': return i16(5) + f64(n);
    case 'B': return i16(11) + i16(n != 0 ? -1 : 0);
    case 'T': { QByteArray o = VersWindows1252(QString::fromUtf8(t)); return i16(8) + i16(static_cast<qint16>(o.size())) + o; }
    default: return i16(0);
    }
}

} // namespace

TEST(Enregistrements, ParametresParDefautOctetParOctet)
{
    // The defaults of a new Para.XKV, slot by slot.
    QByteArray attendu;
    // Slots are appended in order, 81 in all from 0 to 80, and only slot 33 is left empty.
    auto I = [&](double v) { attendu += balise('I', v); };
    I(1); I(1); I(1); I(0); attendu += balise('B', 1);
    I(1); I(1); I(1); I(1); I(1); I(1); I(0); I(0); I(1); I(1); I(0); I(0); I(15); I(0);   // 5..18
    attendu += balise('L', static_cast<double>(static_cast<qint32>(0x80000005u)));              // 19
    I(0); I(1); I(0); I(0); I(1); I(0); I(1); I(0); I(0); I(0); I(1); I(0); I(0);           // 20..32
    attendu += balise('E');                                                                    // 33
    I(0); I(1); I(1); I(1); I(1); I(1);                                                        // 34..39
    I(1); I(1); I(1); I(0); I(1);                                                              // 40..44
    for (int s = 45; s <= 51; ++s) I(0);
    I(1); I(370);                                                                              // 52, 53
    for (int s = 54; s <= 58; ++s) attendu += balise('T');
    I(0); I(0); I(1); I(1); I(1); I(1); I(1); I(0); I(1); I(1); I(1); I(1);                    // 59..70
    attendu += balise('T', 0, "0"); attendu += balise('D', 0.0); I(1);                        // 71..73
    attendu += balise('T', 0, "Liste Normale"); I(0); attendu += balise('T', 0, "00:00:00");  // 74..76
    I(0); attendu += balise('T'); attendu += balise('T'); I(0);                                // 77..80

    const QByteArray o = EncoderEnregistrement(ParametresParDefaut());
    // Whatever the slots take, the record keeps its 1296 bytes, and the rest is zeros.
    ASSERT_EQ(o.size(), 1296);
    EXPECT_EQ(o.left(attendu.size()).toHex(), attendu.toHex());
    EXPECT_EQ(o.mid(attendu.size()), QByteArray(1296 - attendu.size(), '\0'));

    const Parametres p = relire<Parametres>(o);
    EXPECT_EQ(p.entier(Parametres::PasHoraire), 15);
    EXPECT_EQ(p.entier(Parametres::HauteurLignes), 370);
    // An empty slot reads as 0 through entier, while vide reports that it is empty.
    EXPECT_TRUE(p.vide(Parametres::MasquerTraits));
    EXPECT_EQ(p.entier(Parametres::MasquerTraits), 0);
    EXPECT_EQ(p.texte(Parametres::RequeteCourante), QStringLiteral("Liste Normale"));
    EXPECT_EQ(p.texte(Parametres::DureeMatch), QStringLiteral("00:00:00"));
    EXPECT_EQ(p.entier(Parametres::ScoresInitiauxNonNuls), 0);
    int assignes = 0;
    for (int s = 0; s < 81; ++s)
        assignes += p.vide(s) ? 0 : 1;
    // Only the one empty slot goes uncounted: 80 of 81.
    EXPECT_EQ(assignes, 80);
}

TEST(Enregistrements, ParametresLusEnSuivantLesBalises)
{
    // A screen rewrites slot 17 as a float and slot 2 as a long text: every
    // later slot moves and still reads right.
    Parametres p = ParametresParDefaut();
    // A float payload takes 4 bytes instead of 2, and the longer text adds more, so every later
    // slot shifts; reading by tags still finds each one.
    p[Parametres::PasHoraire] = ValeurBalisee::simple(12.5f);
    p.fixerTexte(Parametres::ClubAffiche, QStringLiteral("quarante-deux"));
    const Parametres r = relire<Parametres>(EncoderEnregistrement(p));
    EXPECT_EQ(r.nombre(Parametres::PasHoraire), 12.5);
    // 12.5 read as an integer gives 12, halves going to even.
    EXPECT_EQ(r.entier(Parametres::PasHoraire), 12);
    EXPECT_EQ(r.texte(Parametres::ClubAffiche), QStringLiteral("quarante-deux"));
    EXPECT_EQ(r.entier(Parametres::HauteurLignes), 370);
    EXPECT_EQ(r.texte(Parametres::RequeteCourante), QStringLiteral("Liste Normale"));
    EXPECT_EQ(r.Valeurs, p.Valeurs);
    // Indices outside 0 to 80 throw.
    EXPECT_THROW(r[81], Erreur);
    EXPECT_THROW(r[-1], Erreur);
}

TEST(Enregistrements, ParametresGenerauxParDefautOctetParOctet)
{
    QByteArray attendu;
    auto I = [&](double v) { attendu += balise('I', v); };
    auto L = [&](double v) { attendu += balise('L', v); };
    auto T = [&]() { attendu += balise('T'); };
    // Colours are packed as red + 256 × green + 65536 × blue, which the test below checks against
    // CouleurRVB(252, 252, 224).
    const double jaune = 252 + 256 * 252 + 65536 * 224, vert = 246 + 256 * 254 + 65536 * 248;
    I(150); I(700); L(128); L(16777215); T(); I(-1); I(0);
    I(150); I(700); L(128); L(16777215); I(1); T(); L(15726061);
    L(jaune); L(vert); L(jaune); L(vert); I(1); L(jaune); L(vert); I(1);
    for (int s = 22; s <= 30; ++s) T();
    I(500); I(300); I(0);
    for (int s = 34; s <= 47; ++s) I(0);
    I(200); I(200);
    for (int s = 50; s <= 60; ++s) I(1);

    // 61 slots, numbered 0 to 60, then zeros up to 976 bytes; slot 5 holds the -1 that is read
    // back as ModeleFeuilleMatch.
    const QByteArray o = EncoderEnregistrement(ParametresGenerauxParDefaut());
    ASSERT_EQ(o.size(), 976);
    EXPECT_EQ(o.left(attendu.size()).toHex(), attendu.toHex());
    EXPECT_EQ(o.mid(attendu.size()), QByteArray(976 - attendu.size(), '\0'));
    const ParametresGeneraux p = relire<ParametresGeneraux>(o);
    EXPECT_EQ(p.entier(ParametresGeneraux::ModeleFeuilleMatch), -1);
    EXPECT_EQ(p.entier(ParametresGeneraux::CouleurExAequoTridi1), CouleurRVB(252, 252, 224));
    EXPECT_EQ(p.entier(ParametresGeneraux::SaisieSouris), 1);
}
