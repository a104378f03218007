// "Options d'impression" as a user meets it: the record shown and kept,
// the codes of the titles, the page count, the zoom, the defaults, the
// titles typed, the page range, the page breaks, printing to PDF.

#include "EssaisImpression.h"

#include "core/Textes.h"
#include "core/Valeurs.h"
#include "platform/Ecrans.h"
#include "platform/ImpressionGrille.h"
#include "support/Clavier.h"
#include "support/Pdf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using namespace essais;

namespace {

using Imprit2Essai = Impression;

// Builds the expected content of the whole preference file: the default records 1 to `jusqua`,
// each encoded and appended in order. A `jusqua` below 1 gives an empty array.
QByteArray Defauts(int jusqua)
{
    QByteArray tout;
    for (int k = 1; k <= jusqua; ++k)
        tout += EncoderEnregistrement(PreferencesImpressionParDefaut(k));
    return tout;
}

} // namespace

// Opening record 26 with no preference file shows the defaults. Closing then leaves a file made of
// the default records 1 to 26, and no message box appears along the way.
TEST_F(Imprit2Essai, SansFichierLEnregistrement26EstCreeAvecLesAutres)
{
    Imprit2& w = ouvrir(26);
    EXPECT_EQ(w.windowTitle(), "Options d'impression");
    EXPECT_TRUE(w.ori[0]->isChecked());
    EXPECT_EQ(w.CbZ->currentText(), "100%");
    EXPECT_EQ(w.margH->text(), "1000");
    w.close();

    const QByteArray tout = fichier();
    // 13624 is 26 records of 524 bytes each. The size is asserted first so that a short file stops
    // the test before the byte slices are compared.
    ASSERT_EQ(tout.size(), 13624);
    EXPECT_EQ(tout, Defauts(26));
    const QByteArray r26 = enregistrement(26), r1 = enregistrement(1);
    EXPECT_EQ(r26.mid(62, 4), hex("0000C842"));
    EXPECT_EQ(r26.mid(66, 2), hex("0100"));
    EXPECT_EQ(r26.mid(72, 6), hex("E80320032C01"));
    EXPECT_EQ(r26.mid(94, 4), hex("C0C0C000"));
    EXPECT_EQ(r26.mid(502, 2), hex("2800"));
    EXPECT_EQ(r1.mid(62, 6), hex("00000C430200"));
    // Neither creating the file nor closing the window may show a message.
    EXPECT_EQ(d.nombre(GenreDialogue::Message), 0) << qPrintable(d.resume());
}

// Number 0 is not a record of its own: NumPrefImpression becomes 1, and record 1's landscape
// orientation and 140% zoom are shown.
TEST_F(Imprit2Essai, NumeroZeroPrendLEnregistrementUnSansGrilleRienNEstLu)
{
    Imprit2& w = ouvrir(0);
    EXPECT_EQ(NumPrefImpression, 1);
    EXPECT_TRUE(w.ori[1]->isChecked());   // record 1 prints in landscape
    EXPECT_EQ(w.CbZ->currentText(), "140%");
    EXPECT_EQ(fichier().size(), 20 * 524);
    f.reset();

    // No grid handed over: the lists fill, nothing is read or written.
    QFile::remove(dossier.fichier(NomPreferencesImpression));
    GrilleCourante = nullptr;
    // Built directly rather than through `ouvrir`, so Form_Load runs with GrilleCourante null.
    Imprit2 vide;
    vide.Form_Load();
    EXPECT_EQ(vide.CbZ->count(), 17);
    EXPECT_EQ(vide.l->count(), 8);
    EXPECT_EQ(vide.l->item(7)->text(), "Inclure les sauts de page");
    vide.close();
    EXPECT_FALSE(QFile::exists(dossier.fichier(NomPreferencesImpression)));
}

