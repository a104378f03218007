/*
 * Keeps, for each window, a description of its background in a hidden child object that filters
 * the window's paint events: a colour, the window's own picture, and a list of traces drawn over
 * them. Each change bumps a version number. At the next paint, the whole description is redrawn
 * into a picture of the window's device size, first looked up in a cache shared by all windows.
 * That cache is keyed by size, ratio, colour, picture and traces. The picture is then copied into
 * each rectangle of the painted region. The public routines only edit the description and ask for
 * a repaint.
 */
#include "platform/Fonds.h"

#include "core/Chemins.h"
#include "core/Erreur.h"
#include "core/Etape.h"
#include "core/Textes.h"
#include "core/Textures.h"
#include "core/Valeurs.h"
#include "platform/Images.h"

#include <QApplication>
#include <QCache>
#include <QDataStream>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>

#include <optional>
#include <variant>

namespace {

// What was drawn over a background, repainted in order at every paint.
struct Degrade { int direction; qint32 debut, fin; };
struct Contours { int r1, g1, b1, r2, g2, b2, dx, dh, db; };
struct ImageCentree { QPixmap image; };
struct ImageEtiree { QPixmap image; };
struct Mosaique { QPixmap image; };
using Trace = std::variant<Degrade, Contours, ImageCentree, ImageEtiree, Mosaique>;

// These writers build the shared cache key. Numbers go in as they are and pictures by their cache
// key, so two traces of the same pixmap give the same key without writing any pixels.
QDataStream& operator<<(QDataStream& d, const Degrade& t) { return d << t.direction << t.debut << t.fin; }
QDataStream& operator<<(QDataStream& d, const Contours& t)
{
    return d << t.r1 << t.g1 << t.b1 << t.r2 << t.g2 << t.b2 << t.dx << t.dh << t.db;
}
QDataStream& operator<<(QDataStream& d, const ImageCentree& t) { return d << t.image.cacheKey(); }
QDataStream& operator<<(QDataStream& d, const ImageEtiree& t) { return d << t.image.cacheKey(); }
QDataStream& operator<<(QDataStream& d, const Mosaique& t) { return d << t.image.cacheKey(); }

// Backgrounds already drawn, shared by every window: windows of one size
// showing the same colour, pictures and drawings copy one picture instead of
// drawing it again. The key holds all of these, so a new picture, colour or
// size is drawn anew. Cost in KiB: a few full-screen backgrounds.
QCache<QByteArray, QPixmap>& fondsDessines()
{
    // The maximum cost is 65536 KiB, so about eight 1920 × 1080 backgrounds of 8100 KiB each fit
    // before the least recently used are dropped.
    static QCache<QByteArray, QPixmap> fonds(64 * 1024);
    return fonds;
}

// The background of one window, painted before the window paints itself.
class FondFenetre final : public QObject
{
public:
    // Parented to the window, so it is deleted with it, and installed as its event filter so it
    // draws before the window's own paint.
    explicit FondFenetre(QWidget* fenetre) : QObject(fenetre), m_fenetre(fenetre)
    {
        setObjectName(QStringLiteral("FondFenetre"));
        fenetre->installEventFilter(this);
    }

    // Finds the direct child named "FondFenetre" or creates one. Getters that go through here,
    // such as ImageFenetre, therefore create it as a side effect.
    static FondFenetre* de(QWidget* w)
    {
        if (auto* f = w->findChild<FondFenetre*>(QStringLiteral("FondFenetre"), Qt::FindDirectChildrenOnly))
            return f;
        return new FondFenetre(w);
    }

    std::optional<QColor> couleur;
    QPixmap image;

    // Bumping the version makes the next paint redraw instead of reusing the window's cached
    // picture.
    void effacerTraces()
    {
        m_traces.clear();
        ++m_version;
    }
    // A centred picture is drawn over what is there; anything else covers
    // the whole window and replaces what was drawn before.
    void tracer(Trace t)
    {
        // For example, a tiled picture followed by a centred one keeps both, in that order; a
        // centred picture followed by a gradient keeps only the gradient.
        if (std::holds_alternative<ImageCentree>(t))
            std::erase_if(m_traces, [](const Trace& x) { return std::holds_alternative<ImageCentree>(x); });
        else
            m_traces.clear();
        m_traces.push_back(std::move(t));
        ++m_version;
        m_fenetre->update();
    }

