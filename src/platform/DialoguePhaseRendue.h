#pragma once

// A modal window that opens other groups and teams while it works and, when
// it closes (its buttons, Esc or the close box), puts back once the group and
// the team that were current at its opening, that group's files open again,
// so the screen underneath finds them as it left them.

#include <QDialog>
#include <QString>

class DialoguePhaseRendue : public QDialog
{
public:
    // `situation`: the text of the error box if the group cannot be opened again.
    DialoguePhaseRendue(QWidget* parent, QString situation);

    int groupeRetenu() const { return m_groupe; }
    const QString& equipeRetenue() const { return m_equipe; }
    bool phaseRendue() const { return m_rendue; }

protected:
    // At opening: the current group, and the team name as the window keeps it.
    void retenirPhase(const QString& equipe);
    // The window's own last steps, run once just before the phase is put back.
    virtual void avantDeRendreLaPhase() {}

    void done(int r) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void rendrePhase();

    QString m_situation;
    int m_groupe = 1;
    QString m_equipe;
    bool m_retenue = false;
    bool m_rendue = false;
};
