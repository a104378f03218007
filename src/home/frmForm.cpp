/*
 * Runs the program's home window. It holds the drive and folder lists, the list of competitions
 * found in the current folder, the lock controls, the club-name logo and the row of main buttons.
 * Only one frmForm lives at a time, reached through LeFrmForm and FrmFormExistant. Its file-scope
 * flags tell other screens whether shut-down or a change of competition is under way. A folder
 * change runs DirChange, which closes the open competition's windows, tidies the folder, lists its
 * competition subfolders and selects one. Selecting an entry runs fichier_Click, which records the
 * competition in the shared NomCompetition and DossierCompetition and opens it. Closing the window
 * saves the folder, closes every other window and sweeps empty files.
 */
#include "home/frmForm.h"

#include "core/Aide.h"
#include "core/Chemins.h"
#include "core/Competition.h"
#include "core/Dialogues.h"
#include "core/Dossiers.h"
#include "core/Erreur.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Gardes.h"
#include "core/Messages.h"
#include "core/Textes.h"
#include "home/AssistantCreation.h"
#include "home/Competitions.h"
#include "core/Etape.h"
#include "home/Modif.h"
#include "engine/MatchsRetour.h"
#include "platform/Ecrans.h"
#include "platform/FenetresCompetition.h"
#include "platform/Fonds.h"
#include "platform/Images.h"
#include "platform/ListeDossiers.h"
#include "platform/TailleFenetre.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace {

// The one live window. QPointer becomes null when the window is destroyed, so LeFrmForm then
// builds a new one and RetourFrmForm returns without doing anything.
QPointer<frmForm> s_instance;
// Set when fermer starts and cleared only when a new frmForm is built. It stops a second run of
// fermer and any return to the window.
bool s_fermeture = false;
// True while the windows of the open competition close because another
// competition is about to be opened.
bool s_changementCompetition = false;

// Pixels from twips at the usual 96 dots per inch.
int px(int twips)
{
    // For example, 1400 twips give 93 pixels, because integer division drops the remainder.
    return twips / 15;
}


} // namespace

// ---- The list of competitions ---------------------------------------------------------

void ListeCompetitions::mousePressEvent(QMouseEvent* e)
{
    // Records whether a left press lands on the entry that is already current, before the base
    // class changes the selection. A click on the current row emits no currentRowChanged, so this
    // is the only way such a click can still select it again.
    QListWidgetItem* it = itemAt(e->position().toPoint());
    m_memeEntree = it && row(it) == currentRow() && e->button() == Qt::LeftButton;
    QListWidget::mousePressEvent(e);
}

void ListeCompetitions::mouseReleaseEvent(QMouseEvent* e)
{
    QListWidget::mouseReleaseEvent(e);
    const bool meme = m_memeEntree;
    m_memeEntree = false;
    // The signal goes out only when both the press and the release were on the current entry, as
    // in a second click on a selected row. relache goes out after every release.
    if (meme && itemAt(e->position().toPoint()) && row(itemAt(e->position().toPoint())) == currentRow())
        emit cliqueSurLaSelection();
    emit relache();
}

void ListeCompetitions::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The press of a double click is not a new selection.
    m_memeEntree = false;
    QListWidget::mouseDoubleClickEvent(e);
    // A left double click on an entry asks to open it, just as Return does.
    if (e->button() == Qt::LeftButton && itemAt(e->position().toPoint()))
        emit ouvrir();
}

void ListeCompetitions::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Return and Enter are consumed here, so the base list never handles them.
        e->accept();
        emit ouvrir();
        return;
    }
    QListWidget::keyPressEvent(e);
}

// ---- The window ---------------------------------------------------------------------------

frmForm& LeFrmForm()
{
    // Builds the window on first use. The constructor stores itself in s_instance, which is why
    // the result of new is not kept here.
    if (!s_instance)
        new frmForm;
    return *s_instance;
}

frmForm* FrmFormExistant()
{
    return s_instance;
}

bool FermetureEnCours()
{
    return s_fermeture;
}

void RetourFrmForm()
{
    frmForm* f = s_instance;
    // Ignored when no window exists or once shut-down has begun, so closing windows cannot bring
    // the home window back.
    if (!f || s_fermeture)
        return;
    f->show();
    f->raise();
    f->activateWindow();
    // The grid closed on the way to another competition: its own is not
    // opened again.
    if (!s_changementCompetition)
        f->Form_Activate();
}

frmForm::frmForm(QWidget* parent)
    : QWidget(parent)
{
    // Registered before anything else, so LeFrmForm and FrmFormExistant already find the window
    // during Form_Load.
    s_instance = this;
    s_fermeture = false;
    setObjectName(QStringLiteral("frmForm"));
    // The windows without a parent open on its screen.
    DefinirFenetrePrincipale(this);
    // The window is not deleted when closed: closing runs fermer but leaves the object alive.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(TitreProgramme);
    // The order matters. The three construire methods create every control, and the
    // application-wide filter and Form_Load come after them because they use those controls.
    construire();
    construireGestion();
    construireCreation();
    // Filtering the whole application lets eventFilter see every key press before any control of
    // this window.
    qApp->installEventFilter(this);
    resize(980, 720);
    Form_Load();
}

frmForm::~frmForm()
{
    // qApp may already be gone when the window is destroyed late.
    if (qApp)
        qApp->removeEventFilter(this);
}

