#include "core/Demarrage.h"
#include "core/Etat.h"
#include "platform/DialoguesQt.h"
#include "platform/Fenetres.h"

#include <QApplication>
#include <QLocale>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Pelmaradine"));
    QApplication::setApplicationName(QStringLiteral("Pelmaradine"));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    InstallerTraductionsQt();
    InstallerDialoguesQt();

    Main();
    InstallerTouchesChrono();

    // The main window frmForm takes this place once it is built.
    QMainWindow fenetre;
    fenetre.setWindowTitle(TitreProgramme);
    fenetre.resize(900, 600);
    fenetre.show();
    return app.exec();
}
