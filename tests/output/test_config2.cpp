// The window "Configuration de la grille" driven as a user drives it: the
// grid that had the focus, the exports and imports of its first tab, the
// formatting of its second tab.

#include "EssaisGrilles.h"

#include "core/Etat.h"
#include "output/config2.h"
#include "platform/Ecrans.h"
#include "platform/LectureClasseur.h"
#include "support/ClasseurXlsEssai.h"
#include "platform/OutilsGrille.h"
#include "support/Clavier.h"
#include "support/DialoguesScriptes.h"
#include "support/DossierTemporaire.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QDesktopServices>
#include <QDir>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

// Opens the window modeless on the grid, as the labels panel does, and lets
// its first activation run.
QPointer<config2> Ouvrir(FenetreGrille& f)
{
    // The grid's window is made active and its grid given the focus before opening, so the window
    // opens on that grid; processEvents then lets the pending show and activation events run
    // before the caller touches any control.
    QApplication::setActiveWindow(&f.fenetre);
    f.g->setFocus();
    QPointer<config2> c = AfficherConfig2NonModal(&f.fenetre);
    QApplication::processEvents();
    return c;
}

// A click on a button, or on the box of a check box or option button.
void Cliquer(QAbstractButton* b)
{
    const bool boite = qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b);
    // For a check box or option button the click goes 7 pixels in from the left and half way down,
    // on the box itself rather than the middle of a possibly wide widget; any other button gets a
    // null QPoint, which QTest takes as its centre.
    QTest::mouseClick(b, Qt::LeftButton, {}, boite ? QPoint(7, b->height() / 2) : QPoint());
    // Lets whatever the click queued, including a window closing, finish before the caller checks
    // the result.
    QApplication::processEvents();
}

// Takes the files the program would open in the browser.
class Receveur : public QObject
{
    Q_OBJECT
public:
    // Every URL handed to the slot, in the order received; the browser test expects exactly one.
    QList<QUrl> urls;
public slots:
    // setUrlHandler is given this slot by its name "ouvrir", so the name and signature must stay
    // as they are.
    void ouvrir(const QUrl& u) { urls.append(u); }
};

// The QPointer is null once the window has been deleted, for example after an HTML export or
// Escape, so close is called only on a window that still exists.
void Fermer(QPointer<config2>& c)
{
    if (c)
        c->close();
    // Runs the close and any deferred deletion before the next step or test.
    QApplication::processEvents();
}

// The grid of `f` exported to a workbook through the window, without its
// header rows.
void ExporterEnClasseur(FenetreGrille& f, const QString& chemin)
{
    QPointer<config2> c = Ouvrir(f);
    // The save dialog is scripted to return the path, and the next question is answered No so no
    // header row is written; opexport[0] selects the Excel export and btexport[0] runs the
    // selected export.
    DialoguesDuTest().prevoirEnregistrement(chemin);
    DialoguesDuTest().prevoirReponse(Reponse::Non);
    Cliquer(c->opexport[0]);
    Cliquer(c->btexport[0]);
    Fermer(c);
}

} // namespace

TEST(config2, SansGrilleActiveLeMessagePuisLaFenetreSeFerme)
{
    DossierEssai d;
    DialoguesScriptes& dia = DialoguesDuTest();
    FenetreGrille f;
    // The focus is on the button, not the grid, so no grid is active when the window is asked for.
    f.bouton->setFocus();
    // Registers the window under the name "config2" that OuvrirEcran looks up; it is replaced with
    // an empty entry at the end of the test.
    InstallerConfig2();
    // Set to 0 first, so the check after the message shows that this path leaves it at 0.
    AucuneGrilleActive = 0;
    // Modal: it returns once the window has closed.
    ASSERT_TRUE(OuvrirEcran(QStringLiteral("config2"), &f.fenetre));
    ASSERT_EQ(dia.nombre(GenreDialogue::Message), 1) << dia.resume().toStdString();
    EXPECT_EQ(dia.dernier().texte,
              QStringLiteral("Aucune grille n'est actuellement active.\r\nCliquez sur une grille pour la rendre active"));
    EXPECT_EQ(dia.dernier().icone, Icone::Critique);
    EXPECT_EQ(dia.dernier().titre, QStringLiteral("TOURNOI"));
    EXPECT_EQ(AucuneGrilleActive, 0);

    // An empty grid: the window closes without a word.
    dia.viderJournal();
    // With zero rows and the focus on the grid, the grid does become the active one, yet the
    // window closes without any dialog.
    f.g->definirNombreLignes(0);
    f.g->setFocus();
    ASSERT_TRUE(OuvrirEcran(QStringLiteral("config2"), &f.fenetre));
    EXPECT_EQ(dia.journal().size(), 0);
    EXPECT_EQ(GrilleActive.data(), f.g);
    // Replaces the registration made at the start with an empty entry, so later tests do not open
    // the window this way.
    InstallerEcran(QStringLiteral("config2"), {});
}

TEST(config2, LaGrilleEstCelleDeLaFenetreQuiLOuvreMemeSiUneAutreALeClavier)
{
    DossierEssai d;
    FenetreGrille autre;
    // The other window's grid takes the keyboard first.
    autre.g->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), autre.g);
    // A modeless window whose button gives the focus to its grid, while the
    // other window keeps the keyboard.
    FenetreGrille f;
    QApplication::setActiveWindow(&autre.fenetre);
    // The other window is active, so this setFocus does not move the keyboard, as the next line
    // asserts.
    f.g->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), autre.g);
    QPointer<config2> c = AfficherConfig2NonModal(&f.fenetre);
    QApplication::processEvents();
    // The window was opened from f, so f's grid is the one it works on even though the keyboard
    // stays in the other window.
    EXPECT_EQ(GrilleActive.data(), f.g);
    Fermer(c);
}