    // Layers in order: the colour fills the whole rectangle, the own picture sits unscaled at the
    // top left over it, then each trace in the order it was added.
    void peindre(QPainter& p) const
    {
        const QRect r = m_fenetre->rect();
        if (couleur)
            p.fillRect(r, *couleur);
        if (!image.isNull())
            p.drawPixmap(0, 0, image);
        for (const Trace& t : m_traces)
            std::visit([&](const auto& x) { peindre(p, r, x); }, t);
    }

protected:
    bool eventFilter(QObject* objet, QEvent* e) override
    {
        if (objet == m_fenetre && e->type() == QEvent::Paint) {
            // The background is drawn once for each size and change, then
            // copied: a label changing many times a second repaints only its
            // own place.
            const qreal ratio = m_fenetre->devicePixelRatioF();
            // The cached picture is in device pixels. A 400 × 300 window at ratio 2 gives 800 ×
            // 600, and the ratio stored on the pixmap paints it back at 400 × 300.
            const QSize taille = m_fenetre->size() * ratio;
            // m_versionCache starts at the largest quint64, so the first paint always draws.
            if (m_cache.size() != taille || m_versionCache != m_version) {
                m_cache = dessine(taille, ratio);
                m_versionCache = m_version;
            }
            // Copied a rectangle at a time: the part to paint is the window
            // less its opaque children, and a copy through such an outline
            // blends each line on its own.
            QPainter p(m_fenetre);
            for (const QRect& r : static_cast<QPaintEvent*>(e)->region()) {
                p.setClipRect(r);
                p.drawPixmap(0, 0, m_cache);
            }
        }
        // Returning false lets the window paint itself over the background.
        return false;
    }

private:
    // The background at that size, from the shared ones when another window
    // (or this one before) drew the same.
    QPixmap dessine(const QSize& taille, qreal ratio) const
    {
        QByteArray cle;
        {
            QDataStream d(&cle, QIODevice::WriteOnly);
            // Everything the painting depends on goes into the key. The has_value flag tells a
            // missing colour apart from the colour 0.
            d << taille << ratio << couleur.has_value() << (couleur ? couleur->rgba() : QRgb(0)) << image.cacheKey();
            for (const Trace& t : m_traces) {
                // The alternative's index comes before its fields, so traces of different kinds
                // with equal fields give different keys.
                d << quint8(t.index());
                std::visit([&](const auto& x) { d << x; }, t);
            }
        }
        if (const QPixmap* deja = fondsDessines().object(cle))
            return *deja;
        QPixmap fond(taille);
        fond.setDevicePixelRatio(ratio);
        // Filled transparent first, so parts that no layer covers stay transparent.
        fond.fill(Qt::transparent);
        {
            QPainter pc(&fond);
            peindre(pc);
        }
        // The cost is the size of a 32-bit picture in KiB, kept at least 1 and at most the cache's
        // maximum, since QCache refuses an object that costs more than its maximum.
        const qint64 kio = qint64(taille.width()) * taille.height() * 4 / 1024;
        fondsDessines().insert(cle, new QPixmap(fond), int(qBound<qint64>(1, kio, fondsDessines().maxCost())));
        return fond;
    }

    QPixmap m_cache;
    quint64 m_version = 0;
    quint64 m_versionCache = ~quint64(0);

