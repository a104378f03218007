/*
 * The "Bilan d'une équipe" window shows a list of the teams of all groups and a 13-column grid,
 * which reports the chosen team's wins, draws, losses, goals, shoot-outs, cards and challenges
 * phase by phase, above a "Total" row. AfficherBilan keeps a single instance and shows it
 * non-modally; then Form_Load fills the list and selects the team that was current at opening.
 * Choosing a team runs lm_Click and then recalculer, which calls Niveau or LebilG according to
 * ModeCompetition. Those two resize the grid through preparerGrille, and afficher writes the
 * results into it. The choice travels between these steps through program-wide state such as
 * NomEquipeCourante and GroupeEquipeChoisie, and on closing rendre gives back the team name taken
 * at opening.
 */
#include "reports/bilan.h"

#include "core/Aide.h"
#include "core/Competition.h"
#include "core/Etape.h"
#include "core/Etat.h"
#include "core/PhaseGardee.h"
#include "core/PreferencesImpression.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "engine/Recherches.h"
#include "platform/FenetreNonModale.h"
#include "platform/Ecrans.h"
#include "platform/Grille.h"
#include "platform/Images.h"
#include "platform/OutilsGrille.h"
#include "platform/SautsDePage.h"
#include "platform/Touches.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString Police = QStringLiteral("Liberation Sans");
constexpr qint32 Noir = 0;
constexpr qint32 BleuFonce = CouleurRVB(0, 0, 128);
constexpr qint32 Bleu = CouleurRVB(0, 0, 255);
constexpr qint32 Gris = CouleurRVB(128, 128, 128);
constexpr qint32 JaunePale = CouleurRVB(255, 255, 225);

// The grid as designed: 13 columns, rows 1 to 14 of 525 twips (540 the
// heading row), the "Total" row of 1215 until a report fits it to its text.
constexpr int Colonnes = 13;
// ligneTotal is the row count, so the "Total" row sits in row 15 until preparerGrille adds rows
// for more final phases.
constexpr int LignesDessin = 15;
constexpr int HauteurLigne = 525;
constexpr int HauteurTotal = 1215;
// Column 12 holds the challenge headings, "Meilleure équipe" in bold on one
// line.
constexpr std::array<int, Colonnes> Largeurs = {1900, 450, 450, 450, 500, 500, 1700, 150, 500, 500, 2700, 1800, 2700};
// The last row that shows a final phase before the "Total" row of the design.
constexpr int DerniereLigneDessin = 14;

// CRLF puts the waiting message on two lines.
const QString TexteAttente = QStringLiteral("Veuillez patienter svp") + CRLF + QStringLiteral("Calculs en cours....");
const QString TexteInvite = QStringLiteral("Cliquez sur une équipe SVP.");

QString enteteChallenge(const QString& nom)
{
    // For example, enteteChallenge("Fair-Play") gives Challenge on one line and "Fair-Play", in
    // quotes, on the next.
    return QStringLiteral("Challenge") + CRLF + u'"' + nom + u'"';
}

QString libellePhaseFinale(int p)
{
    // For example, 2 gives "Phase" on one line and "Finale 2" on the next.
    return QStringLiteral("Phase") + CRLF + QStringLiteral("Finale ") + QString::number(p);
}

// The tip of a cell of the grid, empty for none.
QString bulleCellule(int c, int l)
{
    // Row 1 columns 2 to 6 hold the G, N, P, BP and BC headings, and column 9 rows 2 to 4 hold CR,
    // CJ and CB. Only those cells get a tip.
    if (l == 1) {
        switch (c) {
        case 2: return QStringLiteral("Matchs Gagnés ");
        case 3: return QStringLiteral("Matchs nuls ");
        case 4: return QStringLiteral("Matchs perdus ");
        case 5: return QStringLiteral("Buts inscrits ");
        case 6: return QStringLiteral("Buts encaissés ");
        default: return {};
        }
    }
    if (c == 9) {
        switch (l) {
        case 2: return QStringLiteral("Cartons Rouges ");
        case 3: return QStringLiteral("Cartons jaunes ");
        case 4: return QStringLiteral("Cartons blancs ");
        default: return {};
        }
    }
    return {};
}

