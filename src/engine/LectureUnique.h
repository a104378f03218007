#pragma once

// While one lives, the matches of a phase file and the team records of a
// group already read (LireMatchsPhase, LireEquipesGroupe, engine/Phases.h),
// and whether a phase file exists (PhaseExiste), are given again without
// reading the file, as long as nothing is written through the files'
// layer: for a computation that reads the same phases several times over
// (the team report, the honours boards, the total view).
// They may nest.
class LectureUnique
{
public:
    LectureUnique();
    ~LectureUnique();
    LectureUnique(const LectureUnique&) = delete;
    LectureUnique& operator=(const LectureUnique&) = delete;
};
