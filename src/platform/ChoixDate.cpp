#include "platform/ChoixDate.h"

#include "core/Dialogues.h"
#include "platform/OutilsGrille.h"

namespace {

std::function<void()>& fenetreCalendrier()
{
    static std::function<void()> f;
    return f;
}

} // namespace

void InstallerCalendrier(std::function<void()> afficher)
{
    fenetreCalendrier() = std::move(afficher);
}

void OuvrirCalendrier(Grille* Grille, int Colonne, int Ligne, bool DateLongue, bool Activer, bool Rappel,
                      bool SansEcriture, const QString& DateInitiale)
{
    if (Activer && Grille)
        Grille->definirCelluleActive(Colonne, Ligne);
    GrilleCourante = Grille;
    CalendrierDateLongue = DateLongue;
    CalendrierColonne = Colonne;
    CalendrierLigne = Ligne;
    CalendrierSansEcriture = SansEcriture;
    CalendrierDateInitiale = DateInitiale;
    CalendrierRappel = Rappel;
    if (fenetreCalendrier())
        fenetreCalendrier()();
    else
        MsgBox(QStringLiteral("Le calendrier n'est pas encore disponible dans cette version du programme."),
               Icone::Information);
}
