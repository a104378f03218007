#pragma once

// The spreadsheet grid of every table of the program.
//
// Addressing, as the screens number cells: (colonne, ligne), column first.
//   - data rows 1..nombreLignes(), data columns 1..nombreColonnes();
//   - ligne 0 is the first column-header row, and the header rows are also
//     numbered -1000, -999, ... (-1000 + k for the k-th, from 0); colonne 0
//     and -1000 + k likewise for the row-header columns;
//   - in a Plage, -1 for the columns means every data column, -1 for the
//     rows every data row. A format set on a whole column or row applies to
//     the rows or columns added later, and the latest setting wins over
//     what was set before on part of it.
// Sizes are in twips (1440 to the inch), converted in one place.
// Colours are longs R + 256·G + 65536·B.
//
// Events: a screen connects to the signals below; the key signals come
// before the grid acts, and a handler that sets the key to 0 takes it for
// itself (for toucheEnfoncee the whole key, toucheFrappee and the grid's
// own action included). Moving the active cell from code raises no event;
// a move by the user raises celluleQuittee (which may cancel it) before it
// happens, after the "cell changed" of an edit being left; the first cell
// chosen in a grid that has no active cell yet is left from (0, 0).

#include "platform/Images.h"
#include "platform/ReglagesImpression.h"

#include <QPointer>
#include <QStringList>
#include <QTableView>

#include <array>
#include <functional>
#include <optional>

class ModeleGrille;
class DelegueGrille;
class EnteteGrille;

enum class GenreCellule { Texte, Nombre, Liste, Case, Date, Statique };
enum class AlignementH { Standard, Gauche, Centre, Droite };   // Standard: text left, numbers right
enum class AlignementV { Haut, Centre, Bas };
enum class FormatDate { Court, Long };                         // "dd/mm/yyyy", "lundi 05 mars 2007"

// Border sides, added together; Contour draws around the block.
namespace CoteBordure {
enum : int { Gauche = 1, Droite = 2, Haut = 4, Bas = 8, Contour = 16 };
}
// Border styles (0 none, 1 solid, 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot,
// 11 to 15 the same drawn fine).
struct Bordure
{
    int style = 0;
    qint32 couleur = 0;
    bool operator==(const Bordure&) const = default;
};

// A set of cell settings; only those that hold a value are applied.
struct FormatCellule
{
    std::optional<QString> police;
    std::optional<double> taille;
    std::optional<bool> gras, italique, souligne, barre;
    std::optional<qint32> couleurTexte, couleurFond;
    std::optional<AlignementH> alignement;
    std::optional<AlignementV> alignementV;
    std::optional<GenreCellule> genre;
    std::optional<int> decimales;
    std::optional<QStringList> liste;           // the choices of a drop-down list
    std::optional<bool> listeModifiable;        // a drop-down list that also takes typed text
    std::optional<bool> multiligne;
    std::optional<int> longueurMax;             // 0: no limit
    std::optional<bool> verrouille;
    std::optional<FormatDate> formatDate;
    std::array<std::optional<Bordure>, 4> bordures;   // gauche, haut, droite, bas

    bool operator==(const FormatCellule&) const = default;
    bool vide() const;
    // Settings of `dessus` replace those of this format.
    void appliquer(const FormatCellule& dessus);
    // Drops the settings that `champs` holds a value for.
    void retirer(const FormatCellule& champs);
};

// A block of cells (see addressing above).
struct Plage
{
    int col1 = -1, ligne1 = -1, col2 = -1, ligne2 = -1;
    static Plage cellule(int c, int l) { return {c, l, c, l}; }
    static Plage bloc(int c1, int l1, int c2, int l2) { return {c1, l1, c2, l2}; }
    static Plage colonne(int c) { return {c, -1, c, -1}; }
    static Plage colonnes(int c1, int c2) { return {c1, -1, c2, -1}; }
    static Plage ligne(int l) { return {-1, l, -1, l}; }
    static Plage lignes(int l1, int l2) { return {-1, l1, -1, l2}; }
    static Plage tout() { return {}; }
    bool operator==(const Plage&) const = default;
};

