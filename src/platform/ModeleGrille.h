#pragma once

// What a grid holds: texts, tags and formats of every cell, header rows and
// columns included, in internal coordinates (row i, column j from 0; the
// header rows first, then the data rows; the same for columns).

#include "platform/Grille.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QHash>
#include <QPen>
#include <QVector>

#include <array>
#include <memory>

class QTextLayout;

// What painting made of a cell's text, kept until the text or the look
// changes: the text shown (numbers with their decimals) and its lines laid
// out for the cell's rectangle.
struct MemoDessin
{
    MemoDessin();
    ~MemoDessin();
    QString source;       // the text it was made from (it shares its data)
    quint64 cle = 0;      // the look it was made with (generation, appearance)
    QString affiche;      // the text drawn, line breaks as "\n"
    std::unique_ptr<QTextLayout> mise;
    int drapeaux = 0, largeur = -1, hauteur = -1, dpi = 0;
    qreal hauteurTexte = 0, largeurTexte = 0;
};

struct Cellule
{
    QString texte;
    QString tag;
    quint32 style = 0;   // index into the table of formats; 0 = nothing set
    // Made by painting, never copied with the cell.
    mutable std::unique_ptr<MemoDessin> memo;

    Cellule() = default;
    Cellule(const Cellule& c) : texte(c.texte), tag(c.tag), style(c.style) {}
    Cellule(Cellule&&) noexcept = default;
    Cellule& operator=(const Cellule& c)
    {
        texte = c.texte;
        tag = c.tag;
        style = c.style;
        memo.reset();
        return *this;
    }
    Cellule& operator=(Cellule&&) noexcept = default;
};

struct Fusion
{
    int i = 0, j = 0, nbI = 1, nbJ = 1;   // anchor row, column; extent
    bool contient(int li, int co) const { return li >= i && li < i + nbI && co >= j && co < j + nbJ; }
    bool operator==(const Fusion&) const = default;
};

// A cell's settings with every default filled in, ready to paint.
struct Apparence
{
    FormatCellule format;   // every field set
    QFont police;
    QColor texte, fond;
    Qt::Alignment alignement;
    // Pens made once: the text's, and each border's on the screen.
    QPen pinceauTexte;
    std::array<QPen, 4> pinceauxBordures;
};

// The spans the screens set, with a lookup by row kept current: every
// change goes through modifier(), which makes the lookup be built again.
class ListeFusions
{
public:
    const QVector<Fusion>& liste() const { return m_liste; }
    QVector<Fusion>& modifier()
    {
        m_indexAJour = false;
        m_couvertureAJour = false;
        return m_liste;
    }
    // Adds a span after removing those it overlaps; its own rows looked at
    // only, so that a screen laying thousands of spans does it in linear time.
    void poser(const Fusion& f);
    void operator=(const QVector<Fusion>& l) { modifier() = l; }
    void clear() { modifier().clear(); }
    bool isEmpty() const { return m_liste.isEmpty(); }
    qsizetype size() const { return m_liste.size(); }
    QVector<Fusion>::const_iterator begin() const { return m_liste.cbegin(); }
    QVector<Fusion>::const_iterator end() const { return m_liste.cend(); }
    // The first span that holds the cell, nullptr when none.
    const Fusion* en(int i, int j) const;

private:
    void indexer() const;
    QVector<Fusion> m_liste;
    // Rows m_premiere.. : spans of row i are m_parLigne[m_debuts[i - m_premiere]
    // .. m_debuts[i - m_premiere + 1]), in the order of the list.
    mutable bool m_indexAJour = false;
    mutable int m_premiere = 0;
    mutable QVector<int> m_debuts, m_parLigne;
    // For poser: the spans over each row, kept current as spans are laid.
    bool m_couvertureAJour = false;
    QVector<QVector<int>> m_couverture;
};

size_t qHash(const FormatCellule& f, size_t graine = 0);

