#pragma once

// The rich-text box of the program: a QTextEdit that loads and saves whole
// files as rich text (our reader and writer, DocumentRtf.h), gives its
// plain text and its RTF source, and reports and changes the attributes of
// its selection as the letter editor uses them. Positions count characters,
// a paragraph end counting one, a picture one.
//
// Events, as the grid gives them: the key signals come before the box acts,
// and a handler that sets the code (or the character) to 0 takes the key
// for itself. Drags of the program (platform/Glisser.h) are reported, never
// inserted as text.

#include "core/Rtf.h"

#include <QTextEdit>

#include <optional>

class QPainter;

class TexteRiche : public QTextEdit, public BoiteRtf
{
    Q_OBJECT
public:
    explicit TexteRiche(QWidget* parent = nullptr);

    // ---- Files (throw Erreur) --------------------------------------------
    // A file beginning with "{\rtf" is read as rich text; any other as plain
    // text (UTF-8 when it reads as such, else Windows-1252).
    void chargerFichier(const QString& chemin);
    // Writes the letter as RTF, replacing the file whole (a new file beside
    // it, renamed over it). A file its owner may not write is refused.
    void enregistrerFichier(const QString& chemin) const;

    // ---- Text ------------------------------------------------------------
    QString texte() const;                  // plain text, paragraphs ending "\n"
    void definirTexte(const QString& t);    // plain text in the default font
    QString rtf() const override;
    void definirRtf(const QString& rtf) override;
    // The position of the text from `depuis`, -1 when absent; nothing is
    // selected.
    int chercher(const QString& texte, int depuis = 0) const;

    // ---- Selection ---------------------------------------------------------
    int debutSelection() const override;
    int longueurSelection() const;
    QString texteSelectionne() const override;
    void definirDebutSelection(int position) override;
    void definirSelection(int debut, int longueur);
    // The text takes the selection's place. When the selected text is
    // found inside it, only what comes before and after is inserted, so
    // the selection keeps its pictures and its formatting.
    void remplacerSelection(const QString& texte) override;

    // ---- Attributes of the selection (nullopt when mixed) ------------------
    std::optional<QString> policeSelection() const;
    std::optional<double> tailleSelection() const;
    std::optional<bool> grasSelection() const;
    std::optional<bool> italiqueSelection() const;
    std::optional<bool> souligneSelection() const;
    std::optional<qint32> couleurSelection() const;       // R + 256·G + 65536·B
    std::optional<int> alignementSelection() const;       // 0 left, 1 right, 2 centre
    std::optional<int> retraitGaucheSelection() const;    // twips
    std::optional<int> retraitDroitSelection() const;
    void definirPoliceSelection(const QString& nom);
    void definirTailleSelection(double points);
    void definirGrasSelection(bool oui);
    void definirItaliqueSelection(bool oui);
    void definirSouligneSelection(bool oui);
    void definirCouleurSelection(qint32 couleur);
    void definirAlignementSelection(int alignement);
    void definirRetraitGaucheSelection(int twips);
    void definirRetraitDroitSelection(int twips);

    // Inserts the picture of a file at the caret; false when the file is
    // no picture Qt can read.
    bool insererImage(const QString& chemin);

signals:
    void toucheEnfoncee(int& code, int shift);
    void toucheFrappee(int& caractere);
    void toucheRelachee(int& code, int shift);
    // Drags of the program: état 0 entering, 1 leaving, 2 over.
    void glisserAuDessus(QWidget* source, const QPoint& pos, int etat);
    void deposer(QWidget* source, const QPoint& pos);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dragLeaveEvent(QDragLeaveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    template <class T, class F> std::optional<T> uniforme(F valeur) const;
    template <class T, class F> std::optional<T> uniformeParagraphes(F valeur) const;
    void insererFormatImage(const QByteArray& octets);
    QWidget* m_sourceGlisser = nullptr;
};

// Prints a document on the painter's device (a printer), from a new page
// when `pagesImprimees` is set, on as many pages as it takes, within margins
// of 2 cm; sets `pagesImprimees`. Several documents so printed make one
// print job.
void ImprimerDocument(QPainter& peintre, const QTextDocument& document, bool& pagesImprimees);
