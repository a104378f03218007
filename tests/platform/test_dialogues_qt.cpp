/*
 * Tests DialoguesQt, the Qt form of the program's dialogs: message boxes built from a
 * BoiteMessage, input boxes, and colour, font, file, folder and printer dialogs. Most of these
 * dialogs are modal, so a test first queues an action with pendantLeDialogue and then opens the
 * dialog. The action runs inside the dialog's event loop, inspects or drives it, and closes it,
 * after which the test checks what the call returned. Other tests call construireBoite or
 * construireSaisie directly and check buttons, captions, defaults or layout without a loop. Tests
 * that install DialoguesQt as the global dialogs, or that change the shared printer, put the
 * earlier state back at their end.
 */
#include "core/Aide.h"
#include "core/Etat.h"
#include "core/Valeurs.h"
#include "platform/DialoguesQt.h"
#include "platform/FermetureRefusee.h"
#include "platform/FenetreAide.h"
#include "platform/Imprimante.h"
#include "support/DialoguesScriptes.h"
#include "support/DossierTemporaire.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrinter>
#include <QScreen>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Runs `f` on the modal dialog once it is shown.
void pendantLeDialogue(std::function<void(QWidget*)> f)
{
    // A zero-delay timer fires only once an event loop turns, which here is the dialog's own loop,
    // so the action must be queued before the dialog opens. The ASSERT leaves only this lambda, so
    // f is never called with null.
    QTimer::singleShot(0, [f] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr) << "aucun dialogue modal n'est ouvert";
        f(w);
    });
}

// A window shown and made the active one: the dialogs open over it.
QWidget* fenetreActive()
{
    // Has no parent: the caller owns the window and must delete it, close it with
    // WA_DeleteOnClose, or hand it to a smart pointer.
    auto* f = new QWidget;
    f->resize(300, 200);
    f->show();
    f->activateWindow();
    QApplication::setActiveWindow(f);
    // Lets activation take effect before it is checked and before any dialog looks for its parent.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), f);
    return f;
}

BoiteMessage boite(Boutons boutons, int parDefaut = 0, int aide = 0)
{
    BoiteMessage b;
    // The CR-LF pairs, the angle brackets and the ampersand let the tests check that line ends are
    // converted and that the text is shown literally, not as markup.
    b.texte = QStringLiteral("\r\nLigne 1\r\n\r\n<Nom> & co");
    b.titre = QStringLiteral("Création");
    b.icone = Icone::Exclamation;
    b.boutons = boutons;
    b.boutonParDefaut = parDefaut;
    b.contexteAide = aide;
    return b;
}

} // namespace

TEST(DialoguesQt, TraductionsFrancaisesDeQt)
{
    // Without the French Qt catalogue the standard buttons keep their English labels and the
    // checks below fail.
    ASSERT_TRUE(InstallerTraductionsQt()) << "qtbase_fr introuvable (paquet qt6-translations-l10n)";
    std::unique_ptr<QMessageBox> b(DialoguesQt::construireBoite(boite(Boutons::OuiNonAnnuler), nullptr));
    EXPECT_EQ(b->button(QMessageBox::Yes)->text(), QStringLiteral("&Oui"));
    EXPECT_EQ(b->button(QMessageBox::No)->text(), QStringLiteral("&Non"));
    EXPECT_EQ(b->button(QMessageBox::Cancel)->text(), QStringLiteral("Annuler"));
}

