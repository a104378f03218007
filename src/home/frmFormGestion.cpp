// The file operations panel of the main window: copy, move, rename,
// duplicate or delete a competition folder.

#include "home/frmForm.h"

#include "core/Aide.h"
#include "core/Chemins.h"
#include "core/Competition.h"
#include "core/Dialogues.h"
#include "core/Dossiers.h"
#include "core/Etat.h"
#include "core/Gardes.h"
#include "core/Textes.h"
#include "home/Competitions.h"
#include "core/Etape.h"
#include "platform/ListeDossiers.h"
#include "platform/Sablier.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace {

// A path counts as a competition when its last four characters, in capitals, read "~KVX":
// "/data/Open~kvx" gives true, "/data/Open" gives false and so does any path shorter than four
// characters. The panel uses it both for the origin (what may be acted on) and for the destination
// (which must not be a competition).
bool estCompetition(const QString& chemin)
{
    return chemin.right(4).toUpper() == QLatin1String("~KVX");
}

} // namespace

// Builds the panel hidden inside the main panel, in three grid columns: origin, destination, then
// the operations with their name field and apply button. The signals are connected only at the
// end, once every control exists, because handlers such as Permi read controls from all three
// columns.
void frmForm::construireGestion()
{
    auto* p = new QFrame(CadR[0]);
    CadCop = p;
    p->setObjectName(QStringLiteral("CadCop"));
    p->setFrameShape(QFrame::StyledPanel);
    p->setAutoFillBackground(true);
    p->hide();
    auto* g = new QGridLayout(p);
    g->setContentsMargins(14, 8, 14, 10);
    g->setHorizontalSpacing(14);

    Lbn = new QLabel(p);
    Lbn->setObjectName(QStringLiteral("Lbn"));
    QFont ft = Lbn->font();
    ft.setPointSize(ft.pointSize() + 6);
    ft.setBold(true);
    Lbn->setFont(ft);
    Lbn->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
    auto* haut = new QHBoxLayout;
    haut->addWidget(Lbn, 1);
    XpC = new QPushButton(QStringLiteral("Aide"), p);
    XpC->setObjectName(QStringLiteral("XpC"));
    XpC->setAutoDefault(false);
    haut->addWidget(XpC);
    // Index 2 is the close picture of this panel in Btim.
    QAbstractButton* fermer = boutonFermer(p, 2);
    haut->addWidget(fermer);
    g->addLayout(haut, 0, 0, 1, 3);

    // Each column gets a green valid mark and a red invalid mark side by side; marquer later shows
    // exactly one of the two.
    auto marques = [this, p](int k, QHBoxLayout* l) {
        lbvv[k] = new QLabel(QStringLiteral("✔"), p);
        lbvv[k]->setObjectName(QStringLiteral("lbvv%1").arg(k));
        lbvv[k]->setStyleSheet(QStringLiteral("color: rgb(0, 150, 0); font-weight: bold;"));
        lbvv[k]->setToolTip(QStringLiteral("Choix valable"));
        lbv[k] = new QLabel(QStringLiteral("✘"), p);
        lbv[k]->setObjectName(QStringLiteral("lbv%1").arg(k));
        lbv[k]->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0); font-weight: bold;"));
        lbv[k]->setToolTip(QStringLiteral("Choix non valable"));
        l->addWidget(lbvv[k]);
        l->addWidget(lbv[k]);
        l->addStretch(1);
    };
    // Column k holds its title Label2[indexLabel], its two marks, a drive list Lect[k] and a
    // folder list Repe[k]. The origin uses Label2[5] and the destination Label2[0]; Permi hides
    // Label2[0] together with the destination column for the operations other than copy and move.
    auto colonne = [&](int k, const QString& titre, int indexLabel) {
        auto* v = new QVBoxLayout;
        auto* t = new QHBoxLayout;
        Label2[indexLabel] = new QLabel(titre, p);
        QFont fb = Label2[indexLabel]->font();
        fb.setBold(true);
        Label2[indexLabel]->setFont(fb);
        t->addWidget(Label2[indexLabel]);
        marques(k, t);
        v->addLayout(t);
        Lect[k] = new ListeLecteurs(p);
        Lect[k]->setObjectName(QStringLiteral("Lect%1").arg(k));
        v->addWidget(Lect[k]);
        Repe[k] = new ListeDossiers(p);
        Repe[k]->setObjectName(QStringLiteral("Repe%1").arg(k));
        Repe[k]->setMinimumHeight(200);
        v->addWidget(Repe[k], 1);
        return v;
    };
    g->addLayout(colonne(0, QStringLiteral("Origine"), 5), 1, 0);
    auto* dest = colonne(1, QStringLiteral("Destination"), 0);
    Label2[4] = new QLabel(QStringLiteral("Emplacement de destination.  (modifiable)"), p);
    dest->addWidget(Label2[4]);
    LbCh = new QLineEdit(p);
    LbCh->setObjectName(QStringLiteral("LbCh"));
    dest->addWidget(LbCh);
    g->addLayout(dest, 1, 1);

    auto* droite = new QVBoxLayout;
    auto* ops = new QGroupBox(p);
    auto* vo = new QVBoxLayout(ops);
    // The order of these names fixes the indices used everywhere else: 0 copy, 1 move, 2 rename, 3
    // duplicate, 4 delete, matching operation() and the switch in Permi.
    const char16_t* noms[] = {u"Copier", u"Déplacer", u"Renommer", u"Dupliquer", u"Supprimer"};
    for (int i = 0; i < 5; ++i) {
        OpS[i] = new QRadioButton(QString::fromUtf16(noms[i]), ops);
        OpS[i]->setObjectName(QStringLiteral("OpS%1").arg(i));
        vo->addWidget(OpS[i]);
        connect(OpS[i], &QRadioButton::clicked, this, [this, i] { OpS_Click(i); });
    }
    droite->addWidget(ops);
    LbTi = new QLabel(p);
    LbTi->setObjectName(QStringLiteral("LbTi"));
    LbTi->setWordWrap(true);
    QFont fti = LbTi->font();
    fti.setBold(true);
    LbTi->setFont(fti);
    droite->addWidget(LbTi);
    TxS = new QLineEdit(p);
    TxS->setObjectName(QStringLiteral("TxS"));
    droite->addWidget(TxS);
    LbS = new QLabel(p);
    LbS->setObjectName(QStringLiteral("LbS"));
    LbS->setWordWrap(true);
    LbS->setMinimumHeight(60);
    droite->addWidget(LbS);
    xpb = new QPushButton(p);
    xpb->setObjectName(QStringLiteral("xpb"));
    xpb->setMinimumHeight(44);
    xpb->setAutoDefault(false);
    droite->addWidget(xpb);
    Blocage = bandeauVerrou(p, QStringLiteral("Blocage"));
    droite->addWidget(Blocage);
    droite->addStretch(1);
    g->addLayout(droite, 1, 2);
    g->setColumnStretch(0, 2);
    g->setColumnStretch(1, 2);
    g->setColumnStretch(2, 1);

    // Closing only hides the panel; ouvrirGestion sets the lists, paths and operation again at the
    // next opening.
    connect(fermer, &QAbstractButton::clicked, this, [this] { CadCop->hide(); });
    connect(XpC, &QPushButton::clicked, this, [this] { AfficherAide(this, 94); });
    connect(Blocage, &QPushButton::clicked, this, [this] { AfficherAide(this, 200); });
    connect(xpb, &QPushButton::clicked, this, [this] { xpb_Click(); });
    connect(LbCh, &QLineEdit::textChanged, this, [this] { LbCh_Change(); });
    // Each column's signals carry its index k, so one handler serves both origin and destination.
    for (int k = 0; k < 2; ++k) {
        connect(Lect[k], &ListeLecteurs::changement, this, [this, k] { Lect_Change(k); });
        connect(Repe[k], &ListeDossiers::clique, this, [this, k] { Repe_Click(k); });
        connect(Repe[k], &ListeDossiers::change, this, [this, k] { Repe_Change(k); });
    }
}

