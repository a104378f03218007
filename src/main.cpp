#include "app/EcransDuProgramme.h"
#include "core/Demarrage.h"
#include "core/Etat.h"
#include "home/frmForm.h"
#include "platform/DialoguesQt.h"
#include "platform/Fenetres.h"
#include "platform/Polices.h"
#include "platform/TailleFenetre.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Pelmaradine"));
    QApplication::setApplicationName(QStringLiteral("Pelmaradine"));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    InstallerPolicesProgramme();
    InstallerTraductionsQt();
    InstallerDialoguesQt();
    // Every window opens inside the screen's work area.
    InstallerAjustementFenetres();

    // Every screen other screens open by name.
    InstallerEcransDuProgramme();

    Main();
    InstallerTouchesChrono();

    // The program lives in the main window's event loop until it closes.
    frmForm fenetre;
    fenetre.show();
    return app.exec();
}
