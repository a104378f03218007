// Page 1 of the parameters window in modes 1 and 2: the arrangement grid
// GPF1 filled from "Agencement du Tournoi", its labels moved with the mouse,
// its columns turned upside down, and what its save writes.

#include "EssaisParam.h"

#include "core/Erreur.h"
#include "support/AutreProcessus.h"
#include "platform/Grille.h"

#include <QHeaderView>

#include <cerrno>

namespace {

// Collects the texts of row r in the order the columns are listed, so a row can be compared to a
// QStringList literal in one check.
QStringList LigneGPF1(Grille& g, int r, std::initializer_list<int> colonnes)
{
    QStringList l;
    for (int c : colonnes)
        l << g.texte(c, r);
    return l;
}

} // namespace

// Page 1 in modes 1 and 2, where the arrangement grid is GPF1; the base fixture's drag hook
// records each drag instead of running it, so drops are delivered by hand through Grille_DragOver
// and Grille_DragDrop.
class AgencementPF : public EssaiAgencement
{
protected:
    // Hides the base ouvrirPage1, which returns the window, and hands back the grid itself; the
    // drag hook and the click on the page-1 label still happen in the base version.
    Grille& ouvrirPage1() { return *EssaiAgencement::ouvrirPage1().GPF1; }
    // Read through fenetre, so it is only valid once a page has been opened; point, dansVue and
    // the drag helpers all go through it.
    Grille& g() override { return *fenetre->GPF1; }

    // Mode 1, two groups of four, the first label of the first phase
    // stored as "Bidule" (no default gives it): page 1 shown.
    Grille& ouvrirAvecUneEtiquetteAMoi()
    {
        // Record 2 holds the first phase: position 2r-1 is column 2 and position 2r is column 3 of
        // row r. Offset 3750 is (2-1)*3750 + 25*(1-1), so "Bidule" lands at row 1, column 2.
        creer(1, 2, 4);
        QByteArray a = octets(QStringLiteral("Agencement du Tournoi"));
        a.replace(3750, 25, QByteArray("Bidule").leftJustified(25, ' '));
        c->ecrire(QStringLiteral("Agencement du Tournoi"), a);
        // The file is written before the window opens, so the grid is filled from it.
        return ouvrirPage1();
    }

    void presser(Qt::MouseButton b, int col, int ligne)
    {
        // point() scrolls the cell into view and gives grid coordinates; dansVue maps them to the
        // viewport, which is where the mouse events have to go.
        QTest::mouseClick(g().viewport(), b, Qt::NoModifier, dansVue(point(col, ligne)));
    }

    // A left drag from (c1, l1) that passes over the cells given and is
    // released on the last one.
    void glisser(int c1, int l1, std::initializer_list<QPoint> survol)
    {
        // survol must not be empty: its last cell is both the final hover and the drop target,
        // read through end() - 1.
        commencerGlisser(c1, l1);
        for (const QPoint& c : survol)
            fenetre->Grille_DragOver(g(), &g(), point(c.x(), c.y()));
        const QPoint fin = *(survol.end() - 1);
        lacher(fin.x(), fin.y());
    }

    void cliquerEntete(int col)
    {
        // Grid columns count from 1 here while header sections count from 0, hence col - 1; y = 5
        // keeps the click inside the header strip.
        QHeaderView* h = g().horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(col - 1) + h->sectionSize(col - 1) / 2, 5));
    }
};

