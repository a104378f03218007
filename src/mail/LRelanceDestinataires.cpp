// The letters window: the recipients panel, its competitions, its grid of
// clubs and the count of the recipients chosen.

#include "mail/LRelance.h"

#include "core/Chemins.h"
#include "core/Etat.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "mail/ClubsLettres.h"
#include "core/Etape.h"
#include "platform/Ecrans.h"
#include "platform/Grille.h"
#include "platform/OutilsGrille.h"
#include "platform/TexteRiche.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// Upper bound on the recipient grid's rows. construireListe sizes the grid to it before writing,
// so rows need not be added one by one, then trims it to the rows written. Cards past the bound
// are left out.
constexpr int LignesMax = 40000;
constexpr qint32 RougeClair = 255;   // colour 12 of the 16-colour palette

} // namespace

// Builds the recipients panel hidden and lays it out for no competition. BtR[5] and BTF[1] are
// used here but not made here, so they must exist before this runs: BtR[5] is moved onto the panel
// and the loop connects all three BTF buttons.
void LRelance::construireDestinataires()
{
    CadJ = new QFrame(this);
    CadJ->setObjectName(QStringLiteral("CadJ"));
    CadJ->setFrameShape(QFrame::Panel);
    CadJ->setFrameShadow(QFrame::Raised);
    CadJ->setAutoFillBackground(true);
    CadJ->hide();

    Lab = new QLabel(QStringLiteral(" Destinataires"), CadJ);
    Lab->setObjectName(QStringLiteral("Lab"));
    Lab->setAutoFillBackground(true);
    QPalette p = Lab->palette();
    p.setColor(QPalette::Window, QColor(0, 0, 128));
    p.setColor(QPalette::WindowText, Qt::white);
    Lab->setPalette(p);
    Lab->installEventFilter(this);
    Lab2 = new QLabel(CadJ);
    Lab2->setObjectName(QStringLiteral("Lab2"));
    Lab2->installEventFilter(this);

    Label3 = new QLabel(QStringLiteral("Sélectionnez le ou les compétitons ainsi qu le ou les clubs concernés dans les "
                                       "listes ci-dessous"),
                        CadJ);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setWordWrap(true);

    LT = new QListWidget(CadJ);
    LT->setObjectName(QStringLiteral("LT"));
    // Each click toggles one competition. Every selection change rebuilds the grid through
    // LT_MouseUp, so signals must be blocked while the list is changed in bulk.
    LT->setSelectionMode(QAbstractItemView::MultiSelection);
    connect(LT, &QListWidget::itemSelectionChanged, this, &LRelance::LT_MouseUp);
    LT->viewport()->installEventFilter(this);

    l = new Grille(CadJ);
    l->setObjectName(QStringLiteral("l"));
    // Column 1 holds the club name and column 2 the competition. Hidden column 3 holds the card's
    // number in its competition, which clubsDesLignes and ChKL_MouseUp read to find the card again
    // after the grid is sorted.
    l->definirNombreColonnes(3);
    l->definirNombreLignes(0);
    l->afficherEntetesLignes(false);
    l->definirTexte(1, 0, QStringLiteral("  Clubs"));
    l->definirTexte(2, 0, QStringLiteral("Compétitions"));
    l->masquerColonne(3, true);
    l->definirLectureSeule(true);
    l->definirModeSelection(ModeSelection::LignesMultiples);
    l->definirLargeurColonne(1, 2200);
    l->definirLargeurColonne(2, 2400);
    connect(l, &Grille::sourisEnfoncee, this, [this](int bouton, int, const QPoint&) {
        // A press of button 2 selects every row.
        if (bouton == 2)
            l->selectionnerToutesLignes(true);
    });
    connect(l, &Grille::sourisRelachee, this, [this](int, int, const QPoint&) { l_MouseUp(); });

    ChKL = new QCheckBox(QStringLiteral("Les participants uniquement"), CadJ);
    ChKL->setObjectName(QStringLiteral("ChKL"));
    ChKL->setToolTip(QStringLiteral(" Sélectionne les clubs ayant accepté l'invitation  "));
    connect(ChKL, &QCheckBox::clicked, this, &LRelance::ChKL_MouseUp);

    Doublons = new QPushButton(QStringLiteral("Doublons"), CadJ);
    Doublons->setObjectName(QStringLiteral("Doublons"));
    Doublons->setToolTip(QStringLiteral(" Ne supprime pas réellement les clubs mais les enlève simplement de la liste  "));
    Doublons->setAutoDefault(false);
    Doublons->hide();
    connect(Doublons, &QPushButton::clicked, this, &LRelance::Doublons_Click);

    Lbd = new QLabel(CadJ);
    Lbd->setObjectName(QStringLiteral("Lbd"));

    BtR[5]->setParent(CadJ);
    BTF[2] = new QPushButton(QStringLiteral("X"), CadJ);
    BTF[2]->setObjectName(QStringLiteral("BTF_2"));
    BTF[2]->setToolTip(QStringLiteral(" Fermer "));
    BTF[0] = new QPushButton(QStringLiteral("X"), this);
    BTF[0]->setObjectName(QStringLiteral("BTF_0"));
    BTF[0]->setToolTip(QStringLiteral(" Fermer "));
    BTF[0]->hide();
    for (int i = 0; i < 3; ++i)
        connect(BTF[i], &QPushButton::clicked, this, [this, i] { BTF_Click(i); });
    ajusterPanneau(0);
}