void frmForm::construire()
{
    setMinimumSize(900, 660);

    logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("logo"));
    logo->setText(QStringLiteral("Club non défini"));
    logo->setToolTip(QStringLiteral("Cliquez pour définir ou modifier le nom du club "));
    logo->setAlignment(Qt::AlignCenter);
    QFont f = logo->font();
    f.setPointSize(20);
    f.setBold(true);
    f.setItalic(true);
    logo->setFont(f);
    logo->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128);"));
    logo->installEventFilter(this);

    Lb = new QLabel(this);
    Lb->setObjectName(QStringLiteral("Lb"));
    Lb->setAlignment(Qt::AlignCenter);
    QFont fl = Lb->font();
    fl.setBold(true);
    Lb->setFont(fl);

    auto* cad = new QFrame(this);
    CadR[0] = cad;
    cad->setObjectName(QStringLiteral("CadR0"));
    cad->setFrameShape(QFrame::StyledPanel);
    cad->setAutoFillBackground(true);
    auto* g = new QGridLayout(cad);
    g->setContentsMargins(16, 10, 16, 12);
    g->setHorizontalSpacing(16);

    // boutonFermer also stores the new button in Btim[0], which the next line places.
    connect(boutonFermer(cad, 0), &QAbstractButton::clicked, this, [this] { close(); });
    g->addWidget(Btim[0], 0, 1, Qt::AlignRight | Qt::AlignTop);

    auto titre = [cad](const QString& t) {
        auto* l = new QLabel(t, cad);
        QFont fb = l->font();
        fb.setBold(true);
        l->setFont(fb);
        return l;
    };

    auto* gauche = new QVBoxLayout;
    gauche->addWidget(titre(QStringLiteral("Lecteurs")));
    drvdrives = new ListeLecteurs(cad);
    drvdrives->setObjectName(QStringLiteral("drvdrives"));
    gauche->addWidget(drvdrives);
    gauche->addWidget(titre(QStringLiteral("Dossiers")));
    dirdirs = new ListeDossiers(cad);
    dirdirs->setObjectName(QStringLiteral("dirdirs"));
    dirdirs->setMinimumHeight(230);
    gauche->addWidget(dirdirs, 1);
    g->addLayout(gauche, 1, 0);

    auto* droite = new QVBoxLayout;
    droite->addWidget(titre(QStringLiteral("Compétitions")));
    fichier = new ListeCompetitions(cad);
    fichier->setObjectName(QStringLiteral("fichier"));
    QFont ff = fichier->font();
    ff.setPointSize(ff.pointSize() + 1);
    ff.setBold(true);
    fichier->setFont(ff);
    fichier->setMinimumHeight(230);
    droite->addWidget(fichier, 1);
    Bloq = bandeauVerrou(cad, QStringLiteral("Bloq"));
    droite->addWidget(Bloq);
    ChkBloq = new QCheckBox(QStringLiteral("Verrouillage de cette compétition"), cad);
    ChkBloq->setObjectName(QStringLiteral("ChkBloq"));
    ChkBloq->setToolTip(
        QStringLiteral("Si coché, empêche toute saisie dans ce tournoi et permet donc uniquement le mode consultation  "));
    droite->addWidget(ChkBloq);
    g->addLayout(droite, 1, 1);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 1);

    Averti = new QLabel(cad);
    Averti->setObjectName(QStringLiteral("Averti"));
    Averti->setWordWrap(true);
    g->addWidget(Averti, 2, 0, 1, 2);
    LbC[1] = new QLabel(cad);
    LbC[1]->setObjectName(QStringLiteral("LbC1"));
    LbC[1]->setWordWrap(true);
    LbC[1]->setStyleSheet(QStringLiteral("color: rgb(0, 0, 160);"));
    g->addWidget(LbC[1], 3, 0, 1, 2);

    cadB = new QFrame(cad);
    cadB->setObjectName(QStringLiteral("cadB"));
    auto* barre = new QHBoxLayout(cadB);
    barre->setContentsMargins(0, 6, 0, 0);
    const char16_t* legendes[] = {u"Créer", u"Ouvrir", u"Aide", u"Gérer", u"Modifier", u"Les Clubs"};
    const char16_t* bulles[] = {
        u" Votre tournoi sera créé dans le dossier en cours ci-contre que vous pouvez modifier  ", u"", u"",
        u"Sauvegarder, Copier, Restaurer, Déplacer, Renommer, Supprimer  ",
        u" Modifier le Tournoi ou la Coupe sélectionnée  ",
        u" Fichier des clubs engagés ou pressentis pour la Compétition sélectionnée  "};
    // Button i calls bt_Click(i), matching the captions above: 0 create, 1 open, 2 help, 3 manage,
    // 4 modify, 5 clubs.
    for (int i = 0; i < 6; ++i) {
        bt[i] = new QPushButton(QString::fromUtf16(legendes[i]), cadB);
        bt[i]->setObjectName(QStringLiteral("bt%1").arg(i));
        bt[i]->setToolTip(QString::fromUtf16(bulles[i]));
        bt[i]->setMinimumHeight(40);
        bt[i]->setAutoDefault(false);
        QFont fb = bt[i]->font();
        fb.setBold(true);
        bt[i]->setFont(fb);
        barre->addWidget(bt[i]);
        connect(bt[i], &QPushButton::clicked, this, [this, i] { bt_Click(i); });
    }
    g->addWidget(cadB, 4, 0, 1, 2);
    cad->resize(860, 560);

    connect(drvdrives, &ListeLecteurs::changement, this, [this] {
        // A place that cannot be read: the message and the previous place back.
        m_dossierRefuse = false;
        // m_dossierRefuse is set by DirChange when the open competition's windows refuse to close.
        // The drive is then neither saved nor acted on.
        if (!SuivreLecteur(*drvdrives, *dirdirs) || m_dossierRefuse)
            return;
        Etape([this] {
            TamponPreferences.Texte(4) = TexteUtile(drvdrives->currentText());
            ecrirePreferences();
        });
        // When the drive's folder is itself a competition folder, ending in ~KVX like every entry
        // DirChange lists, the folder list goes one level up.
        if (dirdirs->path().right(4).toUpper() == QLatin1String("~KVX"))
            dirdirs->setPath(dirdirs->path() + QStringLiteral("/.."));
    });
    connect(dirdirs, &ListeDossiers::change, this, [this] { dirdirs_Change(); });
    connect(fichier, &QListWidget::currentRowChanged, this, [this](int r) {
        // Row -1 comes from clearing the list, and it selects nothing.
        if (r >= 0)
            fichier_Click();
    });
    connect(fichier, &ListeCompetitions::cliqueSurLaSelection, this, [this] { fichier_Click(); });
    connect(fichier, &ListeCompetitions::ouvrir, this, [this] { bt_Click(1); });
    connect(fichier, &ListeCompetitions::relache, this, [this] {
        // After each release, the current name is stored as the competition that Form_Load selects
        // at the next start.
        Etape([this] {
            TamponPreferences.Texte(3) = TexteUtile(NomCompetition);
            ecrirePreferences();
        });
    });
    connect(ChkBloq, &QCheckBox::clicked, this, [this] { ChkBloq_MouseUp(); });
    connect(Bloq, &QPushButton::clicked, this, [this] { Bloq_Click(); });
}