// ---- Values read from the controls ------------------------------------------------------

int frmForm::operation() const
{
    // Scans from 4 down to 1 and returns the first checked button; with none of those checked the
    // result is 0, so copy is the default even when no button is checked.
    for (int i = 4; i >= 1; --i)
        if (OpS[i]->isChecked())
            return i;
    return 0;
}

QString frmForm::nomOperation() const
{
    // The label of the checked operation, used for the panel heading, the apply button and the
    // failure messages.
    return OpS[operation()]->text();
}

QString frmForm::cheminOrigine() const
{
    return Repe[0]->path();
}

bool frmForm::origineEstCompetition() const
{
    return estCompetition(Repe[0]->path());
}

bool frmForm::destinationEstCompetition() const
{
    return estCompetition(Repe[1]->path());
}

void frmForm::marquer(int k, bool valable)
{
    // Exactly one of the two marks of column k is visible afterwards.
    lbvv[k]->setVisible(valable);
    lbv[k]->setVisible(!valable);
}

// ---- Opening the panel and choosing ----------------------------------------------------

void frmForm::ouvrirGestion()
{
    // Both drive lists start on the drive holding the folder list's current folder.
    const QString dossier = dirdirs->path();
    Lect[0]->choisirLecteurDe(dossier);
    Lect[1]->choisirLecteurDe(dossier);
    {
        // Signals are blocked while both paths are set, so neither list reacts half-way; each
        // list's handling is then run once by hand, destination first, then origin, whose handling
        // checks the lock and may run Permi.
        const QSignalBlocker b0(Repe[0]);
        const QSignalBlocker b1(Repe[1]);
        // The origin starts on the open competition's folder; with no competition open, or when
        // that folder cannot be shown, it falls back to the listed folder.
        if (DossierCompetition.isEmpty() || !Repe[0]->setPath(CheminReel(dossier, DossierCompetition)))
            Repe[0]->setPath(dossier);
        Repe[1]->setPath(dossier);
    }
    Repe_Change(1);
    Repe_Change(0);
    // Copy is chosen again at each opening, whatever was chosen the last time.
    OpS[0]->setChecked(true);
    OpS_Click(0);
    Permi();
    // Raised so the panel is drawn over the list of competitions it shares a parent with.
    CadCop->show();
    CadCop->raise();
}

