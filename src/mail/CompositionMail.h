#pragma once

// The text of one outgoing mail: the header lines From, To and Subject, then
// a MIME multipart/mixed body with one plain-text part and one Base64 part
// for each attached file (RFC 2045, 2046, 2047 and 2231), and the SMTP
// transparency that the DATA command needs.
//
// Texts go out in the smallest character set that holds them: "iso-8859-1"
// when every character fits it, "windows-1252" when one needs the bytes
// 0x80 to 0x9F ("€", "œ"), "utf-8" when one is outside Windows-1252.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// One file to attach: its full path (an empty path leaves the entry out)
// and the name the recipient sees.
struct PieceJointe
{
    QString Chemin;
    QString Nom;
};

// An attachment once read: the name the recipient sees and the file's bytes.
struct PieceLue
{
    QString Nom;
    QByteArray Octets;
};

// The boundary of the parts and the lines that open and close them.
inline const QByteArray BaliseMIME = QByteArrayLiteral("----=_BaliseMIME");
inline const QByteArray DelimiteurMIME = QByteArrayLiteral("------=_BaliseMIME");
inline const QByteArray DelimiteurFinalMIME = QByteArrayLiteral("------=_BaliseMIME--");

// "iso-8859-1", "windows-1252" or "utf-8", as above.
QString JeuDeCaracteres(const QString& texte);
// The bytes of the text in that character set.
QByteArray EncoderTexte(const QString& texte, const QString& jeu);

// The text as "Q" encoded words ("=?iso-8859-1?Q?R=E9union_=E0_18_h?="):
// a blank becomes "_", "=", "?", "_", the double quote, the backslash,
// controls and bytes above 126 become "=XX"; CR and LF are dropped. Each word holds at most 75 characters (the
// first one fewer when `dejaSurLaLigne` characters precede it, so that the
// line stays within 76) and the words are separated by CR LF and a blank.
// An empty text gives one empty word.
QByteArray EncoderEnTeteQ(const QString& texte, int dejaSurLaLigne = 0);

// The text with every line end (CR LF, CR or LF) made CR LF.
QString LignesCRLF(const QString& texte);
// The quoted-printable form of the bytes (RFC 2045), their CR LF pairs kept
// as line ends, lines of at most 76 characters.
QByteArray EncoderQuotedPrintable(const QByteArray& octets);

// True when the SMTP client may give the address to the server: exactly one
// "@", and no blank, control, "<", ">" or "," (which would end the command
// or the header early, or add to it).
bool AdresseMailValide(const QString& adresse);

// "From: <a>", "To: <a>,<CR LF><TAB><b>" and "Subject: " lines, each ended
// by CR LF.
QByteArray ComposerEnTetes(const QString& expediteur, const QStringList& destinataires, const QString& sujet);

// The MIME text from "MIME-Version: 1.0" to the close delimiter line and its
// CR LF: the text part (its line ends made CR LF; quoted-printable when a
// line passes 998 bytes, otherwise 8bit), then one part for each file.
QByteArray ComposerCorpsMIME(const QString& corps, const QVector<PieceLue>& pieces);

// Reads every entry that has a path. Empty when all could be read; otherwise
// the text that names the first file that is missing, unreadable or empty.
QString LirePiecesJointes(const QVector<PieceJointe>& pieces, QVector<PieceLue>& lues);

// Every line that begins with "." gets one more "." in front (RFC 5321), so
// that a line "." alone ends the data only where the client puts it.
QByteArray AppliquerTransparence(const QByteArray& donnees);

// What follows the server's "354": the header lines and the MIME text with
// the transparency applied, then CR LF, "." and CR LF.
QByteArray ComposerDonnees(const QString& expediteur, const QStringList& destinataires, const QString& sujet,
                           const QString& corps, const QVector<PieceLue>& pieces);
