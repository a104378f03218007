// The line-up files of a team. The first two bytes (little-endian) give the
// length of Compo_<team> (cut at the end of the input), the rest is
// Compo2_<team>. The line-up window opens on the team: every match's
// line-up shown, the match sheet, the statistics per match and per player;
// then the line-ups are totalled into the team's squad.
#include "Harnais.h"

#include "core/Etat.h"
#include "engine/Recherches.h"
#include "players/Evenements.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    harnais::Preparer(true);
    const size_t n1 = std::min<size_t>(data[0] | (data[1] << 8), size - 2);
    const QString equipe = QStringLiteral("Équipe 1.1");
    const QMap<QString, QByteArray> compositions = {
        {QStringLiteral("Compo_") + equipe, harnais::Octets(data + 2, n1)},
        {QStringLiteral("Compo2_") + equipe, harnais::Octets(data + 2 + n1, size - 2 - n1)},
    };
    if (!harnais::OuvrirEssai(1, compositions))
        return 0;
    NomEquipeCourante = equipe;
    EquipesDuMatch.clear();
    {
        Evenements f;
        f.Form_Load();
        for (int r = 1; r <= f.Matchs.size(); ++r) {
            f.ChoisirMatch(r);
            f.bt_Click(19);   // the match sheet
        }
        f.voir(true);
        f.OpS_Click(0);
        f.OpS_Click(1);
        f.voir(false);
        f.transfe();
        f.close();
    }
    harnais::FermerEssai();
    return 0;
}
