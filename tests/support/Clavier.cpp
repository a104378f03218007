/*
 * Sends keys to the focused widget the way a physical keyboard does: FrapperAuClavier turns each
 * character into a press and a release, wrapped in a Shift press and release when AvecMaj asks for
 * it, and ToucherModificateurs taps each modifier alone. Every event looks up its target again
 * through CibleClavier, so a key that moves the focus sends its later events to the new widget.
 */
#include "support/Clavier.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

QWidget* CibleClavier(QWidget* defaut)
{
    QWidget* f = QApplication::focusWidget();
    return f ? f : defaut;
}

namespace {

// A sign typed with Shift on a French keyboard: capitals and digits.
bool AvecMaj(QChar c)
{
    return c.isUpper() || c.isDigit() || QStringLiteral("%µ£°+?./§¨").contains(c);
}

Qt::Key ToucheDe(QChar c)
{
    if (c == u'\r')
        return Qt::Key_Return;
    if (c == u'\t')
        return Qt::Key_Tab;
    if (c == u'\b')
        return Qt::Key_Backspace;
    // Qt key codes for letters equal the upper-case code point, so 'a' and 'A' both give
    // Qt::Key_A; any other character passes through its upper-case code.
    return Qt::Key(c.toUpper().unicode());
}

void Presser(Qt::Key k, Qt::KeyboardModifiers m, const QString& texte, QWidget* defaut)
{
    QTest::simulateEvent(CibleClavier(defaut), true, k, m, texte, false);
}

void Relacher(Qt::Key k, Qt::KeyboardModifiers m, const QString& texte, QWidget* defaut)
{
    QTest::simulateEvent(CibleClavier(defaut), false, k, m, texte, false);
}

} // namespace

void FrapperAuClavier(QWidget* defaut, const QString& texte)
{
    for (QChar c : texte) {
        if (c == u'\r' || c == u'\t' || c == u'\b') {
            // Enter, Tab and Backspace go as a plain click with no text and no Shift.
            QTest::keyClick(CibleClavier(defaut), ToucheDe(c));
            continue;
        }
        const bool maj = AvecMaj(c);
        const Qt::KeyboardModifiers m = maj ? Qt::ShiftModifier : Qt::NoModifier;
        if (maj)
            Presser(Qt::Key_Shift, Qt::NoModifier, QString(), defaut);
        Presser(ToucheDe(c), m, QString(c), defaut);
        Relacher(ToucheDe(c), m, QString(c), defaut);
        if (maj)
            Relacher(Qt::Key_Shift, Qt::ShiftModifier, QString(), defaut);
    }
}

void ToucherModificateurs(QWidget* defaut)
{
    const struct
    {
        Qt::Key touche;
        Qt::KeyboardModifiers etat;
    } touches[] = {
        {Qt::Key_Shift, Qt::ShiftModifier},     {Qt::Key_Control, Qt::ControlModifier},
        {Qt::Key_Alt, Qt::AltModifier},         {Qt::Key_AltGr, Qt::GroupSwitchModifier},
        {Qt::Key_CapsLock, Qt::NoModifier},     {Qt::Key_Dead_Circumflex, Qt::NoModifier},
        {Qt::Key_Meta, Qt::MetaModifier},
    };
    for (const auto& t : touches) {
        Presser(t.touche, Qt::NoModifier, QString(), defaut);
        // Each key is pressed with no modifier and released with its own modifier set; Caps Lock
        // and the dead circumflex carry none.
        Relacher(t.touche, t.etat, QString(), defaut);
    }
}