TEST_F(Imprit2Essai, CodesDesTitresEtDuPied)
{
    remplir(200);
    Imprit2& w = ouvrir(6);
    ASSERT_TRUE(w.chkpage->isEnabled());
    EXPECT_FALSE(w.ChkPage2->isEnabled());
    w.chkpage->click();
    EXPECT_TRUE(w.ChkPage2->isEnabled());
    ASSERT_TRUE(w.ChkPage2->isChecked());
    w.imprimer(3);
    // The header is title I's line, then title II's line, then the two spacing codes from `sp(2)`,
    // joined with no separator.
    const QString entete = QStringLiteral(
        "/fn\"Times New Roman\"/fz\"16\"/fb1/fi0/fu0/cCoupe/n /n /n/fn\"Times New Roman\"/fz\"14\" /fb1/fi0 /fu0"
        "/cGroupe 01/n /n ");
    const QString pied = QStringLiteral("/n/fn\"Times New Roman\"/fz\"8\"/fb0/fi0 /fu0/l/p // /pc");
    EXPECT_EQ(w.LigneTitre1 + w.LigneTitre2 + Imprit2::sp(2), entete);
    EXPECT_EQ(grille.reglagesImpression().entete, entete);
    EXPECT_EQ(grille.reglagesImpression().pied, pied);

    // Page number without the total; the total alone gives nothing.
    w.ChkPage2->click();
    w.configpol();
    EXPECT_EQ(w.LignePied, "/n/fn\"Times New Roman\"/fz\"8\"/fb0/fi0 /fu0/l/p ");
    // Once chkpage is unticked, no page code is written even though ChkPage2 is ticked again.
    w.chkpage->click();
    w.ChkPage2->setChecked(true);
    w.configpol();
    EXPECT_EQ(w.LignePied, "/n/fn\"Times New Roman\"/fz\"8\"/fb0/fi0 /fu0/l");

    // A size of ten and a half, chosen in the font dialog for title I.
    Police p{QStringLiteral("Times New Roman"), 10.5, true, false, false};
    d.prevoirPolice(p);
    w.init(1);
    w.BtP->click();
    w.configpol();
    // The size stays 10.5 in the code rather than being rounded, and record 6 is updated at offset
    // 222 as soon as the dialog closes.
    EXPECT_TRUE(w.LigneTitre1.startsWith("/fn\"Times New Roman\"/fz\"10.5\"/fb1")) << qPrintable(w.LigneTitre1);
    EXPECT_EQ(enregistrement(6).mid(222, 4), hex("00002841"));

    // Title I alone: no spacing after it, no title II; title II alone starts
    // with its new line.
    TitreImpression2.clear();
    w.Inscr(1);
    w.configpol();
    EXPECT_TRUE(w.LigneTitre1.endsWith("/cCoupe"));
    EXPECT_TRUE(w.LigneTitre2.isEmpty());
    TitreImpression1.clear();
    TitreImpression2 = QStringLiteral("Groupe 01");
    w.Inscr(1);
    w.configpol();
    EXPECT_TRUE(w.LigneTitre1.isEmpty());
    EXPECT_TRUE(w.LigneTitre2.startsWith("/n/fn"));

    // An alignment the program does not know gives no code.
    TamponPreferencesImpression.AlignTitre2 = 7;
    w.configpol();
    EXPECT_TRUE(w.LigneTitre2.endsWith("/fu0Groupe 01")) << qPrintable(w.LigneTitre2);

    // "Afficher les titres" unticked: neither header nor footer.
    w.affichetitre->click();
    w.imprimer(3);
    EXPECT_TRUE(grille.reglagesImpression().entete.isEmpty());
    EXPECT_TRUE(grille.reglagesImpression().pied.isEmpty());
    EXPECT_TRUE(w.LignePied.isEmpty());
}

TEST_F(Imprit2Essai, NombreDePagesEtCadrePages)
{
    // On the fixture's grid, which prints as one page, the page frame, its label and the
    // page-number box are disabled, and both bounds read 1.
    Imprit2& w = ouvrir(6);
    EXPECT_EQ(w.fc[2]->title(), "Pages :  (1 page(s) à imprimer)");
    EXPECT_FALSE(w.fc[2]->isEnabled());
    EXPECT_FALSE(w.LbG[1]->isEnabled());
    EXPECT_FALSE(w.chkpage->isEnabled());
    EXPECT_EQ(w.LbG[1]->text(), "Imprimer de la page n°");
    EXPECT_EQ(w.chkpage->text(), "Imprimer les numéros des pages  (voir aide)");
    EXPECT_EQ(w.tx[2]->text(), "1");
    EXPECT_EQ(w.tx[3]->text(), "1");
    f.reset();

    remplir(200);
    Imprit2& v = ouvrir(6);
    // The count is taken from NombrePagesImpression so that the test does not fix it. The frame
    // title and the upper bound both carry it.
    const int n = NombrePagesImpression(grille);
    ASSERT_GT(n, 1);
    EXPECT_EQ(v.NbPagesAImprimer, n);
    EXPECT_EQ(v.fc[2]->title(), QStringLiteral("Pages :  (%1 page(s) à imprimer)").arg(n));
    EXPECT_TRUE(v.chkpage->isEnabled());
    EXPECT_EQ(v.tx[3]->text(), QString::number(n));
}

