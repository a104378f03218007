// Address labels: the label a model gives, merged card by card, and the
// labels panel of the letters window driven as a user does.

#include "EssaisLettres.h"
#include "support/Clavier.h"
#include "support/FenetreModale.h"
#include "support/SaisieGrille.h"

#include "core/Encodage.h"
#include "core/PreferencesImpression.h"
#include "mail/Etiquettes.h"
#include "output/Imprit2.h"
#include "output/config2.h"
#include "platform/Ecrans.h"
#include "platform/Glisser.h"
#include "platform/OutilsGrille.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QListWidget>
#include <QMimeData>

TEST(Etiquettes, LaLegendeCompteEtiquettesLignesEtVides)
{
    struct Cas
    {
        int v, r, f, e;
        QString legende;
    };
    // Worked cases: 2 per line over 3 lines gives 6 cells for 5 labels, so 1 empty; 3×3 gives 9
    // for 7, so 2 empty; 0 and 1 take the singular, and the part about empty labels appears only
    // when some are empty.
    const Cas cas[] = {
        {2, 3, 5, 1, QStringLiteral("2 étiquettes par ligne, 3 lignes au total et 5 étiquettes à imprimer  -  (1 étiquette vide)")},
        {1, 1, 1, 0, QStringLiteral("1 étiquette par ligne, 1 ligne au total et 1 étiquette à imprimer")},
        {3, 3, 7, 2, QStringLiteral("3 étiquettes par ligne, 3 lignes au total et 7 étiquettes à imprimer  -  (2 étiquettes vides)")},
        {0, 0, 0, 0, QStringLiteral("0 étiquette par ligne, 0 ligne au total et 0 étiquette à imprimer")},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(LegendeEtiquettes(c.v, c.r, c.f, c.e), c.legende) << c.legende.toStdString();
}

TEST(Etiquettes, LesReglagesDuModeleRestentDansLaFeuille)
{
    // Empty gives the default; anything else is kept within what the sheet can show.
    const std::pair<QString, int> parLigne[] = {{"", 2}, {"1", 1}, {"3", 3}, {"0", 1}, {"abc", 1}, {"7", 3}, {"2.6", 3}};
    for (const auto& [texte, attendu] : parLigne)
        EXPECT_EQ(EtiquettesParLigne(texte), attendu) << texte.toStdString();
    // Empty gives the default passed in (3000); zero, negative and non-numeric text all give the
    // floor of 100.
    const std::pair<QString, int> tailles[] = {{"", 3000}, {"2500", 2500}, {"0", 100}, {"-40", 100}, {"x", 100}};
    for (const auto& [texte, attendu] : tailles)
        EXPECT_EQ(TailleEtiquette(texte, 3000), attendu) << texte.toStdString();
}

TEST(Etiquettes, LeModeleDonneLEtiquetteEtLaFicheLaRemplit)
{
    ModeleEtiquette modele;
    // Each index is a line of the label with a first and a second item; index 4 is left unset.
    modele[0] = {QStringLiteral("<civilite>"), QStringLiteral("<nom prenom contact>")};
    modele[1] = {QStringLiteral("<adresse>"), {}};
    modele[2] = {QStringLiteral("<complement adresse>"), {}};
    modele[3] = {QStringLiteral("<code postal>"), QStringLiteral("<ville>")};
    modele[5] = {{}, QStringLiteral("France  ")};
    EXPECT_FALSE(ModeleIndefini(modele));
    const QString etiquette = TexteEtiquette(modele);
    EXPECT_EQ(etiquette, QStringLiteral("<civilite> <nom prenom contact>\r\n<adresse>\r\n<complement adresse>\r\n"
                                        "<code postal> <ville>\r\nFrance"));

    ValeursBalises valeurs = {{QStringLiteral("<civilite>"), QString()},
                              {QStringLiteral("<nom prenom contact>"), QStringLiteral("Jean Dupont")},
                              {QStringLiteral("<adresse>"), QStringLiteral("1 rue Haute")},
                              {QStringLiteral("<complement adresse>"), QString()},
                              {QStringLiteral("<code postal>"), QStringLiteral("81000")},
                              {QStringLiteral("<ville>"), QStringLiteral("Albi")}};
    // No title: the label opens with the name; an empty value keeps its line.
    EXPECT_EQ(FusionnerEtiquette(etiquette, valeurs),
              QStringLiteral("Jean Dupont\r\n1 rue Haute\r\n\r\n81000 Albi\r\nFrance"));
    valeurs[0].second = QStringLiteral("Mme");
    EXPECT_TRUE(FusionnerEtiquette(etiquette, valeurs).startsWith(QStringLiteral("Mme Jean Dupont\r\n")));
    // A blank left by an empty title inside the text stays.
    valeurs[0].second.clear();
    // A blank left by an empty title inside the text stays, so "A <civilite> B" becomes "A  B"
    // with two spaces.
    EXPECT_EQ(FusionnerEtiquette(QStringLiteral("A <civilite> B"), valeurs), QStringLiteral("A  B"));

    // Second items alone do not make a model.
    ModeleEtiquette seconds;
    // Only a second item is set, and that is enough for ModeleIndefini to be true.
    seconds[3] = {{}, QStringLiteral("<ville>")};
    EXPECT_TRUE(ModeleIndefini(seconds));
    // Spaces and line breaks alone make an empty label; one line of text does not.
    EXPECT_TRUE(EtiquetteVide(QStringLiteral(" \r\n \r\n ")));
    EXPECT_FALSE(EtiquetteVide(QStringLiteral("\r\nAlbi")));
}

class PanneauEtiquettes : public Lettres
{
protected:
    void TearDown() override
    {
        // Before the base teardown, each of the three screen names is installed with an empty
        // value, so nothing installed by a test carries into the next one.
        for (const char* nom : {"Imprit2", "config2", "config2 sans attente"})
            InstallerEcran(QString::fromLatin1(nom), {});
        Lettres::TearDown();
    }

    // n clubs "Club 1" .. "Club n" of "Coupe", the model "<nom du club>" /
    // "<ville>", and the labels panel open with every club chosen.
    LRelance& preparer(int n, const QString& parLigne)
    {
        QVector<Carte> cartes;
        for (int i = 1; i <= n; ++i)
            cartes.push_back({QStringLiteral("Club %1").arg(i), {}, i == 1 ? QStringLiteral("Mlle") : QString(), 0,
                              QStringLiteral("Contact %1").arg(i), QStringLiteral("Ville %1").arg(i)});
        ecrireClubs(QStringLiteral("Coupe"), cartes);
        ecrireModele(QStringLiteral("Relance.RTF"), QStringLiteral("Cher club"));
        LRelance& w = ouvrir();
        choisir(QStringLiteral("Relance"));
        w.BtR[2]->click();
        for (int r = 1; r <= n; ++r)
            cliquerLigne(r);
        w.BtR[2]->click();
        cliquer(w.bt[8]);
        EXPECT_TRUE(w.CadEti->isVisible());
        // Leti takes column then row: the model lines are in column 2 of rows 1 and 2, and (3,7)
        // holds labels per line, next to height (3,8) and width (3,9).
        w.Leti->definirTexte(2, 1, QStringLiteral("<nom du club>"));
        w.Leti->definirTexte(2, 2, QStringLiteral("<ville>"));
        w.Leti->definirTexte(3, 7, parLigne);
        return w;
    }

    // Drops the drag `source` starts on the cell (col, ligne) of `cible`.
    void deposerSur(Grille* cible, int col, int ligne)
    {
        // LancerGlisser is replaced by a lambda that sends enter, move and drop events to the
        // target cell's centre instead of running a real drag; the mime data from DonneesGlisser
        // is freed after the drop.
        f->LancerGlisser = [cible, col, ligne](QWidget* s) {
            std::unique_ptr<QMimeData> donnees(DonneesGlisser(s));
            // The cell centre is mapped from grid to viewport coordinates, because the drag events
            // are sent to the viewport.
            const QPoint p = cible->viewport()->mapFrom(cible, cible->rectangleCellule(col, ligne).center());
            QDragEnterEvent entree(p, Qt::MoveAction, donnees.get(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(cible->viewport(), &entree);
            QDragMoveEvent dessus(p, Qt::MoveAction, donnees.get(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(cible->viewport(), &dessus);
            QDropEvent depot(p, Qt::MoveAction, donnees.get(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(cible->viewport(), &depot);
        };
    }

    // Reads column c of G1 from row 1 to the last row; rows and columns count from 1.
    QStringList colonne(int c) const
    {
        QStringList r;
        for (int l = 1; l <= f->G1->nombreLignes(); ++l)
            r << f->G1->texte(c, l);
        return r;
    }
};

TEST_F(PanneauEtiquettes, CinqClubsDeuxParLigne)
{
    LRelance& w = preparer(5, QStringLiteral("2"));
    EXPECT_TRUE(w.BtR[0]->isHidden());
    EXPECT_FALSE(w.BtEti[8]->isEnabled());
    cliquer(w.BtEti[0]);
    // 5 clubs at 2 per line give 3 rows, with cell (2,3) empty and column 3 hidden; 1200 and 3000
    // are the default height and width.
    ASSERT_EQ(w.G1->nombreLignes(), 3);
    EXPECT_EQ(w.G1->texte(1, 1), QStringLiteral("Club 1\r\nVille 1"));
    EXPECT_EQ(w.G1->texte(2, 1), QStringLiteral("Club 2\r\nVille 2"));
    EXPECT_EQ(w.G1->texte(1, 3), QStringLiteral("Club 5\r\nVille 5"));
    EXPECT_EQ(w.G1->texte(2, 3), QString());
    EXPECT_FALSE(w.G1->colonneMasquee(2));
    EXPECT_TRUE(w.G1->colonneMasquee(3));
    EXPECT_EQ(w.G1->hauteurLigne(1), 1200);
    EXPECT_EQ(w.G1->largeurColonne(1), 3000);
    EXPECT_EQ(w.LbCptE->text(),
              QStringLiteral("2 étiquettes par ligne, 3 lignes au total et 5 étiquettes à imprimer  -  (1 étiquette vide)"));
    // Arranging is enabled only after a build with more than one label per line (see also one per
    // line below).
    EXPECT_TRUE(w.BtEti[8]->isEnabled());

    // Hidden rows leave the count; "Appliquer" shows them again.
    w.G1->selectionnerBloc(Plage::bloc(1, 1, 2, 2));
    cliquer(w.BtEti[7]);
    EXPECT_TRUE(w.G1->ligneMasquee(1));
    EXPECT_TRUE(w.G1->ligneMasquee(2));
    EXPECT_EQ(w.LbCptE->text(),
              QStringLiteral("2 étiquettes par ligne, 1 ligne au total et 1 étiquette à imprimer  -  (1 étiquette vide)"));

    // A label dragged onto another cell changes places with it.
    cliquer(w.BtEti[0]);
    EXPECT_FALSE(w.G1->ligneMasquee(1));
    // The press on cell (1,1) starts the drag, which drops on the empty cell (2,3), so the two
    // swap.
    deposerSur(w.G1, 2, 3);
    QTest::mousePress(w.G1->viewport(), Qt::LeftButton, Qt::NoModifier,
                      w.G1->viewport()->mapFrom(w.G1, w.G1->rectangleCellule(1, 1).center()));
    QTest::mouseRelease(w.G1->viewport(), Qt::LeftButton);
    EXPECT_EQ(w.G1->texte(2, 3), QStringLiteral("Club 1\r\nVille 1"));
    EXPECT_EQ(w.G1->texte(1, 1), QString());

    // Arranging moves labels up their column.
    cliquer(w.BtEti[8]);
    // Before arranging, column 1 was empty, Club 3, Club 5 and column 2 was Club 2, Club 4, Club
    // 1; each column is packed upwards with its order kept.
    EXPECT_EQ(colonne(1), (QStringList{"Club 3\r\nVille 3", "Club 5\r\nVille 5", ""}));
    EXPECT_EQ(colonne(2), (QStringList{"Club 2\r\nVille 2", "Club 4\r\nVille 4", "Club 1\r\nVille 1"}));
    EXPECT_TRUE(messages().isEmpty()) << d().resume().toStdString();
}

TEST_F(PanneauEtiquettes, UnClubUnParLigneEtLesReglagesHorsLimites)
{
    LRelance& w = preparer(1, QStringLiteral("1"));
    cliquer(w.BtEti[0]);
    EXPECT_TRUE(w.G1->colonneMasquee(2));
    EXPECT_TRUE(w.G1->colonneMasquee(3));
    EXPECT_EQ(w.LbCptE->text(), QStringLiteral("1 étiquette par ligne, 1 ligne au total et 1 étiquette à imprimer"));
    // One label per line leaves nothing to arrange.
    EXPECT_FALSE(w.BtEti[8]->isEnabled());

    // Empty settings take their defaults, impossible ones the nearest possible.
    struct Cas
    {
        QString parLigne, hauteur, largeur;
        QString parLigneLu, hauteurLue, largeurLue;
    };
    const Cas cas[] = {
        {"", "", "", "2", "1200", "3000"},
        {"0", "0", "50", "1", "100", "100"},
        {"abc", "800", "-3", "1", "800", "100"},
        {"9", "900", "2000", "3", "900", "2000"},
    };
    for (const Cas& c : cas) {
        w.Leti->definirTexte(3, 7, c.parLigne);
        w.Leti->definirTexte(3, 8, c.hauteur);
        w.Leti->definirTexte(3, 9, c.largeur);
        cliquer(w.BtEti[0]);
        EXPECT_EQ(w.Leti->texte(3, 7), c.parLigneLu);
        EXPECT_EQ(w.Leti->texte(3, 8), c.hauteurLue);
        EXPECT_EQ(w.Leti->texte(3, 9), c.largeurLue);
        EXPECT_EQ(w.G1->hauteurLigne(1), c.hauteurLue.toInt());
        EXPECT_EQ(w.G1->largeurColonne(1), c.largeurLue.toInt());
        EXPECT_EQ(w.G1->texte(1, 1), QStringLiteral("Club 1\r\nVille 1"));
    }
}

// What people type into the model, read back from the model file kept
// after each change: the sizes within what the sheet takes, a line of the
// label any text the files can hold; a refusal keeps the file as it was.
TEST_F(PanneauEtiquettes, CeQuiEstTapeDansLeModeleEstGardeOuRefuse)
{
    LRelance& w = preparer(1, QStringLiteral("1"));
    cliquer(w.BtEti[5]);
    ASSERT_TRUE(w.EtiMod->isVisible());
    // Reads the cell back from the kept model file as Windows-1252 bytes, or empty bytes while no
    // file exists, so a refusal shows as the file left as it was.
    const auto garde = [&](int col, int ligne) {
        return [&, col, ligne] {
            if (!QFile::exists(mailing(QStringLiteral("Mod_Etiqu.SS7"))))
                return QByteArray();
            Grille lue;
            lue.charger(mailing(QStringLiteral("Mod_Etiqu.SS7")));
            return VersWindows1252(lue.texte(col, ligne));
        };
    };
    const struct
    {
        int col, ligne;
        CasSaisie k;
    } cas[] = {
        {3, 8, {QStringLiteral("900"), QStringLiteral("900")}},
        {3, 8, {QStringLiteral("-40000"), Refus("Vous dépassez la limite inférieure fixée à 100")}},
        {3, 8, {QStringLiteral("40000"), Refus("Vous dépassez la limite supérieure fixée à 32000")}},
        {3, 9, {QStringLiteral("2500"), QStringLiteral("2500")}},
        {3, 9, {QStringLiteral("50"), Refus("Vous dépassez la limite inférieure fixée à 100")}},
        {3, 9, {QStringLiteral("abc"), Refus(QStringLiteral("« abc » n'est pas un nombre."))}},
        {3, 9, {QStringLiteral("15/06/2031"), Refus(QStringLiteral("« 15/06/2031 » n'est pas un nombre."))}},
        {3, 1, {QStringLiteral("France"), QStringLiteral("France")}},
        {3, 1, {QStringLiteral("Łódź→x"), Refus(MessageLodz)}},
    };
    // On failure the typed text is printed next to the result.
    for (const auto& k : cas)
        EXPECT_EQ(TaperDansCellule(*w.Leti, k.col, k.ligne, k.k.tape, garde(k.col, k.ligne)), k.k.attendu)
            << k.k.tape.toStdString();
}

TEST_F(PanneauEtiquettes, LeModeleSeDefinitEtSeGarde)
{
    LRelance& w = preparer(2, QStringLiteral("2"));
    // Only a second item is left, so the model is undefined: no label is built and the model frame
    // stays open.
    w.Leti->definirTexte(2, 1, QString());
    w.Leti->definirTexte(2, 2, QString());
    w.Leti->definirTexte(3, 4, QStringLiteral("<ville>"));
    cliquer(w.BtEti[0]);
    EXPECT_EQ(d().dernier().texte, QStringLiteral("La structure de vos étiquettes n'a pas été définie ou est incorrecte.")
                                       + QStringLiteral("\r\n\r\nVeuillez vérifier svp."));
    EXPECT_EQ(d().dernier().icone, Icone::Exclamation);
    EXPECT_TRUE(w.EtiMod->isVisible());
    EXPECT_EQ(w.G1->nombreLignes(), 0);

    // A tag dropped on the model goes after what the line holds, in column 2.
    ASSERT_TRUE(w.BtEti[3]->isVisible()) << w.EtiMod->isVisible();
    cliquer(w.BtEti[3]);
    ASSERT_TRUE(w.CadF->isVisible());
    w.GF->definirCelluleActive(1, 7);   // "<code postal>"
    // <ville> dropped on column 3 of the same row is added to column 2 after a space.
    deposerSur(w.Leti, 2, 4);
    w.LancerGlisser(w.GF);
    w.GF->definirCelluleActive(1, 8);   // "<ville>"
    deposerSur(w.Leti, 3, 4);
    w.LancerGlisser(w.GF);
    EXPECT_EQ(w.Leti->texte(2, 4), QStringLiteral("<code postal> <ville>"));
    // Dropped on an empty line, the tag stands alone.
    deposerSur(w.Leti, 2, 5);
    w.LancerGlisser(w.GF);
    EXPECT_EQ(w.Leti->texte(2, 5), QStringLiteral("<ville>"));
    ASSERT_TRUE(QFile::exists(mailing(QStringLiteral("Mod_Etiqu.SS7"))));

    // The next opening of the panel reads the model kept.
    w.Echap();
    w.Echap();
    w.Echap();
    EXPECT_FALSE(w.CadEti->isVisible());
    EXPECT_FALSE(w.BtR[0]->isHidden());
    cliquer(w.bt[8]);
    EXPECT_EQ(w.Leti->texte(2, 4), QStringLiteral("<code postal> <ville>"));

    // A column widened by hand gives its width to the three columns and the model.
    cliquer(w.BtEti[0]);
    // Header sections count from 0, so section 1 is column 2; the width read back in twips lies
    // within 20 of 4000, because of the pixel conversion.
    w.G1->horizontalHeader()->resizeSection(1, w.G1->enPixels(4000));
    const int largeur = w.G1->largeurColonne(2);
    EXPECT_NEAR(largeur, 4000, 20);
    EXPECT_EQ(w.G1->largeurColonne(1), largeur);
    EXPECT_EQ(w.G1->largeurColonne(3), largeur);
    EXPECT_EQ(w.Leti->texte(3, 9), QString::number(largeur));
    // With the cell blanked, reopening the panel reads the width back from the model file kept.
    w.Leti->definirTexte(3, 9, QString());
    cliquer(w.bt[8]);
    EXPECT_EQ(w.Leti->texte(3, 9), QString::number(largeur)) << "the model was kept with the width";
}

TEST_F(PanneauEtiquettes, EchapSurLaFeuilleAnnuleLaSaisiePuisFermeLePanneau)
{
    LRelance& w = preparer(3, QStringLiteral("2"));
    cliquer(w.BtEti[0]);
    ASSERT_GT(w.G1->nombreLignes(), 0);
    const QString avant = w.G1->texte(1, 1);
    w.activateWindow();
    w.G1->definirCelluleActive(1, 1);
    w.G1->setFocus();
    // Typing a character opens an editor on cell (1,1).
    FrapperAuClavier(w.G1, QStringLiteral("x"));
    ASSERT_TRUE(w.G1->enEdition());

    // While a label is typed, Esc gives it back and the panel stays.
    QTest::keyClick(CibleClavier(w.G1), Qt::Key_Escape);
    EXPECT_FALSE(w.G1->enEdition());
    EXPECT_EQ(w.G1->texte(1, 1), avant);
    EXPECT_TRUE(w.CadEti->isVisible());

    // The sheet has the focus: Esc closes the panel.
    QTest::keyClick(CibleClavier(w.G1), Qt::Key_Escape);
    EXPECT_FALSE(w.CadEti->isVisible());
    EXPECT_FALSE(w.BtR[0]->isHidden());
}

TEST_F(PanneauEtiquettes, UneFicheIlliseNeDonnePasDEtiquetteABalises)
{
    LRelance& w = preparer(3, QStringLiteral("2"));
    // With this cell set to "0", club 2 gives no label: one row with clubs 1 and 3, and no empty
    // cell.
    w.l->definirTexte(3, 2, QStringLiteral("0"));
    cliquer(w.BtEti[0]);
    EXPECT_EQ(w.G1->nombreLignes(), 1);
    EXPECT_EQ(w.G1->texte(1, 1), QStringLiteral("Club 1\r\nVille 1"));
    EXPECT_EQ(w.G1->texte(2, 1), QStringLiteral("Club 3\r\nVille 3"));
    EXPECT_EQ(w.LbCptE->text(), QStringLiteral("2 étiquettes par ligne, 1 ligne au total et 2 étiquettes à imprimer"));
}

TEST_F(PanneauEtiquettes, SansDestinataireRienNeSeConstruit)
{
    ecrireModele(QStringLiteral("Relance.RTF"), QStringLiteral("Cher club"));
    LRelance& w = ouvrir();
    choisir(QStringLiteral("Relance"));
    cliquer(w.bt[8]);
    // With no row chosen, the panel says so, and the build is refused with a critical message
    // while CadJ stays visible.
    EXPECT_EQ(w.Lbd->text(), QStringLiteral("Aucun destinataire n'est sélectionné"));
    cliquer(w.BtEti[0]);
    EXPECT_EQ(d().dernier().texte, QStringLiteral("Attention !!\r\n\r\nAucun élément n'est sélectionné dans la liste "
                                                  "des destinataires."));
    EXPECT_EQ(d().dernier().icone, Icone::Critique);
    EXPECT_TRUE(w.CadJ->isVisible());
}

TEST_F(PanneauEtiquettes, LImpressionSeFaitSansEnTetesNiBordure)
{
    LRelance& w = preparer(1, QStringLiteral("2"));
    w.Leti->definirTexte(2, 1, QStringLiteral("<civilite> <nom prenom contact>"));
    // With ChkD[1] clicked, "Mlle" comes out as "Mademoiselle"; a second click gives the short
    // form back.
    w.ChkD[1]->click();
    cliquer(w.BtEti[0]);
    EXPECT_EQ(w.G1->texte(1, 1), QStringLiteral("Mademoiselle Contact 1\r\nVille 1"));
    w.ChkD[1]->click();
    cliquer(w.BtEti[0]);
    EXPECT_EQ(w.G1->texte(1, 1), QStringLiteral("Mlle Contact 1\r\nVille 1"));

    InstallerImprit2();
    std::array<bool, 8> selectionnes{};
    int record = 0;
    // The lambda runs while Imprit2 is shown modally, records the print preference number and the
    // eight selection states, then rejects, so nothing is printed.
    PendantLaFenetreModale<Imprit2> geste([&](Imprit2& imp) {
        record = NumPrefImpression;
        for (int k = 0; k < 8; ++k)
            selectionnes[k] = imp.selectionne(k);
        imp.reject();
    });
    cliquer(w.BtEti[2]);
    ASSERT_TRUE(geste.vue);
    EXPECT_EQ(record, 34);
    EXPECT_EQ(GrilleCourante.data(), w.G1);
    // Items 5 and 7 are not checked here.
    for (int k : {0, 1, 2, 3, 4, 6})
        EXPECT_FALSE(selectionnes[k]) << k;
    EXPECT_TRUE(ElementsImpressionDecoches.isEmpty());
}

TEST_F(PanneauEtiquettes, LaMiseEnFormeSeGardeEtLesOptionsNAttendentPas)
{
    LRelance& w = preparer(3, QStringLiteral("2"));
    cliquer(w.BtEti[0]);
    w.G1->definirCouleurFond(Plage::cellule(1, 1), 65280);
    // BtEti[1] saves the sheet, with the background colour set on cell (1,1), to Etiqu.SS7.
    cliquer(w.BtEti[1]);
    ASSERT_TRUE(QFile::exists(mailing(QStringLiteral("Etiqu.SS7"))));

    // Delete cuts the label chosen and counts again.
    w.G1->definirCelluleActive(2, 1);
    w.G1->setFocus();
    // Deleting cuts Club 2: 3 clubs at 2 per line give 4 cells, now 2 labels and 2 empty.
    QTest::keyClick(w.G1, Qt::Key_Delete);
    EXPECT_EQ(w.G1->texte(2, 1), QString());
    EXPECT_EQ(w.LbCptE->text(),
              QStringLiteral("2 étiquettes par ligne, 2 lignes au total et 2 étiquettes à imprimer  -  (2 étiquettes vides)"));

    // Opened again: the formatting is back, the texts are not.
    w.Echap();
    ASSERT_FALSE(w.CadEti->isVisible());
    cliquer(w.bt[8]);
    // The formatting comes back from Etiqu.SS7, but the labels stay empty until the next build.
    EXPECT_EQ(w.G1->texte(1, 1), QString());
    EXPECT_EQ(w.G1->couleurFond(1, 1), 65280);

    // The grid options work on the sheet without holding the window.
    InstallerConfig2();
    cliquer(w.BtEti[4]);
    auto* options = w.findChild<config2*>();
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->isVisible());
    // No modal widget is up, so the letters window still takes input while the options work on G1.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(GrilleActive.data(), w.G1);
    options->close();
}
