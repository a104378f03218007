#include "platform/RetourEcran.h"

#include <QApplication>
#include <QPointer>
#include <QVector>
#include <QWidget>
#include <QWindow>

namespace {

QPointer<QWindow>& dernierEcran()
{
    static QPointer<QWindow> w;
    return w;
}

struct Suivi
{
    QPointer<QWidget> fenetre;
    std::function<void()> action;
};

QVector<Suivi>& suivis()
{
    static QVector<Suivi> s;
    return s;
}

// A window of a screen of the program: a top-level window or dialog that
// carries a screen name, and is no box of the dialogs (the toolkit's, and
// the program's own font dialog, which carries a name).
bool EstEcran(QWindow* w)
{
    if (!w)
        return false;
    const Qt::WindowType t = w->type();
    if (t != Qt::Window && t != Qt::Dialog)
        return false;
    static const char* const boites[] = {"QMessageBox", "QFileDialog", "QColorDialog", "QFontDialog",
                                         "QInputDialog", "QPrintDialog", "QPrintPreviewDialog", "QProgressDialog",
                                         "DialoguePolice"};
    for (QWidget* f : QApplication::topLevelWidgets()) {
        if (f->windowHandle() != w)
            continue;
        for (const char* b : boites)
            if (f->inherits(b))
                return false;
        return !f->objectName().isEmpty();
    }
    return false;
}

void installer()
{
    static bool fait = false;
    if (fait)
        return;
    fait = true;
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [](QWindow* w) {
        if (!EstEcran(w))
            return;
        QWindow* avant = dernierEcran();
        dernierEcran() = w;
        if (avant == w)
            return;
        // The actions may show boxes and close windows: a copy is walked.
        const QVector<Suivi> copie = suivis();
        for (const Suivi& s : copie)
            if (s.fenetre && s.fenetre->windowHandle() == w && dernierEcran() == w)
                s.action();
        suivis().removeIf([](const Suivi& s) { return !s.fenetre; });
    });
}

} // namespace

void SurRetourDUnAutreEcran(QWidget* fenetre, std::function<void()> action)
{
    installer();
    suivis().removeIf([](const Suivi& s) { return !s.fenetre; });
    suivis().append({fenetre, std::move(action)});
}

void MarquerEcranActif(QWidget* fenetre)
{
    installer();
    if (fenetre)
        dernierEcran() = fenetre->windowHandle();
}
