/*
 * Builds the bytes that follow the server's 354. ComposerDonnees joins ComposerEnTetes and
 * ComposerCorpsMIME, applies dot-stuffing and adds the end-of-data line. For each text,
 * JeuDeCaracteres chooses the character set, and that choice drives the Q-encoded subject, the
 * body bytes and the RFC 2231 file names. The attachments are read earlier by LirePiecesJointes
 * into PieceLue values, and PartieFichier turns each one into a Base64 part. The body goes as 8bit
 * unless one of its lines passes 998 bytes; it then goes as quoted-printable.
 */
#include "mail/CompositionMail.h"

#include "core/Encodage.h"
#include "core/Erreur.h"
#include "core/FichiersEtrangers.h"
#include "mail/Base64.h"

namespace {

// 75 is the longest encoded word and 76 the longest header line, its CR LF not counted.
constexpr int LongueurMotEncode = 75;     // RFC 2047
constexpr int LongueurLigneEnTete = 76;
constexpr int LongueurLigneSMTP = 998;    // RFC 5321, without the CR LF

const QString Iso = QStringLiteral("iso-8859-1");
const QString Windows = QStringLiteral("windows-1252");
const QString Utf8 = QStringLiteral("utf-8");

const char* const Hexa = "0123456789ABCDEF";

// Appends the prefix and two upper-case hex digits: byte 0xE9 with '=' gives "=E9", and with '%'
// gives "%E9".
void AjouterHexa(QByteArray& r, char prefixe, unsigned char o)
{
    r.append(prefixe);
    r.append(Hexa[o >> 4]);
    r.append(Hexa[o & 0x0F]);
}

// Removing CR and LF keeps a header value on its own line, so it cannot open a new header.
QString SansCRLF(QString t)
{
    t.remove(u'\r');
    t.remove(u'\n');
    return t;
}

// The bytes of each character of the text in the character set, one entry a
// character, so that an encoded word never cuts a character in two.
QVector<QByteArray> OctetsParCaractere(const QString& texte, const QString& jeu)
{
    QVector<QByteArray> r;
    // One entry per code point holds all of its UTF-8 bytes ("é" gives one entry C3 A9), so a word
    // break falls only between characters. Single-byte sets give one byte per entry.
    if (jeu == Utf8) {
        for (char32_t c : texte.toUcs4())
            r.append(QString::fromUcs4(&c, 1).toUtf8());
    } else {
        const QByteArray o = VersWindows1252(texte);
        for (char b : o)
            r.append(QByteArray(1, b));
    }
    return r;
}

QByteArray EncoderOctetQ(unsigned char o)
{
    if (o == ' ')
        return QByteArrayLiteral("_");
    // Besides the three that shape the word, the quote and the backslash
    // are encoded as well, so that a word can stand between double quotes.
    if (o > 0x20 && o < 0x7F && o != '=' && o != '?' && o != '_' && o != '"' && o != '\\')
        return QByteArray(1, static_cast<char>(o));
    QByteArray r;
    AjouterHexa(r, '=', o);
    return r;
}

// A name that cannot go as it is between double quotes in a header.
bool NomAEncoder(const QString& nom)
{
    // Any control, any character from 0x7F up, a double quote or a backslash forces the encoded
    // forms.
    for (QChar c : nom) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u >= 0x7F || u == u'"' || u == u'\\')
            return true;
    }
    return false;
}

