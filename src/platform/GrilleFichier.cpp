// The grid's own file format: whole grids saved and loaded under the names
// the program gives them (".SS7" layouts and sheets, ".kv3" exchange files,
// the scratch copies of the exports).
//
// All numbers are little-endian. A file is:
//
//   offset 0   8 bytes  "PELGRIL" followed by the byte 0x1A
//          8   u16      version of the format (1)
//         10   u16      flags: bit 0 = data only (texts and tags, no formats)
//         12   u32      length L of the body
//         16   L bytes  body: a run of sections
//
// A section is a 4-character name, a u32 length N and N bytes. A reader
// skips the sections it does not know (a later version may add some) and
// refuses a file whose lengths run past their container, whose counts or
// coordinates lie outside the grid, or whose version is newer than its own.
// A text is a u32 byte count and that many bytes of UTF-8.
//
//   "DIMS"  i32 header rows H, header columns W, data rows, data columns
//   "CELL"  u32 n, then n times: u32 row i, u32 column j, text, tag
//           (internal coordinates: header rows first, then data rows;
//           only cells holding a text or a tag are written)
//   "STYL"  u32 n formats (index 0 is the empty one), each: u32 mask of
//           the settings present, then each present setting in this order:
//           font name (text), size (f64), bold, italic, underline, strike
//           (u8 each), text colour, background (i32), horizontal and
//           vertical alignment, kind (u8), decimals (i32), list (u32 count
//           and texts), editable list, multi-line (u8), maximum length
//           (i32), locked (u8), date form (u8), four borders left, top,
//           right, bottom (i32 style, i32 colour each)
//   "FMTC"  u32 n, then n times: u32 i, u32 j, u32 format of the cell
//   "FMTL"  u32 n, then the format of each row (u32), header rows included
//   "FMTK"  u32 n, then the format of each column (u32)
//   "DEFT"  u32 format of every data cell, u32 format of every header cell
//   "TAIL"  i32 default row height, column width, header row height,
//           header column width (twips); u32 n and n row heights; u32 n and
//           n column widths (i32 twips, -1 the default)
//   "CACH"  u32 n and n bytes (hidden rows); u32 n and n bytes (columns)
//   "FUSI"  u32 n spans: i32 row, column, rows, columns each
//   "FCOL"  u32 n and n bytes: merging of equal cells per column (0, 1, 2)
//   "OPTS"  u8 automatic column headers, automatic row headers, column
//           headers shown, row headers shown, grid lines shown; i32 colour
//           of the grid lines; u8 sort by header click; i32 rows shown,
//           columns shown; then, in files written since they came, u8
//           vertical grid lines shown (the earlier byte then tells the
//           horizontal ones) and u8 background under the grid lines
//
// A data-only file holds DIMS and CELL: loading it sets the size and the
// texts and tags, and keeps the formats the grid has.

#include "platform/Grille.h"

#include "core/Erreur.h"
#include "core/FichierSur.h"
#include "core/FichiersEtrangers.h"
#include "platform/ModeleGrille.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace {

constexpr char Magique[8] = {'P', 'E', 'L', 'G', 'R', 'I', 'L', '\x1A'};
constexpr quint16 Version = 1;
constexpr int ErreurFormat = 321;

Erreur abime(const QString& quoi)
{
    return Erreur(ErreurFormat, QStringLiteral("Format de fichier non valide (%1)").arg(quoi));
}

class Ecrivain
{
public:
    void u8(int v) { m_o.append(static_cast<char>(v)); }
    void u16(quint16 v) { char b[2]; qToLittleEndian(v, b); m_o.append(b, 2); }
    void u32(quint32 v) { char b[4]; qToLittleEndian(v, b); m_o.append(b, 4); }
    void i32(qint32 v) { u32(static_cast<quint32>(v)); }
    void f64(double v) { quint64 x; memcpy(&x, &v, 8); char b[8]; qToLittleEndian(x, b); m_o.append(b, 8); }
    void texte(const QString& t) { const QByteArray u = t.toUtf8(); u32(u.size()); m_o.append(u); }
    void section(const char* nom, const Ecrivain& contenu)
    {
        m_o.append(nom, 4);
        u32(contenu.m_o.size());
        m_o.append(contenu.m_o);
    }
    void ajouter(const Ecrivain& e) { m_o.append(e.m_o); }
    const QByteArray& octets() const { return m_o; }

private:
    QByteArray m_o;
};