struct CleTri
{
    int colonne = 1;
    bool croissant = true;
};

enum class ModeSelection {
    Cellules,        // active cell and one block
    LigneUnique,     // one whole row
    LignesMultiples, // a click adds or removes a row
    LignesEtendues,  // whole rows, Ctrl and Shift extend
};

enum class ActionEntree { Aucune, Haut, Bas, Gauche, Droite, Suivante };

// What a typed value must be to be taken: the grid's one entry check,
// declared once for a column (Grille::definirSaisie); a column with none
// takes its cells' kind (date cells dates, number cells numbers, the others
// texts). In every case the text is first cut to the field's length, then
// a character the files cannot hold (outside Windows-1252) is refused.
struct RegleSaisie
{
    enum class Genre { Texte, Nombre, Date };
    Genre genre = Genre::Texte;
    int longueur = 0;                   // the field's length; 0: the cell's longueurMax
    std::optional<double> minimum, maximum;   // a number in this range
    bool entiere = false;               // a whole number
    bool videSiZero = false;            // 0 kept as an empty cell
    bool videGarde = false;             // an empty cell stays empty, 0 stays 0
    // Words taken besides the numbers, kept in capitals whatever the case
    // typed.
    QStringList mots;
    // The screen's own box for a number out of range; empty: the limit
    // passed ("Vous dépassez la limite supérieure fixée à 32000").
    QString messageHorsLimites;

    static RegleSaisie texte(int longueur)
    {
        RegleSaisie r;
        r.longueur = longueur;
        return r;
    }
    // A text the program reads a whole number from, the one it starts with
    // (a match number, or the places "5 et 6" a match decides): that number
    // in the range. In a number cell, a whole number of the range, 0 an
    // empty cell.
    static RegleSaisie texteNumerote(int longueur, qint32 minimum, qint32 maximum)
    {
        RegleSaisie r = entier(minimum, maximum, true);
        r.genre = Genre::Texte;
        r.longueur = longueur;
        return r;
    }
    // A whole number of the field's range, kept as the number it is
    // ("+05" as "5"); an empty cell is 0.
    static RegleSaisie entier(qint32 minimum, qint32 maximum, bool videSiZero = false)
    {
        RegleSaisie r = nombre(minimum, maximum);
        r.entiere = true;
        r.videSiZero = videSiZero;
        return r;
    }
    // A number of the field's range, decimals with a point or a comma.
    static RegleSaisie nombre(double minimum, double maximum)
    {
        RegleSaisie r;
        r.genre = Genre::Nombre;
        r.minimum = minimum;
        r.maximum = maximum;
        return r;
    }
    // A counter of the players' files and line-ups (a 16-bit field the
    // program keeps within 32000 either way), 0 an empty cell.
    static RegleSaisie compteur() { return entier(-32000, 32000, true); }
    // A score of the match files' three characters: a whole number up to
    // 999, "F" for a forfeit, "FG" for a general forfeit, or empty (not
    // played).
    static RegleSaisie score()
    {
        RegleSaisie r = entier(0, 999);
        r.videGarde = true;
        r.mots = {QStringLiteral("F"), QStringLiteral("FG")};
        return r;
    }
    // "dd/mm/yyyy" from a date as people type it (see DateTapee).
    static RegleSaisie date()
    {
        RegleSaisie r;
        r.genre = Genre::Date;
        return r;
    }
};

// How a command of the user writes a block of cells (Grille::ecrireBloc).
struct EcritureBloc
{
    // Locked cells are written too: cells that take no typing but that the
    // command may empty (the teams of a phase whose teams the user places).
    bool verrouillees = false;
    // The screen's own rule: true for a cell of the block it keeps as it
    // is. Asked only of the cells the path would write.
    std::function<bool(int col, int ligne)> garder;
    // The tags of the cells written are emptied with their texts.
    bool tags = false;
    // celluleModifiee for each cell whose text changed, as typing tells it.
    bool signaler = true;
};

