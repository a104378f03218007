// The backgrounds table textures.Qvr: the start-up with this table, then
// every entry described and its gradient drawn as the windows draw it.
#include "Harnais.h"

#include "core/Demarrage.h"
#include "core/Fichiers.h"
#include "core/Textures.h"

#include <QDir>
#include <QFile>

// The input becomes textures/textures.Qvr, the start-up reads it into TamponTableTextures, and
// each entry then goes through the description and drawing helpers, their results thrown away;
// only a crash or a sanitizer report counts as a finding.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    harnais::Preparer();
    Fichiers::FermerTout();
    // mkpath makes the folder and any missing parents; without the folder the open below fails and
    // the start-up reads no input at all.
    QDir().mkpath(harnais::DossierProgramme() + QStringLiteral("/textures"));
    QFile f(harnais::DossierProgramme() + QStringLiteral("/textures/textures.Qvr"));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    f.close();
    Demarrer(harnais::DossierProgramme(), harnais::DossierCompetitions(), harnais::DossierProgramme());
    // Every entry from 0 to NombreEntrees - 1 is visited whatever the input held; a gradient entry
    // also goes through both gradient helpers, on a 640 by 480 area.
    for (int k = 0; k < TableTextures::NombreEntrees; ++k) {
        const DescriptionFond d = DecrireFond(TamponTableTextures, k);
        if (d.genre == DescriptionFond::Genre::Degrade) {
            (void)TraitsDegrade(d.direction, 640, 480, d.debut, d.fin);
            (void)TexteDegrade(d.direction, d.debut, d.fin);
        }
        (void)PlacementDe(TamponTableTextures.Couleurs[k]);
        (void)CouleurAutourDe(TamponTableTextures.Couleurs[k]);
    }
    return 0;
}
