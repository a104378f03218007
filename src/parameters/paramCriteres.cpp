// The ranking criteria of the parameters window: fifteen rows over record 1
// of "Agencement du Tournoi" (the names at positions 1 to 15, their
// directions at 16 to 30, their use at 50 to 64). The names are the keys of
// the standings engine: they are reordered, never renamed, and written back
// exactly as shown.

#include "parameters/param.h"

#include "core/AgencementTournoi.h"
#include "core/Aide.h"
#include "core/Dialogues.h"
#include "core/Enregistrements.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "core/Etape.h"
#include "platform/Glisser.h"
#include "platform/Images.h"

#include <QApplication>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The topic passed to AfficherAide when the help button is clicked.
constexpr int AideCriteres = 53;

// Widths of a criterion label, in twips: at rest, and dragged or under the drag.
constexpr int LargeurNormale = 2205;
// LargeurGlisse is also the minimum width of column 2, so widening a label does not move the other
// columns.
constexpr int LargeurGlisse = 3100;

const QColor FondNormal(219, 250, 239);
const QColor FondGlisse(255, 0, 0);
const QColor FondSous(0, 0, 255);
const QColor TexteInactif(192, 192, 192);

// The looks styleCritere applies: at rest, dragged (red) and under the drag (blue).
enum Style { Normal = 0, Glisse = 1, Sous = 2 };

// The message EtapeSignalee reports when saving the criteria fails.
const QString SituationCriteres =
    QStringLiteral("Une erreur est survenue lors de l'enregistrement des critères de classement.");

// The direction pictures: "+" sorts the higher values first, "-" the lower.
QPixmap imageSens(const QString& sens)
{
    // The 18×18 picture fits the 18×18 trid label. Both signs draw the horizontal bar, and "+"
    // adds the vertical one.
    QPixmap p(18, 18);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // Any text other than "+" is drawn as the minus sign.
    const bool plus = sens == QLatin1String("+");
    g.setPen(QPen(plus ? QColor(0, 110, 0) : QColor(170, 60, 0), 1));
    g.setBrush(plus ? QColor(200, 240, 200) : QColor(255, 220, 190));
    g.drawRoundedRect(QRectF(0.5, 0.5, 17, 17), 3, 3);
    g.setPen(QPen(plus ? QColor(0, 110, 0) : QColor(170, 60, 0), 2.4));
    g.drawLine(QPointF(4, 9), QPointF(14, 9));
    if (plus)
        g.drawLine(QPointF(9, 4), QPointF(9, 14));
    return p;
}

bool estFond(QWidget* w)
{
    // Plain holders of the page's layout count as its background.
    return w && w->metaObject() == &QWidget::staticMetaObject;
}

} // namespace

