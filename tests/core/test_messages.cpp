#include "core/Encodage.h"
#include "core/Etat.h"
#include "core/Messages.h"
#include "core/Textes.h"
#include "support/DialoguesScriptes.h"
#include "support/DossierTemporaire.h"
#include "support/Memoire.h"

#include <QBuffer>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Writes messages.txt into the program folder, byte for byte.
void ecrire(const DossierTemporaire& d, const QByteArray& octets, const QString& nom = QStringLiteral("messages.txt"))
{
    QFile f(d.fichier(nom));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

QString lire(const QByteArray& octets, const char* debut, const char* fin)
{
    QBuffer b;
    b.setData(octets);
    b.open(QIODevice::ReadOnly);
    return LireMessageDans(b, QLatin1String(debut), QLatin1String(fin));
}

} // namespace

TEST(LireMessage, BlocEntreDeuxMarqueurs)
{
    DossierTemporaire d;
    ecrire(d, "010\r\nautre\r\n011\r\nPremi\xe8re ligne\r\nDeuxi\xe8me \x80\r\n012\r\nsuite\r\n");
    EXPECT_EQ(LireMessage(QStringLiteral("011"), QStringLiteral("012")),
              QStringLiteral("Première ligne") + CRLF + QStringLiteral("Deuxième €"));
    EXPECT_EQ(LireMessage(11), LireMessage(QStringLiteral("011"), QStringLiteral("012")));
    EXPECT_EQ(LireMessage(10), QStringLiteral("autre"));
    EXPECT_EQ(LireMessage(QStringLiteral("099"), QStringLiteral("100")), QString());
}

TEST(LireMessage, FichierAbsentDonneUnTexteVide)
{
    DossierTemporaire d;
    DossierLivres = d.fichier(QStringLiteral("rien"));   // no shipped file either
    EXPECT_EQ(LireMessage(QStringLiteral("011"), QStringLiteral("012")), QString());
}

TEST(LireMessage, NomTrouveSansEgardALaCasse)
{
    DossierTemporaire d;
    ecrire(d, "001\r\nBonjour\r\n002\r\n", QStringLiteral("Messages.TXT"));
    EXPECT_EQ(LireMessage(1), QStringLiteral("Bonjour"));
}

TEST(LireMessage, ReglesDesMarqueurs)
{
    // A marker followed by blanks is a marker; one with a leading blank is not.
    EXPECT_EQ(lire("005   \r\nA\r\n006  \r\nB\r\n", "005", "006"), QStringLiteral("A"));
    EXPECT_EQ(lire(" 005\r\nA\r\n006\r\n", "005", "006"), QString());
    EXPECT_EQ(lire("005\r\nA\r\n 006\r\nB\r\n006\r\n", "005", "006"), QStringLiteral("A") + CRLF + QStringLiteral(" 006") + CRLF + QStringLiteral("B"));
    // A NUL ends the usable text of a line.
    EXPECT_EQ(lire(QByteArray("005\0xx\r\nA\r\n006\r\n", 15), "005", "006"), QStringLiteral("A"));
}

TEST(LireMessage, LignesVidesBlocDoubleEtFinDeFichier)
{
    // Empty lines inside a block are kept, blanks at the start of a line too.
    EXPECT_EQ(lire("005\r\n\r\n  texte\r\n\r\n006\r\n", "005", "006"),
              CRLF + QStringLiteral("  texte") + CRLF);
    // A block present twice is read twice.
    EXPECT_EQ(lire("005\r\nA\r\n006\r\n005\r\nB\r\n006\r\n", "005", "006"), QStringLiteral("A") + CRLF + QStringLiteral("B"));
    // The file ends inside the block: what was read is returned.
    EXPECT_EQ(lire("005\r\nA\r\nB", "005", "006"), QStringLiteral("A") + CRLF + QStringLiteral("B"));
    EXPECT_EQ(lire("005", "005", "006"), QString());
    EXPECT_EQ(lire("", "005", "006"), QString());
    // Lines ended by LF alone or CR alone read the same.
    EXPECT_EQ(lire("005\nA\nB\n006\n", "005", "006"), QStringLiteral("A") + CRLF + QStringLiteral("B"));
    EXPECT_EQ(lire("005\rA\rB\r006\r", "005", "006"), QStringLiteral("A") + CRLF + QStringLiteral("B"));
}

// The longest line of a text is 4096 bytes.
constexpr qsizetype LongueurMaxLigneMessage = 4096;
// The largest file of texts: 1 MB, over a hundred times the one shipped.
constexpr qint64 TailleMaxMessages = 1 << 20;

TEST(LireMessage, UneLigneTropLongueGardeSonDebut)
{
    const QByteArray longue(3 * LongueurMaxLigneMessage, 'a');
    EXPECT_EQ(lire("005\r\n" + longue + "\r\nB\r\n006\r\n", "005", "006"),
              QString(LongueurMaxLigneMessage, u'a') + CRLF + QStringLiteral("B"));
    // A marker after a long line without end of line is not lost.
    EXPECT_EQ(lire(longue + "\r\n005\r\nA\r\n006", "005", "006"), QStringLiteral("A"));
}