TEST(config2, ExportTexteProposeSonNomEtKv3RendTextesLargeursEtColonnesMasquees)
{
    DossierEssai d;
    DialoguesScriptes& dia = DialoguesDuTest();
    FenetreGrille f(3, 3);
    // The width and the hidden column are what the .kv3 round trip below must bring back.
    f.g->definirLargeurColonne(2, 2500);
    f.g->masquerColonne(3, true);
    QPointer<config2> c = Ouvrir(f);
    ASSERT_TRUE(c && c->isVisible());
    // The expected title ends with a space.
    EXPECT_EQ(c->windowTitle(), QStringLiteral("Configuration de la grille "));

    // The same name is the one the save dialog must suggest.
    const QString texte = d.fichier(QStringLiteral("Export_Texte_Pelmaradine.txt"));
    dia.prevoirEnregistrement(texte);
    Cliquer(c->opexport[2]);
    Cliquer(c->btexport[0]);
    ASSERT_EQ(dia.nombre(GenreDialogue::EnregistrerFichier), 1);
    const DialogueAffiche e = dia.journal(GenreDialogue::EnregistrerFichier).constFirst();
    EXPECT_EQ(e.titre, QStringLiteral("Exporter au format texte"));
    EXPECT_EQ(e.nomInitial, QStringLiteral("Export_Texte_Pelmaradine.txt"));
    // Cell (column, row) holds "L<column>-<row>" and row 0 holds "Titre <column>". The text file
    // has tab-separated cells and CRLF line ends, one line per data row, no header line, and the
    // hidden column 3 is still written.
    EXPECT_EQ(LireOctets(texte), QByteArray("L1-1\tL2-1\tL3-1\r\nL1-2\tL2-2\tL3-2\r\nL1-3\tL2-3\tL3-3\r\n"));

    const QString kv3 = d.fichier(QStringLiteral("grille.kv3"));
    dia.prevoirEnregistrement(kv3);
    // opexport[3] selects the .kv3 export.
    Cliquer(c->opexport[3]);
    Cliquer(c->btexport[0]);
    EXPECT_EQ(dia.journal(GenreDialogue::EnregistrerFichier).constLast().titre,
              QStringLiteral("Exporter au format Pelmaradine"));

    // Emptied, then filled again from the file.
    f.g->effacer();
    f.g->definirNombreColonnes(1);
    f.g->definirNombreLignes(1);
    dia.prevoirOuverture(kv3);
    // opi[0] selects the .kv3 import, and btexport[1] runs the selected import.
    Cliquer(c->opi[0]);
    Cliquer(c->btexport[1]);
    EXPECT_EQ(f.g->nombreLignes(), 3);
    EXPECT_EQ(f.g->texte(2, 3), QStringLiteral("L2-3"));
    // Row 0 is the header row.
    EXPECT_EQ(f.g->texte(3, 0), QStringLiteral("Titre 3"));
    EXPECT_EQ(f.g->largeurColonne(2), 2500);
    EXPECT_TRUE(f.g->colonneMasquee(3));
    EXPECT_FALSE(f.g->colonneMasquee(2));
    // A successful import shows no message.
    EXPECT_EQ(dia.nombre(GenreDialogue::Message), 0) << dia.resume().toStdString();
    Fermer(c);
}

// The exports are the user's files: their dialogs open in the folder of
// competitions, never in the program's own (hidden) folder, then, for each
// kind, where the user put the last file of that kind; the imports and the
// browser's files of the same kinds look there too.
TEST(config2, ExportsProposesDansLeDossierDesCompetitionsPuisLeDernierChoisi)
{
    DossierEssai d;
    DialoguesScriptes& dia = DialoguesDuTest();
    DossiersUtilisateur utilisateur;
    // Builds the path of a folder under the user's folders from a name relative to them.
    const auto dossier = [&](const QString& nom) { return utilisateur.dossier(nom); };
    const QString competitions = utilisateur.competitions();
    FenetreGrille f(3, 3);
    // choix is the index into opexport. Index 4 is left out because it copies to the clipboard and
    // shows no file dialog.
    const struct
    {
        int choix;
        const char* titre;
        const char* nom;
    } exports[] = {
        {0, "Exporter au format Excel", "e.xlsx"},
        {1, "Exporter au format Html", "e.htm"},
        {2, "Exporter au format texte", "e.txt"},
        {3, "Exporter au format Pelmaradine", "e.kv3"},
        {5, "Exporter au format xml", "e.xml"},
    };
    // Each export once into a folder of its own.
    for (const auto& e : exports) {
        SCOPED_TRACE(e.titre);
        // mid(2) drops "e.", so "e.xlsx" gives "Envois/xlsx"; the import checks below expect
        // exactly these folder names.
        const QString ailleurs = dossier(QStringLiteral("Envois/") + QString::fromUtf8(e.nom).mid(2));
        ASSERT_TRUE(QDir().mkpath(ailleurs));
        // Two runs per kind: the first dialog must open in the competitions folder, the second in
        // the folder the first run saved into.
        for (const QString& attendu : {competitions, ailleurs}) {
            QPointer<config2> c = Ouvrir(f);
            ASSERT_TRUE(c);
            dia.viderJournal();
            dia.prevoirEnregistrement(ailleurs + u'/' + QString::fromUtf8(e.nom));
            dia.prevoirReponse(Reponse::Non);   // the header rows, or the file already there
            Cliquer(c->opexport[e.choix]);
            Cliquer(c->btexport[0]);
            const QVector<DialogueAffiche> v = dia.journal(GenreDialogue::EnregistrerFichier);
            ASSERT_EQ(v.size(), 1) << dia.resume().toStdString();
            EXPECT_EQ(v[0].titre, QString::fromUtf8(e.titre));
            EXPECT_EQ(v[0].defaut, attendu);
            Fermer(c);
        }
        // After both runs the file is in the folder of its kind.
        EXPECT_TRUE(QFile::exists(ailleurs + u'/' + QString::fromUtf8(e.nom)));
    }
    // Opening a file of a kind: where that kind went; a workbook is looked
    // for where the workbooks went.
    const struct
    {
        int choix;
        const char* dossier;
    } imports[] = {{0, "Envois/kv3"}, {1, "Envois/xlsx"}, {2, "Envois/htm"}, {3, "Envois/xml"}};
    for (const auto& i : imports) {
        QPointer<config2> c = Ouvrir(f);
        ASSERT_TRUE(c);
        dia.viderJournal();
        // The scripted dialog returns an empty path, so the test looks only at the folder the
        // dialog was offered.
        dia.prevoirOuverture(QString());
        Cliquer(c->opi[i.choix]);
        Cliquer(c->btexport[1]);
        const QVector<DialogueAffiche> v = dia.journal(GenreDialogue::OuvrirFichier);
        ASSERT_EQ(v.size(), 1) << dia.resume().toStdString();
        EXPECT_EQ(v[0].defaut, dossier(QString::fromUtf8(i.dossier))) << i.choix;
        Fermer(c);
    }
    // A folder that has gone since: the folder of competitions again.
    ASSERT_TRUE(QDir(dossier(QStringLiteral("Envois/txt"))).removeRecursively());
    QPointer<config2> c = Ouvrir(f);
    dia.viderJournal();
    dia.prevoirEnregistrement(QString());
    Cliquer(c->opexport[2]);
    Cliquer(c->btexport[0]);
    ASSERT_EQ(dia.nombre(GenreDialogue::EnregistrerFichier), 1);
    EXPECT_EQ(dia.dernier().defaut, competitions);
    Fermer(c);
}

