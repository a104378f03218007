#pragma once

// The save of a window that keeps a copy of two records in a table: only
// the fields its user changed go to the disk, into the records as the disk
// holds them now, so that what another window saved meanwhile stays.

// A window's table of two records (the player files, the line-up files),
// as the window read it (`lue`) and as it is now (`modifiee`), each put by
// `porter(table, r1, r2)` over the records as the disk holds them now
// (`d1`, `d2`): what the table does not show is the same in both copies,
// and so are the cells left alone.
template <class R1, class R2> struct TablesSurLeDisque
{
    R1 lu1, modifie1;
    R2 lu2, modifie2;
};
template <class R1, class R2, class T, class F>
TablesSurLeDisque<R1, R2> TablesSurDisque(const R1& d1, const R2& d2, const T& lue, const T& modifiee, F porter)
{
    TablesSurLeDisque<R1, R2> t{d1, d1, d2, d2};
    porter(lue, t.lu1, t.lu2);
    porter(modifiee, t.modifie1, t.modifie2);
    return t;
}
