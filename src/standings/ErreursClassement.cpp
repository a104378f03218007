/*
 * Passes the situation sentence and the error's number and description to MsgErreur.
 */
#include "standings/ErreursClassement.h"

#include "core/Dialogues.h"
#include "core/Erreur.h"
#include "core/Etat.h"

void SignalerErreurClassement(const QString& situation, const Erreur& e)
{
    MsgErreur(situation, e.numero(), e.description());
}