void frmForm::OpS_Click(int Index)
{
    (void)Index;
    // The index passed in is not used: the style follows operation(), so it always reflects the
    // button actually checked. The chosen one turns red and bold, the others grey.
    const int choisi = operation();
    for (int i = 0; i < 5; ++i) {
        const bool lui = i == choisi;
        OpS[i]->setStyleSheet(lui ? QStringLiteral("color: rgb(192, 0, 0); font-weight: bold;")
                                  : QStringLiteral("color: rgb(128, 128, 128); font-weight: normal;"));
    }
    Permi();
}

void frmForm::Lect_Change(int Index)
{
    const QString lecteur = Lect[Index]->lecteur();
    const QString nom = Lect[Index]->currentText().toUpper();
    // A drive whose root is not a folder (no disc) is refused, and the drive list goes back to the
    // drive of the folder its column shows, so list and folder stay in step.
    if (!QFileInfo(lecteur).isDir()) {
        MsgBox(QStringLiteral("Insérez un disque dans le lecteur ") + nom, Icone::Exclamation, Boutons::Ok,
               TitreProgramme);
        Lect[Index]->choisirLecteurDe(Repe[Index]->path());
        return;
    }
    // A drive that exists but cannot be listed is refused the same way.
    if (!Repe[Index]->setPath(lecteur)) {
        MsgBox(QStringLiteral("Impossible de lire sur le lecteur ") + nom, Icone::Exclamation, Boutons::Ok,
               TitreProgramme);
        Lect[Index]->choisirLecteurDe(Repe[Index]->path());
        return;
    }
    // The destination field follows the destination list after either column changed drive.
    LbCh->setText(Repe[1]->path());
}

void frmForm::Repe_Click(int Index)
{
    (void)Index;   // the list opens the folder clicked itself
}

void frmForm::Repe_Change(int Index)
{
    // Every change of either folder list copies the destination list's path into the destination
    // field; only the origin goes on to the checks below.
    Etape([this] { LbCh->setText(Repe[1]->path()); });
    if (Index != 0)
        return;
    // The banner and the marks are reset first: origin marked valid, then marked invalid when it
    // is not a competition.
    Blocage->hide();
    marquer(0, true);
    if (!origineEstCompetition()) {
        marquer(0, false);
        return;
    }
    // A locked origin disables the destination controls, the name field, the apply button and
    // every operation, and shows the lock banner; Permi runs only for a free origin.
    const bool libre = !DossierVerrouille(cheminOrigine());
    for (QWidget* w : std::initializer_list<QWidget*>{Lect[1], Repe[1], LbCh, TxS, xpb})
        w->setEnabled(libre);
    for (QRadioButton* o : OpS)
        o->setEnabled(libre);
    // The banner is shown whole: its column is made wide enough.
    Blocage->setMinimumWidth(Blocage->sizeHint().width());
    Blocage->setVisible(!libre);
    if (libre)
        Permi();
}