class Lecteur
{
public:
    Lecteur(const char* d, qsizetype n) : m_d(d), m_n(n) {}
    bool fini() const { return m_p >= m_n; }
    const char* prendre(qsizetype k)
    {
        if (k < 0 || k > m_n - m_p)
            throw abime(QStringLiteral("fin inattendue"));
        const char* r = m_d + m_p;
        m_p += k;
        return r;
    }
    int u8() { return static_cast<unsigned char>(*prendre(1)); }
    quint16 u16() { return qFromLittleEndian<quint16>(prendre(2)); }
    quint32 u32() { return qFromLittleEndian<quint32>(prendre(4)); }
    qint32 i32() { return static_cast<qint32>(u32()); }
    double f64()
    {
        const quint64 x = qFromLittleEndian<quint64>(prendre(8));
        double v;
        memcpy(&v, &x, 8);
        return v;
    }
    QString texte()
    {
        const quint32 n = u32();
        return QString::fromUtf8(prendre(qsizetype(n)), qsizetype(n));
    }
    // A count of elements of at least `taille` bytes each: never more than
    // what the bytes left can hold.
    quint32 nombre(int taille)
    {
        const quint32 n = u32();
        if (qsizetype(n) * taille > m_n - m_p)
            throw abime(QStringLiteral("nombre d'éléments"));
        return n;
    }

private:
    const char* m_d;
    qsizetype m_n;
    qsizetype m_p = 0;
};

enum Champ : quint32 {
    FPolice = 1u << 0, FTaille = 1u << 1, FGras = 1u << 2, FItalique = 1u << 3, FSouligne = 1u << 4,
    FBarre = 1u << 5, FCouleurTexte = 1u << 6, FCouleurFond = 1u << 7, FAlignement = 1u << 8,
    FAlignementV = 1u << 9, FGenre = 1u << 10, FDecimales = 1u << 11, FListe = 1u << 12,
    FListeModifiable = 1u << 13, FMultiligne = 1u << 14, FLongueurMax = 1u << 15, FVerrouille = 1u << 16,
    FFormatDate = 1u << 17, FBordure0 = 1u << 18,   // four bits, 18..21
};

void EcrireFormat(Ecrivain& e, const FormatCellule& f)
{
    quint32 m = 0;
    m |= f.police ? quint32(FPolice) : 0u;
    m |= f.taille ? quint32(FTaille) : 0u;
    m |= f.gras ? quint32(FGras) : 0u;
    m |= f.italique ? quint32(FItalique) : 0u;
    m |= f.souligne ? quint32(FSouligne) : 0u;
    m |= f.barre ? quint32(FBarre) : 0u;
    m |= f.couleurTexte ? quint32(FCouleurTexte) : 0u;
    m |= f.couleurFond ? quint32(FCouleurFond) : 0u;
    m |= f.alignement ? quint32(FAlignement) : 0u;
    m |= f.alignementV ? quint32(FAlignementV) : 0u;
    m |= f.genre ? quint32(FGenre) : 0u;
    m |= f.decimales ? quint32(FDecimales) : 0u;
    m |= f.liste ? quint32(FListe) : 0u;
    m |= f.listeModifiable ? quint32(FListeModifiable) : 0u;
    m |= f.multiligne ? quint32(FMultiligne) : 0u;
    m |= f.longueurMax ? quint32(FLongueurMax) : 0u;
    m |= f.verrouille ? quint32(FVerrouille) : 0u;
    m |= f.formatDate ? quint32(FFormatDate) : 0u;
    for (int k = 0; k < 4; ++k)
        m |= f.bordures[k] ? (quint32(FBordure0) << k) : 0u;
    e.u32(m);
    if (f.police) e.texte(*f.police);
    if (f.taille) e.f64(*f.taille);
    if (f.gras) e.u8(*f.gras);
    if (f.italique) e.u8(*f.italique);
    if (f.souligne) e.u8(*f.souligne);
    if (f.barre) e.u8(*f.barre);
    if (f.couleurTexte) e.i32(*f.couleurTexte);
    if (f.couleurFond) e.i32(*f.couleurFond);
    if (f.alignement) e.u8(static_cast<int>(*f.alignement));
    if (f.alignementV) e.u8(static_cast<int>(*f.alignementV));
    if (f.genre) e.u8(static_cast<int>(*f.genre));
    if (f.decimales) e.i32(*f.decimales);
    if (f.liste) {
        e.u32(f.liste->size());
        for (const QString& t : *f.liste)
            e.texte(t);
    }
    if (f.listeModifiable) e.u8(*f.listeModifiable);
    if (f.multiligne) e.u8(*f.multiligne);
    if (f.longueurMax) e.i32(*f.longueurMax);
    if (f.verrouille) e.u8(*f.verrouille);
    if (f.formatDate) e.u8(static_cast<int>(*f.formatDate));
    for (const auto& b : f.bordures)
        if (b) {
            e.i32(b->style);
            e.i32(b->couleur);
        }
}