TEST_F(Imprit2Essai, Zoom140PuisFermetureRendLeQuadrillageDeLaGrille)
{
    grille.definirQuadrillage(CouleurRVB(0, 128, 0));
    grille.definirQuadrillagePlein(true);
    Imprit2& w = ouvrir(6);
    // While the window is open the grid shows the record's lines.
    EXPECT_EQ(CouleurLong(grille.couleurQuadrillage()), 0xC0C0C0);
    EXPECT_FALSE(grille.quadrillagePlein());
    w.show();
    w.CbZ->setFocus();
    ASSERT_EQ(w.CbZ->currentText(), "100%");
    // Two Down presses move from 100% to 140%. Away from 100%, smart stays ticked but is disabled,
    // the grid switches to zoom 1.4 with the automatic layout kept, and record 6 is written at
    // once.
    QTest::keyClick(w.CbZ, Qt::Key_Down);
    QTest::keyClick(w.CbZ, Qt::Key_Down);
    ASSERT_EQ(w.CbZ->currentText(), "140%");
    EXPECT_TRUE(w.smart->isChecked());
    EXPECT_FALSE(w.smart->isEnabled());
    EXPECT_EQ(grille.reglagesImpression().genreEchelle, EchelleImpression::Zoom);
    EXPECT_DOUBLE_EQ(grille.reglagesImpression().zoom, 1.4);
    EXPECT_TRUE(grille.reglagesImpression().agencementAuto);
    EXPECT_EQ(enregistrement(6).mid(62, 4), hex("00000C43"));

    // Back to 100%: the automatic layout is offered again and used.
    QTest::keyClick(w.CbZ, Qt::Key_Up);
    QTest::keyClick(w.CbZ, Qt::Key_Up);
    EXPECT_TRUE(w.smart->isEnabled());
    EXPECT_EQ(grille.reglagesImpression().genreEchelle, EchelleImpression::Automatique);

    // Closing gives the grid back the colour and solid state it had before the window opened.
    w.close();
    EXPECT_EQ(CouleurLong(grille.couleurQuadrillage()), CouleurRVB(0, 128, 0));
    EXPECT_TRUE(grille.quadrillagePlein());
}

TEST_F(Imprit2Essai, ParametresParDefautAnnuleOuAccepte)
{
    Imprit2& w = ouvrir(6);
    w.show();
    w.Check1->setFocus();
    // Check1 is written to record 6 and to the grid at once, whereas the typed top margin is only
    // held in the box.
    QTest::keyClick(w.Check1, Qt::Key_Space);   // solid lines, written at once
    ASSERT_EQ(enregistrement(6).mid(98, 2), hex("0100"));
    EXPECT_TRUE(grille.quadrillagePlein());
    w.margH->setText(QStringLiteral("500"));      // waits for the next store
    const QByteArray avant = fichier();

    // Cancel answers an OK/Cancel question. The file and the typed margin are both left as they
    // were.
    d.prevoirReponse(Reponse::Annuler);
    w.Bt1[0]->click();
    ASSERT_EQ(d.nombre(GenreDialogue::Message), 1);
    const DialogueAffiche& q = d.dernier();
    EXPECT_EQ(q.texte, "Tous les paramètres d'impression pour la grille a imprimer vont être redéfinis avec leurs "
                       "valeurs par défaut");
    EXPECT_EQ(q.titre, "Paramètres d'impression");
    EXPECT_EQ(q.icone, Icone::Question);
    EXPECT_EQ(q.boutons, Boutons::OkAnnuler);
    EXPECT_EQ(fichier(), avant);
    EXPECT_EQ(w.margH->text(), "500");

    // OK rewrites record 6 with its defaults and resets the controls: Check1 is unticked and the
    // margin returns to 1000.
    d.prevoirReponse(Reponse::Ok);
    w.Bt1[0]->click();
    EXPECT_EQ(enregistrement(6), EncoderEnregistrement(PreferencesImpressionParDefaut(6)));
    EXPECT_FALSE(w.Check1->isChecked());
    EXPECT_EQ(w.margH->text(), "1000");
}