QPointer<bilan>& instance()
{
    // The single window. The QPointer becomes null when the window is deleted, so AfficherBilan
    // can tell whether one still exists.
    static QPointer<bilan> f;
    return f;
}

} // namespace

bilan::bilan(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("bilan"));
    setWindowTitle(QStringLiteral("Bilan d'une équipe"));
    construire();
}

// ---- The window ---------------------------------------------------------------------

void bilan::construire()
{
    // Label1 is shown over the grid while a report is computed.
    Label1 = new QLabel(TexteAttente, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    {
        QFont f(Police, 14);
        f.setBold(true);
        Label1->setFont(f);
    }
    Label1->hide();

    Lbl = new QLabel(TexteInvite, this);
    Lbl->setObjectName(QStringLiteral("Lbl"));
    Lbl->setFont(QFont(Police, 14));
    Lab = new QLabel(this);
    Lab->setObjectName(QStringLiteral("Lab"));
    Lab->setFont(QFont(Police, 12));

    // Every 500 ms, Timer1_Timer switches the prompt between bold and normal type. It runs only
    // while no team is chosen.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });

    lm = new QListWidget(this);
    lm->setObjectName(QStringLiteral("lm"));
    // A click, or a move with the keys, chooses the team.
    connect(lm, &QListWidget::currentRowChanged, this, [this](int r) {
        // The row is -1 when the list is cleared or has no current item. Only a real row computes
        // a report.
        if (r >= 0)
            lm_Click();
    });

    const auto bouton = [this](const QString& nom, const QString& texte, const QString& bulle,
                               QStyle::StandardPixmap image, QWidget* parent) {
        auto* b = new QPushButton(IconeStandard(image), texte, parent);
        b->setObjectName(nom);
        b->setToolTip(bulle);
        // With auto-default off, Enter in the list or the grid does not press the button.
        b->setAutoDefault(false);
        return b;
    };
    bt[0] = bouton(QStringLiteral("bt0"), QStringLiteral("Imprimer"), QStringLiteral(" Imprimer "),
                   QStyle::SP_FileDialogDetailedView, this);
    exp = bouton(QStringLiteral("exp"), QStringLiteral("Exporter"), QStringLiteral(" Import/export  "),
                 QStyle::SP_DialogSaveButton, this);
    xpButton1 = bouton(QStringLiteral("xpButton1"), QStringLiteral("Buts"),
                       QStringLiteral(" Affichage des Buts (BP et BC)"), QStyle::SP_FileDialogListView, this);
    // Printing and the grid options are reached by their names.
    bt[0]->setEnabled(EcranInstalle(QStringLiteral("Imprit2")));
    // Each button is disabled when the screen it opens is not installed.
    exp->setEnabled(EcranInstalle(QStringLiteral("config2")));
    connect(bt[0], &QPushButton::clicked, this, [this] { bt_Click(0); });
    connect(exp, &QPushButton::clicked, this, [this] { exp_Click(); });
    connect(xpButton1, &QPushButton::clicked, this, [this] { xpButton1_Click(); });

    // The options panel.
    cad = new QFrame(this);
    cad->setObjectName(QStringLiteral("cad"));
    cad->setFrameShape(QFrame::Box);
    cad->setAutoFillBackground(true);
    auto* lc = new QVBoxLayout(cad);
    ChkN = new QCheckBox(QStringLiteral("Affiche uniquement les scores nuls"), cad);
    ChkN->setObjectName(QStringLiteral("ChkN"));
    ChkN->setToolTip(QStringLiteral(" Case cochée = Affiche uniquement les scores nuls  "));
    connect(ChkN, &QCheckBox::clicked, this, [this] { ChkN_MouseUp(); });
    lc->addWidget(ChkN);
    const char* const textesOp[3] = {"Scores finaux", "Scores initiaux", "Scores Finaux et initiaux"};
    const char* const bullesOp[3] = {
        " Eventuellement scores des tirs aux buts ",
        "Pour les matchs terminés sur tirs au but, scores des matchs nuls  (à défaut, scores finaux)  ", ""};
    for (int i = 0; i < 3; ++i) {
        Op[i] = new QRadioButton(QString::fromUtf8(textesOp[i]), cad);
        Op[i]->setObjectName(QStringLiteral("Op%1").arg(i));
        Op[i]->setToolTip(QString::fromUtf8(bullesOp[i]));
        connect(Op[i], &QRadioButton::clicked, this, [this, i] { Op_MouseUp(i); });
        lc->addWidget(Op[i]);
    }
    Op[0]->setChecked(true);
    auto* ligne = new QHBoxLayout;
    bt[1] = bouton(QStringLiteral("bt1"), QStringLiteral("Aide"), QStringLiteral(" Aide  "),
                   QStyle::SP_DialogHelpButton, cad);
    connect(bt[1], &QPushButton::clicked, this, [this] { bt_Click(1); });
    BtClose = bouton(QStringLiteral("BtClose"), QStringLiteral("Fermer"), QStringLiteral(" Fermer "),
                     QStyle::SP_DialogCloseButton, cad);
    connect(BtClose, &QPushButton::clicked, this, [this] { BtClose_Click(); });
    ligne->addWidget(bt[1]);
    ligne->addStretch(1);
    ligne->addWidget(BtClose);
    lc->addLayout(ligne);
    cad->adjustSize();
    // The filter lets a click on the panel hide it; see eventFilter.
    cad->installEventFilter(this);
    cad->hide();

    construireGrille();
    // The grid shows once a team is chosen.
    G1->hide();
    montrerBoutons(false);
    resize(G1->enPixels(15000), G1->enPixels(11000));
}

void bilan::construireGrille()
{
    G1 = new Grille(this);
    G1->setObjectName(QStringLiteral("G1"));
    G1->definirNombreColonnes(Colonnes);
    G1->definirNombreLignes(LignesDessin);
    G1->afficherEntetesLignes(false);
    G1->afficherEntetesColonnes(false);
    for (int c = 1; c <= Colonnes; ++c)
        G1->definirLargeurColonne(c, Largeurs[c - 1]);
    G1->definirPolice(Plage::tout(), Police, 9);
    G1->definirAlignement(Plage::tout(), AlignementH::Centre);
    G1->definirAlignementV(Plage::tout(), AlignementV::Centre);
    FormatCellule multi;
    multi.multiligne = true;
    // Multi-line cells let the headings built with CRLF show on two lines.
    G1->appliquerFormat(Plage::tout(), multi);

    // Headings of row 1, from column 2 on.
    const QStringList entetes = {QStringLiteral("G"), QStringLiteral("N"), QStringLiteral("P"),
                                 QStringLiteral("BP"), QStringLiteral("BC"), QStringLiteral("Sur tirs au but"),
                                 QString(), QStringLiteral("Sanctions")};
    for (int i = 0; i < entetes.size(); ++i)
        G1->definirTexte(i + 2, 1, entetes[i]);
    G1->definirGras(Plage::ligne(1), true);
    // "Sanctions" heads the cards and their counts.
    G1->ajouterFusion(9, 1, 2, 1);
    G1->definirCouleurFond(Plage::bloc(1, 1, Colonnes, 1), JaunePale);
    G1->definirTexte(1, 2, QStringLiteral("Phase Préliminaire"));
    G1->definirTexte(7, 2, QStringLiteral("Score initial"));
    G1->definirTexte(9, 2, QStringLiteral("CR"));
    G1->definirTexte(9, 3, QStringLiteral("CJ"));
    G1->definirTexte(9, 4, QStringLiteral("CB"));
    for (int p = 1; p <= 3; ++p)
        G1->definirTexte(1, p + 2, QStringLiteral("Phase Finale ") + QString::number(p));
    G1->definirGras(Plage::colonne(1), true);
    G1->definirGras(Plage::colonne(9), true);
    G1->definirCouleurTexte(Plage::colonne(11), BleuFonce);
    G1->definirCouleurTexte(Plage::colonne(13), BleuFonce);
    G1->definirBordure(Plage::bloc(1, 1, 7, 1), CoteBordure::Bas, Noir, 1);
    G1->definirBordure(Plage::bloc(9, 1, Colonnes, 1), CoteBordure::Bas, Noir, 1);
    G1->definirHauteurLigne(-1, HauteurLigne);
    // Row 1 is set after the general height, so 540 is the height it keeps.
    G1->definirHauteurLigne(1, 540);
    entetesChallenges();
    // Before any team is chosen, the grid gets its "Total" row and the rows past 5 are hidden.
    preparerGrille(0, false);

    connect(G1, &Grille::bulleDemandee, this, [this](int c, int l, QString& texte, int& largeur, bool& afficher) {
        texte = bulleCellule(c, l);
        largeur = 4000;
        afficher = !texte.isEmpty();
    });
    connect(G1, &Grille::toucheEnfoncee, this, [this](int& code, int shift) {
        // Ctrl+Shift shortcuts go to RaccourcisGrille. Setting code to 0 keeps the grid from also
        // handling the key.
        if (shift == (Touche::Maj | Touche::Ctrl)) {
            RaccourcisGrille(code, *G1, 1);
            code = 0;
        } else if (code == Touche::Suppr && shift == 0 && !G1->enEdition()) {
            // The report is never stored: Delete cuts the selected cells.
            G1->couper();
            code = 0;
        }
    });
}

void bilan::entetesChallenges()
{
    G1->definirTexte(12, 1, enteteChallenge(QStringLiteral("Fair-Play")));
    G1->definirTexte(12, 3, enteteChallenge(QStringLiteral("Meilleure équipe")));
    G1->definirGras(Plage::cellule(12, 3), true);
}

int bilan::ligneTotal() const
{
    // The "Total" row is always the last one, so it follows the row count that preparerGrille
    // sets.
    return G1->nombreLignes();
}

// ---- Loading --------------------------------------------------------------------------

void bilan::Form_Load()
{
    Label1->setText(TexteAttente);
    // The events let through may close this window.
    const QPointer<bilan> moi(this);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!moi)
        return;
    // Kept trimmed, so that rendre can give back this name when the window closes.
    NomEquipeAOuverture = SansBlancsAutour(NomEquipeCourante);
    entetesChallenges();

    // With signals blocked, filling the list does not compute a report for each team as it is
    // added.
    QSignalBlocker bloque(lm);
    lm->clear();
    // Each item stores its group number in Qt::UserRole, which lm_Click later reads back.
    for (int g = 1; g <= NbGroupes; ++g)
        Etape([&] {
            LireEquipes(g, [&](int, const LigneClassement& l) {
                auto* item = new QListWidgetItem(TexteUtile(l.NomEquipe), lm);
                item->setData(Qt::UserRole, g);
            });
        });
    // The list's signals must be back on before the team is chosen, so that setCurrentRow reaches
    // lm_Click.
    bloque.unblock();
    choisirPremiereEquipe();
    agencer();
}

