/*
 * Holds a grid's cells, formats and merged areas behind a Qt table model. The whole sheet is one
 * row-major vector of cells with stride colonnes(): H header rows and W header columns come first,
 * then nL data rows and nC data columns, and model row r is sheet row H + r. Formats are interned
 * in `styles` (index 0 is the empty format) and stacked as default, column, row and cell.
 * apparence merges them and caches the result as an Apparence. Merged areas live in ListeFusions,
 * which builds a per-row index only when asked. Changes of size go through the internal insert and
 * remove methods, and the callers then update H, nL, W and nC.
 */
#include "platform/ModeleGrille.h"

#include "platform/GrilleDessin.h"

#include <QApplication>
#include <QDate>
#include <QTextLayout>

MemoDessin::MemoDessin() = default;
MemoDessin::~MemoDessin() = default;

bool FormatCellule::vide() const
{
    // True only when no field is set, because FormatCellule{} leaves every field unset.
    return *this == FormatCellule{};
}

void FormatCellule::appliquer(const FormatCellule& d)
{
    // Only the fields set in d overwrite this one. Fields unset in d keep their value here, which
    // is what lets formats stack in layers.
    auto pose = [](auto& champ, const auto& autre) {
        if (autre)
            champ = autre;
    };
    pose(police, d.police);
    pose(taille, d.taille);
    pose(gras, d.gras);
    pose(italique, d.italique);
    pose(souligne, d.souligne);
    pose(barre, d.barre);
    pose(couleurTexte, d.couleurTexte);
    pose(couleurFond, d.couleurFond);
    pose(alignement, d.alignement);
    pose(alignementV, d.alignementV);
    pose(genre, d.genre);
    pose(decimales, d.decimales);
    pose(liste, d.liste);
    pose(listeModifiable, d.listeModifiable);
    pose(multiligne, d.multiligne);
    pose(longueurMax, d.longueurMax);
    pose(verrouille, d.verrouille);
    pose(formatDate, d.formatDate);
    for (int k = 0; k < 4; ++k)
        pose(bordures[k], d.bordures[k]);
}

void FormatCellule::retirer(const FormatCellule& d)
{
    // Clears each field that d sets, whatever its value in d. This is the inverse mask of
    // appliquer.
    auto ote = [](auto& champ, const auto& autre) {
        if (autre)
            champ.reset();
    };
    ote(police, d.police);
    ote(taille, d.taille);
    ote(gras, d.gras);
    ote(italique, d.italique);
    ote(souligne, d.souligne);
    ote(barre, d.barre);
    ote(couleurTexte, d.couleurTexte);
    ote(couleurFond, d.couleurFond);
    ote(alignement, d.alignement);
    ote(alignementV, d.alignementV);
    ote(genre, d.genre);
    ote(decimales, d.decimales);
    ote(liste, d.liste);
    ote(listeModifiable, d.listeModifiable);
    ote(multiligne, d.multiligne);
    ote(longueurMax, d.longueurMax);
    ote(verrouille, d.verrouille);
    ote(formatDate, d.formatDate);
    for (int k = 0; k < 4; ++k)
        ote(bordures[k], d.bordures[k]);
}

namespace {

template <class T> size_t h(const std::optional<T>& o, size_t s)
{
    // The 1 or 0 marks whether a value is present, so an unset field and a field set to zero hash
    // differently.
    return o ? qHashMulti(s, 1, *o) : qHashMulti(s, 0);
}

size_t h(const std::optional<Bordure>& o, size_t s)
{
    // A border is hashed by its style and colour.
    return o ? qHashMulti(s, 1, o->style, o->couleur) : qHashMulti(s, 0);
}

// Enum values are hashed as int.
template <class E> size_t he(const std::optional<E>& o, size_t s)
{
    return o ? qHashMulti(s, 1, static_cast<int>(*o)) : qHashMulti(s, 0);
}

} // namespace

// Every field is chained into the seed in a fixed order. indexStyles depends on this hash agreeing
// with operator== for the interning of formats.
size_t qHash(const FormatCellule& f, size_t s)
{
    s = h(f.police, s);
    s = h(f.taille, s);
    s = h(f.gras, s);
    s = h(f.italique, s);
    s = h(f.souligne, s);
    s = h(f.barre, s);
    s = h(f.couleurTexte, s);
    s = h(f.couleurFond, s);
    s = he(f.alignement, s);
    s = he(f.alignementV, s);
    s = he(f.genre, s);
    s = h(f.decimales, s);
    s = h(f.liste, s);
    s = h(f.listeModifiable, s);
    s = h(f.multiligne, s);
    s = h(f.longueurMax, s);
    s = h(f.verrouille, s);
    s = he(f.formatDate, s);
    for (const auto& b : f.bordures)
        s = h(b, s);
    return s;
}

