#include "platform/Polices.h"

#include <QApplication>
#include <QFont>

QString FamillePolice()
{
    return QStringLiteral("Liberation Sans");
}

QFont PoliceProgramme(double points)
{
    QFont f(FamillePolice());
    f.setPointSizeF(points);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

void InstallerPolicesProgramme()
{
    // The families the windows and grids name, and those a grid file or a
    // template brings from the other platform, are not on this system.
    for (const char* nom : {"Arial", "MS Sans Serif", "Microsoft Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2"})
        QFont::insertSubstitution(QString::fromLatin1(nom), FamillePolice());
    QApplication::setFont(PoliceProgramme());
}
