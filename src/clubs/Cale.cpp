/*
 * A modal date picker. The constructor builds a grid of seven weekday columns and six week rows,
 * two pairs of month and year selectors (open lists for the extended layout, drop-downs for the
 * compact one), a layout check box and a today button. It then positions the picker on the initial
 * date through datjour. datjour parses a dd/MM/yyyy date into the day, month and year, selects
 * their entries and draws the month with ecri, and init reads the selectors back. Every pick ends
 * in transfr, which builds the date, closes the window and hands the date on. After a selector
 * change, transfr only redraws the month.
 */
#include "clubs/Cale.h"

#include "core/Demarrage.h"
#include "core/Etape.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Options.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "engine/Mois.h"
#include "platform/ChoixDate.h"
#include "platform/EcranModal.h"
#include "platform/Grille.h"
#include "platform/Images.h"
#include "platform/Touches.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace {

// Year range of both year lists. A year's row is year − 1900, so the lists hold 151 entries.
constexpr int PremiereAnnee = 1900;
constexpr int DerniereAnnee = 2050;
constexpr qint32 Blanc = CouleurRVB(255, 255, 255);
constexpr qint32 Noir = 0;
constexpr qint32 Rouge = CouleurRVB(255, 0, 0);
// Background of the Sunday column.
constexpr qint32 JauneDimanche = CouleurRVB(255, 255, 128);

// The whole number a text starts with (blanks passed over), 0 when none;
// kept within what a date part can be.
int NombreDe(const QString& texte)
{
    // A result that is not finite gives 0. The clamp keeps the cast to int defined for huge
    // values.
    const double v = ValeurNumerique(texte);
    if (!std::isfinite(v))
        return 0;
    return static_cast<int>(std::clamp(v, -99999.0, 99999.0));
}

// The place of a layout's items, in twips.
struct Disposition
{
    int largeur, hauteur;
    int grilleX, grilleY;
    int labelY;
    int xpbX;
    int chkX, chkY;
};
// Twip values in field order: width, height, grid x and y, label y, today button x, check box x
// and y. Etendue puts the grid at x 1050, just past the year list, which ends at 120 + 795 = 915.
constexpr Disposition Etendue{4545, 5415, 1050, 1590, 4590, 3900, 4000, 690};
// The compact layout puts the grid at y 580, under the drop-downs, which sit at y 90.
constexpr Disposition Restreinte{3750, 4400, 200, 580, 3600, 2820, 3340, 200};

} // namespace