TEST(config2, ExportExcelAvecEnTetesLaissantLaGrilleIntacte)
{
    DossierEssai d;
    DialoguesScriptes& dia = DialoguesDuTest();
    FenetreGrille f(3, 2);
    // Columns 1–2 and rows 1–2 are selected, with row 2 hidden; neither limits the export, and
    // both must survive it.
    f.g->masquerLigne(2, true);
    f.g->selectionnerBloc(Plage::bloc(1, 1, 2, 2));
    QPointer<config2> c = Ouvrir(f);
    const QString chemin = d.fichier(QStringLiteral("e.xlsx"));
    dia.prevoirEnregistrement(chemin);
    // Yes to the question about the header rows.
    dia.prevoirReponse(Reponse::Oui);
    Cliquer(c->opexport[0]);
    Cliquer(c->btexport[0]);
    const QVector<DialogueAffiche> m = dia.journal(GenreDialogue::Message);
    ASSERT_EQ(m.size(), 1) << dia.resume().toStdString();
    EXPECT_TRUE(m[0].texte.startsWith(QStringLiteral("\r\nVoulez vous exporter également les en-tête ?\r\n\r\n")));
    EXPECT_EQ(m[0].titre, QStringLiteral("Exporter"));
    EXPECT_EQ(m[0].icone, Icone::Question);
    EXPECT_EQ(m[0].boutons, Boutons::OuiNon);
    EXPECT_EQ(dia.journal(GenreDialogue::EnregistrerFichier).constFirst().nomInitial,
              QStringLiteral("Export_Excel_Pelmaradine.xlsx"));

    const std::optional<FeuilleLue> lue = LirePremiereFeuille(chemin);
    ASSERT_TRUE(lue);
    // One header row plus all three data rows, the hidden row included, even though only rows 1–2
    // were selected.
    ASSERT_EQ(lue->size(), 4);
    EXPECT_EQ(lue->at(0), (QStringList{"Titre 1", "Titre 2"}));
    EXPECT_EQ(lue->at(1), (QStringList{"L1-1", "L2-1"}));
    EXPECT_EQ(lue->at(3), (QStringList{"L1-3", "L2-3"}));
    // The grid on screen: same rows, texts, hidden row and selection.
    EXPECT_EQ(f.g->nombreLignes(), 3);
    EXPECT_EQ(f.g->texte(1, 1), QStringLiteral("L1-1"));
    EXPECT_TRUE(f.g->ligneMasquee(2));
    EXPECT_EQ(f.g->blocSelectionne(), Plage::bloc(1, 1, 2, 2));

    // The file is there: the program's own question, answered No, keeps it.
    const QByteArray avant = LireOctets(chemin);
    dia.viderJournal();
    dia.prevoirEnregistrement(chemin);
    dia.prevoirReponse(Reponse::Non);
    Cliquer(c->btexport[0]);
    // Only one message appears, so answering No to the replace question ends the export before the
    // headers question.
    ASSERT_EQ(dia.nombre(GenreDialogue::Message), 1);
    EXPECT_EQ(dia.dernier().texte,
              QStringLiteral("ATTENTION, un fichier du même nom existe déjà.\r\n\r\nVoulez-vous le remplacer ?"));
    EXPECT_EQ(LireOctets(chemin), avant);
    Fermer(c);
}

TEST(config2, HtmlDUnBlocFermeLaFenetreXmlLaLaisseOuverte)
{
    DossierEssai d;
    DialoguesScriptes& dia = DialoguesDuTest();
    FenetreGrille f(4, 4);
    // Columns 2–3 of rows 2–3.
    f.g->selectionnerBloc(Plage::bloc(2, 2, 3, 3));
    QPointer<config2> c = Ouvrir(f);
    const QString xml = d.fichier(QStringLiteral("e.xml"));
    dia.prevoirEnregistrement(xml);
    // opexport[5] is the XML export; unlike HTML, it leaves the window open.
    Cliquer(c->opexport[5]);
    Cliquer(c->btexport[0]);
    ASSERT_TRUE(c && c->isVisible());
    EXPECT_TRUE(LireOctets(xml).contains("<root_element>"));

    const QString htm = d.fichier(QStringLiteral("e.htm"));
    dia.prevoirEnregistrement(htm);
    // opexport[1] is the HTML export of the selected block; the window is closed or deleted
    // afterwards.
    Cliquer(c->opexport[1]);
    Cliquer(c->btexport[0]);
    EXPECT_TRUE(!c || !c->isVisible());
    const QString html = QString::fromUtf8(LireOctets(htm));
    for (const char* t : {"L2-2", "L3-2", "L2-3", "L3-3"})
        EXPECT_TRUE(html.contains(QLatin1String(t))) << t;
    // One cell tag per selected cell, so no cell outside the block and no header is written.
    EXPECT_EQ(html.count(QStringLiteral("<td")), 4);
    EXPECT_FALSE(html.contains(QStringLiteral("Titre")));
    Fermer(c);
}

