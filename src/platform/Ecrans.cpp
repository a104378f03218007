#include "platform/Ecrans.h"

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>
#include <QHash>

namespace {

QHash<QString, OuvertureEcran>& Ecrans()
{
    static QHash<QString, OuvertureEcran> e;
    return e;
}

FinProgramme& Fin()
{
    static FinProgramme f;
    return f;
}

} // namespace

void InstallerEcran(const QString& nom, OuvertureEcran ouverture)
{
    if (ouverture)
        Ecrans().insert(nom, std::move(ouverture));
    else
        Ecrans().remove(nom);
}

bool EcranInstalle(const QString& nom)
{
    return Ecrans().contains(nom);
}

OuvertureEcran OuvertureInstallee(const QString& nom)
{
    return Ecrans().value(nom);
}

bool OuvrirEcran(const QString& nom, QWidget* appelant)
{
    const auto i = Ecrans().constFind(nom);
    if (i == Ecrans().constEnd())
        return false;
    // A copy: the screen may install or remove screens while it shows.
    const OuvertureEcran ouverture = i.value();
    ouverture(appelant);
    return true;
}

QWidget* EcranExistant(const QString& nom)
{
    const QWidgetList fenetres = QApplication::topLevelWidgets();
    for (QWidget* w : fenetres)
        if (w->objectName() == nom)
            return w;
    return nullptr;
}

void InstallerFinProgramme(FinProgramme fin)
{
    Fin() = std::move(fin);
}

void TerminerProgramme()
{
    if (Fin()) {
        Fin()();
        return;
    }
    // exit() leaves the event loop without asking the windows to close
    // (quit() would run the main window's closing steps).
    QCoreApplication::exit(0);
}
