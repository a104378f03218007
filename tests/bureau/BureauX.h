#pragma once

// The tests on a real X desktop, which bureau_x.sh starts for them (an X
// server with its monitors, the openbox window manager): the desktop's own
// tools act as the user and show what the X server holds.

#include <QList>
#include <QMargins>
#include <QRect>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

class QWidget;

// Readable places in the failure messages.
inline void PrintTo(const QRect& r, std::ostream* os)
{
    *os << r.width() << "×" << r.height() << " en (" << r.x() << "," << r.y() << ")";
}

// The screens of the desktops bureau_x.sh starts: the laptop's, with the
// work area its panel leaves (on the desktop "portable"), and the
// projector on its right (on the desktop "projecteur").
inline const QRect EcranPortable(0, 0, 1366, 768);
inline const QRect ZoneDeTravailPortable(0, 0, 1366, 738);
inline const QRect EcranProjecteur(1366, 0, 1920, 1080);

// Runs one of the desktop's tools (xdotool, xprop, xwininfo) to its end;
// its output. A tool that cannot run or fails fails the test.
QString OutilX(const QString& programme, const QStringList& arguments);

// The frame the window manager states it draws round a window (none while
// it states none).
std::optional<QMargins> CadreDeclare(const QWidget& fenetre);

// Where the X server shows a window, its frame included (none while the
// window manager states no frame).
std::optional<QRect> CadreSurLeServeur(const QWidget& fenetre);
// Where the X server shows a window, without its frame.
QRect PlaceSurLeServeur(const QWidget& fenetre);

// The run is on the desktop it is for: Qt's X platform and these screens.
::testing::AssertionResult SurLeBureau(const QList<QRect>& ecrans);

// The user's gestures, through the X server: keys pressed together
// ("super+shift+Right"), a click of the left button at a point of the
// screen.
void ToucheX(const QString& touches);
void CliquerX(const QPoint& global);
