#include "platform/Son.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace {

// QSoundEffect plays WAV files without blocking; without an audio device
// it plays nothing and reports no error.
class LecteurQt final : public LecteurSon
{
public:
    void jouerEnBoucle(const QString& chemin) override
    {
        effet().stop();
        charger(chemin);
        effet().setLoopCount(QSoundEffect::Infinite);
        effet().play();
    }

    bool jouerUneFois(const QString& chemin) override
    {
        if (enCours())
            return false;
        charger(chemin);
        effet().setLoopCount(1);
        effet().play();
        return true;
    }

    void arreter() override
    {
        if (m_effet)
            m_effet->stop();
    }

    bool enCours() const override { return m_effet && m_effet->isPlaying(); }

private:
    QSoundEffect& effet()
    {
        // Made on first use and owned by the application, so that it goes
        // before the audio layer does.
        if (!m_effet)
            m_effet = new QSoundEffect(QCoreApplication::instance());
        return *m_effet;
    }
    void charger(const QString& chemin)
    {
        const QUrl url = QUrl::fromLocalFile(chemin);
        if (effet().source() != url)
            effet().setSource(url);
    }

    QPointer<QSoundEffect> m_effet;
};

LecteurSon*& installe()
{
    static LecteurSon* l = nullptr;
    return l;
}

} // namespace

LecteurSon& LeLecteurSon()
{
    if (installe())
        return *installe();
    static LecteurQt propre;
    return propre;
}

void InstallerLecteurSon(LecteurSon* lecteur)
{
    installe() = lecteur;
}
