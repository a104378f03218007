/*
 * Builds two frameless modal dialogs: the about box apropo and the one-time message window
 * InitKELB. Each constructor lays out its labels through the helper etiquette and fills them from
 * TitreProgramme, LireMessage or fixed texts. It then sets a starting size. Each resizeEvent first
 * lets QDialog resize, then repaints a gradient background with PeindreDegrade. The about box
 * opens InitKELB from its first button, with a different note, and sends its two other buttons to
 * AfficherAide. Dragging its title label moves the whole box. AfficherAPropos and
 * InstallerInitKELB are the entry points for the rest of the program.
 */
#include "home/apropo.h"

#include "core/Aide.h"
#include "core/Demarrage.h"
#include "core/Etat.h"
#include "core/Messages.h"
#include "platform/EcranModal.h"
#include "platform/Fonds.h"
#include "platform/Images.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

// The default note under the two messages, set by the InitKELB constructor, so it is the text seen
// when start-up shows the window.
const QString NoteInitKELB = QStringLiteral(
    "Ce message n'apparaît qu'une seule fois à l'ouverture de Pelmaradine, lors de l'installation d'une nouvelle "
    "version mais vous pourrez à nouveau consulter ultérieurement ce message dans l'écran principal.  (Menu \"Aide\" "
    "puis \"A Propos...\")");

// Written over NoteInitKELB by apropo::xpb_Click when the about box opens the window.
const QString NoteInitKELBAPropos =
    QStringLiteral("Message de l'auteur, à relire quand vous le souhaitez depuis la fenêtre \"A Propos...\".");

namespace {

// Creates a word-wrapped plain-text label owned by parent and named nom for style sheets and
// lookup. Its font is made bold when gras is set and enlarged by plus points. For example, plus 6
// on a 9-point font gives 15 points. Plain text makes any markup-like characters in the messages
// appear literally.
QLabel* etiquette(QWidget* parent, const QString& nom, bool gras = false, int plus = 0)
{
    auto* l = new QLabel(parent);
    l->setObjectName(nom);
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    QFont f = l->font();
    f.setBold(gras);
    f.setPointSize(f.pointSize() + plus);
    l->setFont(f);
    return l;
}

} // namespace

// ---- InitKELB ---------------------------------------------------------------------------------

InitKELB::InitKELB(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("InitKELB"));
    setModal(true);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(24, 18, 24, 16);
    Shape1 = new QFrame(this);
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setStyleSheet(QStringLiteral("QFrame { border: 2px solid rgb(150, 125, 125); }"));
    auto* dedans = new QVBoxLayout(Shape1);
    Lab = etiquette(Shape1, QStringLiteral("Lab"), true, 6);
    Lab->setAlignment(Qt::AlignCenter);
    // Lab is a QLabel, so it is also a QFrame, and Shape1's QFrame rule would draw a border around
    // it too; border: none cancels that rule for the title.
    Lab->setStyleSheet(QStringLiteral("border: none; color: rgb(0, 0, 128);"));
    dedans->addWidget(Lab);
    v->addWidget(Shape1);
    // Both message labels are one point larger than the default, and only the first is bold.
    for (int i = 0; i < 2; ++i) {
        Lb[i] = etiquette(this, QStringLiteral("Lb%1").arg(i), i == 0, 1);
        v->addWidget(Lb[i]);
    }
    Lbb = etiquette(this, QStringLiteral("Lbb"));
    Lbb->setStyleSheet(QStringLiteral("color: rgb(96, 64, 64);"));
    Lbb->setText(NoteInitKELB);
    v->addWidget(Lbb);
    auto* h = new QHBoxLayout;
    h->addStretch(1);
    BtFermer = new QPushButton(QStringLiteral("Fermer"), this);
    BtFermer->setObjectName(QStringLiteral("BtFermer"));
    h->addWidget(BtFermer);
    v->addLayout(h);
    // The window has no title bar, so this button, which accepts, and the Escape key, which
    // QDialog turns into reject, are the ways to close it.
    connect(BtFermer, &QPushButton::clicked, this, &QDialog::accept);

    // Loading.
    Lab->setText(TitreProgramme);
    Lb[0]->setText(LireMessage(QStringLiteral("029"), QStringLiteral("030")));
    Lb[1]->setText(LireMessage(QStringLiteral("030"), QStringLiteral("031")));
    resize(560, 420);
}

void InitKELB::changeEvent(QEvent* e)
{
    // When the dialog becomes active again, the title is repainted. The event still goes on to
    // QDialog so its default handling runs.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        Lab->update();
    QDialog::changeEvent(e);
}

void InitKELB::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // The gradient is painted after the base resize so that it fills the new size, and it is
    // painted again on every resize.
    PeindreDegrade(this, 255, 255, 222, 150, 125, 125, 30, 0, 2);
}

// ---- apropo -----------------------------------------------------------------------------------

