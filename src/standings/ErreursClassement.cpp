#include "standings/ErreursClassement.h"

#include "core/Dialogues.h"
#include "core/Erreur.h"
#include "core/Etat.h"

void SignalerErreurClassement(const QString& situation, const Erreur& e)
{
    const QString crlf = QStringLiteral("\r\n");
    MsgBox(situation + crlf + crlf + QStringLiteral("Erreur n° ") + QString::number(e.numero())
               + QStringLiteral("   (") + e.description() + QStringLiteral(")") + crlf + crlf
               + QStringLiteral("Cliquez sur \"OK\" pour continuer puis vérifiez vos paramètres et options svp."),
           Icone::Exclamation, Boutons::Ok, TitreProgramme);
}
