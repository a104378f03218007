// "Listes prédéfinies": the three lists of names, typed, sorted, deleted and
// imported from another competition, read back from LesArbitres.

#include "EssaisParam.h"

#include "core/Gardes.h"
#include "core/ListeNoms.h"
#include "parameters/optld.h"
#include "platform/Grille.h"
#include "platform/ListeDossiers.h"
#include "support/FenetreModale.h"
#include "support/SaisieGrille.h"

#include <QComboBox>
#include <QDir>

namespace {

// A record of LesArbitres holding `noms` from Nom(1) on.
QByteArray EnregistrementListe(const QStringList& noms, const QString& nom0 = QString())
{
    // Nom[0] is set apart from the names so that tests can check that Nom(0) is kept when names
    // are written or imported.
    ListeNoms l;
    l.Nom[0] = nom0;
    for (int i = 0; i < noms.size(); ++i)
        l.Nom[i + 1] = noms[i];
    return EncoderEnregistrement(l);
}

QString NomDansFichier(const QByteArray& fichier, int liste, int i)
{
    // Reads name i of list `liste`, taking each list's record as 2042 bytes and each name as 40
    // bytes, with the padding trimmed. For example, list 2, name 1 reads bytes 2082 to 2121.
    return QString::fromLatin1(fichier.mid((liste - 1) * 2042 + 40 * i, 40)).trimmed();
}

} // namespace

class ListesPredefinies : public EcranParam
{
protected:
    // This is held by pointer so that TearDown can destroy the window at a chosen moment.
    std::unique_ptr<optld> listes;

    void TearDown() override
    {
        // The window is destroyed first, before EcranParam::TearDown releases whatever the base
        // fixture set up.
        listes.reset();
        EcranParam::TearDown();
    }

    optld& ouvrirListes()
    {
        // Each call builds a fresh window. It is shown and activated so that the simulated keys
        // and clicks reach it.
        listes = std::make_unique<optld>();
        listes->show();
        listes->activateWindow();
        (void)QTest::qWaitForWindowActive(listes.get());
        return *listes;
    }

    Grille& grille() { return *listes->G1; }

    // The middle of a cell, where the grid's viewport takes the mouse.
    static QPoint centre(Grille& g, int col, int ligne)
    {
        // rectangleCellule gives grid coordinates. Clicks go to the viewport, so the centre is
        // mapped into the viewport's coordinates.
        return g.viewport()->mapFrom(&g, g.rectangleCellule(col, ligne).center());
    }

    // A name typed into a cell as a keyboard types it, then Enter.
    void taperNom(int ligne, const QString& nom)
    {
        Grille& g = grille();
        // The cell is scrolled into view first. Otherwise the centre of a row such as 50 would
        // fall outside the viewport and the click would miss it.
        g.montrerCellule(1, ligne);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, centre(g, 1, ligne));
        // The carriage return acts as the Enter key that validates the cell.
        FrapperAuClavier(&g, nom + u'\r');
    }

    // The list chosen in the drop-down list with the arrow keys.
    void choisirListe(int index)
    {
        QComboBox* l = listes->l;
        l->setFocus();
        // Each arrow key moves one entry, so the two loops step up or down until the wanted index
        // is reached. Nothing happens if the index is already current.
        while (l->currentIndex() < index)
            QTest::keyClick(l, Qt::Key_Down);
        while (l->currentIndex() > index)
            QTest::keyClick(l, Qt::Key_Up);
    }

    QStringList nomsAffiches()
    {
        QStringList n;
        // Row 0 is the header, so only rows 1 to 50 hold names.
        for (int i = 1; i <= 50; ++i)
            n << grille().texte(1, i);
        return n;
    }

    // Another competition of the folder of competitions, with its lists
    // file when `fichier` is not empty.
    QString autreCompetition(const QString& nom, const QByteArray& fichier)
    {
        // The new folder sits beside the test competition, under the folder of competitions.
        const QString dossier = c->racine() + u'/' + nom;
        QDir().mkpath(dossier);
        // When `fichier` is empty, the folder has no LesArbitres file. The folder-without-lists
        // case relies on this.
        if (!fichier.isEmpty())
            EcrireFichierJx(dossier + QStringLiteral("/LesArbitres"), fichier);
        return dossier;
    }

    void importer(const QString& dossier, std::initializer_list<int> cases, bool remplacer)
    {
        // bt[0] opens the import panel `cad`.
        cliquer(listes->bt[0]);
        ASSERT_TRUE(listes->cad->isVisible());
        listes->Dir1->setPath(dossier);
        // Each click toggles a box, and the ticks stay from one import to the next. `cases` lists
        // the boxes to toggle, not the boxes wanted.
        for (int k : cases)
            cliquer(listes->Chk[k]);
        // Op[0] chooses replace and Op[1] chooses add.
        cliquer(listes->Op[remplacer ? 0 : 1]);
        // bt[2] applies the import. It must be enabled here, which happens only for a
        // competition's folder.
        ASSERT_TRUE(listes->bt[2]->isEnabled());
        cliquer(listes->bt[2]);
    }
};