QWidget* param::construireCriteres()
{
    QVBoxLayout* l = cadre(0, QStringLiteral("Tri pour le classement général"));

    auto* g = new QGridLayout;
    g->setHorizontalSpacing(tw(90));
    g->setVerticalSpacing(tw(30));
    // Column 2 keeps room for a widened label.
    g->setColumnMinimumWidth(2, tw(LargeurGlisse));
    for (int k = 0; k < 15; ++k) {
        Label1[k] = new QLabel(QString::number(k + 1), ca[0]);
        Label1[k]->setObjectName(QStringLiteral("Label1_%1").arg(k));
        Label1[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ChkTri[k] = new QCheckBox(ca[0]);
        ChkTri[k]->setObjectName(QStringLiteral("ChkTri%1").arg(k));
        // Mouse tracking lets the tooltips follow the mouse with no button held.
        ChkTri[k]->setMouseTracking(true);
        ChkTri[k]->installEventFilter(this);
        cl[k] = new QLabel(ca[0]);
        cl[k]->setObjectName(QStringLiteral("cl%1").arg(k));
        cl[k]->setTextFormat(Qt::PlainText);
        cl[k]->setAutoFillBackground(true);
        // The event filter sends the label's drag events to glisserSurCritere.
        cl[k]->setAcceptDrops(true);
        cl[k]->setMouseTracking(true);
        cl[k]->setContentsMargins(tw(45), 0, tw(45), 0);
        cl[k]->installEventFilter(this);
        // The direction picture sits in a holder of its own, so that its
        // press look moves it within the holder only.
        auto* porteur = new QWidget(ca[0]);
        // The 22×22 holder leaves a pixel around the 18×18 picture for its press look.
        porteur->setFixedSize(22, 22);
        trid[k] = new QLabel(porteur);
        trid[k]->setObjectName(QStringLiteral("trid%1").arg(k));
        trid[k]->setFixedSize(18, 18);
        trid[k]->move(1, 1);
        trid[k]->setMouseTracking(true);
        trid[k]->installEventFilter(this);
        g->addWidget(Label1[k], k, 0);
        g->addWidget(ChkTri[k], k, 1);
        g->addWidget(cl[k], k, 2, Qt::AlignLeft);
        g->addWidget(porteur, k, 3);
        // Each row starts with "+" and the rest look until remplirCriteres reads the record.
        definirSens(k, QStringLiteral("+"));
        styleCritere(k, Normal);
        // A click only greys the name or restores its colour; the check is written by
        // EnregistrerCriteres.
        connect(ChkTri[k], &QCheckBox::clicked, this, [this, k] { couleurTexteCritere(k); });
    }
    l->addLayout(g);

    auto* boutons = new QHBoxLayout;
    cmd[0] = new QPushButton(IconeStandard(QStyle::SP_BrowserReload), QStringLiteral("Par défaut"), ca[0]);
    cmd[0]->setToolTip(QStringLiteral(" Rétablit les critères de classement par défaut  "));
    cmd[1] = new QPushButton(QStringLiteral(" Aide  "), ca[0]);
    for (int i = 0; i < 2; ++i) {
        cmd[i]->setObjectName(QStringLiteral("cmd%1").arg(i));
        // Button 0 restores the defaults and button 1 opens the help.
        connect(cmd[i], &QPushButton::clicked, this, [this, i] { Etape([&] { cmd_Click(i); }); });
        boutons->addWidget(cmd[i]);
    }
    boutons->addStretch(1);
    l->addLayout(boutons);
    l->addStretch(1);
    return ca[0];
}

// ---- Filling and saving ----------------------------------------------------------------------------

void param::remplirCriteres(bool reparer)
{
    Fichiers::Lire(NumeroFichier::Agencement, 1, TamponAgencement);
    Agencement& a = TamponAgencement;
    // Repair fills only positions that are blank; positions that hold a value are left as they
    // are.
    if (reparer) {
        // A record of an older version: the last two criteria and the
        // direction of the 13th, in memory only.
        if (a.Case(14).trimmed().isEmpty())
            a.Case(14) = QStringLiteral("Jonglerie");
        if (a.Case(15).trimmed().isEmpty())
            a.Case(15) = QStringLiteral("Points (MP)");
        if (a.Case(28).trimmed().isEmpty())
            a.Case(28) = QStringLiteral("+");
    }
    // Row k uses the name at p, the direction at 15+p and the flag at 49+p: for p = 3, these are
    // positions 3, 18 and 52.
    for (int p = 1; p <= 15; ++p) {
        const int k = p - 1;
        // The cleaned name is also written back into the shared buffer.
        a.Case(p) = TexteUtile(a.Case(p));
        cl[k]->setText(a.Case(p));
        a.Case(15 + p) = TexteUtile(a.Case(15 + p));
        // Any stored direction other than "+" shows as "-".
        definirSens(k, a.Case(15 + p) == QLatin1String("+") ? QStringLiteral("+") : QStringLiteral("-"));
        // A criterion is checked only when its flag reads exactly 1.
        ChkTri[k]->setChecked(ValeurNumerique(a.Case(49 + p)) == 1);
        styleCritere(k, Normal);
    }
}

void param::EnregistrerCriteres()
{
    // The record in memory changes only once it is written.
    Agencement a;
    // The record is read from the file so that positions outside the three ranges keep their
    // stored values.
    Fichiers::Lire(NumeroFichier::Agencement, 1, a);
    for (int p = 1; p <= 15; ++p) {
        const int k = p - 1;
        a.Case(p) = TexteUtile(cl[k]->text());
        // Any direction other than "-" is written as "+".
        a.Case(15 + p) = m_sens[k] == QLatin1String("-") ? QStringLiteral("-") : QStringLiteral("+");
        a.Case(49 + p) = ChkTri[k]->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    }
    Fichiers::Ecrire(NumeroFichier::Agencement, 1, a);
    TamponAgencement = a;
}

QString param::SensAffiche(int Index) const
{
    return m_sens[Index];
}

void param::definirSens(int Index, const QString& sens)
{
    m_sens[Index] = sens;
    // The direction is always set here, so m_sens and the picture always match.
    trid[Index]->setPixmap(imageSens(sens));
}

void param::couleurTexteCritere(int Index)
{
    QPalette pal = cl[Index]->palette();
    // An unchecked criterion's name is greyed.
    pal.setColor(QPalette::WindowText, ChkTri[Index]->isChecked() ? QColor(Qt::black) : TexteInactif);
    cl[Index]->setPalette(pal);
}

void param::styleCritere(int Index, int style)
{
    QLabel* l = cl[Index];
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, style == Glisse ? FondGlisse : style == Sous ? FondSous : FondNormal);
    l->setPalette(pal);
    // Any style other than Normal widens the label to LargeurGlisse.
    l->setFixedWidth(tw(style == Normal ? LargeurNormale : LargeurGlisse));
    // At rest, the text colour follows the check box; dragged or under the drag, the text is
    // white.
    if (style == Normal) {
        couleurTexteCritere(Index);
    } else {
        pal.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(pal);
    }
}

