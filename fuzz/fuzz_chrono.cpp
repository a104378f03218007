// The stopwatch settings Chrono.XKV in the program folder: the stopwatch
// window loaded with them (its place, formats, options, duration and
// sound), shown, then taken through its formats and closed.
#include "Harnais.h"

#include "core/Fichiers.h"
#include "live/Chrono.h"

#include <QCoreApplication>
#include <QEvent>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    harnais::Preparer(true);
    harnais::SansSon();
    Fichiers::Fermer(NumeroFichier::Chrono);
    harnais::EcrireFichier(harnais::DossierProgramme() + QStringLiteral("/Chrono.XKV"), harnais::Octets(data, size));
    auto* c = new Chrono([] { return qint64(1000); });
    c->Form_Load();
    c->montrer();
    c->xpb_MouseDown(Qt::LeftButton, 0);   // compact
    c->xpb_MouseDown(Qt::LeftButton, 0);
    c->LbnA_MouseUp();                     // stoppage detail
    c->LbnA_MouseUp();
    c->cmdExit_Click();                    // options
    c->cmdExit_Click();
    c->Permuter();
    c->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Fichiers::Fermer(NumeroFichier::Chrono);
    return 0;
}