QString TexteAutoColonne(int n, TexteAutoEntete t)
{
    if (t == TexteAutoEntete::Vide || n < 1)
        return {};
    if (t == TexteAutoEntete::Chiffres)
        return QString::number(n);
    // Bijective base 26, with no zero digit. For n = 28: (27 % 26) = 1 gives 'B' and n becomes 27
    // / 26 = 1, then r = 0 gives 'A', so the result is "AB". For n = 26: r = 25 gives "Z" and n
    // becomes 0.
    QString s;
    while (n > 0) {
        const int r = (n - 1) % 26;
        s.prepend(QChar(u'A' + r));
        n = (n - 1) / 26;
    }
    return s;
}

ModeleGrille::ModeleGrille(Grille* g) : QAbstractTableModel(g), grille(g)
{
    // Style 0 must be the empty format and be known to indexStyles, so interner returns 0 for an
    // empty format and oter can skip index 0.
    styles.append(FormatCellule{});
    indexStyles.insert(FormatCellule{}, 0);
    FormatCellule entete;
    entete.couleurFond = CouleurLong(QColor(236, 233, 216));
    entete.alignement = AlignementH::Centre;
    styleEntete = interner(entete);
    joursCourts = {QStringLiteral("Dim"), QStringLiteral("Lun"), QStringLiteral("Mar"), QStringLiteral("Mer"),
                   QStringLiteral("Jeu"), QStringLiteral("Ven"), QStringLiteral("Sam")};
    joursLongs = {QStringLiteral("Dimanche"), QStringLiteral("Lundi"), QStringLiteral("Mardi"),
                  QStringLiteral("Mercredi"), QStringLiteral("Jeudi"), QStringLiteral("Vendredi"),
                  QStringLiteral("Samedi")};
    moisCourts = {QStringLiteral("Jan"), QStringLiteral("Fév"), QStringLiteral("Mars"), QStringLiteral("Avr"),
                  QStringLiteral("Mai"), QStringLiteral("Juin"), QStringLiteral("Juil"), QStringLiteral("Août"),
                  QStringLiteral("Sept"), QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Déc")};
    moisLongs = {QStringLiteral("Janvier"), QStringLiteral("Février"), QStringLiteral("Mars"),
                 QStringLiteral("Avril"), QStringLiteral("Mai"), QStringLiteral("Juin"),
                 QStringLiteral("Juillet"), QStringLiteral("Août"), QStringLiteral("Septembre"),
                 QStringLiteral("Octobre"), QStringLiteral("Novembre"), QStringLiteral("Décembre")};
    texteOk = QStringLiteral("OK");
    texteAnnuler = QStringLiteral("Annuler");
    // The counters start at zero so that redimensionner inserts everything, ending with one header
    // row, one header column and no data.
    H = W = nL = nC = 0;
    redimensionner(1, 1, 0, 0);
}

QVariant ModeleGrille::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // The shown text comes from the grid, which takes 1-based data coordinates with the column
    // first. EditRole gives the raw text of the cell.
    if (role == Qt::DisplayRole)
        return grille->texteAffiche(index.column() + 1, index.row() + 1);
    if (role == Qt::EditRole)
        return cellule(H + index.row(), W + index.column()).texte;
    return {};
}

bool ModeleGrille::setData(const QModelIndex& index, const QVariant& v, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    Cellule& c = cellule(H + index.row(), W + index.column());
    const QString t = v.toString();
    // An unchanged text returns true without signals or a call to saisieFaite.
    if (c.texte == t)
        return true;
    c.texte = t;
    // A column that merges equal texts must have its automatic merges worked out again after any
    // edit.
    if (fusionCol.value(W + index.column()))
        recalculerFusionsColonnes();
    emit dataChanged(index, index);
    grille->saisieFaite(index.column() + 1, index.row() + 1);
    return true;
}

Qt::ItemFlags ModeleGrille::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (grille->celluleModifiable(index.column() + 1, index.row() + 1))
        f |= Qt::ItemIsEditable;
    return f;
}