QAbstractButton* frmForm::boutonFermer(QWidget* panneau, int index)
{
    auto* b = new QToolButton(panneau);
    b->setObjectName(QStringLiteral("Btim%1").arg(index));
    b->setIcon(IconeStandard(QStyle::SP_TitleBarCloseButton));
    b->setToolTip(QStringLiteral(" Fermer "));
    b->setAutoRaise(true);
    Btim[index] = b;
    return b;
}

QPushButton* frmForm::bandeauVerrou(QWidget* panneau, const QString& nom)
{
    // Created hidden; afficherVerrou shows it only when the selected competition's folder is
    // locked.
    auto* b = new QPushButton(QStringLiteral(" Cette compétition est verrouillée  (Cliquez pour info) "), panneau);
    b->setObjectName(nom);
    // A flat button paints no background: the banner draws its own red.
    b->setStyleSheet(QStringLiteral("QPushButton { color: white; background-color: rgb(192, 0, 0); border: none; "
                                    "font-weight: bold; padding: 3px; }"));
    b->hide();
    return b;
}

void frmForm::ecrirePreferences()
{
    // Writes the whole preference record as record 1 of the preferences file. Callers wrap the
    // call in Etape or in a try block.
    Fichiers::Ecrire(NumeroFichier::Preferences, 1, TamponPreferences);
}

// ---- Loading -------------------------------------------------------------------------------

void frmForm::Form_Load()
{
    // While Chargement is set, Form_Activate and DirChange select nothing; the last loading step
    // makes the choice itself.
    Chargement = true;
    // One handler for the whole loading: a failing step is reported, the
    // start folder falls back on the program folder and the next step runs.
    auto etape = [this](auto&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            MsgBox(CRLF + SignalerErreur(QStringLiteral("Une erreur est survenue lors de l'ouverture de Pelmaradine."), e)
                       + CRLF + CRLF
                       + QStringLiteral("Cliquez sur \"OK\" pour continuer puis vérifiez vos paramètres et options svp.")
                       + CRLF,
                   Icone::Exclamation, Boutons::Ok, TitreProgramme);
            DossierDepart = DossierProgramme;
        }
    };

    etape([this] {
        Lb->setText(TitreProgramme);
        setWindowTitle(TitreProgramme);
    });
    etape([this] { ChargerImage(logo, QStringLiteral("DoigtLeve.Ico"), 0, GenreImage::MouseIcon); });
    etape([this] { Averti->setText(LireMessage(QStringLiteral("027"), QStringLiteral("028"))); });
    etape([this] { logo->setText(TexteUtile(TamponPreferences.Texte(1))); });
    etape([this] {
        // The start folder saved last, else the folder the program was
        // started in, else the program folder.
        DossierDepart = TexteUtile(TamponPreferences.Dossier(2));
        if (DossierDepart.isEmpty() || !QFileInfo(DossierDepart).isDir())
            DossierDepart = DossierCourant;
        if (DossierDepart.isEmpty() || !QFileInfo(DossierDepart).isDir())
            DossierDepart = DossierProgramme;
    });
    etape([this] { drvdrives->choisirLecteurDe(DossierDepart); });
    etape([this] {
        QString depart = CheminDossierNormal(DossierDepart);
        // A start folder that is itself a competition folder is replaced by its parent.
        if (depart.right(4).toUpper() == QLatin1String("~KVX"))
            depart = CheminDossierNormal(depart + QStringLiteral("/.."));
        if (!dirdirs->setPath(depart))
            throw Erreur(Erreur::CheminIntrouvable, QStringLiteral("Chemin d'accès introuvable : %1").arg(depart));
        DirChange();
    });
    // This runs outside etape, so even after a failure above the lists end up on the program
    // folder.
    if (dirdirs->path().isEmpty()) {
        // The folder could not be opened: the program folder, which exists.
        dirdirs->setPath(DossierProgramme);
        DirChange();
    }
    etape([this] { LbC[1]->setText(LireMessage(QStringLiteral("017"), QStringLiteral("018"))); });
    etape([this] {
        // The saved name is compared trimmed and in capitals, so " Coupe " matches "COUPE". When
        // nothing matches, the first entry is chosen, and an empty list selects nothing.
        const QString s = SansBlancsAutour(TexteUtile(TamponPreferences.Texte(3))).toUpper();
        int choisi = -1;
        if (!s.isEmpty())
            for (int i = 0; i < fichier->count() && choisi < 0; ++i)
                if (SansBlancsAutour(fichier->item(i)->text()).toUpper() == s)
                    choisi = i;
        if (choisi < 0 && fichier->count() > 0)
            choisi = 0;
        if (choisi >= 0)
            SelectionnerCompetition(choisi);
    });
    Chargement = false;
}

