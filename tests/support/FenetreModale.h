#pragma once

// A gesture on a modal window a test opens: the window's own loop runs
// while the test waits in the call that opened it, so the gesture is made
// from a timer as soon as a modal window of that type is active, once.

#include <QApplication>
#include <QTimer>

#include <functional>

template <class T> class PendantLaFenetreModale
{
public:
    explicit PendantLaFenetreModale(std::function<void(T&)> geste) : m_geste(std::move(geste))
    {
        m_attente.setInterval(10);
        QObject::connect(&m_attente, &QTimer::timeout, [this] {
            T* w = dynamic_cast<T*>(QApplication::activeModalWidget());
            if (!w)
                return;
            m_attente.stop();
            vue = true;
            m_geste(*w);
        });
        m_attente.start();
    }

    bool vue = false;

private:
    std::function<void(T&)> m_geste;
    QTimer m_attente;
};
