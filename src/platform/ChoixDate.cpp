#include "platform/ChoixDate.h"

#include "core/Dialogues.h"
#include "core/Textes.h"
#include "platform/OutilsGrille.h"

#include <QApplication>
#include <QDate>
#include <QMetaObject>

namespace {

std::function<void()>& fenetreCalendrier()
{
    static std::function<void()> f;
    return f;
}

// A date typed in a cell: "dd/mm/yyyy", also with one-digit day or month,
// a two-digit year or dashes.
QDate LireDateCellule(const QString& texte)
{
    const QString t = texte.trimmed();
    for (const char* format : {"dd/MM/yyyy", "d/M/yyyy", "dd/MM/yy", "d/M/yy", "dd-MM-yyyy", "yyyy-MM-dd"}) {
        QDate d = QDate::fromString(t, QString::fromLatin1(format));
        if (d.isValid()) {
            if (d.year() < 1930 && QString::fromLatin1(format).endsWith(QLatin1String("/yy")))
                d = d.addYears(100);
            return d;
        }
    }
    return {};
}

} // namespace

void InstallerCalendrier(std::function<void()> afficher)
{
    fenetreCalendrier() = std::move(afficher);
}

void CalendrierPlateforme()
{
    QDate initiale = LireDateCellule(CalendrierDateInitiale);
    if (!initiale.isValid())
        initiale = QDate::currentDate();
    const std::optional<QDate> choix = LesDialogues().choisirDate(initiale, QStringLiteral("Calendrier"));
    if (!choix || !choix->isValid())
        return;
    CalendrierDateChoisie = choix->toString(QStringLiteral("dd/MM/yyyy"));
    Grille* g = GrilleCourante.data();
    if (!CalendrierSansEcriture && g)
        g->definirTexte(CalendrierColonne, CalendrierLigne,
                        CalendrierDateLongue ? DateEnLettres(*choix) : CalendrierDateChoisie);
    if (CalendrierRappel) {
        QWidget* fenetre = g ? g->window() : QApplication::activeWindow();
        // A window without the call-back is left alone.
        if (fenetre && fenetre->metaObject()->indexOfMethod("chgSpr()") >= 0)
            QMetaObject::invokeMethod(fenetre, "chgSpr");
    }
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
        CalendrierPlateforme();
}