TEST(config2, EchecsDExportEtDImportRapportes)
{
    DossierEssai d;
    DialoguesScriptes& dia = DialoguesDuTest();
    FenetreGrille f;
    QPointer<config2> c = Ouvrir(f);
    const struct
    {
        int choix;
        const char* texte;
        const char* titre;
    } exports[] = {
        {0, "Le tableau n'a pas pu être exporté au format Excel.", "Exporter au format Excel"},
        {2, "Le tableau n'a pas pu être exporté au format Texte.", "Exporter au format texte"},
        {3, "Le tableau n'a pas pu être exporté au format Pelmaradine.", "Exporter au format Pelmaradine"},
        {5, "Le tableau n'a pas pu être exporté au format Xml.", "Exporter au format xml"},
    };
    for (const auto& e : exports) {
        dia.viderJournal();
        // The folder "absent" does not exist, so every export in the list fails when it writes.
        dia.prevoirEnregistrement(d.fichier(QStringLiteral("absent/export")));
        dia.prevoirReponse(Reponse::Non);   // no header rows
        Cliquer(c->opexport[e.choix]);
        Cliquer(c->btexport[0]);
        const QVector<DialogueAffiche> m = dia.journal(GenreDialogue::Message);
        ASSERT_FALSE(m.isEmpty()) << e.texte;
        EXPECT_TRUE(m.constLast().texte.startsWith(QString::fromUtf8(e.texte) + QStringLiteral("\r\n\r\n")))
            << m.constLast().texte.toStdString();
        // The 4 extra characters are the "\r\n\r\n" separator; the message must be longer than the
        // text plus that, so a reason follows.
        EXPECT_GT(m.constLast().texte.size(), QString::fromUtf8(e.texte).size() + 4);   // the reason
        EXPECT_EQ(m.constLast().titre, QString::fromUtf8(e.titre));
        EXPECT_EQ(m.constLast().icone, Icone::Critique);
    }
    // The XML failure closed the window.
    EXPECT_TRUE(!c || !c->isVisible());
    // Opened again because the imports below need the window.
    c = Ouvrir(f);

    // A damaged .kv3 and a damaged workbook are reported; the grid stays.
    const QString kv3 = d.fichier(QStringLiteral("abime.kv3"));
    const QString xlsx = d.fichier(QStringLiteral("abime.xlsx"));
    // A valid .kv3 file is written, then rewritten without its last 7 bytes, so the import fails
    // on an incomplete file.
    f.g->enregistrer(kv3);
    QByteArray o = LireOctets(kv3);
    o.chop(7);
    QFile(kv3).remove();
    {
        QFile w(kv3);
        ASSERT_TRUE(w.open(QIODevice::WriteOnly));
        w.write(o);
    }
    {
        QFile w(xlsx);
        ASSERT_TRUE(w.open(QIODevice::WriteOnly));
        w.write(QByteArray("PK\x03\x04", 4) + QByteArray(200, 'x'));
    }
    dia.viderJournal();
    dia.prevoirOuverture(kv3);
    Cliquer(c->opi[0]);
    Cliquer(c->btexport[1]);
    ASSERT_EQ(dia.nombre(GenreDialogue::Message), 1);
    EXPECT_TRUE(dia.dernier().texte.startsWith(QStringLiteral("Le tableau n'a pas pu être importé au format Pelmaradine.")));
    EXPECT_EQ(dia.dernier().titre, QStringLiteral("Importer au format Pelmaradine"));
    // The failed import leaves the grid's texts as they were.
    EXPECT_EQ(f.g->texte(2, 2), QStringLiteral("L2-2"));

    Fermer(c);
}

