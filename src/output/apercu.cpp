/*
 * The print preview: a toolbar (print, printer setup, zoom toggle, zoom list, page label, help)
 * above an ApercuGrille bound to GrilleCourante. Form_Load binds the preview to the current grid,
 * fills the zoom list from the Zooms table, restores the zoom kept in preference option 5 and
 * shows page 1. A zoom picked in the list goes into TamponPreferences, a write of the preferences
 * file is attempted, and GetZoom hands the entry to the preview. Printing first copies the options
 * window's "smart" box into the grid's automatic layout setting. The page label is rewritten after
 * each refresh and on each page change the preview signals.
 */
#include "output/apercu.h"

#include "core/Aide.h"
#include "core/Dialogues.h"
#include "core/Etape.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "output/Imprit2.h"
#include "platform/ApercuGrille.h"
#include "platform/Fenetres.h"
#include "platform/Grille.h"
#include "platform/Images.h"
#include "platform/ImpressionGrille.h"
#include "platform/OutilsGrille.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One entry of the zoom list: its text, the view kind given to ApercuGrille::definirVue, the
// percentage, then the pages across and down, so "4 Pages" is 2 across by 2 down and "6 Pages" 3
// by 2.
struct Zoom
{
    const char* texte;
    int genre, pourcentage, travers, bas;
};

// An entry's position is both its index in Combo1 and the number kept in preference option 5, so
// reordering entries changes which zoom a stored preference brings back.
constexpr std::array<Zoom, 14> Zooms = {{
    {"200%", ApercuGrille::Pourcentage, 200, 1, 1},
    {"150%", ApercuGrille::Pourcentage, 150, 1, 1},
    {"100%", ApercuGrille::Pourcentage, 100, 1, 1},
    {"75%", ApercuGrille::Pourcentage, 75, 1, 1},
    {"50%", ApercuGrille::Pourcentage, 50, 1, 1},
    {"25%", ApercuGrille::Pourcentage, 25, 1, 1},
    {"10%", ApercuGrille::Pourcentage, 10, 1, 1},
    {"Largeur de la Page", ApercuGrille::LargeurPage, 100, 1, 1},
    {"Hauteur de la page", ApercuGrille::HauteurPage, 100, 1, 1},
    {"La Page courante", ApercuGrille::PageEntiere, 100, 1, 1},
    {"2 Pages", ApercuGrille::PlusieursPages, 100, 2, 1},
    {"3 Pages", ApercuGrille::PlusieursPages, 100, 3, 1},
    {"4 Pages", ApercuGrille::PlusieursPages, 100, 2, 2},
    {"6 Pages", ApercuGrille::PlusieursPages, 100, 3, 2},
}};

// The zoom shown when the preferences hold none of the list's.
constexpr int ZoomParDefaut = 4;

} // namespace