apropo::apropo(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("apropo"));
    setModal(true);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(16, 10, 16, 14);

    auto* haut = new QHBoxLayout;
    Lb[0] = etiquette(this, QStringLiteral("Lb0"), true, 6);
    Lb[0]->setAlignment(Qt::AlignCenter);
    Lb[0]->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128);"));
    // The filter lets apropo::eventFilter receive the title's mouse events before the label does,
    // which is how dragging the title moves the box.
    Lb[0]->installEventFilter(this);
    haut->addWidget(Lb[0], 1);
    BtClose = new QPushButton(this);
    BtClose->setObjectName(QStringLiteral("BtClose"));
    BtClose->setIcon(IconeStandard(QStyle::SP_TitleBarCloseButton));
    BtClose->setFlat(true);
    BtClose->setToolTip(QStringLiteral(" Fermer "));
    haut->addWidget(BtClose, 0, Qt::AlignTop);
    v->addLayout(haut);

    cad = new QFrame(this);
    cad->setObjectName(QStringLiteral("cad"));
    // Every label inside cad is drawn in white, over the gradient painted on cad at each resize.
    cad->setStyleSheet(QStringLiteral("QLabel { color: white; }"));
    auto* vc = new QVBoxLayout(cad);
    Lb[2] = etiquette(cad, QStringLiteral("Lb2"), true, 2);
    Lb[2]->setAlignment(Qt::AlignCenter);
    vc->addWidget(Lb[2]);
    Label1 = etiquette(cad, QStringLiteral("Label1"), false, 0);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setText(QStringLiteral("Juste pour le plaisir..."));
    vc->addWidget(Label1);
    Lb[1] = etiquette(cad, QStringLiteral("Lb1"));
    Lb[1]->setAlignment(Qt::AlignCenter);
    Lb[1]->setText(QStringLiteral("Conception et réalisation : l'équipe Pelmaradine.\n"
                                  "Merci à tous les organisateurs de tournois qui nous ont fait part de leurs "
                                  "remarques et de leurs idées."));
    vc->addWidget(Lb[1]);
    v->addWidget(cad);

    Shape1 = new QFrame(this);
    Shape1->setFrameShape(QFrame::HLine);
    v->addWidget(Shape1);

    auto* boutons = new QHBoxLayout;
    xpb = new QPushButton(QStringLiteral("Demande de lien"), this);
    xpb->setObjectName(QStringLiteral("xpb"));
    xpb->setToolTip(QStringLiteral(" Message de l'auteur "));
    xpButton1 = new QPushButton(QStringLiteral("Remerciements"), this);
    xpButton1->setObjectName(QStringLiteral("xpButton1"));
    xpButton2 = new QPushButton(QStringLiteral("Conditions"), this);
    xpButton2->setObjectName(QStringLiteral("xpButton2"));
    for (QPushButton* b : {xpb, xpButton1, xpButton2}) {
        // With autoDefault off, none of the three buttons becomes the dialog's default button, so
        // Return does not click one of them.
        b->setAutoDefault(false);
        boutons->addWidget(b);
    }
    v->addLayout(boutons);

    connect(xpb, &QPushButton::clicked, this, [this] { xpb_Click(); });
    connect(xpButton1, &QPushButton::clicked, this, [this] { AfficherAide(this, 246); });
    connect(xpButton2, &QPushButton::clicked, this, [this] { AfficherAide(this, 30); });
    // The corner button rejects, whereas InitKELB's Fermer button accepts. AfficherAPropos does
    // not read the result.
    connect(BtClose, &QPushButton::clicked, this, &QDialog::reject);

    // Loading.
    ChargerImage(Lb[0], QStringLiteral("main.Ico"), 0, GenreImage::MouseIcon);
    Lb[0]->setText(TitreProgramme);
    // The text is written with Windows line ends and converted to plain newlines, so the label
    // breaks once, between the two lines.
    Lb[2]->setText(QStringLiteral("Programme de gestion des tournois\r\nde Football sous Linux et Windows.")
                       .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    resize(480, 320);
}

void apropo::xpb_Click()
{
    // Opens a new InitKELB owned by the about box. The callback given to ExecuterModal receives
    // that window and replaces its note with NoteInitKELBAPropos.
    ExecuterModal(new InitKELB(this), [](InitKELB& f) { f.Lbb->setText(NoteInitKELBAPropos); });
}

bool apropo::eventFilter(QObject* objet, QEvent* e)
{
    // The box is moved by its title.
    if (objet == Lb[0]) {
        // Only mouse events are handled here; any other event on the title goes to the default
        // filter.
        auto* m = dynamic_cast<QMouseEvent*>(e);
        if (!m)
            return QDialog::eventFilter(objet, e);
        const QPoint p = m->position().toPoint();
        // The coordinates are local to the title and are narrowed to 16 bits for DeplacerControle.
        const auto x = static_cast<qint16>(p.x());
        const auto y = static_cast<qint16>(p.y());
        // A press, a move and a release go to DeplacerControle with codes 1, 2 and 4, along with
        // the box and its title. Each case returns true, so the label never sees these events.
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            DeplacerControle(1, x, y, this, Lb[0]);
            return true;
        case QEvent::MouseMove:
            // A move with the left button up is still consumed, but moves nothing.
            if (m->buttons() & Qt::LeftButton)
                DeplacerControle(2, x, y, this, Lb[0]);
            return true;
        case QEvent::MouseButtonRelease:
            DeplacerControle(4, x, y, this, Lb[0]);
            // The title's image is loaded again after the drag, as it was in the constructor.
            ChargerImage(Lb[0], QStringLiteral("main.Ico"), 0, GenreImage::MouseIcon);
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(objet, e);
}

void apropo::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // The dialog and the inner frame cad get separate gradients, and both are redrawn for the new
    // size.
    PeindreDegrade(this, 255, 255, 230, 30, 54, 54, 15, 0, 2);
    PeindreDegrade(cad, 150, 150, 70, 230, 255, 255, 20, 0, 2);
}

void AfficherAPropos(QWidget* parent)
{
    // The about box is parented to parent when one is given; otherwise it is a top-level window.
    ExecuterModal(new apropo(parent));
}

void InstallerInitKELB()
{
    // Only stores the callable, so nothing is shown until start-up calls AfficherInitKELB. Each
    // call builds a new InitKELB with no parent.
    AfficherInitKELB = [] { ExecuterModal(new InitKELB); };
}