// A workbook that cannot be read — an export cut short, a zip of something
// else, a text named .xls, a binary workbook cut short — is reported with
// the Excel import's failure box, and the grid keeps what it held. A file
// not named as a workbook is passed over without a word.
TEST(config2, UnClasseurIllisibleEstSignaleEtLaGrilleReste)
{
    DossierEssai d;
    DialoguesScriptes& dia = DialoguesDuTest();
    FenetreGrille source(6, 4);
    const QString export_ = d.fichier(QStringLiteral("complet.xlsx"));
    // A 6-row, 4-column grid exported without headers; the size check makes sure that keeping the
    // first 3000 bytes really cuts the file short.
    ExporterEnClasseur(source, export_);
    const QByteArray complet = LireOctets(export_);
    ASSERT_GT(complet.size(), 3000);

    // Writes the bytes to a file in the test folder and returns its path.
    const auto ecrire = [&](const char* nom, const QByteArray& o) {
        const QString chemin = d.fichier(QString::fromUtf8(nom));
        QFile w(chemin);
        EXPECT_TRUE(w.open(QIODevice::WriteOnly));
        w.write(o);
        return chemin;
    };
    const struct
    {
        QString chemin;
        bool signale;
    } cas[] = {
        {ecrire("trunc.xlsx", complet.left(3000)), true},
        {ecrire("zip.xlsx", QByteArray("PK\x03\x04", 4) + QByteArray(200, 'x')), true},
        {ecrire("texte.xls", "bonjour"), true},
        {ecrire("ancien.xls", essai_xls::Classeur({{"a", "b"}}).left(1000)), true},
        {ecrire("trunc.txt", complet.left(3000)), false},
    };
    FenetreGrille f(3, 2);
    QPointer<config2> c;
    // Reads the header row and then every data row, column by column; for this 3-row, 2-column
    // grid that is 4 rows × 2 columns = 8 strings.
    const auto textes = [&] {
        QStringList t;
        for (int r = 0; r <= f.g->nombreLignes(); ++r)
            for (int col = 1; col <= f.g->nombreColonnes(); ++col)
                t.append(f.g->texte(col, r));
        return t;
    };
    const QStringList avant = textes();
    ASSERT_EQ(avant.size(), 8);
    for (const auto& k : cas) {
        SCOPED_TRACE(k.chemin.toStdString());
        c = Ouvrir(f);
        dia.viderJournal();
        dia.prevoirOuverture(k.chemin);
        // opi[1] selects the Excel import.
        Cliquer(c->opi[1]);
        Cliquer(c->btexport[1]);
        const QVector<DialogueAffiche> m = dia.journal(GenreDialogue::Message);
        if (k.signale) {
            ASSERT_EQ(m.size(), 1) << dia.resume().toStdString();
            EXPECT_TRUE(m[0].texte.startsWith(QStringLiteral("Le tableau n'a pas pu être importé au format Excel.\r\n\r\n")))
                << m[0].texte.toStdString();
            // The prefix checked above is 55 characters (51 of text plus "\r\n\r\n"), so more than
            // 56 leaves at least two characters of reason.
            EXPECT_GT(m[0].texte.size(), 56);   // the reason follows
            EXPECT_EQ(m[0].titre, QStringLiteral("Importer au format Excel"));
            EXPECT_EQ(m[0].icone, Icone::Critique);
        } else {
            EXPECT_TRUE(m.isEmpty()) << dia.resume().toStdString();
        }
        // Whether reported or passed over, no case changes a single text of the grid.
        EXPECT_EQ(textes(), avant);
        Fermer(c);
    }
}

TEST(config2, ImportExcelPuisLaGrilleRameneeASesDonnees)
{
    DossierEssai d;
    DialoguesScriptes& dia = DialoguesDuTest();
    FenetreGrille source(2, 2);
    FenetreGrille f(6, 5);
    // Exported from one grid, imported into another.
    const QString chemin = d.fichier(QStringLiteral("e.xlsx"));
    ExporterEnClasseur(source, chemin);
    QPointer<config2> c = Ouvrir(f);
    dia.prevoirOuverture(chemin);
    Cliquer(c->opi[1]);
    Cliquer(c->btexport[1]);
    EXPECT_EQ(dia.journal(GenreDialogue::OuvrirFichier).constLast().titre, QStringLiteral("Importer au format Excel"));
    // The 6-row, 5-column grid takes on the 2×2 shape of the exported grid.
    EXPECT_EQ(f.g->nombreLignes(), 2);
    EXPECT_EQ(f.g->nombreColonnes(), 2);
    EXPECT_EQ(f.g->texte(2, 2), QStringLiteral("L2-2"));

    // A cancelled import still brings the grid down to its data.
    f.g->definirNombreLignes(5);
    Cliquer(c->btexport[1]);
    EXPECT_EQ(f.g->nombreLignes(), 2);
    Fermer(c);
}

TEST(config2, AfficherDansLeNavigateur)
{
    DossierEssai d;
    DialoguesScriptes& dia = DialoguesDuTest();
    Receveur r;
    // Local file URLs go to r's slot, so the test records them instead of opening a browser.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &r, "ouvrir");
    FenetreGrille f;
    QPointer<config2> c = Ouvrir(f);
    const QString chemin = d.fichier(QStringLiteral("page.htm"));
    dia.prevoirOuverture(chemin);
    Cliquer(c->opi[2]);
    Cliquer(c->btexport[1]);
    // Removed as soon as the click is done, so no later test sends its URLs to this local
    // receiver.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_EQ(dia.journal(GenreDialogue::OuvrirFichier).constLast().titre, QStringLiteral("Afficher au format Htm"));
    // Exactly one URL, the chosen file, is passed on.
    EXPECT_EQ(r.urls, QList<QUrl>{QUrl::fromLocalFile(chemin)});
    Fermer(c);
}

TEST(config2, CopierPuisCollerParLesBoutons)
{
    DossierEssai d;
    FenetreGrille source(3, 2);
    // Row 2 is hidden: the copy skips it, unlike the exports, and leaves it hidden.
    source.g->masquerLigne(2, true);
    QPointer<config2> c = Ouvrir(source);
    Cliquer(c->opexport[4]);
    Cliquer(c->btexport[0]);
    // opexport[4] copies the visible rows 1 and 3, tab-separated with CRLF line ends.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("L1-1\tL2-1\r\nL1-3\tL2-3\r\n"));
    EXPECT_TRUE(source.g->ligneMasquee(2));
    EXPECT_EQ(source.g->nombreLignes(), 3);
    Fermer(c);

    FenetreGrille f(4, 3);
    // Column 2, row 3: the paste starts at the active cell.
    f.g->definirCelluleActive(2, 3);
    c = Ouvrir(f);
    Cliquer(c->opi[4]);
    Cliquer(c->btexport[1]);
    // The copied 2×2 block lands with its top-left cell at (2,3), so L2-3 ends up at (3,4); cell
    // (1,3), left of the block, keeps its own text.
    EXPECT_EQ(f.g->texte(2, 3), QStringLiteral("L1-1"));
    EXPECT_EQ(f.g->texte(3, 4), QStringLiteral("L2-3"));
    EXPECT_EQ(f.g->texte(1, 3), QStringLiteral("L1-3"));
    Fermer(c);
}

