// The referees' match sheets, driven as a user drives them: the default
// template written and never listed, the match list and its counts, a match
// dragged onto the sheet, the template commands and their lock, the preview
// with the sheets' own print record, and the phase of the calling screen.

#include "clubs/EcransClubs.h"
#include "core/Encodage.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/PreferencesImpression.h"
#include "core/Textes.h"
#include "matchgrid/EssaiJx.h"
#include "output/FMat.h"
#include "output/apercu.h"
#include "platform/Ecrans.h"
#include "platform/Grille.h"
#include "platform/OutilsGrille.h"
#include "support/EcransInstalles.h"
#include "support/SurveillanceModale.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace {

class FeuillesMatch : public EcranJx
{
protected:
    // The screen under test, or null between openings. TearDown destroys it before
    // EcranJx::TearDown runs, and each ouvrirFMat call replaces the previous one.
    std::unique_ptr<FMat> f;
    // The scripted dialogues the tests fill with prevoirSaisie and prevoirReponse before a click,
    // and then read back through journal, dernier and nombre.
    DialoguesScriptes& d = DialoguesDuTest();

    // Destroys the sheet first, so it closes while the fixture's state still exists.
    void TearDown() override
    {
        f.reset();
        EcranJx::TearDown();
    }

    // Builds a new FMat, runs Form_Load, shows it and lets its events run. It then empties the
    // dialogue journal, so later counts only see dialogues raised after the opening.
    FMat& ouvrirFMat()
    {
        f = std::make_unique<FMat>();
        f->Form_Load();
        f->show();
        QApplication::processEvents();
        d.viderJournal();
        return *f;
    }

    // The templates folder under DossierProgramme, with a trailing slash so that a file name can
    // be appended directly.
    static QString grilles() { return DossierProgramme + QStringLiteral("/Fichiers Communs/Grilles/"); }

    // The texts of CbM in the order shown, so a test can check both which templates are listed and
    // their sorting.
    QStringList modeles() const
    {
        QStringList r;
        for (int i = 0; i < f->CbM->count(); ++i)
            r << f->CbM->itemText(i);
        return r;
    }

    // setCurrentIndex alone does not emit activated, which Qt only emits on user interaction, so
    // the signal is emitted by hand to run the screen's handler. The index counts from 0.
    void choisirPhase(int index)
    {
        f->Cbgr->setCurrentIndex(index);
        emit f->Cbgr->activated(index);
    }

    // The list row of match `rec` of phase `phase`.
    int ligneDuMatch(int phase, int rec) const
    {
        // Rows count from 1, and columns 6 and 7 of the list hold the phase and record numbers as
        // text. ADD_FAILURE does not stop the test, so row 0 comes back when no row matches.
        for (int r = 1; r <= f->l->nombreLignes(); ++r)
            if (f->l->texte(6, r) == QString::number(phase) && f->l->texte(7, r) == QString::number(rec))
                return r;
        ADD_FAILURE() << "no row for match " << rec << " of phase " << phase;
        return 0;
    }

    // The point of a sheet cell in the sheet's coordinates.
    QPoint centre(int c, int r)
    {
        // Scrolls the cell into view first, so the rectangle read next is where the cell currently
        // sits.
        f->G1->montrerCellule(c, r);
        QApplication::processEvents();
        return f->G1->rectangleCellule(c, r).center();
    }

    // Presses the mouse on the list row of the match and drops it on the
    // sheet's cell (c, r), as the user drags it.
    void glisser(int phase, int rec, int c, int r)
    {
        // Phases count from 1 and the combo from 0, so phase 3 selects index 2.
        choisirPhase(phase - 1);
        const int ligne = ligneDuMatch(phase, rec);
        f->l->montrerCellule(1, ligne);
        QApplication::processEvents();
        // Replaces the real drag. Two DragOver calls with different states, then the drop, are all
        // sent at the centre of the target cell. The lambda captures c and r by reference, so it
        // only holds while glisser runs.
        f->LancerGlisser = [&](QWidget* source) {
            const QPoint p = centre(c, r);
            f->G1_DragOver(source, p, 0);
            f->G1_DragOver(source, p, 2);
            f->G1_DragDrop(source, p);
        };
        // rectangleCellule is in the list's coordinates, while QTest sends the mouse to the
        // viewport, so the point is mapped over.
        const QPoint p = f->l->viewport()->mapFrom(f->l, f->l->rectangleCellule(1, ligne).center());
        QTest::mousePress(f->l->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(f->l->viewport(), Qt::LeftButton, {}, p);
        // The press must have recorded the row the drag started from.
        EXPECT_EQ(f->LigneGlissee, ligne);
    }

    // Reads record 1 of the general parameters file, where closing the sheet stores the template's
    // place.
    ParametresGeneraux parametresGeneraux() const
    {
        ParametresGeneraux p;
        Fichiers::Lire(NumeroFichier::ParametresGeneraux, 1, p);
        return p;
    }
};

} // namespace

