// The club register without its window: the bytes of a card, deleting,
// reading another competition's register, copying cards, finding a team's
// club, and what the overview computes from the cards.

#include "core/Clubs.h"
#include "core/DonneesModifiees.h"
#include "core/Enregistrements.h"
#include "core/Erreur.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Options.h"
#include "core/Textes.h"
#include "engine/Clubs.h"
#include "support/CompetitionEssai.h"
#include "support/DialoguesScriptes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace {

QByteArray Texte(const QString& t, int n)
{
    QByteArray o = VersWindows1252(t);
    return o + QByteArray(n - o.size(), ' ');
}

FicheClub Carte(const QString& nom)
{
    FicheClub f;
    f.NomClub = nom;
    return f;
}

QByteArray Octets(const QVector<FicheClub>& cartes)
{
    QByteArray o;
    for (const FicheClub& f : cartes)
        o += EncoderEnregistrement(f);
    return o;
}

// Decodes the register slice by slice, one card length at a time. It keeps each club name after
// TexteUtile. The expected name lists below show trailing blanks dropped and leading blanks kept.
QStringList Noms(const QByteArray& registre)
{
    QStringList l;
    for (qsizetype d = 0; d < registre.size(); d += FicheClub::Longueur) {
        FicheClub f;
        DecoderEnregistrement(f, registre.mid(d, FicheClub::Longueur));
        l << TexteUtile(f.NomClub);
    }
    return l;
}

} // namespace

TEST(FicheClub, ChaqueChampASonDeplacement)
{
    FicheClub f;
    f.NomClub = "Lions";
    f.Contact = "Jean Dupont";
    f.Adresse1 = "1 rue A";
    f.Adresse2 = "B";
    f.CodePostal = "75001";
    f.Ville = "Paris";
    f.Pays = "France";
    f.TelPersonnel = "01";
    f.TelProfessionnel = "02";
    f.Portable1 = "06";
    f.Portable2 = "07";
    f.Email = "a@b.fr";
    f.InviteLe = "01/02/2031";
    f.Reponse = "Oui";
    f.InscritLe = "02/02/2031";
    f.ConfirmeLe = "03/02/2031";
    f.FraisInscription = 100;
    f.Verse = 30.5f;
    f.DateVersement = "04/02/2031";
    f.EquipesEngagees[0] = "U13";
    f.EquipesEngagees[6] = "U19";
    f.Encadrement[0] = "Coach";
    f.Encadrement[10] = "Soigneur";
    f.Effectifs = {3, 12, 15, 0, 0, 0};
    f.Divers[0] = "05/06/2031";
    f.Divers[1] = "Mme";
    const QByteArray o = EncoderEnregistrement(f);
    // Every encoded card takes 1334 bytes, whatever its fields hold.
    ASSERT_EQ(o.size(), 1334);
    struct Champ
    {
        int deplacement;
        QByteArray octets;
    };
    // The expected bytes of a float stored little-endian, as the fee and the amount paid are
    // written at offsets 380 and 384.
    const auto flottant = [](float v) {
        QByteArray b(4, '\0');
        qToLittleEndian(v, b.data());
        return b;
    };
    // Array slots follow one another in fixed widths: team slot 6 starts at 398 + 6 * 35 = 608 and
    // staff slot 10 at 643 + 10 * 35 = 993. The counts are 16-bit little-endian, so 3, 12 and 15
    // become the six bytes at 1028.
    const QVector<Champ> champs = {
        {0, Texte("Lions", 35)},       {35, Texte("Jean Dupont", 35)}, {70, Texte("1 rue A", 35)},
        {105, Texte("B", 35)},         {140, Texte("75001", 10)},      {150, Texte("Paris", 35)},
        {185, Texte("France", 35)},    {220, Texte("01", 20)},         {240, Texte("02", 20)},
        {260, Texte("06", 20)},        {280, Texte("07", 20)},         {300, Texte("a@b.fr", 40)},
        {340, Texte("01/02/2031", 10)}, {350, Texte("Oui", 10)},       {360, Texte("02/02/2031", 10)},
        {370, Texte("03/02/2031", 10)}, {380, flottant(100)},          {384, flottant(30.5f)},
        {388, Texte("04/02/2031", 10)}, {398, Texte("U13", 35)},       {398 + 6 * 35, Texte("U19", 35)},
        {643, Texte("Coach", 35)},     {643 + 10 * 35, Texte("Soigneur", 35)},
        {1028, QByteArray("\x03\x00\x0c\x00\x0f\x00", 6)},             {1274, Texte("05/06/2031", 10)},
        {1284, Texte("Mme", 10)},
    };
    // Streaming the offset names the field whose bytes differ when a check fails.
    for (const Champ& c : champs)
        EXPECT_EQ(o.mid(c.deplacement, c.octets.size()), c.octets) << c.deplacement;

    // Bytes the program never writes come back as they were read.
    QByteArray brut = o;
    // Fills 1040 to 1273 with a varying pattern, so any byte the encoder rewrote would show. That
    // range starts after the six 2-byte counts (1028 + 12) and stops where the reserved texts
    // begin.
    for (int i = 1040; i < 1274; ++i)
        brut[i] = static_cast<char>(i * 7 % 256);
    FicheClub relu;
    DecoderEnregistrement(relu, brut);
    // The decoder must keep the raw bytes it does not map to a field, or this round trip would
    // lose the pattern.
    EXPECT_EQ(EncoderEnregistrement(relu), brut);
    // A text longer than its field is cut to it.
    f.NomClub = QString(40, u'x');
    // Forty x's keep only 35; byte 35 is then the first byte of the contact, Jean Dupont. This
    // shows the cut does not spill into the next field.
    EXPECT_EQ(EncoderEnregistrement(f).left(36), QByteArray(35, 'x') + 'J');
}

