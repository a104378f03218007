#pragma once

// What a user sees of a window, measured: every visible caption (label,
// button, check box, radio button, group title, tab, grid header cell) has
// room for its whole text in the window's fonts, and no visible control lies
// over another. A picture of the window goes to the build folder's
// "captures" folder, for the eye.

#include <QString>
#include <QStringList>
#include <QVector>

class QWidget;

// One fault seen: the window, the control (its object name, or its place
// among its parent's children; a header cell adds "[col,ligne]"), and what
// is wrong with it.
struct DefautVu
{
    QString fenetre;
    QString controle;
    QString detail;
    QString enClair() const { return fenetre + u'/' + controle + QStringLiteral(" : ") + detail; }
};

// A fault the window's design asks for, with its reason. `controle` names a
// control as DefautVu does, "*" standing for any run of characters (in the
// window's name too); for a covering, "a|b" names the two controls in
// either order.
struct ExceptionLegende
{
    QString fenetre;
    QString controle;
    QString raison;
};

// The name a control is known by in the faults.
QString NomControle(const QWidget* w);

// Captions cut (text wider or taller than the room left to it, the parts
// of the control outside its parents or the window included).
QVector<DefautVu> LegendesCoupees(QWidget* fenetre, const QString& nom);
// Visible controls lying one over the other.
QVector<DefautVu> ControlesRecouverts(QWidget* fenetre, const QString& nom);
// Both, less the exceptions.
QStringList DefautsVisibles(QWidget* fenetre, const QString& nom, const QVector<ExceptionLegende>& exceptions);

// What a user cannot reach on the window's screen: the window's frame (as
// the desktop draws it) out of the screen's work area (the whole screen
// for a full-screen window), a visible button whose centre lies off that
// area (or off the window), a grid less than half on it; a button or a
// grid inside a scroll area whose view is on the screen is reached by
// scrolling. Less the exceptions.
QStringList CommandesHorsDePortee(QWidget* fenetre, const QString& nom, const QVector<ExceptionLegende>& exceptions);

// Writes the window as it is drawn to captures/<nom>.png in the build folder.
void Capturer(QWidget* fenetre, const QString& nom);
QString DossierCaptures();
