#pragma once

// The match grid of the open competition, shown modeless by the main
// window's "Ouvrir" right after the competition has been opened. Made on
// first use and kept. When it closes it calls RetourFrmForm (home/frmForm.h),
// which shows the main window again and reopens the competition it worked on.

class QWidget;

QWidget* jx();
