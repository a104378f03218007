#pragma once

// Dragging within the program: a control (a grid, a list) starts a drag of
// itself; the control it is dropped on learns which control it came from
// and reads what it needs from it, as the screens have always done.

#include <QCursor>
#include <QPixmap>
#include <QString>

class QMimeData;
class QWidget;

// Starts a drag from `source` and returns when it is dropped or abandoned.
void Glisser(QWidget* source, const QPixmap& icone = QPixmap());
// The same with two cursors: `permis` where a target takes the drop as a
// move, `interdit` where it takes it otherwise (a link) or refuses it.
void Glisser(QWidget* source, const QCursor& permis, const QCursor& interdit);
// The data of a drag from `source` (what Glisser hands to the drag).
QMimeData* DonneesGlisser(QWidget* source);
// The control a drag of the program comes from; nullptr for any other drag.
QWidget* SourceGlisser(const QMimeData* donnees);
// The name of the control a drag of the program comes from, as the drag
// carries it; empty for any other drag.
QString NomSourceGlisser(const QMimeData* donnees);
// Counts the drags started, so that a control can tell whether a handler
// started one.
int NumeroGlissement();