void param::cmd_Click(int Index)
{
    if (Index == 1) {
        AfficherAide(this, AideCriteres);
        return;
    }
    // After the reset, the record is read back without repair.
    ReinitialiserCriteres();
    remplirCriteres(false);
}

// ---- Direction pictures ------------------------------------------------------------------------------

void param::trid_MouseUp(int Index)
{
    // The picture is released and the state set by a double click is cleared.
    EnfoncerBouton(trid[Index], -1);
    EffetBoutonSuspendu = false;
    // A click toggles the direction: "-" becomes "+", anything else becomes "-".
    definirSens(Index, m_sens[Index] == QLatin1String("-") ? QStringLiteral("+") : QStringLiteral("-"));
    infobulleSens(Index);
}

void param::infobulleSens(int Index)
{
    // "+" is described as sorting from the largest to the smallest.
    trid[Index]->setToolTip((m_sens[Index] == QLatin1String("+")
                                 ? QStringLiteral("Tri descendant, du plus grand au plus petit.")
                                 : QStringLiteral("Tri ascendant, du plus petit au plus grand."))
                            + QStringLiteral("  (Cliquez pour modifier) "));
}

void param::infobulleCase(int Index)
{
    ChkTri[Index]->setToolTip((ChkTri[Index]->isChecked()
                                   ? QStringLiteral(" Décochez cette case pour désactiver le critère ")
                                   : QStringLiteral(" Cochez cette case pour tenir compte du critère "))
                              + u'"' + cl[Index]->text() + u'"' + QStringLiteral(" pour le classement général "));
}

void param::infobulleCritere(int Index)
{
    // Exact tests use the trimmed upper-case name, while the contains tests use the untrimmed one.
    // When several tests match, the last wins. An unknown name gets an empty tooltip.
    const QString c = cl[Index]->text().toUpper();
    const QString nom = c.trimmed();
    QString bulle;
    if (nom == QLatin1String("POINTS"))
        bulle = QStringLiteral(" Points acquis selon le barème défini");
    if (c.contains(QLatin1String("DIFF DE BUTS G")))
        bulle = QStringLiteral(" Différence de buts générale ");
    if (c.contains(QLatin1String("DIFF DE BUTS P")))
        bulle = QStringLiteral(" Si plusieurs équipes sont ex aequo, calcul de la diiférence de buts entre elles ");
    if (c.contains(QLatin1String("MATCH P")))
        bulle = QStringLiteral(" Résultat (buts marqués) des matchs entre 2 équipes pour les départager  ");
    if (nom == QStringLiteral("Buts Extérieurs (MP)").toUpper())
        bulle = QStringLiteral(" Buts marqués à l'extérieur en cas de Match Particulier ");
    if (nom == QLatin1String("JONGLERIE"))
        bulle = QStringLiteral(" Certaines équipes de jeunes sont départagées par de la jonglerie ");
    if (nom == QLatin1String("POINTS (MP)"))
        bulle = QStringLiteral(" Points acquis lors des Matchs Particuliers entre plusieurs équipes ex aequo ");
    cl[Index]->setToolTip(bulle);
}