void frmForm::LbCh_Change()
{
    Permi();
}

void frmForm::Permi()
{
    // Nothing is updated while the open competition is locked.
    if (CompetitionVerrouillee)
        return;
    // The message is first chosen by operation, then replaced by the checks at the end of this
    // method, the last one that applies winning.
    const int op = operation();
    const QString nom = nomOperation();
    QString message;
    switch (op) {
    case 0:
        message = QStringLiteral("Copier sous le nom suivant.  (Modifiable)") + CRLF
                  + QStringLiteral("L'original n'est pas modifié.");
        break;
    case 1:
        message = QStringLiteral("Déplacer sous le nom suivant.  (Modifiable)") + CRLF
                  + QStringLiteral("L'original est supprimé.");
        break;
    case 2:
        message = QStringLiteral("Renommer une compétition :") + CRLF
                  + QStringLiteral("Tapez ici le nouveau nom de cette compétition. ");
        break;
    case 3:
        message = QStringLiteral(
            "Tapez ici le nom sous lequel cette compétition va être dupliquée.  (L'original n'est pas modifié)");
        break;
    default:
        message = QStringLiteral(
            "La compétittion sélectionnée ou le dossier (et tous ses sous/dossiers) va être supprimé. ");
        break;
    }
    Lbn->setText(nom);
    xpb->setText(QStringLiteral("Appliquer\n") + nom);

    // Copy and move (0 and 1) need a destination column; rename, duplicate and delete work in the
    // origin's own parent folder, so the destination column is hidden for them.
    const bool copieDeplace = op <= 1;
    for (QWidget* w : std::initializer_list<QWidget*>{Label2[0], lbv[1], lbvv[1], Lect[1], Repe[1]})
        w->setVisible(copieDeplace);
    const bool origine = origineEstCompetition();
    const bool destination = destinationEstCompetition();
    LbCh->setEnabled(copieDeplace && origine && !destination);
    TxS->setEnabled(origine && !destination);
    Label2[4]->setEnabled(origine && !destination);
    // Delete is always allowed; rename and duplicate need a competition as origin; copy and move
    // also need a destination that is not a competition. Example: rename with origin "/a/X~KVX"
    // and destination "/b/Y~KVX" stays enabled, copy with the same pair does not.
    xpb->setEnabled((origine && (op >= 2 || !destination)) || op == 4);
    LbS->setEnabled(op >= 2 || (origine && !destination));

    marquer(0, origine);
    marquer(1, !destination);
    if (!copieDeplace) {
        lbv[1]->hide();
        lbvv[1]->hide();
    }
    // The origin's folder name, passed through AjusterExtension(…, 0, 0), fills both the title and
    // the editable new name, so the name field is reset at every call.
    if (origine) {
        Lbn->setText(nom);
        const QString n = AjusterExtension(QFileInfo(cheminOrigine()).fileName(), 0, 0);
        LbTi->setText(n);
        TxS->setText(n);
    } else {
        Lbn->clear();
        LbTi->setText(QStringLiteral("Sélectionnez une compétition.  (Liste \"Origine\")"));
        TxS->clear();
    }
    // Whatever the checks above decided, rename and duplicate always accept a typed name and
    // delete never does.
    if (op == 2 || op == 3)
        TxS->setEnabled(true);
    else if (op == 4)
        TxS->setEnabled(false);

    if (copieDeplace) {
        // The target is the destination folder plus the new name in the same form the apply step
        // builds; when it equals the origin, ignoring case, the apply button is disabled and the
        // destination marked invalid.
        const QString cible =
            CheminDossierNormal(LbCh->text()) + u'/' + AjusterExtension(TxS->text(), 1, 0);
        if (QDir::cleanPath(cible).compare(cheminOrigine(), Qt::CaseInsensitive) == 0) {
            xpb->setEnabled(false);
            message = QStringLiteral("Impossible de ") + nom.toLower()
                      + QStringLiteral(". L'origine et la destination sont identiques.");
            marquer(1, false);
        }
    }
    // These two checks come last so their messages replace any earlier one, including the
    // identical path message.
    if (!origine && op != 4) {
        LbS->setEnabled(true);
        message = QStringLiteral("Sélectionnez dans \"Origine\" une compétition valable.  (Avec l'extension \"~KVX\")");
        xpb->setEnabled(false);
    }
    if (destination && copieDeplace) {
        LbS->setEnabled(true);
        message = QStringLiteral("la destination ne peut pas être une compétition.  (Avec l'extension \"~KVX\")");
        xpb->setEnabled(false);
    }
    LbS->setText(message);
}

