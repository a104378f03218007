// The numeric value of a text: the digits alone, and everything around
// them (blanks, signs, decimals, exponents, hexadecimal and octal forms).

#include "core/Valeurs.h"

#include <gtest/gtest.h>

TEST(ValeurNumerique, ChiffresSeulsEtFormesVoisines)
{
    const struct
    {
        QString texte;
        double valeur;
    } cas[] = {
        {"", 0},
        {"0", 0},
        {"7", 7},
        {"007", 7},
        {"123456789", 123456789},
        {"999999999", 999999999},
        {"1234567890", 1234567890},
        {"98765432101", 98765432101.0},
        {" 12", 12},
        {"12 ", 12},
        {"1 2", 12},
        {"-3", -3},
        {"+4", 4},
        {"3.5", 3.5},
        {"3,5", 3},
        {"1e3", 1000},
        {"2D2", 200},
        {"12abc", 12},
        {"abc", 0},
        {"FG", 0},
        {"&HFFFF", -1},
        {"&H10", 16},
        {"&O17", 15},
        {QStringLiteral("٣"), 0},        // a digit outside ASCII is no digit
        {QStringLiteral("1٣"), 1},
        {QStringLiteral("１２"), 0},     // nor a full-width one
    };
    for (const auto& c : cas)
        EXPECT_EQ(ValeurNumerique(c.texte), c.valeur) << qPrintable(c.texte);
}
