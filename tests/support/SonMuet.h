#pragma once

// A sound player that plays nothing, for the screens that would sound
// (the stopwatch's end, the scoreboard's) while a test drives them.

#include "platform/Son.h"

class SonMuet final : public LecteurSon
{
public:
    void jouerEnBoucle(const QString&) override {}
    bool jouerUneFois(const QString&) override { return true; }
    void arreter() override {}
    bool enCours() const override { return false; }
};
