// The help pages: a page read from the program folder's help folder and
// shown in the help window, as the program shows every topic.
#include "Harnais.h"

#include "platform/FenetreAide.h"

#include <QDir>
#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    harnais::Preparer(true);
    QDir().mkpath(harnais::DossierProgramme() + QStringLiteral("/help"));
    QFile f(harnais::DossierProgramme() + QStringLiteral("/help/7.html"));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    f.close();
    // A window of its own each time: a window shown a page once does not
    // read that page's file again.
    FenetreAide aide;
    aide.afficher(7);
    (void)aide.texte();
    return 0;
}