template <class E> E Enumere(int v, int max)
{
    if (v < 0 || v > max)
        throw abime(QStringLiteral("valeur de format"));
    return static_cast<E>(v);
}

FormatCellule LireFormat(Lecteur& l)
{
    FormatCellule f;
    const quint32 m = l.u32();
    if (m & ~((FBordure0 << 4) - 1))
        throw abime(QStringLiteral("format inconnu"));
    if (m & FPolice) f.police = l.texte();
    if (m & FTaille) f.taille = qBound(1.0, l.f64(), 400.0);
    if (m & FGras) f.gras = l.u8() != 0;
    if (m & FItalique) f.italique = l.u8() != 0;
    if (m & FSouligne) f.souligne = l.u8() != 0;
    if (m & FBarre) f.barre = l.u8() != 0;
    if (m & FCouleurTexte) f.couleurTexte = l.i32() & 0xFFFFFF;
    if (m & FCouleurFond) f.couleurFond = l.i32() & 0xFFFFFF;
    if (m & FAlignement) f.alignement = Enumere<AlignementH>(l.u8(), 3);
    if (m & FAlignementV) f.alignementV = Enumere<AlignementV>(l.u8(), 2);
    if (m & FGenre) f.genre = Enumere<GenreCellule>(l.u8(), 5);
    if (m & FDecimales) f.decimales = qBound(0, l.i32(), 15);
    if (m & FListe) {
        const quint32 n = l.nombre(4);
        QStringList t;
        for (quint32 k = 0; k < n; ++k)
            t.append(l.texte());
        f.liste = t;
    }
    if (m & FListeModifiable) f.listeModifiable = l.u8() != 0;
    if (m & FMultiligne) f.multiligne = l.u8() != 0;
    if (m & FLongueurMax) f.longueurMax = qMax(0, l.i32());
    if (m & FVerrouille) f.verrouille = l.u8() != 0;
    if (m & FFormatDate) f.formatDate = Enumere<FormatDate>(l.u8(), 1);
    for (int k = 0; k < 4; ++k)
        if (m & (FBordure0 << k)) {
            Bordure b;
            b.style = qBound(0, l.i32(), 15);
            b.couleur = l.i32() & 0xFFFFFF;
            f.bordures[k] = b;
        }
    return f;
}

