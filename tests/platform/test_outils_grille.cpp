/*
 * Runs the grid tools on a fresh Grille in each test: sorting a selected block of rows, filtering
 * rows by the active cell's text, filling a dropdown from a name list file, filling a time column
 * by a step, fitting the shown row count to a height, and widening the active grid's selection.
 * The print preferences records and the page-break shortcuts are then driven by key presses on a
 * shown grid, and the records are read back from the file. Several checks rest on state that
 * outlives a call: the globals SensTriSelection, GrilleActive and TamponParametres, files opened
 * by number through Fichiers, and the scripted dialogs of DialoguesDuTest. Those dialogs' answers
 * must be queued before the call that shows them, and their journal records what was shown.
 */
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/ListeNoms.h"
#include "core/Options.h"
#include "core/PreferencesImpression.h"
#include "platform/Grille.h"
#include "platform/OutilsGrille.h"
#include "platform/SautsDePage.h"
#include "platform/Touches.h"
#include "support/DialoguesScriptes.h"
#include "support/DossierTemporaire.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Column c over rows 1 to nombreLignes, comma-joined; empty cells leave empty fields, as in
// "09:00,,,,".
QString Colonne(const Grille& g, int c)
{
    QStringList t;
    for (int l = 1; l <= g.nombreLignes(); ++l)
        t.append(g.texte(c, l));
    return t.join(u',');
}

void Remplir(Grille& g, int c, const QStringList& textes)
{
    // The row count only grows, so a shorter column never cuts rows another column needs.
    g.definirNombreLignes(qMax(g.nombreLignes(), int(textes.size())));
    for (int l = 1; l <= textes.size(); ++l)
        g.definirTexte(c, l, textes[l - 1]);
}

QString Cachees(const Grille& g)
{
    QStringList t;
    for (int l = 1; l <= g.nombreLignes(); ++l)
        if (g.ligneMasquee(l))
            t.append(QString::number(l));
    return t.join(u',');
}

// The refusal shown when a merged row lies in the block, compared whole with its CRLF pairs.
const QString FusionRefusee = QStringLiteral(
    "Une ou plusieurs lignes sont fusionnées, le tri ne peut donc pas s'effectuer.\r\n\r\n"
    "Sélectionnez une portion de colonne sans ligne fusionnée puis appuyez à nouveau sur le bouton de tri.");

} // namespace

TEST(OutilsGrille, TriDuBlocCroissantPuisDecroissantEtLignesFusionneesRefusees)
{
    // The sort direction is global and outlives a test, so it is reset for the first sort here to
    // be ascending.
    SensTriSelection = 0;
    Grille g;
    g.definirNombreColonnes(3);
    Remplir(g, 1, {QStringLiteral("Tours"), QStringLiteral("Brest"), QStringLiteral("Nancy"),
                   QStringLiteral("Albi"), QStringLiteral("Zèbre")});
    Remplir(g, 2, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                   QStringLiteral("5")});
    g.definirCelluleActive(1, 1);
    g.selectionnerBloc(Plage::bloc(1, 1, 1, 4));   // the last row stays out
    TrierSelectionGrille(g, 2);
    EXPECT_EQ(Colonne(g, 1), QStringLiteral("Albi,Brest,Nancy,Tours,Zèbre"));
    // Column 2 follows its row: Albi was on row 4, so 4 now leads.
    EXPECT_EQ(Colonne(g, 2), QStringLiteral("4,2,3,1,5"));   // whole rows move
    // The same call again reverses the four rows.
    TrierSelectionGrille(g, 2);
    EXPECT_EQ(Colonne(g, 1), QStringLiteral("Tours,Nancy,Brest,Albi,Zèbre"));
    EXPECT_EQ(SensTriSelection, 2);

    // An inserted text line (one cell over the row) in the block: refused,
    // nothing moves and the direction stays.
    g.ajouterFusion(1, 3, 3, 1);
    TrierSelectionGrille(g, 2);
    EXPECT_EQ(Colonne(g, 1), QStringLiteral("Tours,Nancy,Brest,Albi,Zèbre"));
    EXPECT_EQ(SensTriSelection, 2);
    // The last dialog is the refusal box, with the program's title and no icon.
    const DialogueAffiche& boite = DialoguesDuTest().dernier();
    EXPECT_EQ(boite.texte, FusionRefusee);
    EXPECT_EQ(boite.titre, TitreProgramme);
    EXPECT_EQ(boite.icone, Icone::Aucune);

    // Without a block the mode switches the sort by header click, and the
    // column headers show the sort cursor meanwhile.
    DossierTemporaire d;
    QDir().mkpath(d.fichier(QStringLiteral("images")));
    QFile::copy(QStringLiteral(PEL_SOURCE_DATA_DIR "/images/tri.ico"), d.fichier(QStringLiteral("images/tri.ico")));
    DialoguesDuTest().viderJournal();
    g.effacerSelection();
    // With no block, mode 1 turns header sorting on and shows no message.
    TrierSelectionGrille(g, 1);
    EXPECT_TRUE(g.triParEntete());
    EXPECT_EQ(g.horizontalHeader()->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0);
    // Mode 2 turns it off and the header cursor is no longer the bitmap; mode 7 leaves it off.
    TrierSelectionGrille(g, 2);
    EXPECT_FALSE(g.triParEntete());
    EXPECT_NE(g.horizontalHeader()->cursor().shape(), Qt::BitmapCursor);
    TrierSelectionGrille(g, 7);
    EXPECT_FALSE(g.triParEntete());
}

