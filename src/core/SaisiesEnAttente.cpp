/*
 * Keeps a list of windows, each with a callback. Every call first drops the entries whose window
 * is gone (QPointer then reads null), and then asks the remaining callbacks in the order they were
 * declared.
 */
#include "core/SaisiesEnAttente.h"

#include <QObject>
#include <QPointer>
#include <QVector>

namespace {

struct Declaration
{
    QPointer<QObject> fenetre;
    SaisiesDeFenetre saisies;
};

QVector<Declaration>& declarations()
{
    static QVector<Declaration> d;
    return d;
}

} // namespace

void DeclarerSaisiesEnAttente(QObject* fenetre, SaisiesDeFenetre saisies)
{
    declarations().removeIf([](const Declaration& d) { return !d.fenetre; });
    declarations().append({fenetre, std::move(saisies)});
}

QString FenetreAvecSaisies(int phase)
{
    declarations().removeIf([](const Declaration& d) { return !d.fenetre; });
    for (const Declaration& d : declarations()) {
        const QString nom = d.saisies(phase);
        if (!nom.isEmpty())
            return nom;
    }
    return {};
}