TEST_F(AgencementPF, Mode1LesDeuxPhasesDesGroupesDeQuatreEtLEnregistrementImmediat)
{
    // Two groups of four teams give four matches in the first phase, hence four rows.
    creer(1, 2, 4);
    Grille& gr = ouvrirPage1();
    ASSERT_EQ(gr.nombreLignes(), 4);
    // Column 1 is the match number, columns 2 and 3 are the first phase's two sides, 9 is the
    // places played for, and 10 and 11 are the last phase.
    const auto cols = {1, 2, 3, 9, 10, 11};
    EXPECT_EQ(LigneGPF1(gr, 1, cols), (QStringList{"1", "4° Gr 2", "4° Gr 1", "7 et 8", "P - 1", "P - 2"}));
    EXPECT_EQ(LigneGPF1(gr, 2, cols), (QStringList{"2", "3° Gr 2", "3° Gr 1", "5 et 6", "V - 1", "V - 2"}));
    EXPECT_EQ(LigneGPF1(gr, 4, cols), (QStringList{"4", "1° Gr 2", "1° Gr 1", "1 et 2", "V - 3", "V - 4"}));
    for (int c = 4; c <= 7; ++c)
        EXPECT_TRUE(gr.colonneMasquee(c)) << c;
    EXPECT_EQ(gr.texte(10, 0), QStringLiteral("Phase 2"));
    // With four matches a row is 450 high; HauteurDesLignesSelonLeNombreDeMatchs traces the other
    // sizes.
    EXPECT_EQ(gr.hauteurLigne(1), 450);
    for (int i : {1, 2, 3, 4, 5, 6})
        EXPECT_TRUE(fenetre->bt[i]->isVisible() && fenetre->bt[i]->isEnabled()) << i;
    EXPECT_FALSE(fenetre->bt[0]->isVisible());
    EXPECT_FALSE(fenetre->bt[7]->isVisible()) << "mode 3 only";

    // Saved at once: the labels in the short form they show in.
    cliquer(fenetre->bt[1]);
    // Record 2 position 1 is row 1 column 2 and position 8 is row 4 column 3. Labels are stored in
    // Windows-1252, space-padded to 25 bytes.
    EXPECT_EQ(caseAgencement(2, 1), QByteArray(VersWindows1252(QStringLiteral("4° Gr 2")).leftJustified(25, ' ')));
    EXPECT_EQ(caseAgencement(2, 8), QByteArray(VersWindows1252(QStringLiteral("1° Gr 1")).leftJustified(25, ' ')));
    // Record 3 is the last phase here: position 4 is row 2, column 11.
    EXPECT_EQ(caseAgencement(3, 4), QByteArray("V - 2").leftJustified(25, ' '));
    // No label was dropped: no warning; closing asks nothing.
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0);
    fermer();
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0);
}

TEST_F(AgencementPF, Mode2LesTroisPhasesEtLesLongueursDEtiquettes)
{
    // Mode 2 with three groups of four gives six matches, so six rows and the middle columns 4 to
    // 7 shown.
    creer(2, 3, 4);
    // Labels in their long forms, as an older arrangement holds them.
    QByteArray a = octets(QStringLiteral("Agencement du Tournoi"));
    const auto poser = [&](int r, int p, const QString& t) {
        a.replace((r - 1) * 3750 + 25 * (p - 1), 25, VersWindows1252(t).leftJustified(25, ' '));
    };
    poser(5, 7, QStringLiteral("Vainqueur M3"));
    poser(6, 12, QStringLiteral("Perdant M12"));
    poser(4, 1, QStringLiteral("2° du Groupe 3"));
    c->ecrire(QStringLiteral("Agencement du Tournoi"), a);
    // Reopened so the competition reads the file just written, with the current group opened again
    // as creer does it.
    c->rouvrir();
    GroupeCourant = 1;
    OuvrirGroupe(0);

    Grille& gr = ouvrirPage1();
    ASSERT_EQ(gr.nombreLignes(), 6);
    for (int col = 4; col <= 7; ++col)
        EXPECT_FALSE(gr.colonneMasquee(col)) << col;
    EXPECT_EQ(gr.texte(10, 0), QStringLiteral("Phase 3"));
    // Long forms are shortened on display: "Vainqueur M3" becomes "V -3", "Perdant M12" becomes "P
    // -12" and "du Groupe" becomes "Gr".
    EXPECT_EQ(gr.texte(6, 4), QStringLiteral("V -3"));
    EXPECT_EQ(gr.texte(11, 6), QStringLiteral("P -12"));
    EXPECT_EQ(gr.texte(2, 1), QStringLiteral("2° Gr 3"));
    EXPECT_EQ(gr.texte(9, 4), QStringLiteral("5 et 6"));
    EXPECT_EQ(gr.texte(5, 6), QStringLiteral("6"));

    cliquer(fenetre->bt[1]);
    // The save writes the short forms back in place of the long ones.
    EXPECT_EQ(caseAgencement(5, 7), QByteArray("V -3").leftJustified(25, ' '));
    EXPECT_EQ(caseAgencement(6, 12), QByteArray("P -12").leftJustified(25, ' '));
    EXPECT_EQ(caseAgencement(4, 1), QByteArray(VersWindows1252(QStringLiteral("2° Gr 3")).leftJustified(25, ' ')));
}

