/*
 * Builds the widgets that the honours board and the total view share, and the helpers that drive
 * them. The score-options group has three radio buttons, a drawn-matches box, and help and close
 * buttons. ModeScores turns its radio buttons into a number. The bold waiting frame is shown by
 * MontrerAttente, and the lock banner is styled red. Every widget comes back hidden, so the caller
 * decides when it appears. MontrerAttente lets queued events run, and those events may delete the
 * frame's window; a guarded pointer tells whether the frame survived.
 */
#include "reports/PanneauxPalmares.h"

#include "platform/Images.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

PanneauScores CreerPanneauScores(QWidget* parent)
{
    PanneauScores p;
    p.Cad2 = new QGroupBox(QStringLiteral("Tenir compte des..."), parent);
    p.Cad2->setObjectName(QStringLiteral("Cad2"));
    auto* v = new QVBoxLayout(p.Cad2);
    const char* textes[3] = {"Scores finaux", "Scores initiaux", "Scores Finaux et initiaux"};
    const char* bulles[3] = {" Eventuellement scores des tirs aux buts ",
                             "Pour les matchs terminés sur tirs au but, scores des matchs nuls  (à défaut, scores finaux)  ",
                             ""};
    for (int i = 0; i < 3; ++i) {
        p.Op[i] = new QRadioButton(QString::fromUtf8(textes[i]), p.Cad2);
        p.Op[i]->setObjectName(QStringLiteral("Op%1").arg(i));
        p.Op[i]->setToolTip(QString::fromUtf8(bulles[i]));
        v->addWidget(p.Op[i]);
    }
    // "Scores finaux" starts selected, so ModeScores reads 0 until the user picks another option.
    p.Op[0]->setChecked(true);
    p.ChkN = new QCheckBox(QStringLiteral("Matchs nuls"), p.Cad2);
    p.ChkN->setObjectName(QStringLiteral("ChkN"));
    p.ChkN->setToolTip(QStringLiteral(" Case cochée = Affiche uniquement les scores nuls  "));
    v->addWidget(p.ChkN);
    auto* h = new QHBoxLayout;
    // The help button gets no object name and no connection here; the caller wires it through the
    // returned struct.
    p.aide = new QPushButton(IconeStandard(QStyle::SP_DialogHelpButton), QString(), p.Cad2);
    p.aide->setToolTip(QStringLiteral(" Aide  "));
    p.aide->setAutoDefault(false);
    p.xpButton2 = new QPushButton(IconeStandard(QStyle::SP_DialogCloseButton), QString(), p.Cad2);
    p.xpButton2->setObjectName(QStringLiteral("xpButton2"));
    p.xpButton2->setToolTip(QStringLiteral(" Fermer "));
    p.xpButton2->setAutoDefault(false);
    // Closing only hides the group, so the choices stay set for the next time it is shown.
    QObject::connect(p.xpButton2, &QPushButton::clicked, p.Cad2, &QWidget::hide);
    h->addWidget(p.aide);
    h->addWidget(p.xpButton2);
    v->addLayout(h);
    p.Cad2->hide();
    return p;
}

int ModeScores(const std::array<QRadioButton*, 3>& Op)
{
    // Op[1] is tested before Op[2], and any other state gives 0. For example, with Op[2] checked
    // the result is 2, and with Op[0] checked it is 0.
    return Op[1]->isChecked() ? 1 : (Op[2]->isChecked() ? 2 : 0);
}

QFrame* CreerAttente(QWidget* parent, const QString& texte, QLabel*& label)
{
    auto* att = new QFrame(parent);
    att->setObjectName(QStringLiteral("Att"));
    att->setFrameShape(QFrame::Box);
    att->setAutoFillBackground(true);
    auto* v = new QVBoxLayout(att);
    label = new QLabel(texte, att);
    QFont f = label->font();
    f.setBold(true);
    f.setPointSize(12);
    label->setFont(f);
    v->addWidget(label);
    // The frame is sized to its text before it is hidden; MontrerAttente sizes it again, because
    // the label's text may have changed since.
    att->adjustSize();
    att->hide();
    return att;
}

bool MontrerAttente(QFrame* att)
{
    const QWidget* fenetre = att->parentWidget();
    att->adjustSize();
    // Centred in the parent window. For example, a 800×600 window and a 200×100 frame give the
    // position (300, 250).
    att->move((fenetre->width() - att->width()) / 2, (fenetre->height() - att->height()) / 2);
    att->show();
    att->raise();
    // The guard is taken before the events run, so that their effect on the frame can be detected
    // afterwards.
    const QPointer<QFrame> garde(att);
    // User input is held back, so no click lands during the wait; painting, timers and posted
    // deletions still run.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return !garde.isNull();
}

QPushButton* CreerBandeauVerrou(QWidget* parent)
{
    auto* b = new QPushButton(QStringLiteral(" Cette compétition est verrouillée "), parent);
    b->setObjectName(QStringLiteral("Bloq"));
    b->setToolTip(QStringLiteral(" Cette compétition est verrouillée  (Cliquez pour info)  "));
    b->setStyleSheet(QStringLiteral("color: rgb(200, 0, 0); font-weight: bold;"));
    b->setAutoDefault(false);
    b->hide();
    return b;
}