void ModeleGrille::redimensionner(int h, int w, int nl, int nc)
{
    h = qMax(0, h);
    w = qMax(0, w);
    nl = qMax(0, nl);
    nc = qMax(0, nc);
    // Rows first (the vector's stride stays), then columns.
    if (h != H) {
        if (h > H)
            insererLignesInternes(H, h - H);
        else
            supprimerLignesInternes(h, H - h);
        H = h;
    }
    if (nl != nL) {
        if (nl > nL)
            insererLignesInternes(H + nL, nl - nL);
        else
            supprimerLignesInternes(H + nl, nL - nl);
        nL = nl;
    }
    if (w != W) {
        if (w > W)
            insererColonnesInternes(W, w - W);
        else
            supprimerColonnesInternes(w, W - w);
        W = w;
    }
    if (nc != nC) {
        if (nc > nC)
            insererColonnesInternes(W + nC, nc - nC);
        else
            supprimerColonnesInternes(W + nc, nC - nc);
        nC = nc;
    }
}

// The internal insertions and deletions change the vectors and the spans;
// the caller sets H, nL, W, nC.
void ModeleGrille::insererLignesInternes(int i, int n)
{
    if (n <= 0)
        return;
    const int tc = colonnes();
    // Each row is a block of tc cells, so n rows are n * tc cells inserted at i * tc, and the
    // stride is unchanged.
    cellules.insert(qsizetype(i) * tc, qsizetype(n) * tc, Cellule{});
    styleLigne.insert(i, n, 0u);
    hauteurs.insert(i, n, -1);
    ligneCachee.insert(i, n, 0);
    ligneChoisie.insert(i, n, 0);
    // A merge anchored at or below i moves down. One that starts above i and reaches i grows by n.
    for (Fusion& f : fusions.modifier()) {
        if (f.i >= i)
            f.i += n;
        else if (f.i + f.nbI > i)
            f.nbI += n;
    }
}

void ModeleGrille::supprimerLignesInternes(int i, int n)
{
    if (n <= 0)
        return;
    const int tc = colonnes();
    cellules.remove(qsizetype(i) * tc, qsizetype(n) * tc);
    styleLigne.remove(i, n);
    hauteurs.remove(i, n);
    ligneCachee.remove(i, n);
    ligneChoisie.remove(i, n);
    // A merge anchored in the removed rows is dropped. One anchored below moves up. One that
    // starts above and reaches into the removed rows shrinks by the overlap: rows 2..5 with rows
    // 4..6 removed gives nbI -= min(6, 7) - 4, so 2 rows remain. A merge left as a single cell is
    // dropped.
    QVector<Fusion> restent;
    for (Fusion f : fusions) {
        const int fin = f.i + f.nbI;   // exclusive
        if (f.i >= i && f.i < i + n)
            continue;                   // anchor deleted
        if (f.i >= i + n)
            f.i -= n;
        else if (fin > i)
            f.nbI -= qMin(fin, i + n) - i;
        if (f.nbI >= 1 && (f.nbI > 1 || f.nbJ > 1))
            restent.append(f);
    }
    fusions = restent;
}

void ModeleGrille::insererColonnesInternes(int j, int n)
{
    if (n <= 0)
        return;
    const int tl = lignes();
    const int tc = colonnes();
    QVector<Cellule> nouveau;
    // Columns are not contiguous in the vector, so every row is copied into a new vector with n
    // empty cells at j.
    nouveau.reserve(qsizetype(tl) * (tc + n));
    for (int i = 0; i < tl; ++i) {
        const Cellule* ligne = cellules.constData() + qsizetype(i) * tc;
        for (int k = 0; k < j; ++k)
            nouveau.append(ligne[k]);
        for (int k = 0; k < n; ++k)
            nouveau.append(Cellule{});
        for (int k = j; k < tc; ++k)
            nouveau.append(ligne[k]);
    }
    cellules = std::move(nouveau);
    styleColonne.insert(j, n, 0u);
    largeurs.insert(j, n, -1);
    colonneCachee.insert(j, n, 0);
    fusionCol.insert(j, n, 0);
    // Merges are shifted or widened by the same rule as for rows, along j.
    for (Fusion& f : fusions.modifier()) {
        if (f.j >= j)
            f.j += n;
        else if (f.j + f.nbJ > j)
            f.nbJ += n;
    }
    // colonnes() grows when the caller updates W or nC; the stride used
    // above is the old one, the vector now has the new one.
}

