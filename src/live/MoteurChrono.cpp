/*
 * Turns clock readings into the stopwatch's states and display texts. departPause() drives Depart,
 * Marche and Arret and logs each resume as a stoppage. The 100 ms timer calls tic(), which reads
 * the clock once, rebuilds a copy of the displays and ends the set duration. Every display change
 * passes through changerAffichages(), which stores and signals only real differences.
 */
#include "live/MoteurChrono.h"

#include "core/Valeurs.h"

#include <QElapsedTimer>
#include <QTimer>

HorlogeMs HorlogeSysteme()
{
    // The static lives in the one lambda body, so every clock returned shares a single timer,
    // started at its first reading.
    return [] {
        static QElapsedTimer t = [] {
            QElapsedTimer e;
            e.start();
            return e;
        }();
        return t.elapsed();
    };
}

namespace {

QString DeuxChiffres(qint64 v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QChar(u'0'));
}

// A field of the duration that must be a number: digits, blanks around.
std::optional<qint64> ChampEntier(const QString& t)
{
    const QString s = t.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    // isDigit() also accepts non-ASCII digits; the code-point check keeps only 0 to 9, so
    // toLongLong() can read the text.
    for (QChar c : s)
        if (!c.isDigit() || c.unicode() > 127)
            return std::nullopt;
    return s.toLongLong();
}

} // namespace

QString FormatDuree(qint64 ms, bool heures, int decimales)
{
    decimales = qBound(0, decimales, 2);
    ms = qMax<qint64>(0, ms);
    // Worked example, 3 725 456 ms with hours and 1 decimal: unite 100, parSeconde 10, n 37 255,
    // so 3 725 s and fraction 5, then h 1, m 2, s 5, giving "01:02:05.5".
    const qint64 unite = decimales == 0 ? 1000 : decimales == 1 ? 100 : 10;   // ms
    const qint64 parSeconde = 1000 / unite;
    const qint64 n = (ms + unite / 2) / unite;   // halves away from zero
    const qint64 secondes = n / parSeconde;
    const qint64 fraction = n % parSeconde;
    const qint64 h = secondes / 3600;
    const qint64 m = (secondes / 60) % 60;
    const qint64 s = secondes % 60;
    QString t;
    if (heures)
        t = DeuxChiffres(h) + u':';
    t += DeuxChiffres(m) + u':' + DeuxChiffres(s);
    if (decimales > 0)
        t += u'.' + QStringLiteral("%1").arg(fraction, decimales, 10, QChar(u'0'));
    return t;
}

QString ZeroDuree(bool heures, int decimales)
{
    return FormatDuree(0, heures, decimales);
}

QString SuppZero(QString& t)
{
    // Strips from the left only while the text begins with "00:", so an inner group as in
    // "01:00:05" is kept.
    for (int i = 0; i < 4; ++i)
        if (t.startsWith(QLatin1String("00:")))
            t.remove(0, 3);
    return t;
}

std::optional<qint64> LireDuree(const QString& texte)
{
    // Fixed positions: hours at 0–1, minutes at 3–4, seconds at 6–7, with the separators
    // unchecked. "01:30:…" gives 5 400 s before the seconds are added.
    const auto h = ChampEntier(texte.mid(0, 2));
    const auto m = ChampEntier(texte.mid(3, 2));
    if (!h || !m)
        return std::nullopt;
    const double s = ValeurNumerique(texte.mid(6, 2));
    const qint64 secondes = *h * 3600 + *m * 60 + static_cast<qint64>(ArrondiPair(s));
    return secondes * 1000;
}

QString LegendeChrono(EtatChrono e)
{
    switch (e) {
    case EtatChrono::Depart: return QStringLiteral("Départ");
    case EtatChrono::Marche: return QStringLiteral("Pause");
    case EtatChrono::Arret: return QStringLiteral("Reprise");
    case EtatChrono::Fin: return QStringLiteral("Fin");
    }
    return {};
}

// ---- The engine ---------------------------------------------------------------------------------

MoteurChrono::MoteurChrono(HorlogeMs horloge, QObject* parent)
    : QObject(parent)
    , m_horloge(std::move(horloge))
    , m_timDisplay(new QTimer(this))
{
    m_timDisplay->setObjectName(QStringLiteral("timDisplay"));
    m_timDisplay->setInterval(100);
    connect(m_timDisplay, &QTimer::timeout, this, &MoteurChrono::tic);
    m_affichages.duree = QStringLiteral("00:00:00");
    zeroAffichages(m_affichages);
}

bool MoteurChrono::enMarche() const
{
    return m_timDisplay->isActive();
}

qint64 MoteurChrono::tempsReel() const
{
    if (m_premierDepart)
        return 0;
    const qint64 fin = enMarche() ? m_horloge() : m_pauseTick;
    return fin - m_startTick - m_pausedTotal;
}

qint64 MoteurChrono::tempsTotal() const
{
    if (m_premierDepart)
        return 0;
    return (enMarche() ? m_horloge() : m_pauseTick) - m_startTick;
}

