#pragma once

// Our reader and writer of rich text format over QTextDocument, for the
// letters of the program and whatever a word processor writes.
//
// Read: the font and colour tables, \b \i \ul \f \fs \cf \highlight (and
// \cb) \up \dn \plain, \pard \ql \qc \qr \qj \li \ri \fi \par \line \tab,
// \'xx in the document's code page, \uN with \ucN, the symbols \~ \- \_ \{
// \} \\, PNG and JPEG pictures (\pict with \pngblip or \jpegblip). Other
// destinations are skipped, unknown control words ignored; a damaged
// document gives what could be read, never a failure.
//
// Written: plain 7-bit RTF in Windows-1252, one font table, a colour
// table only when the letter uses colours, a highlighted run as
// "\up1\highlightN" ... "\highlight0\up0 " exactly as the highlighting of
// the letters writes it (core/Rtf.h), so that a highlight read back is
// written back alike. A text stays in one piece in the source while its
// formatting does not change, so that the merge finds its tags there.

#include <QByteArray>
#include <QString>
#include <QTextFormat>

class QTextDocument;
class QTextImageFormat;

// The raise of a run above its line, in half-points (\up, negative \dn),
// kept in the run's character format.
inline constexpr int ProprieteElevationRtf = QTextFormat::UserProperty + 41;

// Replaces the document's content with the RTF. The text form takes
// characters above 127 as they stand (as if escaped with \u).
void LireRtf(const QByteArray& rtf, QTextDocument& document);
void LireRtf(const QString& rtf, QTextDocument& document);

// The document as RTF (7-bit text).
QByteArray EcrireRtf(const QTextDocument& document);

// The text as it stands in the body of an RTF document: \ { } escaped,
// tabs and line breaks as control words, characters above 127 as \'xx
// (Windows-1252) or \uN?.
QString EchapperTexteRtf(const QString& texte);

// True when the bytes begin (after blanks) with "{\rtf".
bool EstRtf(const QByteArray& octets);

// Picture sizes: twips of the document and pixels of the layout.
double TwipsVersPixelsDocument(double twips);
double PixelsDocumentVersTwips(double pixels);

// A picture for the document: its bytes (PNG and JPEG kept as they are, any
// other picture Qt reads turned into PNG) become a resource of the
// document, and `format` names it with its size in pixels. False when the
// bytes are no picture, or one too large to show.
bool PreparerImageRtf(QTextDocument& document, const QByteArray& octets, QTextImageFormat& format);
