#pragma once

// Numbers typed into the match grid.

#include <QString>

// The value of the leading digits of a text, blanks before them ignored; 0
// when the text starts with no digit. Long runs of digits stop growing at
// one billion, far above any limit of the grid.
inline qint64 ValeurChiffres(const QString& texte)
{
    qint64 v = 0;
    int i = 0;
    while (i < texte.size() && texte.at(i) == u' ')
        ++i;
    for (; i < texte.size() && texte.at(i) >= u'0' && texte.at(i) <= u'9'; ++i)
        v = qMin<qint64>(v * 10 + (texte.at(i).unicode() - u'0'), 1000000000);
    return v;
}

// The highest score or card count the grid takes.
constexpr int LimiteSaisie = 32000;
