// The options panel of the scoreboard: each control stores its element of
// the display settings, writes the record at once and shows the change.

#include "live/MatchEnCours.h"

#include "live/AutresParametres.h"

#include "core/Dialogues.h"
#include "core/Valeurs.h"
#include "platform/Fonds.h"
#include "platform/Images.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

void MatchEnCours::brancherPanneau()
{
    using namespace OptionAffichage;
    // Each handler changes TamponAutresParametres.Options in place, writes the record through
    // ecrire, then updates the window. Handlers listen to clicked, not toggled, so boxes set from
    // code by GetAutresPara do not trigger them.
    auto& o = TamponAutresParametres.Options;
    // A box that stores its value (0 or 1), then shows its effect.
    const auto caseSimple = [this, &o](QCheckBox* c, int k, std::function<void(bool)> effet = {}) {
        connect(c, &QCheckBox::clicked, this, [this, c, k, &o, effet] {
            o[k] = c->isChecked() ? 1 : 0;
            ecrire();
            if (effet)
                effet(c->isChecked());
        });
    };
    caseSimple(ChkA, ListeOuverture);
    caseSimple(CHkAf, CadRFinTemps);
    caseSimple(ChkAf1, CadROuverture);
    caseSimple(ChkAf2, CadCOuverture);
    caseSimple(ChkII, DeuxZones);
    // The timer handler runs once before the timer starts, so the clock shows the time at once
    // instead of after the first timeout.
    caseSimple(Check1, HeureVisible, [this](bool oui) {
        Lbho->setVisible(oui);
        if (oui) {
            Timer1_Timer();
            Timer1->start();
        } else {
            Timer1->stop();
        }
    });
    caseSimple(ChkHB, HeureBordee, [this](bool oui) { bordure(Lbho, oui); });
    // This box is inverted: ticking it stores 0. The clock background is filled only when the
    // value is 1, so a tick means a see-through clock.
    connect(ChkHT, &QCheckBox::clicked, this, [this, &o] {
        o[HeureOpaque] = ChkHT->isChecked() ? 0 : 1;
        ecrire();
        colorerFond(Lbho, TamponAutresParametres.couleurTexte(1, 3), o[HeureOpaque] == 1);
    });
    caseSimple(ChkC, Centrer, [this](bool) { placer(); });
    caseSimple(ChkcadreV, CadreVisible, [this](bool oui) { Tour->setVisible(oui); });
    caseSimple(ChkCadreT, CadreTransparent, [this](bool oui) {
        Tour->transparent = oui;
        Tour->rafraichir();
    });
    caseSimple(ChkFS, FondsScoresVisibles, [this](bool oui) {
        for (Forme* r : rond)
            r->setVisible(oui);
    });
    for (int k = 0; k < 6; ++k)
        connect(ChkD[k], &QCheckBox::clicked, this, [this, k] { ChkD_MouseUp(k); });
    connect(ChkBl, &QCheckBox::clicked, this, [this] { ChkBl_MouseUp(); });
    for (int k = 0; k < 3; ++k) {
        connect(OpA1[k], &QRadioButton::clicked, this, [this, k, &o] {
            o[AlignEquipes] = static_cast<qint16>(k);
            ecrire();
            for (QLabel* z : LbE)
                alignement(z, k);
        });
        connect(OpA2[k], &QRadioButton::clicked, this, [this, k, &o] {
            o[AlignChronos] = static_cast<qint16>(k);
            ecrire();
            for (QLabel* z : LbChrono)
                alignement(z, k);
        });
    }
    for (int k = 0; k < 2; ++k) {
        // ChkII, which applies a change to both zones of a pair, is usable only while OpC[0] is
        // checked. OpC[0] is the choice under which SetPara opens the font dialog rather than the
        // colour dialog.
        connect(OpC[k], &QRadioButton::toggled, this, [this] { ChkII->setEnabled(OpC[0]->isChecked()); });
        connect(Opf[k], &QRadioButton::clicked, this, [this, &o] {
            // Opf[1] selects the custom background (stored as 1) and also shows BtD[7], the
            // texture button handled by BtD_MouseDown.
            o[FondPersonnel] = Opf[1]->isChecked() ? 1 : 0;
            ecrire();
            BtD[7]->setVisible(o[FondPersonnel] == 1);
            FondEcran(o[FondPersonnel]);
        });
        connect(cb[k], &QComboBox::activated, this, [this, k] { cb_Click(k); });
    }
}