// The value of an RFC 2231 parameter "nom*": the character set, two
// apostrophes and the bytes, every one but the plain ones as "%XX"; long
// values are cut into the numbered sections "nom*0*", "nom*1*"...
QByteArray ParametreEtendu(const QByteArray& cle, const QString& valeur)
{
    const QString texte = SansCRLF(valeur);
    const QString jeu = JeuDeCaracteres(texte);
    // Attribute characters pass as they are; every other byte becomes "%XX". Each byte is one
    // piece, so a section never splits a "%XX" triple.
    QVector<QByteArray> morceaux;  // one a byte, each kept whole
    for (char b : EncoderTexte(texte, jeu)) {
        const auto o = static_cast<unsigned char>(b);
        QByteArray m;
        if ((o >= '0' && o <= '9') || (o >= 'A' && o <= 'Z') || (o >= 'a' && o <= 'z')
            || QByteArrayLiteral("!#$&+-.^_`|~").contains(static_cast<char>(o)))
            m.append(static_cast<char>(o));
        else
            AjouterHexa(m, '%', o);
        morceaux.append(m);
    }
    const QByteArray prefixe = jeu.toLatin1() + "''";
    const QByteArray marge = "   ";
    QByteArray entier = prefixe;
    for (const QByteArray& m : morceaux)
        entier += m;
    // Fits on one line: 3 blanks, the key, "*=" and the value. For "filename" that is 13
    // characters, which leaves up to 63 for the value.
    if (marge.size() + cle.size() + 2 + entier.size() <= LongueurLigneEnTete)
        return marge + cle + "*=" + entier;

    QByteArray r;
    // Only section 0 starts with the charset and its two quotes, because fermer clears the section
    // for the ones after it.
    QByteArray section = prefixe;
    int numero = 0;
    auto fermer = [&](bool derniere) {
        r += marge + cle + '*' + QByteArray::number(numero++) + "*=" + section;
        if (!derniere)
            r += ";\r\n";
        section.clear();
    };
    for (const QByteArray& m : morceaux) {
        // A count of the line's head: margin, key, asterisks, "=" and the section number. The +1
        // below keeps room for the ";" that ends every section but the last.
        const int tete = marge.size() + cle.size() + 4 + QByteArray::number(numero).size();
        // A section is closed only when it already holds something, so a single piece longer than
        // the room still goes out instead of leaving an empty section.
        if (tete + section.size() + m.size() + 1 > LongueurLigneEnTete && !section.isEmpty())
            fermer(false);
        section += m;
    }
    fermer(true);
    return r;
}

QByteArray PartieFichier(const PieceLue& p)
{
    QByteArray r;
    r += DelimiteurMIME + "\r\n";
    r += "Content-Type: application/octet-stream;\r\n";
    // A name that needs encoding goes as a Q-encoded name= and an RFC 2231 filename*. Any other
    // name is printable ASCII, so toLatin1 keeps it unchanged between the quotes.
    if (NomAEncoder(p.Nom)) {
        // 9 is the length of the three blanks and `name="` that come before the word.
        r += "   name=\"" + EncoderEnTeteQ(p.Nom, 9) + "\"\r\n";
        r += "Content-Transfer-Encoding: base64\r\n";
        r += "Content-Disposition: attachment;\r\n";
        r += ParametreEtendu("filename", p.Nom) + "\r\n";
    } else {
        const QByteArray nom = p.Nom.toLatin1();
        r += "   name=\"" + nom + "\"\r\n";
        r += "Content-Transfer-Encoding: base64\r\n";
        r += "Content-Disposition: attachment;\r\n";
        r += "   filename=\"" + nom + "\"\r\n";
    }
    r += "\r\n";
    r += EncoderBase64(p.Octets);
    r += "\r\n";
    return r;
}

bool LigneTropLongue(const QByteArray& texte)
{
    qsizetype debut = 0;
    // Every CR LF-separated stretch is measured, the last one included even without a CR LF. A
    // trailing CR LF adds only an empty final stretch.
    while (debut <= texte.size()) {
        qsizetype fin = texte.indexOf("\r\n", debut);
        if (fin < 0)
            fin = texte.size();
        if (fin - debut > LongueurLigneSMTP)
            return true;
        debut = fin + 2;
    }
    return false;
}

} // namespace

QString JeuDeCaracteres(const QString& texte)
{
    const QByteArray o = VersWindows1252(texte);
    bool windows = false;
    // A '?' byte where the text has no '?' marks a character that Windows-1252 could not hold, so
    // the text needs UTF-8. Bytes 0x80–0x9F need windows-1252. Thus "€" gives windows-1252, "Ω"
    // gives utf-8, and "é" alone gives iso-8859-1.
    for (qsizetype i = 0; i < o.size(); ++i) {
        const auto b = static_cast<unsigned char>(o.at(i));
        if (b == '?' && texte.at(i) != u'?')
            return Utf8;
        if (b >= 0x80 && b < 0xA0)
            windows = true;
    }
    return windows ? Windows : Iso;
}

QByteArray EncoderTexte(const QString& texte, const QString& jeu)
{
    return jeu == Utf8 ? texte.toUtf8() : VersWindows1252(texte);
}