TEST_F(FeuillesMatch, LeModeleParDefautEcritJamaisListeEtLesMatchsComptes)
{
    creer(1, 2, 4);
    // Phase 3 keeps its first match only; phase 4 has none.
    c->ecrire(QStringLiteral("Groupe03"), c->lire(QStringLiteral("Groupe03")).left(FicheMatch::Longueur));
    c->ecrire(QStringLiteral("Groupe04"), QByteArray());
    ouvrirFMat();

    // The default template is written to disk at opening but never appears in CbM.
    EXPECT_TRUE(QFile::exists(grilles() + QStringLiteral("Defaut_modele_arbitre.SS7")));
    EXPECT_TRUE(modeles().isEmpty());
    EXPECT_EQ(f->G1->nombreColonnes(), 11);
    EXPECT_EQ(f->G1->nombreLignes(), 35);
    EXPECT_EQ(f->Lab2->text(), QStringLiteral("Sélectionnez le match concerné puis faites\r\n\"Glisser\" sur une mention "
                                              "\"Equipe I\" ou \"Equipe II\"."));

    // The phase of the opening (group 1) is shown first.
    EXPECT_EQ(f->Cbgr->currentText(), QStringLiteral("Groupe 01"));
    // Phase index 0 lists six matches. Phase 3 keeps one match and phase 4 none, which gives the
    // singular text and the "aucun" text with its double space.
    EXPECT_EQ(f->Lab->text(), QStringLiteral(" Liste des matchs : 6 matchs trouvés"));
    EXPECT_EQ(f->Cbgr->itemText(2), QStringLiteral("Finale n° 1"));
    choisirPhase(3);
    EXPECT_EQ(f->Lab->text(), QStringLiteral(" Liste des matchs :  aucun match trouvé"));
    choisirPhase(2);
    EXPECT_EQ(f->Lab->text(), QStringLiteral(" Liste des matchs : 1 match trouvé"));

    // One team of group 2: its three matches, its name compared without case.
    choisirPhase(1);
    f->CbN->setCurrentIndex(f->CbN->findText(QStringLiteral("Équipe 2.3")));
    // Index 0 is "Totalité", and findText returns -1 on no match, so an index above 0 proves the
    // team was found.
    ASSERT_GT(f->CbN->currentIndex(), 0);
    emit f->CbN->activated(f->CbN->currentIndex());
    EXPECT_EQ(f->Lab->text(), QStringLiteral(" Liste des matchs : 3 matchs trouvés"));
    EXPECT_EQ(f->CbN->itemText(0), QStringLiteral("Totalité"));
    // GroupeCourant is read after the team filter and is expected to be 1.
    EXPECT_EQ(GroupeCourant, 1);
}

TEST_F(FeuillesMatch, UnMatchDePhaseFinaleGlisseSurEquipeI)
{
    creer(1, 2, 4);
    ouvrirFMat();
    const FicheMatch m = c->lireMatch(3, 1);
    // Drops final match 1 on the "Equipe I" label at (2, 6). The names go to row 7, team A in
    // column 2 and team B in column 4.
    glisser(3, 1, 2, 6);
    EXPECT_EQ(f->G1->texte(2, 2), QStringLiteral("Phase Finale - Finale n° 1"));
    // For a final, column 5 of row 4 shows "---", where a group match shows its number ("1" in
    // LaLigneDeDateSelonLesCases).
    EXPECT_EQ(f->G1->texte(5, 4), QStringLiteral("---"));
    EXPECT_EQ(f->G1->texte(4, 4), QStringLiteral("Essai"));
    EXPECT_EQ(f->G1->texte(2, 7), TexteUtile(m.EquipeA));
    EXPECT_EQ(f->G1->texte(4, 7), TexteUtile(m.EquipeB));
    // Guards against both sides being empty, which would make the name checks above pass without
    // proving anything.
    EXPECT_FALSE(TexteUtile(m.EquipeA).isEmpty());
    // Tags and labels stay as they were.
    EXPECT_EQ(f->G1->texte(2, 6), QStringLiteral("Equipe I"));
    EXPECT_EQ(f->G1->tag(2, 7), QStringLiteral("E-DROP_1"));
}