TEST(config2, BorduresEncadrementEtCoteGauche)
{
    DossierEssai d;
    FenetreGrille f;
    // Cell (2,2) gets an outline on all four sides and is made active, so the second tab opens on
    // a fully framed cell.
    f.g->definirBordure(Plage::cellule(2, 2), CoteBordure::Gauche | CoteBordure::Droite | CoteBordure::Haut | CoteBordure::Bas,
                        0, 1);
    f.g->definirCelluleActive(2, 2);
    QPointer<config2> c = Ouvrir(f);
    // lbop[1] is a label, not a button, so it gets a plain click; it shows the second tab.
    QTest::mouseClick(c->lbop[1], Qt::LeftButton);
    // With all four sides set, only "Encadrement" is ticked and the four side boxes are cleared
    // and disabled.
    EXPECT_TRUE(c->borde[4]->isChecked());
    for (int k = 0; k < 4; ++k) {
        EXPECT_FALSE(c->borde[k]->isChecked()) << k;
        EXPECT_FALSE(c->borde[k]->isEnabled()) << k;
    }
    // "Encadrement" cleared: the outline goes, the sides can be ticked.
    Cliquer(c->borde[4]);
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(c->borde[k]->isEnabled()) << k;
    // Ticking side 0 after the outline was removed leaves only that side with style 1 and the
    // other three at 0.
    Cliquer(c->borde[0]);
    const FormatCellule fc = f.g->format(2, 2);
    EXPECT_EQ(fc.bordures[0]->style, 1);
    for (int k = 1; k < 4; ++k)
        EXPECT_EQ(fc.bordures[k]->style, 0) << k;
    Fermer(c);
}