Cale::Cale(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Cale"));
    setModal(true);
    // Month names are filled on first use only.
    if (TablesMois.NomsMois[0].isEmpty())
        InitialiserMois();

    G1 = new Grille(this);
    G1->setObjectName(QStringLiteral("G1"));
    G1->definirNombreColonnes(7);
    // Six week rows fit any month. A 31-day month whose first day falls in column 7 puts day 2 on
    // row 2, and its last days land on row 6.
    G1->definirNombreLignes(6);
    G1->afficherEntetesLignes(false);
    G1->definirTexteAutoEntetes(Qt::Horizontal, TexteAutoEntete::Vide);
    const char16_t* jours[] = {u"Dim", u"Lun", u"Mar", u"Mer", u"Jeu", u"Ven", u"Sam"};
    for (int c = 1; c <= 7; ++c) {
        G1->definirTexte(c, 0, QString::fromUtf16(jours[c - 1]));
        // 3240 / 7 − 6 = 462 − 6 = 456 twips per column, in integer division.
        G1->definirLargeurColonne(c, 3240 / 7 - 6);
    }
    // 2895 / 7 − 6 = 413 − 6 = 407 twips, so the header row and six week rows share the grid's
    // 2895-twip height.
    G1->definirHauteurLigne(-1, 2895 / 7 - 6);
    G1->definirAlignement(Plage::tout(), AlignementH::Centre);
    G1->definirAlignementV(Plage::tout(), AlignementV::Centre);
    // Read only: a click picks a day and never edits it.
    G1->definirLectureSeule(true);
    G1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    G1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tracking sends move events with no button held, so G1_MouseMove can move the active cell
    // under the pointer.
    G1->viewport()->setMouseTracking(true);
    G1->setMouseTracking(true);

    LDM = new QListWidget(this);
    LDM->setObjectName(QStringLiteral("LDM"));
    Lda = new QListWidget(this);
    Lda->setObjectName(QStringLiteral("Lda"));
    Ldm2 = new QComboBox(this);
    Ldm2->setObjectName(QStringLiteral("Ldm2"));
    Lda2 = new QComboBox(this);
    Lda2->setObjectName(QStringLiteral("Lda2"));
    Chk = new QCheckBox(this);
    Chk->setObjectName(QStringLiteral("Chk"));
    Chk->setToolTip(QStringLiteral("Mode étendu ou restreint "));
    xpb = new QPushButton(QStringLiteral(" "), this);
    xpb->setObjectName(QStringLiteral("xpb"));
    xpb->setToolTip(QStringLiteral("Affiche la date du jour"));
    xpb->setIcon(IconeStandard(QStyle::SP_BrowserReload));
    xpb->setAutoDefault(false);
    Label1 = new QLabel(QStringLiteral("Cliquez sur une date pour l'inscrire"), this);
    Label1->setObjectName(QStringLiteral("Label1"));

    // Form_Load.
    setWindowTitle(TitreProgramme);
    // The compact layout is used when the stored parameter is 1.
    Chk->setChecked(TamponParametres.entier(Parametres::CalendrierRestreint) == 1);
    Laffich();
    // Cleared before any pick, so closing with Esc leaves no date chosen.
    CalendrierDateChoisie.clear();
    for (const QString& m : TablesMois.NomsMois) {
        LDM->addItem(m);
        Ldm2->addItem(m);
    }
    // Both year lists are filled alike, as are both month lists, so a row in one is the same index
    // in its twin. selecteur_Click and init rely on this.
    for (int a = PremiereAnnee; a <= DerniereAnnee; ++a) {
        Lda->addItem(QString::number(a));
        Lda2->addItem(QString::number(a));
    }
    G1->viewport()->setCursor(Qt::ArrowCursor);

    connect(G1, &Grille::clic, this, [this](int c, int r) { G1_Click(c, r); });
    connect(G1, &Grille::sourisDeplacee, this, [this](int, int, const QPoint& pos) { G1_MouseMove(pos); });
    // Enter picks the active cell: the day under the pointer, or the chosen day. Esc closes
    // without writing. Either key is consumed by setting the code to 0.
    connect(G1, &Grille::toucheEnfoncee, this, [this](int& code, int) {
        if (code == Touche::Entree) {
            code = 0;
            ChangementSelecteur = 0;
            transfr();
        } else if (code == Touche::Echap) {
            code = 0;
            reject();
        }
    });
    connect(LDM, &QListWidget::itemClicked, this, [this] { selecteur_Click(LDM); });
    connect(Lda, &QListWidget::itemClicked, this, [this] { selecteur_Click(Lda); });
    // activated and itemClicked fire only on the user's choice, not on setCurrentIndex or
    // setCurrentRow, so syncing a twin selector does not re-enter selecteur_Click.
    connect(Ldm2, &QComboBox::activated, this, [this] { selecteur_Click(Ldm2); });
    connect(Lda2, &QComboBox::activated, this, [this] { selecteur_Click(Lda2); });
    connect(Chk, &QCheckBox::clicked, this, [this] { Chk_MouseUp(); });
    connect(xpb, &QPushButton::clicked, this, [this] { xpb_Click(); });

    // Runs after the lists are filled, because it selects their entries by index.
    datjour();
    G1->setFocus();
}

Cale::~Cale() = default;

int Cale::tx(double twips) const
{
    // Converts twips to pixels at the window's horizontal resolution.
    return TwipsVersPixels(twips, logicalDpiX());
}

// ---- Layout ----------------------------------------------------------------------------------

