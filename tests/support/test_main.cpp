#include "support/DialoguesScriptes.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Every test runs with fresh scripted dialogs: nothing is ever shown,
    // and each test reads only the log of its own boxes.
    InstallerDialoguesScriptesPourChaqueTest();
    return RUN_ALL_TESTS();
}