void bilan::choisirPremiereEquipe()
{
    // Names are compared as everywhere in the program: usable texts in capitals.
    const QString cherche = TexteUtile(NomEquipeAOuverture).toUpper();
    int trouve = -1;
    // An empty name skips the search and leads to the prompt.
    for (int i = 0; i < lm->count() && trouve < 0 && !cherche.isEmpty(); ++i)
        if (TexteUtile(lm->item(i)->text()).toUpper() == cherche)
            trouve = i;
    // No team matched: the prompt blinks and the buttons stay hidden.
    if (trouve < 0) {
        Lbl->setText(TexteInvite);
        Timer1->start();
        montrerBoutons(false);
        return;
    }
    Timer1->stop();
    QFont f = Lbl->font();
    f.setBold(true);
    Lbl->setFont(f);
    lm->setCurrentRow(trouve);   // chooses the team at once
    // The group is set here as well, because setCurrentRow raises no signal when the row is
    // already current.
    GroupeEquipeChoisie = lm->item(trouve)->data(Qt::UserRole).toInt();
    montrerBoutons(true);
}

void bilan::Timer1_Timer()
{
    QFont f = Lbl->font();
    f.setBold(!f.bold());
    Lbl->setFont(f);
}

void bilan::montrerBoutons(bool oui)
{
    bt[0]->setVisible(oui);
    exp->setVisible(oui);
    xpButton1->setVisible(oui);
}

