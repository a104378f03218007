// Draws the program's cursors and icons (data/images) and its background
// pictures (data/textures). The cursors are written as .ico files of the
// cursor kind, whose directory entry holds the hot spot; the program reads
// it back when it makes a mouse cursor of one.

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QtEndian>

#include <cmath>

#include <cstdio>
#include <functional>

namespace {

// Side in pixels of every cursor image; the cursor directory entry stores width and height in one
// byte each, so the value must stay below 256.
constexpr int Cote = 32;

// Appends the value low byte first, as the ICO and BMP headers require: 0x0102 becomes the bytes
// 02 01. le32 writes the low half and then the high half.
void le16(QByteArray& o, quint16 v) { o.append(char(v & 0xFF)).append(char(v >> 8)); }
void le32(QByteArray& o, quint32 v) { le16(o, quint16(v & 0xFFFF)); le16(o, quint16(v >> 16)); }

// One 32 x 32 cursor image, 32 bits with alpha plus the AND mask.
QByteArray fichierCurseur(const QImage& image, int hx, int hy)
{
    const QImage im = image.convertToFormat(QImage::Format_ARGB32);
    QByteArray dib;
    // BITMAPINFOHEADER of 40 bytes. The height is twice the side (64) because it counts the colour
    // rows plus the AND mask rows. It has one plane and 32 bits per pixel. The six zeros are
    // compression, image size, both resolutions and both palette counts.
    le32(dib, 40); le32(dib, Cote); le32(dib, Cote * 2); le16(dib, 1); le16(dib, 32);
    le32(dib, 0); le32(dib, 0); le32(dib, 0); le32(dib, 0); le32(dib, 0); le32(dib, 0);
    // Bitmap rows go bottom-up, each pixel as B, G, R, A, which gives 32 × 32 × 4 = 4096 bytes.
    for (int y = Cote - 1; y >= 0; --y)
        for (int x = 0; x < Cote; ++x) {
            const QRgb p = im.pixel(x, y);
            dib.append(char(qBlue(p))).append(char(qGreen(p))).append(char(qRed(p))).append(char(qAlpha(p)));
        }
    // AND mask: one bit per pixel, with the leftmost pixel in the most significant bit. A pixel
    // whose alpha is below 128 sets its bit. Each row is exactly 4 bytes, so no padding is needed,
    // and the mask takes 128 bytes.
    for (int y = Cote - 1; y >= 0; --y) {
        quint32 bits = 0;
        for (int x = 0; x < Cote; ++x)
            if (qAlpha(im.pixel(x, y)) < 128)
                bits |= 0x80000000u >> x;
        dib.append(char(bits >> 24)).append(char(bits >> 16)).append(char(bits >> 8)).append(char(bits));
    }
    QByteArray f;
    le16(f, 0); le16(f, 2); le16(f, 1);                  // cursor kind, one image
    // Width, height, a colour count of 0 (no palette) and a reserved byte.
    f.append(char(Cote)).append(char(Cote)).append(char(0)).append(char(0));
    le16(f, quint16(hx)); le16(f, quint16(hy));          // the hot spot
    // The image size here is 40 + 4096 + 128 = 4264. The offset 22 is the 6-byte header plus this
    // single 16-byte entry, so the bitmap follows directly.
    le32(f, quint32(dib.size())); le32(f, 22);
    return f + dib;
}

QPainterPath rond(const QRectF& r, double rayon)
{
    QPainterPath p;
    p.addRoundedRect(r, rayon, rayon);
    return p;
}

// The transform rotates first and translates second, so a path built at the origin turns about
// that origin and then lands with its origin at `ou`.
QPainterPath tourne(const QPainterPath& p, const QPointF& ou, double degres)
{
    QTransform t;
    t.translate(ou.x(), ou.y());
    t.rotate(degres);
    return t.map(p);
}

const QPen Trait(Qt::black, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

// simplified() flattens the united pieces into one outline, so the pen traces only the outer edge
// of the merged shape.
void silhouette(QPainter& p, const QPainterPath& forme)
{
    p.setPen(Trait);
    p.setBrush(Qt::white);
    p.drawPath(forme.simplified());
}

// A hand, index finger up (`doigt` its top), the other fingers folded.
void mainDoigt(QPainter& p, double doigt)
{
    // The index finger runs from `doigt` down to y = 18, so doigt 1 gives a finger 17 high and
    // doigt 6 gives one 12 high. Three folded fingers, the palm and a thumb tilted −42° about (4,
    // 17) are joined to it.
    QPainterPath f = rond(QRectF(10, doigt, 5, 18 - doigt), 2.5);
    f = f.united(rond(QRectF(14.8, 9, 4.6, 10), 2.3));
    f = f.united(rond(QRectF(19.2, 10.5, 4.4, 9), 2.2));
    f = f.united(rond(QRectF(23.4, 12.5, 4, 8), 2));
    f = f.united(rond(QRectF(10, 15, 17.4, 15), 4));
    f = f.united(tourne(rond(QRectF(0, 0, 5, 11), 2.5), QPointF(4, 17), -42));
    silhouette(p, f);
    // These creases between the folded fingers are drawn after the fill, so they stay visible on
    // the white.
    p.drawLine(QPointF(14.9, 11), QPointF(14.9, 17.5));
    p.drawLine(QPointF(19.3, 12.5), QPointF(19.3, 18));
    p.drawLine(QPointF(23.5, 14.5), QPointF(23.5, 18.5));
}

void doigtLeve(QPainter& p) { mainDoigt(p, 1); }

void doigtBaisse(QPainter& p)
{
    mainDoigt(p, 6);
    // Three short strokes above the lowered fingertip, which sits at y = 6.
    p.drawLine(QPointF(6.5, 2.5), QPointF(8.5, 4.5));
    p.drawLine(QPointF(12.5, 0.8), QPointF(12.5, 3.2));
    p.drawLine(QPointF(18.5, 2.5), QPointF(16.5, 4.5));
}

void mainOuverte(QPainter& p)
{
    QPainterPath f = rond(QRectF(8.5, 4, 4.6, 14), 2.3);
    f = f.united(rond(QRectF(12.9, 1.5, 4.6, 16), 2.3));
    f = f.united(rond(QRectF(17.3, 3.5, 4.6, 14), 2.3));
    f = f.united(rond(QRectF(21.7, 7, 4.2, 11), 2.1));
    f = f.united(rond(QRectF(8.5, 14, 17.4, 16), 4));
    f = f.united(tourne(rond(QRectF(0, 0, 5, 12), 2.5), QPointF(2.5, 16), -45));
    silhouette(p, f);
    p.drawLine(QPointF(13, 8), QPointF(13, 16));
    p.drawLine(QPointF(17.4, 8), QPointF(17.4, 16));
    p.drawLine(QPointF(21.8, 9), QPointF(21.8, 16));
}

void deplacer(QPainter& p)
{
    // Four-headed arrow, symmetric about (16, 16), which is also its hot spot in main.
    const QPointF pts[] = {{16, 1}, {21, 7}, {17.5, 7}, {17.5, 14.5}, {25, 14.5}, {25, 11}, {31, 16},
                           {25, 21}, {25, 17.5}, {17.5, 17.5}, {17.5, 25}, {21, 25}, {16, 31}, {11, 25},
                           {14.5, 25}, {14.5, 17.5}, {7, 17.5}, {7, 21}, {1, 16}, {7, 11}, {7, 14.5},
                           {14.5, 14.5}, {14.5, 7}, {11, 7}};
    p.setPen(Trait);
    p.setBrush(Qt::white);
    p.drawPolygon(pts, int(std::size(pts)));
}

void interdit(QPainter& p)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    // White disk, then a red ring and a diagonal bar. The bar ends lie 8√2 ≈ 11.3 from the centre,
    // inside the 11.5 ring radius. Flat caps keep the ends from reaching past that point.
    p.drawEllipse(QPointF(16, 16), 14.5, 14.5);
    const QPen rouge(QColor(200, 20, 20), 4, Qt::SolidLine, Qt::FlatCap);
    p.setPen(rouge);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(16, 16), 11.5, 11.5);
    p.drawLine(QPointF(8, 8), QPointF(24, 24));
}

