/*
 * The 51 backgrounds are kept as the single record of a fixed-length file. InitialiserTextures
 * opens that file, writes a default record when it is empty and reads it into TamponTableTextures.
 * LireTableTextures and EcrireTableTextures then move that shared buffer to and from record 1.
 * DecrireFond turns one entry's texts into a picture, gradient or colour description, and
 * TexteDegrade writes the gradient text that DecrireFond reads back. TraitsDegrade and
 * ContoursDegrade compute the lines, rectangles and colours that the painting code draws.
 */
#include "core/Textures.h"

#include "core/Chemins.h"
#include "core/Demarrage.h"
#include "core/Dossiers.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Textes.h"
#include "core/Valeurs.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr int FichierTextures = NumeroFichier::Textures;

// RGB(r, g, b): a component above 255 counts as 255.
qint32 rvb(const QString& r, const QString& v, const QString& b)
{
    // Negative components become 0 and any above 255 become 255: "300" gives 255.
    auto composante = [](const QString& t) { return qBound(0, ValeurDeCouleur(t), 255); };
    return CouleurRVB(composante(r), composante(v), composante(b));
}

// A colour's components as the gradients take them.
struct Composantes
{
    int r, v, b;
    // The components come from dividing by 256 and 65536, then keeping the low 8 bits: 0x0A0B0C
    // gives r 12, v 11, b 10.
    explicit Composantes(qint32 c) : r(c & 255), v((c / 256) & 255), b((c / 65536) & 255) {}
};

} // namespace

qint32 ValeurDeCouleur(const QString& texte)
{
    const double v = ValeurNumerique(texte);
    // A value outside the 32-bit range gives 0 instead of an error. Other values round half to
    // even, so "2.5" gives 2.
    return v > 2147483647.0 || v < -2147483648.0 ? 0 : qint32(ArrondiPair(v));
}

TableTextures::TableTextures()
{
    // Each picture text is 25 NULs, whose usable text is empty, so every default entry describes
    // nothing. Each placement is "2".
    Images.fill(QString(25, QChar(0)));
    Couleurs.fill(QStringLiteral("2"));
}

QString DossierDesTextures()
{
    // The setting overrides the default folder, and a closing "/" is added when it lacks one.
    QString d = DossierTextures.isEmpty() ? DossierProgramme + QStringLiteral("/textures/") : DossierTextures;
    return d.endsWith(u'/') ? d : d + u'/';
}

void InitialiserTextures()
{
    const QString dossier = CheminReel(DossierProgramme, QStringLiteral("textures"));
    if (!QFileInfo(dossier).isDir())
        CreerChemin(dossier);
    // Closing first lets a repeated initialisation reopen the file with the record length given
    // here.
    Fichiers::Fermer(FichierTextures);
    Fichiers::Ouvrir(FichierTextures, CheminReel(dossier, QStringLiteral("textures.Qvr")), TableTextures::Longueur);
    SignalerEnregistrementPartiel(FichierTextures);
    // An empty file receives a default record, so that the read of record 1 below has something to
    // find.
    if (Fichiers::NombreEnregistrements(FichierTextures) <= 0)
        Fichiers::Ecrire(FichierTextures, 1, TableTextures());
    LireTableTextures();
}

void LireTableTextures()
{
    Fichiers::Lire(FichierTextures, 1, TamponTableTextures);
}

void EcrireTableTextures()
{
    Fichiers::Ecrire(FichierTextures, 1, TamponTableTextures);
}

int PlacementDe(const QString& couleurs)
{
    // Only the first character counts, so "15" gives placement 1 and "" gives 0.
    return !couleurs.isEmpty() && couleurs[0].isDigit() ? couleurs[0].digitValue() : 0;
}

QString CouleurAutourDe(const QString& couleurs)
{
    return TexteUtile(couleurs).mid(1);
}

DescriptionFond DecrireFond(const TableTextures& table, int k)
{
    DescriptionFond f;
    // An index outside 0 to 50 gives Aucun.
    if (k < 0 || k >= TableTextures::NombreEntrees)
        return f;
    const QString s = TexteUtile(table.Images[k]);
    if (s.isEmpty())
        return f;
    // The dot test comes first, so a name whose third character is "~" is still a picture.
    if (s.contains(u'.')) {
        f.genre = DescriptionFond::Genre::Image;
        f.image = s;
        f.placement = PlacementDe(table.Couleurs[k]);
        f.couleurAutour = CouleurAutourDe(table.Couleurs[k]);
    } else if (s.size() >= 3 && s[2] == u'~') {
        f.genre = DescriptionFond::Genre::Degrade;
        f.direction = ValeurDeCouleur(s.mid(0, 2));
        f.debut = rvb(s.mid(3, 3), s.mid(6, 3), s.mid(9, 3));
        f.fin = rvb(s.mid(12, 3), s.mid(15, 3), s.mid(18, 3));
    } else {
        f.genre = DescriptionFond::Genre::Couleur;
        f.couleur = ValeurDeCouleur(s);
    }
    return f;
}