// ---- Choosing a team and the options -------------------------------------------------------

void bilan::lm_Click()
{
    const QListWidgetItem* item = lm->currentItem();
    if (!item)
        return;
    G1->hide();
    Label1->show();
    Label1->raise();
    GroupeEquipeChoisie = item->data(Qt::UserRole).toInt();
    // NomEquipeCourante is the team read by the rest of the program. It stays changed until rendre
    // restores it.
    NomEquipeCourante = TexteUtile(item->text());
    recalculer();
    montrerBoutons(true);
    G1->show();
    Label1->hide();
    lm->setFocus();
}

void bilan::recalculer()
{
    // The match grid underneath keeps its phase: whatever the report opens,
    // the phase current before is current again at the end.
    const PhaseGardee garde;
    // The team is searched for before the report is run, and each step gets its own Etape.
    Etape([&] { ChercherEquipe(NomEquipeCourante); });
    Etape([&] { rapport(NomEquipeCourante); });
}

void bilan::rapport(QString& Equipe)
{
    // Mode 3 reports by level; every other mode reports by group and final phases.
    if (ModeCompetition == 3)
        Niveau(Equipe);
    else
        LebilG(Equipe);
}

OptionsBilan bilan::options() const
{
    OptionsBilan o;
    // The same precedence as ModeScores: Op[1] before Op[2], and 0 otherwise.
    o.modeScores = Op[1]->isChecked() ? 1 : (Op[2]->isChecked() ? 2 : 0);
    o.nulsSeulement = ChkN->isChecked();
    return o;
}

