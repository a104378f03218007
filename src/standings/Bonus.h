#pragma once

// The bonus-point rules "Points de Bonus": the six rules of PtsBonus.XKV
// (points granted, goal threshold, enabled) written out as sentences, and
// the option that lets goals of penalty shoot-outs count for them. Closing
// the window always saves both records.

#include <QDialog>

class Grille;
class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;

// The sentence of rule r (1..6) for a points value and the unit of its
// threshold: the opening (singular for 1 or less) followed by the rule's
// middle, and the unit (singular for 1 or less).
QString PhraseBonus(int regle, double points);
QString UniteBonus(int regle, double seuil);

class Bonus : public QDialog
{
public:
    explicit Bonus(QWidget* parent = nullptr);   // Form_Load

    // The controls, under the names the program gives them.
    Grille* G4;
    QCheckBox* Chk;
    QLabel* Label2;
    QLabel* ImO;
    QTimer* minu;
    QPushButton* Bloq;
    QPushButton* bt;
    QPushButton* xpButton1;

    // Saves the check box into Para.XKV and the six rules into PtsBonus.XKV.
    void Puter();
    // Rewrites the sentences and units of the six rows.
    void RemplG4();
    // The refresh button: saves, then refills the standings window beneath.
    void xpButton1_Click();

protected:
    void done(int r) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool m_enregistre = false;
};

// Shows the bonus window modally; the standings screen shows its refresh
// button (`actualisation`), the parameters screen hides it.
void OuvrirBonus(QWidget* parent, bool actualisation);
// Installs the window under the name "Bonus" (platform/Ecrans.h), as the
// parameters screen opens it: without the refresh button.
void InstallerEcranBonus();