TEST_F(ListesPredefinies, TroisListesVidesPuisNomsTriesEtEnregistresAussitot)
{
    creer(1);
    ouvrirListes();
    EXPECT_EQ(listes->windowTitle(), QStringLiteral("Listes prédéfinies"));
    const QStringList entetes = {QStringLiteral("Noms et prénoms des arbitres"), QStringLiteral("Noms des terrains"),
                                 QStringLiteral("Noms des délégués")};
    // The three lists are visited and then the first again. Switching back must show the same
    // header and 50 empty rows.
    for (int k : {0, 1, 2, 0}) {
        choisirListe(k);
        // ListeCourante counts from 1 while the combo index counts from 0.
        EXPECT_EQ(listes->ListeCourante, k + 1);
        EXPECT_EQ(grille().texte(1, 0), entetes[k]);
        EXPECT_EQ(nomsAffiches(), QStringList(50, QString())) << "list " << k + 1;
    }

    taperNom(1, QStringLiteral("Arbitre B"));
    taperNom(2, QStringLiteral("Arbitre A"));
    // The names were typed B then A and are shown sorted.
    EXPECT_EQ(nomsAffiches().mid(0, 3),
              (QStringList{QStringLiteral("Arbitre A"), QStringLiteral("Arbitre B"), QString()}));
    // Written before the window closes, in the order shown, Nom(0) untouched.
    const QByteArray f = octets(QStringLiteral("LesArbitres"));
    ASSERT_GE(f.size(), 2042);
    // Nom(0) stays as zero bytes. An empty name further on is written as 40 spaces.
    EXPECT_EQ(f.mid(0, 40), QByteArray(40, '\0'));
    EXPECT_EQ(f.mid(40, 40), QByteArray("Arbitre A").leftJustified(40, ' '));
    EXPECT_EQ(f.mid(80, 40), QByteArray("Arbitre B").leftJustified(40, ' '));
    EXPECT_EQ(f.mid(120, 40), QByteArray(40, ' '));

    // A name typed on the last row finds its place at once.
    taperNom(50, QStringLiteral("Arbitre 0"));
    // Typed on row 50, "Arbitre 0" sorts before "Arbitre A" and moves to row 1.
    EXPECT_EQ(nomsAffiches().mid(0, 3), (QStringList{QStringLiteral("Arbitre 0"), QStringLiteral("Arbitre A"),
                                                      QStringLiteral("Arbitre B")}));
    EXPECT_EQ(NomDansFichier(octets(QStringLiteral("LesArbitres")), 1, 1), QStringLiteral("Arbitre 0"));

    // The pitches are another record.
    choisirListe(1);
    taperNom(1, QStringLiteral("Stade Nord"));
    // Writing the second list leaves the first record as it was.
    EXPECT_EQ(NomDansFichier(octets(QStringLiteral("LesArbitres")), 2, 1), QStringLiteral("Stade Nord"));
    EXPECT_EQ(NomDansFichier(octets(QStringLiteral("LesArbitres")), 1, 1), QStringLiteral("Arbitre 0"));
}