void ModeleGrille::supprimerColonnesInternes(int j, int n)
{
    if (n <= 0)
        return;
    const int tl = lignes();
    const int tc = colonnes();
    QVector<Cellule> nouveau;
    nouveau.reserve(qsizetype(tl) * (tc - n));
    for (int i = 0; i < tl; ++i) {
        const Cellule* ligne = cellules.constData() + qsizetype(i) * tc;
        // Copies every cell of the row except the removed columns j..j+n-1.
        for (int k = 0; k < tc; ++k)
            if (k < j || k >= j + n)
                nouveau.append(ligne[k]);
    }
    cellules = std::move(nouveau);
    styleColonne.remove(j, n);
    largeurs.remove(j, n);
    colonneCachee.remove(j, n);
    fusionCol.remove(j, n);
    QVector<Fusion> restent;
    // Merges follow the same drop, shift and shrink rule as for rows, along j.
    for (Fusion f : fusions) {
        const int fin = f.j + f.nbJ;
        if (f.j >= j && f.j < j + n)
            continue;
        if (f.j >= j + n)
            f.j -= n;
        else if (fin > j)
            f.nbJ -= qMin(fin, j + n) - j;
        if (f.nbJ >= 1 && (f.nbI > 1 || f.nbJ > 1))
            restent.append(f);
    }
    fusions = restent;
}

// Equal formats share one index. Indices are never reused or removed, so an index stored in a cell
// stays valid and `styles` only grows.
quint32 ModeleGrille::interner(const FormatCellule& f)
{
    auto it = indexStyles.constFind(f);
    if (it != indexStyles.constEnd())
        return it.value();
    const quint32 k = static_cast<quint32>(styles.size());
    styles.append(f);
    indexStyles.insert(f, k);
    return k;
}

void ModeleGrille::appliquer(int i1, int j1, int i2, int j2, bool toutesLignes, bool toutesColonnes,
                             const FormatCellule& f)
{
    // Memo of old -> new style index for this one setting.
    QHash<quint32, quint32> avecF, sansF;
    auto poser = [&](quint32& k) {
        auto it = avecF.constFind(k);
        if (it != avecF.constEnd()) {
            k = it.value();
            return;
        }
        FormatCellule s = styles[k];
        s.appliquer(f);
        const quint32 n = interner(s);
        avecF.insert(k, n);
        k = n;
    };
    auto oter = [&](quint32& k) {
        // Style 0 is empty, so removing fields from it changes nothing.
        if (k == 0)
            return;
        auto it = sansF.constFind(k);
        if (it != sansF.constEnd()) {
            k = it.value();
            return;
        }
        FormatCellule s = styles[k];
        s.retirer(f);
        const quint32 n = interner(s);
        sansF.insert(k, n);
        k = n;
    };
    // i and j are sheet indices, header rows and columns included.
    auto styleDe = [&](int i, int j) -> quint32& { return cellules[qsizetype(i) * colonnes() + j].style; };

    if (toutesLignes && toutesColonnes) {
        // The whole sheet: f goes into the default style, and its fields are cleared from every
        // data column, data row and data cell so the default shows through.
        poser(styleDefaut);
        for (int j = W; j < colonnes(); ++j)
            oter(styleColonne[j]);
        for (int i = H; i < lignes(); ++i) {
            oter(styleLigne[i]);
            for (int j = W; j < colonnes(); ++j)
                oter(styleDe(i, j));
        }
    } else if (toutesLignes) {
        // Whole data columns j1..j2: the column's setting, and it replaces
        // what the cells or rows had (a row setting stays on the cells of
        // the other columns).
        for (int j = j1; j <= j2; ++j) {
            poser(styleColonne[j]);
            for (int i = H; i < lignes(); ++i) {
                oter(styleDe(i, j));
                // Layers stack as default, column, row, cell, so a row style that sets one of f's
                // fields would hide the new column setting. When removing f's fields from the
                // row's format changes it, the row sets at least one of them, and f is then put
                // back on the cell itself.
                if (styleLigne[i] != 0) {
                    FormatCellule commun = styles[styleLigne[i]];
                    FormatCellule garde = commun;
                    garde.retirer(f);
                    if (!(garde == commun))
                        poser(styleDe(i, j));
                }
            }
        }
    } else if (toutesColonnes) {
        for (int i = i1; i <= i2; ++i) {
            // Row styles sit above column styles, so the row's setting wins without touching the
            // columns. Its cells only lose f's fields.
            poser(styleLigne[i]);
            for (int j = W; j < colonnes(); ++j)
                oter(styleDe(i, j));
        }
    } else {
        for (int i = i1; i <= i2; ++i)
            for (int j = j1; j <= j2; ++j)
                poser(styleDe(i, j));
    }
}

