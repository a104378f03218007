/*
 * Builds the default option records slot by slot, and converts the match interval (slot 17)
 * between its stored number and the text a box shows. Each default goes through a small lambda
 * that sets the slot's tag: a 16-bit integer for most slots, a 32-bit long for colours, and a
 * text; a boolean and a double are also written where needed.
 */
#include "core/Options.h"

#include "core/Valeurs.h"

#include <QLocale>

Parametres ParametresParDefaut()
{
    Parametres p;
    auto i = [&p](int slot, qint16 v) { p.fixerEntier(slot, v); };
    auto t = [&p](int slot, const QString& v) { p.fixerTexte(slot, v); };

    i(0, 1); i(1, 1); i(2, 1); i(3, 0);
    // Slot 4 takes a boolean tag, not a 16-bit integer.
    p[4] = ValeurBalisee::booleen(true);
    i(5, 1); i(6, 1); i(7, 1); i(8, 1); i(9, 1); i(10, 1);
    // The interval (slot 17) starts as the 16-bit integer 15, which TextePasHoraire reads and
    // shows as "15".
    i(11, 0); i(12, 0); i(13, 1); i(14, 1); i(15, 0); i(16, 0); i(17, 15); i(18, 0);
    p.fixerLong(19, static_cast<qint32>(0x80000005u));
    i(20, 0); i(21, 1); i(22, 0); i(23, 0); i(24, 1); i(25, 0); i(26, 1); i(27, 0);
    i(28, 0); i(29, 0); i(30, 1); i(31, 0); i(32, 0);
    // Slot 33 is never written at creation.
    i(34, 0);
    for (int s = 35; s <= 39; ++s)
        i(s, 1);
    i(40, 1); i(41, 1); i(42, 1); i(43, 0); i(44, 1);
    for (int s = 45; s <= 51; ++s)
        i(s, 0);
    i(52, 1); i(53, 370);
    for (int s = 54; s <= 58; ++s)
        t(s, QString());
    i(59, 0); i(60, 0);
    i(61, 1); i(62, 1); i(63, 1); i(64, 1); i(65, 1); i(66, 0);
    for (int s = 67; s <= 70; ++s)
        i(s, 1);
    t(71, QStringLiteral("0"));
    p[72] = ValeurBalisee::double64(0.0);
    i(73, 1);
    t(74, QStringLiteral("Liste Normale"));
    i(75, 0);
    t(76, QStringLiteral("00:00:00"));
    i(77, 0);
    t(78, QString()); t(79, QString());
    i(80, 0);
    return p;
}

QString TextePasHoraire(const Parametres& p)
{
    // QString::number always writes a point, whatever the locale. With the shortest precision, 7.5
    // becomes "7.5" and then "7,5".
    QString t = QString::number(p.nombre(Parametres::PasHoraire), 'f', QLocale::FloatingPointShortest);
    return t.replace(u'.', u',');
}

double ValeurPasHoraire(const QString& texte)
{
    // Only a copy is changed, so "7,5" reads as 7.5 while the caller's text stays as typed.
    return ValeurNumerique(QString(texte).replace(u',', u'.'));
}

void FixerPasHoraire(Parametres& p, double minutes)
{
    p[Parametres::PasHoraire] = ValeurBalisee::double64(minutes);
}

ParametresGeneraux ParametresGenerauxParDefaut()
{
    ParametresGeneraux p;
    auto i = [&p](int slot, qint16 v) { p.fixerEntier(slot, v); };
    auto l = [&p](int slot, qint32 v) { p.fixerLong(slot, v); };
    auto t = [&p](int slot) { p.fixerTexte(slot, QString()); };

    const qint32 jaunePale = CouleurRVB(252, 252, 224);
    const qint32 vertPale = CouleurRVB(246, 254, 248);

    // Slot 5 at -1 means no match-sheet template has been used yet; slots 4 and 12 start as empty
    // texts.
    i(0, 150); i(1, 700); l(2, 128); l(3, 16777215); t(4); i(5, -1); i(6, 0);
    i(7, 150); i(8, 700); l(9, 128); l(10, 16777215); i(11, 1); t(12);
    l(13, 15726061);
    l(14, jaunePale); l(15, vertPale); l(16, jaunePale); l(17, vertPale); i(18, 1);
    l(19, jaunePale); l(20, vertPale); i(21, 1);
    for (int s = 22; s <= 30; ++s)
        t(s);
    i(31, 500); i(32, 300); i(33, 0);
    for (int s = 34; s <= 47; ++s)
        i(s, 0);
    i(48, 200); i(49, 200);
    for (int s = 50; s <= 60; ++s)
        i(s, 1);
    return p;
}
