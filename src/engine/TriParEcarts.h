#pragma once

// The gap sort of the rankings. The gap starts at half the count and halves
// down to 1; at each gap, passes over the rows swap row i + gap with row i
// when it comes before, until a pass swaps nothing. Rows that tie end in the
// order this sort leaves them, which the rankings show: every ranking sorts
// with it.
//
// Rows 0 .. n - 1; `avant(j, i)`: row j comes before row i; `echanger(i, j)`.

template <class Avant, class Echanger> void TrierParEcarts(int n, Avant&& avant, Echanger&& echanger)
{
    for (int ecart = n / 2; ecart >= 1; ecart /= 2) {
        bool echange;
        do {
            echange = false;
            for (int i = 0; i + ecart < n; ++i)
                if (avant(i + ecart, i)) {
                    echanger(i, i + ecart);
                    echange = true;
                }
        } while (echange);
    }
}