TEST(RegistreClubs, SupprimerReecritLeFichierSansLaCarte)
{
    CompetitionEssai c(1, 2, 4);
    c.ecrire("LesClubs", Octets({Carte("Un"), Carte("Deux"), Carte("Trois"), Carte("Quatre")}));
    RegistreClubs r;
    ASSERT_EQ(r.nombre(), 4);
    // Cards are numbered from 1: deleting card 2 moves Trois and Quatre up one place.
    r.supprimer(2);
    EXPECT_EQ(Noms(c.lire("LesClubs")), QStringList({"Un", "Trois", "Quatre"}));
    // No file named TEMPO may be left beside the register after a deletion.
    EXPECT_FALSE(QFileInfo::exists(c.fichier("TEMPO")));
    // Deleting card 1 three times empties the register. The file stays, at zero bytes, rather than
    // being removed.
    r.supprimer(1);
    r.supprimer(1);
    r.supprimer(1);
    EXPECT_EQ(c.lire("LesClubs").size(), 0);
    EXPECT_TRUE(QFileInfo::exists(c.fichier("LesClubs")));
    // Fichiers keeps open files across tests, so each test closes them all before the next one
    // starts.
    Fichiers::FermerTout();
}

TEST(RegistreClubs, GardeSonFichierQuandLeNumero9EstRouvertAilleurs)
{
    CompetitionEssai c(1, 2, 4);
    c.ecrire("LesClubs", Octets({Carte("Ici")}));
    // A second competition's directory, placed in the test's temporary area.
    const QString autre = c.temporaire().fichier("Autre~KVX");
    QDir().mkpath(autre);
    QFile f(autre + "/LesClubs");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Octets({Carte("Ailleurs"), Carte("Ailleurs 2")}));
    f.close();

    RegistreClubs r;
    EXPECT_EQ(r.nombre(), 1);
    // Another screen points file 9 at another competition's register.
    Fichiers::Ouvrir(NumeroFichier::Clubs, autre + "/LesClubs", FicheClub::Longueur);
    EXPECT_EQ(r.nombre(), 1);
    r.ecrire(2, Carte("Nouveau"));
    EXPECT_EQ(Noms(c.lire("LesClubs")), QStringList({"Ici", "Nouveau"}));
    // Reads the other register with a plain QFile, bypassing Fichiers, so the check sees what is
    // on disk.
    EXPECT_EQ(Noms([&] {
                  QFile a(autre + "/LesClubs");
                  a.open(QIODevice::ReadOnly);
                  return a.readAll();
              }()),
              QStringList({"Ailleurs", "Ailleurs 2"}));
    Fichiers::FermerTout();
}

