// The options panel of the match grid: each control mirrors one option and
// acts at once. This file holds the panel's wiring and the lock box.

#include "jx.h"

#include "core/Competition.h"
#include "core/Dialogues.h"
#include "core/Erreur.h"
#include "core/Etat.h"
#include "platform/Grille.h"

#include <QCheckBox>
#include <QFrame>
#include <QPushButton>

void jx::brancherOptions()
{
    definirConstruit(Bt[2], true);
    // The box acts on `clicked`: a toggle by the mouse or by the space bar
    // is handled alike; the program setting the box is not a change.
    definirConstruit(ChkV, true);
    connect(ChkV, &QCheckBox::clicked, this, [this] { ChkV_Click(); });
}

void jx::basculerOptions()
{
    if (Cado->isVisible()) {
        Cado->hide();
        return;
    }
    montrerVerrouillage();
    Cado->show();
    Cado->raise();
}

void jx::ChkV_Click()
{
    const bool verrouiller = ChkV->isChecked();
    try {
        if (verrouiller)
            PoserVerrou(CheminCompetition);
        else
            OterVerrou(CheminCompetition);
        CompetitionVerrouillee = verrouiller;
    } catch (const Erreur& e) {
        // The folder keeps its state; the box shows it again.
        CompetitionVerrouillee = DossierVerrouille(CheminCompetition);
        MsgBox(QStringLiteral("Le verrouillage de cette compétition n'a pas pu être modifié.\r\n\r\n")
                   + e.description(),
               Icone::Exclamation, Boutons::Ok, TitreProgramme);
    }
    verrou();
}

void jx::montrerVerrouillage()
{
    ChkV->setChecked(CompetitionVerrouillee);
    ChkV->setStyleSheet(CompetitionVerrouillee ? QStringLiteral("QCheckBox { color: rgb(255,0,0); }") : QString());
}