// The options window is held by reference and read again at each print, so it must outlive this
// preview.
apercu::apercu(Imprit2& options, QWidget* parent) : QDialog(parent), m_options(options)
{
    setObjectName(QStringLiteral("apercu"));
    setWindowTitle(QStringLiteral("Apercu avant impression"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(900, 700);

    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(0, 0, 0, 0);
    principal->setSpacing(0);
    bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("bar"));
    bar->setFrameShape(QFrame::StyledPanel);
    auto* barre = new QHBoxLayout(bar);
    const std::array<QString, 4> bulles = {QStringLiteral("Imprimer"), QStringLiteral("Zoom"), QStringLiteral("Aide"),
                                           QStringLiteral("Configuration de l'imprimante")};
    const std::array<QStyle::StandardPixmap, 4> images = {QStyle::SP_FileIcon, QStyle::SP_FileDialogContentsView,
                                                          QStyle::SP_DialogHelpButton, QStyle::SP_ComputerIcon};
    // The index captured here is the one bt_Click switches on; the bar lays the buttons out as 0,
    // 3, 1, with 2 pushed to the right end.
    for (int i = 0; i < 4; ++i) {
        bt[i] = new QToolButton(bar);
        bt[i]->setObjectName(QStringLiteral("bt%1").arg(i));
        bt[i]->setToolTip(bulles[i]);
        bt[i]->setIcon(IconeStandard(images[i]));
        bt[i]->setAutoRaise(true);
        connect(bt[i], &QToolButton::clicked, this, [this, i] { bt_Click(i); });
    }
    Label1 = new QLabel(QStringLiteral("Zoom"), bar);
    Label1->setObjectName(QStringLiteral("Label1"));
    Combo1 = new QComboBox(bar);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Lb = new QLabel(bar);
    Lb->setObjectName(QStringLiteral("Lb"));
    barre->addWidget(bt[0]);
    barre->addWidget(bt[3]);
    barre->addWidget(bt[1]);
    barre->addWidget(Label1);
    barre->addWidget(Combo1);
    barre->addSpacing(20);
    barre->addWidget(Lb);
    barre->addStretch(1);
    barre->addWidget(bt[2]);
    principal->addWidget(bar);
    vimpr = new ApercuGrille(this);
    principal->addWidget(vimpr, 1);

    // activated fires only when the user picks an entry, not on setCurrentIndex, which is why
    // Form_Load calls Combo1_Click itself.
    connect(Combo1, &QComboBox::activated, this, [this](int i) { Combo1_Click(i); });
    connect(vimpr, &ApercuGrille::pageChangee, this, [this] { ecrireLibelle(); });
}

void apercu::Form_Load()
{
    FormulaireCourant = this;
    vimpr->lier(GrilleCourante.data());
    for (QToolButton* b : bt)
        ChargerImage(b, QStringLiteral("DoigtLeve.Ico"), 0, GenreImage::MouseIcon);
    Combo1->clear();
    for (const Zoom& z : Zooms)
        Combo1->addItem(QString::fromUtf8(z.texte));
    // A stored index outside the list, such as -1 or 20, falls back to entry 4, "50%".
    int index = TamponPreferences.Option(5);
    if (index < 0 || index >= static_cast<int>(Zooms.size()))
        index = ZoomParDefaut;
    Combo1->setCurrentIndex(index);
    // Going through Combo1_Click also stores the index back, so an out-of-range preference is
    // replaced by 4 at load.
    Combo1_Click(index);
    vimpr->allerPage(1);
    ecrireLibelle();
}

void apercu::Combo1_Click(int Index)
{
    TamponPreferences.Option(5) = static_cast<qint16>(Index);
    // Not written, the zoom stays for this run only.
    Etape([] { Fichiers::Ecrire(NumeroFichier::Preferences, 1, TamponPreferences); });
    GetZoom(Index);
}

void apercu::GetZoom(int Index)
{
    // Guards against -1, which the combo reports when it is empty.
    if (Index < 0 || Index >= static_cast<int>(Zooms.size()))
        return;
    const Zoom& z = Zooms[static_cast<size_t>(Index)];
    vimpr->definirVue(z.genre, z.pourcentage, z.travers, z.bas);
}

void apercu::bt_Click(int Index)
{
    switch (Index) {
    case 0:
        if (Grille* g = GrilleCourante.data()) {
            // Set before the refresh so the preview shows the layout that will actually print.
            g->reglagesImpression().agencementAuto = m_options.smart->isChecked();
            vimpr->actualiser();
            ecrireLibelle();
            ImprimerFeuille(*g);
        }
        break;
    case 1: vimpr->basculerZoom(); break;
    case 2: AfficherAide(this, 32); break;
    case 3: {
        ChoixImpression choix;
        choix.titre = QStringLiteral("Configuration de l'imprimante");
        // No page-range choice in this setup dialog; the preview is refreshed only when the user
        // confirms it.
        choix.pagesPossibles = false;
        if (LesDialogues().choisirImpression(choix)) {
            vimpr->actualiser();
            ecrireLibelle();
        }
        break;
    }
    default: break;
    }
}

void apercu::ecrireLibelle()
{
    Lb->setText(QStringLiteral("Page ") + QString::number(vimpr->pageAffichee()) + QStringLiteral(" sur ")
                + QString::number(vimpr->nombrePages()));
}

void apercu::changeEvent(QEvent* e)
{
    // ActivationChange comes both on gaining and on losing activation; isActiveWindow keeps only
    // the gain.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        FormulaireCourant = this;
    QDialog::changeEvent(e);
}