// A messages.txt that is no file of texts: far larger than any the program
// ships (sparse files: no room taken on the disk), or a link. It is refused
// without being read, said once however many texts are asked for, and the
// shipped texts are read instead; without them the texts are empty.
TEST(LireMessage, UnFichierDeTextesDemesureOuUnLienEstRefuseUneFois)
{
    const struct
    {
        const char* cas;
        qint64 taille;   // -1: a link to the shipped file
        const char* raison;
    } cas[] = {
        {"3 Go", 3LL << 30, "trop grand pour son format"},
        {"un octet de trop", TailleMaxMessages + 1, "trop grand pour son format"},
        {"lien", -1, "lien symbolique"},
    };
    const QString attendu = [] {
        DossierTemporaire d;
        return LireMessage(27);
    }();
    ASSERT_FALSE(attendu.isEmpty());
    for (bool livre : {true, false})
        for (const auto& c : cas) {
            DossierTemporaire d;
            if (!livre)
                DossierLivres = d.fichier(QStringLiteral("rien"));
            const QString chemin = d.fichier(QStringLiteral("messages.txt"));
            if (c.taille < 0) {
                ASSERT_TRUE(QFile::link(QStringLiteral(PEL_SOURCE_DATA_DIR "/messages.txt"), chemin));
            } else {
                QFile f(chemin);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                ASSERT_TRUE(f.resize(c.taille));
            }
            DialoguesDuTest().viderJournal();
            const Consommation conso;
            const QString premier = LireMessage(27);
            const QString second = LireMessage(QStringLiteral("029"), QStringLiteral("030"));
            // Refused before a byte of it is read: what was read is the
            // shipped file, far less than the refused one.
            if (c.taille > 0) {
                EXPECT_LT(conso.octetsLus(), c.taille / 2) << c.cas;
            }
            EXPECT_LT(conso.octetsLus(), 1LL << 20) << c.cas;
            EXPECT_LT(conso.pointeKo(), 16 * 1024) << c.cas;
            EXPECT_EQ(premier, livre ? attendu : QString()) << c.cas;
            EXPECT_EQ(second.isEmpty(), !livre) << c.cas;
            const QVector<DialogueAffiche> boites = DialoguesDuTest().journal(GenreDialogue::Message);
            ASSERT_EQ(boites.size(), 1) << c.cas << DialoguesDuTest().resume().toStdString();
            EXPECT_TRUE(boites[0].texte.startsWith(QStringLiteral("Les textes de Pelmaradine n'ont pas pu être lus.")))
                << boites[0].texte.toStdString();
            EXPECT_EQ(boites[0].texte.contains(QStringLiteral("Ceux livrés avec le programme sont utilisés.")), livre);
            EXPECT_TRUE(boites[0].texte.contains(chemin)) << boites[0].texte.toStdString();
            EXPECT_TRUE(boites[0].texte.contains(QString::fromUtf8(c.raison))) << boites[0].texte.toStdString();
            EXPECT_EQ(boites[0].icone, Icone::Exclamation);
        }
}

// ---- The messages.txt shipped with the program ----------------------------

namespace {

QByteArray fichierLivre()
{
    QFile f(QStringLiteral(PEL_SOURCE_DATA_DIR "/messages.txt"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << "data/messages.txt est introuvable";
    return f.readAll();
}

} // namespace

TEST(MessagesLivres, Windows1252EtCRLF)
{
    const QByteArray o = fichierLivre();
    ASSERT_FALSE(o.isEmpty());
    // Every LF follows a CR and every CR comes before an LF.
    for (qsizetype i = 0; i < o.size(); ++i) {
        if (o[i] == '\n') {
            ASSERT_TRUE(i > 0 && o[i - 1] == '\r') << "LF seul à l'octet " << i;
        }
        if (o[i] == '\r') {
            ASSERT_TRUE(i + 1 < o.size() && o[i + 1] == '\n') << "CR seul à l'octet " << i;
        }
    }
    EXPECT_TRUE(o.endsWith("\r\n"));
    // Windows-1252 and not UTF-8: "é" is the single byte E9.
    EXPECT_FALSE(o.contains("\xc3\xa9"));
    EXPECT_TRUE(o.contains('\xe9'));
    // Every marker from 001 to 049, once each and in order.
    const QList<QByteArray> lignes = o.split('\n');
    int attendu = 1;
    for (QByteArray l : lignes) {
        l.chop(l.endsWith('\r') ? 1 : 0);
        if (l.size() == 3 && l.toInt() > 0 && l == QByteArray::number(l.toInt()).rightJustified(3, '0')) {
            EXPECT_EQ(l.toInt(), attendu) << "marqueur " << l.constData() << " hors de sa place";
            ++attendu;
        }
    }
    EXPECT_EQ(attendu, 50);
}

TEST(MessagesLivres, ChaqueCodeLuParLeProgrammeAUnTexte)
{
    DossierTemporaire d;
    ecrire(d, fichierLivre());
    // Every block any screen reads, each with the next code as its end.
    const int codes[] = {1, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19, 20, 21, 22, 23, 25, 26, 27, 28,
                         29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48};
    for (int c : codes)
        EXPECT_FALSE(LireMessage(c).trimmed().isEmpty()) << "le bloc " << c << " est vide";
    // Texts that read on after what the program puts before them.
    EXPECT_TRUE(LireMessage(5).startsWith(u' '));    // after the count of rows
    EXPECT_TRUE(LireMessage(33).startsWith(u' '));   // after "... par groupes (T)"
    EXPECT_TRUE(LireMessage(22)[0].isLower());       // after "Dans le module "Par groupes", "
    EXPECT_EQ(LireMessage(32).count(QLatin1String("\r\n")), 0);   // a one-line label
}
