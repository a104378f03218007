#pragma once

// Runs an action on the first modal window that comes up while it lives
// (a modal screen fills itself before it shows, so it is watched for).

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

class SurveillanceModale
{
public:
    explicit SurveillanceModale(std::function<void(QWidget*)> action) : m_action(std::move(action))
    {
        QObject::connect(&m_minuterie, &QTimer::timeout, [this] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                m_minuterie.stop();
                m_vue = true;
                m_action(w);
            }
        });
        m_minuterie.start(5);
    }
    bool vue() const { return m_vue; }

private:
    std::function<void(QWidget*)> m_action;
    QTimer m_minuterie;
    bool m_vue = false;
};
