/*
 * A creation wizard that shows one of four panels at a time in a stack over its parent: the mode
 * choice (CadT), the name and sizes (cadcr), the confirmation (CadCREAT) and the team entry
 * (CadR1). Demarrer opens the mode panel. The activate button (cmd[4]) fixes the mode and moves to
 * the sizes panel. Continuer checks the name and sizes with ControlerCreation and moves to the
 * confirmation. "Oui" makes the competition folder and opens team entry, where oK_Click writes
 * each group in turn and CreationFinale runs after the last one. The steps share the Creation
 * record and the counters NbGroupes, EquipesParGroupe, CompteurEquipes and GroupeSaisi.
 * ImageBouton is a label that acts as a press-and-release button for the plus and minus pictures.
 */
#include "home/AssistantCreation.h"

#include "core/Aide.h"
#include "core/Dialogues.h"
#include "core/Erreur.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Gardes.h"
#include "core/Messages.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "platform/Grille.h"
#include "platform/Images.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace {

// Red marks the chosen option and its number, blue the numbers of the other options, and black the
// other captions.
const QColor Rouge(255, 0, 0);
const QColor Bleu(0, 0, 255);
const QColor Noir(0, 0, 0);

// The captions of the mode options, by index (mode = index + 1), and the
// number each shows on screen: the fourth choice is mode 5, the fifth mode 4.
const std::array<const char*, 7> CaptionsModes = {
    "Tournoi Classique",
    "Tournoi Classique avec demi/finale",
    "Tournoi avec finales par niveaux ",
    "Coupe  (Type \"Coupe du monde\")",
    "Tournoi prédéfini par classements",
    "Coupe  (Type \"Coupe de l'UEFA\")",
    "Compétition libre ",
};
// The shown number also gives the option's row in the layout (number − 1) and the number in the
// activate button's caption. Index 3 (mode 4) shows 5 and sits on row 4, below index 4 (mode 5),
// which shows 4 on row 3.
const std::array<int, 7> NumerosChoix = {1, 2, 3, 5, 4, 6, 7};

// Sets the three text roles so that labels, buttons and edits all take the colour.
void colorer(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

void graisser(QWidget* w, bool gras)
{
    QFont f = w->font();
    f.setBold(gras);
    w->setFont(f);
}

// A word-wrapped label, used for every long sentence of the panels.
QLabel* texte(const QString& t, QWidget* parent)
{
    auto* l = new QLabel(t, parent);
    l->setWordWrap(true);
    return l;
}

// A panel with its title band.
QFrame* panneau(const QString& bande, const QString& nom, QVBoxLayout*& corps)
{
    // The frame has no parent until it is added to the stack. The caller gets the body layout
    // through `corps` and puts its controls in it, below the band.
    auto* f = new QFrame;
    f->setObjectName(nom);
    f->setFrameShape(QFrame::Panel);
    f->setFrameShadow(QFrame::Raised);
    f->setAutoFillBackground(true);
    auto* v = new QVBoxLayout(f);
    v->setContentsMargins(0, 0, 0, 8);
    auto* titre = new QLabel(bande, f);
    titre->setObjectName(nom + QStringLiteral("_bande"));
    titre->setAutoFillBackground(true);
    QPalette p = titre->palette();
    // The band is navy with bold white text, filled because autoFillBackground is set.
    p.setColor(QPalette::Window, QColor(0, 0, 128));
    p.setColor(QPalette::WindowText, Qt::white);
    titre->setPalette(p);
    graisser(titre, true);
    titre->setContentsMargins(8, 4, 8, 4);
    v->addWidget(titre);
    corps = new QVBoxLayout;
    corps->setContentsMargins(12, 4, 12, 4);
    v->addLayout(corps);
    return f;
}

// A flat tool button with the style's close icon. The tooltip is set only when one is given.
QAbstractButton* boutonFermer(QWidget* parent, const QString& bulle = QString())
{
    auto* b = new QToolButton(parent);
    b->setIcon(IconeStandard(QStyle::SP_TitleBarCloseButton));
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    if (!bulle.isEmpty())
        b->setToolTip(bulle);
    return b;
}

// A title line with a close picture at its right.
QHBoxLayout* ligneFermer(QAbstractButton* fermer)
{
    // The stretch pushes the close button to the right end of the line.
    auto* h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(fermer);
    return h;
}

} // namespace

// ---- ImageBouton ----------------------------------------------------------------------

ImageBouton::ImageBouton(const QString& texte, QWidget* parent) : QLabel(texte, parent)
{
    // A raised panel that looks like a button, at least 22 by 22 pixels, with a bold caption.
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setMinimumSize(22, 22);
    graisser(this, true);
}

void ImageBouton::mousePressEvent(QMouseEvent* e)
{
    // A left press signals at once, wherever it is on the label.
    if (e->button() == Qt::LeftButton)
        emit enfoncee();
}

void ImageBouton::mouseReleaseEvent(QMouseEvent* e)
{
    // A release counts only inside the label, so a press dragged off it does not trigger the step.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit relachee();
}

void ImageBouton::mouseDoubleClickEvent(QMouseEvent*)
{
    // Any double click signals, whatever the button.
    emit doubleClic();
}

