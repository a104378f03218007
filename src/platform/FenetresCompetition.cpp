#include "platform/FenetresCompetition.h"

#include <QPointer>
#include <QVector>

#include <utility>

namespace {

struct Inscrite
{
    QPointer<QWidget> fenetre;
    FermetureFenetre fermeture;
};

QVector<Inscrite>& Inscrites()
{
    static QVector<Inscrite> liste;
    return liste;
}

// The windows gone are forgotten.
void Oublier()
{
    Inscrites().removeIf([](const Inscrite& i) { return i.fenetre.isNull(); });
}

bool Ouverte(const Inscrite& i)
{
    if (!i.fenetre)
        return false;
    return i.fermeture.ouverte ? i.fermeture.ouverte() : i.fenetre->isVisible();
}

const Inscrite* Trouver(const QWidget* fenetre)
{
    for (const Inscrite& i : Inscrites())
        if (i.fenetre == fenetre)
            return &i;
    return nullptr;
}

// The last registered window still open, `sauf` apart (-1 when none).
qsizetype DerniereOuverte(const QWidget* sauf)
{
    const QVector<Inscrite>& l = Inscrites();
    for (qsizetype k = l.size() - 1; k >= 0; --k)
        if (l[k].fenetre != sauf && Ouverte(l[k]))
            return k;
    return -1;
}

} // namespace

void InscrireFenetreCompetition(QWidget* fenetre, FermetureFenetre fermeture)
{
    if (!fenetre)
        return;
    Oublier();
    Inscrites().removeIf([fenetre](const Inscrite& i) { return i.fenetre == fenetre; });
    Inscrites().append({fenetre, std::move(fermeture)});
}

bool FenetresCompetitionOuvertes(const QWidget* sauf)
{
    Oublier();
    return DerniereOuverte(sauf) >= 0;
}

bool FermerFenetresCompetition(const QWidget* sauf)
{
    // Each turn closes one window; a window that opens others as it closes
    // cannot keep the loop going for ever.
    for (int tours = 0; tours < 1000; ++tours) {
        Oublier();
        const qsizetype k = DerniereOuverte(sauf);
        if (k < 0)
            return true;
        // The list changes while the window closes (its questions run
        // events, windows register or go): what is needed is taken first.
        const QPointer<QWidget> fenetre = Inscrites()[k].fenetre;
        const std::function<void()> fermer = Inscrites()[k].fermeture.fermer;
        if (fermer)
            fermer();
        else
            fenetre->close();
        if (!fenetre)
            continue;
        const Inscrite* i = Trouver(fenetre);
        if (i ? Ouverte(*i) : fenetre->isVisible()) {
            // Its user chose to stay: it shows where the work goes on.
            if (fenetre->isVisible()) {
                fenetre->raise();
                fenetre->activateWindow();
            }
            return false;
        }
    }
    return false;
}