// ---- Carrying out ---------------------------------------------------------------------------

void frmForm::rafraichirApresOperation(const QString& destination)
{
    // The folder of the competition open before (the listing forgets it).
    const QString avant = DossierCompetition.isEmpty() ? QString() : CheminReel(DossierCourant, DossierCompetition);
    // One opening only: the listing selects nothing, the competition is
    // selected after it.
    Etape([this] { dirdirs->actualiser(); });
    // The flag is cleared right after the listing, so later listings select as usual.
    m_sansSelection = true;
    DirChange();
    m_sansSelection = false;
    // The row whose entry, resolved in the current folder, is the same file as `chemin`; an empty
    // path or one that is no longer a folder gives -1, so a deleted competition is never chosen.
    const auto ligneDe = [this](const QString& chemin) {
        if (chemin.isEmpty() || !QFileInfo(chemin).isDir())
            return -1;
        for (int i = 0; i < fichier->count(); ++i)
            if (QFileInfo(CheminReel(DossierCourant, AjusterExtension(fichier->item(i)->text(), 1, 0)))
                == QFileInfo(chemin))
                return i;
        return -1;
    };
    // Example: after a move into another folder the destination is not listed, so the competition
    // open before is chosen if still listed, else row 0; with an empty list nothing is opened and
    // the window only shows the open competition.
    int choisi = ligneDe(destination);
    if (choisi < 0)
        choisi = ligneDe(avant);
    if (choisi < 0 && fichier->count() > 0)
        choisi = 0;
    if (choisi >= 0)
        SelectionnerCompetition(choisi);
    else
        MontrerCompetitionOuverte();
}

QString frmForm::tenueAilleurs(const QString& detail)
{
    // The detail, when not empty, is added in parentheses after the first sentence.
    return QStringLiteral("Cette compétition est ouverte dans une autre copie de Pelmaradine")
           + (detail.isEmpty() ? QString() : QStringLiteral(" (") + detail + u')')
           + QStringLiteral(" : elle ne peut pas être déplacée, renommée, remplacée ni supprimée tant qu'elle y est "
                            "ouverte.");
}