TEST_F(AgencementPF, HauteurDesLignesSelonLeNombreDeMatchs)
{
    creer(1, 2, 4);
    ouvrirPage1();
    const struct
    {
        int groupes, equipes, matchs, hauteur;
    } cas[] = {{2, 13, 13, 450}, {2, 14, 14, 350}, {4, 10, 20, 350}, {3, 14, 21, 280}};
    for (const auto& k : cas) {
        NbGroupes = k.groupes;
        NbEquipesGroupe = k.equipes;
        // Rebuilds the grid from the globals alone, without reopening the competition, so one
        // window serves every case.
        fenetre->PreparerGrillePF();
        EXPECT_EQ(g().nombreLignes(), k.matchs);
        EXPECT_EQ(g().hauteurLigne(1), k.hauteur) << k.matchs;
        EXPECT_EQ(g().hauteurLigne(k.matchs), k.hauteur) << k.matchs;
        // Row 1 plays for the last two places: with 13 matches that is "25 et 26".
        EXPECT_EQ(g().texte(9, 1), QStringLiteral("%1 et %2").arg(2 * k.matchs - 1).arg(2 * k.matchs));
    }
    // Puts back the two globals creer set, so nothing after this test sees the altered sizes.
    NbGroupes = 2;
    NbEquipesGroupe = 4;
}

TEST_F(AgencementPF, UnGlisserResteDansSaPhaseEtUnChoixAuBoutonDroitLaQuitte)
{
    creer(1, 2, 4);
    Grille& gr = ouvrirPage1();
    // ChkD is the drag mode; it is on when the page opens, and the drags below depend on it.
    ASSERT_TRUE(fenetre->ChkD->isChecked());

    // Dragged from row 1, column 2, over row 4 column 3, then over the last
    // phase, released there: exchanged with row 4, column 3.
    glisser(2, 1, {{3, 4}, {10, 1}});
    EXPECT_EQ(gr.texte(2, 1), QStringLiteral("1° Gr 1"));
    EXPECT_EQ(gr.texte(3, 4), QStringLiteral("4° Gr 2"));
    EXPECT_EQ(gr.texte(10, 1), QStringLiteral("P - 1"));
    EXPECT_EQ(gr.couleurFond(2, 1), CouleurRVB(255, 255, 255)) << "the source shows as before";

    // A right-button pick in column 2, placed by a right click in column 10.
    presser(Qt::RightButton, 2, 2);
    // The dark blue background marks a right-button pick waiting for its place.
    EXPECT_EQ(gr.couleurFond(2, 2), CouleurRVB(0, 0, 160));
    // A right click in column 10 places the pick across phases, swapping with "V - 3" and clearing
    // the mark.
    presser(Qt::RightButton, 10, 4);
    EXPECT_EQ(gr.texte(10, 4), QStringLiteral("3° Gr 2"));
    EXPECT_EQ(gr.texte(2, 2), QStringLiteral("V - 3"));
    EXPECT_EQ(gr.couleurFond(2, 2), CouleurRVB(255, 255, 255));

    // The first save after the drop warns once; the next save does not.
    DialoguesDuTest().viderJournal();
    cliquer(fenetre->bt[1]);
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    EXPECT_EQ(DialoguesDuTest().dernier().icone, Icone::Exclamation);
    EXPECT_TRUE(DialoguesDuTest().dernier().texte.contains(QStringLiteral("déplacé des étiquettes")));
    // Record 2 positions 1 and 8 are rows 1 and 4 of the first phase; record 3 position 7 is row 4
    // column 10.
    EXPECT_EQ(caseAgencement(2, 1), QByteArray(VersWindows1252(QStringLiteral("1° Gr 1")).leftJustified(25, ' ')));
    EXPECT_EQ(caseAgencement(2, 8), QByteArray(VersWindows1252(QStringLiteral("4° Gr 2")).leftJustified(25, ' ')));
    EXPECT_EQ(caseAgencement(3, 7), QByteArray(VersWindows1252(QStringLiteral("3° Gr 2")).leftJustified(25, ' ')));
    cliquer(fenetre->bt[1]);
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);

    // Drag mode off: a press picks nothing.
    cliquer(fenetre->ChkD);
    // With ChkD cleared the right click neither arms a move nor colours the cell.
    presser(Qt::RightButton, 2, 3);
    EXPECT_FALSE(fenetre->DeplacementEnAttente);
    EXPECT_EQ(gr.couleurFond(2, 3), CouleurRVB(255, 255, 255));
}