    static void peindre(QPainter& p, const QRect& r, const Degrade& d)
    {
        p.save();
        p.setRenderHint(QPainter::Antialiasing, false);
        // TraitsDegrade gives the lines for this window size. Antialiasing is off so that each
        // line keeps its flat colour.
        for (const TraitDegrade& t : TraitsDegrade(d.direction, r.width(), r.height(), d.debut, d.fin)) {
            p.setPen(QPen(CouleurDeFond(t.couleur), LargeurTraitDegrade, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(t.ligne);
        }
        p.restore();
    }
    static void peindre(QPainter& p, const QRect& r, const Contours& c)
    {
        p.save();
        p.setRenderHint(QPainter::Antialiasing, false);
        // Rectangles come on an EchelleContours × EchelleContours grid scaled to the window; the
        // cosmetic pen keeps LargeurContour in device pixels despite that scale.
        p.scale(r.width() / double(EchelleContours), r.height() / double(EchelleContours));
        p.setBrush(Qt::NoBrush);
        for (const ContourDegrade& o : ContoursDegrade(c.r1, c.g1, c.b1, c.r2, c.g2, c.b2, c.dx, c.dh, c.db)) {
            QPen stylo(CouleurDeFond(o.couleur), LargeurContour);
            stylo.setCosmetic(true);
            p.setPen(stylo);
            p.drawRect(o.rectangle);
        }
        p.restore();
    }
    static void peindre(QPainter& p, const QRect& r, const ImageCentree& i)
    {
        // The device-independent size centres a high-density picture by its shown size. A picture
        // larger than the window gets negative offsets and is cut off on both sides.
        const QSize t = i.image.deviceIndependentSize().toSize();
        p.drawPixmap((r.width() - t.width()) / 2, (r.height() - t.height()) / 2, i.image);
    }
    // A stretched picture fills the whole rectangle whatever its proportions; a mosaic repeats
    // from the top left.
    static void peindre(QPainter& p, const QRect& r, const ImageEtiree& i) { p.drawPixmap(r, i.image); }
    static void peindre(QPainter& p, const QRect& r, const Mosaique& m) { p.drawTiledPixmap(r, m.image); }

    QWidget* m_fenetre;
    std::vector<Trace> m_traces;
};


// Turns a system colour number into a palette role. Numbers not listed, such as 4, 10 and 11, fall
// back to the window colour.
QPalette::ColorRole roleSysteme(int n)
{
    switch (n) {
    case 0: return QPalette::Mid;             // scroll bars
    case 1: case 12: return QPalette::Dark;   // desktop, application work space
    case 2: case 13: return QPalette::Highlight;
    case 3: return QPalette::Mid;
    case 5: return QPalette::Base;
    case 6: case 21: return QPalette::Shadow;
    case 7: case 19: return QPalette::WindowText;
    case 8: return QPalette::Text;
    case 9: case 14: return QPalette::HighlightedText;
    case 15: return QPalette::Button;         // button face
    case 16: return QPalette::Dark;
    case 17: return QPalette::PlaceholderText;
    case 18: return QPalette::ButtonText;
    case 20: return QPalette::Light;
    case 22: return QPalette::Midlight;
    case 23: return QPalette::ToolTipText;
    case 24: return QPalette::ToolTipBase;
    default: return QPalette::Window;
    }
}

// The picture placement shared by the entries and the designer's preview.
void placerImage(QWidget* fenetre, const QString& fichier, int placement, const QString& couleurAutour)
{
    switch (placement) {
    case 0:
        // Setting the colour clears earlier traces, so the centred picture then sits alone on that
        // colour.
        if (!couleurAutour.isEmpty())
            DefinirCouleurFond(fenetre, ValeurDeCouleur(couleurAutour));
        // A picture that fails to load leaves the colour set above and draws nothing more.
        if (const QPixmap image = ImageTexture(fichier); !image.isNull() && !image.size().isEmpty())
            FondFenetre::de(fenetre)->tracer(ImageCentree{image});
        break;
    case 1:
        if (const QPixmap image = ImageTexture(fichier); !image.isNull())
            FondFenetre::de(fenetre)->tracer(ImageEtiree{image});
        break;
    case 2:
        // The loaded picture becomes the window's own one, which clears earlier traces. When
        // loading fails, PaverImage still tiles the window's previous own picture, if it has one.
        if (const QPixmap image = ImageTexture(fichier); !image.isNull())
            DefinirImageFenetre(fenetre, image);
        PaverImage(fenetre);
        break;
    // Unknown placements change nothing.
    default:
        break;
    }
}

} // namespace

QColor CouleurDeFond(qint32 valeur)
{
    // A negative value has its top bit set, and its low byte picks the role: 0x8000000F gives 15,
    // the button face.
    if (valeur < 0)
        return QApplication::palette().color(roleSysteme(valeur & 0xFF));
    return QColor(RougeDe(valeur), VertDe(valeur), BleuDe(valeur));
}

void DefinirCouleurFond(QWidget* fenetre, qint32 couleur)
{
    if (!fenetre)
        return;
    FondFenetre* f = FondFenetre::de(fenetre);
    f->couleur = CouleurDeFond(couleur);
    f->effacerTraces();   // a new background colour clears what was drawn
    fenetre->update();
}

QColor CouleurFondActuelle(QWidget* fenetre)
{
    // Looks without creating the background object, so asking never changes the window. With no
    // colour set, the palette's background role answers.
    if (auto* f = fenetre->findChild<FondFenetre*>(QStringLiteral("FondFenetre"), Qt::FindDirectChildrenOnly))
        if (f->couleur)
            return *f->couleur;
    return fenetre->palette().color(fenetre->backgroundRole());
}

void DefinirImageFenetre(QWidget* fenetre, const QPixmap& image)
{
    if (!fenetre)
        return;
    FondFenetre* f = FondFenetre::de(fenetre);
    f->image = image;
    f->effacerTraces();
    fenetre->update();
}

void RetirerImageFenetre(QWidget* fenetre)
{
    DefinirImageFenetre(fenetre, QPixmap());
}

QPixmap ImageFenetre(QWidget* fenetre)
{
    // Creates the background object when the window has none, and then answers a null picture.
    return FondFenetre::de(fenetre)->image;
}

QPixmap ImageTexture(const QString& fichier)
{
    // Empty names, and names that could reach outside the textures folder, load nothing.
    if (fichier.isEmpty() || fichier.contains(u'/') || fichier.contains(u'\\') || fichier.contains(QLatin1String("..")))
        return {};
    return ImageDuFichier(CheminReel(DossierDesTextures(), fichier));
}

void AppliquerFond(QWidget* fenetre, int entree)
{
    if (!fenetre)
        return;
    // The table is read again at every call, so an entry changed on disk takes effect now.
    Etape([] { LireTableTextures(); });
    // Entries outside 0 to NombreEntrees − 1 leave the window unchanged, though the table was
    // still read.
    if (entree < 0 || entree >= TableTextures::NombreEntrees)
        return;
    const DescriptionFond d = DecrireFond(TamponTableTextures, entree);
    switch (d.genre) {
    case DescriptionFond::Genre::Aucun:
        break;
    case DescriptionFond::Genre::Image:
        placerImage(fenetre, d.image, d.placement, d.couleurAutour);
        break;
    case DescriptionFond::Genre::Degrade:
        DessinerDegrade(fenetre, d.direction, d.debut, d.fin);
        break;
    case DescriptionFond::Genre::Couleur:
        DefinirCouleurFond(fenetre, d.couleur);
        break;
    }
}

void AppliquerTexture(QWidget* fenetre, const QString& fichier, int placement)
{
    if (!fenetre)
        return;
    // Removing the picture also clears every trace drawn over the background.
    if (fichier.isEmpty()) {
        RetirerImageFenetre(fenetre);
        return;
    }
    const int k = IndexTexture;
    // The colour around a centred picture comes from entry IndexTexture. When that index is out of
    // range, an empty text goes to CouleurAutourDe.
    const QString couleurs = k >= 0 && k < TableTextures::NombreEntrees ? TamponTableTextures.Couleurs[k] : QString();
    placerImage(fenetre, fichier, placement, CouleurAutourDe(couleurs));
}

void PaverImage(QWidget* fenetre)
{
    FondFenetre* f = FondFenetre::de(fenetre);
    // Without a usable own picture, nothing is drawn and the earlier traces stay.
    if (f->image.isNull() || f->image.size().isEmpty())
        return;
    f->tracer(Mosaique{f->image});
}

void DessinerDegrade(QWidget* fenetre, int direction, qint32 debut, qint32 fin)
{
    // Removing the picture clears every earlier trace first, so a direction outside 1 to 8 leaves
    // only the colour, with nothing drawn over it.
    RetirerImageFenetre(fenetre);
    if (direction < 1 || direction > 8)
        return;
    FondFenetre::de(fenetre)->tracer(Degrade{direction, debut, fin});
}

void PeindreDegrade(QWidget* cible, int r1, int g1, int b1, int r2, int g2, int b2, int dx, int dh, int db)
{
    // A null target or a minimized window is left as it is.
    if (!cible || (cible->isWindow() && cible->isMinimized()))
        return;
    FondFenetre::de(cible)->tracer(Contours{r1, g1, b1, r2, g2, b2, dx, dh, db});
}