// ---- AssistantCreation ------------------------------------------------------------------

AssistantCreation::AssistantCreation(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("AssistantCreation"));
    // The four panels share one stack, so only the current one shows and sets the wizard's size.
    Pages = new QStackedWidget(this);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(Pages);

    construireCadT();
    construireCadcr();
    construireCadCREAT();
    construireCadR1();

    for (QFrame* f : {CadT, cadcr, CadCREAT, CadR1})
        Pages->addWidget(f);
    // The filter on CadT catches clicks on the bare panel. The filter on the parent follows its
    // resizes so that the wizard stays centred.
    CadT->installEventFilter(this);
    if (parent)
        parent->installEventFilter(this);

    // Option 0 starts selected, in red with its number.
    // (The mode of a competition already open is not the wizard's.)
    const int mode = ModeCompetition;
    // opt_MouseUp writes ModeCompetition, so the value saved above is put back right after.
    opt[0]->setChecked(true);
    opt_MouseUp(0);
    ModeCompetition = mode;
    // Hidden until Demarrer or a button shows a panel.
    hide();
}

void AssistantCreation::construireCadT()
{
    QVBoxLayout* c = nullptr;
    CadT = panneau(QStringLiteral("Choix du mode de la compétition "), QStringLiteral("CadT"), c);
    BtClose = boutonFermer(CadT);
    c->addLayout(ligneFermer(BtClose));
    c->addWidget(texte(QStringLiteral("7 modes sont disponibles, veuillez déterminer le mode de cette compétition svp."),
                       CadT));

    auto* g = new QGridLayout;
    auto* groupe = new QButtonGroup(CadT);
    for (int i = 0; i < 7; ++i) {
        opt[i] = new QRadioButton(QString::fromUtf8(CaptionsModes[i]), CadT);
        LbT[i] = new QLabel(QString::number(NumerosChoix[i]), CadT);
        graisser(LbT[i], true);
        // The button group makes the seven options exclusive, and id i matches the index used
        // everywhere else.
        groupe->addButton(opt[i], i);
        // Laid out in the order of their numbers on screen.
        g->addWidget(LbT[i], NumerosChoix[i] - 1, 0);
        g->addWidget(opt[i], NumerosChoix[i] - 1, 1);
        connect(opt[i], &QRadioButton::clicked, this, [this, i] { opt_MouseUp(i); });
    }
    g->setColumnStretch(1, 1);
    c->addLayout(g);

    // The warning text comes from the message store under two keys.
    Label6 = texte(LireMessage(QStringLiteral("023"), QStringLiteral("024")), CadT);
    c->addWidget(Label6);
    c->addWidget(texte(QStringLiteral("Veuillez lire l'aide fournie avant de cliquer sur le bouton ci-dessous svp."),
                       CadT));
    c->addWidget(texte(QStringLiteral("Avant même de connaître les équipes participantes, vous pouvez créer une "
                                      "compétition, inscrire les clubs sollicités, puis au fur et à mesure de leurs "
                                      "réponses, mettre à jour cette compétition.  (voir aide fournie)"),
                       CadT));

    // The cmd indexes are shared by all the panels, and cmd_Click dispatches on them: 4, 5, 10 and
    // 11 live here, 0, 1, 6, 7 and 8 on the sizes panel, and 2, 3 and 9 on the confirmation.
    cmd[4] = new QPushButton(QStringLiteral("&Activer le choix n° 1 et continuer"), CadT);
    cmd[5] = new QPushButton(QStringLiteral("Aide"), CadT);
    cmd[10] = new QPushButton(QStringLiteral("?"), CadT);
    cmd[11] = new QPushButton(QStringLiteral("Avertissement"), CadT);
    auto* b = new QHBoxLayout;
    b->addWidget(cmd[4], 1);
    for (int i : {5, 10, 11})
        b->addWidget(cmd[i]);
    c->addLayout(b);

    for (int i : {4, 5, 10, 11})
        connect(cmd[i], &QAbstractButton::clicked, this, [this, i] { cmd_Click(i); });
    connect(BtClose, &QAbstractButton::clicked, this, &AssistantCreation::BtClose_Click);
}