void Cale::Laffich()
{
    const bool restreint = Chk->isChecked();
    const Disposition& d = restreint ? Restreinte : Etendue;
    // Only the selector pair of the current layout is shown; both pairs stay in step.
    LDM->setVisible(!restreint);
    Lda->setVisible(!restreint);
    Ldm2->setVisible(restreint);
    Lda2->setVisible(restreint);

    Lda->setGeometry(tx(120), tx(90), tx(795), tx(4590));
    LDM->setGeometry(tx(1050), tx(90), tx(2745), tx(1380));
    Lda2->setGeometry(tx(120), tx(90), tx(1005), Lda2->sizeHint().height());
    Ldm2->setGeometry(tx(1230), tx(90), tx(1545), Ldm2->sizeHint().height());
    G1->setGeometry(tx(d.grilleX), tx(d.grilleY), tx(3240), tx(2895));
    Label1->setGeometry(tx(d.grilleX), tx(d.labelY), tx(3135), tx(225));
    xpb->setGeometry(tx(d.xpbX), tx(90), tx(480), tx(400));
    Chk->setGeometry(tx(d.chkX), tx(d.chkY), tx(300), tx(300));
    // The sizes are those of the whole window, borders and title included.
    setFixedSize(tx(d.largeur - 120), tx(d.hauteur - 420));
}

// ---- Positioning and drawing --------------------------------------------------------------------

void Cale::datjour()
{
    QString s = CalendrierDateInitiale;
    // A blank initial date falls back to today, in the same dd/MM/yyyy form the parsing below
    // expects.
    if (TexteUtile(s).isEmpty())
        s = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // In dd/MM/yyyy, the first four characters are the day, a slash and one digit. NombreDe keeps
    // the number they start with, which is the day.
    JourChoisi = NombreDe(s.left(4));
    MoisAffiche = NombreDe(s.mid(3, 2));
    AnneeAffichee = NombreDe(s.right(4));

    const int indexAnnee = AnneeAffichee - PremiereAnnee;
    // A year outside 1900–2050 clears both selections (index −1) instead of selecting a wrong row.
    const bool anneeListee = indexAnnee >= 0 && AnneeAffichee <= DerniereAnnee;
    Lda->setCurrentRow(anneeListee ? indexAnnee : -1);
    Lda2->setCurrentIndex(anneeListee ? indexAnnee : -1);
    // The year ten years earlier at the top of the list.
    const int haut = std::clamp(AnneeAffichee - 1910, 0, Lda->count() - 1);
    Lda->scrollToItem(Lda->item(haut), QAbstractItemView::PositionAtTop);

    const bool moisValable = MoisAffiche >= 1 && MoisAffiche <= 12;
    // Months are stored 1–12 and listed 0–11. A month outside that range clears the selection.
    LDM->setCurrentRow(moisValable ? MoisAffiche - 1 : -1);
    Ldm2->setCurrentIndex(moisValable ? MoisAffiche - 1 : -1);
    ecri();
}

void Cale::ecri()
{
    // A month that cannot be drawn (no year, no month) is left undrawn.
    const int jours = JoursDuMois(AnneeAffichee, MoisAffiche);
    if (AnneeAffichee == 0 || jours == 0)
        return;
    // The column of day 1, with column 1 being Sunday.
    const int premiere = ColonnePremierJour(AnneeAffichee, MoisAffiche);
    SuspensionAffichage suspension(*G1);
    G1->effacerTextes(Plage::tout());
    // Resets every colour, which clears the red of the previously chosen day before the new one is
    // marked.
    G1->definirCouleurFond(Plage::bloc(1, 1, 1, 6), JauneDimanche);
    G1->definirCouleurTexte(Plage::bloc(1, 1, 1, 6), Noir);
    G1->definirCouleurFond(Plage::bloc(2, 1, 7, 6), Blanc);
    G1->definirCouleurTexte(Plage::bloc(2, 1, 7, 6), Noir);
    int col = premiere;
    int ligne = 1;
    // Days fill one row from `premiere` onwards and wrap to column 1 of the next row after
    // Saturday.
    for (int j = 1; j <= jours; ++j) {
        G1->definirTexte(col, ligne, QString::number(j));
        // The chosen day is drawn in red and made active, so Enter picks it.
        if (j == JourChoisi) {
            G1->definirCouleurFond(Plage::cellule(col, ligne), Rouge);
            G1->definirCouleurTexte(Plage::cellule(col, ligne), Blanc);
            G1->definirCelluleActive(col, ligne);
        }
        if (++col > 7) {
            col = 1;
            ++ligne;
        }
    }
}

