#pragma once

// A screen of another part of the program, installed by name for one test:
// it notes each opening and runs what the test gives it; at the end of the
// test the screen installed before it (or none) is back.

#include "platform/Ecrans.h"

#include <QString>

#include <functional>

class EcranFactice
{
public:
    EcranFactice(const QString& nom, std::function<void()> action = {}) : m_nom(nom), m_avant(OuvertureInstallee(nom))
    {
        InstallerEcran(nom, [this, action](QWidget*) {
            ++ouvertures;
            if (action)
                action();
        });
    }
    ~EcranFactice() { InstallerEcran(m_nom, m_avant); }
    EcranFactice(const EcranFactice&) = delete;
    EcranFactice& operator=(const EcranFactice&) = delete;
    int ouvertures = 0;

private:
    QString m_nom;
    OuvertureEcran m_avant;
};