TEST_F(FeuillesMatch, LaLigneDeDateSelonLesCases)
{
    struct Cas
    {
        bool dates, horaires, longue;
        QString ligne;
    };
    const QString date = QStringLiteral("05/03/2027");
    // Each case sets the three boxes, then gives the expected line in (2, 5). With dates, times
    // and the long form, the date is written in words. Without the long form it stays 05/03/2027.
    // With nothing checked the line is empty.
    const Cas cas[] = {
        {true, true, true, QStringLiteral("Match prévu le ") + DateEnLettres(date, true) + QStringLiteral(" à 15:30")},
        {true, true, false, QStringLiteral("Match prévu le 05/03/2027 à 15:30")},
        {false, true, true, QStringLiteral("Match prévu à 15:30")},
        {true, false, false, QStringLiteral("Match prévu le 05/03/2027")},
        {false, false, false, QString()},
    };
    for (const Cas& k : cas) {
        // The previous screen goes before creer rebuilds the files, so every case starts from
        // fresh data and a fresh sheet.
        f.reset();
        creer(1, 2, 4);
        c->match(1, 2, [&](FicheMatch& m) {
            m.DateMatch() = date;
            m.Horaire = QStringLiteral("15:30");
            m.Terrain = QStringLiteral("Stade Nord");
        });
        ouvrirFMat();
        f->ChkDat->setChecked(k.dates);
        f->ChkHor->setChecked(k.horaires);
        f->ChKL->setChecked(k.longue);
        // Pre-fills the date cell, so the last case proves the line is emptied rather than just
        // never written.
        f->G1->definirTexte(2, 5, QStringLiteral("ancienne ligne"));
        // Dropped on "Equipe II": team I still goes to column 2.
        glisser(1, 2, 4, 6);
        const FicheMatch m = c->lireMatch(1, 2);
        // Labels any failure with the expected line, so the failing case can be told apart.
        SCOPED_TRACE(k.ligne.toStdString());
        EXPECT_EQ(f->G1->texte(2, 5), k.ligne);
        EXPECT_EQ(f->G1->texte(2, 2), QStringLiteral("Phase préliminaire"));
        EXPECT_EQ(f->G1->texte(2, 4), QStringLiteral("Stade Nord"));
        EXPECT_EQ(f->G1->texte(5, 4), QStringLiteral("1"));
        EXPECT_EQ(f->G1->texte(2, 7), TexteUtile(m.EquipeA));
        EXPECT_EQ(f->G1->texte(4, 7), TexteUtile(m.EquipeB));
    }
}

TEST_F(FeuillesMatch, LeTagDecideOuVaLeMatch)
{
    creer(1, 2, 4);
    // Match 1's first team is renamed so that it reads "Equipe ...", the condition the
    // bottom-right block checks.
    c->match(1, 1, [](FicheMatch& m) { m.EquipeA = QStringLiteral("Equipe réserve"); });
    ouvrirFMat();
    // The bottom-right block takes a match whose first team reads "Equipe ...".
    glisser(1, 1, 7, 21);
    EXPECT_EQ(f->G1->texte(7, 22), QStringLiteral("Equipe réserve"));
    // A second match dropped on that team cell replaces it there, not a row below.
    const FicheMatch m2 = c->lireMatch(1, 2);
    glisser(1, 2, 7, 22);
    EXPECT_EQ(f->G1->texte(7, 22), TexteUtile(m2.EquipeA));
    EXPECT_EQ(f->G1->texte(9, 22), TexteUtile(m2.EquipeB));
    // Row 23 stays empty: the second drop overwrote row 22 instead of moving down a row.
    EXPECT_EQ(f->G1->texte(7, 23), QString());
    // The other blocks are untouched.
    EXPECT_EQ(f->G1->texte(2, 7), QString());

    // A cell without a drop tag takes nothing; a team II cell in the first
    // column writes only what lies in the sheet.
    glisser(1, 3, 3, 6);
    EXPECT_EQ(f->G1->texte(3, 7), QString());
    EXPECT_EQ(f->G1->texte(2, 7), QString());
    // Gives column 1, row 33 a team II drop tag, so that cell now accepts a drop.
    f->G1->definirTag(1, 33, QStringLiteral("E-DROP_2"));
    const FicheMatch m3 = c->lireMatch(1, 3);
    glisser(1, 3, 1, 33);
    EXPECT_EQ(f->G1->texte(1, 33), TexteUtile(m3.EquipeB));
}

