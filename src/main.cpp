#include "core/Demarrage.h"
#include "core/Etat.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMainWindow>
#include <QTranslator>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Pelmaradine"));
    QApplication::setApplicationName(QStringLiteral("Pelmaradine"));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));

    QTranslator qtFr;
    if (qtFr.load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtFr);

    Main();

    // The main window frmForm takes this place once it is built.
    QMainWindow fenetre;
    fenetre.setWindowTitle(TitreProgramme);
    fenetre.resize(900, 600);
    fenetre.show();
    return app.exec();
}