// ---- Layout ------------------------------------------------------------------------------

void frmForm::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    Etape([this] { placer(); });
}

void frmForm::placer()
{
    const int l = width();
    const int h = height();
    QFrame* cad = CadR[0];
    // The panel is at least 860 by 540, but never wider than the window less 20 or taller than the
    // window less px(1400), which is 93. On the minimum 900 by 660 window, it stays within 880 by
    // 567.
    const QSize taille = cad->sizeHint().expandedTo(QSize(860, 540)).boundedTo(QSize(l - 20, h - px(1400)));
    cad->resize(taille);
    // The panel is centred across the window. Vertically it is centred, then moved down by
    // px(200), 13 pixels, but its top is never above px(1000), 66 pixels.
    cad->move((l - cad->width()) / 2, std::max(px(1000), (h - cad->height()) / 2 + px(200)));
    // (The creation wizard centres its panels itself.)
    CadCop->setGeometry(0, 0, cad->width(), cad->height());
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(CadR[0]), static_cast<QWidget*>(CadR[1]),
                       static_cast<QWidget*>(cadB), static_cast<QWidget*>(CadCop)})
        if (w)
            PeindreDegrade(w, 255, 255, 192, 192, 175, 175, 30, 1, 1);
    // The logo spans the full width px(400), 26 pixels, from the top, and Lb sits px(150), 10
    // pixels, above the bottom.
    logo->setGeometry(0, px(400), l, logo->sizeHint().height() + 8);
    Lb->setGeometry(0, h - Lb->sizeHint().height() - px(150), l, Lb->sizeHint().height());
}

// ---- Listing the competitions ------------------------------------------------------------

void frmForm::dirdirs_Change()
{
    DirChange();
}

void frmForm::DirChange()
{
    // The folder changes, and the competition with it: the windows of the
    // open one close first. One of them staying, the lists go back to the
    // folder of the competition it shows.
    // (The windows' questions run events: this window may go meanwhile.)
    const QPointer<frmForm> moi(this);
    const bool laissee = laisserCompetition(true);
    if (!moi)
        return;
    if (!laissee) {
        // Tells the drive handler that the change was undone, so it stores nothing. The blocker
        // keeps setPath from running DirChange again.
        m_dossierRefuse = true;
        const QSignalBlocker b(dirdirs);
        if (!DossierCourant.isEmpty())
            dirdirs->setPath(DossierCourant);
        drvdrives->choisirLecteurDe(dirdirs->path());
        return;
    }
    // The competition is forgotten before the listing, because the new folder holds different
    // ones.
    DossierCompetition.clear();
    NomCompetition.clear();
    Etape([this] {
        DossierCourant = CheminDossierNormal(dirdirs->path());
        TamponPreferences.Texte(2) = DossierCourant;
        ecrirePreferences();
    });
    // What a modification or a copy stopped on the way (the program or the
    // computer stopped) left in the folder: each competition put back whole.
    Etape([] {
        const QStringList faits = ReprendreOperationsInterrompues(DossierCourant);
        if (!faits.isEmpty())
            MsgBox(QStringLiteral("Des opérations interrompues (arrêt du programme ou de l'ordinateur) ont été "
                                  "remises en ordre :")
                       + CRLF + CRLF + QStringLiteral("- ") + faits.join(CRLF + QStringLiteral("- ")) + CRLF,
                   Icone::Information, Boutons::Ok, TitreProgramme);
    });
    // A folder named exactly "~KVX" is a competition without a name: it goes.
    Etape([] {
        const QFileInfoList dossiers = QDir(DossierCourant).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QFileInfo& d : dossiers) {
            if (d.isSymLink() || d.fileName().toUpper() != QLatin1String("~KVX"))
                continue;
            FermerFichiersCompetition();
            SupprimerDossier(d.absoluteFilePath());
        }
    });
    // The count is rebuilt from the listing. Only subfolders longer than four characters and
    // ending in ~KVX count, and they are listed without the suffix: Coupe~KVX appears as Coupe.
    NbCompetitionsListe = 0;
    Etape([this] { dirdirs->actualiser(); });
    {
        // Signals are blocked so that clearing and filling the list do not run fichier_Click for
        // each change.
        const QSignalBlocker b(fichier);
        fichier->clear();
        for (const QString& s : dirdirs->sousDossiers()) {
            const QString nom = QFileInfo(s).fileName();
            if (nom.size() <= 4 || nom.right(4).toUpper() != QLatin1String("~KVX"))
                continue;
            fichier->addItem(nom.left(nom.size() - 4));
            ++NbCompetitionsListe;
        }
        fichier->setCurrentRow(-1);
    }
    // An empty folder still updates the shown name and the lock display, which now show nothing.
    if (NbCompetitionsListe == 0)
        MontrerCompetitionOuverte();
    // The first entry is not selected while loading, when Form_Load chooses, or while
    // m_sansSelection is set.
    if (NbCompetitionsListe > 0 && !Chargement && !m_sansSelection)
        SelectionnerCompetition(0);
    fichier->setEnabled(NbCompetitionsListe > 0);
}