void bilan::Op_MouseUp(int)
{
    // The report shown is computed again: that of the team chosen in the list.
    if (GroupeEquipeChoisie < 1 || !lm->currentItem())
        return;
    lm_Click();
}

void bilan::ChkN_MouseUp()
{
    // "Drawn only" goes with initial scores: a click on ChkN, whether it checks or unchecks the
    // box, selects Op[1] and then recomputes.
    if (!Op[1]->isChecked())
        Op[1]->setChecked(true);
    Op_MouseUp(1);
}

void bilan::xpButton1_Click()
{
    cad->setVisible(!cad->isVisible());
    if (cad->isVisible())
        cad->raise();
}

void bilan::BtClose_Click()
{
    cad->hide();
}

void bilan::bt_Click(int Index)
{
    if (Index == 1) {
        AfficherAide(this, 97);
        return;
    }
    // Imprit2 reads these globals: the grid, preference set 1, the competition name as title, and
    // the team name with its group as subtitle.
    GrilleCourante = G1;
    NumPrefImpression = 1;
    TitreImpression1 = NomCompetition;
    TitreImpression2 = Lbl->text() + QStringLiteral("  ") + Lab->text();
    PiedImpression.clear();
    Etape([&] { OuvrirEcran(QStringLiteral("Imprit2"), this); });
}

void bilan::exp_Click()
{
    G1->setFocus();
    GrilleActive = G1;
    Etape([&] { OuvrirEcran(QStringLiteral("config2"), this); });
}

// ---- The report ------------------------------------------------------------------------------

void bilan::LebilG(QString& Equipe)
{
    // The groups are counted first, because the number of final phases is NbFichiersGroupes minus
    // NbGroupes. For example, 7 files and 4 groups give 3 phases. A negative difference gives 0.
    CompterGroupes();
    preparerGrille(std::max(0, NbFichiersGroupes - NbGroupes), false);
    // Equipe is passed by reference. Through recalculer it is NomEquipeCourante, which becomes the
    // usable text in capitals.
    Equipe = TexteUtile(Equipe).toUpper();
    const int groupe = GroupeCourant;
    // The name and group are shown before the group check, so the heading updates even when no
    // team is chosen.
    montrerEquipe(lm->currentItem() ? lm->currentItem()->text() : QString(), QString::number(groupe));
    if (GroupeEquipeChoisie < 1)
        return;
    G1->hide();
    Label1->show();
    const BilanEquipe b = CalculerBilan(Equipe, groupe, options());
    afficher(b);
}

void bilan::Niveau(QString& Equipe)
{
    CompterGroupes();
    preparerGrille(0, true);
    Equipe = TexteUtile(Equipe).toUpper();
    if (GroupeEquipeChoisie < 1)
        return;
    G1->hide();
    Label1->show();
    const BilanEquipe b = CalculerBilan(Equipe, GroupeCourant, options());
    // A level below 1 is shown as "non déterminé".
    const QString niveau = b.niveau >= 1 ? QString::number(b.niveau) : QStringLiteral("non déterminé");
    montrerEquipe(lm->currentItem() ? lm->currentItem()->text() : QString(),
                  QString::number(GroupeEquipeChoisie) + QStringLiteral(" et Niveau ") + niveau);
    afficher(b);
}

