/*
 * Checks the recipients grid of the letters window through the Lettres fixture: which clubs of the
 * selected competitions are listed, how choosing rows, a right click or the participants box sets
 * the count and the label, and how a rebuild, a sort or hiding duplicates keeps each row's choice
 * with its competition and card. It also bounds how many times the row states are visited on a
 * list of 10 000 clubs.
 */
#include "EssaisLettres.h"

#include "core/Textes.h"
#include "mail/ClubsLettres.h"
#include "platform/ModeleGrille.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>

namespace {

// The exact red label shown while no recipient is chosen.
const QString Aucun = QStringLiteral("Aucun destinataire n'est sélectionné");

} // namespace

TEST_F(Lettres, LesClubsDeLaCompetitionOuverteEtLeurCompte)
{
    // Only the first competition starts selected, so Tournoi's Auch is not listed; "Rodez AF  "
    // shows without its trailing spaces and the rows sort by name.
    ecrireClubs(QStringLiteral("Coupe"), {{QStringLiteral("Toulouse FC")},
                                          {QStringLiteral("Albi")},
                                          {QStringLiteral("Rodez AF  ")},
                                          {QStringLiteral("Castres")}});
    ecrireClubs(QStringLiteral("Tournoi"), {{QStringLiteral("Auch")}});
    ecrireModele(QStringLiteral("Relance.RTF"), QStringLiteral("Cher <nom du club>"));
    LRelance& w = ouvrir();

    ASSERT_EQ(w.LT->count(), 2);
    EXPECT_EQ(w.LT->item(0)->text(), QStringLiteral("Coupe"));
    EXPECT_TRUE(w.LT->item(0)->isSelected());
    EXPECT_FALSE(w.LT->item(1)->isSelected());
    EXPECT_EQ(clubs(), (QStringList{"Albi", "Castres", "Rodez AF", "Toulouse FC"}));
    EXPECT_EQ(w.l->texte(2, 1), QStringLiteral("Coupe"));
    // Column 3 holds the card number and is hidden: Albi was the second card written to Coupe, so
    // it shows 2.
    EXPECT_EQ(w.l->texte(3, 1), QStringLiteral("2"));
    EXPECT_EQ(w.l->texte(1, 0), QStringLiteral("  Clubs"));
    EXPECT_EQ(w.l->texte(2, 0), QStringLiteral("Compétitions"));
    EXPECT_TRUE(w.l->colonneMasquee(3));
    // The duplicates button stays hidden while one competition is listed.
    EXPECT_FALSE(w.Doublons->isVisibleTo(w.CadJ));

    choisir(QStringLiteral("Relance"));
    w.BtR[2]->click();
    ASSERT_TRUE(w.CadJ->isVisible());
    EXPECT_EQ(w.Lbd->text(), Aucun);
    EXPECT_EQ(w.Lbd->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(w.Lbn->text(), QStringLiteral("0"));
    EXPECT_FALSE(w.bt[6]->isEnabled());

    // A click toggles a row, so clicking row 2 again drops it and the count goes from 3 to 2.
    for (int r : {1, 2, 4})
        cliquerLigne(r);
    EXPECT_EQ(w.NbDestinataires, 3);
    EXPECT_EQ(w.Lbd->text(), QStringLiteral("3 destinataire(s) sélectionné(s)"));
    EXPECT_EQ(w.Lbd->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(w.Lbn->text(), QStringLiteral("3"));
    EXPECT_TRUE(w.bt[6]->isEnabled());
    cliquerLigne(2);
    EXPECT_EQ(w.NbDestinataires, 2);

    // A right click chooses every club.
    QWidget* vue = w.l->viewport();
    // The right click lands inside a grid cell and chooses every row, here 4.
    QTest::mouseClick(vue, Qt::RightButton, Qt::NoModifier, vue->mapFrom(w.l, w.l->rectangleCellule(1, 3).center()));
    EXPECT_EQ(w.NbDestinataires, 4);
}

TEST_F(Lettres, LesParticipantsSontCeuxQuiOntReponduOui)
{
    // Sorted A to F, rows 1 to 3 are "oui", "Oui " and "OUI" and are chosen; " OUI" with its
    // leading space, "NON" and no answer are not.
    ecrireClubs(QStringLiteral("Coupe"), {{QStringLiteral("A"), QStringLiteral("oui")},
                                          {QStringLiteral("B"), QStringLiteral("Oui ")},
                                          {QStringLiteral("C"), QStringLiteral("OUI")},
                                          {QStringLiteral("D"), QStringLiteral(" OUI")},
                                          {QStringLiteral("E"), QStringLiteral("NON")},
                                          {QStringLiteral("F")}});
    ecrireModele(QStringLiteral("Relance.RTF"), QStringLiteral("Cher <nom du club>"));
    LRelance& w = ouvrir();
    choisir(QStringLiteral("Relance"));
    w.ChKL->click();
    EXPECT_EQ(w.l->lignesSelectionnees(), (QVector<int>{1, 2, 3}));
    EXPECT_EQ(w.Lbd->text(), QStringLiteral("3 destinataire(s) sélectionné(s)"));
    // Clearing the box clears every choice.
    w.ChKL->click();
    EXPECT_TRUE(w.l->lignesSelectionnees().isEmpty());

    // With unsaved changes the question comes first; No keeps the template
    // as stored, a refused save keeps the letter and the box as it was.
    w.tx->moveCursor(QTextCursor::End);
    // The typed " !" leaves an unsaved change, so ticking the box first asks. No reloads the
    // stored template and the participants are then chosen.
    taper(QStringLiteral(" !"));
    d().prevoirReponse(Reponse::Non);
    w.ChKL->click();
    EXPECT_EQ(d().dernier().texte.left(38), QStringLiteral("Des changements n'ont pas été validés."));
    EXPECT_EQ(w.tx->texte(), QStringLiteral("Cher <nom du club>"));
    EXPECT_EQ(w.NbDestinataires, 3);

    taper(QStringLiteral("x"));
    // With the template read-only the save fails: Yes then leaves the box ticked as it was, the
    // count at 3 and the typed "x" at the start of the letter.
    ASSERT_TRUE(QFile::setPermissions(mailing(QStringLiteral("Relance.RTF")), QFileDevice::ReadOwner));
    d().prevoirReponse(Reponse::Oui);
    w.ChKL->click();
    EXPECT_TRUE(w.ChKL->isChecked());
    EXPECT_EQ(w.NbDestinataires, 3);
    EXPECT_TRUE(w.tx->texte().startsWith(QStringLiteral("x")));
    // Write permission is given back to the template file for the rest of the fixture.
    QFile::setPermissions(mailing(QStringLiteral("Relance.RTF")), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(Lettres, UneReconstructionGardeLesChoixParCompetitionEtFiche)
{
    ecrireClubs(QStringLiteral("Coupe"), {{QStringLiteral("Nantes")}, {QStringLiteral("Brest")}});
    ecrireClubs(QStringLiteral("Tournoi"), {{QStringLiteral("Angers")}, {QStringLiteral("Brest")}});
    LRelance& w = ouvrir();
    ASSERT_EQ(clubs(), (QStringList{"Brest", "Nantes"}));
    // Nantes is Coupe's card 1; its choice is held by competition and card, not by row.
    cliquerLigne(2);   // Nantes
    ASSERT_EQ(w.NbDestinataires, 1);

    // Adding a competition sorts Angers first: Nantes keeps its choice.
    w.LT->item(1)->setSelected(true);
    ASSERT_EQ(clubs(), (QStringList{"Angers", "Brest", "Brest", "Nantes"}));
    // Angers sorts first and pushes Nantes from row 2 to row 4, which is still the one chosen.
    EXPECT_EQ(w.l->lignesSelectionnees(), QVector<int>{4});
    EXPECT_EQ(w.NbDestinataires, 1);
    EXPECT_TRUE(w.Doublons->isVisibleTo(w.CadJ));

    // Duplicates: the first Brest is hidden; it keeps its state.
    cliquerLigne(2);
    // The chosen first Brest is hidden and the second stays shown; the count of 2 shows the hidden
    // row keeps its choice.
    w.Doublons->click();
    EXPECT_TRUE(w.l->ligneMasquee(2));
    EXPECT_FALSE(w.l->ligneMasquee(3));
    EXPECT_EQ(w.NbDestinataires, 2);

    // A sort keeps every row's states with its club.
    const QString masque = w.l->texte(2, 2) + w.l->texte(3, 2);
    w.l->trier(Plage::tout(), {CleTri{2, false}});
    ASSERT_EQ(w.l->texte(2, 1), QStringLiteral("Tournoi"));
    for (int r = 1; r <= 4; ++r) {
        const QString cle = w.l->texte(2, r) + w.l->texte(3, r);
        EXPECT_EQ(w.l->ligneMasquee(r), cle == masque) << r;
        EXPECT_EQ(w.l->ligneSelectionnee(r), cle == masque || cle == QStringLiteral("Coupe1")) << r;
    }

    // Taking the competition away again: both clubs of Coupe keep their
    // states, Tournoi's are gone from the count.
    w.LT->item(1)->setSelected(false);
    ASSERT_EQ(clubs(), (QStringList{"Brest", "Nantes"}));
    // Both Coupe rows stay chosen, so the hidden Brest was Coupe's card 2, and Tournoi's rows
    // leave the count.
    EXPECT_EQ(w.l->lignesSelectionnees(), (QVector<int>{1, 2}));
    EXPECT_TRUE(w.l->ligneMasquee(1));
    EXPECT_EQ(w.NbDestinataires, 2);
    EXPECT_FALSE(w.Doublons->isVisibleTo(w.CadJ));
}

TEST_F(Lettres, UnFichierDeClubsAbsentNeDonneAucuneLigneEtNestPasCree)
{
    LRelance& w = ouvrir();
    // With no clubs file the grid is empty, the file is not created and the clubs file is not left
    // open; any card then reads with an empty name.
    EXPECT_EQ(w.l->nombreLignes(), 0);
    EXPECT_FALSE(QFile::exists(dossier.fichier(QStringLiteral("Coupe~KVX/LesClubs"))));
    EXPECT_FALSE(Fichiers::EstOuvert(NumeroFichier::Clubs));
    FichesDesDestinataires fiches;
    EXPECT_EQ(fiches.nombre(QStringLiteral("Coupe")), 0);
    EXPECT_EQ(TexteUtile(fiches.fiche(QStringLiteral("Coupe"), qint64(3)).NomClub), QString());
}

// Every club of a list of 10 000 chosen by the right button, the
// participants, a rebuild that keeps the choices and the duplicates: each
// row's state is visited a bounded number of times, never once for each
// row chosen before.
TEST_F(Lettres, DixMilleClubsChoisisSansRevisiterLesLignes)
{
    // Coupe's odd cards answer OUI, so N/2 are participants. Tournoi's names "Club 2k" match
    // Coupe's for the even numbers below N, Club 0 to Club 4998, giving N/2 duplicate names.
    constexpr int N = 5000;
    QVector<Carte> coupe, tournoi;
    for (int k = 0; k < N; ++k) {
        coupe.append({QStringLiteral("Club %1").arg(k), k % 2 ? QStringLiteral("OUI") : QStringLiteral("NON")});
        tournoi.append({QStringLiteral("Club %1").arg(2 * k)});
    }
    ecrireClubs(QStringLiteral("Coupe"), coupe);
    ecrireClubs(QStringLiteral("Tournoi"), tournoi);
    ecrireModele(QStringLiteral("Relance.RTF"), QStringLiteral("Cher <nom du club>"));
    LRelance& w = ouvrir();
    choisir(QStringLiteral("Relance"));
    w.LT->item(1)->setSelected(true);
    ASSERT_EQ(w.l->nombreLignes(), 2 * N);
    // A reference to the grid model's counter, reset before each step so each bound covers only
    // that step.
    quint64& visites = w.l->modele()->visitesSelection;

    visites = 0;
    QWidget* vue = w.l->viewport();
    QTest::mouseClick(vue, Qt::RightButton, Qt::NoModifier, vue->mapFrom(w.l, w.l->rectangleCellule(1, 3).center()));
    EXPECT_EQ(w.NbDestinataires, 2 * N);
    EXPECT_EQ(w.Lbn->text(), QString::number(2 * N));
    // At most three visits per row of the 2N listed.
    EXPECT_LE(visites, 3u * 2 * N);

    visites = 0;
    w.ChKL->click();
    // Tournoi's cards carry no answer, so only Coupe's N/2 participants are chosen.
    EXPECT_EQ(w.NbDestinataires, N / 2);
    EXPECT_LE(visites, 3u * 2 * N);

    // Taking Tournoi away keeps the participants of Coupe chosen.
    visites = 0;
    w.LT->item(1)->setSelected(false);
    ASSERT_EQ(w.l->nombreLignes(), N);
    EXPECT_EQ(w.NbDestinataires, N / 2);
    EXPECT_LE(visites, 6u * N);

    // Of the clubs in both, the first row of each name is hidden.
    w.LT->item(1)->setSelected(true);
    w.Doublons->click();
    int masquees = 0;
    for (int r = 1; r <= w.l->nombreLignes(); ++r)
        masquees += w.l->ligneMasquee(r);
    EXPECT_EQ(masquees, N / 2);
}