TEST(RegistreClubs, UnRegistreAbsentNEstPasCree)
{
    CompetitionEssai c(1, 2, 4);
    RegistreClubs r;
    // Neither counting nor LireRegistreClubs creates a missing register; both see it as empty.
    EXPECT_EQ(r.nombre(), 0);
    EXPECT_TRUE(LireRegistreClubs(c.fichier("LesClubs")).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(c.fichier("LesClubs")));
    // A partial last card reads completed with zeros.
    c.ecrire("LesClubs", Octets({Carte("Un")}) + QByteArray("Deux"));
    // The lowercase name must still reach the file written as LesClubs.
    const QVector<QByteArray> lues = LireRegistreClubs(c.fichier("lesclubs"));
    ASSERT_EQ(lues.size(), 2);
    // The 4-byte tail becomes a whole card: the 4 bytes followed by Longueur - 4 zero bytes.
    EXPECT_EQ(lues[1], QByteArray("Deux") + QByteArray(FicheClub::Longueur - 4, '\0'));
    Fichiers::FermerTout();
}

TEST(RegistreClubs, UnRegistrePlusGrandQueSonFormatEstRefuse)
{
    // Cards are numbered on 16 bits: 32767 cards at most, the open
    // competition's register as well as another's. Sparse files.
    CompetitionEssai c(1, 2, 4);
    const QString autre = c.temporaire().chemin() + "/Autre~KVX";
    QDir().mkpath(autre);
    for (const QString& chemin : {c.fichier("LesClubs"), autre + "/LesClubs"}) {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 32768 cards, one more than the 16-bit limit of 32767. Resizing gives the file that
        // length without writing any card.
        ASSERT_TRUE(f.resize(32768LL * FicheClub::Longueur));
    }
    RegistreClubs r;
    // Each of the four reads must throw an Erreur whose description contains "trop grand". It must
    // also leave file Clubs closed, whichever path reached the register.
    for (const auto& lecture : std::initializer_list<std::function<void()>>{
             [&] { r.nombre(); }, [&] { r.lire(1); }, [&] { ClubDeLEquipe(QStringLiteral("Équipe 1.1")); },
             [&] { LireRegistreClubs(autre + "/LesClubs"); }}) {
        try {
            lecture();
            // Reached only if the read accepted a register over the limit.
            ADD_FAILURE() << "registre lu";
        } catch (const Erreur& e) {
            EXPECT_TRUE(e.description().contains(QStringLiteral("trop grand"))) << e.description().toStdString();
        }
        EXPECT_FALSE(Fichiers::EstOuvert(NumeroFichier::Clubs));
    }
    // One card fewer is a register.
    for (const QString& chemin : {c.fichier("LesClubs"), autre + "/LesClubs"}) {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Shrinks both files to exactly 32767 cards, the largest size still accepted.
        ASSERT_TRUE(f.resize(32767LL * FicheClub::Longueur));
    }
    EXPECT_EQ(r.nombre(), 32767);
    EXPECT_EQ(LireRegistreClubs(autre + "/LesClubs").size(), 32767);
    // A full register takes no card more: it would no longer be read.
    EXPECT_THROW(ImporterFichesClubs(r, {EncoderEnregistrement(Carte("Nouveau"))}), Erreur);
    EXPECT_EQ(r.nombre(), 32767);
    EXPECT_EQ(QFileInfo(c.fichier("LesClubs")).size(), 32767LL * FicheClub::Longueur);
    Fichiers::FermerTout();
}