void bilan::preparerGrille(int phasesFinales, bool parNiveaux)
{
    SuspensionAffichage suspension(*G1);
    // Past twelve final phases, rows come before "Total" so that every phase
    // has its own.
    const int lignes = std::max(LignesDessin, phasesFinales + 3);
    const int ancienTotal = ligneTotal();
    // When the count changes, the old "Total" row loses its merge and text, since it becomes a
    // phase row or is cut. Rows added from there get the normal height.
    if (lignes != ancienTotal) {
        G1->supprimerFusion(11, ancienTotal);
        G1->effacerTextes(Plage::ligne(ancienTotal));
        G1->definirNombreLignes(lignes);
        for (int r = ancienTotal; r < lignes; ++r)
            G1->definirHauteurLigne(r, HauteurLigne);
    }
    const int total = ligneTotal();
    G1->definirTexte(1, total, QStringLiteral("Total"));
    G1->ajouterFusion(11, total, 3, 1);
    G1->definirAlignement(Plage::cellule(11, total), AlignementH::Gauche);
    G1->definirCouleurTexte(Plage::cellule(11, total), Noir);
    G1->definirGras(Plage::bloc(1, total, Colonnes, total), true);
    // The height is reset to 1215 when "Total" has moved or is lower than a normal row. Otherwise
    // it keeps the height fitted by the last report.
    if (G1->hauteurLigne(total) < HauteurLigne || lignes != ancienTotal)
        G1->definirHauteurLigne(total, HauteurTotal);

    // Rows 3 to 5 as designed, the others hidden until a phase uses them.
    for (int r = 3; r < total; ++r)
        G1->masquerLigne(r, r > 5);
    if (parNiveaux) {
        for (int p = 1; p <= 3; ++p)
            G1->definirTexte(1, p + 2, QStringLiteral("Phase ") + QString::number(p));
    } else {
        for (int p = 1; p <= phasesFinales; ++p) {
            G1->masquerLigne(p + 2, false);
            G1->definirTexte(1, p + 2, libellePhaseFinale(p));
        }
        // With a single final phase, row 4 shows a dashed line in column 1.
        if (phasesFinales == 1)
            G1->definirTexte(1, 4, QStringLiteral("----------"));
        // Row 5 is the third final phase. It is hidden in mode 1 and whenever there are at most
        // two phases.
        if (phasesFinales > 0)
            G1->masquerLigne(5, ModeCompetition == 1 || phasesFinales <= 2);
    }

    // The report blocks cleared, their formats kept.
    G1->effacerTextes(Plage::bloc(2, 2, 6, 6));
    // This also clears the challenge heading at (12, 3) and any forfeit notice in row 6, so the
    // headings are written again below.
    G1->effacerTextes(Plage::bloc(10, 2, 13, 6));
    // Columns 2 to 8 from row 3 down to the last phase row, with at least rows 3 to 5.
    G1->effacerTextes(Plage::bloc(2, 3, 8, std::max(5, phasesFinales + 2)));
    G1->effacerTextes(Plage::cellule(11, total));
    entetesChallenges();
    G1->definirTexte(7, 2, QStringLiteral("Score initial"));
}

void bilan::montrerEquipe(const QString& nom, const QString& groupe)
{
    Lbl->setText(nom);
    Lab->setText(QStringLiteral("(Groupe ") + groupe + u')');
    agencer();
}

void bilan::ecrireLigneTirs(int ligne, const ResultatsPhase& p, qint32 couleur)
{
    const Plage cellule = Plage::cellule(7, ligne);
    // Cells are reused from one team to the next, so both branches set the boldness, size and
    // colour again: bold 12 pt in the given colour for a shoot-out, grey 8 pt otherwise.
    if (p.tirsAuBut) {
        G1->definirTexte(7, ligne, QString::number(p.scoreTirs) + QStringLiteral(" à ") + QString::number(p.scoreTirs));
        G1->definirGras(cellule, true);
        G1->definirPolice(cellule, Police, 12);
        G1->definirCouleurTexte(cellule, couleur);
    } else {
        G1->definirTexte(7, ligne, QStringLiteral("Pas de tirs au but"));
        G1->definirGras(cellule, false);
        G1->definirPolice(cellule, Police, 8);
        G1->definirCouleurTexte(cellule, Gris);
    }
}