const Apparence& ModeleGrille::apparence(int i, int j) const
{
    // The cache key is the four style indices in stacking order. Later layers win when merged
    // below.
    Cle cle{styleDefaut, styleColonne[j], styleLigne[i], cellule(i, j).style};
    if (estEntete(i, j)) {
        // Header cells: the header default, then their header row (over the
        // data columns) or header column (over the data rows).
        cle.a = styleEntete;
        // A header column over data rows takes that row... no: it takes its column style, and a
        // header row over data columns takes its row style. Corner cells take only the header
        // style and their own style.
        cle.b = (j < W && i >= H) ? styleColonne[j] : 0u;
        cle.c = (i < H && j >= W) ? styleLigne[i] : 0u;
    }
    auto it = cacheApparences.constFind(cle);
    if (it != cacheApparences.constEnd())
        return apparences[it.value()];

    // Every field gets a value here, so the dereferences of the optionals below always find one.
    FormatCellule f;
    const QFont base = grille->font();
    f.police = base.family();
    f.taille = base.pointSizeF() > 0 ? base.pointSizeF() : 8.25;
    f.gras = false;
    f.italique = false;
    f.souligne = false;
    f.barre = false;
    f.couleurTexte = 0;
    f.couleurFond = CouleurLong(Qt::white);
    f.alignement = AlignementH::Standard;
    f.alignementV = AlignementV::Centre;
    f.genre = GenreCellule::Texte;
    // A number cell shows a whole number unless its screen asks for decimals.
    f.decimales = 0;
    f.liste = QStringList();
    f.listeModifiable = false;
    f.multiligne = false;
    f.longueurMax = 0;
    f.verrouille = false;
    f.formatDate = FormatDate::Court;
    for (auto& b : f.bordures)
        b = Bordure{};
    f.appliquer(styles[cle.a]);
    f.appliquer(styles[cle.b]);
    f.appliquer(styles[cle.c]);
    f.appliquer(styles[cle.d]);

    Apparence a;
    a.format = f;
    a.police = base;
    a.police.setFamily(*f.police);
    // A size of zero or less falls back to 8.25 points.
    a.police.setPointSizeF(*f.taille > 0 ? *f.taille : 8.25);
    a.police.setBold(*f.gras);
    a.police.setItalic(*f.italique);
    a.police.setUnderline(*f.souligne);
    a.police.setStrikeOut(*f.barre);
    a.texte = CouleurQt(*f.couleurTexte);
    a.fond = CouleurQt(*f.couleurFond);
    Qt::Alignment al;
    switch (*f.alignement) {
    case AlignementH::Gauche: al = Qt::AlignLeft; break;
    case AlignementH::Centre: al = Qt::AlignHCenter; break;
    case AlignementH::Droite: al = Qt::AlignRight; break;
    case AlignementH::Standard:
        // Standard alignment puts numbers on the right and every other kind on the left.
        al = (*f.genre == GenreCellule::Nombre) ? Qt::AlignRight : Qt::AlignLeft;
        break;
    }
    switch (*f.alignementV) {
    case AlignementV::Haut: al |= Qt::AlignTop; break;
    case AlignementV::Centre: al |= Qt::AlignVCenter; break;
    case AlignementV::Bas: al |= Qt::AlignBottom; break;
    }
    a.alignement = al;
    a.pinceauTexte = QPen(a.texte);
    for (int k = 0; k < 4; ++k)
        a.pinceauxBordures[k] = PinceauBordure(*f.bordures[k], 1);
    apparences.append(a);
    cacheApparences.insert(cle, apparences.size() - 1);
    return apparences.last();
}

int ModeleGrille::indiceApparence(int i, int j) const
{
    const Apparence& a = apparence(i, j);
    // The index of the cached appearance, taken from its place in apparences. memoDessin uses it
    // as its k.
    return int(&a - apparences.constData());
}

const Fusion* ModeleGrille::fusionEn(int i, int j) const
{
    return fusions.en(i, j);
}