TEST(DialoguesQt, BoiteConstruiteCommeDemande)
{
    std::unique_ptr<QMessageBox> b(DialoguesQt::construireBoite(boite(Boutons::OuiNon, 1), nullptr));
    EXPECT_EQ(b->windowTitle(), QStringLiteral("Création"));
    // Each CR-LF becomes LF, and the plain-text format keeps "<Nom> & co" as typed.
    EXPECT_EQ(b->text(), QStringLiteral("\nLigne 1\n\n<Nom> & co"));
    EXPECT_EQ(b->textFormat(), Qt::PlainText);
    EXPECT_EQ(b->icon(), QMessageBox::Warning);
    EXPECT_EQ(b->standardButtons(), QMessageBox::Yes | QMessageBox::No);
    // The default is an index into the box's buttons: 1 on Yes/No picks No.
    EXPECT_EQ(b->defaultButton(), b->button(QMessageBox::No));
    // A help context of 0 adds no Help button.
    EXPECT_EQ(b->button(QMessageBox::Help), nullptr);

    // For example, AbandonReessayerIgnorer with default 2 makes Ignore, the third button, the
    // default one.
    const struct { Boutons boutons; int defaut; QMessageBox::StandardButtons attendus; QMessageBox::StandardButton d; } cas[] = {
        {Boutons::Ok, 0, QMessageBox::Ok, QMessageBox::Ok},
        {Boutons::OkAnnuler, 1, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel},
        {Boutons::AbandonReessayerIgnorer, 2, QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore, QMessageBox::Ignore},
        {Boutons::OuiNonAnnuler, 0, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes},
        {Boutons::ReessayerAnnuler, 0, QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry},
    };
    for (const auto& c : cas) {
        std::unique_ptr<QMessageBox> x(DialoguesQt::construireBoite(boite(c.boutons, c.defaut), nullptr));
        EXPECT_EQ(x->standardButtons(), c.attendus);
        EXPECT_EQ(x->defaultButton(), x->button(c.d));
    }
    // Without a title the program's title.
    BoiteMessage sansTitre = boite(Boutons::Ok);
    sansTitre.titre.clear();
    std::unique_ptr<QMessageBox> t(DialoguesQt::construireBoite(sansTitre, nullptr));
    // An empty title falls back to TitreProgramme.
    EXPECT_EQ(t->windowTitle(), TitreProgramme);
}

TEST(DialoguesQt, UnNomDeTroisCentsCaracteresResteSurLEcranEtSeLitEntier)
{
    // A name typed without a blank, as long as a field lets it through and
    // more: the box wraps it and stays within the screen.
    const QString nom(300, u'W');
    BoiteMessage b = boite(Boutons::Ok);
    b.texte = QStringLiteral("L'équipe \"") + nom + QStringLiteral("\" existe déjà.");
    DialoguesQt d;
    QRect cadre, ecran;
    QString lu;
    bool entier = false;
    pendantLeDialogue([&](QWidget* w) {
        // Lets the box finish its layout before its sizes are read.
        QApplication::processEvents();
        cadre = w->frameGeometry();
        ecran = w->screen()->availableGeometry();
        // QMessageBox gives its text label this object name; if the label is not found, entier
        // stays false and the test fails.
        if (auto* l = w->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            lu = l->text();
            // The label is tall enough for all its wrapped lines at its width, and it lies inside
            // the box.
            entier = l->height() >= l->heightForWidth(l->width()) && w->rect().contains(l->geometry());
        }
        // Accepting returns control to message(), so the checks run after the box has closed.
        qobject_cast<QMessageBox*>(w)->accept();
    });
    d.message(b);
    EXPECT_TRUE(ecran.contains(cadre)) << cadre.width() << "×" << cadre.height() << " sur " << ecran.width();
    EXPECT_TRUE(entier);
    // Every character shown, in order, and nothing else.
    EXPECT_EQ(lu, b.texte);
}

