// The free final phases of a "Compétition libre": DiversP and the match
// files of the free phases taken from the input (a container of files), on
// a competition of mode 7 made by the creation; then the phase list, the
// matches and the update of their teams, as the free-phase window and the
// match grid's menu run them.
#include "Harnais.h"

#include "core/Competition.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "engine/FinalesLibres.h"

#include <exception>

namespace {

int refus = 0;

// A refusal of the file layer is part of the game: it is counted and the
// next step runs.
template <class F> void essayer(F&& f)
{
    try {
        f();
    } catch (const std::exception&) {
        ++refus;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    harnais::Preparer();
    QMap<QString, QByteArray> fichiers = harnais::CompetitionDeBase(7);
    const QMap<QString, QByteArray> entree = harnais::DecoderConteneur(data, size);
    for (auto it = entree.cbegin(); it != entree.cend(); ++it)
        fichiers[it.key()] = it.value();
    harnais::OuvrirJusquAuxClassements(fichiers);

    bool ouverte = false;
    essayer([&] { ouverte = OuvrirCompetition(); });
    if (!ouverte)
        return 0;
    essayer([] { PreparerDiversP(); });
    essayer([] { SourcesPhasesLibres(); });
    for (int k = 1; k <= 3; ++k) {
        essayer([k] { MatchLibreFautif(LireMatchsLibres(k)); });
        essayer([k] { ActualiserPhaseLibre(k); });
    }
    FermerFichiersCompetition();
    LacherCompetition();
    return 0;
}