void ListeFusions::indexer() const
{
    // A counting sort by row: m_debuts[k]..m_debuts[k+1] is the slice of m_parLigne holding the
    // merges that cover row premiere + k, in list order. With A over rows 2..3 and B over row 3:
    // counts [0,1,2] become [0,1,3], so row 2 holds A and row 3 holds A then B.
    m_indexAJour = true;
    m_debuts.clear();
    m_parLigne.clear();
    if (m_liste.isEmpty())
        return;
    int premiere = INT_MAX, fin = 0;
    for (const Fusion& f : m_liste) {
        premiere = qMin(premiere, f.i);
        fin = qMax(fin, f.i + f.nbI);
    }
    m_premiere = premiere;
    // Counted by row, then placed (counting sort: the list order is kept).
    m_debuts.fill(0, fin - premiere + 1);
    for (const Fusion& f : m_liste)
        for (int i = f.i; i < f.i + f.nbI; ++i)
            ++m_debuts[i - premiere + 1];
    for (int k = 1; k < m_debuts.size(); ++k)
        m_debuts[k] += m_debuts[k - 1];
    m_parLigne.resize(m_debuts.last());
    QVector<int> places(m_debuts.begin(), m_debuts.end() - 1);
    for (int n = 0; n < m_liste.size(); ++n)
        for (int i = m_liste[n].i; i < m_liste[n].i + m_liste[n].nbI; ++i)
            m_parLigne[places[i - premiere]++] = n;
}

void ListeFusions::poser(const Fusion& f)
{
    // m_couverture lists, for each row, the merges that cover it. It is rebuilt only when marked
    // stale.
    auto couvrir = [this](int n) {
        const Fusion& a = m_liste[n];
        if (m_couverture.size() < a.i + a.nbI)
            m_couverture.resize(a.i + a.nbI);
        for (int k = a.i; k < a.i + a.nbI; ++k)
            m_couverture[k].append(n);
    };
    if (!m_couvertureAJour) {
        m_couverture.clear();
        for (int n = 0; n < m_liste.size(); ++n)
            couvrir(n);
        m_couvertureAJour = true;
    }
    auto chevauche = [&f](const Fusion& a) {
        return a.i < f.i + f.nbI && f.i < a.i + a.nbI && a.j < f.j + f.nbJ && f.j < a.j + a.nbJ;
    };
    bool touche = false;
    // Only rows the coverage reaches are scanned. A new merge below every existing one cannot
    // overlap any of them.
    for (int k = f.i; k < qMin<qsizetype>(f.i + f.nbI, m_couverture.size()) && !touche; ++k)
        for (int n : std::as_const(m_couverture[k]))
            touche = touche || chevauche(m_liste[n]);
    if (touche) {
        QVector<Fusion>& l = modifier();
        // Any merge that overlaps the new one is removed before it is added, so merges never
        // overlap.
        l.erase(std::remove_if(l.begin(), l.end(), chevauche), l.end());
    }
    m_liste.append(f);
    m_indexAJour = false;
    // Only while the coverage is still marked up to date is it extended for the new merge.
    if (m_couvertureAJour)
        couvrir(static_cast<int>(m_liste.size() - 1));
}

const Fusion* ListeFusions::en(int i, int j) const
{
    if (m_liste.isEmpty())
        return nullptr;
    if (!m_indexAJour)
        indexer();
    const int k = i - m_premiere;
    // Rows before the first merge, or past the last, have no slice.
    if (k < 0 || k + 1 >= m_debuts.size())
        return nullptr;
    // The first merge of the row that contains (i, j) is returned.
    for (int n = m_debuts[k]; n < m_debuts[k + 1]; ++n) {
        const Fusion& f = m_liste[m_parLigne[n]];
        if (f.contient(i, j))
            return &f;
    }
    return nullptr;
}