void AssistantCreation::construireCadcr()
{
    QVBoxLayout* c = nullptr;
    cadcr = panneau(QStringLiteral(" Création d'un nouveau Tournoi ou d'une Coupe"), QStringLiteral("cadcr"), c);
    // The sizes panel's close button is cmd[8], handled like "abandon" (cmd[9]): it hides the
    // wizard and resets the boxes.
    cmd[8] = boutonFermer(cadcr);
    c->addLayout(ligneFermer(cmd[8]));

    c->addWidget(texte(QStringLiteral("Inscrivez ci-dessous le nom de la compétition"), cadcr));
    // Box 0 holds the name, 1 the number of groups and 2 the teams per group. Each box gets
    // select-all on focus and the Enter and arrow handling through the event filter. Each edit
    // re-evaluates whether Continuer may be used.
    for (int i = 0; i < 3; ++i) {
        txc[i] = new QLineEdit(cadcr);
        txc[i]->installEventFilter(this);
        connect(txc[i], &QLineEdit::textChanged, this, &AssistantCreation::activerContinuer);
    }
    txc[0]->setMinimumWidth(320);
    c->addWidget(txc[0]);

    // Plus (0) and minus (2) for the groups, plus (1) and minus (3) for the teams.
    for (int i = 0; i < 4; ++i) {
        Image1[i] = new ImageBouton(i < 2 ? QStringLiteral("+") : QStringLiteral("−"), cadcr);
        // The press sinks the picture and the release raises it. The release clears
        // EffetBoutonSuspendu before the step is applied, while a double click sets it.
        connect(Image1[i], &ImageBouton::enfoncee, this, [this, i] { EnfoncerBouton(Image1[i], 1); });
        connect(Image1[i], &ImageBouton::relachee, this, [this, i] {
            EnfoncerBouton(Image1[i], -1);
            EffetBoutonSuspendu = false;
            Image1_MouseUp(i);
        });
        connect(Image1[i], &ImageBouton::doubleClic, this, [] { EffetBoutonSuspendu = true; });
    }
    Image1[0]->setToolTip(QStringLiteral("Augmente le chiffre d'une unité"));
    Image1[2]->setToolTip(QStringLiteral("Diminue le chiffre d'une unité"));
    auto* tailles = new QGridLayout;
    tailles->addWidget(new QLabel(QStringLiteral("Nombre de Groupes"), cadcr), 0, 0);
    tailles->addWidget(new QLabel(QStringLiteral("Nombre d'équipes par groupe"), cadcr), 0, 4);
    tailles->addWidget(Image1[2], 1, 0, Qt::AlignRight);
    tailles->addWidget(txc[1], 1, 1);
    tailles->addWidget(Image1[0], 1, 2, Qt::AlignLeft);
    tailles->addWidget(Image1[3], 1, 4, Qt::AlignRight);
    tailles->addWidget(txc[2], 1, 5);
    tailles->addWidget(Image1[1], 1, 6, Qt::AlignLeft);
    // An empty column of 24 pixels keeps the group controls apart from the team controls.
    tailles->setColumnMinimumWidth(3, 24);
    txc[1]->setMaximumWidth(60);
    txc[2]->setMaximumWidth(60);
    c->addLayout(tailles);

    c->addWidget(texte(QStringLiteral("Votre compétition se situera dans..."), cadcr));
    lbChem = texte(QString(), cadcr);
    c->addWidget(lbChem);

    cach = new QGroupBox(cadcr);
    auto* cv = new QVBoxLayout(cach);
    cv->addWidget(texte(QStringLiteral("Pour la phase préliminaire dite \"Phase Championnat\"  Voulez-vous que..."), cach));
    OpR[0] = new QRadioButton(QStringLiteral("Les équipes se rencontrent une seule fois"), cach);
    OpR[1] = new QRadioButton(QStringLiteral("Les équipes se rencontrent deux fois"), cach);
    // "Once" is the default and Demarrer sets it again. Mode 6 switches to "twice".
    OpR[0]->setChecked(true);
    for (int i = 0; i < 2; ++i) {
        cv->addWidget(OpR[i]);
        connect(OpR[i], &QRadioButton::clicked, this, [this, i] { OpR_MouseUp(i); });
    }
    cv->addWidget(texte(QStringLiteral("(Pour certains modes, vous pourrez modifier ces options ultérieurement dans le "
                                       "module \"Paramètres\")"),
                        cach));
    cmd[6] = new QPushButton(QStringLiteral("Aide"), cach);
    cv->addWidget(cmd[6], 0, Qt::AlignRight);
    c->addWidget(cach);

    cmd[0] = new QPushButton(QStringLiteral("Continuer"), cadcr);
    // Stays disabled until all three boxes hold text (see activerContinuer).
    cmd[0]->setEnabled(false);
    cmd[1] = new QPushButton(QStringLiteral("Aide"), cadcr);
    cmd[7] = new QPushButton(QStringLiteral("Précédent"), cadcr);
    auto* b = new QHBoxLayout;
    b->addWidget(cmd[7]);
    b->addWidget(cmd[1]);
    b->addStretch();
    b->addWidget(cmd[0]);
    c->addLayout(b);

    for (int i : {0, 1, 6, 7, 8})
        connect(cmd[i], &QAbstractButton::clicked, this, [this, i] { cmd_Click(i); });
}