// A date as people type it: "15/06/2031", "15/6/2031", "15-06-2031" or
// "15062031", written "15/06/2031"; a null text when it is no date, or a
// year outside 1900 to 2100.
QString DateTapee(const QString& tapee);
enum class TexteAutoEntete { Vide, Lettres, Chiffres };

class Grille : public QTableView, public ImagesDeGrille
{
    Q_OBJECT
public:
    explicit Grille(QWidget* parent = nullptr);
    ~Grille() override;

    // The grid a widget belongs to (the widget itself, an editor, a child).
    static Grille* depuisWidget(QWidget* w);

    // ---- Size ------------------------------------------------------------
    int nombreLignes() const;
    int nombreColonnes() const;
    void definirNombreLignes(int n);     // rows beyond are dropped, new ones empty
    void definirNombreColonnes(int n);
    int derniereLigneRemplie() const;    // last row holding a text, 0 when none
    int derniereColonneRemplie() const;
    int nombreLignesEntete() const;
    int nombreColonnesEntete() const;
    void definirNombreLignesEntete(int n);
    void definirNombreColonnesEntete(int n);
    bool entetesColonnesVisibles() const;
    bool entetesLignesVisibles() const;
    void afficherEntetesColonnes(bool oui);
    void afficherEntetesLignes(bool oui);
    void definirTexteAutoEntetes(Qt::Orientation o, TexteAutoEntete t);

    // ---- Texts and tags ---------------------------------------------------
    QString texte(int col, int ligne) const;
    void definirTexte(int col, int ligne, const QString& t);
    void definirTexte(const Plage& p, const QString& t);
    QString tag(int col, int ligne) const;
    void definirTag(int col, int ligne, const QString& t);
    // The text as shown (numbers with their decimals, long dates).
    QString texteAffiche(int col, int ligne) const;
    // The width (twips) the cell's text takes on screen in the cell's font,
    // each of its lines on one line, the cell's margins included.
    int largeurTexte(int col, int ligne) const;
    // The height (twips) the cell's text needs, wrapped in the width of the
    // cell (of its merged block), the cell's margins included.
    int hauteurTexte(int col, int ligne) const;

    // ---- Formats -----------------------------------------------------------
    void appliquerFormat(const Plage& p, const FormatCellule& f);
    // Every setting of one cell, defaults filled in.
    FormatCellule format(int col, int ligne) const;
    void definirFormatEntetes(const FormatCellule& f);   // default look of every header cell
    void definirCouleurFond(const Plage& p, qint32 c);
    void definirCouleurTexte(const Plage& p, qint32 c);
    void definirPolice(const Plage& p, const QString& nom, double taille);
    void definirGras(const Plage& p, bool oui);
    void definirItalique(const Plage& p, bool oui);
    void definirSouligne(const Plage& p, bool oui);
    void definirAlignement(const Plage& p, AlignementH h);
    void definirAlignementV(const Plage& p, AlignementV v);
    void definirGenre(const Plage& p, GenreCellule g);
    void definirNombre(const Plage& p, int decimales);          // number cells with decimals
    void definirListe(const Plage& p, const QStringList& choix); // drop-down cells with their choices
    void definirVerrouille(const Plage& p, bool oui);
    // Borders on the sides given (CoteBordure), style 0 removes them.
    void definirBordure(const Plage& p, int cotes, qint32 couleur, int style);
    qint32 couleurFond(int col, int ligne) const { return *format(col, ligne).couleurFond; }
    qint32 couleurTexte(int col, int ligne) const { return *format(col, ligne).couleurTexte; }
    QStringList liste(int col, int ligne) const { return *format(col, ligne).liste; }
    GenreCellule genre(int col, int ligne) const { return *format(col, ligne).genre; }
    // Index of the cell's text in its list, -1 when it is not one of them.
    int indexListe(int col, int ligne) const;
    // Merging of equal neighbouring cells of a column: 0 none, 1 always,
    // 2 only within the merged runs of the column to its left.
    int fusionColonne(int col) const;
    void definirFusionColonne(int col, int mode);
    // Grid lines, both ways or each way apart.
    void definirQuadrillage(qint32 couleur, bool visible = true);
    // Solid grid lines, or dotted.
    bool quadrillagePlein() const;
    void definirQuadrillagePlein(bool oui);
    void definirQuadrillageH(bool visible);
    void definirQuadrillageV(bool visible);
    bool quadrillageHVisible() const;
    bool quadrillageVVisible() const;
    // Background colours drawn under the grid lines, which show over them
    // (1, the default), or over the lines, which they hide (0).
    int styleFond() const;
    void definirStyleFond(int style);
    // A change made to the grid by a command (formats, sizes): the screen
    // that stores the grid reads it. Typing is told by celluleModifiee.
    bool changementFait() const { return m_changementFait; }
    void definirChangementFait(bool oui) { m_changementFait = oui; }
    // Highlight of the selected cells; 0 the grid's own look.
    void definirCouleurSelection(qint32 c);
    // Texts of the date cells' calendar: day names (short then long, Sunday
    // first), month names (short then long), button texts.
    void definirTextesCalendrier(const QStringList& joursCourts, const QStringList& joursLongs,
                                 const QStringList& moisCourts, const QStringList& moisLongs,
                                 const QString& ok, const QString& annuler);
    QStringList moisLongs() const;
    QStringList joursLongs() const;