void flecheBas(QPainter& p, double haut, double pointe)
{
    // The head is 7 high and 14 wide (x 9 to 23). For deposer, haut 1.5 and pointe 22 give a stem
    // down to y = 15.
    const double tige = pointe - 7;
    const QPointF pts[] = {{13.5, haut}, {18.5, haut}, {18.5, tige}, {23, tige}, {16, pointe}, {9, tige},
                           {13.5, tige}};
    p.setPen(Trait);
    p.setBrush(Qt::white);
    p.drawPolygon(pts, int(std::size(pts)));
}

void deposer(QPainter& p)
{
    p.setPen(QPen(Qt::black, 2.2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(QColor(235, 235, 235));
    // The tray is drawn first so the arrow lies over it, with its tip at y = 22 inside the tray.
    p.drawRect(QRectF(4.5, 19.5, 23, 9));
    flecheBas(p, 1.5, 22);
}

void poser(QPainter& p)
{
    flecheBas(p, 1.5, 23);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // The bar starts at 25.5, just under the arrow tip at 23, which is the hot spot.
    p.drawRect(QRectF(4, 25.5, 24, 4));
}

void trier(QPainter& p)
{
    p.setPen(Trait);
    p.setBrush(Qt::white);
    const QPointF haut[] = {{9, 1.5}, {15.5, 9}, {11, 9}, {11, 29}, {7, 29}, {7, 9}, {2.5, 9}};
    p.drawPolygon(haut, int(std::size(haut)));
    const QPointF bas[] = {{23, 30.5}, {29.5, 23}, {25, 23}, {25, 3}, {21, 3}, {21, 23}, {16.5, 23}};
    p.drawPolygon(bas, int(std::size(bas)));
}

bool ecrireCurseur(const QString& dossier, const QString& nom, int hx, int hy,
                   const std::function<void(QPainter&)>& dessin)
{
    // The transparent fill leaves alpha 0 wherever nothing is drawn, so those pixels get their
    // mask bit set.
    QImage im(Cote, Cote, QImage::Format_ARGB32);
    im.fill(Qt::transparent);
    {
        QPainter p(&im);
        p.setRenderHint(QPainter::Antialiasing);
        dessin(p);
    }
    QFile f(dossier + u'/' + nom);
    // Fails if the file cannot be opened or the write returns 0 or −1.
    return f.open(QIODevice::WriteOnly) && f.write(fichierCurseur(im, hx, hy)) > 0;
}

// ---- Background pictures, 128 x 128, seamless when tiled ------------------

QRandomGenerator hasard(20070305);

// bounded(n) yields 0 to n − 1. With amplitude 9 that means bounded(19) minus 9, so the result
// lies in −9 to 9.
int bruit(int amplitude) { return int(hasard.bounded(2 * amplitude + 1)) - amplitude; }

QColor varier(const QColor& c, int amplitude)
{
    // One offset is applied to all three channels, so the colour gets lighter or darker without
    // changing hue. Each channel is clamped to 0–255.
    const int d = bruit(amplitude);
    return QColor(qBound(0, c.red() + d, 255), qBound(0, c.green() + d, 255), qBound(0, c.blue() + d, 255));
}

QImage pelouse()
{
    QImage im(128, 128, QImage::Format_RGB32);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            // Stripes are 32 wide and alternate. 128 holds four of them, an even count, so the
            // alternation continues across tile edges.
            const QColor base = (x / 32) % 2 ? QColor(58, 128, 52) : QColor(72, 146, 62);
            im.setPixelColor(x, y, varier(base, 9));
        }
    return im;
}

QImage parquet()
{
    QImage im(128, 128, QImage::Format_RGB32);
    const QColor teintes[] = {{164, 112, 62}, {150, 100, 54}, {176, 124, 70}, {158, 106, 58}};
    for (int y = 0; y < 128; ++y) {
        // Planks are 16 rows high. Odd planks have their end joint at x = 96 and even planks at
        // 32. Past the joint the tint index moves on by one: plank 3 at x = 100 uses teintes[(3 +
        // 1) % 4] = teintes[0].
        const int lame = y / 16;
        const int joint = (lame % 2) ? 96 : 32;     // staggered ends
        for (int x = 0; x < 128; ++x) {
            QColor c = teintes[(lame + (x >= joint ? 1 : 0)) % 4];
            const int veine = int(6 * std::sin((x + lame * 13) * 0.21 + y * 0.9));
            c = QColor(qBound(0, c.red() + veine, 255), qBound(0, c.green() + veine, 255), c.blue());
            // The last row of each plank and the joint column are darkened to draw the seams.
            if (y % 16 == 15 || x == joint)
                c = c.darker(150);
            im.setPixelColor(x, y, varier(c, 4));
        }
    }
    return im;
}

QImage ardoise()
{
    QImage im(128, 128, QImage::Format_RGB32);
    im.fill(QColor(62, 68, 76));
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 90; ++i) {
        const QPointF c(hasard.bounded(128), hasard.bounded(128));
        const double r = 3 + hasard.bounded(9);
        p.setPen(Qt::NoPen);
        p.setBrush(varier(QColor(66, 72, 80), 10));
        // Each stone is also drawn shifted by ±128 on both axes, so any part crossing an edge
        // shows on the opposite side and the tile wraps.
        for (int dx : {-128, 0, 128})
            for (int dy : {-128, 0, 128})
                p.drawEllipse(c + QPointF(dx, dy), r, r * 0.6);
    }
    // The painting is ended before the pixels are read and changed one by one.
    p.end();
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            im.setPixelColor(x, y, varier(im.pixelColor(x, y), 5));
    return im;
}