TEST(DialoguesQt, UnCheminLongSeLitEtSeCopieTelQuel)
{
    // A file deep in folders, 300 characters, with a long name without a
    // blank: what the box shows and what the user copies out of it is the
    // path itself, and the box stays on the screen.
    QString chemin = QStringLiteral("/home/organisateur/Tournois 2031/Coupe des écoles~KVX/Exports/");
    // The run of x is sized so that prefix, run and ".pdf" (4 characters) add up to exactly 300.
    // It holds one underscore and one hyphen.
    chemin += QString(300 - chemin.size() - 4, u'x').replace(40, 1, u'_').replace(170, 1, u'-') + QStringLiteral(".pdf");
    ASSERT_EQ(chemin.size(), 300);
    BoiteMessage b = boite(Boutons::Ok);
    b.icone = Icone::Critique;
    b.texte = QStringLiteral("Le fichier PDF ne peut pas être écrit : ") + chemin;
    DialoguesQt d;
    QRect cadre, ecran;
    QString lu, copie;
    bool entier = false, dansLeLibelle = false;
    QImage image;
    pendantLeDialogue([&](QWidget* w) {
        QApplication::processEvents();
        cadre = w->frameGeometry();
        ecran = w->screen()->availableGeometry();
        auto* l = w->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(l, nullptr);
        lu = l->text();
        entier = l->height() >= l->heightForWidth(l->width()) && w->rect().contains(l->geometry());
        // As drawn: every line within the label, none past its right side.
        image = w->grab().toImage();
        // The document's size is compared with the label's contents rect, allowing half a pixel.
        // If the label has no QTextDocument child, dansLeLibelle stays false.
        if (auto* document = l->findChild<QTextDocument*>())
            dansLeLibelle = document->size().width() <= l->contentsRect().width() + 0.5
                            && document->size().height() <= l->contentsRect().height() + 0.5;
        // A click in the text, then Ctrl+A and Ctrl+C as a keyboard sends them.
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(l, Qt::LeftButton, {}, QPoint(4, 4));
        l->setFocus();
        // Control is pressed and released around each key, as a keyboard sends it.
        for (Qt::Key k : {Qt::Key_A, Qt::Key_C}) {
            QTest::keyPress(l, Qt::Key_Control);
            QTest::keyClick(l, k, Qt::ControlModifier);
            QTest::keyRelease(l, Qt::Key_Control);
        }
        copie = QGuiApplication::clipboard()->text();
        qobject_cast<QMessageBox*>(w)->accept();
    });
    d.message(b);
    EXPECT_EQ(lu, b.texte);
    EXPECT_EQ(copie, b.texte);
    EXPECT_TRUE(entier);
    EXPECT_TRUE(dansLeLibelle);
    EXPECT_TRUE(ecran.contains(cadre)) << cadre.width() << "×" << cadre.height() << " sur " << ecran.width();
    // Caps the width at 1366 whatever the size of the screen.
    EXPECT_LE(cadre.width(), 1366);
    ASSERT_FALSE(image.isNull());
    // Screenshots are saved only when PEL_CAPTURES names a folder that exists or can be created.
    const QString captures = qEnvironmentVariable("PEL_CAPTURES");
    if (!captures.isEmpty() && QDir().mkpath(captures))
        image.save(captures + QStringLiteral("/boite_chemin_long.png"));
}

TEST(DialoguesQt, UneInviteAvecUnCheminLongSeLitEntiere)
{
    const QString chemin = QStringLiteral("/home/organisateur/Tournois/textures/") + QString(260, u'x')
                           + QStringLiteral(".jpg");
    const QString invite = QStringLiteral("Renommer ") + chemin + QStringLiteral("\r\n\r\nTapez le nouveau nom du fichier.");
    // Built and shown without exec, so no queued action is needed; the unique_ptr deletes the
    // dialog.
    std::unique_ptr<QDialog> b(DialoguesQt::construireSaisie(invite, QStringLiteral("Renommer"), QStringLiteral("x"), 0,
                                                             nullptr));
    b->show();
    QApplication::processEvents();
    auto* t = b->findChild<QTextEdit*>(QStringLiteral("invite"));
    ASSERT_NE(t, nullptr);
    // The prompt is shown in a QTextEdit named "invite", with its CR-LF pairs turned into LF.
    EXPECT_EQ(t->toPlainText(), QStringLiteral("Renommer ") + chemin + QStringLiteral("\n\nTapez le nouveau nom du fichier."));
    const QRect ecran = b->screen()->availableGeometry();
    EXPECT_TRUE(ecran.contains(b->frameGeometry())) << b->frameGeometry().width() << " sur " << ecran.width();
    // Every line of the text within the box.
    EXPECT_GE(t->height(), t->heightForWidth(t->width()));
    EXPECT_TRUE(b->rect().contains(t->geometry()));
    const QString captures = qEnvironmentVariable("PEL_CAPTURES");
    if (!captures.isEmpty() && QDir().mkpath(captures))
        b->grab().save(captures + QStringLiteral("/saisie_chemin_long.png"));
}