// ---- Reordering by drag and drop ----------------------------------------------------------------------

void param::commencerGlisser(int Index)
{
    // Clearing the press keeps the release that follows from ending the drag a second time.
    m_pressionGlisser = -1;
    QCursor permis = IconeDeGlissement(cl[Index]);
    QCursor interdit(Qt::ForbiddenCursor);
    ChargerCurseur(CheminImage(QStringLiteral("interdit2.ico")), interdit);
    if (LancerGlisser)
        LancerGlisser(cl[Index]);
    else
        Glisser(cl[Index], permis, interdit);
    // When cl_DragDrop or FinDrop has handled the drop, both indexes are already -1 and nothing
    // changes here.
    finirGlisser();
}

void param::finirGlisser()
{
    // Dropped elsewhere, or given up: the labels get their look back.
    if (m_glisseSurvole >= 0 && m_glisseSurvole != IndexGlisse)
        styleCritere(m_glisseSurvole, Normal);
    if (IndexGlisse >= 0)
        styleCritere(IndexGlisse, Normal);
    m_glisseSurvole = -1;
    IndexGlisse = -1;
}

void param::cl_DragDrop(int Index)
{
    const int i = IndexGlisse;
    // With no drag in progress, the drop is ignored.
    if (i < 0)
        return;
    const int j = Index;
    // The name, the check and the direction change places together; dropping a label on itself
    // leaves the row unchanged.
    const QString nom = cl[i]->text();
    cl[i]->setText(cl[j]->text());
    cl[j]->setText(nom);
    const bool coche = ChkTri[i]->isChecked();
    ChkTri[i]->setChecked(ChkTri[j]->isChecked());
    ChkTri[j]->setChecked(coche);
    const QString sens = m_sens[i];
    definirSens(i, m_sens[j]);
    definirSens(j, sens);
    styleCritere(i, Normal);
    styleCritere(j, Normal);
    IndexGlisse = -1;
    m_glisseSurvole = -1;
    // The swap is saved at once and then read back, so the page shows what the record holds. A
    // failure is reported with SituationCriteres.
    EtapeSignalee(SituationCriteres, [&] { EnregistrerCriteres(); });
    Etape([&] { remplirCriteres(false); });
}

void param::FinDrop()
{
    // The flags in use are those of record 1, read again: the shared
    // buffer may hold a layout record of the final phases by now.
    Etape([] { Fichiers::Lire(NumeroFichier::Agencement, 1, TamponAgencement); });
    for (int k = 0; k < 15; ++k) {
        // Position 50+k is the same flag remplirCriteres reads at 49+p. Check boxes changed since
        // the last save go back to the stored state; the names and directions stay as they are.
        ChkTri[k]->setChecked(ValeurNumerique(TamponAgencement.Case(50 + k)) == 1);
        styleCritere(k, Normal);
    }
    m_glisseSurvole = -1;
    IndexGlisse = -1;
}

bool param::glisserSurCritere(int Index, QEvent* ev)
{
    // Leaving a label gives it its look back, unless it is the label being dragged.
    if (ev->type() == QEvent::DragLeave) {
        if (Index != IndexGlisse)
            styleCritere(Index, Normal);
        if (m_glisseSurvole == Index)
            m_glisseSurvole = -1;
        return true;
    }
    auto* d = static_cast<QDropEvent*>(ev);
    QWidget* source = SourceGlisser(d->mimeData());
    // Only a drag of one of the fifteen criterion labels, with IndexGlisse set, is accepted.
    if (IndexGlisse < 0 || std::find(cl.begin(), cl.end(), source) == cl.end()) {
        d->ignore();
        return true;
    }
    d->setDropAction(Qt::MoveAction);
    d->accept();
    if (ev->type() == QEvent::Drop) {
        cl_DragDrop(Index);
        return true;
    }
    // Entering another label resets the label hovered before it, unless that is the dragged one,
    // and marks the new one blue.
    if (Index != IndexGlisse) {
        if (m_glisseSurvole >= 0 && m_glisseSurvole != Index && m_glisseSurvole != IndexGlisse)
            styleCritere(m_glisseSurvole, Normal);
        styleCritere(Index, Sous);
        m_glisseSurvole = Index;
    }
    return true;
}