// The panel's controls placed for the grid's width.
void LRelance::ajusterPanneau(int nbCompetitions)
{
    // All sizes are in twips, turned into pixels by tw. Column 1 is first put back to 2200 so that
    // enPlus measures only what the longest name adds. For example, a column widened to 2700 gives
    // enPlus 500, and with one competition the grid is tw(2900) plus the scroll bar.
    const int marge = tw(120);
    // A club name longer than its column widens the column and the panel.
    l->definirLargeurColonne(1, 2200);
    const int enPlus = ElargirColonneAuTexte(*l, 1) - 2200;
    const int largeurGrille = tw((nbCompetitions < 2 ? 2400 : 5000) + enPlus) + l->verticalScrollBar()->sizeHint().width();
    // The panel is never narrower than tw(3200), even with no competition or club listed.
    const int largeur = qMax(marge + largeurGrille + tw(400), tw(3200));
    int y = 0;
    Lab->setGeometry(0, 0, largeur + tw(50), Lab->sizeHint().height() + 4);
    y += Lab->height() + 4;
    Label3->setGeometry(marge, y, largeur - 2 * marge, Label3->heightForWidth(largeur - 2 * marge));
    y += Label3->height() + 4;
    LT->setGeometry(marge, y, largeur - 2 * marge, tw(1500));
    y += LT->height() + 6;
    // The grid sizes itself for 17 rows and its columns; the controls below
    // it follow the room it takes.
    l->move(marge, y);
    l->definirLignesAffichees(17);
    l->definirColonnesAffichees(nbCompetitions < 2 ? 1 : 2);
    // The grid keeps the larger of the width it gave itself for its shown columns and the width
    // the names need.
    l->resize(qMax(l->width(), largeurGrille), l->height());
    y += l->height() + 6;
    ChKL->setGeometry(marge, y, largeur - 2 * marge, ChKL->sizeHint().height());
    y += ChKL->height() + 4;
    Doublons->setGeometry(marge, y, Doublons->sizeHint().width(), Doublons->sizeHint().height());
    // The count takes the whole line when the duplicates button is hidden.
    const int gaucheCompte = Doublons->isVisibleTo(CadJ) ? marge + Doublons->width() + 8 : marge;
    Lbd->setGeometry(gaucheCompte, y, largeur - marge - gaucheCompte, Doublons->height());
    y += Doublons->height() + 6;
    Lab2->setGeometry(0, y, largeur, 6);
    y += 6;
    CadJ->resize(largeur, y);
    // The close button and BtR[5] sit on the title strip, right-aligned from the panel's width,
    // and are raised above the label that fills that strip.
    BTF[2]->setGeometry(largeur - tw(100) - 24, 2, 22, Lab->height() - 4);
    BtR[5]->setGeometry(BTF[2]->x() - tw(50) - 24, 2, 22, Lab->height() - 4);
    BTF[2]->raise();
    BtR[5]->raise();
    // The panel is kept inside the window: when its right edge passes the window's width, it is
    // moved left so that it ends tw(300) short of that edge.
    const int W = width();
    if (CadJ->x() + CadJ->width() > W)
        CadJ->move(W - CadJ->width() - tw(300), CadJ->y());
}

