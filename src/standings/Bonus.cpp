/*
 * Edits the six bonus-point rules in grid G4 and the option that counts shoot-out goals, and saves
 * them. The constructor reads PtsBonus into TamponPointsBonus, moves a positive old single bonus
 * value from the parameters into rule 6, and copies the record into the grid. Each cell change
 * rewrites the sentences and units through RemplG4, PhraseBonus and UniteBonus. Puter copies the
 * grid and the check box back into the records and writes Para and PtsBonus: done calls it once on
 * closing, and the refresh button calls it before refilling the loaded standings window.
 */
#include "standings/Bonus.h"

#include "core/Aide.h"
#include "core/Dialogues.h"
#include "core/Erreur.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Options.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "platform/EcranModal.h"
#include "platform/Ecrans.h"
#include "platform/Grille.h"
#include "platform/Images.h"
#include "platform/Touches.h"
#include "core/Dialogues.h"
#include "standings/FCLASS.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace {

// The wording of one rule: the middle of its sentence after the opening, then the threshold unit
// in the singular and in the plural.
struct Regle
{
    const char* milieu;
    const char* singulier;
    const char* pluriel;
};

// One entry per grid row, in row order: rule r (1..6) uses Regles[r - 1].
const Regle Regles[6] = {
    {"pour une victoire par au moins...", "But d'écart ", "Buts d'écart "},
    {"pour une victoire par au moins...", "But marqué", "Buts marqués"},
    {"à l'équipe qui a marqué au moins... ", "But marqué ", "Buts marqués "},
    {"pour une défaite avec un écart inférieur à...", "But encaissé ", "Buts encaissés "},
    {"pour une défaite avec moins de... ", "But encaissé ", "Buts encaissés "},
    {"pour chaque but inscrit à partir de... ", "But marqué", "Buts marqués"},
};

// Help topics passed to AfficherAide: the window's own help, and the help for a locked
// competition.
constexpr int AideBonus = 82;
constexpr int AideVerrou = 200;

// Column widths of the rules grid in twips.
constexpr int Largeurs[5] = {800, 7000, 700, 1800, 500};

// The red bent arrow pointing down at the grid.
QPixmap flecheRouge()
{
    // A 44 by 44 transparent pixmap: a thick line runs right from (4, 8), curves down at x = 32
    // and ends at (32, 30), and a filled triangle with its tip at (32, 42) makes the head.
    QPixmap p(44, 44);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(220, 0, 0), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    g.setPen(pen);
    QPainterPath trait;
    trait.moveTo(4, 8);
    trait.lineTo(26, 8);
    trait.quadTo(32, 8, 32, 16);
    trait.lineTo(32, 30);
    g.drawPath(trait);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(220, 0, 0));
    g.drawPolygon(QPolygonF({QPointF(22, 28), QPointF(42, 28), QPointF(32, 42)}));
    return p;
}

// The text of a points value as the grid keeps it.
QString texteNombre(double v)
{
    // Seven significant digits, matching what a single-precision value can hold: 2.5 gives "2.5",
    // 1234567.8 gives "1234568".
    return QString::number(v, 'g', 7);
}

// A points value read from its cell: a value that no single-precision
// number can hold counts as no value.
float pointsLus(const QString& texte)
{
    // For example, "1e39" is finite as a double but above the largest float, so it reads as 0
    // rather than overflowing the cast.
    const double v = ValeurNumerique(texte);
    if (!std::isfinite(v) || std::abs(v) > std::numeric_limits<float>::max())
        return 0.0f;
    return static_cast<float>(v);
}

// A whole value read from its cell, kept within a 16-bit field.
qint16 entierLu(const QString& texte)
{
    // The value is rounded by ArrondiPair, a non-finite value becomes 0, and the result is clamped
    // to -32768..32767 before the cast: 40000 becomes 32767.
    const double v = ArrondiPair(ValeurNumerique(texte));
    return static_cast<qint16>(qBound(-32768.0, std::isfinite(v) ? v : 0.0, 32767.0));
}

} // namespace

QString PhraseBonus(int regle, double points)
{
    // Outside rules 1..6 both functions return an empty string instead of indexing past Regles.
    if (regle < 1 || regle > 6)
        return {};
    // Plural only above 1: points 1 or 0.5 give "Point de bonus est accordé ", points 2 give
    // "Points de bonus sont accordés ".
    const QString ouverture = points > 1 ? QStringLiteral("Points de bonus sont accordés ")
                                         : QStringLiteral("Point de bonus est accordé ");
    return ouverture + QString::fromUtf8(Regles[regle - 1].milieu);
}

QString UniteBonus(int regle, double seuil)
{
    if (regle < 1 || regle > 6)
        return {};
    // Same cut-off for the threshold: 1 gives the rule's singular unit, 3 its plural.
    return QString::fromUtf8(seuil > 1 ? Regles[regle - 1].pluriel : Regles[regle - 1].singulier);
}