TEST(DialoguesQt, LaReponseEstLeBoutonClique)
{
    DialoguesQt d;
    pendantLeDialogue([](QWidget* w) {
        auto* b = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(b, nullptr);
        b->button(QMessageBox::No)->click();
    });
    // The answer maps the clicked standard button: No gives Reponse::Non.
    EXPECT_EQ(d.message(boite(Boutons::OuiNonAnnuler)), Reponse::Non);

    // Escape on a Yes/No box answers No.
    pendantLeDialogue([](QWidget* w) { qobject_cast<QMessageBox*>(w)->reject(); });
    // A Yes/No box has no Cancel, so rejecting it gives Non.
    EXPECT_EQ(d.message(boite(Boutons::OuiNon)), Reponse::Non);
}

TEST(DialoguesQt, LesLegendesDonneesRemplacentCellesDesBoutons)
{
    BoiteMessage b = boite(Boutons::OkAnnuler, 1);
    // Captions replace the button labels in button order; with default 1, Cancel stays the default
    // under its new label.
    b.legendes = {QStringLiteral("Fermer sans enregistrer"), QStringLiteral("Rester dans la fenêtre")};
    std::unique_ptr<QMessageBox> x(DialoguesQt::construireBoite(b, nullptr));
    EXPECT_EQ(x->standardButtons(), QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(x->button(QMessageBox::Ok)->text(), QStringLiteral("Fermer sans enregistrer"));
    EXPECT_EQ(x->button(QMessageBox::Cancel)->text(), QStringLiteral("Rester dans la fenêtre"));
    EXPECT_EQ(x->defaultButton(), x->button(QMessageBox::Cancel));
    // A caption left empty keeps the usual one.
    b.legendes = {QString(), QStringLiteral("Rester")};
    std::unique_ptr<QMessageBox> y(DialoguesQt::construireBoite(b, nullptr));
    std::unique_ptr<QMessageBox> usuelle(DialoguesQt::construireBoite(boite(Boutons::OkAnnuler), nullptr));
    EXPECT_EQ(y->button(QMessageBox::Ok)->text(), usuelle->button(QMessageBox::Ok)->text());
    EXPECT_EQ(y->button(QMessageBox::Cancel)->text(), QStringLiteral("Rester"));
}

// The box of a closing refused by a failed save, shown for real: Enter,
// Escape and closing the box stay; only its button closes without saving.
TEST(DialoguesQt, LaBoiteDUneFermetureRefuseeResteParDefaut)
{
    DialoguesQt qt;
    // Routes FermerSansEnregistrer through real Qt boxes. The tests' hook is reinstalled at the
    // end, before qt goes out of scope.
    InstallerDialogues(&qt);
    std::unique_ptr<QWidget> dessous(fenetreActive());
    struct Cas
    {
        const char* nom;
        std::function<void(QMessageBox*)> geste;
        bool ferme;
    };
    const Cas cas[] = {
        {"Entrée", [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Return); }, false},
        {"Échap", [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); }, false},
        {"la croix de la boîte", [](QMessageBox* b) { b->close(); }, false},
        {"« Rester dans la fenêtre »", [](QMessageBox* b) { b->button(QMessageBox::Cancel)->click(); }, false},
        {"« Fermer sans enregistrer »", [](QMessageBox* b) { b->button(QMessageBox::Ok)->click(); }, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QString texte, defaut;
        QStringList boutons;
        pendantLeDialogue([&](QWidget* w) {
            auto* b = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(b, nullptr);
            texte = b->text();
            for (QAbstractButton* x : b->buttons())
                boutons << x->text();
            defaut = b->defaultButton() ? b->defaultButton()->text() : QString();
            const QString captures = qEnvironmentVariable("PEL_CAPTURES");
            if (!captures.isEmpty() && QDir().mkpath(captures))
                b->grab().save(captures + QStringLiteral("/boite_fermeture_refusee.png"));
            // Runs after the box's text, buttons and default have been read.
            c.geste(b);
        });
        const QString refus = QStringLiteral("Une erreur est survenue lors de l'enregistrement des paramètres.\r\n\r\n"
                                             "Erreur n° 76   (Chemin d'accès introuvable : "
                                             "/media/cle/Tournois/Coupe~KVX/Points.XKV)\r\n\r\n"
                                             "Rien n'a été enregistré.");
        // Only "Fermer sans enregistrer" (the OK button) makes the call return true; every other
        // gesture keeps the window.
        EXPECT_EQ(FermerSansEnregistrer(refus), c.ferme);
        // The refusal text, with its CR-LF pairs converted, opens the box and is followed by a
        // blank line; more text may follow it.
        EXPECT_TRUE(texte.startsWith(QString(refus).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) + "\n\n"))
            << texte.toStdString();
        // Sorted, so the check does not depend on the order in which the box lays out its buttons.
        boutons.sort();
        EXPECT_EQ(boutons, (QStringList{QStringLiteral("Fermer sans enregistrer"),
                                        QStringLiteral("Rester dans la fenêtre")}));
        // Enter triggers this default and so keeps the window open.
        EXPECT_EQ(defaut, QStringLiteral("Rester dans la fenêtre"));
    }
    InstallerDialogues(&DialoguesDuTest());
}