void bilan::afficher(const BilanEquipe& b)
{
    const int total = ligneTotal();
    {
        SuspensionAffichage suspension(*G1);
        G1->definirTexte(11, total, b.classement);
        // On a general forfeit only the ranking and the notice are written; the other cells stay
        // as preparerGrille cleared them.
        if (b.forfaitGeneral) {
            // The notice has a row of its own, shown for it.
            G1->definirTexte(11, 6, QStringLiteral(" *  FORFAIT GENERAL  *"));
            G1->masquerLigne(6, false);
        } else {
            // The preliminary phase.
            G1->definirTexte(2, 2, QString::number(b.gagnes));
            G1->definirTexte(3, 2, QString::number(b.nuls));
            G1->definirTexte(4, 2, QString::number(b.perdus));
            // In a level report, the goals stay blank when the team was not found.
            const bool buts = b.equipeTrouvee || !b.parNiveaux;
            G1->definirTexte(5, 2, buts ? QString::number(b.butsPour) : QString());
            G1->definirTexte(6, 2, buts ? QString::number(b.butsContre) : QString());

            // The final phases, or the three phases of the level.
            for (int p = 1; p <= b.phases.size(); ++p) {
                const ResultatsPhase& f = b.phases[p - 1];
                const int r = p + 2;
                if (b.parNiveaux) {
                    // With no level determined, the phase rows stay empty.
                    if (b.niveau < 1)
                        continue;
                    G1->definirTexte(2, r, VideSiZero(f.gagnes));
                    G1->definirTexte(4, r, VideSiZero(f.perdus));
                    G1->definirTexte(5, r, VideSiZero(f.butsPour));
                    G1->definirTexte(6, r, VideSiZero(f.butsContre));
                    // The first level phase is written in dark blue and the others in plain blue.
                    ecrireLigneTirs(r, f, p == 1 ? BleuFonce : Bleu);
                } else {
                    G1->definirTexte(2, r, VideSiZero(f.gagnes));
                    G1->definirTexte(3, r, VideSiZero(f.nuls));
                    G1->definirTexte(4, r, VideSiZero(f.perdus));
                    // When f.joue() is false, the phase's goals and shoot-out cells stay empty.
                    if (!f.joue())
                        continue;
                    G1->definirTexte(5, r, QString::number(f.butsPour));
                    G1->definirTexte(6, r, QString::number(f.butsContre));
                    ecrireLigneTirs(r, f, BleuFonce);
                }
            }

            // Cards and challenges.
            const std::array<QPoint, RubriqueBilan::Nombre> cellules = {QPoint(10, 2), QPoint(10, 3), QPoint(10, 4),
                                                                       QPoint(12, 2), QPoint(12, 4)};
            for (int k = 0; k < RubriqueBilan::Nombre; ++k) {
                const QPoint c = cellules[k];
                if (!b.rubriques[k].valeur.isEmpty())
                    G1->definirTexte(c.x(), c.y(), b.rubriques[k].valeur);
                G1->definirTexte(c.x() + 1, c.y(), b.rubriques[k].texte);
            }
        }
    }

    // The end of a report: the grid shown and laid out, the "Total" row as
    // high as its text needs, the prompt still.
    G1->show();
    // The first layout gives the grid its final width, so the "Total" text can be measured. That
    // row is then 150 twips higher than its text and at least 525, and the second layout takes the
    // new height.
    agencer();
    G1->definirHauteurLigne(total, std::max(HauteurLigne, G1->hauteurTexte(11, total) + 150));
    agencer();
    // A team is shown, so the blinking stops and the prompt stays bold.
    Timer1->stop();
    QFont f = Lbl->font();
    f.setBold(true);
    Lbl->setFont(f);
    Label1->hide();
}

// ---- Layout and closing ----------------------------------------------------------------------