TEST(OutilsGrille, FiltreMasqueLesLignesDifferentesSansJamaisLesRemontrer)
{
    Grille g;
    g.definirNombreColonnes(2);
    Remplir(g, 2, {QStringLiteral("Lyon"), QStringLiteral("lyon  "), QStringLiteral("Paris"), QString(),
                   QStringLiteral("LYON")});
    // The filter text comes back through the string passed, normalised.
    g.definirCelluleActive(2, 1);
    QString texte = QStringLiteral("Lyon ");
    FiltrerGrille(g, texte);
    EXPECT_EQ(texte, QStringLiteral("LYON"));
    // Rows 1, 2 and 5 match whatever their case or trailing spaces; Paris and the empty cell are
    // hidden, and the display is not left suspended.
    EXPECT_EQ(Cachees(g), QStringLiteral("3,4"));
    EXPECT_FALSE(g.affichageSuspendu());
    texte = QStringLiteral("Paris");
    // A second filter only hides: row 3, already hidden, stays hidden though it holds Paris, and
    // the Lyon rows now differ, so all five are hidden.
    FiltrerGrille(g, texte);
    EXPECT_EQ(Cachees(g), QStringLiteral("1,2,3,4,5"));
}

TEST(OutilsGrille, ListeDeNomsDansUneListeDeroulante)
{
    DossierTemporaire d;
    // Opened under the Arbitres number with the ListeNoms record length; the record is written as
    // number 2.
    Fichiers::Ouvrir(NumeroFichier::Arbitres, d.fichier(QStringLiteral("LesArbitres")), ListeNoms::Longueur);
    ListeNoms l;
    // Slot 0 is filled but never offered; slots 3 and 4 stay empty and are skipped.
    l.Nom[0] = QStringLiteral("jamais proposé");
    l.Nom[1] = QStringLiteral("Dupont");
    l.Nom[2] = QStringLiteral("Martin");
    l.Nom[5] = QStringLiteral("Petit");
    Fichiers::Ecrire(NumeroFichier::Arbitres, 2, l);
    const QByteArray o = EncoderEnregistrement(l);
    // 2042 bytes: names in 40-byte slots padded with spaces, Nom[1] from byte 40, then two zero
    // bytes.
    ASSERT_EQ(o.size(), 2042);
    EXPECT_EQ(o.mid(40, 40), QByteArray("Dupont") + QByteArray(34, ' '));
    EXPECT_EQ(o.mid(2040), QByteArray(2, '\0'));

    Grille g;
    g.definirNombreLignes(3);
    g.definirNombreColonnes(10);
    // Cell column 9 row 2 becomes a dropdown of the names in slot order, slot 0 and empty slots
    // left out; row 3 stays plain text.
    ChargerListeNoms(g, 9, 2, NumeroListeNoms::Terrains);
    EXPECT_EQ(g.genre(9, 2), GenreCellule::Liste);
    EXPECT_EQ(g.liste(9, 2), QStringList({QStringLiteral("Dupont"), QStringLiteral("Martin"), QStringLiteral("Petit")}));
    EXPECT_EQ(g.genre(9, 3), GenreCellule::Texte);
    ChargerListeNoms(g, 9, 3, NumeroListeNoms::Arbitres);   // a record never written: no choice
    EXPECT_TRUE(g.liste(9, 3).isEmpty());
}

