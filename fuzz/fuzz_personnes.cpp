// The person files of the club manager Kelbrix. The first byte chooses the
// file's name among the four (bit 2: written in capitals); the rest is the
// file, found by the player import window in the folder it remembers,
// listed whole, then filtered by a team, and every listed person imported
// into a team of the open competition.
#include "Harnais.h"

#include "clubs/Transf.h"
#include "core/EchangesJoueurs.h"
#include "core/Etat.h"
#include "core/FichiersEtrangers.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    harnais::Preparer(true);
    const QString dossier = harnais::DossierCompetitions() + QStringLiteral("/Kelbrix");
    QDir(dossier).removeRecursively();
    QString nom = FichiersPersonnes[data[0] % 4];
    if (data[0] & 4)
        nom = nom.toUpper();
    harnais::EcrireFichier(dossier + u'/' + nom, harnais::Octets(data + 1, size - 1));
    if (!harnais::OuvrirEssai(1))
        return 0;
    TamponPreferences.Dossier(1) = dossier;
    EquipeTransfert = QStringLiteral("Équipe 1.1");
    {
        Transf f;
        f.Form_Load();
        f.Chk->setChecked(true);   // "Totalité"
        f.Chk_Click();
        f.ChKL->setChecked(true);
        f.ChKL_Click();
        f.Transfert();
        f.Chk->setChecked(false);
        f.Chk_Click();
        f.ChkCh->setChecked(data[0] & 8);
        f.tx->setText(QStringLiteral("SEN"));
        f.Ok_Click();
    }
    EquipeTransfert.clear();
    harnais::FermerEssai();
    return 0;
}