TEST_F(FeuillesMatch, EnregistrerSousEtFermeture)
{
    creer(1, 2, 4);
    ouvrirFMat();
    // The default template's name ends the command silently, with or without its suffix.
    for (const QString& nom : {QStringLiteral("Defaut_modele_arbitre"), QStringLiteral("Defaut_modele_arbitre.SS7")}) {
        // Queues the answer that the next input dialogue will return. bt[2] then runs the save-as
        // command with that name.
        d.prevoirSaisie(nom);
        f->bt[2]->click();
        // No message is raised and the list stays empty, so the name was dropped without writing a
        // listed template.
        EXPECT_EQ(d.nombre(GenreDialogue::Message), 0) << d.resume().toStdString();
        EXPECT_TRUE(modeles().isEmpty());
    }
    // A new name is saved, listed and shown.
    d.prevoirSaisie(QStringLiteral("Tournoi"));
    // With no current template, saving goes through the same name prompt as save-as.
    f->bt[1]->click();   // an unsaved sheet asks for a name, as "Enregistrer sous..." does
    EXPECT_EQ(d.dernier().titre, QStringLiteral("Enregistrer sous..."));
    EXPECT_EQ(d.dernier().texte, QStringLiteral("Tapez le nom de ce fichier svp"));
    EXPECT_TRUE(QFile::exists(grilles() + QStringLiteral("Tournoi.SS7")));
    EXPECT_EQ(f->ModeleCourant, QStringLiteral("Tournoi"));
    EXPECT_EQ(f->CbM->currentText(), QStringLiteral("Tournoi"));

    // An existing name is refused and asked again; a name leading out of the
    // folder is refused too.
    f->bt[4]->click();
    d.viderJournal();
    d.prevoirSaisie(QStringLiteral("Tournoi"));
    d.prevoirSaisie(QStringLiteral("../Evasion"));
    d.prevoirSaisie(QStringLiteral(".cache"));
    d.prevoirSaisie(QStringLiteral("amical"));
    f->bt[2]->click();
    const auto messages = d.journal(GenreDialogue::Message);
    // Each refused name brings one message and a new prompt. Four prompts and three messages show
    // that "Tournoi", "../Evasion" and ".cache" were refused and "amical" was taken.
    ASSERT_EQ(messages.size(), 3) << d.resume().toStdString();
    EXPECT_EQ(messages[0].texte, QStringLiteral("Ce fichier existe déjà, veuillez modifier svp"));
    EXPECT_EQ(messages[0].icone, Icone::Exclamation);
    EXPECT_EQ(d.nombre(GenreDialogue::Saisie), 4);
    // Nothing was written one level above the templates folder.
    EXPECT_FALSE(QFile::exists(DossierProgramme + QStringLiteral("/Fichiers Communs/Evasion.SS7")));
    // Listed in the order of the alphabet, case ignored.
    EXPECT_EQ(modeles(), (QStringList{QStringLiteral("amical"), QStringLiteral("Tournoi")}));

    // Closing an unsaved sheet stores -1; closing on a template stores its place.
    f->bt[4]->click();
    f->close();
    // An unsaved sheet stores -1, and reopening then starts with no current template.
    EXPECT_EQ(parametresGeneraux().entier(ParametresGeneraux::ModeleFeuilleMatch), -1);
    ouvrirFMat();
    EXPECT_EQ(f->ModeleCourant, QString());
    // The list is amical, Tournoi, so index 1 is Tournoi, and closing stores that index, 1.
    f->CbM->setCurrentIndex(1);
    emit f->CbM->activated(1);
    EXPECT_EQ(f->ModeleCourant, QStringLiteral("Tournoi"));
    f->close();
    EXPECT_EQ(parametresGeneraux().entier(ParametresGeneraux::ModeleFeuilleMatch), 1);
    ouvrirFMat();
    // The stored place brings Tournoi back as the current template at the next opening.
    EXPECT_EQ(f->ModeleCourant, QStringLiteral("Tournoi"));
}