Bonus::Bonus(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Bonus"));
    setWindowTitle(QStringLiteral("Points de Bonus"));

    auto* l = new QVBoxLayout(this);
    auto* haut = new QHBoxLayout;
    Label2 = new QLabel(QStringLiteral("Cochez les cases voulues pour activer les bonus correspondants"), this);
    ImO = new QLabel(this);
    ImO->setPixmap(flecheRouge());
    ImO->setFixedSize(44, 44);
    haut->addWidget(Label2);
    haut->addWidget(ImO);
    haut->addStretch(1);
    Bloq = new QPushButton(QStringLiteral("Verrouillée"), this);
    Bloq->setToolTip(QStringLiteral(" Cette compétition est verrouillée  (Cliquez pour info)  "));
    Bloq->setStyleSheet(QStringLiteral("color: rgb(200, 0, 0); font-weight: bold;"));
    haut->addWidget(Bloq);
    l->addLayout(haut);

    // Five columns: points (2 decimals), the sentence (static), the threshold chosen from the list
    // 0..10 (centred), the unit (static) and the enable check box.
    G4 = new Grille(this);
    G4->setObjectName(QStringLiteral("G4"));
    G4->definirNombreColonnes(5);
    G4->definirNombreLignes(6);
    G4->afficherEntetesColonnes(false);
    G4->afficherEntetesLignes(false);
    for (int c = 1; c <= 5; ++c)
        G4->definirLargeurColonne(c, Largeurs[c - 1]);
    G4->definirHauteurLigne(-1, 400);
    G4->definirNombre(Plage::colonne(1), 2);
    G4->definirGenre(Plage::colonne(2), GenreCellule::Statique);
    QStringList seuils;
    for (int n = 0; n <= 10; ++n)
        seuils << QString::number(n);
    G4->definirListe(Plage::colonne(3), seuils);
    G4->definirAlignement(Plage::colonne(3), AlignementH::Centre);
    G4->definirGenre(Plage::colonne(4), GenreCellule::Statique);
    G4->definirGenre(Plage::colonne(5), GenreCellule::Case);
    // What the cells take, the way the record keeps it: points granted, as
    // a single with its decimals, from 0 (a rule of no points adds none) to
    // the 32000 the points of a match keep within; the threshold of its list;
    // the check box 0 or 1. Typed or pasted, nothing else reaches the record.
    G4->definirSaisie(1, RegleSaisie::nombre(0, 32000));
    RegleSaisie seuil = RegleSaisie::entier(0, 10);
    seuil.videGarde = true;
    G4->definirSaisie(3, seuil);
    G4->definirSaisie(5, RegleSaisie::entier(0, 1));
    G4->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    G4->definirLignesAffichees(6);
    // The grid is fixed to the sum of its five column widths plus its frame, so every column shows
    // without the horizontal scroll bar, which is switched off.
    int largeur = 2 * G4->frameWidth();
    for (int c = 1; c <= 5; ++c)
        largeur += G4->columnWidth(c - 1);
    G4->setFixedSize(largeur, G4->height());
    l->addWidget(G4);

    Chk = new QCheckBox(QStringLiteral("Inclure les buts inscrits lors des séances de tirs au but"), this);
    l->addWidget(Chk);

    auto* bas = new QHBoxLayout;
    bt = new QPushButton(IconeStandard(QStyle::SP_DialogHelpButton), QStringLiteral("Aide"), this);
    bt->setToolTip(QStringLiteral(" Aide  "));
    xpButton1 = new QPushButton(IconeStandard(QStyle::SP_BrowserReload), QStringLiteral("Actualiser"), this);
    xpButton1->setToolTip(QStringLiteral(" Actualise le classement général  "));
    bas->addWidget(bt);
    bas->addStretch(1);
    bas->addWidget(xpButton1);
    l->addLayout(bas);

    // Every 700 ms the timer toggles the arrow's visibility, so the arrow blinks while the
    // competition can be edited.
    minu = new QTimer(this);
    minu->setInterval(700);
    connect(minu, &QTimer::timeout, this, [this] { ImO->setVisible(!ImO->isVisible()); });
    // Any edited cell rewrites every row's sentence and unit, so changing the points from 1 to 2
    // switches that row's sentence to the plural at once.
    connect(G4, &Grille::celluleModifiee, this, [this](int, int) { RemplG4(); });
    connect(Bloq, &QPushButton::clicked, this, [this] { AfficherAide(this, AideVerrou); });
    connect(bt, &QPushButton::clicked, this, [this] { AfficherAide(this, AideBonus); });
    connect(xpButton1, &QPushButton::clicked, this, [this] { xpButton1_Click(); });
    // F1 in the grid opens the help; setting the code to 0 consumes the key so the grid does not
    // handle it.
    connect(G4, &Grille::toucheEnfoncee, this, [this](int& code, int) {
        if (code == Touche::F1) {
            AfficherAide(this, AideBonus);
            code = 0;
        }
    });

    // Form_Load.
    Bloq->setVisible(CompetitionVerrouillee);
    // A locked competition disables the grid and the check box and hides the instruction; the
    // timer is not started, so the arrow stays still.
    if (CompetitionVerrouillee) {
        G4->setEnabled(false);
        Chk->setEnabled(false);
        Label2->hide();
    } else {
        minu->start();
    }
    // A read failure is reported and the window goes on with whatever TamponPointsBonus already
    // held.
    try {
        Fichiers::Lire(NumeroFichier::PtsBonus, 1, TamponPointsBonus);
    } catch (const Erreur& e) {
        MsgErreur(QStringLiteral("Une erreur est survenue lors de la lecture des points de bonus."), e);
    }
    // Migration of an old single bonus value: a positive value becomes rule 6's points, the
    // parameter is emptied and Para is written, so the move happens only once.
    const double ancien = ValeurNumerique(TexteUtile(TamponParametres.texte(Parametres::AncienBonus)));
    if (ancien > 0) {
        TamponPointsBonus.Points[5] = pointsLus(TexteUtile(TamponParametres.texte(Parametres::AncienBonus)));
        TamponParametres.fixerTexte(Parametres::AncienBonus, QString());
        try {
            Fichiers::Ecrire(NumeroFichier::Para, 1, TamponParametres);
        } catch (const Erreur& e) {
            MsgErreur(QStringLiteral("Une erreur est survenue lors de l'enregistrement des options."),
                                     e);
        }
    }
    // Rows 1..6 take record entries 0..5: points, threshold and enabled flag.
    for (int r = 1; r <= 6; ++r) {
        G4->definirTexte(1, r, texteNombre(TamponPointsBonus.Points[r - 1]));
        G4->definirTexte(3, r, QString::number(TamponPointsBonus.Seuil[r - 1]));
        G4->definirTexte(5, r, QString::number(TamponPointsBonus.Actif[r - 1]));
    }
    // The sentences are written only after all the points and thresholds are in place.
    RemplG4();
    Chk->setChecked(TamponParametres.entier(Parametres::BonusAvecTirsAuBut) != 0);
}