QString TexteDegrade(int direction, qint32 debut, qint32 fin)
{
    const Composantes a(debut), b(fin);
    // The direction is padded to two digits and each component to three, the layout DecrireFond
    // splits at fixed offsets.
    auto trois = [](int v) { return QStringLiteral("%1").arg(v, 3, 10, QLatin1Char('0')); };
    return QStringLiteral("%1~").arg(direction, 2, 10, QLatin1Char('0')) + trois(a.r) + trois(a.v) + trois(a.b)
           + trois(b.r) + trois(b.v) + trois(b.b);
}

QVector<TraitDegrade> TraitsDegrade(int direction, int largeur, int hauteur, qint32 debut, qint32 fin)
{
    QVector<TraitDegrade> traits;
    if (largeur <= 0 || hauteur <= 0 || direction < 1 || direction > 8)
        return traits;
    const Composantes a(debut), b(fin);
    const double W = largeur, H = hauteur;
    // Directions 1 and 2 sweep the height with horizontal lines, 3 and 4 the width with vertical
    // ones. Directions 5 to 8 sweep twice the width with slanted lines.
    const int limite = direction <= 2 ? hauteur : direction <= 4 ? largeur : 2 * largeur;
    for (int i = 0; i <= limite; i += LargeurTraitDegrade) {
        // t runs from 0 to 255 along the sweep. With a height of 100 and red going to black, the
        // line at i = 50 has t = 127.5, and its red is 127.5, which rounds to 128.
        const double t = i * 255.0 / limite;
        auto melange = [t](int s1, int s2) { return int(ArrondiPair(s1 / 255.0 * (255 - t) + s2 / 255.0 * t)); };
        TraitDegrade trait;
        trait.couleur = CouleurRVB(melange(a.r, b.r), melange(a.v, b.v), melange(a.b, b.b));
        switch (direction) {
        case 1: trait.ligne = QLineF(0, i, W, i); break;
        case 2: trait.ligne = QLineF(0, H - i, W, H - i); break;
        case 3: trait.ligne = QLineF(i, 0, i, H); break;
        case 4: trait.ligne = QLineF(W - i, 0, W - i, H); break;
        // The slanted lines reach 2 x W and 2 x H, past the window, so that they still cross it
        // near the ends of the sweep.
        case 5: trait.ligne = QLineF(i, 0, i - 2 * W, 2 * H); break;
        case 6: trait.ligne = QLineF(2 * W - i, 0, -i, 2 * H); break;
        case 7: trait.ligne = QLineF(i - W, 0, i, 2 * H); break;
        case 8: trait.ligne = QLineF(W - i, 0, 2 * W - i, 2 * H); break;
        }
        traits.append(trait);
    }
    return traits;
}

QVector<ContourDegrade> ContoursDegrade(int r1, int g1, int b1, int r2, int g2, int b2, int dx, int dh, int db)
{
    QVector<ContourDegrade> contours;
    // A dh of -2 would make haut zero and divide by zero below, so it gives no outlines.
    const int haut = dh + 2;
    if (haut == 0)
        return contours;
    double R = r1, G = g1, B = b1;
    // The step is subtracted once after each outline. The first outline has the start colour, and
    // the 256th, after 255 steps, has r1 - (r1 - r2) = r2, the end colour.
    const double dR = (r1 - r2) / 255.0, dG = (g1 - g2) / 255.0, dB = (b1 - b2) / 255.0;
    contours.reserve(256);
    for (int i = EchelleContours; i >= 0; --i) {
        // A dx or db of zero gives an offset of 0 instead of a division by zero.
        const double X = dx == 0 ? 0 : double(i) / dx;
        const double Y = db == 0 ? 0 : double(i) / db;
        auto composante = [](double v) { return qBound(0, int(ArrondiPair(v)), 255); };
        // normalized() swaps corners that have crossed, so the rectangle stays well formed.
        contours.append({QRectF(QPointF(X, double(i) / haut), QPointF(EchelleContours - X, EchelleContours - Y)).normalized(),
                         CouleurRVB(composante(R), composante(G), composante(B))});
        R -= dR;
        G -= dG;
        B -= dB;
    }
    return contours;
}