TEST_F(FeuillesMatch, VerrouRenommerSupprimerEtAutresFichiers)
{
    creer(1, 2, 4);
    // An empty text file in the templates folder: it is listed under its full name, while .SS7
    // templates show without their suffix.
    QDir().mkpath(DossierProgramme + QStringLiteral("/Fichiers Communs/Grilles"));
    QFile texte(grilles() + QStringLiteral("notes.txt"));
    ASSERT_TRUE(texte.open(QIODevice::WriteOnly));
    texte.close();
    ouvrirFMat();
    // Given with a lower-case suffix, the template is stored as Coupe.SS7 and listed as "Coupe".
    d.prevoirSaisie(QStringLiteral("Coupe.ss7"));
    f->bt[2]->click();
    EXPECT_EQ(modeles(), (QStringList{QStringLiteral("Coupe"), QStringLiteral("notes.txt")}));
    EXPECT_EQ(f->Blo->property("couleur").toInt(), 255 * 256);   // green

    // xpButton2 toggles the lock, and Blo's colour follows it.
    f->xpButton2->click();
    EXPECT_EQ(f->Blo->property("couleur").toInt(), 255);          // red
    d.viderJournal();
    // While locked, save, delete and rename are each refused with one message, and the file stays
    // on disk.
    f->bt[1]->click();
    f->bt[8]->click();
    f->bt[10]->click();
    const auto m = d.journal(GenreDialogue::Message);
    ASSERT_EQ(m.size(), 3) << d.resume().toStdString();
    EXPECT_EQ(m[0].texte, QStringLiteral("Ce fichier est verrouillé, vous ne pouvez donc pas l'enregistrer.\r\n\r\n"
                                         "Pour l'enregistrer, otez d'abord la protection en cliquant sur le bouton "
                                         "dont l'icône représente une clé."));
    EXPECT_EQ(m[0].titre, QStringLiteral("Enregistrer"));
    EXPECT_TRUE(m[1].texte.contains(QStringLiteral("pas le supprimer.")));
    EXPECT_TRUE(m[2].texte.contains(QStringLiteral("pas le renommer.")));
    EXPECT_TRUE(QFile::exists(grilles() + QStringLiteral("Coupe.SS7")));

    f->xpButton2->click();
    EXPECT_EQ(f->Blo->property("couleur").toInt(), 255 * 256);
    d.viderJournal();
    d.prevoirSaisie(QStringLiteral("Coupe d'hiver"));
    f->bt[10]->click();
    // The rename prompt offers the current name as its default.
    EXPECT_EQ(d.dernier().defaut, QStringLiteral("Coupe"));
    EXPECT_EQ(modeles(), (QStringList{QStringLiteral("Coupe d'hiver"), QStringLiteral("notes.txt")}));
    // Answers yes to the delete confirmation that bt[8] raises.
    d.prevoirReponse(Reponse::Oui);
    f->bt[8]->click();
    EXPECT_EQ(d.dernier().texte, QStringLiteral("Voulez-vous vraiment supprimer le fichier suivant :  \r\n\r\nCoupe d'hiver"));
    EXPECT_EQ(d.dernier().boutonParDefaut, 1);
    EXPECT_FALSE(QFile::exists(grilles() + QStringLiteral("Coupe d'hiver.SS7")));
    EXPECT_EQ(modeles(), QStringList{QStringLiteral("notes.txt")});
    // Deleting the current template leaves the sheet without one.
    EXPECT_EQ(f->ModeleCourant, QString());

    // "Effacer" empties the data cells only.
    f->G1->definirTexte(2, 7, QStringLiteral("Les Bleus"));
    // bt[9] empties the team cell but keeps the "Equipe I" label above it.
    f->bt[9]->click();
    EXPECT_EQ(f->G1->texte(2, 7), QString());
    EXPECT_EQ(f->G1->texte(2, 6), QStringLiteral("Equipe I"));
}

