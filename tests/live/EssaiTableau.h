#pragma once

// The fixture of the scoreboard's tests: the match grid's, with the
// scoreboard and its stopwatch installed (the stopwatch on the test's
// clock, the sound muted); at the end the scoreboard closed, a score not
// written dropped, and both windows gone.

#include "live/Chrono.h"
#include "live/MatchEnCours.h"
#include "matchgrid/EssaiJx.h"
#include "platform/Ecrans.h"
#include "platform/Fenetres.h"
#include "platform/Son.h"
#include "support/SonMuet.h"

class EcranTableau : public EcranJx
{
protected:
    SonMuet son;
    qint64 maintenant = 10000;

    void SetUp() override
    {
        InstallerLecteurSon(&son);
        InstallerChronometre([this] { return maintenant; });
        InstallerMatchEnCours();
    }

    void TearDown() override
    {
        if (MatchEnCours* t = MatchEnCoursExistant()) {
            DialoguesDuTest().prevoirReponse(Reponse::Non);
            t->close();
        }
        QApplication::processEvents();
        delete MatchEnCoursExistant();
        delete ChronometreExistant();
        InstallerEcran(QStringLiteral("MatchEnCours"), {});
        InstallerEcran(QStringLiteral("Chrono"), {});
        InstallerChrono({});
        InstallerLecteurSon(nullptr);
        EcranJx::TearDown();
    }
};
