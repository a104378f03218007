// The scoreboard's display settings applied to the window: the record
// opened (and made with its defaults), the looks of every zone, the fonts
// of the six main zones, and the font and colour dialogs that change them.

#include "live/MatchEnCours.h"

#include "live/AutresParametres.h"

#include "core/Dialogues.h"
#include "core/Etat.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "platform/Fonds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

QColor Couleur(qint32 valeur)
{
    return CouleurDeFond(valeur);
}

// The font of a zone as the font dialog starts from it.
Police PoliceDe(const QLabel* z, qint32 couleur)
{
    Police p;
    p.nom = z->font().family();
    p.taille = z->font().pointSizeF();
    p.gras = z->font().bold();
    p.italique = z->font().italic();
    p.souligne = z->font().underline();
    p.couleur = couleur;
    return p;
}

void Cocher(QCheckBox* c, bool oui)
{
    c->setChecked(oui);
}

} // namespace

// ---- Small helpers of the zones -------------------------------------------------------------------------

void MatchEnCours::ajuster(QLabel* z)
{
    // Fits the label to its text, which is needed after every change of font or text.
    z->resize(z->sizeHint());
}

void MatchEnCours::appliquerPolice(QLabel* z, const QString& nom, double taille, bool gras, bool italique,
                                   bool souligne, qint32 couleur)
{
    QFont f = z->font();
    // An empty name, or a size of 0 or less, keeps the current family or size. Weight, slant,
    // underline and colour are always set.
    if (!nom.isEmpty())
        f.setFamily(nom);
    if (taille > 0)
        f.setPointSizeF(taille);
    f.setBold(gras);
    f.setItalic(italique);
    f.setUnderline(souligne);
    z->setFont(f);
    QPalette p = z->palette();
    p.setColor(QPalette::WindowText, Couleur(couleur));
    z->setPalette(p);
    ajuster(z);
}

void MatchEnCours::colorerFond(QWidget* z, qint32 couleur, bool opaque)
{
    QPalette p = z->palette();
    p.setColor(QPalette::Window, Couleur(couleur));
    z->setPalette(p);
    // When not opaque, the colour is kept in the palette but not painted, so it shows as soon as
    // the zone turns opaque.
    z->setAutoFillBackground(opaque);
    z->update();
}

void MatchEnCours::bordure(QLabel* z, bool oui)
{
    z->setFrameShape(oui ? QFrame::Box : QFrame::NoFrame);
    z->setLineWidth(1);
    ajuster(z);
}

void MatchEnCours::alignement(QLabel* z, int a)
{
    // 0 is left, 1 right and 2 centre; any other value leaves the alignment as it is.
    switch (a) {
    case 0: z->setAlignment(Qt::AlignLeft | Qt::AlignVCenter); break;
    case 1: z->setAlignment(Qt::AlignRight | Qt::AlignVCenter); break;
    case 2: z->setAlignment(Qt::AlignCenter); break;
    default: break;
    }
}

void MatchEnCours::ecrire()
{
    // Every change to the display settings is written through here.
    EtapeSignalee(QStringLiteral("L'enregistrement des paramètres d'affichage"), [] { EcrireAutresParametres(); });
}

// ---- The record ------------------------------------------------------------------------------------------

void MatchEnCours::OuvrK(bool flag)
{
    // OuvrirAutresParametres returns true when the record had to be made. The warning Avert is
    // then shown, unless flag is set; the reset in BtD_MouseDown passes true.
    bool cree = false;
    EtapeSignalee(QStringLiteral("L'ouverture des paramètres d'affichage"), [&] { cree = OuvrirAutresParametres(); });
    if (cree && !flag) {
        Avert->show();
        Avert->raise();
    }
}

