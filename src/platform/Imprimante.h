#pragma once

// The printer the program prints on: chosen in the printer dialog (see
// LesDialogues().choisirImpression), kept for the whole run.

class QPrinter;

QPrinter& ImprimanteCourante();