QImage toile()
{
    QImage im(128, 128, QImage::Format_RGB32);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            // 2 × 2 checker cells; 128 is a multiple of 4, so the pattern meets itself at the tile
            // edges.
            const bool trame = ((x / 2) + (y / 2)) % 2;
            im.setPixelColor(x, y, varier(trame ? QColor(44, 78, 140) : QColor(54, 92, 158), 6));
        }
    return im;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // The output folder is the first argument, or "data" relative to the working directory.
    const QString data = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("data");
    const QString images = data + QStringLiteral("/images");
    const QString textures = data + QStringLiteral("/textures");
    // The result of mkpath is not checked; a missing folder shows up as a failed write below.
    QDir().mkpath(images);
    QDir().mkpath(textures);

    // The && chain stops at the first failure, so later files are not written. Each hot spot
    // matches the drawing's tip or centre, for example (12, 1) for the raised fingertip.
    bool ok = ecrireCurseur(images, QStringLiteral("DoigtLeve.ico"), 12, 1, doigtLeve)
              && ecrireCurseur(images, QStringLiteral("DoigtBaisse.ico"), 12, 6, doigtBaisse)
              && ecrireCurseur(images, QStringLiteral("main.ico"), 15, 2, mainOuverte)
              && ecrireCurseur(images, QStringLiteral("move.ico"), 16, 16, deplacer)
              && ecrireCurseur(images, QStringLiteral("interdit2.ico"), 16, 16, interdit)
              && ecrireCurseur(images, QStringLiteral("drop.ico"), 16, 22, deposer)
              && ecrireCurseur(images, QStringLiteral("poser.ico"), 16, 23, poser)
              && ecrireCurseur(images, QStringLiteral("tri.ico"), 16, 16, trier);
    // The pictures are made in this order from the single fixed-seed generator, so reordering them
    // or adding draws changes every picture after the change.
    ok = ok && pelouse().save(textures + QStringLiteral("/Pelouse.jpg"), "JPG", 80)
         && parquet().save(textures + QStringLiteral("/Parquet.jpg"), "JPG", 80)
         && ardoise().save(textures + QStringLiteral("/Ardoise.jpg"), "JPG", 80)
         && toile().save(textures + QStringLiteral("/Toile.jpg"), "JPG", 80);
    if (!ok)
        std::fprintf(stderr, "écriture impossible dans %s\n", qPrintable(data));
    // Exit status 1 tells a calling script that some file was not written.
    return ok ? 0 : 1;
}