void MatchEnCours::GetAutresPara()
{
    using namespace OptionAffichage;
    using namespace CouleurAffichage;
    AutresParametres& p = TamponAutresParametres;
    const auto& o = p.Options;

    // The panels go first to the slots where eventFilter stores them.
    Cap->move(px(p.gauche(1, 4)), px(p.haut(1, 4)));
    CadC->move(px(p.gauche(0, 5)), px(p.haut(0, 5)));
    CadR->move(px(p.gauche(1, 5)), px(p.haut(1, 5)));
    CadJ->move(px(p.gauche(0, 6)), px(p.haut(0, 6)));

    const bool libre = o[PlacementLibre] == 1;
    Cocher(ChkA, o[ListeOuverture] != 0);
    Cocher(ChkC, o[Centrer] != 0);
    // Centring is disabled in free placement and while the competition is locked.
    ChkC->setEnabled(!libre && !CompetitionVerrouillee);
    Cocher(Check1, o[HeureVisible] != 0);
    // These boxes are inverted: they are ticked when their opacity value is not 1.
    Cocher(ChkHT, o[HeureOpaque] != 1);
    Cocher(ChkHB, o[HeureBordee] != 0);
    Cocher(ChkD[0], o[ChronoI] != 0);
    Cocher(ChkD[1], o[ChronoII] != 0);
    Cocher(ChkD[3], o[ChronosBordes] != 0);
    Cocher(ChkD[2], o[ChronosOpaques] != 1);
    Cocher(ChkD[4], o[FondsScoresOpaques] != 1);
    Cocher(ChkD[5], o[EquipesOpaques] != 1);
    Cocher(ChkII, o[DeuxZones] != 0);
    Cocher(Bascu, o[Permuter] != 0);
    Cocher(ChkBl, libre);
    // While the competition is locked, the layout buttons and alignment choices keep their current
    // enabled state.
    if (!CompetitionVerrouillee) {
        for (int k = 0; k <= 5; ++k)
            BtD[k]->setEnabled(!libre);
        for (int k = 0; k < 3; ++k) {
            OpA1[k]->setEnabled(libre);
            OpA2[k]->setEnabled(libre);
        }
    }
    // An alignment or background value outside its range checks no button at all.
    if (o[AlignEquipes] >= 0 && o[AlignEquipes] <= 2)
        OpA1[o[AlignEquipes]]->setChecked(true);
    if (o[AlignChronos] >= 0 && o[AlignChronos] <= 2)
        OpA2[o[AlignChronos]]->setChecked(true);
    Cocher(CHkAf, o[CadRFinTemps] != 0);
    Cocher(ChkAf1, o[CadROuverture] != 0);
    Cocher(ChkAf2, o[CadCOuverture] != 0);
    if (o[FondPersonnel] >= 0 && o[FondPersonnel] <= 1)
        Opf[o[FondPersonnel]]->setChecked(true);
    BtD[7]->setVisible(o[FondPersonnel] == 1);
    Cocher(ChkFS, o[FondsScoresVisibles] != 0);
    Cocher(ChkCadreT, o[CadreTransparent] != 0);
    Cocher(ChkcadreV, o[CadreVisible] != 0);
    colorerFond(CoulB[0], p.Couleurs[BordureCadre], true);
    colorerFond(CoulB[1], p.Couleurs[BordureScores], true);
    colorerFond(CoulB[2], p.Couleurs[FondScores], true);
    colorerFond(CoulB[3], p.Couleurs[FondCadre], true);
    // The combos' signals are blocked while their text is set, so none of their handlers runs.
    for (int k = 0; k < 2; ++k)
        cb[k]->blockSignals(true);
    cb[0]->setCurrentText(QString::number(p.Cadre[4]));
    cb[1]->setCurrentText(QString::number(o[BordureFondsScores]));
    for (int k = 0; k < 2; ++k)
        cb[k]->blockSignals(false);

    // The clock: its font but not its weight, which stays bold.
    Lbho->move(px(p.gauche(0, 4)), px(p.haut(0, 4)));
    appliquerPolice(Lbho, TexteUtile(p.police(0, 3)), p.taille(0, 3), true, p.italique(0, 3) != 0,
                    p.souligne(0, 3) != 0, p.couleurTexte(0, 3));
    colorerFond(Lbho, p.couleurTexte(1, 3), o[HeureOpaque] == 1);
    bordure(Lbho, o[HeureBordee] != 0);
    Lbho->setVisible(o[HeureVisible] == 1);
    // The first tick runs now, so the label holds the time before it is fitted.
    if (o[HeureVisible] == 1) {
        Timer1_Timer();
        ajuster(Lbho);
        Timer1->start();
    } else {
        Timer1->stop();
    }

    for (int i = 0; i < 2; ++i) {
        rond[i]->remplissage = Couleur(p.Couleurs[FondScores]);
        // A score background is transparent whenever FondsScoresOpaques is not 1.
        rond[i]->transparent = o[FondsScoresOpaques] != 1;
        rond[i]->setVisible(o[FondsScoresVisibles] == 1);
        rond[i]->epaisseur = o[BordureFondsScores] < 1 ? 0 : o[BordureFondsScores];
        rond[i]->bordure = Couleur(p.Couleurs[BordureScores]);
        rond[i]->rafraichir();
        colorerFond(LbE[i], p.Couleurs[FondEquipes], o[EquipesOpaques] == 1);
        colorerFond(LbChrono[i], p.Couleurs[FondChronos], o[ChronosOpaques] == 1);
        bordure(LbChrono[i], o[ChronosBordes] != 0);
    }
    LbChrono[0]->setVisible(o[ChronoI] == 1);
    LbChrono[1]->setVisible(o[ChronoII] == 1);

    Tour->epaisseur = p.Cadre[4] < 1 ? 0 : static_cast<int>(p.Cadre[4]);
    Tour->bordure = Couleur(p.Couleurs[BordureCadre]);
    Tour->remplissage = Couleur(p.Couleurs[FondCadre]);
    Tour->setVisible(o[CadreVisible] == 1);
    Tour->transparent = o[CadreTransparent] == 1;
    Tour->rafraichir();
    Tour->lower();
}

void MatchEnCours::GetPara(int i, int j, bool bPlacer)
{
    // j = 0 is the name, 1 the score, and any other value the stopwatch. A stored flag that is
    // non-zero counts as true; SetPara stores -1.
    QLabel* cible = j == 0 ? LbE[i] : j == 1 ? LbS[i] : LbChrono[i];
    AutresParametres& p = TamponAutresParametres;
    appliquerPolice(cible, TexteUtile(p.police(i, j)), p.taille(i, j), p.gras(i, j) != 0, p.italique(i, j) != 0,
                    p.souligne(i, j) != 0, p.couleurTexte(i, j));
    if (bPlacer)
        placer();
}