TEST(DialoguesQt, LeBoutonAideOuvreLAideEtLaisseLaBoiteOuverte)
{
    DossierTemporaire dossier;
    // Makes a help request open a FenetreAide as a child of the box.
    InstallerAideQt();
    DialoguesQt d;
    bool vu = false;
    pendantLeDialogue([&vu](QWidget* w) {
        auto* b = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(b, nullptr);
        ASSERT_NE(b->button(QMessageBox::Help), nullptr);
        b->button(QMessageBox::Help)->click();
        EXPECT_TRUE(b->isVisible());
        auto* aide = b->findChild<FenetreAide*>();
        ASSERT_NE(aide, nullptr);
        EXPECT_TRUE(aide->isVisible());
        // 200 is the help context passed to boite below.
        EXPECT_EQ(aide->contexte(), 200);
        vu = true;
        b->button(QMessageBox::Yes)->click();
    });
    // Clicking Help must leave the box open; the answer is the button clicked afterwards, Yes.
    EXPECT_EQ(d.message(boite(Boutons::OuiNon, 1, 200)), Reponse::Oui);
    EXPECT_TRUE(vu);
}

// OK and Help, the second the default: Enter opens the help.
TEST(DialoguesQt, LeBoutonAideParDefaut)
{
    // Ok with help context 85 gives OK and Help; default 1 picks Help, while default 0 picks OK.
    std::unique_ptr<QMessageBox> b(DialoguesQt::construireBoite(boite(Boutons::Ok, 1, 85), nullptr));
    ASSERT_NE(b->button(QMessageBox::Help), nullptr);
    EXPECT_EQ(b->defaultButton(), b->button(QMessageBox::Help));
    std::unique_ptr<QMessageBox> ok(DialoguesQt::construireBoite(boite(Boutons::Ok, 0, 85), nullptr));
    EXPECT_EQ(ok->defaultButton(), ok->button(QMessageBox::Ok));
}

TEST(DialoguesQt, SaisieAvecAide)
{
    DialoguesQt d;
    pendantLeDialogue([](QWidget* w) {
        auto* saisie = w->findChild<QLineEdit*>(QStringLiteral("saisie"));
        ASSERT_NE(saisie, nullptr);
        EXPECT_EQ(saisie->text(), QStringLiteral("1"));
        auto* barre = w->findChild<QDialogButtonBox*>();
        ASSERT_NE(barre->button(QDialogButtonBox::Help), nullptr);
        barre->button(QDialogButtonBox::Help)->click();
        EXPECT_TRUE(w->isVisible());
        saisie->setText(QStringLiteral("3"));
        barre->button(QDialogButtonBox::Ok)->click();
    });
    // Here DialoguesQt is not installed, so Help goes to the tests' hook, which records one Aide
    // request carrying context 1.
    EXPECT_EQ(d.saisieAide(QStringLiteral("Mode ?\r\n1, 2 ou 3"), QString(), QStringLiteral("1"), 1), QStringLiteral("3"));
    // The help request went to the help hook (the tests' hook notes it).
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Aide), 1);
    EXPECT_EQ(DialoguesDuTest().dernier().contexteAide, 1);

    pendantLeDialogue([](QWidget* w) {
        EXPECT_EQ(w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Help), nullptr);
        qobject_cast<QDialog*>(w)->reject();
    });
    // saisie takes no help context, has no Help button, and returns nullopt when cancelled.
    EXPECT_EQ(d.saisie(QStringLiteral("Nom"), QStringLiteral("Titre"), QStringLiteral("x")), std::nullopt);
}