// Everything a file holds, read completely before the grid is touched.
struct Contenu
{
    bool donneesSeulement = false;
    int H = 1, W = 1, nL = 0, nC = 0;
    QVector<Cellule> cellules;
    QVector<FormatCellule> styles;
    QVector<quint32> styleLigne, styleColonne;
    quint32 styleDefaut = 0, styleEntete = 0;
    bool avecStyleEntete = false;
    int tailles[4] = {285, 1200, 285, 500};
    QVector<int> hauteurs, largeurs;
    QVector<char> ligneCachee, colonneCachee;
    QVector<Fusion> fusions;
    QVector<quint8> fusionCol;
    bool avecOptions = false;
    int autoColonnes = 1, autoLignes = 2;
    bool entetesColonnes = true, entetesLignes = true, quadrillage = true, triParEntete = false;
    bool quadrillageV = true, fondSousQuadrillage = true;
    qint32 couleurQuadrillage = 0xC0C0C0;
    int lignesAffichees = 0, colonnesAffichees = 0;
};

} // namespace

void Grille::enregistrer(const QString& chemin, bool donneesSeulement) const
{
    const ModeleGrille& m = *m_modele;
    Ecrivain corps;
    {
        Ecrivain s;
        s.i32(m.H);
        s.i32(m.W);
        s.i32(m.nL);
        s.i32(m.nC);
        corps.section("DIMS", s);
    }
    {
        Ecrivain s;
        quint32 n = 0;
        Ecrivain cellules;
        for (int i = 0; i < m.lignes(); ++i)
            for (int j = 0; j < m.colonnes(); ++j) {
                const Cellule& c = m.cellule(i, j);
                if (c.texte.isEmpty() && c.tag.isEmpty())
                    continue;
                cellules.u32(i);
                cellules.u32(j);
                cellules.texte(c.texte);
                cellules.texte(c.tag);
                ++n;
            }
        s.u32(n);
        s.ajouter(cellules);
        corps.section("CELL", s);
    }
    if (!donneesSeulement) {
        Ecrivain s;
        s.u32(m.styles.size());
        for (const FormatCellule& f : m.styles)
            EcrireFormat(s, f);
        corps.section("STYL", s);

        Ecrivain c;
        quint32 n = 0;
        Ecrivain liste;
        for (int i = 0; i < m.lignes(); ++i)
            for (int j = 0; j < m.colonnes(); ++j)
                if (const quint32 k = m.cellule(i, j).style) {
                    liste.u32(i);
                    liste.u32(j);
                    liste.u32(k);
                    ++n;
                }
        c.u32(n);
        c.ajouter(liste);
        corps.section("FMTC", c);

        Ecrivain l;
        l.u32(m.styleLigne.size());
        for (quint32 k : m.styleLigne)
            l.u32(k);
        corps.section("FMTL", l);
        Ecrivain k;
        k.u32(m.styleColonne.size());
        for (quint32 v : m.styleColonne)
            k.u32(v);
        corps.section("FMTK", k);
        Ecrivain d;
        d.u32(m.styleDefaut);
        d.u32(m.styleEntete);
        corps.section("DEFT", d);

        Ecrivain t;
        t.i32(m.hauteurDefaut);
        t.i32(m.largeurDefaut);
        t.i32(m.hauteurEnteteDefaut);
        t.i32(m.largeurEnteteDefaut);
        t.u32(m.hauteurs.size());
        for (int v : m.hauteurs)
            t.i32(v);
        t.u32(m.largeurs.size());
        for (int v : m.largeurs)
            t.i32(v);
        corps.section("TAIL", t);

        Ecrivain h;
        h.u32(m.ligneCachee.size());
        for (char v : m.ligneCachee)
            h.u8(v ? 1 : 0);
        h.u32(m.colonneCachee.size());
        for (char v : m.colonneCachee)
            h.u8(v ? 1 : 0);
        corps.section("CACH", h);

        Ecrivain f;
        f.u32(m.fusions.size());
        for (const Fusion& x : m.fusions) {
            f.i32(x.i);
            f.i32(x.j);
            f.i32(x.nbI);
            f.i32(x.nbJ);
        }
        corps.section("FUSI", f);

        Ecrivain fc;
        fc.u32(m.fusionCol.size());
        for (quint8 v : m.fusionCol)
            fc.u8(v);
        corps.section("FCOL", fc);

        Ecrivain o;
        o.u8(static_cast<int>(m.autoColonnes));
        o.u8(static_cast<int>(m.autoLignes));
        o.u8(m.entetesColonnesVisibles);
        o.u8(m.entetesLignesVisibles);
        o.u8(m.quadrillage);
        o.i32(m.couleurQuadrillage);
        o.u8(m_triParEntete);
        o.i32(m_lignesAffichees);
        o.i32(m_colonnesAffichees);
        o.u8(m.quadrillageV);
        o.u8(m.fondSousQuadrillage);
        corps.section("OPTS", o);
    }

    QByteArray o(Magique, 8);
    char b[4];
    qToLittleEndian(Version, b);
    o.append(b, 2);
    qToLittleEndian(static_cast<quint16>(donneesSeulement ? 1 : 0), b);
    o.append(b, 2);
    qToLittleEndian(static_cast<quint32>(corps.octets().size()), b);
    o.append(b, 4);
    o.append(corps.octets());

    // Written beside and renamed over: a link standing there is replaced,
    // never written through, and a failed save leaves the old grid whole.
    EcrireFichierEntier(chemin, o);
}