// ---- Selecting a competition --------------------------------------------------------------

void frmForm::SelectionnerCompetition(int i)
{
    // Rows out of range are ignored. Setting the row that is already current emits no signal, so
    // in that case fichier_Click is called directly.
    if (i < 0 || i >= fichier->count())
        return;
    if (fichier->currentRow() == i)
        fichier_Click();
    else
        fichier->setCurrentRow(i);   // the change runs the selection handling
}

void frmForm::fichier_Click()
{
    // An empty list or no current entry leaves no competition recorded.
    if (NbCompetitionsListe == 0 || fichier->currentItem() == nullptr) {
        DossierCompetition.clear();
        return;
    }
    const QString choisi = fichier->currentItem()->text();
    if (TexteUtile(choisi).isEmpty())
        return;
    if (!estCompetitionOuverte(choisi)) {
        // Another competition: the windows of the open one close first.
        const int ligne = fichier->currentRow();
        const QPointer<frmForm> moi(this);
        const bool laissee = laisserCompetition(true);
        if (!moi)
            return;
        if (!laissee) {
            reselectionnerCompetitionOuverte();
            return;
        }
        // (Their closing may have moved the selection.)
        if (ligne >= fichier->count() || fichier->item(ligne)->text() != choisi)
            return;
        if (fichier->currentRow() != ligne) {
            // Signals are blocked so that putting the row back does not run fichier_Click again.
            const QSignalBlocker b(fichier);
            fichier->setCurrentRow(ligne);
        }
    }
    NomCompetition = choisi;
    // The folder name is derived from the entry by AjusterExtension. MontrerCompetitionOuverte and
    // the lock checks read it back.
    DossierCompetition = AjusterExtension(NomCompetition, 1, 0);
    MontrerCompetitionOuverte();
    // ChargementSuspendu is set while the modify screen runs, so a selection made then only
    // updates the display. m_ouvertures counts each opening.
    if (!ChargementSuspendu) {
        ++m_ouvertures;
        // The player files belong to the competition just opened: they are
        // opened only when the opening went through.
        if (OuvrirCompetition())
            CreerFichiersJoueurs();
    }
}

void frmForm::MontrerCompetitionOuverte()
{
    // Works from DossierCompetition rather than from the selection, so after a refused change it
    // also puts the list back on the competition that is open.
    const QString nom = AjusterExtension(TexteUtile(DossierCompetition), 0, 0);
    const auto estElle = [&](const QListWidgetItem* e) {
        return e && !nom.isEmpty() && TexteUtile(e->text()).compare(nom, Qt::CaseInsensitive) == 0;
    };
    // The entry selected stays when it is the one (two folders may differ
    // only by the case of their names); else the first entry of that name.
    int ligne = estElle(fichier->currentItem()) ? fichier->currentRow() : -1;
    for (int i = 0; i < fichier->count() && ligne < 0; ++i)
        if (estElle(fichier->item(i)))
            ligne = i;
    // The row is set again, with signals blocked, only when it differs or is not highlighted. Row
    // -1 also clears the highlight.
    if (ligne != fichier->currentRow() || (ligne >= 0 && !fichier->item(ligne)->isSelected())) {
        const QSignalBlocker b(fichier);
        fichier->setCurrentRow(ligne);
        if (ligne < 0)
            fichier->clearSelection();
    }
    // The entry's own spelling is shown when the entry is found; otherwise the name taken from the
    // folder is shown.
    const QString affiche = ligne >= 0 ? fichier->item(ligne)->text() : nom;
    TxS->setText(affiche);
    LbTi->setText(affiche);
    const QString dossier = nom.isEmpty() ? QString() : CheminReel(DossierCourant, DossierCompetition);
    afficherVerrou(!dossier.isEmpty() && DossierVerrouille(dossier));
}

void frmForm::Form_Activate()
{
    if (Chargement)
        return;
    // Selects the open competition's entry again by its case-insensitive name, which reopens it
    // through SelectionnerCompetition. Nothing happens during loading or when no competition is
    // open.
    const QString nom = AjusterExtension(TexteUtile(DossierCompetition), 0, 0).toUpper();
    if (nom.isEmpty())
        return;
    for (int i = 0; i < fichier->count(); ++i) {
        if (TexteUtile(fichier->item(i)->text()).toUpper() == nom) {
            SelectionnerCompetition(i);
            return;
        }
    }
}

bool frmForm::estCompetitionOuverte(const QString& nom)
{
    // Compares folder names without regard to case, so "coupe" and "COUPE" count as the same
    // competition.
    return !DossierCompetition.isEmpty()
           && AjusterExtension(nom, 1, 0).compare(DossierCompetition, Qt::CaseInsensitive) == 0;
}