TEST(OutilsGrille, HorairesParPasAvecLigneSansMatchEtPassageDeMinuit)
{
    DossierTemporaire d;
    // The parameters file is opened and the global buffer reset to defaults before any step is
    // kept.
    Fichiers::Ouvrir(NumeroFichier::Para, d.fichier(QStringLiteral("Para.XKV")), Parametres::Longueur);
    TamponParametres = ParametresParDefaut();
    Grille g;
    g.definirNombreColonnes(3);
    Remplir(g, 2, {QStringLiteral("09:00")});
    Remplir(g, 3, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QString(), QStringLiteral("E")});
    g.definirCelluleActive(2, 1);
    g.selectionnerBloc(Plage::bloc(2, 1, 2, 5));
    DialoguesScriptes& dlg = DialoguesDuTest();
    dlg.prevoirSaisie(QStringLiteral("15"));
    EXPECT_TRUE(RemplirHoraires(g, 2));
    // Row 4 has no text in column 3, so it gets no time and takes no step: the series resumes at
    // 09:45 on row 5.
    EXPECT_EQ(Colonne(g, 2), QStringLiteral("09:00,09:15,09:30,,09:45"));
    EXPECT_EQ(dlg.dernier().titre, QStringLiteral("Horaire"));
    EXPECT_EQ(dlg.dernier().texte, QStringLiteral("Tapez la valeur du pas (la série) en minutes"));
    // The step is kept in Para.XKV as a double.
    Parametres relu;
    Fichiers::Lire(NumeroFichier::Para, 1, relu);
    EXPECT_EQ(relu[Parametres::PasHoraire].balise(), ValeurBalisee::TagDouble);
    EXPECT_EQ(relu.nombre(Parametres::PasHoraire), 15.0);

    // Past midnight, and the step offered is the one kept.
    g.effacerTextes(Plage::colonne(2));
    g.definirTexte(2, 1, QStringLiteral("23:30"));
    dlg.prevoirSaisie(QStringLiteral("30"));
    EXPECT_TRUE(RemplirHoraires(g, 2));
    // The input box proposes the 15 kept by the previous run.
    EXPECT_EQ(dlg.dernier().defaut, QStringLiteral("15"));
    // 23:30 plus 30 minutes wraps to 00:00, not 24:00.
    EXPECT_EQ(Colonne(g, 2), QStringLiteral("23:30,00:00,00:30,,01:00"));

    struct Refus { QString depart; Plage bloc; QString texte; };
    // Refused: a block outside the time column, an empty start, a start written 9h, an hour of 25;
    // the last two texts are not compared.
    const Refus refus[] = {
        {QStringLiteral("09:00"), Plage::bloc(3, 1, 3, 5),
         QStringLiteral("Aucune plage n'est sélectionée dans la colonne \"Horaires\". (voir aide)")},
        {QString(), Plage::bloc(2, 1, 2, 5),
         QStringLiteral("Veuillez inscrire l'heure de départ dans la 1ère cellule de la plage sélectionnée. (voir aide)")},
        {QStringLiteral("9h"), Plage::bloc(2, 1, 2, 5), QString()},
        {QStringLiteral("25:00"), Plage::bloc(2, 1, 2, 5), QString()},
    };
    for (const Refus& r : refus) {
        g.effacerTextes(Plage::colonne(2));
        g.definirTexte(2, 1, r.depart);
        g.selectionnerBloc(r.bloc);
        dlg.viderJournal();
        // Each refusal shows one critical message titled Horaires with help context 37, asks for
        // no step and writes nothing below the start.
        EXPECT_FALSE(RemplirHoraires(g, 2)) << r.depart.toStdString();
        ASSERT_EQ(dlg.nombre(GenreDialogue::Message), 1);
        EXPECT_EQ(dlg.nombre(GenreDialogue::Saisie), 0);
        EXPECT_EQ(dlg.dernier().titre, QStringLiteral("Horaires"));
        EXPECT_EQ(dlg.dernier().icone, Icone::Critique);
        EXPECT_EQ(dlg.dernier().contexteAide, 37);
        if (!r.texte.isEmpty()) {
            EXPECT_EQ(dlg.dernier().texte, r.texte);
        }
        EXPECT_EQ(Colonne(g, 2), r.depart + QStringLiteral(",,,,"));
    }
    // A cancelled step writes nothing.
    g.definirTexte(2, 1, QStringLiteral("10:00"));
    // Cancelling the step input returns false before anything is written.
    dlg.prevoirAnnulationSaisie();
    EXPECT_FALSE(RemplirHoraires(g, 2));
    EXPECT_EQ(Colonne(g, 2), QStringLiteral("10:00,,,,"));
}