// ---- Competitions ---------------------------------------------------------------------

void LRelance::listerCompetitions()
{
    // The names come from the main window's list "fichier" when that window exists. Otherwise they
    // are the folders whose names end in "~KVX" (in any case), with those four characters cut off:
    // a folder "Ete~KVX" lists as "Ete".
    QStringList noms;
    QWidget* accueil = EcranExistant(QStringLiteral("frmForm"));
    if (auto* fichier = accueil ? accueil->findChild<QListWidget*>(QStringLiteral("fichier")) : nullptr) {
        for (int i = 0; i < fichier->count(); ++i)
            noms << fichier->item(i)->text();
    } else {
        // Without the main window: the competitions of the folder.
        const QStringList dossiers = QDir(DossierCourant).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& d : dossiers)
            if (d.toUpper().endsWith(QStringLiteral("~KVX")))
                noms << d.chopped(4);
    }
    {
        // The blocker keeps clear() from firing LT_MouseUp on a list that is being emptied. The
        // grid is emptied with it, so no stale rows remain.
        const QSignalBlocker bloque(LT);
        LT->clear();
        l->definirNombreLignes(0);
    }
    LT->addItems(noms);
    const int ouverte = static_cast<int>(noms.indexOf(NomCompetition));
    // Selecting the open competition fires itemSelectionChanged, which builds the grid. With no
    // match, LT_MouseUp is called directly so the empty grid is still counted.
    if (!noms.isEmpty() && ouverte >= 0)
        LT->item(ouverte)->setSelected(true);   // builds the list
    else
        LT_MouseUp();
}

void LRelance::LT_MouseUp()
{
    // Rows are recorded by club before the rebuild, because the rebuild and its sort give clubs
    // new row numbers.
    const EtatsLignes avant = memoriserLignes();
    construireListe();
    restaurerLignes(avant);
    Compter();
}

void LRelance::ActualiserDestinataires()
{
    // The rebuild happens only when a club register changed on the disk since the grid was built,
    // and never during a load.
    if (ChargementEnCours || !m_vues.nouvelles())
        return;
    const EtatsLignes avant = memoriserLignes();
    // The states of the previous and next buttons are kept because Compter disables both.
    const bool precedent = AvAp[0]->isEnabled();
    const bool suivant = AvAp[1]->isEnabled();
    const int courant = DestinataireCourant;
    Etape([&] { construireListe(); });
    restaurerLignes(avant);
    // The recipient shown keeps its row wherever the grid put it; a club
    // no longer in the register is no recipient shown.
    const QVector<int> lignes = lignesActuelles(avant.lignes);
    // A shown recipient whose club is gone, or an index out of range, gives 0, and then the
    // buttons stay disabled.
    DestinataireCourant = courant >= 1 && courant < lignes.size() ? lignes[courant] : 0;
    Compter();
    if (DestinataireCourant >= 1) {
        // A button is enabled again only if it was enabled before and at least two recipients
        // remain.
        AvAp[0]->setEnabled(precedent && NbDestinataires >= 2);
        AvAp[1]->setEnabled(suivant && NbDestinataires >= 2);
    }
}

void LRelance::construireListe()
{
    // The grid is the cards as the disk holds them now.
    m_vues.aJour();
    SuspensionAffichage suspension(*l);
    // The grid is sized to the bound here and trimmed to the rows written further down.
    l->definirNombreLignes(LignesMax);
    int lignes = 0;
    int competitions = 0;
    FichesDesDestinataires fiches;
    for (int i = 0; i < LT->count(); ++i) {
        if (!LT->item(i)->isSelected())
            continue;
        ++competitions;
        const QString competition = TexteUtile(LT->item(i)->text());
        // A missing folder is reported and skipped, but it is already counted in competitions,
        // which sets the column count and whether Doublons is shown.
        if (!DossierExiste(CheminReel(DossierCourant, competition + QStringLiteral("~KVX")))) {
            MsgBox(QStringLiteral("Le dossier de la compétition \"") + competition
                       + QStringLiteral("\" est introuvable."),
                   Icone::Exclamation, Boutons::Ok, TitreProgramme);
            continue;
        }
        const qint64 n = fiches.nombre(competition);
        // Cards are numbered from 1 to n, and that number is what column 3 stores.
        for (qint64 k = 1; k <= n && lignes < LignesMax; ++k) {
            ++lignes;
            l->definirTexte(1, lignes, TexteUtile(fiches.fiche(competition, k).NomClub));
            l->definirTexte(2, lignes, competition);
            l->definirTexte(3, lignes, QString::number(k));
        }
    }
    l->definirNombreLignes(lignes);
    // Every row is shown again after a rebuild. Rows hidden before come back only through
    // restaurerLignes.
    for (int r = 1; r <= lignes; ++r)
        l->masquerLigne(r, false);
    l->effacerSelection();
    // The sort on column 1, ascending, puts the rows in name order, so a row's number no longer
    // follows card order.
    if (lignes > 0)
        l->trier(Plage::tout(), {CleTri{1, true}});
    // Duplicates across competitions are only possible with more than one competition selected.
    Doublons->setVisible(competitions > 1);
    ajusterPanneau(competitions);
}

