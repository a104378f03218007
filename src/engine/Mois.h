#pragma once

// The months of the date picker: leap years (Gregorian rule), the length of
// a month and the weekday column its first day falls in.

// A year divisible by 4 and not by 100, or divisible by 400.
bool AnneeBissextile(int Annee);

// The days of month 1..12 of the year (February 29 in a leap year), from
// the month table; 0 for a month outside 1..12.
int JoursDuMois(int Annee, int Mois);

// The column (1 Sunday .. 7 Saturday) of the first day of the month,
// counted from Sunday 1 January 1899; a year before 1899 is drawn as
// 1899 would start. 0 for a month outside 1..12.
int ColonnePremierJour(int Annee, int Mois);
