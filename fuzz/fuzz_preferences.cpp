// The program preferences Pelmaradine.XKV: the start-up with this file in
// the program folder, then its texts and folders read as the main window
// reads them.
#include "Harnais.h"

#include "core/Demarrage.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Textes.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    harnais::Preparer();
    Fichiers::FermerTout();
    QFile f(harnais::DossierProgramme() + QStringLiteral("/Pelmaradine.XKV"));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    f.close();
    Demarrer(harnais::DossierProgramme(), harnais::DossierCompetitions(), harnais::DossierProgramme());
    for (const QString& t : TamponPreferences.Textes)
        (void)TexteUtile(t);
    for (const QString& d : TamponPreferences.Dossiers)
        (void)TexteUtile(d);
    for (qint16 o : TamponPreferences.Options)
        (void)o;
    return 0;
}