TEST(RegistreClubs, LesFichesImporteesRemplacentLeClubDuMemeNom)
{
    struct Cas
    {
        const char* titre;
        QStringList registre;
        QStringList importees;
        QStringList apres;
        QVector<int> deplacements;   // the card of the register each import landed in (1..)
    };
    // Names match ignoring case and trailing blanks, but leading blanks count. A second import of
    // one name replaces the card the first one landed in, so B is appended and then replaced by b.
    // Only the first of two equal register names is replaced. An empty name replaces an empty
    // card, or is appended when none exists.
    const QVector<Cas> cas = {
        {"capitales et blancs de fin", {"Autre", "FC EXEMPLE"}, {"fc exemple  "}, {"Autre", "fc exemple"}, {2}},
        {"les blancs de tête comptent", {"FC EXEMPLE"}, {" FC EXEMPLE"}, {"FC EXEMPLE", " FC EXEMPLE"}, {2}},
        {"deux fiches d'un nom", {"A"}, {"B", "b"}, {"A", "b"}, {2, 2}},
        {"deux clubs d'un nom: le premier", {"X", "Y", "X"}, {"x"}, {"x", "Y", "X"}, {1}},
        {"nom vide", {"A", "", "B"}, {""}, {"A", "", "B"}, {2}},
        {"nom vide sans carte vide", {"A"}, {""}, {"A", ""}, {2}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.titre);
        CompetitionEssai c(1, 2, 4);
        QVector<FicheClub> cartes;
        for (const QString& n : k.registre)
            cartes << Carte(n);
        c.ecrire("LesClubs", Octets(cartes));
        QVector<QByteArray> importees;
        int i = 0;
        for (const QString& n : k.importees) {
            FicheClub f = Carte(n);
            // A distinct contact and an amount paid give each import fields beyond its name, so
            // the whole-card check below can tell copies apart.
            f.Contact = QStringLiteral("Importé %1").arg(++i);
            f.Verse = 12.5f;
            importees << EncoderEnregistrement(f);
        }
        RegistreClubs r;
        ImporterFichesClubs(r, importees);
        const QByteArray apres = c.lire("LesClubs");
        EXPECT_EQ(Noms(apres), k.apres);
        // The card is copied whole.
        const int dernier = k.deplacements.last();
        EXPECT_EQ(apres.mid((dernier - 1) * FicheClub::Longueur, FicheClub::Longueur), importees.last());
        Fichiers::FermerTout();
    }
}

TEST(RegistreClubs, LeClubDUneEquipe)
{
    CompetitionEssai c(1, 2, 4);
    FicheClub a = Carte("A");
    a.EquipesEngagees[5] = "Lions";   // slots 5 and 6 are not searched
    FicheClub b = Carte("B");
    // The team search ignores case and surrounding blanks, so LIONS finds "  lions " in card 2.
    // Card A's slot 5 is skipped, per the comment above.
    b.EquipesEngagees[3] = "  lions ";
    c.ecrire("LesClubs", Octets({a, b}));
    // Opens the parameters file, where PreparerClubsDeLEquipe stores the card to display.
    Fichiers::Ouvrir(NumeroFichier::Para, c.fichier("Para.XKV"), Parametres::Longueur);
    // The result is the 1-based number of the card listing the team, and 0 when no card lists it.
    EXPECT_EQ(ClubDeLEquipe("LIONS"), 2);
    EXPECT_EQ(ClubDeLEquipe("Ours"), 0);

    // ClubsAppelExterne is a global that PreparerClubsDeLEquipe sets. It is cleared before each
    // call so the checks see only that call's effect.
    ClubsAppelExterne = false;
    // A found team returns true, raises the flag and writes card number 2 as ClubAffiche into the
    // parameters record.
    EXPECT_TRUE(PreparerClubsDeLEquipe("Lions"));
    EXPECT_TRUE(ClubsAppelExterne);
    Parametres p;
    DecoderEnregistrement(p, c.lire("Para.XKV"));
    EXPECT_EQ(p.entier(Parametres::ClubAffiche), 2);

    // No card: the question, with its help; No closes the register.
    ClubsAppelExterne = false;
    // Scripts a No for the question asked when no card lists the team.
    DialoguesDuTest().prevoirReponse(Reponse::Non);
    EXPECT_FALSE(PreparerClubsDeLEquipe("Ours"));
    EXPECT_FALSE(ClubsAppelExterne);
    EXPECT_FALSE(Fichiers::EstOuvert(NumeroFichier::Clubs));
    const DialogueAffiche& q = DialoguesDuTest().dernier();
    EXPECT_TRUE(q.texte.startsWith("Ours n'a pas été trouvé dans la liste des équipes inscrites"));
    // The question carries help context 96 and Yes/No buttons.
    EXPECT_EQ(q.contexteAide, 96);
    EXPECT_EQ(q.boutons, Boutons::OuiNon);
    // Answering Yes opens the register even without a card, returning true and raising the flag.
    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    EXPECT_TRUE(PreparerClubsDeLEquipe("Ours"));
    EXPECT_TRUE(ClubsAppelExterne);
    // Cleared again so later tests start with the flag down.
    ClubsAppelExterne = false;
    Fichiers::FermerTout();
}