void Bonus::RemplG4()
{
    // Columns 2 and 4 are derived from columns 1 and 3 and are never read back by Puter.
    for (int r = 1; r <= 6; ++r) {
        G4->definirTexte(2, r, PhraseBonus(r, ValeurNumerique(G4->texte(1, r))));
        G4->definirTexte(4, r, UniteBonus(r, ValeurNumerique(G4->texte(3, r))));
    }
}

void Bonus::Puter()
{
    // The option is written to Para first; a failure here is reported and the bonus rules are
    // still saved below.
    try {
        TamponParametres.fixerEntier(Parametres::BonusAvecTirsAuBut, Chk->isChecked() ? 1 : 0);
        Fichiers::Ecrire(NumeroFichier::Para, 1, TamponParametres);
    } catch (const Erreur& e) {
        MsgErreur(QStringLiteral("Une erreur est survenue lors de l'enregistrement des options."), e);
    }
    // Each cell is converted within the record's range: points as a float (0 when out of range),
    // threshold and flag as 16-bit integers.
    for (int r = 1; r <= 6; ++r) {
        TamponPointsBonus.Points[r - 1] = pointsLus(G4->texte(1, r));
        TamponPointsBonus.Seuil[r - 1] = entierLu(G4->texte(3, r));
        TamponPointsBonus.Actif[r - 1] = entierLu(G4->texte(5, r));
    }
    try {
        Fichiers::Ecrire(NumeroFichier::PtsBonus, 1, TamponPointsBonus);
    } catch (const Erreur& e) {
        MsgErreur(
            QStringLiteral("Une erreur est survenue lors de l'enregistrement des points de bonus."), e);
    }
}

void Bonus::xpButton1_Click()
{
    // When the competition is locked, nothing is saved or refilled; only the message is shown.
    if (CompetitionVerrouillee) {
        MsgBox(QStringLiteral("Bouton inactif car cette compétition est verrouillée."), Icone::Critique, Boutons::Ok,
               TitreProgramme);
        return;
    }
    Puter();
    // The standings are refilled only if the FCLASS window is currently loaded.
    if (FCLASS* f = FCLASSCharge())
        f->Fusion();
}

void Bonus::done(int r)
{
    // m_enregistre makes the save happen once even if done is reached more than once; Escape and
    // the window's close both end here.
    if (!m_enregistre) {
        m_enregistre = true;
        minu->stop();
        // The grid leaves editing before Puter reads the cells.
        G4->quitterEdition(true);
        Puter();
    }
    QDialog::done(r);
}

void Bonus::keyPressEvent(QKeyEvent* e)
{
    // F1 shows the help without closing; every other key, Escape included, takes the dialog's
    // usual path.
    if (CodeTouche(e) == Touche::F1) {
        AfficherAide(this, AideBonus);
        return;
    }
    QDialog::keyPressEvent(e);
}

void OuvrirBonus(QWidget* parent, bool actualisation)
{
    // The setup callback shows or hides the refresh button before the window is run.
    ExecuterModal(new Bonus(parent), [actualisation](Bonus& b) { b.xpButton1->setVisible(actualisation); });
}

void InstallerEcranBonus()
{
    // Opened by name from the parameters window, which has no standings
    // beneath it to refresh.
    InstallerEcran(QStringLiteral("Bonus"), [](QWidget* appelant) { OuvrirBonus(appelant, false); });
}
