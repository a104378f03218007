#pragma once

// Pictures, icons and mouse cursors of the program's images folder, loaded
// by name (without regard to letter case); the press look of picture
// buttons; dragging a control or a window with the mouse.

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStyle>
#include <QWidget>

// The mouse position when a drag started (DeplacerControle).
inline qint32 GlisserX = 0;
inline qint32 GlisserY = 0;
// While true the press look of buttons is suspended (EnfoncerBouton).
inline bool EffetBoutonSuspendu = false;

// The properties a picture can be loaded into.
namespace GenreImage {
enum : qint16 { Picture = 0, CursorIcon = 1, TypePictPicture = 2, DragIcon = 3, MouseIcon = 4 };
}
// The kinds of the older ChargerIcone.
namespace GenreIcone {
enum : qint16 { Picture = 0, DragIcon = 1, MouseIcon = 2 };
}

// What a grid offers to ChargerImage: its custom cell cursor (kind 1) and
// the picture of its picture cells (kind 2).
class ImagesDeGrille
{
public:
    virtual ~ImagesDeGrille() = default;
    virtual void definirCurseurPersonnalise(const QCursor& curseur) = 0;
    virtual void definirImageCellule(const QPixmap& image) = 0;
};

// Loads the picture file of the images folder into one property of the
// object: kind 0 its picture (a label's picture, a button's icon, a
// window's own picture), 1 a grid's custom cursor, 2 a grid's cell picture,
// 3 its drag icon, 4 its mouse cursor. A name holding "~" or empty does
// nothing; one leading "\" is dropped. A failure shows
// MessageImageIntrouvable and the caller goes on.
void ChargerImage(QWidget* Objet, const QString& NomFichier, int Inutilise, qint16 Genre);
// The older twin: kinds 0 picture, 1 drag icon, 2 mouse cursor; the usable
// text of the name is written back; an empty name clears the property.
void ChargerIcone(qint16 Genre, QWidget* Objet, QString& NomFichier);

// The mouse cursor of the control: pressed finger (0) or raised finger.
void AfficherDoigt(QWidget* Controle, int Etat);
// The press look of a picture button: 1 pressed, -1 released, 0 only the
// raised-finger cursor.
void EnfoncerBouton(QWidget* Controle, int Etat);
// The drag icon: forbidden (0) or allowed (1); other states change nothing.
void IconeGlisser(QWidget* Controle, int Etat);
// Moves a control or window with the mouse: phase 1 press, 2 move (left
// button down), 4 release; X and Y relative to the control being moved.
void DeplacerControle(int Phase, qint16 X, qint16 Y, QWidget* Controle, QWidget* Porteur);

// The picture of a file, decoded once and kept for the program's life: it
// is decoded again only when the file changed (its size or its time of
// change), so every window that shows it shares one picture. A null
// picture when the file is missing or cannot be read.
QPixmap ImageDuFichier(const QString& chemin);

// The style's standard icon, made once for the program's life: every button
// that shows it shares its decoded pictures.
const QIcon& IconeStandard(QStyle::StandardPixmap icone);

// The common box for a picture that could not be loaded.
void MessageImageIntrouvable(const QString& Chemin);

// The drag icon last loaded into the object (an arrow when none).
QCursor IconeDeGlissement(const QWidget* Objet);
// A cursor from a picture file: a cursor file keeps its hot spot, another
// picture has it at its centre. False when it cannot be loaded.
bool ChargerCurseur(const QString& chemin, QCursor& curseur);
// The full path of a picture of the images folder (any letter case).
QString CheminImage(const QString& nom);
