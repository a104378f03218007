#include "platform/NouvellesAutourDesSaisies.h"

#include "core/Dialogues.h"
#include "core/Etape.h"
#include "core/Etat.h"
#include "core/Textes.h"

#include <QObject>
#include <QPointer>

bool SuivreNouvellesAutourDesSaisies(QObject* fenetre, const NouvellesDUneFenetre& f, QString& dites)
{
    // The fills and the boxes run events: the window may be closed
    // meanwhile, and `dites` with it.
    const QPointer<QObject> moi(fenetre);
    bool memes = false;
    if (f.octetsCharges && f.octetsDisque)
        Etape([&] { memes = f.octetsDisque() == *f.octetsCharges; });
    if (memes) {
        if (moi && f.vues)
            f.vues();
        return true;
    }
    if (!moi)
        return false;
    if (f.modifiee) {
        const RepriseSaisies r = f.reprendre();
        if (!moi)
            return false;
        if (r.issue == RepriseSaisies::Issue::Reprises) {
            dites.clear();
            return true;
        }
        if (r.issue == RepriseSaisies::Issue::Disparues) {
            // Said once; the save question could not save them anyway.
            if (r.disparues != dites) {
                dites = r.disparues;
                MsgBox(r.disparues + CRLF + CRLF + f.valeursGardees, Icone::Exclamation, Boutons::Ok, TitreProgramme);
            }
            return false;
        }
    }
    dites.clear();
    return f.demanderPuisRemplir();
}