// A name is cut to its field where it is typed: the list shows what
// LesArbitres holds. A letter the file cannot hold is refused, the list and
// the file kept.
TEST_F(ListesPredefinies, UnNomTropLongSAfficheCommeIlEstEnregistre)
{
    creer(1);
    ouvrirListes();
    // nom(i) builds a reader of field i of the first record on disk. It is re-read each time it is
    // called, so it sees what was just written.
    const auto nom = [this](int i) { return [this, i] { return octets(QStringLiteral("LesArbitres")).mid(40 * i, 40); }; };
    // The 60-character text is cut to its first 40 characters in both the file and the grid.
    EXPECT_EQ(TaperDansCellule(grille(), 1, 1, TexteSoixante, nom(1)), TexteSoixante.left(40));
    EXPECT_EQ(grille().texte(1, 1), TexteSoixante.left(40));
    EXPECT_EQ(TaperDansCellule(grille(), 1, 2, QStringLiteral("Łódź→x"), nom(2)), Refus(MessageLodz));
    EXPECT_EQ(grille().texte(1, 2), QString());
    // Letters that Windows-1252 holds are accepted. The 9 characters are padded with 31 spaces to
    // fill the 40-byte field.
    EXPECT_EQ(TaperDansCellule(grille(), 1, 2, QStringLiteral("Œdipe Ærø"), nom(2)),
              QStringLiteral("\\x8cdipe \\xc6r\\xf8") + QString(31, u' '));
}

TEST_F(ListesPredefinies, LesNomsEffacesSontEnregistresSansAutreChangement)
{
    creer(1);
    // The names are stored unsorted and Nom(0) holds a value, so the test can show both the
    // sorting on display and that Nom(0) survives.
    c->ecrire(QStringLiteral("LesArbitres"),
              EnregistrementListe({QStringLiteral("Cyril"), QStringLiteral("Albert"), QStringLiteral("Bruno")},
                                  QStringLiteral("gardé")));
    ouvrirListes();
    EXPECT_EQ(nomsAffiches().mid(0, 4), (QStringList{QStringLiteral("Albert"), QStringLiteral("Bruno"),
                                                      QStringLiteral("Cyril"), QString()}));
    // "Bruno" selected and deleted with the Delete key, then another list
    // chosen: the deletion is in the file.
    Grille& g = grille();
    // Row 2 holds "Bruno" once the names are sorted.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, centre(g, 1, 2));
    QTest::keyClick(&g, Qt::Key_Delete);
    EXPECT_EQ(nomsAffiches().mid(0, 3), (QStringList{QStringLiteral("Albert"), QStringLiteral("Cyril"), QString()}));
    // The file is checked only after another list is chosen.
    choisirListe(2);
    const QByteArray f = octets(QStringLiteral("LesArbitres"));
    // Nom(0) is compared in Windows-1252, padded with spaces.
    EXPECT_EQ(f.mid(0, 40), VersWindows1252(QStringLiteral("gardé")).leftJustified(40, ' ')) << "Nom(0) is kept";
    EXPECT_EQ(NomDansFichier(f, 1, 1), QStringLiteral("Albert"));
    EXPECT_EQ(NomDansFichier(f, 1, 2), QStringLiteral("Cyril"));
    EXPECT_EQ(NomDansFichier(f, 1, 3), QString());
}

TEST_F(ListesPredefinies, CompetitionVerrouilleeLaQuestionAvantChaqueEcriture)
{
    creer(1);
    // The lock is set before the window opens, so the window starts in its locked state with Bloq
    // shown.
    CompetitionVerrouillee = true;
    ouvrirListes();
    EXPECT_TRUE(listes->Bloq->isVisible());
    cliquer(listes->bt[0]);
    listes->Dir1->setPath(autreCompetition(QStringLiteral("Autre~KVX"), EnregistrementListe({QStringLiteral("X")})));
    // Even a folder holding a lists file leaves Apply disabled while the competition is locked.
    EXPECT_FALSE(listes->bt[2]->isEnabled());

    // No to the lock's question: the stored list shows again, nothing written.
    QTest::keyClick(listes.get(), Qt::Key_Escape);
    ASSERT_FALSE(listes->cad->isVisible());
    DialoguesDuTest().prevoirReponse(Reponse::Non);
    // Each write under the lock asks one question. The planned No cancels both the display and the
    // file write.
    taperNom(1, QStringLiteral("Refusé"));
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    EXPECT_EQ(grille().texte(1, 1), QString());
    EXPECT_EQ(NomDansFichier(octets(QStringLiteral("LesArbitres")), 1, 1), QString());
    // Yes: written.
    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    taperNom(1, QStringLiteral("Accepte"));
    EXPECT_EQ(NomDansFichier(octets(QStringLiteral("LesArbitres")), 1, 1), QStringLiteral("Accepte"));
    // Closing the locked window asks once more. toutRepondu checks that every planned answer was
    // used.
    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    listes->close();
    EXPECT_TRUE(DialoguesDuTest().toutRepondu());
}