    // ---- Spans -------------------------------------------------------------
    // A span anchored at a cell over columns and rows; header cells span
    // among header cells, data cells among data cells.
    void ajouterFusion(int col, int ligne, int nbColonnes, int nbLignes);
    // Removes the span anchored at the cell; -1 for the row or the column
    // removes every span anchored in that column or row.
    void supprimerFusion(int col, int ligne);
    void supprimerToutesFusions();
    // The span (anchor and extent) the cell belongs to.
    std::optional<Plage> fusion(int col, int ligne) const;
    bool estDansFusion(int col, int ligne) const { return fusion(col, ligne).has_value(); }

    // ---- Rows and columns --------------------------------------------------
    int hauteurLigne(int ligne) const;                 // twips
    void definirHauteurLigne(int ligne, int twips);    // -1: every data row
    int largeurColonne(int col) const;
    void definirLargeurColonne(int col, int twips);    // -1: every data column
    bool ligneMasquee(int ligne) const;
    bool colonneMasquee(int col) const;
    void masquerLigne(int ligne, bool oui);            // -1: every data row
    void masquerColonne(int col, bool oui);
    // Rows and columns shown: the grid takes the height (width) of that many
    // rows (columns) from the first, headers included; 0 leaves it free.
    int lignesAffichees() const { return m_lignesAffichees; }
    int colonnesAffichees() const { return m_colonnesAffichees; }
    void definirLignesAffichees(int n);
    void definirColonnesAffichees(int n);
    void montrerCellule(int col, int ligne);
    void definirPremiereLigne(int ligne);   // first data row shown at the top
    void definirPremiereColonne(int col);
    int premiereLigne() const;
    int premiereColonne() const;
    // Runs `remplir` (which fills the grid again), then puts back the active
    // cell and the first row shown.
    void remplirSurPlace(const std::function<void()>& remplir);
    // Inserting and deleting keep the row (column) count: rows pushed past
    // the last are dropped, rows freed at the end are empty. Change the count
    // first to keep them.
    void insererLignes(int ligne, int n);
    void supprimerLignes(int ligne, int n);
    void insererColonnes(int col, int n);
    void supprimerColonnes(int col, int n);