// The series of times goes down the rows shown: a hidden row keeps its
// time and takes no step; so does a hidden time column as a whole.
TEST(OutilsGrille, HorairesPassentLesLignesMasquees)
{
    DossierTemporaire d;
    Fichiers::Ouvrir(NumeroFichier::Para, d.fichier(QStringLiteral("Para.XKV")), Parametres::Longueur);
    TamponParametres = ParametresParDefaut();
    Grille g;
    g.definirNombreColonnes(3);
    Remplir(g, 2, {QStringLiteral("09:00"), QString(), QStringLiteral("18:00"), QString()});
    Remplir(g, 3, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
    g.masquerLigne(3, true);
    g.definirCelluleActive(2, 1);
    g.selectionnerBloc(Plage::bloc(2, 1, 2, 4));
    DialoguesDuTest().prevoirSaisie(QStringLiteral("15"));
    EXPECT_TRUE(RemplirHoraires(g, 2));
    // Row 3 keeps 18:00 and row 4 takes the next step, 09:30.
    EXPECT_EQ(Colonne(g, 2), QStringLiteral("09:00,09:15,18:00,09:30"));
}

TEST(OutilsGrille, LignesAfficheesSelonLaPlace)
{
    Grille g;
    g.definirNombreColonnes(2);
    g.definirNombreLignes(20);
    g.definirHauteurLigne(-1, 300);
    g.definirHauteurLigne(0, 400);
    g.move(0, 0);
    // Room after the header: 3100; ten rows of 300 + 10 reach it.
    AjusterLignesVisibles(g, 3100 + 400 + 200, 200, 0);
    EXPECT_EQ(g.lignesAffichees(), 9);
    g.masquerLigne(3, true);   // hidden rows do not count
    g.definirHauteurLigne(1, 500);
    // Room is again 3100; at 510 a row, 6 rows take 3060 and a seventh would not fit; hidden row 3
    // is passed over.
    AjusterLignesVisibles(g, 3700, 200, 1);   // every row takes row 1's height
    EXPECT_EQ(g.hauteurLigne(7), 500);
    EXPECT_EQ(g.lignesAffichees(), 6);
    // Two header rows: both are taken off.
    g.definirNombreLignesEntete(2);
    g.definirHauteurLigne(-999, 400);
    // Two header rows of 400 leave 2700; rows still 500 from the previous call fit 5 times, 2550.
    AjusterLignesVisibles(g, 3700, 200, 0);
    EXPECT_EQ(g.lignesAffichees(), 5);
}

TEST(OutilsGrille, EtendreSelectionDeLaGrilleActive)
{
    Grille g;
    g.definirNombreLignes(5);
    g.definirNombreColonnes(4);
    // EtendreSelectionGrille works on the global GrilleActive, cleared at the end so later tests
    // do not see this grid.
    GrilleActive = &g;
    g.definirCelluleActive(2, 3);
    // From a single cell, mode 1 gives the active cell's whole column, row 0 standing for every
    // row, without block mode.
    EtendreSelectionGrille(1);
    EXPECT_FALSE(g.modeBloc());
    EXPECT_EQ(g.plageDeTravail(), Plage::cellule(2, 0));
    g.selectionnerBloc(Plage::bloc(2, 2, 3, 4));
    // Mode 2 widens the block to rows 2 to 4 across every column, column 0 standing for all; mode
    // 0 then returns to the block.
    EtendreSelectionGrille(2);
    EXPECT_TRUE(g.modeBloc());
    EXPECT_EQ(g.plageDeTravail(), Plage::bloc(0, 2, 0, 4));
    EtendreSelectionGrille(0);
    EXPECT_EQ(g.plageDeTravail(), Plage::bloc(2, 2, 3, 4));
    // Toggles column 2's merge property between 0 and 1.
    BasculerProprieteColonne(g);
    EXPECT_EQ(g.fusionColonne(2), 1);
    BasculerProprieteColonne(g);
    EXPECT_EQ(g.fusionColonne(2), 0);
    GrilleActive = nullptr;
}

// ---- Print preferences and page breaks --------------------------------------

TEST(PreferencesImpression, EnregistrementOctetParOctet)
{
    // Record 1 defaults as stored: 524 bytes, the first 62 all 0xff.
    const PreferencesImpression p = PreferencesImpressionParDefaut(1);
    const QByteArray o = EncoderEnregistrement(p);
    ASSERT_EQ(o.size(), 524);
    EXPECT_EQ(o.left(62), QByteArray(62, '\xff'));
    const QByteArray debut = QByteArray::fromHex(
        "00000c43"   // Zoom 140.0
        "0200" "ffff" "0000" "e803" "2003" "2c01" "2c01" "1400" "1400" "0200" "0200" "0000" "0200" "0200"
        "c0c0c000" "0000" "0000");
    EXPECT_EQ(o.mid(62, 40).toHex(), debut.toHex());
    // After the fixed numbers come a 50-byte font name padded with spaces and 70 spaces; the
    // blocks at 222, 352 and 482 lie 130 bytes apart.
    EXPECT_EQ(o.mid(102, 50), QByteArray("Times New Roman") + QByteArray(35, ' '));
    EXPECT_EQ(o.mid(152, 70), QByteArray(70, ' '));
    EXPECT_EQ(o.mid(222, 10).toHex(), QByteArray("00008041" "ffff" "0000" "0000"));   // 16, bold
    EXPECT_EQ(o.mid(352, 4).toHex(), QByteArray("00006041"));                         // 14
    EXPECT_EQ(o.mid(482, 10).toHex(), QByteArray("00000041" "0000" "0000" "0000"));   // 8, not bold
    EXPECT_EQ(o.mid(492, 32).toHex(),
              QByteArray("ffff" "0100" "0100" "0000" "0000" "2800" "0000" "0000"
                         "ffff" "ffff" "ffff" "ffff" "ffff" "ffff" "ffff" "ffff"));
    // Record 2 defaults differ from record 1's: orientation 1 and zoom 100.
    EXPECT_EQ(PreferencesImpressionParDefaut(2).Orientation, 1);
    EXPECT_EQ(PreferencesImpressionParDefaut(2).Zoom, 100.0f);
}

namespace {

struct GrilleSauts
{
    DossierTemporaire d;
    Grille g;
    // Screen number given to the shortcuts; the page breaks go to the record with this number.
    int numero = 6;
    GrilleSauts()
    {
        g.definirNombreLignes(15);
        g.definirNombreColonnes(3);
        for (int l = 1; l <= 15; ++l)
            g.definirTexte(3, l, QStringLiteral("Équipe %1").arg(l));
        g.resize(500, 300);
        g.show();
        g.setFocus();
        // The screen's key handler, as every grid screen has it.
        QObject::connect(&g, &Grille::toucheEnfoncee, [this](int& code, int shift) {
            if (shift == (Touche::Maj | Touche::Ctrl)) {
                RaccourcisGrille(code, g, numero);
                code = 0;
            }
        });
    }
    void touche(Qt::Key k, bool pave)
    {
        // The keypad flag is set for the + and - of the numeric keypad.
        QTest::keyClick(&g, k, Qt::ControlModifier | Qt::ShiftModifier | (pave ? Qt::KeypadModifier : Qt::NoModifier));
    }
    PreferencesImpression lire(int n)
    {
        // Opened, read and closed on each read, so every check sees what the shortcuts wrote.
        OuvrirPreferencesImpression();
        PreferencesImpression p;
        Fichiers::Lire(NumeroFichier::PreferencesImpression, n, p);
        Fichiers::Fermer(NumeroFichier::PreferencesImpression);
        return p;
    }
    qint64 taille() { return QFileInfo(d.fichier(NomPreferencesImpression)).size(); }
    // A page break shows as a style 4 border at index 1 of the borders of column 1's cell.
    bool saut(int ligne) { return g.format(1, ligne).bordures[1]->style == 4; }
};

} // namespace

TEST(PreferencesImpression, PremiereToucheCreeLesEnregistrementsEtLesQuestions)
{
    GrilleSauts s;
    DialoguesScriptes& dlg = DialoguesDuTest();
    s.g.definirCelluleActive(3, 10);
    // Queued before the key, since the confirmation box is shown while it is handled.
    dlg.prevoirReponse(Reponse::Ok);
    s.touche(Qt::Key_Plus, true);
    // The first key on screen 6 creates 20 records of 524 bytes.
    EXPECT_EQ(s.taille(), 20 * 524);
    EXPECT_EQ(EncoderEnregistrement(s.lire(1)), EncoderEnregistrement(PreferencesImpressionParDefaut(1)));
    EXPECT_EQ(s.lire(14).MargeHaut, -300);
    EXPECT_EQ(s.lire(14).MargeBas, 0);
    EXPECT_EQ(s.lire(1).Orientation, 2);
    EXPECT_EQ(s.lire(1).Zoom, 140.0f);
    ASSERT_EQ(dlg.nombre(GenreDialogue::Message), 1);
    EXPECT_EQ(dlg.dernier().titre, QStringLiteral("Sauts de page"));
    EXPECT_EQ(dlg.dernier().boutons, Boutons::OkAnnuler);
    EXPECT_EQ(dlg.dernier().texte,
              QStringLiteral("Un saut de page va être ajouté juste après la ligne 10   (entre Équipe 10 et Équipe 11)"));
    // A break after row 10 is stored as 11, the first row of the next page, in record 6's first
    // slot.
    EXPECT_EQ(s.lire(6).SautsDePage[0], 11);
    EXPECT_FALSE(Fichiers::EstOuvert(NumeroFichier::PreferencesImpression));

    // Again on row 10: the same slot; on row 4 the next one; cancelled: nothing.
    dlg.prevoirReponses({Reponse::Ok, Reponse::Ok, Reponse::Annuler});
    s.touche(Qt::Key_Plus, true);
    s.g.definirCelluleActive(3, 4);
    s.touche(Qt::Key_Plus, true);
    s.g.definirCelluleActive(3, 12);
    // With row 13 emptied, the message for row 12 names no teams; that one is cancelled, so slot 2
    // stays -1.
    s.g.definirTexte(3, 13, QString());
    s.touche(Qt::Key_Plus, true);
    EXPECT_EQ(dlg.dernier().texte, QStringLiteral("Un saut de page va être ajouté juste après la ligne 12"));
    PreferencesImpression p = s.lire(6);
    EXPECT_EQ(p.SautsDePage[0], 11);
    EXPECT_EQ(p.SautsDePage[1], 5);
    EXPECT_EQ(p.SautsDePage[2], -1);

    // L shows them, "-" on row 10 removes the first and moves the next down.
    s.touche(Qt::Key_L, false);
    EXPECT_TRUE(s.saut(11));
    EXPECT_TRUE(s.saut(5));
    dlg.viderJournal();
    s.g.definirCelluleActive(3, 10);
    // Minus on row 10 removes the break stored as 11, and the 5 in the next slot moves down to the
    // first.
    s.touche(Qt::Key_Minus, true);
    EXPECT_EQ(dlg.dernier().texte, QStringLiteral("Saut de page supprimé ligne 10"));
    EXPECT_EQ(dlg.dernier().icone, Icone::Information);
    EXPECT_FALSE(s.saut(11));
    p = s.lire(6);
    EXPECT_EQ(p.SautsDePage[0], 5);
    EXPECT_EQ(p.SautsDePage[1], -1);
    // With no break after row 10, minus shows nothing: the journal still holds one message.
    s.touche(Qt::Key_Minus, true);   // none after row 10 any more
    EXPECT_EQ(dlg.nombre(GenreDialogue::Message), 1);
}

TEST(PreferencesImpression, ToucheSEnleveToutEtEnregistrementsManquantsCrees)
{
    GrilleSauts s;
    DialoguesScriptes& dlg = DialoguesDuTest();
    s.numero = 27;
    // A file of 3 records: the key on screen 27 creates 4 to 27, each with
    // its defaults.
    OuvrirPreferencesImpression();
    for (int k = 1; k <= 3; ++k)
        InitialiserPreferencesImpression(k);
    Fichiers::Fermer(NumeroFichier::PreferencesImpression);
    dlg.prevoirReponses({Reponse::Ok, Reponse::Ok, Reponse::Ok});
    for (int l : {2, 6, 9}) {
        s.g.definirCelluleActive(1, l);
        s.touche(Qt::Key_Plus, true);
    }
    // Records 4 to 27 are created, each matching its own defaults.
    EXPECT_EQ(s.taille(), 27 * 524);
    EXPECT_EQ(EncoderEnregistrement(s.lire(14)), EncoderEnregistrement(PreferencesImpressionParDefaut(14)));
    EXPECT_EQ(EncoderEnregistrement(s.lire(20)), EncoderEnregistrement(PreferencesImpressionParDefaut(20)));
    s.touche(Qt::Key_L, false);
    // Rows 2, 6 and 9 are stored as 3, 7 and 10, and the break on row 7 is drawn.
    EXPECT_TRUE(s.saut(7));
    dlg.viderJournal();
    s.touche(Qt::Key_S, false);
    // S removes all three, clears their marks and sets each slot of record 27 to -1.
    EXPECT_EQ(dlg.dernier().texte, QStringLiteral("3 sauts de page ont été enlevé."));
    EXPECT_EQ(dlg.dernier().titre, QStringLiteral("Sauts de page"));
    EXPECT_FALSE(s.saut(7));
    for (qint16 v : s.lire(27).SautsDePage)
        EXPECT_EQ(v, -1);
    s.touche(Qt::Key_S, false);
    EXPECT_EQ(dlg.dernier().texte, QStringLiteral("Aucun saut de page n'a été enlevé."));
    s.touche(Qt::Key_L, false);   // L after S draws nothing
    for (int l = 1; l <= 15; ++l)
        EXPECT_FALSE(s.saut(l)) << l;

    // Record 63 when created has zoom 85.
    s.numero = 63;
    // S on screen 63 creates records up to 63: record 63 with zoom 85, record 40 with 100.
    s.touche(Qt::Key_S, false);
    EXPECT_EQ(s.lire(63).Zoom, 85.0f);
    EXPECT_EQ(s.lire(40).Zoom, 100.0f);
}