bool frmForm::laisserCompetition(bool autre)
{
    // Returns true when no competition window is open or when all of them closed, and false when
    // one refused to close.
    if (!FenetresCompetitionOuvertes())
        return true;
    const bool avant = s_changementCompetition;
    // autre is published only while the windows close, so RetourFrmForm, run as the grid closes,
    // knows whether to reopen the old competition. The previous value is restored afterwards.
    s_changementCompetition = autre;
    const bool fermees = FermerFenetresCompetition();
    s_changementCompetition = avant;
    return fermees;
}

void frmForm::reselectionnerCompetitionOuverte()
{
    const auto reselectionner = [this] { MontrerCompetitionOuverte(); };
    reselectionner();
    // A click selects the entry under the mouse once its press has been
    // handled: the entry is selected again after it.
    QTimer::singleShot(0, this, reselectionner);
}

bool frmForm::selectionValable() const
{
    const QListWidgetItem* it = fichier->currentItem();
    // Every condition must hold: entries are listed, there is a current entry with text, a
    // competition is recorded and its folder exists on disk. Buttons 1, 4 and 5 require this.
    return NbCompetitionsListe > 0 && fichier->count() > 0 && it && !it->text().isEmpty()
           && !DossierCompetition.isEmpty() && DossierExiste(DossierCourant + u'/' + DossierCompetition);
}

// ---- The main buttons ------------------------------------------------------------------------

void frmForm::masquerCadcr()
{
    // Does nothing while no creation wizard exists.
    if (Assistant)
        Assistant->MasquerCadcr();
}

void frmForm::afficherBientot(const QString& quoi)
{
    MsgBox(quoi + QStringLiteral(" n'est pas encore disponible dans cette version de Pelmaradine."),
           Icone::Information, Boutons::Ok, TitreProgramme);
}

void frmForm::DemarrerCreation()
{
    Assistant->Demarrer();
}

void frmForm::AfficherJx()
{
    OuvrirEcran(QStringLiteral("jx"), this);
}

void frmForm::bt_Click(int Index)
{
    // The checks run in order. Opening and modifying need a valid selection, managing and
    // modifying refuse a locked competition, and modifying also refuses a read-only one. Every
    // button except create then hides the wizard panel.
    if ((Index == 1 || Index == 4) && !selectionValable()) {
        Bip();
        MsgBox(QStringLiteral("Sélectionnez ou créez un Tournoi svp. "), Icone::Exclamation, Boutons::Ok,
               QStringLiteral("OUVRIR"));
        return;
    }
    if ((Index == 3 || Index == 4) && CompetitionVerrouillee) {
        MsgBox(CRLF
                   + QStringLiteral("Cette compétition est en mode \"Consultation uniquement\" et vous ne pouvez donc "
                                    "rien modifier.")
                   + CRLF + CRLF
                   + QStringLiteral("Pour déverrouiller cette compétition, décochez la case \"Verrouillage de cette "
                                    "compétition\".")
                   + CRLF + CRLF + CRLF,
               Icone::Critique, Boutons::Ok, TitreProgramme);
        return;
    }
    if (Index == 4 && CompetitionLectureSeule) {
        refusLectureSeule();
        return;
    }
    if (Index != 0)
        masquerCadcr();

    switch (Index) {
    case 0:
        DemarrerCreation();
        break;
    case 1: {
        // The grid shows another competition than the one selected: it
        // closes first.
        if (!estCompetitionOuverte(fichier->currentItem()->text())) {
            const QPointer<frmForm> moi(this);
            const bool laissee = laisserCompetition(true);
            if (!moi)
                return;
            if (!laissee || !fichier->currentItem()) {
                reselectionnerCompetitionOuverte();
                break;
            }
        }
        // The current entry is read again after the closing, which may have changed it.
        NomCompetition = fichier->currentItem()->text();
        DossierCompetition = AjusterExtension(NomCompetition, 1, 0);
        ++m_ouvertures;
        // Only a successful opening saves the folder as the start folder and shows the grid.
        if (OuvrirCompetition()) {
            Etape([this] {
                TamponPreferences.Dossier(2) = dirdirs->path();
                ecrirePreferences();
            });
            DossierCourant = CheminDossierNormal(dirdirs->path());
            AfficherJx();
        }
        break;
    }
    case 2:
        AfficherAide(this, 4);
        break;
    case 3:
        ouvrirGestion();
        break;
    case 4: {
        // The screen runs over this window, which may be closed meanwhile.
        const QPointer<frmForm> moi(this);
        // The screen rebuilds the competition: none of its windows stays
        // open on it.
        if (!laisserCompetition(false) || !moi)
            break;
        // While this is set, selections made by the modify screen do not reopen the competition in
        // fichier_Click.
        ChargementSuspendu = true;
        AfficherModif(this);
        ChargementSuspendu = false;
        // The competition modified is opened again.
        if (moi)
            Form_Activate();
        break;
    }
    case 5:
        if (!selectionValable()) {
            MsgBox(CRLF + QStringLiteral("Les clubs sont attachés à une compétition.") + CRLF + CRLF
                       + QStringLiteral("Sélectionnez ou créez un Tournoi ou une coupe svp. ") + CRLF + CRLF
                       + QStringLiteral("Veuillez lire l'aide fournie svp") + CRLF + CRLF,
                   Icone::Exclamation, Boutons::Ok, QStringLiteral("OUVRIR"), 1, 85);
            return;
        }
        // The lock is read again from disk before the clubs screen is looked for.
        CompetitionVerrouillee = DossierVerrouille(CheminReel(DossierCourant, DossierCompetition));
        MontrerCompetitionOuverte();
        if (!EcranInstalle(QStringLiteral("LesClubs"))) {
            afficherBientot(QStringLiteral("Le fichier des clubs"));
            break;
        }
        // The register works on the competition's files under their
        // numbers: no window of the competition stays open beside it.
        {
            const QPointer<frmForm> moi(this);
            if (!laisserCompetition(false) || !moi)
                return;
        }
        ClubsAppelExterne = true;
        OuvrirEcran(QStringLiteral("LesClubs"), this);
        break;
    default:
        break;
    }
}

