/*
 * Holds a rich-text editor built on QTextEdit that loads and saves files as RTF or plain text,
 * reads and sets the format of the selection, inserts pictures and reports keys and the program's
 * own drags through signals. Loading sniffs the bytes: RTF goes to LireRtf, anything else is
 * decoded as text and shown with the default format. Format queries walk the selection's fragments
 * or blocks and answer nullopt as soon as two values differ. The program's own drags are never
 * inserted as text; they are reported through glisserAuDessus and deposer. ImprimerDocument
 * paginates a copy of a document onto any paint device.
 */
#include "platform/TexteRiche.h"

#include "core/Encodage.h"
#include "core/Erreur.h"
#include "core/FichierSur.h"
#include "core/FichiersEtrangers.h"
#include "core/Valeurs.h"
#include "platform/DocumentRtf.h"
#include "platform/Glisser.h"
#include "platform/Grille.h"
#include "platform/Touches.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextFrame>

#include <memory>

namespace {

// Decodes bytes as UTF-8 when they carry a UTF-8 byte order mark or decode without error,
// otherwise as DepuisWindows1252. For example, "caf\xE9" is not valid UTF-8, so it takes the
// fallback.
QString DecoderTexte(const QByteArray& octets)
{
    QByteArray o = octets;
    if (o.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(o.mid(3));
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString t = utf8.decode(o);
    if (!utf8.hasError())
        return t;
    return DepuisWindows1252(o);
}

// The selection's ends, in order.
std::pair<int, int> Bornes(const QTextCursor& c)
{
    // selectionStart is never greater than selectionEnd, whichever way the selection was made.
    return {c.selectionStart(), c.selectionEnd()};
}

} // namespace

TexteRiche::TexteRiche(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(true);
    setTabChangesFocus(false);
}

// ---- Files ------------------------------------------------------------------

namespace {

// A letter or a picture put in one is read whole: none comes near this size,
// and a larger file is refused before it is read.
constexpr qint64 TailleMaxDocument = 64LL << 20;

} // namespace

// Throws Erreur when the file is missing, and LireFichierSansEcrire enforces TailleMaxDocument
// before any parsing. The document's default font is saved and put back around LireRtf, so a file
// cannot change the widget's default font. The caret then goes to the start.
void TexteRiche::chargerFichier(const QString& chemin)
{
    if (!QFileInfo::exists(chemin))
        throw Erreur(Erreur::FichierIntrouvable, QStringLiteral("Fichier introuvable : ") + chemin);
    const QByteArray octets = LireFichierSansEcrire(chemin, TailleMaxDocument);
    if (EstRtf(octets)) {
        const QFont police = document()->defaultFont();
        LireRtf(octets, *document());
        document()->setDefaultFont(police);
    } else {
        definirTexte(DecoderTexte(octets));
    }
    moveCursor(QTextCursor::Start);
}

void TexteRiche::enregistrerFichier(const QString& chemin) const
{
    // A file that exists but lacks owner write permission is refused before anything is written.
    // QSaveFile replaces the target only when commit succeeds, so on any failure the old file is
    // left as it was.
    FichierSur::autoriserEcriture(chemin);
    const QFileInfo info(chemin);
    if (info.exists() && !(info.permissions() & QFileDevice::WriteOwner))
        throw Erreur(Erreur::PermissionRefusee, QStringLiteral("Permission refusée : ") + chemin);
    QSaveFile f(chemin);
    if (!f.open(QIODevice::WriteOnly))
        throw Erreur(Erreur::AccesChemin, QStringLiteral("Erreur d'accès au chemin/fichier : ") + chemin);
    f.write(EcrireRtf(*document()));
    if (!f.commit())
        throw Erreur(Erreur::ErreurEntreeSortie, QStringLiteral("Erreur d'entrée/sortie : ") + chemin);
}

// ---- Text ---------------------------------------------------------------------

QString TexteRiche::texte() const
{
    return toPlainText();
}

void TexteRiche::definirTexte(const QString& t)
{
    QString propre = t;
    // CRLF must be replaced before lone CR. In the other order "\r\n" would become two line
    // breaks. For example, "a\r\nb\rc" becomes "a\nb\nc".
    propre.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    propre.replace(u'\r', u'\n');
    // Plain text would take the format at the caret (the highlight, colour
    // or font of the letter shown before): it starts from an empty document
    // and the default format.
    document()->clear();
    setCurrentCharFormat(QTextCharFormat());
    setPlainText(propre);
}

QString TexteRiche::rtf() const
{
    // EcrireRtf yields bytes, and Latin-1 maps each byte to exactly one character.
    return QString::fromLatin1(EcrireRtf(*document()));
}

void TexteRiche::definirRtf(const QString& rtf)
{
    const QFont police = document()->defaultFont();
    LireRtf(rtf, *document());
    document()->setDefaultFont(police);
}

// Returns the start of the first match at or after depuis, found with the default find flags, so
// case is ignored. It returns -1 for an empty search text or when nothing matches, and a negative
// depuis counts as 0.
int TexteRiche::chercher(const QString& texte, int depuis) const
{
    if (texte.isEmpty())
        return -1;
    const QTextCursor c = document()->find(texte, qMax(0, depuis));
    return c.isNull() ? -1 : c.selectionStart();
}

// ---- Selection ----------------------------------------------------------------

int TexteRiche::debutSelection() const
{
    return textCursor().selectionStart();
}

int TexteRiche::longueurSelection() const
{
    const auto [debut, fin] = Bornes(textCursor());
    return fin - debut;
}

QString TexteRiche::texteSelectionne() const
{
    return textCursor().selectedText();
}

void TexteRiche::definirDebutSelection(int position)
{
    definirSelection(position, 0);
}

// The last valid position is characterCount() - 1, because the count includes the final paragraph
// separator. For "abc" that gives 3, so definirSelection(1, 10) selects "bc". A negative length
// gives an empty selection at debut.
void TexteRiche::definirSelection(int debut, int longueur)
{
    QTextCursor c(document());
    const int fin = document()->characterCount() - 1;
    debut = qBound(0, debut, fin);
    c.setPosition(debut);
    c.setPosition(qBound(debut, debut + qMax(0, longueur), fin), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

void TexteRiche::remplacerSelection(const QString& texte)
{
    QTextCursor c = textCursor();
    const QString ancien = c.selectedText();
    // When the new text contains the selected text, only the parts around it are inserted, so the
    // old characters and their formatting stay in place.
    const qsizetype ou = ancien.isEmpty() ? -1 : texte.indexOf(ancien);
    c.beginEditBlock();
    if (ou >= 0) {
        const auto [debut, fin] = Bornes(c);
        QTextCursor apres(document());
        // The tail goes in first so that debut still points at the selection when the head is
        // inserted. For a selection "bc" at 1–3 and the text "xbcy", "y" goes in at 3, then "x" at
        // 1, and 1–5 is selected.
        apres.setPosition(fin);
        apres.insertText(texte.mid(ou + ancien.size()));
        QTextCursor avant(document());
        avant.setPosition(debut);
        avant.insertText(texte.left(ou));
        c.setPosition(debut);
        c.setPosition(static_cast<int>(fin + texte.size() - ancien.size()), QTextCursor::KeepAnchor);
    } else {
        // insertText replaces the selection and leaves anchor and position at the end of the
        // insertion. Moving the position back by the inserted length selects exactly the new text.
        // The edit block makes either branch a single undo step.
        c.insertText(texte);
        c.setPosition(c.position() - static_cast<int>(texte.size()), QTextCursor::KeepAnchor);
    }
    c.endEditBlock();
    setTextCursor(c);
}

// ---- Attributes -----------------------------------------------------------------

// The value of every piece of text in the selection, or nullopt when they
// differ; the caret's format without a selection.
template <class T, class F> std::optional<T> TexteRiche::uniforme(F valeur) const
{
    const QTextCursor c = textCursor();
    if (!c.hasSelection())
        return valeur(c.charFormat());
    const auto [debut, fin] = Bornes(c);
    std::optional<T> r;
    // Only fragments that overlap [debut, fin) count. If none does, for example when the selection
    // spans only paragraph separators, the caret's format answers.
    for (QTextBlock b = document()->findBlock(debut); b.isValid() && b.position() < fin; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            if (!fr.isValid() || fr.position() + fr.length() <= debut || fr.position() >= fin)
                continue;
            const T v = valeur(fr.charFormat());
            if (r && !(*r == v))
                return std::nullopt;
            r = v;
        }
    }
    if (!r)
        return valeur(c.charFormat());
    return r;
}

template <class T, class F> std::optional<T> TexteRiche::uniformeParagraphes(F valeur) const
{
    const QTextCursor c = textCursor();
    const auto [debut, fin] = Bornes(c);
    std::optional<T> r;
    // With no selection only the caret's block is read. A selection ending exactly at the start of
    // a block includes that block too, because the loop stops only after a block whose end passes
    // fin.
    for (QTextBlock b = document()->findBlock(debut); b.isValid() && (b.position() <= fin); b = b.next()) {
        const T v = valeur(b.blockFormat());
        if (r && !(*r == v))
            return std::nullopt;
        r = v;
        if (b.position() + b.length() > fin)
            break;
    }
    return r;
}

std::optional<QString> TexteRiche::policeSelection() const
{
    const QString defaut = document()->defaultFont().family();
    return uniforme<QString>([&](const QTextCharFormat& f) {
        const QStringList familles = f.fontFamilies().toStringList();
        // A format without a family, or with its size unset (0), reports the document's default
        // instead.
        return familles.isEmpty() ? defaut : familles.first();
    });
}

std::optional<double> TexteRiche::tailleSelection() const
{
    const double defaut = document()->defaultFont().pointSizeF();
    return uniforme<double>([&](const QTextCharFormat& f) {
        return f.fontPointSize() > 0 ? f.fontPointSize() : defaut;
    });
}

std::optional<bool> TexteRiche::grasSelection() const
{
    // Any weight from DemiBold up reads as bold, while definirGrasSelection writes Bold or Normal
    // only.
    return uniforme<bool>([](const QTextCharFormat& f) { return f.fontWeight() >= QFont::DemiBold; });
}

std::optional<bool> TexteRiche::italiqueSelection() const
{
    return uniforme<bool>([](const QTextCharFormat& f) { return f.fontItalic(); });
}

std::optional<bool> TexteRiche::souligneSelection() const
{
    return uniforme<bool>([](const QTextCharFormat& f) { return f.fontUnderline(); });
}

std::optional<qint32> TexteRiche::couleurSelection() const
{
    return uniforme<qint32>([](const QTextCharFormat& f) {
        // Text with no foreground brush of its own reports 0. Other text reports its colour
        // converted by CouleurLong.
        return f.hasProperty(QTextFormat::ForegroundBrush) ? CouleurLong(f.foreground().color()) : 0;
    });
}

std::optional<int> TexteRiche::alignementSelection() const
{
    return uniformeParagraphes<int>([](const QTextBlockFormat& f) {
        // The codes are 2 for centred, 1 for right or trailing, and 0 for anything else, justified
        // included. definirAlignementSelection maps the same codes back.
        const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignHCenter)
            return 2;
        if (a & (Qt::AlignRight | Qt::AlignTrailing))
            return 1;
        return 0;
    });
}

std::optional<int> TexteRiche::retraitGaucheSelection() const
{
    return uniformeParagraphes<int>(
        [](const QTextBlockFormat& f) { return qRound(PixelsDocumentVersTwips(f.leftMargin())); });
}

std::optional<int> TexteRiche::retraitDroitSelection() const
{
    return uniformeParagraphes<int>(
        [](const QTextBlockFormat& f) { return qRound(PixelsDocumentVersTwips(f.rightMargin())); });
}

void TexteRiche::definirPoliceSelection(const QString& nom)
{
    QTextCharFormat f;
    f.setFontFamilies(QStringList{nom});
    // Only the property set in f is merged; the selection's other character properties are kept.
    mergeCurrentCharFormat(f);
}

void TexteRiche::definirTailleSelection(double points)
{
    // Sizes that are not positive, NaN included, or above 1638 are ignored.
    if (!(points > 0) || points > 1638)
        return;
    QTextCharFormat f;
    f.setFontPointSize(points);
    mergeCurrentCharFormat(f);
}

void TexteRiche::definirGrasSelection(bool oui)
{
    QTextCharFormat f;
    f.setFontWeight(oui ? QFont::Bold : QFont::Normal);
    mergeCurrentCharFormat(f);
}

void TexteRiche::definirItaliqueSelection(bool oui)
{
    QTextCharFormat f;
    f.setFontItalic(oui);
    mergeCurrentCharFormat(f);
}

void TexteRiche::definirSouligneSelection(bool oui)
{
    QTextCharFormat f;
    f.setFontUnderline(oui);
    mergeCurrentCharFormat(f);
}

void TexteRiche::definirCouleurSelection(qint32 couleur)
{
    QTextCharFormat f;
    f.setForeground(CouleurQt(couleur));
    mergeCurrentCharFormat(f);
}

void TexteRiche::definirAlignementSelection(int alignement)
{
    setAlignment(alignement == 2 ? Qt::AlignHCenter : alignement == 1 ? Qt::AlignRight : Qt::AlignLeft);
}

void TexteRiche::definirRetraitGaucheSelection(int twips)
{
    QTextBlockFormat f;
    // Negative indents are stored as 0. The margin is merged into every block that textCursor()
    // spans.
    f.setLeftMargin(TwipsVersPixelsDocument(qMax(0, twips)));
    textCursor().mergeBlockFormat(f);
}

void TexteRiche::definirRetraitDroitSelection(int twips)
{
    QTextBlockFormat f;
    f.setRightMargin(TwipsVersPixelsDocument(qMax(0, twips)));
    textCursor().mergeBlockFormat(f);
}

// ---- Pictures -------------------------------------------------------------------

bool TexteRiche::insererImage(const QString& chemin)
{
    QByteArray octets;
    try {
        // Unreadable or oversized files make insererImage return false instead of throwing. So
        // does a picture PreparerImageRtf refuses.
        octets = LireFichierSansEcrire(chemin, TailleMaxDocument);
    } catch (const Erreur&) {
        return false;   // the caller says the picture could not be loaded
    }
    QTextImageFormat format;
    if (!PreparerImageRtf(*document(), octets, format))
        return false;
    textCursor().insertImage(format);
    return true;
}

void TexteRiche::insererFormatImage(const QByteArray& octets)
{
    QTextImageFormat format;
    if (PreparerImageRtf(*document(), octets, format))
        textCursor().insertImage(format);
}

bool TexteRiche::canInsertFromMimeData(const QMimeData* source) const
{
    // Images are accepted even where QTextEdit itself would refuse them.
    return source->hasImage() || QTextEdit::canInsertFromMimeData(source);
}

void TexteRiche::insertFromMimeData(const QMimeData* source)
{
    // The program's own drags insert nothing; dropEvent reports them through deposer.
    if (SourceGlisser(source))
        return;
    if (source->hasImage()) {
        const QImage image = qvariant_cast<QImage>(source->imageData());
        QByteArray octets;
        QBuffer tampon(&octets);
        tampon.open(QIODevice::WriteOnly);
        // Pasted images are re-encoded as PNG first. If the image is null or fails to encode,
        // nothing is inserted, and the base class is not tried.
        if (!image.isNull() && image.save(&tampon, "PNG"))
            insererFormatImage(octets);
        return;
    }
    QTextEdit::insertFromMimeData(source);
}

// ---- Keys -----------------------------------------------------------------------

void TexteRiche::keyPressEvent(QKeyEvent* e)
{
    const int original = CodeTouche(e);
    int code = original;
    const int shift = EtatMaj(e->modifiers());
    if (code) {
        // Keys with a code are reported before the editor handles them. They are reported with the
        // shift state EtatMaj derives from the modifiers.
        emit toucheEnfoncee(code, shift);
        if (code == 0)
            return;
    }
    int car = 0;
    const QString t = e->text();
    // The character comes from the key's text when it is printable or a control character. Failing
    // that, Ctrl plus a letter gives 1 to 26 (Ctrl+A gives 1). Last come Enter, Return, Escape and
    // Tab, which give their own codes.
    if (!t.isEmpty() && (t.at(0).isPrint() || t.at(0).unicode() < 0x20))
        car = t.at(0).unicode();
    else if ((shift & Touche::Ctrl) && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
        car = e->key() - Qt::Key_A + 1;
    else if (original == Touche::Entree || original == Touche::Retour || original == Touche::Echap
             || original == Touche::Tabulation)
        car = original;
    if (car) {
        emit toucheFrappee(car);
        if (car == 0)
            return;
    }
    QTextEdit::keyPressEvent(e);
}

void TexteRiche::keyReleaseEvent(QKeyEvent* e)
{
    int code = CodeTouche(e);
    if (code) {
        emit toucheRelachee(code, EtatMaj(e->modifiers()));
        if (code == 0)
            return;
    }
    QTextEdit::keyReleaseEvent(e);
}

// ---- Drags of the program ---------------------------------------------------------

void TexteRiche::dragEnterEvent(QDragEnterEvent* e)
{
    if (QWidget* source = SourceGlisser(e->mimeData())) {
        // Remembered because a leave event carries no mime data; dragLeaveEvent reports this
        // source from it.
        m_sourceGlisser = source;
        e->acceptProposedAction();
        // The third argument is 0 on enter, 2 on move and 1 on leave.
        emit glisserAuDessus(source, e->position().toPoint(), 0);
        return;
    }
    m_sourceGlisser = nullptr;
    QTextEdit::dragEnterEvent(e);
}

void TexteRiche::dragMoveEvent(QDragMoveEvent* e)
{
    if (QWidget* source = SourceGlisser(e->mimeData())) {
        e->acceptProposedAction();
        emit glisserAuDessus(source, e->position().toPoint(), 2);
        return;
    }
    QTextEdit::dragMoveEvent(e);
}

void TexteRiche::dragLeaveEvent(QDragLeaveEvent* e)
{
    if (m_sourceGlisser) {
        QWidget* source = m_sourceGlisser;
        m_sourceGlisser = nullptr;
        emit glisserAuDessus(source, QPoint(), 1);
        return;
    }
    QTextEdit::dragLeaveEvent(e);
}

void TexteRiche::dropEvent(QDropEvent* e)
{
    if (QWidget* source = SourceGlisser(e->mimeData())) {
        m_sourceGlisser = nullptr;
        e->acceptProposedAction();
        emit deposer(source, e->position().toPoint());
        return;
    }
    QTextEdit::dropEvent(e);
}

// ---- Printing ---------------------------------------------------------------------

void ImprimerDocument(QPainter& peintre, const QTextDocument& document, bool& pagesImprimees)
{
    QPaintDevice* appareil = peintre.device();
    if (!appareil)
        return;
    // All changes are made on a clone, so the margins, page size and paint device never touch the
    // document being shown.
    std::unique_ptr<QTextDocument> copie(document.clone());
    QAbstractTextDocumentLayout* mise = copie->documentLayout();
    mise->setPaintDevice(appareil);

    // Margins of 2 cm, given at the document's 96 pixels to the inch: the
    // layout scales them to the device.
    const double marge = 2.0 / 2.54 * 96.0;
    QTextFrameFormat cadre = copie->rootFrame()->frameFormat();
    cadre.setLeftMargin(marge);
    cadre.setRightMargin(marge);
    cadre.setTopMargin(marge);
    cadre.setBottomMargin(marge);
    copie->rootFrame()->setFrameFormat(cadre);

    // The page is the device's size in its own pixels, so pageCount follows the device.
    const QSizeF page(appareil->width(), appareil->height());
    copie->setPageSize(page);
    const int pages = copie->pageCount();
    auto* imprimante = dynamic_cast<QPagedPaintDevice*>(appareil);
    for (int i = 0; i < pages; ++i) {
        // pagesImprimees is shared across calls, so newPage is called before every page except the
        // first of the whole job. This lets several documents print in one job; it applies only on
        // paged devices.
        if (pagesImprimees && imprimante)
            imprimante->newPage();
        pagesImprimees = true;
        peintre.save();
        // Page i is drawn by shifting the layout up by i page heights and clipping to that band.
        // For example, with a page 1000 pixels high, page 2 shows document y 2000–3000.
        peintre.translate(0, -i * page.height());
        const QRectF vue(0, i * page.height(), page.width(), page.height());
        peintre.setClipRect(vue);
        QAbstractTextDocumentLayout::PaintContext contexte;
        contexte.clip = vue;
        // Text is forced to black whatever the screen palette holds.
        contexte.palette.setColor(QPalette::Text, Qt::black);
        mise->draw(&peintre, contexte);
        peintre.restore();
    }
}
