// The buttons, menu items and panels of the match grid brought in line with
// the mode, the phase shown and the lock.

#include "matchgrid/jx.h"
#include "matchgrid/LigneMatch.h"

#include "core/Etat.h"
#include "core/Valeurs.h"
#include "platform/Grille.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

void jx::VoirB()
{
    G1->masquerColonne(ColJx::Numero, !PhaseFinaleAffichee);
    G1->definirPremiereColonne(ColJx::Numero);
    autoriser(m1[2], PhaseFinaleAffichee);
    // The semi-final choice, built the first time a level shows it.
    const bool demi = ModeCompetition == 3 && PhaseFinaleAffichee;
    if (demi || Cademi.siConstruit())
        Cademi->setVisible(demi);
    const int hauteur = (ModeCompetition == 4 || ModeCompetition == 6) ? 2430 : 3500;
    lm->resize(lm->width(), TwipsVersPixels(hauteur, logicalDpiY()));
    autoriser(Bt[14], PhaseFinaleAffichee);
    autoriser(Bt[20], ModeCompetition < 5 && PhaseFinaleAffichee);
    autoriser(m1[10], !CompetitionVerrouillee && PhaseFinaleAffichee);
    autoriser(m1[12], !CompetitionVerrouillee && PhaseFinaleAffichee);
    // Ordinary cells: the drag picture while drag and drop is on, else the arrow.
    G1->viewport()->setCursor(Chk.coche() ? curseurGlisser() : QCursor(Qt::ArrowCursor));
}

void jx::verrou()
{
    // The options panel and the banner over the grid, when built or shown.
    if (Cado.siConstruit())
        verrouillerOptions();
    if (CompetitionVerrouillee || Bloq[1].siConstruit()) {
        Bloq[1]->setVisible(CompetitionVerrouillee);
        placerTitre();
    }
    autoriser(m1[10], !CompetitionVerrouillee);
    autoriser(m1[12], !CompetitionVerrouillee);
    lectureSeule();
}
