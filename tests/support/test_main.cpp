#include "home/EcransAccueil.h"
#include "matchgrid/EcransGrille.h"
#include "platform/DialoguesQt.h"
#include "platform/Polices.h"
#include "platform/TailleFenetre.h"
#include "standings/EcransClassements.h"
#include "support/DialoguesScriptes.h"
#include "support/EtapesSautees.h"

#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
// The leak checker's walk of dynamically allocated thread-local blocks
// trips over the blocks of plugins Qt has unloaded (its tracer then dies on
// a stale address and the run fails for no leak of ours): it is not asked to
// track them.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
#endif

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    // Qt's own files (dialog settings, caches) go to a test location, never
    // to the user's folders.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    // The windows draw with the program's fonts, as in the program.
    InstallerPolicesProgramme();
    // Every window is fitted to its screen, as in the program.
    InstallerAjustementFenetres();
    ::testing::InitGoogleTest(&argc, argv);
    // The screens of the program that open each other by name, as the
    // program installs them (a test installs the later ones it needs).
    InstallerEcransAccueil();
    InstallerEcransGrille();
    InstallerEcransClassements();
    // Every test runs with fresh scripted dialogs: nothing is ever shown,
    // and each test reads only the log of its own boxes.
    InstallerDialoguesScriptesPourChaqueTest();
    // The dialogs note the window they open over: the one the user acts in.
    SuivreLaFenetreDeLUtilisateur();
    // A step skipped after an error fails the test, unless it expects it.
    SignalerEtapesSauteesInattendues();
    return RUN_ALL_TESTS();
}
