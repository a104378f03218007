/*
 * Every way the dialog closes, by its buttons or by its close box, goes through rendrePhase. Its
 * two flags put the phase back at most once, and only after retenirPhase has been called.
 */
#include "platform/DialoguePhaseRendue.h"

#include "core/Competition.h"
#include "core/Dialogues.h"
#include "core/Etat.h"
#include "engine/Recherches.h"

#include <QCloseEvent>

#include <utility>

DialoguePhaseRendue::DialoguePhaseRendue(QWidget* parent, QString situation)
    : QDialog(parent), m_situation(std::move(situation))
{
}

void DialoguePhaseRendue::retenirPhase(const QString& equipe)
{
    m_groupe = GroupeCourant;
    m_equipe = equipe;
    m_retenue = true;
}

void DialoguePhaseRendue::rendrePhase()
{
    // Both done and closeEvent can come for one closing; the put-back is also skipped when no
    // phase was retained.
    if (m_rendue || !m_retenue)
        return;
    avantDeRendreLaPhase();
    m_rendue = true;
    NomEquipeCourante = m_equipe;
    EtapeSignalee(m_situation, [&] { OuvrirPhase(m_groupe); });
}

void DialoguePhaseRendue::done(int r)
{
    rendrePhase();
    QDialog::done(r);
}

void DialoguePhaseRendue::closeEvent(QCloseEvent* e)
{
    rendrePhase();
    QDialog::closeEvent(e);
}