void frmForm::xpb_Click()
{
    // The busy cursor object lasts for the whole operation.
    Sablier sablier;
    // The events let through may close this window.
    const QPointer<frmForm> moi(this);
    QCoreApplication::processEvents();
    if (!moi)
        return;
    const int op = operation();
    const QString nomOp = nomOperation();
    const QString origine = cheminOrigine();
    const QString nomOrigine = QFileInfo(origine).fileName();
    // The origin's parent folder: rename and duplicate create their result there, and the origin
    // list returns there afterwards.
    const QString parent = CheminDossierNormal(origine + QStringLiteral("/.."));
    // Every failure shows one message naming the operation, followed by the reason.
    auto echec = [&](const QString& pourquoi) {
        MsgBox(QStringLiteral("L'opération \"") + nomOp + QStringLiteral("\" n'a pas pu être effectuée.") + CRLF + CRLF
                   + pourquoi,
               Icone::Exclamation, Boutons::Ok, TitreProgramme);
    };

    if (op != 4) {
        if (!origineEstCompetition())
            return;
        // The new name, checked before anything is touched.
        QString nom = TxS->text();
        // A refused name ends the command before anything is touched.
        if (!NomCompetitionAcceptable(nom, TitreProgramme))
            return;
        const QString nouveau = AjusterExtension(nom, 1, 0);

        QString dossierCible = parent;
        // Copy and move take their folder from the destination field, which must hold an absolute
        // path.
        if (op <= 1) {
            const QString saisi = SansBlancsAutour(LbCh->text());
            if (saisi.isEmpty() || !QDir::isAbsolutePath(saisi)) {
                echec(QStringLiteral("L'emplacement de destination doit être un dossier complet (commençant par "
                                     "\"/\")."));
                return;
            }
            dossierCible = CheminDossierNormal(saisi);
            // Checked before the destination is offered for creation: a
            // folder typed inside the competition is never made there.
            if (EstDansDossier(CheminReel(dossierCible), origine)) {
                echec(QStringLiteral("La destination ne peut pas se trouver dans la compétition d'origine."));
                return;
            }
            // A missing destination folder is created only after the user answers yes; a refusal
            // ends the command quietly.
            if (!DossierExiste(dossierCible)) {
                const Reponse r = MsgBox(QStringLiteral("Le dossier ") + saisi + QStringLiteral(" n'existe pas.")
                                             + CRLF + CRLF + QStringLiteral("Voulez-vous le créer ?"),
                                         Icone::Question, Boutons::OuiNon, TitreProgramme);
                if (r != Reponse::Oui)
                    return;
                if (!CreerChemin(dossierCible)) {
                    echec(QStringLiteral("Le dossier %1 n'a pas pu être créé.").arg(saisi));
                    return;
                }
            }
            // The inside-origin check is repeated on the resolved path of the folder now existing,
            // since its real path can only be read once it exists.
            dossierCible = CheminReel(dossierCible);
            if (EstDansDossier(dossierCible, origine)) {
                echec(QStringLiteral("La destination ne peut pas se trouver dans la compétition d'origine."));
                return;
            }
        }
        const QString destination = dossierCible + u'/' + nouveau;
        // Only copy and move are refused here; a rename or duplicate under an unchanged name gives
        // a destination equal to the origin, which exists, and is refused further down by the
        // "same name" message.
        if (destination.compare(origine, Qt::CaseInsensitive) == 0 && op <= 1) {
            echec(QStringLiteral("L'origine et la destination sont identiques."));
            return;
        }

        const QString existante = CheminReel(destination);
        // A link whose target is gone still counts as existing: exists() follows links and is
        // false for it, isSymLink() is not.
        const bool existe = QFileInfo::exists(existante) || QFileInfo(existante).isSymLink();
        // A competition another copy of the program has open is neither
        // moved, renamed nor replaced.
        QString detail;
        // Move and rename change the origin's folder, so they stop when another copy holds it;
        // copy and duplicate only read it. A destination that copy or move would overwrite is
        // checked the same way.
        if ((op == 1 || op == 2) && CompetitionTenueAilleurs(origine, &detail)) {
            echec(tenueAilleurs(detail));
            return;
        }
        if (existe && op <= 1 && CompetitionTenueAilleurs(existante, &detail)) {
            echec(QStringLiteral("La destination :") + CRLF + tenueAilleurs(detail));
            return;
        }

        // The open competition changes (its folder, or the one selected
        // afterwards): its windows close first, and one of them staying
        // open stops the operation.
        if (!laisserCompetition(true) || !moi)
            return;
        // The competition's files are closed and let go before any folder is touched; every later
        // road either reopens a competition through Form_Activate or selects one in
        // rafraichirApresOperation.
        FermerFichiersCompetition();
        // This copy lets go of the competition whose folder changes; the
        // selection after the operation takes it again.
        LacherCompetition();
        // Copy and move may overwrite an existing destination, but only after OK; a cancel reopens
        // the competition let go above.
        if (existe && op <= 1) {
            const Reponse r =
                MsgBox(QStringLiteral("Un Tournoi du même nom existe déjà dans la destination.") + CRLF + CRLF
                           + QStringLiteral("Il sera remplacé (écrasé) lors de la copie ou du déplacement.") + CRLF,
                       Icone::Exclamation, Boutons::OkAnnuler, TitreProgramme);
            if (!moi)
                return;
            if (r != Reponse::Ok) {
                // Nothing done: the competition shown is opened again.
                Form_Activate();
                return;
            }
        }
        // Rename and duplicate never overwrite: an existing destination stops them.
        if (existe && op >= 2) {
            MsgBox(QStringLiteral("Un Tournoi du même nom existe déjà,") + CRLF + CRLF
                       + QStringLiteral("Modifiez le nom de la compétition ci-dessous svp.") + CRLF,
                   Icone::Critique, Boutons::Ok, TitreProgramme);
            if (moi)
                Form_Activate();
            return;
        }

        // Rename moves the folder in place; copy, move and duplicate all go through
        // CopierCompetition, whose result is an error text, empty on success.
        if (op == 2) {
            if (!RenommerDossier(origine, destination))
                echec(QStringLiteral("Le dossier %1 n'a pas pu être renommé.").arg(origine));
        } else {
            const QString erreur = CopierCompetition(origine, destination);
            if (!erreur.isEmpty()) {
                echec(erreur + (op == 1 ? CRLF + CRLF + QStringLiteral("L'original est conservé.") : QString()));
            } else if (op == 1) {
                // The origin goes only now that its copy is complete and checked.
                SupprimerDossier(origine);
                // A move whose origin is still present after deletion is reported as partly done,
                // naming where the copy is.
                if (QFileInfo::exists(origine))
                    echec(QStringLiteral("La compétition a été copiée dans %1, mais l'original n'a pas pu être "
                                         "supprimé entièrement.")
                              .arg(destination));
            }
        }
        // The origin list goes to the parent when it still exists, then the listing is read again
        // and a competition selected, the destination first.
        if (QFileInfo(parent).isDir())
            Repe[0]->setPath(parent);
        rafraichirApresOperation(destination);
        // Both folder lists are read again so they show the folders created or removed.
        Etape([this] {
            Repe[0]->actualiser();
            Repe[1]->actualiser();
        });
        return;
    }

    // Delete.
    {
        QString detail;
        // Only a competition origin is checked against other copies; a plain folder goes on to the
        // refusal message below.
        if (origineEstCompetition() && CompetitionTenueAilleurs(origine, &detail)) {
            echec(tenueAilleurs(detail));
            return;
        }
    }
    // The open competition is let go before the refusal or the question; both a refusal and a "no"
    // reopen it through Form_Activate.
    if (!laisserCompetition(true) || !moi)
        return;
    FermerFichiersCompetition();
    LacherCompetition();
    if (!origineEstCompetition()) {
        // A folder that is not a competition is never deleted: two beeps and a warning, then the
        // competition shown is reopened.
        Bip();
        Bip();
        MsgBox(CRLF + QStringLiteral("ATTENTION !!!") + CRLF + CRLF + u'"' + nomOrigine.toUpper() + u'"'
                   + QStringLiteral(" N'EST PAS UNE COMPETITION créée par Pelmaradine.") + CRLF + CRLF
                   + QStringLiteral("Il s'agit d'un dossier avec (éventuellement) des sous/dossiers.") + CRLF + CRLF
                   + QStringLiteral("Pour supprimer un tournoi, sélectionnez dans la liste de gauche une compétition "
                                    "dont l'extension est de type \"~KVX\".")
                   + CRLF + CRLF + QStringLiteral("Si vous voulez vraiment supprimer ") + u'"' + nomOrigine + u'"'
                   + QStringLiteral(" il vous faudra quitter Pelmaradine puis  utiliser les commandes habituelles de "
                                    "Windows    ")
                   + CRLF + CRLF + CRLF,
               Icone::Critique, Boutons::Ok, QStringLiteral("Avertissement"));
        if (moi)
            Form_Activate();
        return;
    }
    Bip();
    const Reponse r =
        MsgBox(QStringLiteral("Vous allez supprimer ") + nomOrigine + CRLF + CRLF
                   + QStringLiteral("Attention, la suppression de ") + nomOrigine
                   + QStringLiteral(" est immédiate et définitive.") + CRLF + CRLF
                   + QStringLiteral("Voulez vous vraiment Supprimer ") + origine + QStringLiteral(" ?   ") + CRLF + CRLF,
               Icone::Question, Boutons::OuiNon, QStringLiteral("Supprimer ") + nomOrigine, 1);
    if (!moi)
        return;
    if (r != Reponse::Oui) {
        // Nothing deleted: the competition shown is opened again.
        Form_Activate();
        return;
    }
    // A deletion that leaves anything behind is reported, but the lists are still moved to the
    // parent folder.
    SupprimerDossier(origine);
    if (QFileInfo::exists(origine))
        echec(QStringLiteral("Le dossier %1 n'a pas pu être supprimé entièrement.").arg(origine));
    // Both folder lists and the folder list go to the parent, since the origin folder may no
    // longer exist.
    Repe[0]->setPath(parent);
    Repe[1]->setPath(parent);
    {
        // The listing below runs once, whether the folder changed or not.
        const QSignalBlocker b(dirdirs);
        dirdirs->setPath(parent);
    }
    // With no destination, the choice falls to the competition open before; when that is the one
    // deleted it is no longer a folder, so the first listed competition is opened instead.
    rafraichirApresOperation(QString());
}
