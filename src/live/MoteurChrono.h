#pragma once

// The stopwatch's timing engine: start, pause and resume of the playing
// time, the log of every stoppage, the set duration counted down, the end of
// that duration, and the texts of every display. It reads a millisecond
// clock (monotonic; the program's is a QElapsedTimer, tests give their own)
// and keeps running whatever window shows it: the stopwatch window `Chrono`
// and the live scoreboard observe it through its signals and read its
// displays, and drive it through departPause() and remiseAZero().
//
// The display tick (`timDisplay`, 100 ms, running only while the stopwatch
// runs) reads the clock once; every time shown in a tick comes from that one
// reading. The end of the duration is found by the tick.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>

class QTimer;

// Milliseconds of a monotonic clock.
using HorlogeMs = std::function<qint64()>;
// The program's clock (QElapsedTimer started with the program).
HorlogeMs HorlogeSysteme();

// Milliseconds as the displays show them: "hh:mm:ss" (or "mm:ss" without
// the hours, the minutes then restarting every hour) with 0, 1 or 2
// decimals of the second after a point. The value is rounded to the shown
// precision, halves away from zero, before it is split, so that 59.6 s in
// whole seconds reads "01:00" (never "00:60").
QString FormatDuree(qint64 ms, bool heures, int decimales);
// The zero text of a format ("00:00:00.00", "00:00.0", "00:00"...).
QString ZeroDuree(bool heures, int decimales);
// The compact form of a formatted time, its leading "00:" groups removed:
// "00:00:42.3" gives "42.3", "00:01:05" gives "01:05", "01:02:03" stays.
// The text is changed and returned.
QString SuppZero(QString& t);
// A set duration "hh:mm:ss" in milliseconds: the first two fields must be
// numbers (blanks around them allowed), the seconds read leniently (their
// leading number, 0 when none); minutes and seconds may pass 59 ("00:95:12"
// is 95 min 12 s). nullopt when the text is not a duration.
std::optional<qint64> LireDuree(const QString& texte);

// The states of the start/pause button, each shown by its caption.
enum class EtatChrono {
    Depart,    // "Départ": not started since the reset (or stopped after the end)
    Marche,    // "Pause": running
    Arret,     // "Reprise": paused, a stoppage running
    Fin,       // "Fin": the set duration is over
};
QString LegendeChrono(EtatChrono e);

// One stoppage, in milliseconds counted from the first start, and its
// texts as the log shows them (compact form).
struct ArretDeJeu
{
    qint64 debut = 0;
    qint64 fin = 0;
    qint64 duree = 0;
    QStringList textes;   // "Début", "Fin", "Durée"
};

// The texts of the displays, as the window's labels show them.
struct AffichagesChrono
{
    QString reel;           // lblElapsed: the playing time
    QString total;          // lblTotal: the time since the first start, stoppages included
    QString rebours;        // LbREb: the countdown of the set duration
    QString arrets;         // LbArretdejeu: the total of the stoppages
    QString nombreArrets;   // LbnA: the number of stoppages ("" before the first one)
    QString duree;          // LbDu: the set duration as typed
    bool moins = false;     // Moins: the countdown shows the time past the duration
    bool operator==(const AffichagesChrono&) const = default;
};

class MoteurChrono : public QObject
{
    Q_OBJECT

public:
    explicit MoteurChrono(HorlogeMs horloge = HorlogeSysteme(), QObject* parent = nullptr);

    // ---- Settings -------------------------------------------------------
    // The display format: hours shown, 0, 1 or 2 decimals. While the tick is
    // stopped the times are put back to the zero text of the new format (and
    // the count of stoppages emptied) until play resumes.
    void definirFormat(bool heures, int decimales);
    bool heures() const { return m_heures; }
    int decimales() const { return m_decimales; }
    QString zero() const { return ZeroDuree(m_heures, m_decimales); }
    QString formater(qint64 ms) const { return FormatDuree(ms, m_heures, m_decimales); }
    // The stopwatch stops by itself at the end of the set duration.
    void definirArretFin(bool oui) { m_arretFin = oui; }
    bool arretFin() const { return m_arretFin; }
    // The set duration as typed (shown as it is); returns false, and sets no
    // duration, when it is not one. "00:00:00" means no countdown.
    bool definirDuree(const QString& texte);
    qint64 dureeMs() const { return m_dureeMs; }

    // ---- Operations ---------------------------------------------------------
    // The start/pause button: start, pause or resume by the state, whatever
    // the button's enabled state.
    void departPause();
    // Back to zero; refused (false) while the reset button is disabled.
    bool remiseAZero();
    // The display tick.
    void tic();

    // ---- State ----------------------------------------------------------------
    EtatChrono etat() const { return m_etat; }
    QString legende() const { return LegendeChrono(m_etat); }
    bool departActif() const { return m_departActif; }
    bool remiseActive() const { return m_remiseActive; }
    bool premierDepart() const { return m_premierDepart; }
    // The display tick runs (the stopwatch runs).
    bool enMarche() const;
    int nombreArrets() const { return m_nbStops; }
    // The log: always nombreArrets() rows after a resume; kept at the end of
    // the duration, emptied by a reset.
    const QVector<ArretDeJeu>& journal() const { return m_journal; }
    const AffichagesChrono& affichages() const { return m_affichages; }
    // The playing time and the total time at this moment.
    qint64 tempsReel() const;
    qint64 tempsTotal() const;
    QTimer* minuterie() const { return m_timDisplay; }

signals:
    // A display text (or the sign) changed.
    void affichagesChanges();
    // The state, the caption or the enabled state of a button changed.
    void etatChange();
    // The log changed (a row added, or emptied).
    void journalChange();
    // The set duration is over and the stopwatch stopped by itself.
    void finAtteinte();

private:
    void changerAffichages(const AffichagesChrono& a);
    void zeroAffichages(AffichagesChrono& a) const;

    HorlogeMs m_horloge;
    QTimer* m_timDisplay;
    bool m_heures = true;
    int m_decimales = 1;
    bool m_arretFin = true;
    qint64 m_dureeMs = 0;

    EtatChrono m_etat = EtatChrono::Depart;
    bool m_departActif = true;
    bool m_remiseActive = false;
    bool m_premierDepart = true;
    qint64 m_startTick = 0;
    qint64 m_pauseTick = 0;
    qint64 m_pausedTotal = 0;
    int m_nbStops = 0;
    QVector<ArretDeJeu> m_journal;
    AffichagesChrono m_affichages;
};
