#pragma once

// Highlighting in the RTF text of a rich-text box: the selection is framed
// by two marker characters, the colour is found in (or added to) the
// document's colour table, and the markers become highlight control words.

#include <QString>

// The rich-text box as the highlighting uses it. Its RTF writer must write
// the two markers U+009D and U+0081 as the escapes \'9d and \'81 (the bytes
// Windows-1252 leaves undefined).
class BoiteRtf
{
public:
    virtual ~BoiteRtf() = default;
    virtual QString texteSelectionne() const = 0;
    virtual int debutSelection() const = 0;
    virtual void remplacerSelection(const QString& texte) = 0;
    virtual QString rtf() const = 0;
    virtual void definirRtf(const QString& rtf) = 0;
    virtual void definirDebutSelection(int position) = 0;
};

inline constexpr QChar MarqueDebutSurlignage = QChar(0x9D);
inline constexpr QChar MarqueFinSurlignage = QChar(0x81);

// The index of the colour (R + 256·G + 65536·B) in the colour table of
// `Rtf`; a missing colour is added to the table, and a missing table is
// added after the font table. `Rtf` is updated.
qint16 IndexCouleurRtf(QString& Rtf, qint32 Couleur);

// Highlights the selection of the box in that colour and puts the caret
// back where the selection started.
void SurlignerSelectionRtf(BoiteRtf& Texte, qint32 Couleur);