TEST_F(ListesPredefinies, ImportRemplaceOuAjouteEtDossierSansListes)
{
    creer(1);
    // The file holds two records: referees with "Ancien" and pitches with "Terrain 1".
    c->ecrire(QStringLiteral("LesArbitres"),
              EnregistrementListe({QStringLiteral("Ancien")}) + EnregistrementListe({QStringLiteral("Terrain 1")}));
    // The source: 10 referees, then a gap and a name that is not imported.
    QStringList dix;
    for (int i = 1; i <= 10; ++i)
        dix << QStringLiteral("Source %1").arg(i, 2, 10, QChar(u'0'));
    QStringList avecTrou = dix;
    avecTrou << QString() << QStringLiteral("Après le trou");
    // The source's Nom(0) "zéro" must not reach the target's Nom(0).
    const QByteArray source = EnregistrementListe(avecTrou, QStringLiteral("zéro"))
                              + EnregistrementListe({QStringLiteral("Stade Sud")});
    const QString autre = autreCompetition(QStringLiteral("autre~kvx"), source);
    ouvrirListes();

    // A folder that is no competition's: "Appliquer" stays inactive.
    cliquer(listes->bt[0]);
    // The root folder of competitions is itself no competition.
    listes->Dir1->setPath(c->racine());
    EXPECT_FALSE(listes->bt[2]->isEnabled());
    QTest::keyClick(listes.get(), Qt::Key_Escape);

    // Adding the referees: after the name already there, up to the gap.
    importer(autre, {0}, false);
    EXPECT_FALSE(listes->cad->isVisible());
    QByteArray f = octets(QStringLiteral("LesArbitres"));
    EXPECT_EQ(NomDansFichier(f, 1, 1), QStringLiteral("Ancien"));
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(NomDansFichier(f, 1, i + 1), dix[i - 1]);
    EXPECT_EQ(NomDansFichier(f, 1, 12), QString());
    EXPECT_EQ(NomDansFichier(f, 1, 0), QString()) << "Nom(0) of the target is kept";
    EXPECT_EQ(nomsAffiches().mid(0, 2), (QStringList{QStringLiteral("Ancien"), QStringLiteral("Source 01")}));
    EXPECT_EQ(NomDansFichier(f, 2, 1), QStringLiteral("Terrain 1")) << "a list not ticked";

    // Replacing the pitches: the whole record, byte for byte.
    importer(autre, {0, 1}, true);   // the referees' box is ticked already: untick it
    f = octets(QStringLiteral("LesArbitres"));
    // The comparison covers the second record from byte 2042, all 2042 bytes including Nom(0).
    // This shows that replacing copies the record unchanged.
    EXPECT_EQ(f.mid(2042, 2042), source.mid(2042, 2042));
    EXPECT_EQ(NomDansFichier(f, 1, 1), QStringLiteral("Ancien"));

    // A competition's folder without lists: the message, nothing imported.
    const QString vide = autreCompetition(QStringLiteral("Vide~KVX"), {});
    DialoguesDuTest().viderJournal();
    // The ticks left by the previous import are toggled again. Whatever is chosen, the missing
    // file must stop the import.
    importer(vide, {0, 1}, true);
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    EXPECT_TRUE(DialoguesDuTest().dernier().texte.startsWith(QStringLiteral(" Impossible d'effectuer le processus demandé")));
    EXPECT_EQ(DialoguesDuTest().dernier().icone, Icone::Critique);
    EXPECT_FALSE(listes->cad->isVisible());
    // The file is compared with the bytes read after the replace, so the failed import wrote
    // nothing.
    EXPECT_EQ(octets(QStringLiteral("LesArbitres")), f);
}