bool param::glisserSurPage(QWidget* cible, QEvent* ev)
{
    auto* d = static_cast<QDropEvent*>(ev);
    QWidget* source = SourceGlisser(d->mimeData());
    if (IndexGlisse < 0 || std::find(cl.begin(), cl.end(), source) == cl.end()) {
        d->ignore();
        return true;
    }
    // Only the page itself, a frame or its heading take the drop; any other
    // control under the mouse refuses it.
    QWidget* sous = cible->childAt(d->position().toPoint());
    // The background is: nothing at all, cad[0], one of the frames, one of their headings, or a
    // plain QWidget holder.
    const bool fond = !sous || sous == cad[0] || std::find(ca.begin(), ca.end(), sous) != ca.end()
                      || std::find(LbCa.begin(), LbCa.end(), sous) != LbCa.end() || estFond(sous);
    if (!fond) {
        d->ignore();
        return true;
    }
    // The drop is taken, but shown as no move.
    d->setDropAction(Qt::LinkAction);
    d->accept();
    if (ev->type() == QEvent::Drop)
        FinDrop();
    return true;
}

// ---- Mouse ----------------------------------------------------------------------------------------------

bool param::filtreCriteres(QObject* objet, QEvent* ev)
{
    const QEvent::Type t = ev->type();
    const bool glissement = t == QEvent::DragEnter || t == QEvent::DragMove || t == QEvent::DragLeave
                            || t == QEvent::Drop;
    // Drag events on the page or its frames go to glisserSurPage; a DragLeave there is passed on.
    if (glissement && (objet == cad[0] || std::find(ca.begin(), ca.end(), objet) != ca.end())) {
        if (t == QEvent::DragLeave)
            return false;
        return glisserSurPage(static_cast<QWidget*>(objet), ev);
    }
    for (int k = 0; k < 15; ++k) {
        if (objet == cl[k]) {
            if (glissement)
                return glisserSurCritere(k, ev);
            auto* m = dynamic_cast<QMouseEvent*>(ev);
            switch (t) {
            case QEvent::MouseButtonPress:
                // A left press marks the label as dragged at once, red and wide, before any move.
                if (m->button() != Qt::LeftButton)
                    return false;
                IndexGlisse = k;
                styleCritere(k, Glisse);
                IconeGlisser(cl[k], 1);
                m_pressionGlisser = k;
                m_pointPression = m->position().toPoint();
                return true;
            case QEvent::MouseMove:
                // The drag starts only once the left button, held since the press on this label,
                // has moved the drag distance.
                if (m_pressionGlisser == k && (m->buttons() & Qt::LeftButton)
                    && (m->position().toPoint() - m_pointPression).manhattanLength()
                           >= QApplication::startDragDistance()) {
                    commencerGlisser(k);
                    return true;
                }
                infobulleCritere(k);
                return false;
            case QEvent::MouseButtonRelease:
                // A press that did not become a drag.
                if (m_pressionGlisser == k) {
                    m_pressionGlisser = -1;
                    finirGlisser();
                }
                return true;
            case QEvent::Enter: infobulleCritere(k); return false;
            default: return false;
            }
        }
        if (objet == ChkTri[k]) {
            if (t == QEvent::MouseMove || t == QEvent::Enter)
                infobulleCase(k);
            return false;
        }
        if (objet == trid[k]) {
            auto* m = dynamic_cast<QMouseEvent*>(ev);
            switch (t) {
            case QEvent::MouseButtonPress:
                // Only the left button gives the press look, but every press is consumed.
                if (m->button() == Qt::LeftButton)
                    EnfoncerBouton(trid[k], 1);
                return true;
            case QEvent::MouseButtonRelease:
                if (m->button() == Qt::LeftButton)
                    trid_MouseUp(k);
                return true;
            // A double click sets EffetBoutonSuspendu, which trid_MouseUp clears.
            case QEvent::MouseButtonDblClick: EffetBoutonSuspendu = true; return true;
            case QEvent::MouseMove:
            case QEvent::Enter: infobulleSens(k); return false;
            default: return false;
            }
        }
    }
    // Events of any other object are left to their normal handling.
    return false;
}