void AssistantCreation::construireCadCREAT()
{
    QVBoxLayout* c = nullptr;
    CadCREAT = panneau(QStringLiteral("Votre Compétition va maintenant être créé."), QStringLiteral("CadCREAT"), c);
    // These four labels are filled by continuer with the name, the sizes, the mode caption and the
    // once/twice choice.
    for (int i : {2, 3, 6, 8}) {
        Lab[i] = texte(QString(), CadCREAT);
        graisser(Lab[i], true);
    }
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Cette compétition est intitulée :"), CadCREAT), 0, 0);
    g->addWidget(Lab[2], 0, 1);
    g->addWidget(Lab[3], 1, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Vous avez opté pour le mode : "), CadCREAT), 2, 0);
    g->addWidget(Lab[6], 2, 1);
    g->addWidget(Lab[8], 3, 0, 1, 2);
    g->setColumnStretch(1, 1);
    c->addLayout(g);
    LabInf = texte(QString(), CadCREAT);
    c->addWidget(LabInf);
    auto* accord = new QLabel(QStringLiteral("Etes vous d'accord ?"), CadCREAT);
    graisser(accord, true);
    c->addWidget(accord, 0, Qt::AlignHCenter);

    // The captions of the answers are given as the main window loads.
    cmd[2] = new QPushButton(QStringLiteral("Oui"), CadCREAT);
    cmd[3] = new QPushButton(QStringLiteral("Non\n(Retour à l'écran précédent)"), CadCREAT);
    cmd[9] = new QPushButton(QStringLiteral("Non\n(Abandonner la création)"), CadCREAT);
    auto* b = new QHBoxLayout;
    for (int i : {2, 3, 9}) {
        b->addWidget(cmd[i]);
        connect(cmd[i], &QAbstractButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    c->addLayout(b);
}

void AssistantCreation::construireCadR1()
{
    QVBoxLayout* c = nullptr;
    CadR1 = panneau(QStringLiteral("Création d'un tournoi"), QStringLiteral("CadR1"), c);
    // The close picture of team entry runs Btim_Click, which asks before abandoning a partly
    // entered competition.
    Btim1 = boutonFermer(CadR1, QStringLiteral(" Fermer "));
    c->addLayout(ligneFermer(Btim1));

    auto* h = new QHBoxLayout;
    auto* gauche = new QVBoxLayout;
    auto* numero = new QHBoxLayout;
    numero->addWidget(new QLabel(QStringLiteral("Groupe n°"), CadR1));
    // Shows the number of the group being entered, in bold at twice the point size. oui and
    // oK_Click update it.
    eti = new QLabel(QStringLiteral("1"), CadR1);
    QFont f = eti->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 2);
    eti->setFont(f);
    numero->addWidget(eti);
    numero->addStretch();
    gauche->addLayout(numero);
    gauche->addWidget(texte(QStringLiteral("Inscrivez dans la liste située ci-contre à droite le nom des équipes du "
                                           "groupe."),
                            CadR1));
    gauche->addWidget(texte(QStringLiteral("Notez que la casse de la police sera respectée dans le programme.  "
                                           "(Majuscules, minuscules,...) "),
                            CadR1));
    ChkT = new QCheckBox(QStringLiteral("Tri alphabétique  (voir aide)"), CadR1);
    ChkT->setChecked(true);
    ChkV = new QCheckBox(QStringLiteral("Validation automatique"), CadR1);
    // Automatic validation starts from preference option 3, and ChkV_MouseUp stores each change
    // back.
    ChkV->setChecked(TamponPreferences.Option(3) != 0);
    gauche->addWidget(ChkT);
    gauche->addWidget(ChkV);
    gauche->addStretch();
    oK[0] = new QPushButton(QStringLiteral("&Valider le groupe n° 1"), CadR1);
    // The validate button is usable only when automatic validation is off (or after a failed
    // write).
    oK[0]->setEnabled(!ChkV->isChecked());
    oK[1] = new QPushButton(QStringLiteral("&Aide"), CadR1);
    gauche->addWidget(oK[0]);
    gauche->addWidget(oK[1]);
    h->addLayout(gauche);

    auto* droite = new QVBoxLayout;
    droite->addWidget(new QLabel(QStringLiteral("Noms des équipes   (35 caractères maximum)"), CadR1));
    // Starts with one column of six rows, and oui sets the row count to the teams per group.
    // Widths and heights are in the grid's own units, and enPixels converts them for the minimum
    // width.
    G1 = new Grille(CadR1);
    G1->setObjectName(QStringLiteral("G1"));
    G1->definirNombreColonnes(1);
    G1->definirNombreLignes(6);
    G1->afficherEntetesColonnes(false);
    G1->definirLargeurColonne(1, 5200);
    G1->definirHauteurLigne(-1, 400);
    G1->definirLignesAffichees(10);
    // A name is cut to the team file's field before it is checked.
    G1->definirSaisie(1, RegleSaisie::texte(35));
    G1->setMinimumWidth(G1->enPixels(6200));
    droite->addWidget(G1);
    h->addLayout(droite, 1);
    c->addLayout(h);

    // Handled once the grid has finished with its editor: the handling may
    // ask a question, sort the rows or clear the grid for the next group.
    connect(G1, &Grille::celluleModifiee, this, [this](int col, int ligne) { G1_Change(col, ligne); },
            Qt::QueuedConnection);
    connect(ChkV, &QCheckBox::clicked, this, &AssistantCreation::ChkV_MouseUp);
    for (int i = 0; i < 2; ++i)
        connect(oK[i], &QAbstractButton::clicked, this, [this, i] { oK_Click(i); });
    connect(Btim1, &QAbstractButton::clicked, this, &AssistantCreation::Btim_Click);
}

void AssistantCreation::ChargerCurseurs()
{
    // The same hand cursor on all four plus and minus pictures.
    for (ImageBouton* i : Image1)
        ChargerImage(i, QStringLiteral("DoigtLeve.Ico"), 0, GenreImage::MouseIcon);
}

// ---- Showing the panels -----------------------------------------------------------------

void AssistantCreation::montrer(QWidget* p)
{
    // The fixed size is the larger of the panel's size hint and its minimum hint in each
    // direction. adjustSize then shrinks or grows the wizard to it before placer reads its width.
    Pages->setCurrentWidget(p);
    // The wizard takes the size of the panel it shows.
    Pages->setFixedSize(p->sizeHint().expandedTo(p->minimumSizeHint()));
    adjustSize();
    show();
    raise();
    placer();
}

void AssistantCreation::fermer()
{
    hide();
}

QWidget* AssistantCreation::PanneauAffiche() const
{
    // Null while the wizard is hidden, so callers can tell "no panel" from a given one.
    return isHidden() ? nullptr : Pages->currentWidget();
}

void AssistantCreation::placer()
{
    // Centres the wizard on its parent, lowered by 20 pixels for team entry and by 10 otherwise,
    // and never above or left of the corner. For example, a parent of 800×600 and a wizard of
    // 400×300 give x 200 and y 160, or y 170 on the team panel.
    QWidget* p = parentWidget();
    if (!p)
        return;
    const int haut = Pages->currentWidget() == CadR1 ? 20 : 10;
    move(std::max(0, (p->width() - width()) / 2), std::max(0, (p->height() - height()) / 2 + haut));
}

bool AssistantCreation::eventFilter(QObject* objet, QEvent* e)
{
    if (objet == parentWidget() && e->type() == QEvent::Resize) {
        // Returns false so that the parent still handles its own resize.
        placer();
        return false;
    }
    // A click on the panel itself, not on one of its texts or controls.
    if (objet == CadT && e->type() == QEvent::MouseButtonRelease
        && !CadT->childAt(static_cast<QMouseEvent*>(e)->position().toPoint())) {
        CadT_Click();
        return true;
    }
    for (int i = 0; i < 3; ++i) {
        if (objet != txc[i])
            continue;
        if (e->type() == QEvent::FocusIn)
            QTimer::singleShot(0, txc[i], &QLineEdit::selectAll);
        else if (e->type() == QEvent::KeyPress && toucheCase(i, static_cast<QKeyEvent*>(e)->key()))
            return true;
    }
    return QFrame::eventFilter(objet, e);
}

void AssistantCreation::reinitialiserCases()
{
    // The defaults are an empty name, 4 groups and 6 teams per group.
    txc[0]->clear();
    txc[1]->setText(QStringLiteral("4"));
    txc[2]->setText(QStringLiteral("6"));
}

void AssistantCreation::activerContinuer()
{
    cmd[0]->setEnabled(!txc[0]->text().isEmpty() && !txc[1]->text().isEmpty() && !txc[2]->text().isEmpty());
}

int AssistantCreation::modeChoisi() const
{
    // The mode is the checked index + 1, and 1 when nothing is checked.
    for (int i = 0; i < 7; ++i)
        if (opt[i]->isChecked())
            return i + 1;
    return 1;
}

void AssistantCreation::aide(int contexte)
{
    AfficherAide(window(), contexte);
}

// ---- Procedures -----------------------------------------------------------------------

void AssistantCreation::Demarrer()
{
    // Resets the boxes and the once/twice choice but keeps the mode option as it was left.
    reinitialiserCases();
    OpR[0]->setChecked(true);
    CoulOp();
    montrer(CadT);
}

void AssistantCreation::CoulOp()
{
    // The chosen answer shows in bold red and the other in plain black.
    for (int i = 0; i < 2; ++i) {
        const bool choisi = OpR[i]->isChecked();
        colorer(OpR[i], choisi ? Rouge : Noir);
        graisser(OpR[i], choisi);
    }
}

void AssistantCreation::MasquerCadcr()
{
    if (PanneauAffiche() == cadcr)
        fermer();
}

void AssistantCreation::MessageAlerte(bool& Abandon)
{
    // The check works on copies it may change. A box is written back only when its copy differs,
    // so a box left alone keeps its cursor and contents.
    QString g = txc[1]->text();
    QString t = txc[2]->text();
    Abandon = ::MessageAlerte(modeChoisi(), g, t);
    if (g != txc[1]->text())
        txc[1]->setText(g);
    if (t != txc[2]->text())
        txc[2]->setText(t);
    activerContinuer();
}

bool AssistantCreation::toucheCase(int Index, int touche)
{
    // Return, Enter, Up and Down all run the size check and are consumed. Every other key goes to
    // the edit.
    if (touche != Qt::Key_Return && touche != Qt::Key_Enter && touche != Qt::Key_Up && touche != Qt::Key_Down)
        return false;
    bool Abandon = false;
    MessageAlerte(Abandon);
    // After the check, focus moves forward one box (name → groups → teams), but not when the user
    // gave up, from the last box, or in mode 5 where the group count is fixed. Up moves forward as
    // well.
    if (!Abandon && Index < 2 && modeChoisi() != 5)
        txc[Index + 1]->setFocus();
    return true;
}

// ---- The mode panel -----------------------------------------------------------------

void AssistantCreation::opt_MouseUp(int Index)
{
    for (int k = 0; k < 7; ++k) {
        colorer(opt[k], k == Index ? Rouge : Noir);
        graisser(opt[k], k == Index);
        colorer(LbT[k], k == Index ? Rouge : Bleu);
    }
    // The caption shows the number seen on screen and ModeCompetition gets index + 1. Index 3
    // reads "choix n° 5" and sets mode 4.
    cmd[4]->setText(QStringLiteral("Activer le choix n° ") + QString::number(NumerosChoix[Index])
                    + QStringLiteral(" et continuer"));
    ModeCompetition = Index + 1;
}

void AssistantCreation::BtClose_Click()
{
    fermer();
}

void AssistantCreation::CadT_Click()
{
    // A click on the bare mode panel closes the wizard and puts the boxes back to their defaults.
    fermer();
    reinitialiserCases();
}

// ---- Buttons ------------------------------------------------------------------------------

void AssistantCreation::cmd_Click(int Index)
{
    switch (Index) {
    case 0:
        continuer();
        break;
    case 1:
        aide(35);
        break;
    case 2:
        oui();
        break;
    case 3:
        montrer(cadcr);
        break;
    case 4: {
        const int mode = modeChoisi();
        // Choosing the mode zeroes the counters and re-enables both size boxes, which an earlier
        // mode 5 may have disabled.
        ModeCompetition = mode;
        txc[1]->setEnabled(true);
        txc[2]->setEnabled(true);
        montrer(cadcr);
        EquipesParGroupe = 0;
        NbGroupes = 0;
        CompteurEquipes = 0;
        // The folder line uses CheminListe when it is set and the current folder otherwise, in
        // lower case.
        lbChem->setText((CheminListe ? CheminListe() : DossierCourant).toLower());
        // Modes 4 and 6 start at 8 groups of 4, and mode 6 also switches the preliminary phase to
        // "twice".
        if (mode == 4 || mode == 6) {
            txc[1]->setText(QStringLiteral("8"));
            txc[2]->setText(QStringLiteral("4"));
            if (mode == 6) {
                OpR[1]->setChecked(true);
                CoulOp();
            }
        }
        txc[0]->setFocus();
        // Mode 5 always has 4 groups: the box is locked at 4, and the teams box restarts at 6.
        if (mode == 5) {
            txc[1]->setText(QStringLiteral("4"));
            txc[1]->setEnabled(false);
            txc[2]->setText(QStringLiteral("6"));
        }
        break;
    }
    case 5:
        aide(1);
        break;
    case 6:
        aide(53);
        break;
    case 7:
        montrer(CadT);
        break;
    case 8:
    case 9:
        // Closing and abandoning from the sizes or confirmation panel both hide the wizard and
        // reset the boxes.
        fermer();
        reinitialiserCases();
        break;
    case 10:
        aide(93);
        break;
    case 11:
        aide(110);
        break;
    default:
        break;
    }
}

void AssistantCreation::continuer()
{
    // As in MessageAlerte, the check may adjust the sizes, and only changed boxes are written
    // back.
    QString g = txc[1]->text();
    QString t = txc[2]->text();
    const ControleCreation r = ControlerCreation(modeChoisi(), txc[0]->text(), g, t, DossierCourant);
    if (g != txc[1]->text())
        txc[1]->setText(g);
    if (t != txc[2]->text())
        txc[2]->setText(t);
    activerContinuer();
    if (!r.accepte) {
        // On refusal the box named by the result gets the focus, after being emptied when the
        // result asks for it. No box is focused when the result names none.
        QLineEdit* c = r.focus == ChampCreation::Nom       ? txc[0]
                       : r.focus == ChampCreation::Groupes ? txc[1]
                       : r.focus == ChampCreation::Equipes ? txc[2]
                                                           : nullptr;
        if (c) {
            if (r.vider)
                c->clear();
            c->setFocus();
        }
        return;
    }
    // The accepted sizes become the counts used by oui and by team entry.
    NbGroupes = r.G;
    EquipesParGroupe = r.T;

    oK[0]->setText(QStringLiteral("&Valider le groupe n° 1"));
    Lab[2]->setText(r.nom);
    Lab[3]->setText(QStringLiteral("Elle est composée de ") + QString::number(r.G) + QStringLiteral(" Groupes de ")
                    + QString::number(r.T) + QStringLiteral(" équipes. "));
    // The mode is shown by its option caption, so it reads as on the mode panel.
    Lab[6]->setText(opt[modeChoisi() - 1]->text());
    LabInf->setText(LireMessage(QStringLiteral("047"), QStringLiteral("048")));
    Lab[8]->setText((OpR[1]->isChecked() ? OpR[1] : OpR[0])->text() + QStringLiteral(" durant la phase préliminaire"));
    montrer(CadCREAT);
    cmd[2]->setFocus();
}

void AssistantCreation::oui()
{
    // The competition open so far leaves: its windows close first, and one
    // of them staying open leaves everything as it is.
    if (LaisserCompetition) {
        const QPointer<AssistantCreation> moi(this);
        if (!LaisserCompetition() || !moi)
            return;
    }
    // Emptied so that names taken in an earlier creation do not count against this one.
    EquipesSaisies.clear();
    const QString nom = SansBlancsAutour(txc[0]->text());
    const QString dossier = AjusterExtension(nom, 1, 0);

    // The folder first: when it cannot be made, nothing else happens and
    // the user is back at the name.
    const QString chemin = CreerDossierCompetition(DossierCourant, dossier);
    // An empty path means the folder could not be made.
    if (chemin.isEmpty()) {
        montrer(cadcr);
        txc[0]->setFocus();
        return;
    }
    NomCompetition = nom;
    DossierCompetition = dossier;
    // The Creation record carries everything EcrireGroupe, Btim_Click and CreationFinale need from
    // here on.
    Creation.chemin = chemin;
    Creation.nom = nom;
    Creation.mode = modeChoisi();
    Creation.G = NbGroupes;
    Creation.T = EquipesParGroupe;
    Creation.allerRetour = OpR[1]->isChecked();
    // Whatever competition was open is closed: every file from now on goes
    // into the new folder.
    ActiverCompetitionEnCreation(Creation);

    G1->effacerTextes();
    // One row per team of a group.
    G1->definirNombreLignes(EquipesParGroupe);
    G1->definirLignesAffichees(10);
    G1->definirHauteurLigne(-1, 400);
    montrer(CadR1);
    // The competition list is hidden during team entry. Btim_Click and CreationFinale show it
    // again.
    if (AfficherListe)
        AfficherListe(false);
    cmd[0]->setEnabled(false);
    oK[0]->setEnabled(!ChkV->isChecked());
    CompteurEquipes = 0;
    // Entry starts at group 1, with no team counted yet.
    GroupeSaisi = 1;
    GroupeCourant = 1;
    eti->setText(QStringLiteral("1"));
    G1->definirCelluleActive(1, 1);
    G1->setFocus();
}

void AssistantCreation::OpR_MouseUp(int Index)
{
    OpR[Index]->setChecked(true);
    CoulOp();
}

void AssistantCreation::Image1_MouseUp(int Index)
{
    // The group pictures only beep in mode 5, where the group count is fixed.
    const bool groupes = Index == 0 || Index == 2;
    if (groupes && modeChoisi() == 5) {
        Bip();
        return;
    }
    QLineEdit* c = groupes ? txc[1] : txc[2];
    int v = ValeurTaille(c->text());
    if (Index < 2) {
        ++v;
        // Teams are capped at 10 in mode 3 and at 24 otherwise, while plus has no cap for groups.
        // Minus never goes below 1: at 24 teams plus stays at 24, and at 1 minus stays at 1.
        if (!groupes)
            v = std::min(v, modeChoisi() == 3 ? 10 : 24);
    } else {
        v = std::max(v - 1, 1);
    }
    c->setText(QString::number(v));
}

// ---- Team entry ---------------------------------------------------------------------------

void AssistantCreation::G1_Change(int Col, int Row)
{
    // The handler runs queued, so the cell is checked against the grid as it stands now.
    if (Col != 1 || Row < 1 || Row > G1->nombreLignes())
        return;
    QString nom = G1->texte(1, Row);
    // The name is checked against the other rows of this group and against EquipesSaisies. A
    // refused name is emptied.
    QStringList autres;
    for (int r = 1; r <= G1->nombreLignes(); ++r)
        if (r != Row)
            autres << G1->texte(1, r);
    if (!ControlerNomEquipe(nom, GroupeSaisi, EquipesSaisies, autres)) {
        G1->definirTexte(1, Row, QString());
        return;
    }
    const int T = G1->nombreLignes();
    // Sorts rows 1..T of column 1 in ascending order, so the row just typed may move.
    if (ChkT->isChecked())
        G1->trier(Plage::bloc(1, 1, 1, T), {CleTri{1, true}});
    // With automatic validation, the group is validated as soon as no row is blank.
    if (ChkV->isChecked()) {
        for (int r = 1; r <= T; ++r)
            if (TexteUtile(G1->texte(1, r)).isEmpty())
                return;
        oK_Click(0);
    }
}

void AssistantCreation::oK_Click(int Index)
{
    if (Index == 1) {
        G1->setFocus();
        aide(5);
        return;
    }
    // The boxes run events: the window may be closed while one is open, and
    // nothing of it is used after.
    const QPointer<AssistantCreation> moi(this);
    // The group and the size are read before any box runs events.
    const int g = GroupeSaisi;
    const int T = EquipesParGroupe;
    QStringList noms;
    for (int r = 1; r <= T; ++r) {
        const QString n = G1->texte(1, r);
        // A blank row stops the validation with its 1-based row and group in the message. Nothing
        // is written.
        if (TexteUtile(n).isEmpty()) {
            Bip();
            MsgBox(CRLF + QStringLiteral(" Vous n'avez pas inscrit l'équipe n° ") + QString::number(r)
                       + QStringLiteral(" du groupe n° ") + QString::number(g) + QStringLiteral(". ") + CRLF,
                   Icone::Exclamation, Boutons::Ok, QStringLiteral("Création"));
            if (moi)
                G1->setFocus();
            return;
        }
        noms << n;
    }
    // Two rows of one name would share each other's matches in every count.
    if (const int r = NomRepete(noms); r >= 0) {
        RefuserNomRepete(noms[r], g);
        if (!moi)
            return;
        G1->definirCelluleActive(1, r + 1);
        G1->setFocus();
        return;
    }

    // A failed write leaves the names in the grid and enables the validate button so that the same
    // group can be tried again.
    try {
        EcrireGroupe(Creation, g, noms, CompteurEquipes);
    } catch (const std::exception& e) {
        MsgBox(CRLF
                   + SignalerErreur(QStringLiteral("Une erreur est survenue lors de l'enregistrement du groupe n° ")
                                        + QString::number(g) + QStringLiteral("."),
                                    e)
                   + CRLF + CRLF
                   + QStringLiteral("Le groupe n'a pas été enregistré : vérifiez le dossier de la compétition puis "
                                    "validez-le à nouveau svp.")
                   + CRLF,
               Icone::Exclamation, Boutons::Ok, TitreProgramme);
        if (!moi)
            return;
        // The names stay as typed; the button saves them as they stand,
        // also when validation is automatic.
        oK[0]->setEnabled(true);
        G1->setFocus();
        return;
    }
    // After a successful write, the button follows the automatic-validation setting again.
    oK[0]->setEnabled(!ChkV->isChecked());

    // After the last group (for example group 4 of Creation.G = 4) the creation is finished.
    // Otherwise the next group starts.
    if (g >= Creation.G) {
        CreationFinale();
        return;
    }
    // The next group starts with an empty grid, its number in the caption and the label, and the
    // cursor on row 1.
    GroupeSaisi = g + 1;
    GroupeCourant = GroupeSaisi;
    oK[0]->setText(QStringLiteral("&Valider le groupe n° ") + QString::number(GroupeSaisi));
    eti->setText(QString::number(GroupeSaisi));
    G1->effacerTextes();
    G1->definirCelluleActive(1, 1);
    G1->setFocus();
}

void AssistantCreation::ChkV_MouseUp()
{
    const QPointer<AssistantCreation> moi(this);
    const bool coche = ChkV->isChecked();
    // The setting takes effect even when it cannot be written. It goes to record 1 of the
    // preferences file, and only while that file is open.
    TamponPreferences.Option(3) = coche ? 1 : 0;
    if (Fichiers::EstOuvert(NumeroFichier::Preferences)) {
        try {
            Fichiers::Ecrire(NumeroFichier::Preferences, 1, TamponPreferences);
        } catch (const Erreur& e) {
            MsgBox(CRLF + SignalerErreur(QStringLiteral("Vos préférences n'ont pas pu être enregistrées."), e) + CRLF,
                   Icone::Exclamation, Boutons::Ok, TitreProgramme);
        }
    }
    // The error box runs events, so the button is touched only if the wizard still exists.
    if (moi)
        oK[0]->setEnabled(!coche);
}

void AssistantCreation::Btim_Click()
{
    const int T = Creation.T;
    const int G = Creation.G;
    // Incomplete means fewer teams counted than T × G: with 4 groups of 6, 18 entered teams is
    // incomplete.
    const bool incomplete = CompteurEquipes < T * G;
    // The wizard stays as it is when AbandonnerCreation returns false.
    if (!AbandonnerCreation(CompteurEquipes, T, G, Creation.chemin))
        return;
    if (incomplete)
        G1->effacerTextes();
    fermer();
    if (AfficherListe)
        AfficherListe(true);
    if (RafraichirListe)
        RafraichirListe();
}

// ---- The end ----------------------------------------------------------------------------

void AssistantCreation::CreationFinale()
{
    // Loading is suspended while the end is written and shown, and released as the last step.
    if (SuspendreChargement)
        SuspendreChargement(true);

    EcrireFinCreation(Creation);

    G1->effacerTextes();
    G1->definirCelluleActive(1, 1);
    fermer();
    if (AfficherListe)
        AfficherListe(true);
    if (RafraichirListe)
        RafraichirListe();

    GroupeCourant = 1;
    NomCompetition = Creation.nom;
    // The folder name is derived from the name the same way as in oui.
    DossierCompetition = AjusterExtension(Creation.nom, 1, 0);
    // The main window shows the new competition while its squads are asked.
    if (MontrerCompetitionOuverte)
        MontrerCompetitionOuverte();
    reinitialiserCases();

    // The question, the squads screen and the events let through may close
    // the main window, and the wizard with it: nothing of them is used after.
    const QPointer<AssistantCreation> moi(this);
    // The squads screen opens only on "Oui", and only if the question left the wizard alive.
    if (MsgBox(LireMessage(QStringLiteral("028"), QStringLiteral("029")), Icone::Question, Boutons::OuiNon,
               TitreProgramme, 1)
            == Reponse::Oui
        && moi)
        OuvrirEffectifs(window());
    if (!moi)
        return;

    // Pending events run before the new competition is selected. The wizard may be gone
    // afterwards, so it is checked again.
    QCoreApplication::processEvents();
    if (!moi)
        return;
    if (SelectionnerCompetition)
        SelectionnerCompetition(NomCompetition);
    // Mode 7 opens help context 107, and every other mode opens 27.
    aide(Creation.mode == 7 ? 107 : 27);

    if (SuspendreChargement)
        SuspendreChargement(false);
}
