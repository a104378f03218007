// The creation wizard inside the main window: what the window lends it.

#include "home/frmForm.h"

#include "home/AssistantCreation.h"
#include "core/Textes.h"
#include "platform/ListeDossiers.h"

#include <QListWidget>

void frmForm::construireCreation()
{
    Assistant = new AssistantCreation(this);
    CadT = Assistant->CadT;
    cadcr = Assistant->cadcr;
    CadCREAT = Assistant->CadCREAT;
    CadR[1] = Assistant->CadR1;
    Btim[1] = Assistant->Btim1;

    Assistant->CheminListe = [this] { return dirdirs->path(); };
    Assistant->AfficherListe = [this](bool visible) { CadR[0]->setVisible(visible); };
    Assistant->RafraichirListe = [this] { DirChange(); };
    // The first entry equal to the name (capitals, no trailing blanks); with
    // none, the window still shows the competition open.
    Assistant->SelectionnerCompetition = [this](const QString& nom) {
        const QString cherche = TexteUtile(nom).toUpper();
        for (int i = 0; i < fichier->count(); ++i)
            if (TexteUtile(fichier->item(i)->text()).toUpper() == cherche) {
                SelectionnerCompetition(i);
                return;
            }
        MontrerCompetitionOuverte();
    };
    Assistant->SuspendreChargement = [](bool oui) { ChargementSuspendu = oui; };
    Assistant->MontrerCompetitionOuverte = [this] { MontrerCompetitionOuverte(); };
    Assistant->LaisserCompetition = [this] { return laisserCompetition(true); };
    Assistant->ChargerCurseurs();
}