    // ---- Bulk work ---------------------------------------------------------
    // Repainting suspended while the count is above 0 (nested calls count).
    void suspendreAffichage();
    void reprendreAffichage();
    bool affichageSuspendu() const { return m_suspensions > 0; }
    // Sorts whole rows of the block (all its columns) on the keys; numbers
    // as numbers, texts without regard to case, empty cells last.
    void trier(const Plage& p, const QVector<CleTri>& cles);
    void effacerTextes(const Plage& p = Plage::tout());    // texts and tags, formats kept
    void effacer(const Plage& p = Plage::tout());          // texts, tags and formats
    // Exchanges two blocks of the same size, texts, tags and formats.
    void echangerPlages(const Plage& a, const Plage& b);
    void copierPlage(const Plage& source, int col, int ligne);
    // Whole-row sort by clicking a column header (each click reverses).
    bool triParEntete() const { return m_triParEntete; }
    void definirTriParEntete(bool oui);
    void definirCurseurEntetesColonnes(const QCursor* c);   // nullptr: the ordinary one
    // The custom cursor (ChargerImage kind 1) and whether the column
    // headers show it (the cursor style of the headers: 1 custom, 0 not).
    void definirCurseurPersonnalise(const QCursor& c) override;
    void definirCurseurPersonnaliseEntetes(bool oui);
    void definirImageCellule(const QPixmap& image) override { m_imageCellule = image; }

    // ---- Selection ---------------------------------------------------------
    int colonneActive() const;
    int ligneActive() const;
    void definirCelluleActive(int col, int ligne);
    std::optional<Plage> blocSelectionne() const;     // more than the active cell
    void selectionnerBloc(const Plage& p);
    void effacerSelection();
    // Adds one cell to the selection, which may then hold several blocks.
    void ajouterCelluleSelection(int col, int ligne);
    // The number of separate blocks selected (0 when nothing is).
    int nombreBlocsSelectionnes() const;
    ModeSelection modeSelection() const { return m_modeSelection; }
    void definirModeSelection(ModeSelection m);
    // Whole rows. In the multiple-row modes each row keeps its own state,
    // which moves with the row (sorts, insertions, deletions) and does not
    // change when the row is hidden; in the other modes a row is selected
    // when the selected blocks cover it. Each call costs the rows it names
    // (reading, the rows of the grid), never the rows selected before.
    bool ligneSelectionnee(int ligne) const;
    void selectionnerLigne(int ligne, bool oui);
    void selectionnerLignes(int premiere, int derniere, bool oui);
    void selectionnerLignes(const QVector<int>& lignes, bool oui);   // any order
    void selectionnerToutesLignes(bool oui) { selectionnerLignes(1, nombreLignes(), oui); }
    // The selected rows in ascending order.
    QVector<int> lignesSelectionnees() const;
    // The block later format settings act on (EtendreSelectionGrille).
    Plage plageDeTravail() const { return m_plageDeTravail; }
    bool modeBloc() const { return m_modeBloc; }
    void definirPlageDeTravail(const Plage& p) { m_plageDeTravail = p; }
    void definirModeBloc(bool oui) { m_modeBloc = oui; }
    // The cell under a point of the grid (widget coordinates) or of the
    // screen; (-1, -1) outside the cells and headers.
    QPoint celluleSous(const QPoint& pos) const;
    QPoint celluleSousEcran(const QPoint& global) const;
    QRect rectangleCellule(int col, int ligne) const;   // widget coordinates

