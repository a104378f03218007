#pragma once

// What the engine keeps by data file between two readings (each group's
// matches and team records, decoded or computed): a few times the most
// groups a competition has, the table emptied when it is full of other
// files.

#include "core/Encodage.h"
#include "core/Controle.h"

#include <QHash>
#include <QString>

#include <utility>

// The entry of a file in a table kept by file.
template <class V> V& EntreeDuFichier(QHash<QString, V>& table, const QString& chemin)
{
    if (table.size() >= 4 * Limites::Groupes && !table.contains(chemin))
        table.clear();
    return table[chemin];
}

// Decodings by file: each file keeps the last bytes it was decoded from.
// Nothing stale can come out, since the bytes are always read and compared.
template <class T> class DecodagesParFichier
{
public:
    template <class F> T operator()(const QString& chemin, const QByteArray& octets, F&& decoder)
    {
        return EntreeDuFichier(m_parChemin, chemin)(octets, std::forward<F>(decoder));
    }

private:
    QHash<QString, DecodageMemorise<T>> m_parChemin;
};