TEST_F(ListesPredefinies, UneSourcePlusLongueQueSesTroisListesEstRefusee)
{
    creer(1);
    c->ecrire(QStringLiteral("LesArbitres"), EnregistrementListe({QStringLiteral("Ancien")}));
    const QByteArray avant = octets(QStringLiteral("LesArbitres"));
    // Three lists and one byte more: no lists file.
    QByteArray source;
    // Three full records plus one extra byte make the source longer than its format allows.
    for (int k = 0; k < 3; ++k)
        source += EnregistrementListe({QStringLiteral("Source")});
    const QString autre = autreCompetition(QStringLiteral("Autre~KVX"), source + "x");
    ouvrirListes();
    DialoguesDuTest().viderJournal();
    importer(autre, {0, 1, 2}, true);
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    EXPECT_TRUE(DialoguesDuTest().dernier().texte.contains(QStringLiteral("LesArbitres est trop grand pour son format")))
        << DialoguesDuTest().dernier().texte.toStdString();
    // The refusal comes before any write, so the target file and the display keep "Ancien".
    EXPECT_EQ(octets(QStringLiteral("LesArbitres")), avant);
    EXPECT_EQ(nomsAffiches().first(), QStringLiteral("Ancien"));
}

TEST(ImporterListesNoms, AjouterRemplitLesPlacesVidesEtLaisseLeReste)
{
    DossierTemporaire d;
    // No window is used here. The lists file is opened directly under its file number with the
    // record length of ListeNoms.
    Fichiers::Ouvrir(NumeroFichier::Arbitres, d.chemin() + QStringLiteral("/LesArbitres"), ListeNoms::Longueur);
    QStringList quaranteCinq, dix;
    for (int i = 1; i <= 45; ++i)
        quaranteCinq << QStringLiteral("Cible %1").arg(i);
    for (int i = 1; i <= 10; ++i)
        dix << QStringLiteral("Source %1").arg(i);
    // Record 3 holds 45 names, which leaves places 46 to 50 free.
    Fichiers::EcrireOctets(NumeroFichier::Arbitres, 3, EnregistrementListe(quaranteCinq));
    const QByteArray source = EnregistrementListe({}) + EnregistrementListe({}) + EnregistrementListe(dix);
    // The flags choose only the third list, and `false` chooses add rather than replace.
    ImporterListesNoms(source, {false, false, true}, false);
    ListeNoms l;
    Fichiers::Lire(NumeroFichier::Arbitres, 3, l);
    for (int i = 46; i <= 50; ++i)
        EXPECT_EQ(TexteUtile(l.Nom[i]), dix[i - 46]);
    EXPECT_EQ(TexteUtile(l.Nom[45]), QStringLiteral("Cible 45"));
    // Record 1 of the source is empty but was not chosen, so the target's record 1 stays all zero
    // bytes.
    EXPECT_EQ(Fichiers::LireOctets(NumeroFichier::Arbitres, 1), QByteArray(2042, '\0')) << "a list not chosen";
    Fichiers::Fermer(NumeroFichier::Arbitres);
}

TEST_F(ListesPredefinies, LaGrilleDesMatchsLesOuvreParSonBoutonEtCtrlL)
{
    creer(1);
    jx grille;
    grille.afficher();
    // Bt[24] of the match grid must be enabled for the click to open the lists.
    ASSERT_TRUE(grille.Bt[24]->isEnabled());
    int vues = 0;
    const auto geste = [&](optld& l) {
        // A view counts only if the modal window has the right title and the referee list's
        // header. Closing it lets the click or the shortcut return.
        vues += l.windowTitle() == "Listes prédéfinies" && l.G1->texte(1, 0) == "Noms et prénoms des arbitres";
        l.close();
    };
    {
        // The helper is scoped so that it is gone before the keyboard case sets up its own.
        PendantLaFenetreModale<optld> bouton(geste);
        grille.Bt[24]->click();
    }
    EXPECT_EQ(vues, 1);
    PendantLaFenetreModale<optld> touches(geste);
    grille.activateWindow();
    (void)QTest::qWaitForWindowActive(&grille);
    // The shortcut is sent to the widget that has the keyboard in the active grid.
    QWidget* w = CibleClavier(&grille);
    // Control is pressed, held while L is clicked, and then released, as a keyboard does.
    QTest::keyPress(w, Qt::Key_Control);
    QTest::keyClick(w, Qt::Key_L, Qt::ControlModifier);
    QTest::keyRelease(w, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(vues, 2);
}