// ---- The lock ------------------------------------------------------------------------------

void frmForm::afficherVerrou(bool verrouille)
{
    // The banner and the bold, checked box both show the lock state they are given.
    Bloq->setVisible(verrouille);
    const QSignalBlocker b(ChkBloq);
    ChkBloq->setChecked(verrouille);
    QFont f = ChkBloq->font();
    f.setBold(verrouille);
    ChkBloq->setFont(f);
}

void frmForm::refusLectureSeule()
{
    MsgBox(CRLF + RaisonLectureSeule + CRLF + CRLF
               + QStringLiteral("Elle est ouverte en lecture seule : rien ne peut y être modifié.") + CRLF,
           Icone::Critique, Boutons::Ok, TitreProgramme);
}

void frmForm::ChkBloq_MouseUp()
{
    // The display is rebuilt from disk at every exit below, which undoes a click that was refused.
    const QString dossier = DossierCompetition.isEmpty() ? QString() : CheminReel(DossierCourant, DossierCompetition);
    if (dossier.isEmpty() || !QFileInfo(dossier).isDir()) {
        // No competition selected: nothing to lock.
        MontrerCompetitionOuverte();
        return;
    }
    if (CompetitionLectureSeule) {
        refusLectureSeule();
        MontrerCompetitionOuverte();
        return;
    }
    try {
        // The box has already toggled when clicked is emitted, so its new state chooses the
        // action.
        if (ChkBloq->isChecked())
            PoserVerrou(dossier);
        else
            OterVerrou(dossier);
    } catch (const Erreur& e) {
        MsgBox(QStringLiteral("Le verrouillage de cette compétition n'a pas pu être modifié.") + CRLF + CRLF
                   + e.description(),
               Icone::Exclamation, Boutons::Ok, TitreProgramme);
    }
    // The lock is read back from disk rather than from the box, so a failed change shows the real
    // state.
    CompetitionVerrouillee = DossierVerrouille(dossier);
    MontrerCompetitionOuverte();
}

void frmForm::Bloq_Click()
{
    AfficherAide(this, 200);
}

// ---- Keys and the club name ------------------------------------------------------------------