TEST_F(AgencementPF, UnEnteteDEtiquettesRetourneLaColonneLesAutresNeFontRien)
{
    creer(1, 2, 4);
    Grille& gr = ouvrirPage1();
    const auto colonne = [&](int c) {
        QStringList l;
        for (int r = 1; r <= 4; ++r)
            l << gr.texte(c, r);
        return l;
    };
    // Snapshots of the columns before any header click, used as references throughout the test.
    const QStringList numeros = colonne(1), a = colonne(2), b = colonne(3), places = colonne(9), finale = colonne(10);
    // The numbers and the places go with the rows: their headers do nothing.
    for (int c : {1, 9}) {
        cliquerEntete(c);
        EXPECT_EQ(colonne(1), numeros);
        EXPECT_EQ(colonne(9), places);
        EXPECT_EQ(colonne(2), a);
    }
    // Clicks on the number and place headers must not mark the grid as modified either.
    EXPECT_FALSE(fenetre->GPF1Modifiee);
    cliquerEntete(2);
    QStringList inverse = a;
    std::reverse(inverse.begin(), inverse.end());
    EXPECT_EQ(colonne(2), inverse);
    EXPECT_EQ(colonne(1), numeros);
    EXPECT_EQ(colonne(10), finale);
    EXPECT_TRUE(fenetre->GPF1Modifiee);
    cliquerEntete(3);
    EXPECT_EQ(colonne(2), a);
    EXPECT_EQ(colonne(3), b);

    // "Annuler les modifications" reads the file again; closing asks nothing.
    cliquerEntete(11);
    // bt[3] reloads from the file and clears GPF1Modifiee, so the close below asks nothing.
    cliquer(fenetre->bt[3]);
    EXPECT_EQ(colonne(10), finale);
    EXPECT_FALSE(fenetre->GPF1Modifiee);
    fermer();
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0);
}

TEST_F(AgencementPF, FermerApresUneModificationPoseLaQuestionUneFois)
{
    creer(1, 2, 4);
    const QByteArray avant = octets(QStringLiteral("Agencement du Tournoi"));
    // Each pass reopens from the file and turns column 10 over again: Non must leave record 3 as
    // it was, and Oui saves the reversed column.
    for (Reponse r : {Reponse::Non, Reponse::Oui}) {
        ouvrirPage1();
        cliquerEntete(10);
        DialoguesDuTest().viderJournal();
        DialoguesDuTest().prevoirReponse(r);
        fermer();
        ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
        EXPECT_EQ(DialoguesDuTest().dernier().titre, QStringLiteral("Enregistrer"));
        EXPECT_TRUE(DialoguesDuTest().dernier().texte.contains(QStringLiteral("Fichier des paramètres")));
        if (r == Reponse::Non) {
            EXPECT_EQ(octets(QStringLiteral("Agencement du Tournoi")).mid(2 * 3750, 3750), avant.mid(2 * 3750, 3750));
        }
    }
    // After the Oui pass, column 10 is stored reversed: row 1 now holds "V - 3", and row 4,
    // position 7, holds "P - 1".
    EXPECT_EQ(caseAgencement(3, 1), QByteArray("V - 3").leftJustified(25, ' '));
    EXPECT_EQ(caseAgencement(3, 7), QByteArray("P - 1").leftJustified(25, ' '));
}