TEST(ApercuClubs, LigneDUneCarte)
{
    // Column 0 shows the name without its trailing blanks.
    FicheClub f = Carte("Lions  ");
    f.Reponse = "Oui";
    f.FraisInscription = 100;
    f.Verse = 30;
    f.Effectifs = {3, 12, 20, 0, 0, 0};
    f.EquipesEngagees = {"A", "", "C", "", "E", "F", "G"};
    f.Divers[0] = "06/06/2031";
    const QStringList l = LigneApercuClub(f);
    ASSERT_EQ(l.size(), NbColonnesApercuClubs);
    EXPECT_EQ(l[0], "Lions");
    EXPECT_EQ(l[13], "Oui");
    EXPECT_EQ(l[16], "06/06/2031");
    // The columns read: fee 100, paid 30, an empty cell, 70 still due (100 - 30), counts 3 and 12,
    // then 15 as their sum, then the third count 20. The final 3 counts the filled team slots
    // among the first five (A, C, E); F and G in slots 5 and 6 are not counted.
    EXPECT_EQ(l.mid(17, 9), QStringList({"100", "30", "", "70", "3", "12", "15", "20", "3"}));

    // Zeros show as empty cells; no fee, nothing due whatever was paid.
    f.FraisInscription = 0;
    f.Effectifs = {};
    f.EquipesEngagees = {};
    // With a zero fee the amount due stays empty although 30 was paid, and zero counts show as
    // empty cells.
    EXPECT_EQ(LigneApercuClub(f).mid(17, 9), QStringList({"", "30", "", "", "", "", "", "", ""}));
    // An exact payment leaves the cell empty, and a fee not above zero shows nothing. Overpaying
    // shows a negative amount: 50 - 80 gives -30.
    EXPECT_EQ(TexteResteAVerser(100, 100), "");
    EXPECT_EQ(TexteResteAVerser(-5, 0), "");
    EXPECT_EQ(TexteResteAVerser(50, 80), "-30");
}

TEST(ApercuClubs, TextesDesTotauxEtEncadrement)
{
    // The lines of these totals are joined with CRLF.
    EXPECT_EQ(TexteTotalReponses(3, 1), "3 Oui\r\n1 Non");
    EXPECT_EQ(TexteTotalConfirmations(0), "Ancune  équipe\r\nn'a confirmé");
    EXPECT_EQ(TexteTotalConfirmations(1), "Une  équipe\r\na  confirmé");
    EXPECT_EQ(TexteTotalConfirmations(2), "2 équipes\r\nont confirmé");
    EXPECT_EQ(TexteNombreClubs(0), "Clubs\r\n\r\n (0)");

    FicheClub x = Carte("X");
    x.Contact = "Chef";
    x.Encadrement[0] = "a";
    x.Encadrement[3] = "b";
    x.Encadrement[6] = "c";
    x.Encadrement[7] = "jamais";   // slots 7 to 10 are not on the card
    FicheClub y = Carte("Y");
    // Gives one line per filled staff slot among slots 0 to 6, so x yields a, b and c, and y, with
    // none, yields nothing. Each line's club label carries that club's count of staff found.
    const QVector<LigneEncadrement> l = ListeEncadrement({x, y});
    ASSERT_EQ(l.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(l[i].club, "X  (3)");
        EXPECT_EQ(l[i].contact, "Chef");
    }
    EXPECT_EQ(l[2].nom, "c");
    // The title carries the total number of staff lines.
    EXPECT_EQ(TitreEncadrement(3), "Encadrement :  3 dirigeant(s) trouvé(s)");
}