TEST_F(Imprit2Essai, UnTitreTapeNeRemplaceQueSaLigne)
{
    // Record 6 holds personal titles while option 0, the default titles, is chosen, so the grid
    // shows "Coupe" and "Groupe 01".
    preparer(6, 6, [](PreferencesImpression& p) {
        p.TexteTitre1 = QStringLiteral("Perso I");
        p.TexteTitre2 = QStringLiteral("Perso II");
        p.TextePied = QStringLiteral("Perso pied");
    });
    Imprit2& w = ouvrir(6);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(w.opt[0]->isChecked());
    EXPECT_TRUE(w.opt[0]->font().bold());
    EXPECT_EQ(w.G1->texte(2, 1), "Coupe");
    EXPECT_EQ(w.G1->texte(2, 2), "Groupe 01");

    w.G1->setFocus();
    w.G1->definirCelluleActive(2, 2);
    // Typing over the shown default title II replaces only TexteTitre2 in the record. The other
    // two personal texts are kept, and the grid goes back to showing the default titles.
    Taper(w.G1, QStringLiteral("Nouveau"));
    QTest::keyClick(Cible(w.G1), Qt::Key_Return);
    QApplication::processEvents();

    const PreferencesImpression p = lu(6);
    EXPECT_EQ(TexteUtile(p.TexteTitre1), "Perso I");
    EXPECT_EQ(TexteUtile(p.TexteTitre2), "Nouveau");
    EXPECT_EQ(TexteUtile(p.TextePied), "Perso pied");
    // The default titles are shown again...
    EXPECT_EQ(w.G1->texte(2, 2), "Groupe 01");
    // ...and the personal ones hold the typed title.
    w.opt[1]->click();
    EXPECT_EQ(w.G1->texte(2, 1), "Perso I");
    EXPECT_EQ(w.G1->texte(2, 2), "Nouveau");
    EXPECT_EQ(w.G1->texte(2, 3), "Perso pied");
    EXPECT_EQ(lu(6).ChoixTitres, 1);
    EXPECT_TRUE(w.opt[1]->font().bold());
    EXPECT_FALSE(w.opt[0]->font().bold());

    // A character the file cannot hold is refused by name where it is typed.
    w.G1->setFocus();
    w.G1->definirCelluleActive(2, 3);
    FrapperAuClavier(w.G1, QStringLiteral("Pied ✓\r"));
    QApplication::processEvents();
    ASSERT_EQ(d.nombre(GenreDialogue::Message), 1);
    EXPECT_TRUE(d.dernier().texte.contains("« ✓ »"));
    EXPECT_EQ(TexteUtile(lu(6).TextePied), "Perso pied");
    EXPECT_EQ(w.G1->texte(2, 3), "Perso pied");
}

