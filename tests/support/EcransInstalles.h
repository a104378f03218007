#pragma once

// Screens of one folder installed for one test by that folder's own
// installer, and removed by name at the end of the test.

#include "platform/Ecrans.h"

#include <QStringList>

#include <functional>

class EcransInstalles
{
public:
    EcransInstalles(const std::function<void()>& installer, QStringList noms) : m_noms(std::move(noms))
    {
        installer();
    }
    ~EcransInstalles()
    {
        for (const QString& n : m_noms)
            InstallerEcran(n, {});
    }
    EcransInstalles(const EcransInstalles&) = delete;
    EcransInstalles& operator=(const EcransInstalles&) = delete;

private:
    QStringList m_noms;
};
