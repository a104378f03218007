#include "core/Aide.h"

namespace {

CrochetAide& crochet()
{
    static CrochetAide c;
    return c;
}

} // namespace

void InstallerAide(CrochetAide c)
{
    crochet() = std::move(c);
}

void AfficherAide(QObject* fenetre, qint32 contexte)
{
    // A copy: the hook may install another one while it runs.
    const CrochetAide c = crochet();
    if (c)
        c(fenetre, contexte);
}