TEST_F(Imprit2Essai, PlageDePagesCorrigee)
{
    // With 5 pages, each case below is typed into the two bounds and applied by `imprimer(1)`.
    remplir(200);   // 5 pages
    Imprit2& w = ouvrir(6);
    ASSERT_EQ(w.NbPagesAImprimer, 5);
    struct Cas
    {
        const char *de, *a;
        int genre, premiere, derniere;
    };
    // A blank range or 1 to 5 means Tout. Otherwise the bounds are clamped and ordered: 0 becomes
    // 1, a blank start becomes 1, a blank end becomes 5, and 4 to 2 becomes 2 to 4. 9 to 12
    // becomes 5 to 5, and "abc" with -3 becomes 1 to 1. The first page number follows the first
    // page, and NombrePagesImpression then counts only the range.
    const Cas cas[] = {
        {"", "", PlageImpression::Tout, 0, 0},   {"1", "5", PlageImpression::Tout, 0, 0},
        {"0", "3", PlageImpression::Pages, 1, 3}, {"", "2", PlageImpression::Pages, 1, 2},
        {"4", "", PlageImpression::Pages, 4, 5}, {"4", "2", PlageImpression::Pages, 2, 4},
        {"9", "12", PlageImpression::Pages, 5, 5}, {"abc", "-3", PlageImpression::Pages, 1, 1},
    };
    for (const Cas& c : cas) {
        w.tx[2]->setText(QString::fromUtf8(c.de));
        w.tx[3]->setText(QString::fromUtf8(c.a));
        w.imprimer(1);
        const ReglagesImpression& r = grille.reglagesImpression();
        EXPECT_EQ(r.genrePlage, c.genre) << c.de << " " << c.a;
        if (c.genre == PlageImpression::Pages) {
            EXPECT_EQ(r.premierePage, c.premiere) << c.de << " " << c.a;
            EXPECT_EQ(r.dernierePage, c.derniere) << c.de << " " << c.a;
            EXPECT_EQ(r.premierNumeroPage, c.premiere);
            EXPECT_EQ(NombrePagesImpression(grille), c.derniere - c.premiere + 1);
        }
        EXPECT_EQ(w.NbPagesAImprimer, 5);   // the count is always the whole grid's
    }

    // Printed: pages 2 to 3 only.
    w.tx[2]->setText(QStringLiteral("2"));
    w.tx[3]->setText(QStringLiteral("3"));
    // Bt1[3] with a queued save path prints to that PDF, which gets only the 2 pages of the range.
    d.prevoirEnregistrement(dossier.fichier(QStringLiteral("plage.pdf")));
    w.Bt1[3]->click();
    EXPECT_EQ(NombrePagesPdf(dossier.fichier(QStringLiteral("plage.pdf"))), 2);
}

TEST_F(Imprit2Essai, LignesParPageEtSautsEnregistres)
{
    remplir(100);
    // Record 6 stores page breaks after rows 12 and 30 for a 100-row grid.
    preparer(6, 6, [](PreferencesImpression& p) {
        p.SautsDePage[0] = 12;
        p.SautsDePage[1] = 30;
    });
    Imprit2& w = ouvrir(6);
    // Stored breaks add their count to item 7, select it, go to the grid as they are, and disable
    // the lines-per-page box.
    EXPECT_EQ(w.l->item(7)->text(), "Inclure les sauts de page  (2)");
    EXPECT_TRUE(w.selectionne(7));
    EXPECT_EQ(grille.reglagesImpression().sautsDePage, (QSet<int>{12, 30}));
    EXPECT_FALSE(w.tx[4]->isEnabled());

    // Lines per page, with the stored breaks left out.
    w.selectionner(7, false);
    w.nbpg->click();
    EXPECT_TRUE(w.tx[4]->isEnabled());
    EXPECT_EQ(grille.reglagesImpression().sautsDePage, (QSet<int>{41, 81}));
    EXPECT_EQ(lu(6).RespecterLignesParPage, -1);
    EXPECT_EQ(w.NbPagesAImprimer, 3);

    // 30 lines a page, applied on leaving the box.
    w.tx[4]->setText(QStringLiteral("30"));
    emit w.tx[4]->editingFinished();
    EXPECT_EQ(grille.reglagesImpression().sautsDePage, (QSet<int>{31, 61, 91}));
    EXPECT_EQ(lu(6).LignesParPage, 30);

    // The stored breaks again: the lines per page give way.
    w.selectionner(7, true);
    w.smart->click();
    EXPECT_EQ(grille.reglagesImpression().sautsDePage, (QSet<int>{12, 30}));
    EXPECT_FALSE(w.tx[4]->isEnabled());
    // A break at 12, -1, then 30: both rows break, one break is counted.
    f.reset();
    preparer(6, 6, [](PreferencesImpression& p) {
        p.SautsDePage[0] = 12;
        p.SautsDePage[2] = 30;
    });
    Imprit2& v = ouvrir(6);
    EXPECT_EQ(v.l->item(7)->text(), "Inclure les sauts de page  (1)");
    EXPECT_EQ(grille.reglagesImpression().sautsDePage, (QSet<int>{12, 30}));
}

