#pragma once

// The backgrounds table textures.Qvr (file 23, in the program's textures
// folder): 51 entries, each a picture of that folder with its placement, a
// two-colour gradient or a plain colour. This part reads, writes and
// decodes the table; the windowing layer paints what an entry describes.

#include "core/Encodage.h"

#include <QLineF>
#include <QRectF>
#include <QString>
#include <QVector>

#include <array>

// Record 1 of textures.Qvr, the only one (2040 bytes).
struct TableTextures
{
    static constexpr int Longueur = 2040;
    static constexpr int NombreEntrees = 51;
    // The background of each entry: a picture file name (it holds a "."),
    // a gradient ("dd~rrrgggbbbrrrgggbbb") or a colour as a decimal number.
    std::array<QString, NombreEntrees> Images;
    // First character: the placement of a picture, "0" centred, "1"
    // stretched, "2" tiled; then the colour around a centred picture.
    std::array<QString, NombreEntrees> Couleurs;

    TableTextures();
    template <class C> void champs(C& c)
    {
        c.textes(Images, 25);
        c.textes(Couleurs, 15);
    }
};

// The table as the program last read it; the designer changes it in memory
// and writes it when the user saves.
inline TableTextures TamponTableTextures;
// The entry the designer works on, and how it finds the window it designs
// (1: the window registered as current).
inline qint16 IndexTexture = 0;
inline qint16 ModeTexture = 0;

// The textures folder (with a closing "/").
QString DossierDesTextures();

// Creates the textures folder when missing, opens the table as file 23
// (writing its default record when the file is empty) and reads record 1
// into the buffer. Errors reach the caller.
void InitialiserTextures();
// Record 1 of file 23 into the buffer, and back.
void LireTableTextures();
void EcrireTableTextures();

// ---- What an entry describes ------------------------------------------------

struct DescriptionFond
{
    enum class Genre { Aucun, Image, Degrade, Couleur };
    Genre genre = Genre::Aucun;
    // A picture: its file name in the textures folder, its placement and
    // the colour text kept after the placement digit (may be empty).
    QString image;
    int placement = 0;
    QString couleurAutour;
    // A gradient: direction 1 to 8, start and end colours.
    int direction = 0;
    qint32 debut = 0;
    qint32 fin = 0;
    // A plain colour (or a system colour, top bit set).
    qint32 couleur = 0;
};

// Entry k of a table. A malformed colour or gradient gives what its numeric
// values give.
DescriptionFond DecrireFond(const TableTextures& table, int k);
// The placement digit of a Couleurs text (a character that is no digit
// gives 0) and the colour text after it.
int PlacementDe(const QString& couleurs);
QString CouleurAutourDe(const QString& couleurs);

// The numeric value of a colour text as a 32-bit colour (0 when the number
// does not fit).
qint32 ValeurDeCouleur(const QString& texte);

// "dd~rrrgggbbbrrrgggbbb", the text a gradient is stored as.
QString TexteDegrade(int direction, qint32 debut, qint32 fin);

// The stepped gradient: one line every 10 pixels, 10 pixels wide, for a
// window of W x H pixels. Nothing for a direction outside 1 to 8 or an
// empty window.
struct TraitDegrade
{
    QLineF ligne;
    qint32 couleur = 0;
};
inline constexpr int LargeurTraitDegrade = 10;
QVector<TraitDegrade> TraitsDegrade(int direction, int largeur, int hauteur, qint32 debut, qint32 fin);

// The rectangular gradient: 256 rectangle outlines in a 255 x 255 space,
// innermost first, each to be drawn over the ones before.
struct ContourDegrade
{
    QRectF rectangle;
    qint32 couleur = 0;
};
inline constexpr int EchelleContours = 255;
inline constexpr int LargeurContour = 5;
QVector<ContourDegrade> ContoursDegrade(int r1, int g1, int b1, int r2, int g2, int b2, int dx, int dh, int db);