void ModeleGrille::recalculerFusionsColonnes()
{
    // Runs of equal, non-empty texts over at least two shown data rows become one-column merges in
    // fusionsAuto. A run that overlaps a merge of fusions in that column is left out.
    fusionsAuto.clear();
    // Runs of equal, non-empty texts among the shown data rows of each
    // merging column. Mode 2 keeps a run within the runs of the column to
    // its left.
    QVector<int> debutRun(lignes(), -1);   // run start of the previous merging column
    QVector<int> precedent;
    bool avecPrecedent = false;
    for (int j = W; j < colonnes(); ++j) {
        const int mode = fusionCol[j];
        // A column that does not merge breaks the chain, so mode 2 compares only with an adjacent
        // merging column.
        if (mode == 0) {
            avecPrecedent = false;
            continue;
        }
        QVector<int> runs(lignes(), -1);
        int debut = -1;
        auto fermer = [&](int fin) {   // fin exclusive
            if (debut >= 0 && fin - debut >= 2) {
                bool libre = true;
                for (const Fusion& f : fusions)
                    if (f.j <= j && j < f.j + f.nbJ && f.i < fin && debut < f.i + f.nbI)
                        libre = false;
                if (libre)
                    fusionsAuto.append(Fusion{debut, j, fin - debut, 1});
            }
        };
        for (int i = H; i < lignes(); ++i) {
            // A hidden row ends the current run, and a new run can start only after it.
            if (ligneCachee[i]) {
                fermer(i);
                debut = -1;
                continue;
            }
            const QString& t = cellule(i, j).texte;
            bool suite = debut >= 0 && !t.isEmpty() && t == cellule(debut, j).texte;
            // With A = x, x, y and B = 1, 1, 1 in mode 2, B merges rows 0..1 only, because row 2
            // starts another run in A. An empty cell of the previous column has -1 and never
            // continues a run.
            if (suite && mode == 2 && avecPrecedent)
                suite = precedent[i] >= 0 && precedent[i] == precedent[debut];
            if (!suite) {
                fermer(i);
                debut = t.isEmpty() ? -1 : i;
            }
            runs[i] = debut;
        }
        fermer(lignes());
        precedent = runs;
        avecPrecedent = true;
    }
}

void ModeleGrille::signalerDonnees(int i1, int j1, int i2, int j2)
{
    // Converts a sheet rectangle to model coordinates and clips it to the data part: with H = 1,
    // sheet rows 0..3 become model rows 0..2. Nothing is emitted when the rectangle misses the
    // data.
    const int r1 = qMax(i1, H) - H, r2 = i2 - H;
    const int c1 = qMax(j1, W) - W, c2 = j2 - W;
    if (r2 >= r1 && c2 >= c1 && r1 < nL && c1 < nC)
        emit dataChanged(index(r1, c1), index(qMin(r2, nL - 1), qMin(c2, nC - 1)));
}

void ModeleGrille::insererDonneesLignes(int r, int n)
{
    if (n <= 0)
        return;
    // When the grid asks for changes without model signals, it carries out the change through
    // changerStructure. Otherwise the usual begin/end pair surrounds the change.
    if (grille->changementSansSignal()) {
        grille->changerStructure(Qt::Vertical, r, n, true, [&] {
            insererLignesInternes(H + r, n);
            nL += n;
        });
        return;
    }
    beginInsertRows({}, r, r + n - 1);
    insererLignesInternes(H + r, n);
    nL += n;
    endInsertRows();
    // The grid is told after the change, as the current cell may now be hidden.
    grille->quitterCelluleMasquee();
}

void ModeleGrille::supprimerDonneesLignes(int r, int n)
{
    // n is cut to the rows that exist from r onward, and a negative start does nothing.
    n = qMin(n, nL - r);
    if (n <= 0 || r < 0)
        return;
    if (grille->changementSansSignal()) {
        grille->changerStructure(Qt::Vertical, r, n, false, [&] {
            supprimerLignesInternes(H + r, n);
            nL -= n;
        });
        return;
    }
    beginRemoveRows({}, r, r + n - 1);
    supprimerLignesInternes(H + r, n);
    nL -= n;
    endRemoveRows();
    grille->quitterCelluleMasquee();
}

void ModeleGrille::insererDonneesColonnes(int c, int n)
{
    if (n <= 0)
        return;
    if (grille->changementSansSignal()) {
        grille->changerStructure(Qt::Horizontal, c, n, true, [&] {
            insererColonnesInternes(W + c, n);
            nC += n;
        });
        return;
    }
    beginInsertColumns({}, c, c + n - 1);
    insererColonnesInternes(W + c, n);
    nC += n;
    endInsertColumns();
    grille->quitterCelluleMasquee();
}

void ModeleGrille::supprimerDonneesColonnes(int c, int n)
{
    // Same clamp as for rows, on the data columns.
    n = qMin(n, nC - c);
    if (n <= 0 || c < 0)
        return;
    if (grille->changementSansSignal()) {
        grille->changerStructure(Qt::Horizontal, c, n, false, [&] {
            supprimerColonnesInternes(W + c, n);
            nC -= n;
        });
        return;
    }
    beginRemoveColumns({}, c, c + n - 1);
    supprimerColonnesInternes(W + c, n);
    nC -= n;
    endRemoveColumns();
    grille->quitterCelluleMasquee();
}

