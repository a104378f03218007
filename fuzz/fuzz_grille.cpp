// The grid files (.SS7, .kv3): a grid loaded from the input as the screens
// load their saved grids, then drawn off screen and saved again.
#include "Harnais.h"

#include "core/Erreur.h"
#include "platform/Grille.h"

#include <QFile>
#include <QImage>
#include <QPainter>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    harnais::Preparer(true);
    const QString chemin = harnais::DossierProgramme() + QStringLiteral("/essai.SS7");
    QFile f(chemin);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    f.close();
    static Grille* g = new Grille;
    try {
        g->charger(chemin);
    } catch (const Erreur&) {
        return 0;
    }
    g->resize(400, 300);
    QImage image(400, 300, QImage::Format_RGB32);
    g->render(&image);
    try {
        g->enregistrer(harnais::DossierProgramme() + QStringLiteral("/copie.SS7"));
    } catch (const Erreur&) {
    }
    return 0;
}