bool frmForm::eventFilter(QObject* objet, QEvent* e)
{
    if (e->type() == QEvent::KeyRelease) {
        // Forgetting the last key on release lets the next press of the same key be handled again.
        m_toucheVue = {};
    } else if (e->type() == QEvent::KeyPress) {
        // The window sees the keys before its controls. A key its control
        // leaves goes on to the control's parents: it is handled once.
        auto* w = qobject_cast<QWidget*>(objet);
        auto* k = static_cast<QKeyEvent*>(e);
        const ToucheVue vue{e, k->key(), k->modifiers()};
        // The same event reaches the filter again for each parent it is passed up to. ToucheVue
        // records the event, key and modifiers so that only the first delivery acts.
        if (w && w->window() == this && !(vue == m_toucheVue)) {
            m_toucheVue = vue;
            if (k->key() == Qt::Key_F1 && k->modifiers() == Qt::NoModifier) {
                masquerCadcr();
                AfficherAide(this, 4);
                return true;
            }
            // Ctrl+Shift+F12, without Alt and not auto-repeated, resets the parameters. With Alt
            // also held, the masked modifiers no longer match, so nothing happens.
            if (k->key() == Qt::Key_F12 && (k->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier))
                                               == (Qt::ControlModifier | Qt::ShiftModifier)
                && !k->isAutoRepeat())
                reinitialiserParametres();
            else if (k->key() == Qt::Key_Escape)
                masquerCadcr();
        }
        // Keys always go on to their control; only F1 is consumed.
        return false;
    }
    // The logo acts as a button: a press shows it pressed and a release asks for the club name. A
    // double click only sets EffetBoutonSuspendu, which logo_MouseUp clears.
    if (objet == logo) {
        switch (e->type()) {
        case QEvent::MouseButtonDblClick:
            EffetBoutonSuspendu = true;
            return false;
        case QEvent::MouseButtonPress:
            EnfoncerBouton(logo, 1);
            return false;
        case QEvent::MouseButtonRelease:
            logo_MouseUp();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(objet, e);
}

void frmForm::logo_MouseUp()
{
    EnfoncerBouton(logo, -1);
    EffetBoutonSuspendu = false;
    const std::optional<QString> r = InputBox(CRLF + QStringLiteral("Tapez le nom du club Svp. ") + CRLF,
                                              QStringLiteral("Tournois"), TexteUtile(TamponPreferences.Texte(1)));
    // Cancel or an empty answer keeps the previous name.
    if (!r || r->isEmpty())
        return;
    // At most 80 characters are stored in the preferences.
    TamponPreferences.Texte(1) = r->left(80);
    try {
        ecrirePreferences();
    } catch (const Erreur& e) {
        MsgBox(QStringLiteral("Le nom du club n'a pas pu être enregistré.") + CRLF + CRLF + e.description(),
               Icone::Exclamation, Boutons::Ok, TitreProgramme);
    }
    logo->setText(*r);
}

void frmForm::reinitialiserParametres()
{
    // With no competition selected there is nothing to reset.
    if (DossierCompetition.isEmpty())
        return;
    if (CompetitionLectureSeule) {
        refusLectureSeule();
        return;
    }
    const QString nom = AjusterExtension(DossierCompetition, 0, 0);
    const Reponse r = MsgBox(
        CRLF + QStringLiteral("Les paramètres de la compétition \"") + nom + QStringLiteral("\" vont être réinitialisés.")
            + CRLF + QStringLiteral("(Y compris les paramètres de calcul du classement général)") + CRLF + CRLF
            + QStringLiteral("Les matchs retour et leurs résultats seront supprimés : chaque groupe joué en "
                             "aller-retour ne gardera que ses matchs aller.")
            + CRLF + CRLF + QStringLiteral("Il faudra donc vérifier et éventuellement réajuster vos paramètres.")
            + CRLF + CRLF,
        Icone::Exclamation, Boutons::OkAnnuler, TitreProgramme);
    if (r != Reponse::Ok)
        return;
    // The competition's windows would write back what the reset removes.
    const QPointer<frmForm> moi(this);
    if (!laisserCompetition(false) || !moi)
        return;
    try {
        CheminCompetition = CheminReel(DossierCourant, DossierCompetition);
        if (!QFileInfo(CheminCompetition).isDir())
            throw Erreur(Erreur::CheminIntrouvable, QStringLiteral("Chemin d'accès introuvable : %1").arg(CheminCompetition));
        // The layout file is closed before it is deleted. A file that exists but cannot be deleted
        // stops the reset with a permission error.
        Fichiers::Fermer(NumeroFichier::Agencement);
        const QString agencement = CheminDansCompetition(QStringLiteral("Agencement du Tournoi"));
        if (QFileInfo(agencement).isFile() && !SupprimerFichier(agencement))
            throw Erreur(Erreur::PermissionRefusee, QStringLiteral("Permission refusée : %1").arg(agencement));
        // The cup stages and the other options that describe match files
        // keep their stored values; the groups go back to one meeting below.
        Parametres stockes;
        // The stored parameters are read first and passed to CreerParametresCompetition, which is
        // where the kept values come from.
        Fichiers::Ouvrir(NumeroFichier::Para, CheminDansCompetition(QStringLiteral("Para.XKV")), Parametres::Longueur);
        Fichiers::Lire(NumeroFichier::Para, 1, stockes);
        CreerParametresCompetition(&stockes);
        PasserEnAllerRetour(0);
    } catch (const Erreur& e) {
        MsgBox(SignalerErreur(QStringLiteral("Les paramètres n'ont pas pu être réinitialisés."), e),
               Icone::Exclamation, Boutons::Ok, TitreProgramme);
        return;
    }
    // The flag is cleared, then the display is rebuilt from the lock on disk.
    CompetitionVerrouillee = false;
    MontrerCompetitionOuverte();
    MsgBox(QStringLiteral("Vos paramètres ont été réinitialisés."), Icone::Information, Boutons::Ok, TitreProgramme);
}

// ---- Shut-down -------------------------------------------------------------------------------

void frmForm::closeEvent(QCloseEvent* e)
{
    // The window always closes, whatever the other windows answer.
    fermer();
    e->accept();
}

void frmForm::fermer()
{
    // s_fermeture makes fermer run only once, and keeps RetourFrmForm from showing the window
    // again while the other windows close.
    if (s_fermeture)
        return;
    s_fermeture = true;
    Etape([this] {
        TamponPreferences.Dossier(2) = dirdirs->path();
        ecrirePreferences();
    });
    // Every other window closes, each with its own closing steps. A window
    // closing may ask a question, and take others with it: each is checked
    // when its turn comes.
    QList<QPointer<QWidget>> fenetres;
    // The list is taken first and held through QPointer, so a window deleted by another window's
    // closing is skipped instead of being used.
    for (QWidget* w : QApplication::topLevelWidgets())
        fenetres.append(w);
    for (const QPointer<QWidget>& w : fenetres)
        if (w && w != this && w->isVisible())
            Etape([&w] { w->close(); });
    // The competition's folder is swept only by the copy of the program
    // that holds it: another copy may be about to write an empty file.
    QString competition =
        DossierCompetition.isEmpty() ? QString() : CheminReel(DossierCourant, DossierCompetition);
    // QFileInfo equality compares the paths, so the competition's folder is kept for the sweep
    // only when it is the folder this program holds and it is not read-only.
    if (CompetitionLectureSeule || QFileInfo(competition) != QFileInfo(CompetitionPrise()))
        competition.clear();
    // Every file is closed before the sweep, so none is still open while the empty ones are
    // deleted.
    Fichiers::FermerTout();
    // Only the program's own empty files, and only in the competition's
    // folder and the program folder.
    Etape([&] { SupprimerFichiersVides(competition); });
    Etape([] { SupprimerFichiersVides(DossierProgramme); });
    QCoreApplication::processEvents();
}
