#include "platform/Images.h"

#include "core/Chemins.h"
#include "core/Dialogues.h"
#include "core/Etat.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "platform/Fonds.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QLabel>
#include <QVariant>

#include <optional>

namespace {

constexpr char ProprieteIconeGlissement[] = "IconeGlissement";
constexpr int ContexteAideImage = 78;

enum class Propriete { Aucune, Image, CurseurGrille, ImageCellule, Glissement, Souris };

// The hot spot a cursor file keeps in its directory entry, for an image of
// the size read; (-1, -1), the centre, for any other picture.
QPoint pointSensible(const QString& chemin, const QSize& taille)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return {-1, -1};
    const QByteArray e = f.read(22);
    auto mot = [&](int i) { return int(quint8(e[i])) | int(quint8(e[i + 1])) << 8; };
    if (e.size() < 22 || mot(0) != 0 || mot(2) != 2 || mot(4) < 1)
        return {-1, -1};
    const int largeur = quint8(e[6]) ? quint8(e[6]) : 256;
    const int hauteur = quint8(e[7]) ? quint8(e[7]) : 256;
    return {mot(10) * taille.width() / largeur, mot(12) * taille.height() / hauteur};
}

// A picture file as it was decoded, with what tells whether the file changed
// since, and its cursor's hot spot once asked.
struct ImageConnue {
    QPixmap image;
    QDateTime modifiee;
    qint64 taille = -1;
    bool sure = false; // the file was older than the clock's step when read
    std::optional<QPoint> pointSensible;
};

QHash<QString, ImageConnue>& imagesConnues()
{
    static QHash<QString, ImageConnue> images;
    return images;
}

// The entry of the file, decoded now when it is new or changed; null when
// the file is missing or unreadable (nothing is kept for it then).
ImageConnue* imageConnue(const QString& chemin)
{
    const QFileInfo info(chemin);
    if (!info.isFile())
        return nullptr;
    const QDateTime modifiee = info.lastModified();
    auto& images = imagesConnues();
    const auto it = images.find(chemin);
    if (it != images.end() && it->sure && it->modifiee == modifiee && it->taille == info.size())
        return &*it;
    QImageReader lecteur(chemin);
    lecteur.setAutoTransform(true);
    ImageConnue e;
    e.image = QPixmap::fromImage(lecteur.read());
    if (e.image.isNull()) {
        images.remove(chemin);
        return nullptr;
    }
    e.modifiee = modifiee;
    e.taille = info.size();
    // A file written within the last two seconds could be written again
    // with the same time of change (coarse clocks of some file systems):
    // such a picture is decoded again next time.
    e.sure = modifiee.isValid() && modifiee.secsTo(QDateTime::currentDateTime()) > 2;
    return &*images.insert(chemin, e);
}

// Empties the property (an empty name given to ChargerIcone).
bool vider(QWidget* objet, Propriete p)
{
    switch (p) {
    case Propriete::Image:
        if (auto* l = qobject_cast<QLabel*>(objet))
            l->setPixmap(QPixmap());
        else if (auto* b = qobject_cast<QAbstractButton*>(objet))
            b->setIcon(QIcon());
        else
            RetirerImageFenetre(objet);
        return true;
    case Propriete::Glissement:
        objet->setProperty(ProprieteIconeGlissement, QVariant());
        return true;
    case Propriete::Souris:
        objet->unsetCursor();
        return true;
    default:
        return false;
    }
}

// Loads the file into the property; false on any failure (missing file,
// unknown format, a property the object lacks).
bool charger(QWidget* objet, const QString& chemin, Propriete p)
{
    if (!objet)
        return false;
    switch (p) {
    case Propriete::Aucune:
        return true;
    case Propriete::Image: {
        const QPixmap image = ImageDuFichier(chemin);
        if (image.isNull())
            return false;
        if (auto* l = qobject_cast<QLabel*>(objet)) {
            l->setPixmap(image);
        } else if (auto* b = qobject_cast<QAbstractButton*>(objet)) {
            b->setIcon(QIcon(image));
            b->setIconSize(image.deviceIndependentSize().toSize());
        } else {
            DefinirImageFenetre(objet, image);
        }
        return true;
    }
    case Propriete::ImageCellule: {
        auto* grille = dynamic_cast<ImagesDeGrille*>(objet);
        const QPixmap image = grille ? ImageDuFichier(chemin) : QPixmap();
        if (image.isNull())
            return false;
        grille->definirImageCellule(image);
        return true;
    }
    case Propriete::CurseurGrille:
    case Propriete::Glissement:
    case Propriete::Souris: {
        QCursor c;
        if (!ChargerCurseur(chemin, c))
            return false;
        if (p == Propriete::Souris) {
            objet->setCursor(c);
        } else if (p == Propriete::Glissement) {
            objet->setProperty(ProprieteIconeGlissement, QVariant::fromValue(c));
        } else {
            auto* grille = dynamic_cast<ImagesDeGrille*>(objet);
            if (!grille)
                return false;
            grille->definirCurseurPersonnalise(c);
        }
        return true;
    }
    }
    return false;
}

Propriete proprieteImage(qint16 genre)
{
    switch (genre) {
    case GenreImage::Picture: return Propriete::Image;
    case GenreImage::CursorIcon: return Propriete::CurseurGrille;
    case GenreImage::TypePictPicture: return Propriete::ImageCellule;
    case GenreImage::DragIcon: return Propriete::Glissement;
    case GenreImage::MouseIcon: return Propriete::Souris;
    default: return Propriete::Aucune;
    }
}

} // namespace

