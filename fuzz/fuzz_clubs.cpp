// The club register LesClubs. The first byte chooses what the rest is: the
// open competition's register (even), opened by the register window (the
// list, the card shown, the overview with its totals and the staff list),
// or another competition's register (odd), listed by the window's import
// panel and every card of it imported into the open competition's.
#include "Harnais.h"

#include "clubs/LesClubs.h"
#include "core/Etat.h"
#include "platform/ListeDossiers.h"

#include <QListWidget>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    bool importe = false;
    if (!harnais::OuvrirIciOuAilleurs(QStringLiteral("LesClubs"), data, size, 1 + (data[0] >> 1) % 7, importe))
        return 0;
    {
        LesClubs f;
        f.Stat_Click();   // the overview and its totals
        f.bt_Click(12);   // the staff list
        f.bt_Click(12);
        f.Stat_Click();
        if (importe) {
            f.lesrep->setPath(harnais::DossierCompetitions());
            f.DossierImport = harnais::DossierCompetitions();
            f.remplT();
            const QList<QListWidgetItem*> t = f.LT->findItems(QStringLiteral("Autre"), Qt::MatchExactly);
            if (!t.isEmpty()) {
                t.first()->setSelected(true);
                f.LT_Click();
                f.LF->selectAll();
                f.LF_Click();
                f.bt_Click(15);
            }
        }
    }
    harnais::FermerEssai();
    return 0;
}
