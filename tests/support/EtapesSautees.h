#pragma once

// A step skipped after an error (core/Etape.h) fails the test that did not
// expect it: the test's main installs `EtapesSauteesInattendues` for every
// test. A test that drives a failure on purpose declares it for its scope
// and may read the lines written:
//
//     EtapesSauteesAttendues attendues;
//     ... run the code whose steps fail ...
//     EXPECT_EQ(attendues.lignes().size(), 1);

#include "core/Etape.h"

#include <QStringList>

// Every skipped step fails the running test, with its line.
void SignalerEtapesSauteesInattendues();

class EtapesSauteesAttendues
{
public:
    EtapesSauteesAttendues();
    ~EtapesSauteesAttendues();
    EtapesSauteesAttendues(const EtapesSauteesAttendues&) = delete;
    EtapesSauteesAttendues& operator=(const EtapesSauteesAttendues&) = delete;

    const QStringList& lignes() const { return m_lignes; }

private:
    QStringList m_lignes;
    ObservateurEtapes m_avant;
};