QVector<LRelance::ClubDeLigne> LRelance::clubsDesLignes() const
{
    // Each club's rank is its position among the rows of the same competition and name, ordered by
    // card number and then by row. For example, two "AS LYON" cards numbered 4 and 9 get ranks 0
    // and 1. Index 0 of the result stays default.
    const int n = l->nombreLignes();
    QVector<ClubDeLigne> clubs(n + 1);
    QHash<QString, QVector<QPair<qint64, int>>> homonymes;
    for (int r = 1; r <= n; ++r) {
        ClubDeLigne& c = clubs[r];
        c.competition = l->texte(2, r);
        c.numero = static_cast<qint64>(ValeurNumerique(l->texte(3, r)));
        c.nom = TexteUtile(l->texte(1, r)).toUpper();
        homonymes[c.competition + QChar(0x1F) + c.nom].append({c.numero, r});
    }
    for (QVector<QPair<qint64, int>>& lignes : homonymes) {
        std::sort(lignes.begin(), lignes.end());
        for (int k = 0; k < lignes.size(); ++k)
            clubs[lignes[k].second].rang = k;
    }
    return clubs;
}

QVector<int> LRelance::lignesActuelles(const QVector<ClubDeLigne>& avant) const
{
    // A club is matched in three tries. First, the same number with the same name. Next, the same
    // name and rank, for when a card before it was deleted: "ETOILE", once card 5, is now card 4.
    // Last, the same number under a new name. The last try is allowed only when the competition's
    // count is unchanged and the new name was not already a club before, so a card is never taken
    // for a renamed one when it may be another card.
    const QVector<ClubDeLigne> maintenant = clubsDesLignes();
    const QChar sep(0x1F);
    QHash<QString, int> parNumero, parNom, nombreMaintenant, nombreAvant;
    QSet<QString> nomsAvant;
    for (int r = 1; r < maintenant.size(); ++r) {
        const ClubDeLigne& c = maintenant[r];
        parNumero.insert(c.competition + sep + QString::number(c.numero), r);
        parNom.insert(c.competition + sep + c.nom + sep + QString::number(c.rang), r);
        ++nombreMaintenant[c.competition];
    }
    for (int r = 1; r < avant.size(); ++r) {
        nomsAvant.insert(avant[r].competition + sep + avant[r].nom);
        ++nombreAvant[avant[r].competition];
    }
    QVector<int> lignes(avant.size(), 0);
    for (int r = 1; r < avant.size(); ++r) {
        const ClubDeLigne& c = avant[r];
        // Rows start at 1, so a value of 0 from the hash means no match.
        const int memeNumero = parNumero.value(c.competition + sep + QString::number(c.numero));
        if (memeNumero && maintenant[memeNumero].nom == c.nom)
            lignes[r] = memeNumero;
        else if (const int memeNom = parNom.value(c.competition + sep + c.nom + sep + QString::number(c.rang)))
            lignes[r] = memeNom;
        else if (memeNumero && nombreMaintenant.value(c.competition) == nombreAvant.value(c.competition)
                 && !nomsAvant.contains(c.competition + sep + maintenant[memeNumero].nom))
            lignes[r] = memeNumero;
    }
    return lignes;
}