TEST(config2, PolicesCouleursAlignementsTaillesEtQuadrillage)
{
    DossierEssai d;
    DialoguesScriptes& dia = DialoguesDuTest();
    FenetreGrille f(4, 3);
    // Row 2 gets a known height: the font change must keep it, and the row sizing below adds to
    // it.
    f.g->definirHauteurLigne(2, 600);
    f.g->selectionnerBloc(Plage::bloc(1, 2, 2, 3));
    f.g->definirCelluleActive(1, 2);
    // Selected again after the active cell is set, so the window sees the block of columns 1–2,
    // rows 2–3 with (1,2) active.
    f.g->selectionnerBloc(Plage::bloc(1, 2, 2, 3));
    QPointer<config2> c = Ouvrir(f);
    QTest::mouseClick(c->lbop[1], Qt::LeftButton);

    Police p;
    p.nom = QStringLiteral("Liberation Serif");
    p.taille = 14;
    p.gras = true;
    // The scripted font dialog returns p, and btgr[0] applies it to the selection: (2,3) is in the
    // block, (3,3) is not.
    dia.prevoirPolice(p);
    Cliquer(c->btgr[0]);
    FormatCellule fc = f.g->format(2, 3);
    EXPECT_EQ(*fc.police, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(*fc.taille, 14);
    EXPECT_TRUE(*fc.gras);
    EXPECT_NE(*f.g->format(3, 3).police, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(f.g->hauteurLigne(2), 600);   // the heights kept
    EXPECT_TRUE(f.g->changementFait());

    // btgr[1] sets the background colour and btgr[6] the text colour, each from a scripted colour
    // dialog.
    dia.prevoirCouleur(0x00FF00);
    Cliquer(c->btgr[1]);
    EXPECT_EQ(f.g->couleurFond(1, 2), 0x00FF00);
    dia.prevoirCouleur(0x0000FF);
    Cliquer(c->btgr[6]);
    EXPECT_EQ(f.g->couleurTexte(2, 3), 0x0000FF);

    // btco[2] centres horizontally and btcov[1] aligns to the bottom.
    Cliquer(c->btco[2]);
    EXPECT_EQ(*f.g->format(2, 2).alignement, AlignementH::Centre);
    Cliquer(c->btcov[1]);
    EXPECT_EQ(*f.g->format(2, 2).alignementV, AlignementV::Bas);

    // "Lignes" grows the rows from the active one to the block's last.
    Cliquer(c->OpV[1]);
    const int h3 = f.g->hauteurLigne(3), h4 = f.g->hauteurLigne(4);
    Cliquer(c->btgr[3]);
    // From the active row 2 to the block's last row 3, each row grows by 100: row 2 goes from 600
    // to 700, and row 4, outside the block, keeps its height.
    EXPECT_EQ(f.g->hauteurLigne(2), 700);
    EXPECT_EQ(f.g->hauteurLigne(3), h3 + 100);
    EXPECT_EQ(f.g->hauteurLigne(4), h4);
    Cliquer(c->OpV[0]);
    const int l1 = f.g->largeurColonne(1);
    // With "Colonnes" chosen, btgr[4] takes 100 off the width of column 1.
    Cliquer(c->btgr[4]);
    EXPECT_EQ(f.g->largeurColonne(1), l1 - 100);

    // grh hides the horizontal grid lines only.
    Cliquer(c->grh);
    EXPECT_FALSE(f.g->quadrillageHVisible());
    EXPECT_TRUE(f.g->quadrillageVVisible());
    // btgr[2] sets the background style to 0.
    Cliquer(c->btgr[2]);
    EXPECT_EQ(f.g->styleFond(), 0);

    // With "P" the header cells of the selected columns.
    const AlignementH entete3 = *f.g->format(3, 0).alignement;
    // With ChkP ticked, the right alignment goes to the headers of the selected columns 1 and 2;
    // the header of column 3 keeps its alignment.
    Cliquer(c->ChkP);
    Cliquer(c->btco[1]);
    EXPECT_EQ(*f.g->format(1, 0).alignement, AlignementH::Droite);
    EXPECT_EQ(*f.g->format(3, 0).alignement, entete3);
    Fermer(c);
}

// Whole columns or whole rows picked by a click in the headers, as a user
// picks them, then sized from "Dimensions"; F1 and Escape from the keyboard.
TEST(config2, TaillesSurColonnesOuLignesEntieresEtTouches)
{
    DossierEssai d;
    DialoguesScriptes& dia = DialoguesDuTest();
    FenetreGrille f(4, 3);
    // Maps the centre of a cell in the wanted column or row from grid to header coordinates, keeps
    // the coordinate along the header and puts the other in the middle of the header's viewport,
    // so the click lands on that column's or row's header.
    const auto cliquerEntete = [&](bool colonne, int n) {
        QHeaderView* h = colonne ? f.g->horizontalHeader() : f.g->verticalHeader();
        const QPoint centre = h->viewport()->mapFrom(f.g, f.g->rectangleCellule(colonne ? n : 1, colonne ? 1 : n).center());
        const QPoint p = colonne ? QPoint(centre.x(), h->viewport()->height() / 2)
                                 : QPoint(h->viewport()->width() / 2, centre.y());
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, p);
        QApplication::processEvents();
    };
    // Row heights and column widths from index 1 up, compared before and after sizing.
    const auto hauteurs = [&] {
        QVector<int> v;
        for (int l = 1; l <= f.g->nombreLignes(); ++l)
            v.append(f.g->hauteurLigne(l));
        return v;
    };
    const auto largeurs = [&] {
        QVector<int> v;
        for (int c = 1; c <= f.g->nombreColonnes(); ++c)
            v.append(f.g->largeurColonne(c));
        return v;
    };

    // Column 2 whole: "Lignes" changes the height of every row at once.
    cliquerEntete(true, 2);
    // A click on a column header selects that column over all four rows.
    ASSERT_EQ(f.g->blocSelectionne(), Plage::bloc(2, 1, 2, 4));
    QPointer<config2> c = Ouvrir(f);
    QTest::mouseClick(c->lbop[1], Qt::LeftButton);
    Cliquer(c->OpV[1]);
    QVector<int> attendu = hauteurs();
    for (int& h : attendu)
        h += 100;
    Cliquer(c->btgr[3]);
    // Every row of the grid grows by 100, since the selected column covers them all.
    EXPECT_EQ(hauteurs(), attendu);
    EXPECT_TRUE(f.g->changementFait());
    Fermer(c);

    // Row 3 whole: "Colonnes" resizes nothing and leaves the grid unchanged.
    f.g->definirChangementFait(false);
    cliquerEntete(false, 3);
    ASSERT_EQ(f.g->blocSelectionne(), Plage::bloc(1, 3, 3, 3));
    c = Ouvrir(f);
    QTest::mouseClick(c->lbop[1], Qt::LeftButton);
    const QVector<int> avant = largeurs();
    Cliquer(c->OpV[0]);
    // Both buttons are clicked; the widths end up equal and the flag stays false, so neither
    // button resized anything with a whole row selected.
    Cliquer(c->btgr[3]);
    Cliquer(c->btgr[4]);
    EXPECT_EQ(largeurs(), avant);
    EXPECT_FALSE(f.g->changementFait());

    // F1 shows the window's help topic; Escape closes the window.
    dia.viderJournal();
    // The window is made active and a button given the focus, so the keys go to the window.
    QApplication::setActiveWindow(c);
    c->btgr[3]->setFocus();
    QTest::keyClick(CibleClavier(c), Qt::Key_F1);
    ASSERT_EQ(dia.nombre(GenreDialogue::Aide), 1) << dia.resume().toStdString();
    // The help opens on the window's own context number.
    EXPECT_EQ(dia.dernier().contexteAide, 38);
    Cliquer(c->btgr[5]);
    // btgr[5] opens the same help, so there are now two help requests.
    EXPECT_EQ(dia.nombre(GenreDialogue::Aide), 2);
    QTest::keyClick(CibleClavier(c), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(!c || !c->isVisible());
}

TEST(config2, ModifierEnTete)
{
    DialoguesScriptes& dia = DialoguesDuTest();
    FenetreGrille f;
    // Row 2 is not the header row: false, and no dialog is shown.
    EXPECT_FALSE(ModifierEnTete(*f.g, 2, 2));
    EXPECT_EQ(dia.journal().size(), 0);
    dia.prevoirSaisie(QStringLiteral("Buts"));
    // On the header row an input dialog suggests the current title and writes what is typed.
    EXPECT_TRUE(ModifierEnTete(*f.g, 2, 0));
    EXPECT_EQ(f.g->texte(2, 0), QStringLiteral("Buts"));
    EXPECT_EQ(dia.dernier().titre, QStringLiteral("Modifier les En-Têtes"));
    EXPECT_EQ(dia.dernier().defaut, QStringLiteral("Titre 2"));
    EXPECT_EQ(dia.dernier().texte,
              QStringLiteral("Intitulé de la colonne sélectionnée :\r\n\r\nTapez le nouvel intitulé de cette cellule svp."));
    // An empty entry returns false and keeps the previous title.
    dia.prevoirSaisie(QString());
    EXPECT_FALSE(ModifierEnTete(*f.g, 2, 0));
    EXPECT_EQ(f.g->texte(2, 0), QStringLiteral("Buts"));
}

#include "test_config2.moc"

// The grid's window closed while the export's dialogs are open (its file
// dialog, the « existe déjà » question, the headers question): nothing is
// written, the box says why, nothing of the grid is touched afterwards. The
// HTML and XML exports close the options window as after a failure.
namespace {

// Which of the export's dialogs is open when the grid is deleted.
enum class Pendant { Fichier, Remplacer, EnTetes };

// One case of the parameterised export test.
struct ExportInterrompu
{
    // Used only as the test's name and in failure output.
    const char* nom;
    // Index into opexport.
    int choix;
    const char* fichier;
    // Expected title of the last message.
    const char* titre;
    Pendant pendant;   // the dialog during which the grid goes
    // Whether the options window must be closed or deleted at the end.
    bool fermeLaFenetre;
};

// googletest calls this to print a parameter; only the name is printed.
void PrintTo(const ExportInterrompu& e, std::ostream* os)
{
    *os << e.nom;
}

class GrilleFermeePendantLExport : public ::testing::TestWithParam<ExportInterrompu>
{
};

} // namespace

TEST_P(GrilleFermeePendantLExport, RienNEstEcrit)
{
    const ExportInterrompu& k = GetParam();
    DossierEssai d;
    DialoguesScriptes& dia = DialoguesDuTest();
    // The window lives on the heap so that its grid can be deleted during a dialog while the
    // window object stays valid.
    auto f = std::make_unique<FenetreGrille>(4, 3);
    QPointer<config2> c = Ouvrir(*f);
    ASSERT_TRUE(c);
    // The file is there already.
    const QString chemin = d.fichier(QString::fromUtf8(k.fichier));
    {
        QFile w(chemin);
        ASSERT_TRUE(w.open(QIODevice::WriteOnly));
        w.write("avant");
    }
    // Turns null when the grid is deleted, which the test then checks.
    const QPointer<Grille> g(f->g);
    // The action attached to a scripted dialog; it runs while that dialog is open.
    const auto fermerLaGrille = [&] { delete f->g; };
    // Fichier deletes the grid during the save dialog; Remplacer during the replace question;
    // EnTetes answers the replace question Yes and deletes the grid during the next question, so
    // the replace question comes first.
    if (k.pendant == Pendant::Fichier) {
        dia.prevoirEnregistrement(chemin, fermerLaGrille);
    } else {
        dia.prevoirEnregistrement(chemin);
        if (k.pendant == Pendant::Remplacer) {
            dia.prevoirReponse(Reponse::Oui, fermerLaGrille);
        } else {
            dia.prevoirReponse(Reponse::Oui);
            dia.prevoirReponse(Reponse::Oui, fermerLaGrille);
        }
    }
    Cliquer(c->opexport[k.choix]);
    Cliquer(c->btexport[0]);
    EXPECT_TRUE(g.isNull());
    // The file still holds only "avant".
    EXPECT_EQ(LireOctets(chemin), QByteArray("avant"));
    const QVector<DialogueAffiche> m = dia.journal(GenreDialogue::Message);
    ASSERT_FALSE(m.isEmpty()) << dia.resume().toStdString();
    // The last message says the table was closed and not exported, under the title of its export.
    EXPECT_EQ(m.constLast().texte, QStringLiteral("Le tableau a été fermé : il n'a pas été exporté."));
    EXPECT_EQ(m.constLast().titre, QString::fromUtf8(k.titre));
    // Only the HTML and XML cases expect the window to be gone.
    EXPECT_EQ(!c || !c->isVisible(), k.fermeLaFenetre);
    Fermer(c);
}

// Each case is named after its nom field.
INSTANTIATE_TEST_SUITE_P(
    config2, GrilleFermeePendantLExport,
    ::testing::Values(
        ExportInterrompu{"ExcelPendantExisteDeja", 0, "e.xlsx", "Exporter au format Excel", Pendant::Remplacer, false},
        ExportInterrompu{"ExcelPendantEnTetes", 0, "e.xlsx", "Exporter au format Excel", Pendant::EnTetes, false},
        ExportInterrompu{"ExcelPendantLeFichier", 0, "e.xlsx", "Exporter au format Excel", Pendant::Fichier, false},
        ExportInterrompu{"HtmlPendantExisteDeja", 1, "e.htm", "Exporter au format Html", Pendant::Remplacer, true},
        ExportInterrompu{"XmlPendantExisteDeja", 5, "e.xml", "Exporter au format xml", Pendant::Remplacer, true},
        ExportInterrompu{"TextePendantLeFichier", 2, "e.txt", "Exporter au format texte", Pendant::Fichier, false},
        ExportInterrompu{"Kv3PendantLeFichier", 3, "e.kv3", "Exporter au format Pelmaradine", Pendant::Fichier,
                         false}),
    [](const ::testing::TestParamInfo<ExportInterrompu>& i) { return std::string(i.param.nom); });

// The same while the import's file dialog is open: nothing is read.
namespace {

class GrilleFermeePendantLImport : public ::testing::TestWithParam<int>
{
};

} // namespace

TEST_P(GrilleFermeePendantLImport, RienNEstLu)
{
    // The parameter is the opi index: 0 is the .kv3 import, 1 the Excel import.
    const bool excel = GetParam() == 1;
    DossierEssai d;
    DialoguesScriptes& dia = DialoguesDuTest();
    FenetreGrille source(2, 2);
    const QString chemin = d.fichier(excel ? QStringLiteral("i.xlsx") : QStringLiteral("i.kv3"));
    // The file to import is made from a 2×2 grid, as a workbook without headers or as a .kv3 file.
    if (excel)
        ExporterEnClasseur(source, chemin);
    else
        source.g->enregistrer(chemin);
    auto f = std::make_unique<FenetreGrille>(4, 3);
    QPointer<config2> c = Ouvrir(*f);
    ASSERT_TRUE(c);
    const QPointer<Grille> g(f->g);
    dia.viderJournal();
    // The grid is deleted while the open dialog is showing.
    dia.prevoirOuverture(chemin, [&] { delete f->g; });
    Cliquer(c->opi[GetParam()]);
    Cliquer(c->btexport[1]);
    EXPECT_TRUE(g.isNull());
    const QVector<DialogueAffiche> m = dia.journal(GenreDialogue::Message);
    // Exactly one message, which says the table was closed and nothing was imported.
    ASSERT_EQ(m.size(), 1) << dia.resume().toStdString();
    EXPECT_EQ(m[0].texte, QStringLiteral("Le tableau a été fermé : il n'a pas été importé."));
    EXPECT_EQ(m[0].titre, excel ? QStringLiteral("Importer au format Excel")
                                : QStringLiteral("Importer au format Pelmaradine"));
    Fermer(c);
}

INSTANTIATE_TEST_SUITE_P(config2, GrilleFermeePendantLImport, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& i) {
                             // Names the two cases after the imported format.
                             return std::string(i.param == 1 ? "Excel" : "Kv3");
                         });