TEST_F(Imprit2Essai, BlocSelectionneImprime)
{
    remplir(200);
    // The block covers columns 1 to 2 and rows 3 to 20. Being selected before opening, it sets
    // BlocSelectionne, selects item 4 and makes a Bloc range of one page, while NbPagesAImprimer
    // still counts the whole grid.
    grille.selectionnerBloc(Plage::bloc(1, 3, 2, 20));
    Imprit2& w = ouvrir(6);
    EXPECT_TRUE(w.BlocSelectionne);
    EXPECT_TRUE(w.selectionne(4));
    const ReglagesImpression& r = grille.reglagesImpression();
    EXPECT_EQ(r.genrePlage, PlageImpression::Bloc);
    EXPECT_EQ(QVector<int>({r.blocCol1, r.blocLigne1, r.blocCol2, r.blocLigne2}), QVector<int>({1, 3, 2, 20}));
    EXPECT_EQ(NombrePagesImpression(grille), 1);
    EXPECT_EQ(w.NbPagesAImprimer, 5);
    f.reset();

    // Without a block at opening, the item changes nothing.
    grille.effacerSelection();
    Imprit2& v = ouvrir(6);
    EXPECT_FALSE(v.selectionne(4));
    v.selectionner(4, true);
    v.imprimer(1);
    EXPECT_EQ(grille.reglagesImpression().genrePlage, PlageImpression::Tout);
}

TEST_F(Imprit2Essai, ValeursTapeesCorrigeesEtEnregistreesALaFermeture)
{
    Imprit2& w = ouvrir(6);
    w.show();
    w.centrH->setFocus();
    EXPECT_FALSE(w.margG->isEnabled());
    EXPECT_FALSE(w.LbG[6]->isEnabled());
    // Space unticks the horizontal centring (CentrerH is 0 at closing), which enables the left
    // margin and its label.
    QTest::keyClick(w.centrH, Qt::Key_Space);
    EXPECT_TRUE(w.margG->isEnabled());
    EXPECT_TRUE(w.LbG[6]->isEnabled());
    EXPECT_TRUE(w.margH->isEnabled());

    // Margins are clamped to the 16-bit range, so 99999 becomes 32767 and -70000 becomes -32768.
    // "450,7" keeps 450. The Landscape option is stored as 2.
    w.margH->setText(QStringLiteral("99999"));
    w.margG->setText(QStringLiteral("-70000"));
    w.MargD->setText(QStringLiteral("450,7"));
    w.nblt->setText(QStringLiteral("3"));
    w.ori[1]->setChecked(true);
    // Nothing of it is stored before the next store.
    EXPECT_EQ(lu(6).MargeHaut, 1000);
    w.imprimer(3);
    EXPECT_EQ(grille.reglagesImpression().margeHaut, 32767);
    EXPECT_EQ(grille.reglagesImpression().margeGauche, -32768);

    // A zoom text without a number counts as 100%.
    w.CbZ->setFocus();
    w.CbZ->lineEdit()->selectAll();
    Taper(w.CbZ, QStringLiteral("abc"));
    QTest::keyClick(Cible(w.CbZ), Qt::Key_Return);
    // Enter turns the text back to 100% and re-enables smart.
    EXPECT_EQ(w.CbZ->currentText(), "100%");
    EXPECT_TRUE(w.smart->isEnabled());

    // Closing stores every typed value in record 6 without asking anything.
    w.close();
    const PreferencesImpression p = lu(6);
    EXPECT_EQ(p.MargeHaut, 32767);
    EXPECT_EQ(p.MargeGauche, -32768);
    EXPECT_EQ(p.MargeDroite, 450);
    EXPECT_EQ(p.EspaceTitres, 3);
    EXPECT_EQ(p.Orientation, 2);
    EXPECT_EQ(p.CentrerH, 0);
    EXPECT_FLOAT_EQ(p.Zoom, 100);
    EXPECT_EQ(d.nombre(GenreDialogue::Message), 0);
}