void bilan::agencer()
{
    const auto px = [this](double twips) { return G1->enPixels(twips); };
    const int largeur = width();
    G1->definirColonnesAffichees(Colonnes);
    // The grid is centred in the window, moved 100 twips left, and never placed at a negative x.
    const int gauche = std::max(0, (largeur - G1->width()) / 2 - px(100));

    // The prompt blinks between bold and normal type, and a team's name
    // shows in bold: the label has room for its text in bold.
    Lbl->adjustSize();
    {
        QFont gras = Lbl->font();
        gras.setBold(true);
        const QFontMetrics fm(gras);
        Lbl->resize(std::max(Lbl->width(), fm.horizontalAdvance(Lbl->text()) + 2 * Lbl->margin() + 2),
                    std::max(Lbl->height(), fm.height() + 2 * Lbl->margin()));
    }
    Lab->adjustSize();
    Lbl->move(std::max(0, (largeur - Lbl->width()) / 2 - px(50)), px(150));
    Lab->move(Lbl->x() + Lbl->width() + px(200), Lbl->y() + (Lbl->height() - Lab->height()) / 2);
    Label1->adjustSize();
    Label1->move(std::max(0, (largeur - Label1->width()) / 2 - px(50)), px(1500));

    const int hautListe = px(1800);
    // The list sits 200 twips above the bottom of the window. It is 1800 twips high and as wide as
    // the grid.
    lm->setGeometry(gauche, std::max(0, height() - px(200) - hautListe), G1->width(), hautListe);
    G1->move(gauche, px(700));
    AjusterLignesVisibles(*G1, static_cast<int>(G1->enTwips(lm->y())), 100, 0);
    // When every row fits, the grid is as high as its rows and leaves the
    // list below it in view.
    int lignes = 0;
    // Only rows that are not hidden count. For example, 15 rows with rows 6 to 14 hidden give 6.
    for (int r = 1; r <= G1->nombreLignes(); ++r)
        lignes += G1->ligneMasquee(r) ? 0 : 1;
    if (G1->lignesAffichees() > lignes)
        G1->definirLignesAffichees(lignes);
    // The team chosen stays in view.
    if (lm->currentItem())
        lm->scrollToItem(lm->currentItem());

    const int y = Lbl->y() + Lbl->height() + px(60);
    int x = gauche;
    for (QPushButton* b : {bt[0], exp, xpButton1}) {
        b->adjustSize();
        // Lbl sits at 150 twips, so y is always below it. The min therefore puts the buttons at
        // 150 twips, level with the prompt.
        b->move(x, std::min(y, px(150)));
        x += b->width() + px(60);
    }
    cad->adjustSize();
    // The options panel lines up with the grid's right edge and top.
    cad->move(std::max(0, gauche + G1->width() - cad->width()), px(700));
}

void bilan::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    agencer();
}

void bilan::rendre()
{
    // done and closeEvent both call this, and the flag keeps it to a single run.
    if (m_rendu)
        return;
    m_rendu = true;
    Timer1->stop();
    // The match grid's team comes back; its phase never left it.
    NomEquipeCourante = NomEquipeAOuverture;
}

void bilan::done(int r)
{
    rendre();
    QDialog::done(r);
}

void bilan::closeEvent(QCloseEvent* e)
{
    rendre();
    QDialog::closeEvent(e);
}

bool bilan::eventFilter(QObject* o, QEvent* e)
{
    // The match grid leaves (the competition closes): the window goes with it.
    if (AppelantCache(this, m_appelant, o, e))
        close();
    // A click on the options panel hides it.
    if (o == cad && e->type() == QEvent::MouseButtonRelease)
        cad->hide();
    return QDialog::eventFilter(o, e);
}

// ---- Opening --------------------------------------------------------------------------------

void AfficherBilan(QWidget* appelant)
{
    QPointer<bilan>& f = instance();
    // A window already on screen is brought to the front instead of opening a second one.
    if (f && f->isVisible()) {
        f->raise();
        f->activateWindow();
        return;
    }
    // A hidden window left from before is deleted first; deleting a null pointer does nothing.
    delete f.data();
    auto* fenetre = new bilan(appelant);
    PreparerNonModale(fenetre, appelant, fenetre->m_appelant);
    f = fenetre;
    // The window is on screen before its list is built.
    fenetre->show();
    // Form_Load can close the window during its event processing. Nothing runs on the window after
    // this call.
    fenetre->Form_Load();
}

void InstallerBilan()
{
    InstallerEcran(QStringLiteral("bilan"), AfficherBilan);
}
