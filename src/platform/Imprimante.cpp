#include "platform/Imprimante.h"

#include "core/Dialogues.h"
#include "core/FichierSur.h"

#include <QPrinter>

QPrinter& ImprimanteCourante()
{
    // Made on first use and kept to the end: the print plugins it holds
    // must not be released after the application is gone.
    static QPrinter* imprimante = new QPrinter(QPrinter::HighResolution);
    return *imprimante;
}

bool NommerFichierPdf(QPrinter& imprimante, bool& nomme)
{
    nomme = false;
    if (imprimante.outputFormat() != QPrinter::PdfFormat)
        return true;
    // Never into the folder of a competition this copy only reads.
    auto permis = [](const QString& chemin) {
        if (FichierSur::ecriturePermise(chemin))
            return true;
        const FichierSur::EcritureRefusee refus(chemin);
        MsgBox(SignalerErreur(QStringLiteral("Le fichier PDF ne peut pas être écrit."), refus), Icone::Critique);
        return false;
    };
    if (!imprimante.outputFileName().isEmpty())
        return permis(imprimante.outputFileName());
    FiltreFichiers f;
    f.titre = QStringLiteral("Imprimer dans un fichier PDF");
    f.nomInitial = QStringLiteral("Impression.pdf");
    f.filtre = QStringLiteral("Documents PDF (*.pdf)");
    // Opens where the user put the last PDF file, else in the folder of
    // competitions.
    QString chemin = EnregistrerFichierUtilisateur(f, GenreFichierPdf);
    if (chemin.isEmpty())
        return false;
    if (!chemin.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        chemin += QLatin1String(".pdf");
    if (!permis(chemin))
        return false;
    imprimante.setOutputFileName(chemin);
    nomme = true;
    return true;
}

void OublierFichierPdf(QPrinter& imprimante, bool nomme)
{
    if (nomme)
        imprimante.setOutputFileName(QString());
}