// The window under a box closes, and is deleted, while the box is open (a
// window that closes itself when it is active again): the box goes with it
// and answers as closed without a button, the input box as cancelled.
TEST(DialoguesQt, LaFenetreSousLaBoiteDisparaitPendantQuElleEstOuverte)
{
    DialoguesQt d;
    // The action closes the window and flushes deferred deletions, so the window is destroyed
    // while the dialog is still open.
    const auto fenetreQuiSeFerme = [] {
        QWidget* f = fenetreActive();
        f->setAttribute(Qt::WA_DeleteOnClose);
        pendantLeDialogue([f](QWidget* w) {
            EXPECT_EQ(w->parentWidget(), f);
            f->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
        return QPointer<QWidget>(f);
    };
    QPointer<QWidget> f = fenetreQuiSeFerme();
    // The box is taken down with its parent and answers Annuler.
    EXPECT_EQ(d.message(boite(Boutons::OuiNonAnnuler)), Reponse::Annuler);
    // The QPointer turned null, which shows the window was really deleted.
    EXPECT_TRUE(f.isNull());

    f = fenetreQuiSeFerme();
    EXPECT_EQ(d.saisie(QStringLiteral("Nom"), QStringLiteral("Titre"), QStringLiteral("x")), std::nullopt);
    EXPECT_TRUE(f.isNull());
}

TEST(DialoguesQt, CouleurEtPolice)
{
    DialoguesQt d;
    pendantLeDialogue([](QWidget* w) {
        auto* c = qobject_cast<QColorDialog*>(w);
        ASSERT_NE(c, nullptr);
        // The dialog opens on the colour given to choisirCouleur.
        EXPECT_EQ(c->currentColor(), QColor(10, 20, 30));
        c->setCurrentColor(QColor(1, 2, 3));
        c->accept();
    });
    EXPECT_EQ(d.choisirCouleur(CouleurRVB(10, 20, 30)), CouleurRVB(1, 2, 3));
    pendantLeDialogue([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    // A rejected colour dialog gives nullopt.
    EXPECT_EQ(d.choisirCouleur(0), std::nullopt);

    Police p;
    // The application's own font family exists on any machine, so the dialog can select it.
    p.nom = QApplication::font().family();
    p.taille = 12;
    p.couleur = 255;
    pendantLeDialogue([](QWidget* w) {
        auto* f = qobject_cast<QFontDialog*>(w);
        ASSERT_NE(f, nullptr);
        QFont x = f->currentFont();
        EXPECT_EQ(x.pointSizeF(), 12);
        // Styles depend on the fonts installed; the effects do not.
        x.setUnderline(true);
        x.setStrikeOut(true);
        f->setCurrentFont(x);
        f->accept();
    });
    const std::optional<Police> r = d.choisirPolice(p);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->souligne);
    EXPECT_TRUE(r->barre);
    EXPECT_EQ(r->taille, 12);
    // Even with the font changed, the colour stays as passed in.
    EXPECT_EQ(r->couleur, 255);   // the font dialog leaves the colour alone
}

TEST(DialoguesQt, FichiersEtDossiers)
{
    DossierTemporaire dossier;
    QFile(dossier.fichier(QStringLiteral("lettre.txt"))).open(QIODevice::WriteOnly);
    DialoguesQt d;
    FiltreFichiers f;
    f.titre = QStringLiteral("Ouvrir un autre fichier");
    f.dossier = dossier.chemin();
    // The patterns after '|' replace those in the label's parentheses, with ';' turned into spaces
    // and empty pieces dropped: "Fichier (*.txt;*.Rtf;)|*.txt;*Rtf" becomes "Fichier (*.txt
    // *Rtf)".
    f.filtre = QStringLiteral("Fichier (*.txt;*.Rtf;)|*.txt;*Rtf");
    pendantLeDialogue([](QWidget* w) {
        auto* fd = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(fd, nullptr);
        EXPECT_EQ(fd->windowTitle(), QStringLiteral("Ouvrir un autre fichier"));
        EXPECT_EQ(fd->nameFilters(), QStringList{QStringLiteral("Fichier (*.txt *Rtf)")});
        fd->selectFile(QStringLiteral("lettre.txt"));
        static_cast<QDialog*>(fd)->accept();
    });
    EXPECT_EQ(d.ouvrirFichier(f), dossier.fichier(QStringLiteral("lettre.txt")));

    pendantLeDialogue([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    // A cancelled save dialog returns an empty string.
    EXPECT_EQ(d.enregistrerFichier(f), QString());

    pendantLeDialogue([&dossier](QWidget* w) {
        auto* fd = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(fd, nullptr);
        // The folder dialog opens in Directory mode and returns the chosen path.
        EXPECT_EQ(fd->fileMode(), QFileDialog::Directory);
        fd->setDirectory(dossier.chemin());
        fd->selectFile(dossier.chemin());
        static_cast<QDialog*>(fd)->accept();
    });
    EXPECT_EQ(d.choisirDossier(QStringLiteral("Dossier"), dossier.chemin()), dossier.chemin());
}

TEST(DialoguesQt, Impression)
{
    DialoguesQt d;
    ChoixImpression c;
    c.titre = QStringLiteral("Imprimer les fiches");
    c.selectionPossible = true;
    c.etendue = ChoixImpression::Etendue::Pages;
    c.de = 2;
    c.a = 3;
    c.copies = 2;
    pendantLeDialogue([](QWidget* w) {
        auto* p = qobject_cast<QDialog*>(w);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->windowTitle(), QStringLiteral("Imprimer les fiches"));
        p->reject();
    });
    // A rejected printer dialog returns false.
    EXPECT_FALSE(d.choisirImpression(c));

    pendantLeDialogue([](QWidget* w) { qobject_cast<QDialog*>(w)->accept(); });
    // Accepting without changes leaves the extent, page range and copy count as they were given.
    ASSERT_TRUE(d.choisirImpression(c));
    EXPECT_EQ(c.etendue, ChoixImpression::Etendue::Pages);
    EXPECT_EQ(c.de, 2);
    EXPECT_EQ(c.a, 3);
    EXPECT_EQ(c.copies, 2);
}

// Printing to a file from the printer dialog: the file proposed lies in the
// folder of competitions, and the folder of the file chosen is the one
// proposed for the next PDF file.
TEST(DialoguesQt, LImpressionDansUnFichierPartDuDossierDesCompetitions)
{
    DossierTemporaire dossier;
    DossiersUtilisateur utilisateur;
    const QString competitions = utilisateur.competitions();
    const QString ailleurs = utilisateur.dossier(QStringLiteral("Impressions"));
    QPrinter& imprimante = ImprimanteCourante();
    // The printer is shared, so its output file name is cleared before and after the test.
    imprimante.setOutputFileName(QString());
    DialoguesQt d;
    ChoixImpression c;
    QString propose;
    pendantLeDialogue([&](QWidget* w) {
        auto* nom = w->findChild<QLineEdit*>(QStringLiteral("filename"));
        auto* imprimantes = w->findChild<QComboBox*>(QStringLiteral("printers"));
        ASSERT_NE(nom, nullptr);
        ASSERT_NE(imprimantes, nullptr);
        propose = nom->text();
        // The last entry is the PDF file.
        imprimantes->setCurrentIndex(imprimantes->count() - 1);
        nom->setText(ailleurs + QStringLiteral("/classement.pdf"));
        qobject_cast<QDialog*>(w)->accept();
    });
    const bool accepte = d.choisirImpression(c);
    // The proposed name was read before it was replaced: Impression.pdf in the competitions
    // folder.
    EXPECT_EQ(propose, competitions + QStringLiteral("/Impression.pdf"));
    ASSERT_TRUE(accepte);
    EXPECT_EQ(imprimante.outputFileName(), ailleurs + QStringLiteral("/classement.pdf"));
    // The chosen file's folder becomes the folder offered for PDF files.
    EXPECT_EQ(DossierFichiersUtilisateur(GenreFichierPdf), ailleurs);
    imprimante.setOutputFileName(QString());
}

// The window under a file, folder, colour, font or printer dialog is
// deleted while the dialog is open (a timer, a window that closes it): the
// dialog goes with it and answers as cancelled.
namespace {

// One case per dialog; nom also names the instantiated test.
struct DialogueSousUneFenetre
{
    const char* nom;
    // Opens the dialog over the active window; true when it answered as
    // cancelled.
    std::function<bool(DialoguesQt&, const QString& dossier)> annule;
};

FiltreFichiers filtreDans(const QString& dossier)
{
    FiltreFichiers f;
    f.titre = QStringLiteral("Enregistrer sous");
    f.dossier = dossier;
    f.filtre = QStringLiteral("Fichier texte (*.txt)|*.txt");
    f.nomInitial = QStringLiteral("liste.txt");
    f.extension = QStringLiteral("txt");
    return f;
}

Police policeEssai()
{
    Police p;
    p.nom = QApplication::font().family();
    p.taille = 12;
    p.couleur = 255;
    return p;
}

class FenetreSousLeDialogue : public ::testing::TestWithParam<DialogueSousUneFenetre>
{
};

} // namespace

// The action deletes the parent window while the dialog is open; each case must report a cancelled
// answer.
TEST_P(FenetreSousLeDialogue, DisparaitPendantQuIlEstOuvert)
{
    DossierTemporaire dossier;
    DialoguesQt d;
    QWidget* fenetre = fenetreActive();
    const QPointer<QWidget> garde(fenetre);
    bool ouvert = false;
    pendantLeDialogue([&](QWidget* w) {
        EXPECT_EQ(w->parentWidget(), fenetre);
        ouvert = true;
        delete fenetre;
    });
    EXPECT_TRUE(GetParam().annule(d, dossier.chemin()));
    EXPECT_TRUE(ouvert);
    EXPECT_TRUE(garde.isNull());
    // Deletes the window if the dialog somehow left it alive; when it is already gone, data() is
    // null and the delete does nothing.
    delete garde.data();
}

INSTANTIATE_TEST_SUITE_P(
    DialoguesQt, FenetreSousLeDialogue,
    ::testing::Values(
        DialogueSousUneFenetre{"OuvrirFichier",
                               [](DialoguesQt& d, const QString& dossier) {
                                   return d.ouvrirFichier(filtreDans(dossier)).isEmpty();
                               }},
        DialogueSousUneFenetre{"EnregistrerFichier",
                               [](DialoguesQt& d, const QString& dossier) {
                                   return d.enregistrerFichier(filtreDans(dossier)).isEmpty();
                               }},
        DialogueSousUneFenetre{"Dossier",
                               [](DialoguesQt& d, const QString& dossier) {
                                   return d.choisirDossier(QStringLiteral("Dossier"), dossier).isEmpty();
                               }},
        DialogueSousUneFenetre{"Couleur",
                               [](DialoguesQt& d, const QString&) {
                                   return !d.choisirCouleur(CouleurRVB(10, 20, 30)).has_value();
                               }},
        DialogueSousUneFenetre{"Police",
                               [](DialoguesQt& d, const QString&) { return !d.choisirPolice(policeEssai()).has_value(); }},
        DialogueSousUneFenetre{"PoliceEtCouleur",
                               [](DialoguesQt& d, const QString&) {
                                   // The call-back passed in does nothing; only the cancelled
                                   // answer is checked.
                                   return !d.choisirPoliceCouleur(policeEssai(), [](const Police&) {}).has_value();
                               }},
        DialogueSousUneFenetre{"Impression",
                               [](DialoguesQt& d, const QString&) {
                                   ChoixImpression c;
                                   c.etendue = ChoixImpression::Etendue::Pages;
                                   c.de = 2;
                                   c.a = 3;
                                   // Page range set as in the Impression test; false means the
                                   // dialog answered as cancelled.
                                   return !d.choisirImpression(c);
                               }}),
    [](const ::testing::TestParamInfo<DialogueSousUneFenetre>& i) { return std::string(i.param.nom); });
