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

    QMainWindow fenetre;
    fenetre.setWindowTitle(QStringLiteral("Pelmaradine"));
    fenetre.resize(900, 600);
    fenetre.show();
    return app.exec();
}
