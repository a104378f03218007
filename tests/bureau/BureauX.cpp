/*
 * Test helpers that drive and inspect a running X desktop through its command-line tools. OutilX
 * runs a tool and returns its standard output, or an empty string after recording a non-fatal test
 * failure. The frame extents from xprop and the absolute geometry from xwininfo are parsed and
 * then combined into the framed rectangle. SurLeBureau checks the platform and screen layout, and
 * ToucheX and CliquerX send input through xdotool.
 */
#include "bureau/BureauX.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QWidget>

QString OutilX(const QString& programme, const QStringList& arguments)
{
    QProcess p;
    p.start(programme, arguments);
    // A run longer than 60 s, a crash or a nonzero exit all count as failure; ADD_FAILURE lets the
    // test go on with the empty result.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << programme.toStdString() << ' ' << arguments.join(u' ').toStdString() << " : "
                      << p.errorString().toStdString() << ' ' << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

std::optional<QMargins> CadreDeclare(const QWidget& fenetre)
{
    // "_NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom", or "not found".
    const QString sortie = OutilX(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(fenetre.winId()),
                                                           QStringLiteral("_NET_FRAME_EXTENTS")});
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("= *(\\d+), *(\\d+), *(\\d+), *(\\d+)")).match(sortie);
    if (!m.hasMatch())
        return std::nullopt;
    // The property lists left, right, top, bottom, while QMargins takes left, top, right, bottom,
    // hence captures 1, 3, 2, 4: "= 1, 2, 30, 4" gives QMargins(1, 30, 2, 4).
    return QMargins(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(2).toInt(), m.captured(4).toInt());
}

QRect PlaceSurLeServeur(const QWidget& fenetre)
{
    const QString sortie =
        OutilX(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(fenetre.winId())});
    const auto valeur = [&sortie](const char* cle) {
        const QRegularExpressionMatch m =
            QRegularExpression(QLatin1String(cle) + QStringLiteral(": *(-?\\d+)")).match(sortie);
        // A field missing from the output, as after a failed OutilX, reads as 0, so the rectangle
        // can come out empty instead of failing here.
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    };
    return QRect(valeur("Absolute upper-left X"), valeur("Absolute upper-left Y"), valeur("Width"),
                 valeur("Height"));
}

std::optional<QRect> CadreSurLeServeur(const QWidget& fenetre)
{
    const std::optional<QMargins> cadre = CadreDeclare(fenetre);
    if (!cadre)
        return std::nullopt;
    // marginsAdded pushes each edge outward: a 200×100 window at (10,40) with margins (1,30,2,4)
    // becomes 203×134 at (9,10).
    return PlaceSurLeServeur(fenetre).marginsAdded(*cadre);
}

::testing::AssertionResult SurLeBureau(const QList<QRect>& ecrans)
{
    QList<QRect> vus;
    for (const QScreen* e : QGuiApplication::screens())
        vus << e->geometry();
    // The screen list must match exactly, in QGuiApplication's order.
    if (QGuiApplication::platformName() != QStringLiteral("xcb") || vus != ecrans)
        return ::testing::AssertionFailure()
               << "pas sur le bureau X attendu (tests/bureau/bureau_x.sh le démarre) : plateforme "
               << QGuiApplication::platformName().toStdString() << ", " << vus.size() << " écran(s)";
    return ::testing::AssertionSuccess();
}

void ToucheX(const QString& touches)
{
    OutilX(QStringLiteral("xdotool"), {QStringLiteral("key"), touches});
}

void CliquerX(const QPoint& global)
{
    // --sync makes xdotool wait until the pointer has arrived before it clicks.
    OutilX(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                       QString::number(global.x()), QString::number(global.y()),
                                       QStringLiteral("click"), QStringLiteral("1")});
}