void Cale::init()
{
    // Reads the month from the selector of the visible layout. Names are compared after
    // TexteUtile, and no match leaves MoisAffiche as it was.
    const QString texte = Chk->isChecked() ? Ldm2->currentText() : (LDM->currentItem() ? LDM->currentItem()->text()
                                                                                        : QString());
    for (int m = 0; m < 12; ++m) {
        if (TexteUtile(TablesMois.NomsMois[m]) == TexteUtile(texte)) {
            MoisAffiche = m + 1;
            break;
        }
    }
    // The year always comes from Lda2, whatever the layout. This works because every change to Lda
    // is copied into Lda2.
    AnneeAffichee = NombreDe(Lda2->currentText());
}

// ---- Picking --------------------------------------------------------------------------------------

void Cale::transfr()
{
    const int col = G1->colonneActive();
    const int ligne = G1->ligneActive();
    // The header row and the blank cells outside the month give no text, so nothing happens.
    const QString jour = ligne >= 1 ? G1->texte(col, ligne) : QString();
    if (jour.isEmpty())
        return;
    init();
    // Day and month are padded to two digits, so day 7 of month 3 gives "07/03/" followed by the
    // year.
    const QString courte = QStringLiteral("%1/%2/%3")
                               .arg(NombreDe(jour), 2, 10, QChar(u'0'))
                               .arg(MoisAffiche, 2, 10, QChar(u'0'))
                               .arg(AnneeAffichee);
    CalendrierDateChoisie = CalendrierDateLongue ? DateEnLettres(courte) : courte;
    // After a selector change, the window stays open: the day in the active cell becomes the
    // chosen one and the month is redrawn.
    if (ChangementSelecteur == 1) {
        JourChoisi = NombreDe(jour);
        ecri();
        return;
    }
    // The short form is handed to InscrireDateCalendrier even when CalendrierDateChoisie holds the
    // long one.
    accept();
    InscrireDateCalendrier(courte);
}

void Cale::G1_Click(int Col, int Row)
{
    // Clicks on the header row or outside the day columns are ignored.
    if (Col < 1 || Row < 1)
        return;
    ChangementSelecteur = 0;
    transfr();
}

void Cale::G1_MouseMove(const QPoint& pos)
{
    setCursor(Qt::ArrowCursor);
    const QPoint c = G1->celluleSous(pos);
    // The active cell follows the pointer over day cells only, so blank cells never become the
    // cell Enter picks.
    if (c.x() >= 1 && c.y() >= 1 && !G1->texte(c.x(), c.y()).isEmpty())
        G1->definirCelluleActive(c.x(), c.y());
}

void Cale::selecteur_Click(QWidget* Selecteur)
{
    // The twin selector takes the same entry.
    if (Selecteur == LDM)
        Ldm2->setCurrentIndex(LDM->currentRow());
    else if (Selecteur == Ldm2)
        LDM->setCurrentRow(Ldm2->currentIndex());
    else if (Selecteur == Lda)
        Lda2->setCurrentIndex(Lda->currentRow());
    else if (Selecteur == Lda2)
        Lda->setCurrentRow(Lda2->currentIndex());
    // Marks the following transfr as a selector change, so it redraws instead of closing.
    ChangementSelecteur = 1;
    init();
    ecri();
    transfr();
}

void Cale::Chk_MouseUp()
{
    // The parameter buffer changes first, so this opening follows the choice whether or not it is
    // written to the file.
    TamponParametres.fixerEntier(Parametres::CalendrierRestreint, Chk->isChecked() ? 1 : 0);
    // The layout still changes for this opening when keeping it fails. A
    // display choice: a competition that is locked or only read keeps it in
    // memory only.
    if (!CompetitionVerrouillee && !CompetitionLectureSeule)
        Etape([] { Fichiers::Ecrire(NumeroFichier::Para, 1, TamponParametres); });
    Laffich();
}

void Cale::xpb_Click()
{
    // With no initial date, datjour falls back to today.
    CalendrierDateInitiale.clear();
    datjour();
}

void AfficherCale(QWidget* appelant)
{
    // A new window is built for each opening.
    ExecuterModal(new Cale(appelant));
}