TEST_F(FeuillesMatch, LApercuAvecLaFicheTrenteCinqEnPortrait)
{
    creer(1, 2, 4);
    // The print preferences of a program that printed its other tables.
    OuvrirPreferencesImpression();
    // Writes print records 1 to 20, so the file holds exactly 20 records before the preview.
    for (int k = 1; k <= 20; ++k)
        InitialiserPreferencesImpression(static_cast<qint16>(k));
    Fichiers::Fermer(NumeroFichier::PreferencesImpression);
    const QString prefs = DossierProgramme + u'/' + NomPreferencesImpression;
    ASSERT_EQ(QFileInfo(prefs).size(), 20 * PreferencesImpression::Longueur);
    ouvrirFMat();
    bool vu = false;
    // Called with each modal window. It notes whether the window is an apercu and closes it, so
    // the click below returns.
    SurveillanceModale surveillance([&](QWidget* w) {
        vu = qobject_cast<apercu*>(w) != nullptr;
        w->close();
    });
    f->bt[7]->click();
    EXPECT_TRUE(vu);
    // The preview has grown the file past its 20 records to make room for the sheets' record.
    EXPECT_EQ(QFileInfo(prefs).size(), 18340);
    QFile fi(prefs);
    ASSERT_TRUE(fi.open(QIODevice::ReadOnly));
    PreferencesImpression p;
    // Records count from 1, so record 35 starts at 34 record lengths.
    DecoderEnregistrement(p, fi.readAll().mid(34 * PreferencesImpression::Longueur, PreferencesImpression::Longueur));
    EXPECT_EQ(p.Orientation, 1);
    // The preview leaves the print record number and the current grid pointing at the sheet.
    EXPECT_EQ(NumPrefImpression, 35);
    EXPECT_EQ(GrilleCourante.data(), f->G1);
}

TEST_F(FeuillesMatch, DepuisLesArbitresSurLaPhaseDeLaGrille)
{
    const EcransInstalles ecrans([] { InstallerEcransClubs(); InstallerFMat(); },
                                 {QStringLiteral("Arbitrage"), QStringLiteral("LesClubs"), QStringLiteral("Cale"),
                                  QStringLiteral("Effectifs"), QStringLiteral("Transf"), QStringLiteral("FMat")});
    creer(1, 2, 4);
    jx& e = ouvrir();
    // Choosing phase index 1 on the calling screen makes group 2 current.
    e.choisirPhase(1);
    ASSERT_EQ(GroupeCourant, 2);
    e.Bta->click();
    QApplication::processEvents();
    QWidget* arbitrage = EcranExistant(QStringLiteral("Arbitrage"));
    ASSERT_NE(arbitrage, nullptr);
    // The button is looked up under either object name.
    auto* bouton = arbitrage->findChild<QAbstractButton*>(QStringLiteral("bt_14"));
    if (!bouton)
        bouton = arbitrage->findChild<QAbstractButton*>(QStringLiteral("bt14"));
    ASSERT_NE(bouton, nullptr);
    EXPECT_TRUE(bouton->isEnabled());
    QString phase;
    // Reads the phase the sheets opened on, then closes them so the click returns.
    SurveillanceModale surveillance([&](QWidget* w) {
        auto* feuilles = qobject_cast<FMat*>(w);
        ASSERT_NE(feuilles, nullptr);
        phase = feuilles->Cbgr->currentText();
        feuilles->close();
    });
    bouton->click();
    EXPECT_EQ(phase, QStringLiteral("Groupe 02"));
    EXPECT_EQ(GroupeCourant, 2);
    // The sheet opened on Groupe 02, and opening it left both the current group and the group file
    // as they were.
    EXPECT_EQ(Fichiers::Chemin(NumeroFichier::Groupe), c->fichier(QStringLiteral("Groupe02")));
    arbitrage->close();
}
