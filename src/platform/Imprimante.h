#pragma once

// The printer the program prints on: chosen in the printer dialog (see
// LesDialogues().choisirImpression), kept for the whole run.

#include <QString>

class QPrinter;

// The kind of file whose last folder the PDF dialogs propose (see
// DossierFichiersUtilisateur).
inline const QString GenreFichierPdf = QStringLiteral("pdf");

QPrinter& ImprimanteCourante();

// Without a printer to print on (PDF output and no file named in the
// printer dialog), the user names the PDF file the pages go to. False when
// the user cancels. `nomme` is set when the name holds for this print
// only: the caller forgets it afterwards (OublierFichierPdf).
bool NommerFichierPdf(QPrinter& imprimante, bool& nomme);
void OublierFichierPdf(QPrinter& imprimante, bool nomme);