void MoteurChrono::zeroAffichages(AffichagesChrono& a) const
{
    a.reel = a.total = a.rebours = a.arrets = zero();
    a.nombreArrets.clear();
}

void MoteurChrono::changerAffichages(const AffichagesChrono& a)
{
    if (a == m_affichages)
        return;
    m_affichages = a;
    emit affichagesChanges();
}

void MoteurChrono::definirFormat(bool heures, int decimales)
{
    m_heures = heures;
    m_decimales = qBound(0, decimales, 2);
    // A running tick rewrites every time in the new format at its next pass, so only a stopped
    // engine needs the zero texts.
    if (enMarche())
        return;
    AffichagesChrono a = m_affichages;
    zeroAffichages(a);
    changerAffichages(a);
}

bool MoteurChrono::definirDuree(const QString& texte)
{
    const auto ms = LireDuree(texte);
    m_dureeMs = ms.value_or(0);
    AffichagesChrono a = m_affichages;
    a.duree = texte;
    changerAffichages(a);
    return ms.has_value();
}

void MoteurChrono::departPause()
{
    const qint64 now = m_horloge();
    AffichagesChrono a = m_affichages;
    // Fin falls to the pause branch below: a press there records its time as the stoppage start,
    // turns to Depart and allows a reset; the next press resumes.
    if (m_etat == EtatChrono::Depart || m_etat == EtatChrono::Arret) {
        m_remiseActive = false;
        m_departActif = true;
        m_etat = EtatChrono::Marche;
        if (m_premierDepart) {
            m_premierDepart = false;
            m_startTick = now;
            m_pausedTotal = 0;
        } else {
            m_pausedTotal += now - m_pauseTick;
            ++m_nbStops;
            ArretDeJeu arret;
            // Example: start at clock 1 000, pause at 61 000, resume at 76 000 gives debut 60 000,
            // fin 75 000, duree 15 000, logged as "01:00.0", "01:15.0" and "15.0" with hours and
            // one decimal.
            arret.debut = m_pauseTick - m_startTick;
            arret.fin = now - m_startTick;
            arret.duree = now - m_pauseTick;
            for (qint64 v : {arret.debut, arret.fin, arret.duree}) {
                QString t = formater(v);
                arret.textes << SuppZero(t);
            }
            // Cuts the log to the stoppages before this one: after the end reset m_nbStops to 0, a
            // log of 3 rows is resized to 0 and this row becomes the first.
            m_journal.resize(m_nbStops - 1);
            m_journal.append(arret);
            a.arrets = formater(m_pausedTotal);
            a.nombreArrets = QString::number(m_nbStops);
            emit journalChange();
        }
        m_timDisplay->start();
    } else {
        m_pauseTick = now;
        m_timDisplay->stop();
        a.arrets = formater(m_pausedTotal);
        m_etat = m_etat == EtatChrono::Marche ? EtatChrono::Arret : EtatChrono::Depart;
        m_remiseActive = true;
    }
    emit etatChange();
    changerAffichages(a);
}

bool MoteurChrono::remiseAZero()
{
    // m_remiseActive is only set by a pause or by the end, so a running or fresh stopwatch cannot
    // be reset.
    if (!m_remiseActive)
        return false;
    m_premierDepart = true;
    AffichagesChrono a = m_affichages;
    zeroAffichages(a);
    a.moins = false;
    const bool journal = !m_journal.isEmpty();
    m_journal.clear();
    m_nbStops = 0;
    m_departActif = true;
    m_remiseActive = false;
    m_etat = EtatChrono::Depart;
    m_timDisplay->stop();
    if (journal)
        emit journalChange();
    emit etatChange();
    changerAffichages(a);
    return true;
}

void MoteurChrono::tic()
{
    if (!enMarche())
        return;
    const qint64 now = m_horloge();
    const qint64 ecoule = now - m_startTick - m_pausedTotal;
    AffichagesChrono a = m_affichages;
    if (m_dureeMs > 0) {
        // Example: duration 90 000 and 95 000 elapsed give reste −5 000, shown as the 5 000 past
        // it; Moins lights only when the stopwatch runs on.
        qint64 reste = m_dureeMs - ecoule;
        if (reste < 0) {
            reste = ecoule - m_dureeMs;
            if (!m_arretFin)
                a.moins = true;
        }
        a.rebours = formater(reste);
    }
    a.reel = formater(ecoule);
    a.total = formater(now - m_startTick);
    // With stop at end on, the first tick at or past the duration ends the time, so the frozen
    // playing time may pass it by up to one tick.
    const bool fin = m_dureeMs != 0 && m_arretFin && ecoule >= m_dureeMs;
    if (fin) {
        // The count starts again from 0; the log keeps its rows until a
        // resume writes over them.
        m_nbStops = 0;
        a.arrets = formater(m_pausedTotal);
        m_timDisplay->stop();
        // The time ends here: a press in "Fin" counts its stoppage from now.
        m_pauseTick = now;
        m_remiseActive = true;
        m_etat = EtatChrono::Fin;
        m_departActif = false;
    }
    changerAffichages(a);
    if (fin) {
        emit etatChange();
        emit finAtteinte();
    }
}