QByteArray EncoderEnTeteQ(const QString& texte, int dejaSurLaLigne)
{
    const QString propre = SansCRLF(texte);
    const QString jeu = JeuDeCaracteres(propre);
    const QByteArray debut = "=?" + jeu.toLatin1() + "?Q?";
    QByteArray r;
    QByteArray mot = debut;
    // Room for the first word: the rest of the line, capped at 75. With dejaSurLaLigne 9 it is
    // min(75, 67) = 67, and each later word gets the full 75.
    int place = qMin(LongueurMotEncode, LongueurLigneEnTete - dejaSurLaLigne);
    for (const QByteArray& caractere : OctetsParCaractere(propre, jeu)) {
        QByteArray code;
        for (char o : caractere)
            code += EncoderOctetQ(static_cast<unsigned char>(o));
        // The word closes when the next character's code plus "?=" would pass the room. A word
        // holding only its "=?set?Q?" prefix always takes at least one character.
        if (mot.size() + code.size() + 2 > place && mot.size() > debut.size()) {
            r += mot + "?=\r\n ";
            mot = debut;
            place = LongueurMotEncode;
        }
        mot += code;
    }
    return r + mot + "?=";
}

QString LignesCRLF(const QString& texte)
{
    QString r;
    r.reserve(texte.size() + texte.size() / 32);
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte.at(i);
        if (c == u'\r' || c == u'\n') {
            r += QStringLiteral("\r\n");
            // A CR followed by LF becomes one CR LF; a lone CR or LF also becomes CR LF.
            if (c == u'\r' && i + 1 < texte.size() && texte.at(i + 1) == u'\n')
                ++i;
        } else {
            r += c;
        }
    }
    return r;
}

QByteArray EncoderQuotedPrintable(const QByteArray& octets)
{
    constexpr int Ligne = 76;
    QByteArray r;
    r.reserve(octets.size() * 3 / 2);
    int longueur = 0;  // characters on the output line
    for (qsizetype i = 0; i < octets.size(); ++i) {
        const auto o = static_cast<unsigned char>(octets.at(i));
        // CR LF pairs pass as hard line ends. A lone CR or LF falls through and is encoded as =0D
        // or =0A.
        if (o == '\r' && i + 1 < octets.size() && octets.at(i + 1) == '\n') {
            r += "\r\n";
            longueur = 0;
            ++i;
            continue;
        }
        const bool finDeLigne = i + 1 == octets.size()
                                || (octets.at(i + 1) == '\r' && i + 2 < octets.size() && octets.at(i + 2) == '\n');
        QByteArray code;
        // A blank or tab just before a line end, or at the very end, is encoded (=20, =09) so that
        // it is not at the end of a line.
        if ((o >= 33 && o <= 126 && o != '=') || ((o == ' ' || o == '\t') && !finDeLigne))
            code.append(static_cast<char>(o));
        else
            AjouterHexa(code, '=', o);
        // A soft break ("=" at the end) keeps every line within 76; the last
        // character of a line may take the place of the "=".
        const int reserve = finDeLigne ? 0 : 1;
        // Example: at 73 characters, "=E9" in mid-line needs 73 + 3 + 1 = 77 > 76, so "=" CR LF
        // comes first. At a line end the reserve is 0 and 76 is allowed.
        if (longueur + code.size() + reserve > Ligne) {
            r += "=\r\n";
            longueur = 0;
        }
        r += code;
        longueur += code.size();
    }
    return r;
}

bool AdresseMailValide(const QString& adresse)
{
    // Exactly one '@'. Then every character is checked against controls, DEL, the C1 range,
    // Unicode blanks, angle brackets and commas.
    if (adresse.count(u'@') != 1)
        return false;
    for (QChar c : adresse) {
        const char16_t u = c.unicode();
        if (u <= 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0) || c.isSpace() || u == u'<' || u == u'>' || u == u',')
            return false;
    }
    return true;
}

