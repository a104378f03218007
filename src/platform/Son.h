#pragma once

// Sounds of the program (the stopwatch's end-of-time sound). One sound at a
// time: a sound loops until it is stopped, or plays once. Where there is no
// sound device the program stays silent, without an error. Tests install a
// player of their own that notes what was asked.

#include <QString>

class LecteurSon
{
public:
    virtual ~LecteurSon() = default;
    // Plays the file over and over until arreter(); returns at once. A
    // sound that plays is stopped first.
    virtual void jouerEnBoucle(const QString& chemin) = 0;
    // Plays the file once without waiting for its end; nothing starts while
    // another sound plays (false then).
    virtual bool jouerUneFois(const QString& chemin) = 0;
    // Ends the sound that plays; nothing else sounds.
    virtual void arreter() = 0;
    virtual bool enCours() const = 0;
};

// The player in use: the program's own (QSoundEffect) until another one is
// installed.
LecteurSon& LeLecteurSon();
// nullptr puts the program's own player back.
void InstallerLecteurSon(LecteurSon* lecteur);