    // ---- Editing -----------------------------------------------------------
    bool enEdition() const;
    void definirModeEdition(bool oui);        // opens or ends the editor of the active cell
    // Ends the edit, its value taken (valider) or dropped; false when the
    // grid was closed meanwhile (a refusal's box runs events).
    bool quitterEdition(bool valider = true);
    ActionEntree actionEntree() const { return m_actionEntree; }
    void definirActionEntree(ActionEntree a) { m_actionEntree = a; }
    bool lectureSeule() const { return m_lectureSeule; }
    void definirLectureSeule(bool oui) { m_lectureSeule = oui; }
    // Locked cells refuse editing while protection is on (the default).
    bool protection() const { return m_protection; }
    void definirProtection(bool oui) { m_protection = oui; }
    bool celluleModifiable(int col, int ligne) const;
    // The entry check of a column or of a block of cells (see RegleSaisie);
    // the latest declared for a cell holds. It stays with the column and row
    // numbers when rows or columns are inserted.
    void definirSaisie(int col, const RegleSaisie& r) { definirSaisie(Plage::colonne(col), r); }
    void definirSaisie(const Plage& p, const RegleSaisie& r);
    // The entry check of a grid whose columns move (dragged, loaded from a
    // file): asked of the screen for a cell that has no declared one, from
    // what the column holds now; nothing: the cell's kind decides.
    using ReglesSelonCellule = std::function<std::optional<RegleSaisie>(int col, int ligne)>;
    void definirSaisieSelon(ReglesSelonCellule regles) { m_reglesSelon = std::move(regles); }
    RegleSaisie regleSaisie(int col, int ligne) const;
    // Every value typed into a cell passes here before it is taken: `texte`
    // becomes the text to keep; false when it is refused, after the box that
    // says why: the cell keeps its text and the screen hears nothing.
    bool accepterSaisie(int col, int ligne, QString& texte);
    // The value the editor gave the cell last was refused: the cell kept
    // what it held.
    bool saisieRefusee() const { return m_saisieRefusee; }

    // ---- Block writes of the user ----------------------------------------------
    // The one path of every command a user starts that writes a block of
    // cells (cut, Delete, paste, fill down, a series of times, a value given
    // to a selection): a cell of a hidden row or column, or covered by a
    // span it does not anchor, is never written, nor one the user cannot
    // change (a read-only grid, a static cell, a locked one unless the
    // command says so); the screen's `garder` keeps more. The writes a
    // program makes itself (filling a grid from its files) do not come here.
    //
    // The cells of the block the path writes, row by row from the top, each
    // row from the left.
    QVector<QPoint> cellulesEcrivables(const Plage& p, const EcritureBloc& o = {}) const;
    bool celluleEcrivable(int col, int ligne, bool verrouillees = false) const;
    // Writes into those cells what `valeur` gives (asked in that order;
    // nothing: the cell is left), after the edit open is taken. Returns the
    // cells whose text changed; their celluleModifiee may close the grid.
    QVector<QPoint> ecrireBloc(const Plage& p, const std::function<std::optional<QString>(int col, int ligne)>& valeur,
                               const EcritureBloc& o = {});
    QVector<QPoint> ecrireBloc(const Plage& p, const QString& texte, const EcritureBloc& o = {});
    // The selected block, or the active cell when none is.
    Plage selectionOuCellule() const;
    // Delete: the selected block (or the active cell) emptied on that path.
    QVector<QPoint> effacerTextesSelection(const EcritureBloc& o = {});

    // ---- Clipboard ---------------------------------------------------------
    void copier();   // the block (or the active cell) as tab-separated text
    // Ctrl + X: the block copied whole, then emptied as Delete empties it.
    QVector<QPoint> couper(const EcritureBloc& o = {});
    void coller();   // at the active cell, on the path of the block writes

    // ---- Files (own format, see GrilleFichier.cpp) -------------------------
    // Throws Erreur when the file cannot be written or read, or is not a
    // grid of ours; a refused file leaves the grid as it was.
    void enregistrer(const QString& chemin, bool donneesSeulement = false) const;
    void charger(const QString& chemin);

    // ---- Printing (page layout, preview and print: ImpressionGrille.h) ------
    ReglagesImpression& reglagesImpression() { return m_impression; }
    const ReglagesImpression& reglagesImpression() const { return m_impression; }

    // ---- Conversions ---------------------------------------------------------
    int enPixels(double twips) const;
    double enTwips(int pixels) const;