class ModeleGrille : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ModeleGrille(Grille* grille);

    // Qt model: data rows and columns only.
    int rowCount(const QModelIndex& = {}) const override { return nL; }
    int columnCount(const QModelIndex& = {}) const override { return nC; }
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& v, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int lignes() const { return H + nL; }
    int colonnes() const { return W + nC; }
    bool valide(int i, int j) const { return i >= 0 && j >= 0 && i < lignes() && j < colonnes(); }
    bool estEntete(int i, int j) const { return i < H || j < W; }
    Cellule& cellule(int i, int j) { return cellules[i * colonnes() + j]; }
    const Cellule& cellule(int i, int j) const { return cellules[i * colonnes() + j]; }

    // Size changes (internal positions). Row and column insertions and
    // deletions here change the counts; the grid keeps its own rules.
    void redimensionner(int h, int w, int nl, int nc);
    void insererLignesInternes(int i, int n);
    void supprimerLignesInternes(int i, int n);
    void insererColonnesInternes(int j, int n);
    void supprimerColonnesInternes(int j, int n);

    // The text a cell shows: numbers with their decimals, long dates, the
    // automatic texts of the headers.
    QString texteAffiche(int i, int j) const;
    // What painting needs of a cell's text, made again only when its text
    // or its look changed; nullptr when the cell shows no text. `k` is the
    // cell's indiceApparence.
    MemoDessin* memoDessin(int i, int j, int k) const;

    // Formats.
    quint32 interner(const FormatCellule& f);
    const FormatCellule& style(quint32 k) const { return styles[k]; }
    void appliquer(int i1, int j1, int i2, int j2, bool toutesLignes, bool toutesColonnes, const FormatCellule& f);
    const Apparence& apparence(int i, int j) const;
    // The same as an index that stays valid while the formats do not
    // change (cells of one look share it).
    int indiceApparence(int i, int j) const;
    const Apparence& apparenceIndice(int k) const { return apparences[k]; }
    void oublierApparences()
    {
        cacheApparences.clear();
        apparences.clear();
        oublierDessins();
    }
    // The texts drawn are made again at the next paint (a setting they
    // depend on changed).
    void oublierDessins() { ++generationDessins; }

    // Spans.
    const Fusion* fusionEn(int i, int j) const;
    void recalculerFusionsColonnes();

    // Data rows and columns added or removed, with the model's signals.
    void insererDonneesLignes(int r, int n);
    void supprimerDonneesLignes(int r, int n);
    void insererDonneesColonnes(int c, int n);
    void supprimerDonneesColonnes(int c, int n);

    void signalerDonnees(int i1, int j1, int i2, int j2);
    void debutReinitialisation() { beginResetModel(); }
    void finReinitialisation() { endResetModel(); }

    Grille* grille;
    int H = 1, W = 1, nL = 0, nC = 0;
    QVector<Cellule> cellules;
    QVector<quint32> styleLigne, styleColonne;
    QVector<int> hauteurs, largeurs;            // twips, -1 the default
    QVector<char> ligneCachee, colonneCachee;
    // The rows chosen in a multiple-row selection, moved with their rows
    // (header rows stay 0).
    QVector<char> ligneChoisie;
    // Row states (or rows of selected blocks) the selection has read or
    // set: each operation costs the rows it names, never more.
    mutable quint64 visitesSelection = 0;
    QVector<quint8> fusionCol;                  // merging of equal neighbours, per column
    ListeFusions fusions;                       // set by the screens
    QVector<Fusion> fusionsAuto;                // runs of equal cells of merging columns
    quint32 styleDefaut = 0;                    // every data cell
    quint32 styleEntete = 0;                    // every header cell
    int hauteurDefaut = 285, largeurDefaut = 1200, hauteurEnteteDefaut = 285, largeurEnteteDefaut = 500;
    // A column header shows only what its screen writes there, unless the
    // screen keeps the letters of a spreadsheet (definirTexteAutoEntetes).
    TexteAutoEntete autoColonnes = TexteAutoEntete::Vide;
    TexteAutoEntete autoLignes = TexteAutoEntete::Chiffres;
    bool entetesColonnesVisibles = true, entetesLignesVisibles = true;
    qint32 couleurQuadrillage = 0xC0C0C0;
    bool quadrillage = true;                    // horizontal grid lines
    bool quadrillageV = true;                   // vertical grid lines
    bool quadrillagePlein = true;               // solid grid lines, else dotted
    bool fondSousQuadrillage = true;            // background drawn under the grid lines
    QStringList joursCourts, joursLongs, moisCourts, moisLongs;
    QString texteOk, texteAnnuler;

    QVector<FormatCellule> styles;
    QHash<FormatCellule, quint32> indexStyles;

private:
    // The text of a header cell (its own, or its automatic one), as a
    // reference that stays valid while the cell and the settings do not change.
    const QString& texteEntete(int i, int j) const;
    // The text a data cell shows for its text and format.
    QString miseEnForme(const QString& texte, const FormatCellule& f) const;
    mutable std::array<QVector<QString>, 3> textesAuto;   // by TexteAutoEntete, then number - 1
    quint32 generationDessins = 1;

    struct Cle
    {
        quint32 a, b, c, d;
        bool operator==(const Cle&) const = default;
    };
    friend size_t qHash(const Cle& k, size_t s) { return qHashMulti(s, k.a, k.b, k.c, k.d); }
    mutable QHash<Cle, int> cacheApparences;
    mutable QVector<Apparence> apparences;
};

// The texts a header cell shows when it has none of its own.
QString TexteAutoColonne(int n, TexteAutoEntete t);