QString CheminImage(const QString& nom)
{
    // A picture put in the program folder's pictures, else the shipped one.
    const QString dossier = DossierImages.isEmpty() ? DossierProgramme + QStringLiteral("/images") : DossierImages;
    const QString propre = CheminReel(dossier, nom);
    if (FichierExiste(propre))
        return propre;
    const QString livre = CheminFichierLivre(QStringLiteral("images/") + nom);
    return FichierExiste(livre) ? livre : propre;
}

QPixmap ImageDuFichier(const QString& chemin)
{
    const ImageConnue* e = imageConnue(chemin);
    return e ? e->image : QPixmap();
}

bool ChargerCurseur(const QString& chemin, QCursor& curseur)
{
    ImageConnue* e = imageConnue(chemin);
    if (!e)
        return false;
    if (!e->pointSensible)
        e->pointSensible = pointSensible(chemin, e->image.size());
    curseur = QCursor(e->image, e->pointSensible->x(), e->pointSensible->y());
    return true;
}

void MessageImageIntrouvable(const QString& Chemin)
{
    MsgBox(Chemin + QStringLiteral("\r\nn'a pas été trouvée ou n'est pas conforme.\r\n\r\n"
                                   "A t-elle été déplacée, supprimée, renommée....?\r\n"
                                   "Est-t-elle d'un format valable ?  (GIF, BMP, JPG, etc...)\r\n\r\n"
                                   "Veuillez consulter l'aide fournie svp."),
           Icone::Critique, Boutons::Ok, QStringLiteral("Image non touvée."), 0, ContexteAideImage);
}

void ChargerImage(QWidget* Objet, const QString& NomFichier, int Inutilise, qint16 Genre)
{
    (void)Inutilise;
    QString nom = TexteUtile(NomFichier);
    if (nom.isEmpty() || nom.contains(u'~'))
        return;
    if (nom.startsWith(u'\\') || nom.startsWith(u'/'))
        nom.remove(0, 1);
    const QString chemin = CheminImage(nom);
    if (!charger(Objet, chemin, proprieteImage(Genre)))
        MessageImageIntrouvable(chemin);
}

void ChargerIcone(qint16 Genre, QWidget* Objet, QString& NomFichier)
{
    NomFichier = TexteUtile(NomFichier);
    if (NomFichier.contains(u'~'))
        return;
    const Propriete p = Genre == GenreIcone::Picture     ? Propriete::Image
                        : Genre == GenreIcone::DragIcon  ? Propriete::Glissement
                        : Genre == GenreIcone::MouseIcon ? Propriete::Souris
                                                         : Propriete::Aucune;
    if (NomFichier.isEmpty()) {
        if (Objet)
            vider(Objet, p);
        return;
    }
    const QString chemin = CheminImage(NomFichier);
    if (!charger(Objet, chemin, p))
        MessageImageIntrouvable(chemin);
}

void AfficherDoigt(QWidget* Controle, int Etat)
{
    ChargerImage(Controle, Etat == 0 ? QStringLiteral("DoigtBaisse.ico") : QStringLiteral("DoigtLeve.Ico"), 0,
                 GenreImage::MouseIcon);
}

void EnfoncerBouton(QWidget* Controle, int Etat)
{
    if (EffetBoutonSuspendu || !Controle)
        return;
    const double dpi = Controle->logicalDpiX();
    Controle->move(Controle->pos() + QPoint(TwipsVersPixels(28, dpi), TwipsVersPixels(22, dpi)) * Etat);
    ChargerImage(Controle, Etat == 1 ? QStringLiteral("DoigtBaisse.ico") : QStringLiteral("DoigtLeve.Ico"), 0,
                 GenreImage::MouseIcon);
}

void IconeGlisser(QWidget* Controle, int Etat)
{
    if (Etat != 0 && Etat != 1)
        return;
    charger(Controle, CheminImage(Etat == 0 ? QStringLiteral("interdit2.ico") : QStringLiteral("move.ico")),
            Propriete::Glissement);
}

void DeplacerControle(int Phase, qint16 X, qint16 Y, QWidget* Controle, QWidget* Porteur)
{
    switch (Phase) {
    case 1:
        ChargerImage(Porteur, QStringLiteral("move.Ico"), 0, GenreImage::MouseIcon);
        GlisserX = X;
        GlisserY = Y;
        break;
    case 2:
        if (Controle)
            Controle->move(Controle->x() + X - GlisserX, Controle->y() + Y - GlisserY);
        break;
    case 4:
        GlisserX = X;
        GlisserY = Y;
        break;
    default:
        break;
    }
}

QCursor IconeDeGlissement(const QWidget* Objet)
{
    const QVariant v = Objet ? Objet->property(ProprieteIconeGlissement) : QVariant();
    return v.canConvert<QCursor>() ? v.value<QCursor>() : QCursor(Qt::ArrowCursor);
}

const QIcon& IconeStandard(QStyle::StandardPixmap icone)
{
    // By style too: a style set later has icons of its own.
    static QHash<std::pair<QString, int>, QIcon> icones;
    const QStyle* style = QApplication::style();
    const auto cle = std::make_pair(style->name(), int(icone));
    auto it = icones.find(cle);
    if (it == icones.end())
        it = icones.insert(cle, style->standardIcon(icone));
    return *it;
}
