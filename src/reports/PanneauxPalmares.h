#pragma once

// The pieces the honours board and the total view share: the panel of
// score options ("Tenir compte des..."), the waiting frame shown in front
// while the rankings are computed, and the lock banner.

#include <QString>

#include <array>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

struct PanneauScores
{
    QGroupBox* Cad2 = nullptr;
    std::array<QRadioButton*, 3> Op{};   // final, initial, final and initial scores
    QCheckBox* ChkN = nullptr;            // drawn matches only
    QPushButton* aide = nullptr;
    QPushButton* xpButton2 = nullptr;     // closes the panel
};
// The panel, hidden, "Scores finaux" selected; its close button hides it.
PanneauScores CreerPanneauScores(QWidget* parent);
// The score mode of the options: 0 final, 1 initial, 2 both.
int ModeScores(const std::array<QRadioButton*, 3>& Op);

// The waiting frame holding `texte` in its label, hidden.
QFrame* CreerAttente(QWidget* parent, const QString& texte, QLabel*& label);
// Shows it in the middle of its window, in front, and lets it paint. The
// events that paint it may close its window: false when it is gone, and
// nothing of that window may be used.
[[nodiscard]] bool MontrerAttente(QFrame* att);

// The lock banner, hidden.
QPushButton* CreerBandeauVerrou(QWidget* parent);