// The row numbers kept here refer to the grid as it is now, so this must be called before the grid
// is rebuilt.
LRelance::EtatsLignes LRelance::memoriserLignes() const
{
    EtatsLignes e;
    e.lignes = clubsDesLignes();
    for (int r : l->lignesSelectionnees())
        e.selectionnees.insert(r);
    for (int r = 1; r <= l->nombreLignes(); ++r)
        if (l->ligneMasquee(r))
            e.masquees.insert(r);
    return e;
}

void LRelance::restaurerLignes(const EtatsLignes& etats)
{
    SuspensionAffichage suspension(*l);
    // Rows whose club cannot be found are dropped. Each remaining row has its hidden and chosen
    // states carried to its new row.
    const QVector<int> lignes = lignesActuelles(etats.lignes);
    QSet<int> masquees;
    QVector<int> choisies;
    for (int r = 1; r < lignes.size(); ++r) {
        if (!lignes[r])
            continue;
        if (etats.masquees.contains(r))
            masquees.insert(lignes[r]);
        if (etats.selectionnees.contains(r))
            choisies.append(lignes[r]);
    }
    // Every row is set explicitly, so hidden states from before the rebuild do not linger on other
    // clubs.
    for (int r = 1; r <= l->nombreLignes(); ++r)
        l->masquerLigne(r, masquees.contains(r));
    std::sort(choisies.begin(), choisies.end());
    l->effacerSelection();
    l->selectionnerLignes(choisies, true);
}

// ---- Counting ----------------------------------------------------------------------------

void LRelance::l_MouseUp()
{
    // The grid is refreshed before the selection is read. When the user stops at the question
    // about unsaved changes, the template is not reloaded and only the count is updated.
    ActualiserDestinataires();
    if (ConfirmerAbandon())
        NbSel();
    else
        Compter();
}

void LRelance::NbSel()
{
    Recharger();
    Compter();
}

void LRelance::Compter()
{
    NbDestinataires = static_cast<int>(l->lignesSelectionnees().size());
    // Every count disables both navigation buttons. ActualiserDestinataires turns them back on
    // where it can.
    AvAp[0]->setEnabled(false);
    AvAp[1]->setEnabled(false);
    Lbn->setText(QString::number(NbDestinataires));
    QPalette p = Lbd->palette();
    if (NbDestinataires < 1) {
        Lbd->setText(QStringLiteral("Aucun destinataire n'est sélectionné"));
        p.setColor(QPalette::WindowText, CouleurQt(RougeClair));
    } else {
        Lbd->setText(QString::number(NbDestinataires) + QStringLiteral(" destinataire(s) sélectionné(s)"));
        p.setColor(QPalette::WindowText, Qt::black);
    }
    Lbd->setPalette(p);
    majAfficherFusion();
}

void LRelance::ChKL_MouseUp()
{
    ActualiserDestinataires();
    // The template is reloaded: unsaved changes are asked about first.
    if (!ConfirmerAbandon()) {
        // The click has already toggled the box, so toggling it back undoes the click when the
        // user stops.
        ChKL->setChecked(!ChKL->isChecked());
        return;
    }
    // The selection is cleared first, so unchecking the box leaves no club chosen.
    l->effacerSelection();
    if (ChKL->isChecked()) {
        FichesDesDestinataires fiches;
        QVector<int> participants;
        for (int r = 1; r <= l->nombreLignes(); ++r) {
            const FicheClub f = fiches.fiche(l->texte(2, r), static_cast<qint64>(ValeurNumerique(l->texte(3, r))));
            // The reply is trimmed and put in capitals, so " oui " counts as a participant.
            if (TexteUtile(f.Reponse).toUpper() == QStringLiteral("OUI"))
                participants.append(r);
        }
        l->selectionnerLignes(participants, true);
    }
    NbSel();
}

void LRelance::Doublons_Click()
{
    ActualiserDestinataires();
    SuspensionAffichage suspension(*l);
    // Of the rows of one name, all but the last in grid order are hidden.
    const int n = l->nombreLignes();
    QVector<QString> noms(n + 1);
    QHash<QString, int> derniere;
    for (int i = 1; i <= n; ++i) {
        noms[i] = TexteUtile(l->texte(1, i)).toUpper();
        derniere.insert(noms[i], i);
    }
    for (int i = 1; i <= n; ++i)
        if (derniere.value(noms[i]) > i)
            l->masquerLigne(i, true);
}