namespace {

// Far above the largest grid the screens make (a phase of a thousand
// matches, the lists of every player), and low enough that a few bytes
// asking for an empty grid of millions of rows cannot hold the program for
// long nor take a gigabyte.
constexpr qint64 MaxCellules = 2'000'000;

} // namespace

void Grille::charger(const QString& chemin)
{
    if (!QFile::exists(chemin))
        throw Erreur(Erreur::FichierIntrouvable, QStringLiteral("Fichier introuvable : %1").arg(chemin));
    // A plain file only (a pipe or a device would never end), never read
    // through a link, and refused unread beyond what a grid can take.
    const QByteArray o = LireFichierSansEcrire(chemin, 512LL * 1024 * 1024);
    if (o.size() < 16 || memcmp(o.constData(), Magique, 8) != 0)
        throw abime(QStringLiteral("ce n'est pas une grille"));
    Lecteur tete(o.constData() + 8, 8);
    const quint16 version = tete.u16();
    const quint16 drapeaux = tete.u16();
    const quint32 longueur = tete.u32();
    if (version == 0 || version > Version)
        throw abime(QStringLiteral("version %1").arg(version));
    if (qsizetype(longueur) != o.size() - 16)
        throw abime(QStringLiteral("longueur"));

    Contenu c;
    c.donneesSeulement = drapeaux & 1;
    bool dims = false;
    Lecteur corps(o.constData() + 16, longueur);
    auto lignes = [&] { return c.H + c.nL; };
    auto colonnes = [&] { return c.W + c.nC; };
    while (!corps.fini()) {
        const QByteArray nom(corps.prendre(4), 4);
        const quint32 n = corps.u32();
        Lecteur l(corps.prendre(qsizetype(n)), n);
        if (nom == "DIMS") {
            c.H = l.i32();
            c.W = l.i32();
            c.nL = l.i32();
            c.nC = l.i32();
            if (c.H < 0 || c.H > 100 || c.W < 0 || c.W > 100 || c.nL < 0 || c.nL > 1000000 || c.nC < 0
                || c.nC > 10000 || qint64(lignes()) * colonnes() > MaxCellules)
                throw abime(QStringLiteral("dimensions"));
            c.cellules.resize(qsizetype(lignes()) * colonnes());
            c.styleLigne.fill(0, lignes());
            c.styleColonne.fill(0, colonnes());
            c.hauteurs.fill(-1, lignes());
            c.largeurs.fill(-1, colonnes());
            c.ligneCachee.fill(0, lignes());
            c.colonneCachee.fill(0, colonnes());
            c.fusionCol.fill(0, colonnes());
            dims = true;
            continue;
        }
        if (!dims)
            throw abime(QStringLiteral("dimensions absentes"));
        auto position = [&](quint32 i, quint32 j) -> qsizetype {
            if (i >= quint32(lignes()) || j >= quint32(colonnes()))
                throw abime(QStringLiteral("cellule hors de la grille"));
            return qsizetype(i) * colonnes() + j;
        };
        auto vecteur = [&](auto& v, int attendu, auto lire) {
            const quint32 k = l.nombre(1);
            if (int(k) != attendu)
                throw abime(QString::fromLatin1(nom));
            for (quint32 x = 0; x < k; ++x)
                v[x] = lire();
        };
        if (nom == "CELL") {
            const quint32 k = l.nombre(16);
            for (quint32 x = 0; x < k; ++x) {
                const quint32 i = l.u32(), j = l.u32();
                Cellule& cel = c.cellules[position(i, j)];
                cel.texte = l.texte();
                cel.tag = l.texte();
            }
        } else if (c.donneesSeulement) {
            continue;
        } else if (nom == "STYL") {
            const quint32 k = l.nombre(4);
            for (quint32 x = 0; x < k; ++x)
                c.styles.append(LireFormat(l));
            if (c.styles.isEmpty() || !c.styles[0].vide())
                throw abime(QStringLiteral("formats"));
        } else if (nom == "FMTC") {
            const quint32 k = l.nombre(12);
            for (quint32 x = 0; x < k; ++x) {
                const quint32 i = l.u32(), j = l.u32();
                c.cellules[position(i, j)].style = l.u32();
            }
        } else if (nom == "FMTL") {
            vecteur(c.styleLigne, lignes(), [&] { return l.u32(); });
        } else if (nom == "FMTK") {
            vecteur(c.styleColonne, colonnes(), [&] { return l.u32(); });
        } else if (nom == "DEFT") {
            c.styleDefaut = l.u32();
            c.styleEntete = l.u32();
            c.avecStyleEntete = true;
        } else if (nom == "TAIL") {
            for (int& t : c.tailles)
                t = qBound(0, l.i32(), 100000);
            vecteur(c.hauteurs, lignes(), [&] { return qBound(-1, l.i32(), 32000); });
            vecteur(c.largeurs, colonnes(), [&] { return qBound(-1, l.i32(), 100000); });
        } else if (nom == "CACH") {
            vecteur(c.ligneCachee, lignes(), [&] { return char(l.u8() != 0); });
            vecteur(c.colonneCachee, colonnes(), [&] { return char(l.u8() != 0); });
        } else if (nom == "FUSI") {
            const quint32 k = l.nombre(16);
            for (quint32 x = 0; x < k; ++x) {
                Fusion f{l.i32(), l.i32(), l.i32(), l.i32()};
                const bool enteteL = f.i < c.H, enteteC = f.j < c.W;
                const int iMax = enteteL ? c.H : lignes(), jMax = enteteC ? c.W : colonnes();
                if (f.i < 0 || f.j < 0 || f.nbI < 1 || f.nbJ < 1 || f.i + qint64(f.nbI) > iMax
                    || f.j + qint64(f.nbJ) > jMax)
                    throw abime(QStringLiteral("fusion"));
                c.fusions.append(f);
            }
        } else if (nom == "FCOL") {
            vecteur(c.fusionCol, colonnes(), [&] { return quint8(qBound(0, l.u8(), 2)); });
        } else if (nom == "OPTS") {
            c.autoColonnes = qBound(0, l.u8(), 2);
            c.autoLignes = qBound(0, l.u8(), 2);
            c.entetesColonnes = l.u8() != 0;
            c.entetesLignes = l.u8() != 0;
            c.quadrillage = l.u8() != 0;
            c.couleurQuadrillage = l.i32() & 0xFFFFFF;
            c.triParEntete = l.u8() != 0;
            c.lignesAffichees = qBound(0, l.i32(), 1000000);
            c.colonnesAffichees = qBound(0, l.i32(), 10000);
            c.quadrillageV = c.quadrillage;
            if (!l.fini()) {
                c.quadrillageV = l.u8() != 0;
                c.fondSousQuadrillage = l.u8() != 0;
            }
            c.avecOptions = true;
        }
    }
    if (!dims)
        throw abime(QStringLiteral("dimensions absentes"));
    if (!c.donneesSeulement) {
        if (c.styles.isEmpty())
            c.styles.append(FormatCellule{});
        auto verifier = [&](quint32 k) {
            if (k >= quint32(c.styles.size()))
                throw abime(QStringLiteral("format inconnu"));
        };
        for (const Cellule& cel : c.cellules)
            verifier(cel.style);
        for (quint32 k : c.styleLigne)
            verifier(k);
        for (quint32 k : c.styleColonne)
            verifier(k);
        verifier(c.styleDefaut);
        verifier(c.styleEntete);
    }

    // Everything was read: the grid takes it.
    quitterEdition(false);
    finirReinitialisation();
    ModeleGrille& m = *m_modele;
    m.debutReinitialisation();
    if (c.donneesSeulement) {
        // Texts and tags over the formats the grid has.
        m.redimensionner(c.H, c.W, c.nL, c.nC);
        for (int i = 0; i < m.lignes(); ++i)
            for (int j = 0; j < m.colonnes(); ++j) {
                Cellule& cel = m.cellule(i, j);
                const Cellule& lu = c.cellules[qsizetype(i) * (c.W + c.nC) + j];
                cel.texte = lu.texte;
                cel.tag = lu.tag;
            }
    } else {
        m.H = c.H;
        m.W = c.W;
        m.nL = c.nL;
        m.nC = c.nC;
        m.cellules = c.cellules;
        // A file without the headers' format keeps the grid's own, interned
        // again among the formats read.
        const FormatCellule entete = m.styles.value(m.styleEntete);
        m.styles.clear();
        m.indexStyles.clear();
        // Formats are interned again: equal ones read as one.
        QVector<quint32> nouveaux;
        for (const FormatCellule& f : c.styles) {
            auto it = m.indexStyles.constFind(f);
            if (it != m.indexStyles.constEnd()) {
                nouveaux.append(it.value());
            } else {
                nouveaux.append(m.styles.size());
                m.indexStyles.insert(f, m.styles.size());
                m.styles.append(f);
            }
        }
        for (Cellule& cel : m.cellules)
            cel.style = nouveaux[cel.style];
        m.styleLigne = c.styleLigne;
        for (quint32& k : m.styleLigne)
            k = nouveaux[k];
        m.styleColonne = c.styleColonne;
        for (quint32& k : m.styleColonne)
            k = nouveaux[k];
        m.styleDefaut = nouveaux[c.styleDefaut];
        m.styleEntete = c.avecStyleEntete ? nouveaux[c.styleEntete] : m.interner(entete);
        m.hauteurDefaut = c.tailles[0];
        m.largeurDefaut = c.tailles[1];
        m.hauteurEnteteDefaut = c.tailles[2];
        m.largeurEnteteDefaut = c.tailles[3];
        m.hauteurs = c.hauteurs;
        m.largeurs = c.largeurs;
        m.ligneCachee = c.ligneCachee;
        m.ligneChoisie.fill(0, m.lignes());
        m.colonneCachee = c.colonneCachee;
        m.fusions = c.fusions;
        m.fusionCol = c.fusionCol;
        if (c.avecOptions) {
            m.autoColonnes = static_cast<TexteAutoEntete>(c.autoColonnes);
            m.autoLignes = static_cast<TexteAutoEntete>(c.autoLignes);
            m.entetesColonnesVisibles = c.entetesColonnes;
            m.entetesLignesVisibles = c.entetesLignes;
            m.quadrillage = c.quadrillage;
            m.quadrillageV = c.quadrillageV;
            m.fondSousQuadrillage = c.fondSousQuadrillage;
            m.couleurQuadrillage = c.couleurQuadrillage;
            m_triParEntete = c.triParEntete;
            m_lignesAffichees = c.lignesAffichees;
            m_colonnesAffichees = c.colonnesAffichees;
        }
        m.oublierApparences();
    }
    m.finReinitialisation();
    rafraichirVue();
}