void MatchEnCours::GetParaTout()
{
    GetPara(0, 0, false);
    GetPara(1, 0, false);
    GetPara(0, 1, false);
    GetPara(1, 1, false);
    GetPara(0, 2, false);
    // Only the last call lays out the window, so setting the six fonts causes a single layout.
    GetPara(1, 2, true);
}

void MatchEnCours::SetPara(int i, int j)
{
    using namespace CouleurAffichage;
    AutresParametres& p = TamponAutresParametres;
    // j = 4, the frame, always uses the colour dialog. OpC[1] gets checked and stays as the
    // panel's choice.
    if (j == 4)
        OpC[1]->setChecked(true);
    if (OpC[0]->isChecked() && j != 4) {
        QLabel* cible = j == 0 ? LbE[i] : j == 1 ? LbS[i] : LbChrono[i];
        const Police depart = PoliceDe(cible, p.couleurTexte(i, j));
        // One pass stores the values on a zone (and on the other of the
        // pair when the option says so).
        const auto passe = [&](const Police& choix) {
            // The first pass is always on zone i; the other zone of the pair follows only when
            // DeuxZones is 1. Flags are stored as -1 for true, and the size goes through
            // VersSimple.
            for (int z : {i, 1 - i}) {
                if (z != i && p.Options[OptionAffichage::DeuxZones] != 1)
                    break;
                QLabel* zone = j == 0 ? LbE[z] : j == 1 ? LbS[z] : LbChrono[z];
                appliquerPolice(zone, choix.nom, choix.taille, choix.gras, choix.italique, choix.souligne,
                                choix.couleur);
                p.police(z, j) = choix.nom;
                p.taille(z, j) = VersSimple(choix.taille);
                p.gras(z, j) = choix.gras ? -1 : 0;
                p.italique(z, j) = choix.italique ? -1 : 0;
                p.souligne(z, j) = choix.souligne ? -1 : 0;
                p.couleurTexte(z, j) = choix.couleur;
                ecrire();
            }
            placer();
        };
        // A cancelled dialog changes nothing and writes nothing.
        if (const std::optional<Police> choix = LesDialogues().choisirPoliceCouleur(depart, passe))
            passe(*choix);
    } else {
        // Colour mode: j = 0 is the name background, 1 the score background, 2 the stopwatch
        // background, and any other value the frame fill.
        const int element = j == 0 ? FondEquipes : j == 1 ? FondScores : j == 2 ? FondChronos : FondCadre;
        if (const std::optional<qint32> c = LesDialogues().choisirCouleur(p.Couleurs[element])) {
            p.Couleurs[element] = *c;
            switch (j) {
            case 0:
                for (QLabel* z : LbE)
                    colorerFond(z, *c, p.Options[OptionAffichage::EquipesOpaques] == 1);
                break;
            case 1:
                for (Forme* r : rond) {
                    r->remplissage = Couleur(*c);
                    r->rafraichir();
                }
                colorerFond(CoulB[2], *c, true);
                break;
            case 2:
                for (QLabel* z : LbChrono)
                    colorerFond(z, *c, p.Options[OptionAffichage::ChronosOpaques] == 1);
                break;
            default:
                Tour->remplissage = Couleur(*c);
                Tour->rafraichir();
                Tour->lower();
                colorerFond(CoulB[3], *c, true);
                break;
            }
            ecrire();
        }
    }
    // The layout is redone whatever the outcome, a cancel included.
    placer();
}

void MatchEnCours::DialogueHorloge()
{
    AutresParametres& p = TamponAutresParametres;
    // Font mode changes the clock's text, in slot (0,3). Colour mode changes its background, kept
    // in couleurTexte(1,3), the value GetAutresPara reads for it.
    if (OpC[0]->isChecked()) {
        const Police depart = PoliceDe(Lbho, p.couleurTexte(0, 3));
        const auto passe = [&](const Police& choix) {
            appliquerPolice(Lbho, choix.nom, choix.taille, choix.gras, choix.italique, choix.souligne, choix.couleur);
            p.police(0, 3) = choix.nom;
            p.taille(0, 3) = VersSimple(choix.taille);
            p.gras(0, 3) = choix.gras ? -1 : 0;
            p.italique(0, 3) = choix.italique ? -1 : 0;
            p.souligne(0, 3) = choix.souligne ? -1 : 0;
            p.couleurTexte(0, 3) = choix.couleur;
            ecrire();
        };
        if (const std::optional<Police> choix = LesDialogues().choisirPoliceCouleur(depart, passe))
            passe(*choix);
    } else if (const std::optional<qint32> c = LesDialogues().choisirCouleur(p.couleurTexte(1, 3))) {
        p.couleurTexte(1, 3) = *c;
        colorerFond(Lbho, *c, p.Options[OptionAffichage::HeureOpaque] == 1);
        ecrire();
    }
}
