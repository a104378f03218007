// Procedures of the match grid that the result entry, the validation and
// the cup fill complete: until then the grid is read-only (nothing can be
// left unsaved), cups show through the general fill, and the status line
// shows the title.

#include "matchgrid/jx.h"

#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Gardes.h"
#include "core/Valeurs.h"
#include "engine/Comptages.h"

#include <QLabel>

void jx::Config(int& Col, int& Row)
{
    (void)Col;
    (void)Row;
    QFont f = Lbb->font();
    f.setPointSize(8);
    f.setBold(false);
    Lbb->setFont(f);
    Lbb->setAutoFillBackground(false);
    Lbb->setText(QStringLiteral("   ") + TitreProgramme
                 + QStringLiteral("  -  Gestion de tournois et de coupes de football"));
}

void jx::DemandeEnregistrer(bool Effacer)
{
    (void)Effacer;
    if (!GrilleModifiee)
        return;
}

void jx::InscrCoupe()
{
    // One row a record of the phase.
    if (GroupeCourant > NbGroupes)
        CompteurTemp = static_cast<int>(Fichiers::NombreEnregistrements(NumeroFichier::Groupe));
    Inscr();
    LaSeparation();
}

bool jx::EnregistrerGrille()
{
    // Until results can be typed the grid holds what the records hold:
    // saving it only asks the lock guard.
    const bool autorise = AutoriserModification();
    GrilleModifiee = false;
    return autorise;
}