// Every element of a card's arrays (teams entered, staff, people to house,
// the reserved texts) is a field of its own: a save that changed one slot
// keeps the slots beside it that another window saved.
TEST(FicheClub, ChaqueElementDesTableauxEstUnChamp)
{
    const QVector<PlageChamp>& plages = PlagesDe<FicheClub>();
    // The expected total is 56 ranges, because each array element is a range of its own. The last
    // one ends exactly at Longueur, so the ranges reach the end of the card.
    ASSERT_EQ(plages.size(), 19 + 7 + 11 + 6 + 1 + 6 + 6);
    EXPECT_EQ(plages.last().debut + plages.last().longueur, FicheClub::Longueur);
    // The first team slot, the fourth member of staff, the players' count.
    auto commence = [&](int debut, int longueur) {
        return std::any_of(plages.cbegin(), plages.cend(),
                           [&](const PlageChamp& p) { return p.debut == debut && p.longueur == longueur; });
    };
    EXPECT_TRUE(commence(398, 35));
    EXPECT_TRUE(commence(643 + 3 * 35, 35));
    // The counts are 2 bytes each from offset 1028, so the NbJoueurs count starts at 1028 + 2 *
    // NbJoueurs.
    EXPECT_TRUE(commence(1028 + 2 * FicheClub::NbJoueurs, 2));
    // The reserved texts are 10 bytes each from offset 1274.
    EXPECT_TRUE(commence(1274 + 10 * FicheClub::Civilite, 10));

    FicheClub chargee = Carte("Club");
    chargee.EquipesEngagees = {"Lions", "Ours"};
    chargee.Encadrement = {"Paul", "Jean", "Luc", "Marc"};
    chargee.Effectifs = {2, 14, 16};
    // Another window renamed a team and added a member of staff...
    FicheClub disque = chargee;
    disque.EquipesEngagees[0] = "Zulu";
    disque.Encadrement[4] = "Pierre";
    // ... while this one changed the slots beside them.
    FicheClub modifiee = chargee;
    modifiee.EquipesEngagees[1] = "Ours B";
    modifiee.Encadrement[3] = "Marc Dupont";
    modifiee.Effectifs[FicheClub::NbJoueurs] = 15;
    modifiee.Divers[FicheClub::Civilite] = "Mme";
    FicheClub attendue = disque;
    attendue.EquipesEngagees[1] = "Ours B";
    attendue.Encadrement[3] = "Marc Dupont";
    attendue.Effectifs[FicheClub::NbJoueurs] = 15;
    attendue.Divers[FicheClub::Civilite] = "Mme";
    // The merge starts from the disk bytes and applies only the fields that differ between the
    // loaded and modified cards. Zulu and Pierre, saved by the other window, therefore survive
    // beside Ours B, Marc Dupont, 15 and Mme.
    EXPECT_EQ(FusionnerEnregistrement(chargee, modifiee, EncoderEnregistrement(disque)),
              EncoderEnregistrement(attendue));
}

// The rename of a team changes its slot in every card that lists it and no
// other byte of the card: bytes no text of the card decodes back (a byte
// Windows-1252 leaves undefined, NUL padding, a partial last card) stay, and
// the counter of the club cards rises.
TEST(RegistreClubs, LeRenommageDUneEquipeNeChangeQueSaPlace)
{
    CompetitionEssai c(1, 2, 4);
    FicheClub a = Carte("A");
    a.EquipesEngagees[2] = "lions  ";
    QByteArray carteA = EncoderEnregistrement(a);
    // Undefined bytes in the reserved text, NUL padding after the name.
    carteA.replace(1040, 5, QByteArray("\x81\x8d\x8f\x90\x9d", 5));
    // Zeroes the 34 bytes after the A of the name, leaving NUL padding that no text decodes back.
    carteA.replace(1, 34, QByteArray(34, '\0'));
    const QByteArray carteB = EncoderEnregistrement(Carte("B"));
    c.ecrire("LesClubs", carteA + carteB);
    // The data version before the rename, used to detect that the rename announced a change.
    const quint64 avant = VersionDonnees(Donnees::Clubs);

    // LIONS matches "lions  " in slot 2, ignoring case and trailing blanks. The result is the
    // number of cards changed.
    EXPECT_EQ(RenommerEquipeDansClubs("LIONS", "Zulu"), 1);
    QByteArray attendue = carteA;
    // Only team slot 2 (offset 398 + 70 = 468, 35 bytes) becomes Zulu padded with spaces. The
    // undefined bytes, the NULs and card B keep every byte.
    attendue.replace(398 + 2 * 35, 35, Texte("Zulu", 35));
    EXPECT_EQ(c.lire("LesClubs"), attendue + carteB);
    // The version must rise, so views of the clubs learn the register changed.
    EXPECT_GT(VersionDonnees(Donnees::Clubs), avant);

    // Nothing to rename: no byte written, no news.
    const quint64 apres = VersionDonnees(Donnees::Clubs);
    // With no match, the rename returns 0 and leaves the version where it was.
    EXPECT_EQ(RenommerEquipeDansClubs("Ours", "Tigres"), 0);
    EXPECT_EQ(VersionDonnees(Donnees::Clubs), apres);
    Fichiers::FermerTout();
}
