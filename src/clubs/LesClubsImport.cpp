// The club register's import panel: a folder, a competition of that folder
// and some of its club cards, copied into the open competition's register.
// The other competition's register is only read: choosing a competition
// without one creates nothing there.

#include "clubs/LesClubs.h"

#include "clubs/EtapeClubs.h"
#include "core/Dialogues.h"
#include "core/Dossiers.h"
#include "core/Etat.h"
#include "core/Gardes.h"
#include "core/Textes.h"
#include "platform/Grille.h"
#include "platform/Images.h"
#include "platform/ListeDossiers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>

namespace {

// Appended to a competition's name before comparing it with DossierCompetition, so that LT_Click
// can tell when the chosen competition is the open one.
const QString Suffixe = QStringLiteral("~KVX");

// The register of a competition of a folder.
QString RegistreDe(const QString& dossier, const QString& competition)
{
    // The path is the folder, the competition's name passed through AjusterExtension, then
    // "LesClubs": folder "D" and competition "X" give "D/" + AjusterExtension("X", 1) +
    // "/LesClubs".
    return dossier + u'/' + AjusterExtension(competition, 1) + QStringLiteral("/LesClubs");
}

} // namespace

void LesClubs::construireImport()
{
    CadI = new QGroupBox(QStringLiteral("Importer des fiches de clubs"), this);
    CadI->setObjectName(QStringLiteral("CadI"));
    CadI->setAutoFillBackground(true);
    CadI->setStyleSheet(StyleCadreFlottant(QStringLiteral("CadI")));
    auto* g = new QGridLayout(CadI);
    BtClose = new QPushButton(CadI);
    BtClose->setObjectName(QStringLiteral("BtClose"));
    BtClose->setToolTip(QStringLiteral(" Fermer "));
    BtClose->setIcon(IconeStandard(QStyle::SP_DialogCloseButton));
    BtClose->setAutoDefault(false);
    g->addWidget(BtClose, 0, 2, Qt::AlignRight);
    g->addWidget(new QLabel(QStringLiteral("Dossiers"), CadI), 1, 0);
    LbT = new QLabel(QStringLiteral("Compétitions"), CadI);
    LbT->setObjectName(QStringLiteral("LbT"));
    g->addWidget(LbT, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Clubs engagés ou pressentis"), CadI), 1, 2);
    lesrep = new ListeDossiers(CadI);
    lesrep->setObjectName(QStringLiteral("lesrep"));
    LT = new QListWidget(CadI);
    LT->setObjectName(QStringLiteral("LT"));
    LF = new QListWidget(CadI);
    LF->setObjectName(QStringLiteral("LF"));
    LF->setSelectionMode(QAbstractItemView::ExtendedSelection);
    g->addWidget(lesrep, 2, 0);
    g->addWidget(LT, 2, 1);
    g->addWidget(LF, 2, 2);
    Drive1 = new ListeLecteurs(CadI);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    g->addWidget(Drive1, 3, 0);
    LbInf = new QLabel(CadI);
    LbInf->setObjectName(QStringLiteral("LbInf"));
    LbInf->setWordWrap(true);
    g->addWidget(LbInf, 3, 1, 2, 1);
    auto* boutons = new QHBoxLayout;
    // The toolbar buttons 15 and 16 are placed in this panel's layout, so they show and hide with
    // it.
    boutons->addWidget(bt[15]);
    boutons->addWidget(bt[16]);
    g->addLayout(boutons, 3, 2);
    // Size and place are given in twips and turned into pixels through G1's own conversion; the
    // panel stays hidden until it is shown.
    CadI->resize(G1->enPixels(10500), G1->enPixels(5200));
    CadI->move(0, G1->enPixels(1600));
    CadI->hide();
}

void LesClubs::brancherImport()
{
    // Closing only hides the panel: the folder, the lists and ImportPret stay as they were for the
    // next showing.
    connect(BtClose, &QPushButton::clicked, CadI, &QWidget::hide);
    connect(Drive1, &ListeLecteurs::changement, this, [this] { Drive1_Change(); });
    connect(lesrep, &ListeDossiers::change, this, [this] { lesrep_Click(); });
    connect(LT, &QListWidget::itemSelectionChanged, this, [this] { LT_Click(); });
    connect(LF, &QListWidget::itemSelectionChanged, this, [this] { LF_Click(); });
}

void LesClubs::LbInf_Texte(const QString& Texte, bool Bleu)
{
    LbInf->setText(Texte);
    // Blue only for the ready-to-transfer message in LF_Click; every warning and refusal is red.
    LbInf->setStyleSheet(Bleu ? QStringLiteral("color: rgb(0, 0, 255);") : QStringLiteral("color: rgb(255, 0, 0);"));
}

void LesClubs::Drive1_Change()
{
    // When SuivreLecteur returns false the folder list is left alone and nothing is refilled.
    if (!SuivreLecteur(*Drive1, *lesrep))
        return;
    lesrep_Click();
}

void LesClubs::lesrep_Click()
{
    DossierImport = lesrep->path();
    {
        // The clubs are cleared with signals blocked so LF_Click does not run on a half-emptied
        // list; they belong to the competition about to disappear from LT.
        const QSignalBlocker b(LF);
        LF->clear();
    }
    remplT();
}

void LesClubs::remplT()
{
    {
        // Blocked so that clearing and refilling LT does not fire LT_Click for each change; the
        // lists are refilled as a whole below.
        const QSignalBlocker b(LT);
        LT->clear();
        LT->addItems(CompetitionsDuDossier(DossierImport));
    }
    // A new list of competitions means no clubs are chosen yet, so a transfer is no longer ready.
    ImportPret = false;
    if (LT->count() == 0)
        LbInf_Texte(QStringLiteral("Sélectionnez un dossier dans lequel des compétitions ont été créées svp."), false);
    else if (LT->selectedItems().isEmpty())
        LbInf_Texte(QStringLiteral("Sélectionnez une compétition dans la liste du milieu svp."), false);
}

void LesClubs::LT_Click()
{
    const QList<QListWidgetItem*> choisie = LT->selectedItems();
    if (choisie.isEmpty() || choisie.first()->text().isEmpty())
        return;
    const QString nom = choisie.first()->text();
    {
        const QSignalBlocker b(LF);
        LF->clear();
        QVector<QByteArray> fiches;
        // The other competition's register is only read here. Each club keeps its 1-based record
        // number in Qt::UserRole, so bt15_Click can find the card again in a fresh read of that
        // register.
        EtapeClubs([&] { fiches = LireRegistreClubs(RegistreDe(DossierImport, nom)); });
        for (int r = 0; r < fiches.size(); ++r) {
            FicheClub f;
            DecoderEnregistrement(f, fiches[r]);
            auto* item = new QListWidgetItem(TexteUtile(f.NomClub));
            item->setData(Qt::UserRole, r + 1);
            LF->addItem(item);
        }
    }
    // LF was just rebuilt with nothing selected, so any earlier readiness is dropped.
    ImportPret = false;
    // The check for the same competition comes first, so it wins over the "no card found" message
    // even when that register is empty.
    if (nom + Suffixe == DossierCompetition)
        LbInf_Texte(QStringLiteral("Attention, l'origine et la destination des fiches sont identiques !!  (Il s'agit de "
                                   "la même compétition \"")
                        + NomCompetition + QStringLiteral("\")"),
                    false);
    else if (LF->count() == 0)
        LbInf_Texte(QStringLiteral("Aucune fiche de club n'a été trouvée dans cette compétition.  (") + nom
                        + QStringLiteral(")"),
                    false);
    else if (LF->selectedItems().isEmpty())
        LbInf_Texte(QStringLiteral("Sélectionnez un ou plusieurs clubs dans la liste située à droite svp."), false);
}

void LesClubs::LF_Click()
{
    const int n = static_cast<int>(LF->selectedItems().size());
    // A message needs a club list, a selection and a chosen competition; otherwise the label keeps
    // its last text.
    if (LF->count() == 0 || n == 0 || LT->selectedItems().isEmpty())
        return;
    // One club names its card ("la fiche de <name>"); three give "les 3 fiches des clubs
    // sélectionnés".
    const QString s = n == 1 ? QStringLiteral("la fiche de ") + LF->selectedItems().first()->text()
                             : QStringLiteral("les %1 fiches des clubs sélectionnés").arg(n);
    LbInf_Texte(QStringLiteral("Cliquez sur \"Appliquer\" pour transférer ") + s + QStringLiteral(" depuis \"")
                    + LT->selectedItems().first()->text() + QStringLiteral("\" vers \"") + NomCompetition
                    + QStringLiteral("\""),
                true);
    ImportPret = true;
}

void LesClubs::bt15_Click()
{
    if (!ImportPret) {
        // A refusal repeats the panel's red message, which says what is still missing.
        MsgBox(QStringLiteral("Impossible de transférer !!") + CRLF + CRLF + LbInf->text());
        return;
    }
    DossierImport = lesrep->path();
    QVector<QByteArray> source;
    // The source register is read again instead of reusing what LT_Click read, so the transfer
    // takes the cards as the disk holds them now.
    EtapeClubs([&] { source = LireRegistreClubs(RegistreDe(DossierImport, LT->selectedItems().first()->text())); });
    // The selected cards, in the list's order.
    QVector<QByteArray> fiches;
    for (int i = 0; i < LF->count(); ++i) {
        const QListWidgetItem* item = LF->item(i);
        const int r = item->data(Qt::UserRole).toInt();
        // A record number beyond the fresh read's size (the source lost cards meanwhile) is
        // skipped rather than read out of range.
        if (item->isSelected() && r >= 1 && r <= source.size())
            fiches.append(source[r - 1]);
    }
    ImportC(fiches);
}

void LesClubs::ImportC(const QVector<QByteArray>& Fiches)
{
    // Nothing is written when AutoriserModification refuses, not even the card shown.
    if (!AutoriserModification())
        return;
    // The card shown keeps its changes, as when the list moves.
    if (CarteModifiee && NumeroClubAffiche >= 1)
        Puter(NumeroClubAffiche);
    EtapeClubs([&] {
        // The guard is tied to m_vues, what this window has seen of the cards on the disk, for as
        // long as the import writes.
        const EcrituresPropres propres(m_vues);
        ImporterFichesClubs(registre(), Fiches);
    });
    // The list is rebuilt with the new clubs, then the card that was shown comes back, or the
    // first of the list.
    RemplL();
    reprendreCarte();
    actualiserBoutons();
}
