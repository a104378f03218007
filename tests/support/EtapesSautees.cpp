/*
 * Sends each skipped step's line either to a test failure or, while an EtapesSauteesAttendues
 * lives, into its list; its destructor puts the earlier observer back.
 */
#include "support/EtapesSautees.h"

#include <gtest/gtest.h>

void SignalerEtapesSauteesInattendues()
{
    ObserverEtapesSautees([](const QString& ligne) {
        ADD_FAILURE() << "Étape sautée sans que le test l'attende : " << ligne.toStdString();
    });
}

EtapesSauteesAttendues::EtapesSauteesAttendues()
    : m_avant(ObserverEtapesSautees([this](const QString& ligne) { m_lignes << ligne; }))
{
}

EtapesSauteesAttendues::~EtapesSauteesAttendues()
{
    ObserverEtapesSautees(std::move(m_avant));
}