void MatchEnCours::ChkD_MouseUp(int k)
{
    // Box k writes Options[k + 7]. Boxes 0, 1 and 3 store 1 when ticked; boxes 2, 4 and 5 store 1
    // when clear. This matches GetAutresPara, which ticks those three boxes when their opacity
    // value is not 1. Example: ticking box 4 stores 0 in Options[11].
    auto& p = TamponAutresParametres;
    if (k == 0 || k == 1 || k == 3)
        p.Options[k + 7] = ChkD[k]->isChecked() ? 1 : 0;
    else
        p.Options[k + 7] = ChkD[k]->isChecked() ? 0 : 1;
    ecrire();
    // GetAutresPara reapplies every stored setting, so the new value takes effect wherever it is
    // used.
    GetAutresPara();
    for (QLabel* z : LbE)
        colorerFond(z, p.Couleurs[CouleurAffichage::FondEquipes], p.Options[OptionAffichage::EquipesOpaques] == 1);
    // Boxes 0 to 3 concern the stopwatches, which only need recentring. Boxes 4 and 5 affect the
    // score backgrounds and the names, which need the full layout.
    if (k < 4)
        placerChro();
    else
        placer();
}

void MatchEnCours::ChkBl_MouseUp()
{
    auto& o = TamponAutresParametres.Options;
    const bool libre = ChkBl->isChecked();
    o[OptionAffichage::PlacementLibre] = libre ? 1 : 0;
    ecrire();
    // When free placement ends, the names return to left alignment. When it starts,
    // GetPlacementPerso replaces this centring with the stored alignment.
    for (QLabel* z : LbE)
        alignement(z, libre ? 2 : 0);
    if (libre) {
        GetPlacementPerso();
    } else {
        placer();
        placerChro();
    }
    // In free placement the alignment choices apply and the layout buttons and centring do not;
    // otherwise the reverse holds.
    for (int k = 0; k < 3; ++k) {
        OpA1[k]->setEnabled(libre);
        OpA2[k]->setEnabled(libre);
    }
    for (int k = 0; k <= 5; ++k)
        BtD[k]->setEnabled(!libre);
    ChkC->setEnabled(!libre);
    for (QLabel* z : {LbE[0], LbE[1], LbChrono[0], LbChrono[1]})
        ChargerImage(z, QStringLiteral("main.Ico"), 0, GenreImage::MouseIcon);
}

void MatchEnCours::cb_Click(int k)
{
    auto& p = TamponAutresParametres;
    // Combo 0 sets the frame border (Cadre[4]) and combo 1 the score-background border. The text
    // is read as a number and rounded by ArrondiPair. The stored value keeps its sign, but a drawn
    // thickness below 1 becomes 0: -2 is stored and no border is drawn.
    const double v = ArrondiPair(ValeurNumerique(cb[k]->currentText()));
    if (k == 0) {
        p.Cadre[4] = static_cast<qint32>(v);
        Tour->epaisseur = v < 1 ? 0 : static_cast<int>(v);
        Tour->rafraichir();
    } else {
        p.Options[OptionAffichage::BordureFondsScores] = static_cast<qint16>(v);
        for (Forme* r : rond) {
            r->epaisseur = v < 1 ? 0 : static_cast<int>(v);
            r->rafraichir();
        }
    }
    ecrire();
}

void MatchEnCours::CoulB_MouseUp(int k)
{
    using namespace CouleurAffichage;
    auto& c = TamponAutresParametres.Couleurs;
    // Swatch 0 picks the frame border, 1 the score-background border, 2 the score-background fill,
    // and any other the frame fill. The swatch itself is repainted with the colour chosen.
    const int element = k == 0 ? BordureCadre : k == 1 ? BordureScores : k == 2 ? FondScores : FondCadre;
    // A cancelled dialog changes nothing.
    const std::optional<qint32> choix = LesDialogues().choisirCouleur(c[element]);
    if (!choix)
        return;
    c[element] = *choix;
    colorerFond(CoulB[k], *choix, true);
    const QColor couleur = CouleurDeFond(*choix);
    switch (k) {
    case 0:
        Tour->bordure = couleur;
        Tour->lower();
        break;
    case 1:
        for (Forme* r : rond)
            r->bordure = couleur;
        break;
    case 2:
        for (Forme* r : rond)
            r->remplissage = couleur;
        break;
    default: Tour->remplissage = couleur; break;
    }
    // Every shape is redrawn, whichever swatch was used.
    Tour->rafraichir();
    for (Forme* r : rond)
        r->rafraichir();
    ecrire();
}