TEST_F(Imprit2Essai, PolicesAlignementEtCouleur)
{
    Imprit2& w = ouvrir(6);
    // A font name longer than 50 characters is cut.
    const QString nom = QStringLiteral("Police au nom bien trop long pour le champ du fichier, vraiment");
    // The name is cut to its first 50 characters. Italic and underline are stored as -1 and the
    // size as 12, and title I's font is left unchanged.
    d.prevoirPolice(Police{nom, 12, false, true, true});
    w.init(3);
    w.BtP->click();
    PreferencesImpression p = lu(6);
    EXPECT_EQ(TexteUtile(p.PolicePied), nom.left(50));
    EXPECT_EQ(p.ItaliquePied, -1);
    EXPECT_EQ(p.SoulignePied, -1);
    EXPECT_FLOAT_EQ(p.TaillePied, 12);
    EXPECT_EQ(TexteUtile(lu(6).PoliceTitre1), "Times New Roman");

    // Alignment of title II: "Droite" is 1, written at once.
    w.init(2);
    EXPECT_EQ(w.cb->currentText(), "Centré");
    EXPECT_EQ(w.G1->couleurFond(2, 2), CouleurRVB(245, 245, 245));
    EXPECT_EQ(w.G1->couleurFond(2, 1), CouleurRVB(255, 255, 255));
    w.cb->setFocus();
    w.show();
    w.cb->setFocus();
    // One Down picks "Droite", which is stored as 1 at once and applied to the cell.
    QTest::keyClick(w.cb, Qt::Key_Down);
    EXPECT_EQ(lu(6).AlignTitre2, 1);
    EXPECT_EQ(*w.G1->format(2, 2).alignement, AlignementH::Droite);

    // The grid-line colour: a cancel keeps it, a choice is written at once.
    d.prevoirCouleur(std::nullopt);
    w.coulGR->click();
    EXPECT_EQ(lu(6).CouleurGrille, 0xC0C0C0);
    d.prevoirCouleur(CouleurRVB(255, 0, 0));
    w.coulGR->click();
    EXPECT_EQ(lu(6).CouleurGrille, CouleurRVB(255, 0, 0));
    EXPECT_EQ(CouleurLong(grille.couleurQuadrillage()), CouleurRVB(255, 0, 0));
    EXPECT_EQ(w.coulGR->property("couleur").toInt(), CouleurRVB(255, 0, 0));

    // Help 33.
    w.Bt1[4]->click();
    EXPECT_EQ(d.dernier().genre, GenreDialogue::Aide);
    EXPECT_EQ(d.dernier().contexteAide, 33);
}

TEST_F(Imprit2Essai, LancerLImpressionSansImprimante)
{
    // 130 rows print as more than two pages, and the saved PDF has exactly NbPagesAImprimer pages.
    remplir(130);
    Imprit2& w = ouvrir(6);
    d.prevoirEnregistrement(dossier.fichier(QStringLiteral("grille.pdf")));
    w.Bt1[3]->click();
    EXPECT_EQ(NombrePagesPdf(dossier.fichier(QStringLiteral("grille.pdf"))), w.NbPagesAImprimer);
    EXPECT_GT(w.NbPagesAImprimer, 2);
}

TEST_F(Imprit2Essai, UneFenetreNeuveAChaqueOuverture)
{
    // The screen is opened twice through OuvrirEcran, first with record 1 and then with record 6.
    // A watcher notes the orientation of each modal window and closes it, so landscape followed by
    // portrait shows a new window reading its own record each time.
    InstallerImprit2();
    GrilleCourante = &grille;
    QStringList vus;
    for (int numero : {1, 6}) {
        NumPrefImpression = static_cast<qint16>(numero);
        SurveillanceModale surveillance([&](QWidget* w) {
            auto* i = qobject_cast<Imprit2*>(w);
            vus.append(i && i->ori[1]->isChecked() ? QStringLiteral("Paysage") : QStringLiteral("Portrait"));
            w->close();
        });
        ASSERT_TRUE(OuvrirEcran(QStringLiteral("Imprit2"), nullptr));
        EXPECT_TRUE(surveillance.vue());
    }
    EXPECT_EQ(vus, (QStringList{"Paysage", "Portrait"}));
    InstallerEcran(QStringLiteral("Imprit2"), {});
}
