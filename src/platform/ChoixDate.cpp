/*
 * Opens the date picker for one grid cell and carries its result back. OuvrirCalendrier fills the
 * shared hand-over variables before the modal picker opens. The picker then calls
 * InscrireDateCalendrier, which writes into the cell those variables name.
 */
#include "platform/ChoixDate.h"

#include "platform/Ecrans.h"
#include "platform/OutilsGrille.h"

#include <QMetaObject>
#include <QPointer>

bool OuvrirCalendrier(Grille* Grille, int Colonne, int Ligne, bool DateLongue, bool Activer, bool Rappel,
                      bool SansEcriture, const QString& DateInitiale)
{
    // The modal picker can close the grid's window and destroy the grid; the guard becomes null
    // when that happens.
    const QPointer<::Grille> garde(Grille);
    if (Activer && Grille)
        Grille->definirCelluleActive(Colonne, Ligne);
    // The hand-over must be complete before OuvrirEcran, since the picker reads it as it opens.
    GrilleCourante = Grille;
    CalendrierDateLongue = DateLongue;
    CalendrierColonne = Colonne;
    CalendrierLigne = Ligne;
    CalendrierSansEcriture = SansEcriture;
    CalendrierDateInitiale = DateInitiale;
    CalendrierRappel = Rappel;
    OuvrirEcran(QStringLiteral("Cale"), Grille ? Grille->window() : nullptr);
    // A false result tells the caller the grid is gone and must not be touched.
    return !garde.isNull();
}

void InscrireDateCalendrier(const QString& DateCourte)
{
    Grille* g = GrilleCourante.data();
    if (!g)
        return;
    if (!CalendrierSansEcriture) {
        // The cell gets the date as text and as tag, and becomes active again, since the picker
        // may have moved the focus.
        g->definirTexte(CalendrierColonne, CalendrierLigne, DateCourte);
        g->definirCelluleActive(CalendrierColonne, CalendrierLigne);
        g->definirTag(CalendrierColonne, CalendrierLigne, DateCourte);
    }
    if (CalendrierRappel) {
        // A window without the call-back is left alone.
        QWidget* fenetre = g->window();
        // invokeMethod is called only when the window declares chgSpr(), so a window without it is
        // passed over.
        if (fenetre && fenetre->metaObject()->indexOfMethod("chgSpr()") >= 0)
            QMetaObject::invokeMethod(fenetre, "chgSpr");
    }
}
