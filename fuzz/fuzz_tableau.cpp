// The scoreboard settings "Autres Parametres.XKV" in the program folder:
// the scoreboard window of a competition loaded with them (fonts, sizes,
// colours, places of its zones, options), with its stopwatch, then closed.
#include "Harnais.h"

#include "core/Fichiers.h"
#include "live/Chrono.h"
#include "live/MatchEnCours.h"

#include <QCoreApplication>
#include <QEvent>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    harnais::Preparer(true);
    harnais::SansSon();
    static const bool installe = [] {
        InstallerChronometre([] { return qint64(1000); });
        return true;
    }();
    (void)installe;
    Fichiers::Fermer(NumeroFichier::AutresParametres);
    harnais::EcrireFichier(harnais::DossierProgramme() + QStringLiteral("/Autres Parametres.XKV"),
                           harnais::Octets(data, size));
    if (!harnais::OuvrirEssai(1))
        return 0;
    auto* t = new MatchEnCours(nullptr);
    t->Form_Load();
    t->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete ChronometreExistant();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Fichiers::Fermer(NumeroFichier::AutresParametres);
    harnais::FermerEssai();
    return 0;
}
