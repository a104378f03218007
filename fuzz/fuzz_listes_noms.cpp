// The predefined name lists LesArbitres. The first byte chooses what the
// rest is: the open competition's lists (even), each shown by the lists
// window and offered by a grid's drop-down cell, or another competition's
// (odd), imported by the window into the open competition's lists, every
// list replaced (bit 1 clear) or added to (bit 1 set).
#include "Harnais.h"

#include "core/Fichiers.h"
#include "core/ListeNoms.h"
#include "parameters/optld.h"
#include "platform/Grille.h"
#include "platform/ListeDossiers.h"
#include "platform/OutilsGrille.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    bool importe = false;
    if (!harnais::OuvrirIciOuAilleurs(QStringLiteral("LesArbitres"), data, size, 1, importe))
        return 0;
    {
        optld f;
        if (importe) {
            f.Dir1->setPath(harnais::DossierAutre());
            for (QCheckBox* c : f.Chk)
                c->setChecked(true);
            f.Op[(data[0] >> 1) & 1]->setChecked(true);
            f.Appliquer();
        }
        for (int k = 0; k < 3; ++k) {
            f.l->setCurrentIndex(k);
            f.l_Click();
        }
        Grille g;
        g.definirNombreColonnes(2);
        g.definirNombreLignes(2);
        for (int k = 1; k <= 3; ++k)
            ChargerListeNoms(g, 1, 1, k);
    }
    harnais::FermerEssai();
    return 0;
}