    // Internal, for the model, delegate and headers.
    ModeleGrille* modele() const { return m_modele; }
    void rafraichirVue();

signals:
    void toucheEnfoncee(int& code, int shift);
    void toucheFrappee(int& caractere);
    void toucheRelachee(int& code, int shift);
    void celluleModifiee(int col, int ligne);
    void celluleQuittee(int col, int ligne, int nouvelleCol, int nouvelleLigne, bool& annuler);
    void clic(int col, int ligne);
    void doubleClic(int col, int ligne);
    void clicDroit(int col, int ligne, const QPoint& global);
    void sourisEnfoncee(int bouton, int shift, const QPoint& pos);
    void sourisDeplacee(int bouton, int shift, const QPoint& pos);
    void sourisRelachee(int bouton, int shift, const QPoint& pos);
    void listeOuverte(int col, int ligne);
    void listeFermee(int col, int ligne, bool changement);
    // Drags of the program (see Glisser.h): état 0 entering, 1 leaving, 2 over.
    void glisserAuDessus(QWidget* source, const QPoint& pos, int etat);
    void deposer(QWidget* source, const QPoint& pos);
    void ligneRedimensionnee(int ligne);
    void colonneRedimensionnee(int col);
    // Tool tip of a cell: set `afficher` and the text to show one.
    void bulleDemandee(int col, int ligne, QString& texte, int& largeurTwips, bool& afficher);
    void triEffectue(int col, bool croissant);
    // A header click is about to sort the rows; a handler that sets
    // `annuler` keeps the grid from sorting (and may sort in its own way).
    void triDemande(int col, bool& annuler);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers m) override;
    bool viewportEvent(QEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dragLeaveEvent(QDragLeaveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    // The editor's value goes through the entry check, whose box runs events:
    // the editor, or the cell, may be gone when it closes.
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex& actuel, const QModelIndex& precedent) override;
    void changeEvent(QEvent* e) override;

private:
    friend class ModeleGrille;
    friend class DelegueGrille;
    friend class EnteteGrille;

    // The cell's text as drawn (its line breaks as "\n") and its font.
    QString texteDessine(int col, int ligne, QFont& police) const;
    int interneLigne(int ligne) const;   // -1 when out of range
    int interneColonne(int col) const;
    int publiqueLigne(int i) const;
    int publiqueColonne(int j) const;
    QModelIndex indexDe(int col, int ligne) const;
    // Whether a key goes to the grid; handles the key events of the grid
    // and of its editors.
    bool traiterTouche(QKeyEvent* e, bool depuisEditeur);
    void actionTouche(int code, int shift, int caractere, bool depuisEditeur);
    bool quitterCellulePour(const QModelIndex& cible);
    // Hidden rows and columns hold no current cell: a cell in one, and the
    // shown cell nearest to it (the row's nearest shown column, after it
    // first; the column's nearest shown row, below first), invalid when
    // nothing shows.
    bool estMasquee(const QModelIndex& i) const;
    QModelIndex celluleVisible(const QModelIndex& i) const;
    // Moves the current cell off a hidden row or column, its edit taken
    // first; false when the grid was closed meanwhile.
    bool quitterCelluleMasquee();
    void deplacer(CursorAction a, Qt::KeyboardModifiers m = Qt::NoModifier);
    void deplacerApresEntree();
    void etendreBloc(int dc, int dl);
    void commencerEdition(const QString& premier);
    void basculerCase(const QModelIndex& i);
    void trierSurEntete(int col);
    void synchroniserTailles();
    void synchroniserFusions();
    void synchroniserEntetes();
    void appliquerLignesAffichees();
    void editeurCree(QWidget* editeur, const QModelIndex& i);
    void saisieFaite(int col, int ligne);
    // celluleModifiee for each cell, until a handler closes the grid.
    void emettreModifications(const QVector<QPoint>& cellules);
    void mettreAJour();
    void peinturesActives(bool oui);
    // Rows and columns added or removed while the painting is suspended go
    // without the model's row and column signals: the view is reset once,
    // when the painting resumes or something needs its layout first. Each
    // change moves the current cell, the selection and the marks as those
    // signals would have moved them.
    struct EtatSelection;
    EtatSelection lireEtatSelection() const;
    void ecrireEtatSelection(const EtatSelection& e);
    bool changementSansSignal() const { return m_suspensions > 0; }
    void changerStructure(Qt::Orientation o, int debut, int n, bool insertion, const std::function<void()>& changer);
    void finirReinitialisation();
    void appliquerTailles();
    void clicEntete(int i, int j, QMouseEvent* e, const QPoint& pos);
    // The multiple-row modes, whose rows keep their own selected state.
    bool lignesParEtat() const
    {
        return m_modeSelection == ModeSelection::LignesMultiples || m_modeSelection == ModeSelection::LignesEtendues;
    }
    // A click (or a drag) of the mouse on a row in those modes.
    void choisirLigneSouris(const QModelIndex& i, Qt::KeyboardModifiers m, bool glisse);
    // The rows [premiere, derniere] (model rows) set to `oui`, the others kept.
    void choisirLignes(int premiere, int derniere, bool oui);
    void oublierLignesChoisies();
    void bulle(int col, int ligne, const QPoint& global, QWidget* w);

    ModeleGrille* m_modele;
    DelegueGrille* m_delegue;
    EnteteGrille* m_enteteH;
    EnteteGrille* m_enteteV;
    QPointer<QWidget> m_editeur;
    QPersistentModelIndex m_indexEdition;
    QString m_premierCaractere;
    bool m_avecPremier = false;
    bool m_transfertTouche = false;
    // The key press the editor was given last, until it is released: when
    // the editor leaves it, it comes up to the grid and stops there.
    const QKeyEvent* m_toucheLaissee = nullptr;
    bool m_editionParFrappe = false;
    int m_suspensions = 0;
    bool m_aSynchroniser = false;
    std::optional<QVector<QRect>> m_spansVue;   // the spans the view was given last
    bool m_reinitialisation = false;          // the model's reset begun, not ended
    std::optional<QPoint> m_defilement;       // scroll position to put back after a reset
    int m_lignesAffichees = 0;
    int m_colonnesAffichees = 0;
    bool m_triParEntete = false;
    bool m_dernierTriCroissant = false;
    int m_derniereColonneTriee = 0;
    ModeSelection m_modeSelection = ModeSelection::Cellules;
    Plage m_plageDeTravail;
    bool m_modeBloc = false;
    ActionEntree m_actionEntree = ActionEntree::Bas;
    bool m_lectureSeule = false;
    bool m_protection = true;
    QPersistentModelIndex m_ancre;        // block anchor while the mouse selects
    QPersistentModelIndex m_extremite;    // far corner of the block
    bool m_selectionSouris = false;
    qint32 m_couleurSelection = 0;
    bool m_synchronisationTailles = false;
    QPoint m_pressionSouris;
    QPersistentModelIndex m_indexPression;
    std::optional<QCursor> m_curseurPersonnalise;
    bool m_curseurEntetes = false;
    QPixmap m_imageCellule;
    ReglagesImpression m_impression;
    bool m_changementFait = false;
    QVector<std::pair<Plage, RegleSaisie>> m_reglesSaisie;   // in the order declared
    ReglesSelonCellule m_reglesSelon;
    bool m_verificationSaisie = false;        // a refusal's box is open
    bool m_validationEnCours = false;         // an editor's value is being taken
    bool m_saisieRefusee = false;             // the editor's last value was refused

public:
    qint32 couleurSelection() const { return m_couleurSelection; }
    QColor couleurQuadrillage() const;
    bool quadrillageVisible() const;
};

// Repainting suspended for a scope, resumed on every way out.
class SuspensionAffichage
{
public:
    explicit SuspensionAffichage(Grille& g) : m_g(&g) { g.suspendreAffichage(); }
    // A box opened within the scope may have closed the grid's window.
    ~SuspensionAffichage()
    {
        if (m_g)
            m_g->reprendreAffichage();
    }
    SuspensionAffichage(const SuspensionAffichage&) = delete;
    SuspensionAffichage& operator=(const SuspensionAffichage&) = delete;

private:
    QPointer<Grille> m_g;
};

QColor CouleurQt(qint32 c);
qint32 CouleurLong(const QColor& c);
