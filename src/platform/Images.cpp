#include "platform/Images.h"

#include "core/Chemins.h"
#include "core/Dialogues.h"
#include "core/Erreur.h"
#include "core/Etat.h"
#include "core/FichiersEtrangers.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "platform/Fonds.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QImageReader>
#include <QLabel>
#include <QVariant>

namespace {

constexpr char ProprieteIconeGlissement[] = "IconeGlissement";
constexpr int ContexteAideImage = 78;

enum class Propriete { Aucune, Image, CurseurGrille, ImageCellule, Glissement, Souris };

// No picture of the program comes near this size: a larger file is no
// picture for it, and is refused before it is read.
constexpr qint64 TailleMaxImage = 64LL << 20;

// The hot spot a cursor file keeps in its directory entry (`e`, the first
// bytes of the file), for an image of the size read; (-1, -1), the centre,
// for any other picture.
QPoint pointSensible(const QByteArray& e, const QSize& taille)
{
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
    QPoint pointSensible;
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
    // Read once, as a plain file within its size, then decoded from memory.
    QByteArray octets;
    try {
        octets = LireFichierSansEcrire(chemin, TailleMaxImage);
    } catch (const Erreur&) {
        // A link, no plain file, or too large: no picture, which the caller
        // says as it says every picture it cannot load.
        images.remove(chemin);
        return nullptr;
    }
    QBuffer tampon(&octets);
    tampon.open(QIODevice::ReadOnly);
    QImageReader lecteur(&tampon, info.suffix().toLower().toLatin1());
    lecteur.setAutoTransform(true);
    ImageConnue e;
    e.image = QPixmap::fromImage(lecteur.read());
    if (e.image.isNull()) {
        images.remove(chemin);
        return nullptr;
    }
    e.pointSensible = pointSensible(octets.left(22), e.image.size());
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

// The pictures said not loaded since they last loaded: a picture that
// fails in every window that shows it (missing or damaged) is said once a
// run by ChargerImage and ChargerIcone, not once a window.
QSet<QString>& imagesSignalees()
{
    static QSet<QString> signalees;
    return signalees;
}

// Loads the picture, or says it could not be loaded.
void chargerOuSignaler(QWidget* objet, const QString& chemin, Propriete p)
{
    if (charger(objet, chemin, p)) {
        imagesSignalees().remove(chemin);
    } else if (!imagesSignalees().contains(chemin)) {
        imagesSignalees().insert(chemin);
        MessageImageIntrouvable(chemin);
    }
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
    curseur = QCursor(e->image, e->pointSensible.x(), e->pointSensible.y());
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
    chargerOuSignaler(Objet, CheminImage(nom), proprieteImage(Genre));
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
    chargerOuSignaler(Objet, CheminImage(NomFichier), p);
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