const QString& ModeleGrille::texteEntete(int i, int j) const
{
    const Cellule& c = cellule(i, j);
    // A header with its own text, or one under a merge, shows that text.
    if (!c.texte.isEmpty() || fusionEn(i, j))
        return c.texte;
    int n = 0;
    TexteAutoEntete t = TexteAutoEntete::Vide;
    // Automatic texts are given only to the header row just above the data, over the data columns,
    // and to the header column just left of the data, over the data rows. With letters, the third
    // data column (j = W + 2) gets "C".
    if (i == H - 1 && j >= W) {
        n = j - W + 1;
        t = autoColonnes;
    } else if (j == W - 1 && i >= H) {
        n = i - H + 1;
        t = autoLignes;
    }
    if (n < 1 || t == TexteAutoEntete::Vide)
        return c.texte;   // empty
    // Made once for each number: painting the headers makes no text.
    QVector<QString>& textes = textesAuto[static_cast<int>(t)];
    if (textes.size() < n) {
        const int avant = int(textes.size());
        // The cache grows to max(n, twice its size), so painting headers builds each text once.
        textes.resize(qMax(n, 2 * avant));
        for (int k = avant; k < textes.size(); ++k)
            textes[k] = TexteAutoColonne(k + 1, t);
    }
    return textes[n - 1];
}

QString ModeleGrille::miseEnForme(const QString& texte, const FormatCellule& f) const
{
    if (texte.isEmpty())
        return texte;
    // A number accepts a comma or a point, is written with 0 to 15 decimals and shown with a
    // comma: "3.14159" with 2 decimals gives "3,14". Text that does not parse is shown unchanged.
    if (*f.genre == GenreCellule::Nombre) {
        QString s = texte.trimmed();
        s.replace(u',', u'.');
        bool ok = false;
        const double v = s.toDouble(&ok);
        if (!ok)
            return texte;
        QString r = QString::number(v, 'f', qBound(0, *f.decimales, 15));
        r.replace(u'.', u',');
        return r;
    }
    if (*f.genre == GenreCellule::Date && *f.formatDate == FormatDate::Long) {
        const QDate d = QDate::fromString(texte.trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid())
            return texte;
        // dayOfWeek runs from Monday as 1 to Sunday as 7, so % 7 sends Sunday to 0, "Dimanche".
        // The result is the day name, the two-digit day, the month name in lower case and the
        // year.
        return joursLongs.value(d.dayOfWeek() % 7) + u' ' + d.toString(QStringLiteral("dd")) + u' '
             + moisLongs.value(d.month() - 1).toLower() + u' ' + QString::number(d.year());
    }
    return texte;
}

QString ModeleGrille::texteAffiche(int i, int j) const
{
    const Cellule& c = cellule(i, j);
    // A header cell's automatic text is shown as it is; a text of its own
    // follows the cell's format like any other (totals rows in the headers).
    if (c.texte.isEmpty())
        return estEntete(i, j) ? texteEntete(i, j) : c.texte;
    return miseEnForme(c.texte, apparence(i, j).format);
}

MemoDessin* ModeleGrille::memoDessin(int i, int j, int k) const
{
    const bool entete = estEntete(i, j);
    const Cellule& c = cellule(i, j);
    const QString& source = entete ? texteEntete(i, j) : c.texte;
    if (source.isEmpty())
        return nullptr;
    // The key packs generationDessins into the high 32 bits and the appearance index into the low
    // 32. Raising the generation makes every memo stale at once.
    const quint64 cle = (quint64(generationDessins) << 32) | quint32(k);
    MemoDessin* m = c.memo.get();
    // The memo holds a copy of the text it was made from: a text changed
    // since has other data (a change in place would have detached it).
    if (m && m->cle == cle && m->source.size() == source.size() && m->source.constData() == source.constData())
        return m;
    if (!m) {
        c.memo = std::make_unique<MemoDessin>();
        m = c.memo.get();
    }
    m->source = source;
    m->cle = cle;
    m->affiche = entete && c.texte.isEmpty() ? source : miseEnForme(source, apparences[k].format);
    if (m->affiche.contains(u'\r'))
        m->affiche.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // The layout is cleared, to be rebuilt for the new text.
    m->mise.reset();
    return m;
}