QByteArray ComposerEnTetes(const QString& expediteur, const QStringList& destinataires, const QString& sujet)
{
    QByteArray r = "From: <" + VersWindows1252(expediteur) + ">\r\n";
    // With no recipients there is no To line. Several recipients are folded as ",CR LF TAB", one
    // per line.
    if (!destinataires.isEmpty()) {
        r += "To: ";
        for (qsizetype i = 0; i < destinataires.size(); ++i) {
            r += '<' + VersWindows1252(destinataires.at(i)) + '>';
            r += i + 1 < destinataires.size() ? ",\r\n\t" : "\r\n";
        }
    }
    // 9 is the length of "Subject: ", so the first encoded word fits the rest of that line.
    r += "Subject: " + EncoderEnTeteQ(sujet, 9) + "\r\n";
    return r;
}

QByteArray ComposerCorpsMIME(const QString& corps, const QVector<PieceLue>& pieces)
{
    const QString jeu = JeuDeCaracteres(corps);
    const QByteArray texte = EncoderTexte(LignesCRLF(corps), jeu);
    // The choice between 8bit and quoted-printable rests on the body's bytes once encoded in the
    // chosen set, which is also the set named in charset.
    const bool qp = LigneTropLongue(texte);

    QByteArray r;
    r += "MIME-Version: 1.0\r\n";
    r += "Content-Type: multipart/mixed; boundary=\"" + BaliseMIME + "\"\r\n";
    r += "X-Mailer: Morvane\r\n";
    r += "\r\n";
    r += "This is a multi-part message in MIME format.\r\n";
    r += "\r\n";
    r += DelimiteurMIME + "\r\n";
    r += "Content-Type: text/plain; charset=\"" + jeu.toLatin1() + "\"\r\n";
    r += qp ? "Content-Transfer-Encoding: quoted-printable\r\n" : "Content-Transfer-Encoding: 8bit\r\n";
    r += "\r\n";
    r += qp ? EncoderQuotedPrintable(texte) : texte;
    // Blank lines close the text part before the first file's delimiter or the final one.
    r += "\r\n\r\n\r\n";
    for (const PieceLue& p : pieces)
        r += PartieFichier(p);
    r += DelimiteurFinalMIME + "\r\n";
    return r;
}

namespace {

// No mail server takes more in one message.
constexpr qint64 TailleMaxPieceJointe = 64LL << 20;

} // namespace

QString LirePiecesJointes(const QVector<PieceJointe>& pieces, QVector<PieceLue>& lues)
{
    // lues is emptied first and filled in order. On the first failure the message is returned, and
    // lues keeps only the files read before it.
    lues.clear();
    for (const PieceJointe& p : pieces) {
        if (p.Chemin.isEmpty())
            continue;
        const QString illisible =
            QStringLiteral("Impossible d'ouvrir le fichier suivant :\r\n\"") + p.Chemin + QStringLiteral("\".");
        // A plain file only, never read through a link nor beyond what a
        // mail can carry.
        QByteArray octets;
        try {
            octets = LireFichierSansEcrire(p.Chemin, TailleMaxPieceJointe);
        } catch (const Erreur&) {
            return illisible;
        }
        // An empty file is reported as unreadable, with the same text as a file that cannot be
        // opened.
        if (octets.isEmpty())
            return illisible;
        lues.append({p.Nom, std::move(octets)});
    }
    return {};
}

QByteArray AppliquerTransparence(const QByteArray& donnees)
{
    QByteArray r;
    r.reserve(donnees.size() + 64);
    // The start of the data counts as a line start, and so does each byte after a CR LF pair;
    // after a lone LF it does not. ".x\r\n.\r\n" becomes "..x\r\n..\r\n".
    bool debutDeLigne = true;
    for (qsizetype i = 0; i < donnees.size(); ++i) {
        const char c = donnees.at(i);
        if (debutDeLigne && c == '.')
            r.append('.');
        r.append(c);
        debutDeLigne = c == '\n' && i > 0 && donnees.at(i - 1) == '\r';
    }
    return r;
}

QByteArray ComposerDonnees(const QString& expediteur, const QStringList& destinataires, const QString& sujet,
                           const QString& corps, const QVector<PieceLue>& pieces)
{
    // The "." line is added after the transparency, so its dot stays single and only this line
    // ends the data.
    return AppliquerTransparence(ComposerEnTetes(expediteur, destinataires, sujet)
                                 + ComposerCorpsMIME(corps, pieces))
           + "\r\n.\r\n";
}