TEST_F(AgencementPF, DisquePleinALaFermetureLaGrilleResteEtLaQuestionRevient)
{
    creer(1, 2, 4);
    Grille& gr = ouvrirPage1();
    cliquerEntete(10);
    const QString haut = gr.texte(10, 1);
    const QByteArray avant = octets(QStringLiteral("Agencement du Tournoi"));
    // Every write fails with ENOSPC, whatever the path.
    FichierSur::PanneSimulee = [](const QString&) { return ENOSPC; };
    DialoguesDuTest().viderJournal();
    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    fenetre->close();
    // The question, then one box: nothing saved, the window and its grid
    // as they were.
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 2) << DialoguesDuTest().resume().toStdString();
    const QString texte = DialoguesDuTest().dernier().texte;
    EXPECT_TRUE(texte.contains("Rien n'a été enregistré")) << texte.toStdString();
    EXPECT_TRUE(texte.contains(c->fichier("Agencement du Tournoi") + " : " + DescriptionErreurSysteme(ENOSPC)))
        << texte.toStdString();
    EXPECT_TRUE(fenetre->isVisible());
    EXPECT_TRUE(fenetre->GPF1Modifiee);
    EXPECT_EQ(gr.texte(10, 1), haut);
    // Compared as hex so a failure shows readable bytes.
    EXPECT_EQ(octets(QStringLiteral("Agencement du Tournoi")).toHex(), avant.toHex());

    // The grid's own save button says so too, and keeps the grid.
    DialoguesDuTest().viderJournal();
    cliquer(fenetre->bt[1]);
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1) << DialoguesDuTest().resume().toStdString();
    EXPECT_TRUE(DialoguesDuTest().dernier().texte.contains(c->fichier("Agencement du Tournoi") + " : "
                                                           + DescriptionErreurSysteme(ENOSPC)));
    EXPECT_TRUE(fenetre->GPF1Modifiee);
    EXPECT_EQ(octets(QStringLiteral("Agencement du Tournoi")).toHex(), avant.toHex());

    // Room again: the question comes back and the grid is saved.
    FichierSur::PanneSimulee = nullptr;
    DialoguesDuTest().viderJournal();
    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    // With the failure removed, the same close asks again, saves and really closes.
    fenetre->close();
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1) << DialoguesDuTest().resume().toStdString();
    EXPECT_EQ(DialoguesDuTest().dernier().titre, QStringLiteral("Enregistrer"));
    EXPECT_FALSE(fenetre->isVisible());
    EXPECT_EQ(caseAgencement(3, 1), QByteArray("V - 3").leftJustified(25, ' '));
}

TEST_F(AgencementPF, ParDefautRecrireLAgencementApresLeVerrou)
{
    Grille& gr = ouvrirAvecUneEtiquetteAMoi();
    EXPECT_EQ(gr.texte(2, 1), QStringLiteral("Bidule"));
    // bt[6] rewrites the arrangement to its defaults: the grid shows the short form and the file
    // holds the long one.
    cliquer(fenetre->bt[6]);
    EXPECT_EQ(gr.texte(2, 1), QStringLiteral("4° Gr 2"));
    EXPECT_EQ(caseAgencement(2, 1), QByteArray(VersWindows1252(QStringLiteral("4° du Groupe 2")).leftJustified(25, ' ')));
}

TEST_F(AgencementPF, ParDefautRefuseParLeDisqueLaGrilleMontreLAgencementEnregistre)
{
    Grille& gr = ouvrirAvecUneEtiquetteAMoi();
    // Snapshot of the whole competition folder; an empty difference list below means the failed
    // default wrote nothing anywhere.
    const auto avant = InstantaneCompetition(c->dossier());
    const QString chemin = c->fichier(QStringLiteral("Agencement du Tournoi"));
    FichierSur::PanneSimulee = [](const QString&) { return ENOSPC; };
    DialoguesDuTest().viderJournal();
    cliquer(fenetre->bt[6]);
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1) << DialoguesDuTest().resume().toStdString();
    const QString texte = DialoguesDuTest().dernier().texte;
    EXPECT_TRUE(texte.contains(chemin + " : " + DescriptionErreurSysteme(ENOSPC))) << texte.toStdString();
    EXPECT_TRUE(texte.contains("n'a pas été enregistré")) << texte.toStdString();
    // On failure the grid keeps showing what is saved, "Bidule", rather than the defaults.
    EXPECT_EQ(gr.texte(2, 1), QStringLiteral("Bidule"));
    EXPECT_EQ(DifferencesInstantanes(avant, InstantaneCompetition(c->dossier())), QStringList());

    FichierSur::PanneSimulee = nullptr;
    DialoguesDuTest().viderJournal();
    // The same button, once writes succeed, applies the defaults with no message.
    cliquer(fenetre->bt[6]);
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0) << DialoguesDuTest().resume().toStdString();
    EXPECT_EQ(gr.texte(2, 1), QStringLiteral("4° Gr 2"));
}
