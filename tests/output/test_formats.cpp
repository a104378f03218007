// The grid's exchange formats, file by file: the workbook written and read
// back, the binary workbook read, damaged and foreign files, the HTML, XML
// and text layouts, the clipboard forms.

#include "EssaisGrilles.h"

#include "core/Erreur.h"
#include "core/Etat.h"
#include "platform/FormatsEchange.h"
#include "platform/LectureClasseur.h"
#include "support/ClasseurXlsEssai.h"
#include "support/DossierTemporaire.h"
#include "support/ZipEssai.h"

#include <sys/stat.h>

#include <QBuffer>
#include <QDir>
#include <QClipboard>
#include <QMimeData>
#include <QStringDecoder>
#include <gtest/gtest.h>


namespace {

void Ecrire(const QString& chemin, const QByteArray& o)
{
    QFile f(chemin);
    // ASSERT in a void helper only ends the helper; the calling test goes on and fails later on
    // the missing file.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(o);
}

// A zip of named parts, as an .xlsx is, written in the test's folder.
QString Zip(const QVector<QPair<QByteArray, QByteArray>>& parties)
{
    // The counter gives each zip a new name (zip1.xlsx, zip2.xlsx, …) for the whole run, so a zip
    // is never overwritten by a later one.
    static int n = 0;
    const QString chemin = DossierProgramme + QStringLiteral("/zip%1.xlsx").arg(++n);
    EXPECT_TRUE(essai_zip::Ecrire(chemin, parties));
    return chemin;
}

// One sheet whose relation id rId7 resolves, through LiensXml, to worksheets/feuille.xml. A reader
// that assumed sheet1.xml would not find it.
const QByteArray ClasseurXml = R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="A" sheetId="1" r:id="rId7"/></sheets></workbook>)";
const QByteArray LiensXml = R"(<Relationships><Relationship Id="rId7" Target="worksheets/feuille.xml"/></Relationships>)";

} // namespace

TEST(Classeur, EcritPuisRelitTextesNombresEntetesEtFusions)
{
    DossierEssai d;
    // A 3 × 3 grid whose headers read "Titre n" and whose cells read "Lc-r". definirTexte takes
    // the column first: (3, 2) is column 3, row 2.
    FenetreGrille f(3, 3);
    Grille& g = *f.g;
    g.definirTexte(2, 2, QStringLiteral("12"));
    g.definirTexte(3, 2, QStringLiteral("007"));
    g.definirTexte(1, 3, QStringLiteral("Ligne\nsur deux"));
    // Column 2, row 3, spanning two columns and one row. The header takes sheet row 1, so the
    // block becomes B4:C4.
    g.ajouterFusion(2, 3, 2, 1);
    // The hidden column is still written: it reads back as the third column and carries
    // hidden="1".
    g.masquerColonne(3, true);
    const QString chemin = d.fichier(QStringLiteral("e.xlsx"));
    EcrireClasseur(g, EtendueGrille(g, true, false), chemin, QStringLiteral("Pelmaradine"));

    const std::optional<FeuilleLue> lue = LirePremiereFeuille(chemin);
    ASSERT_TRUE(lue);
    // The header row, then the three grid rows.
    ASSERT_EQ(lue->size(), 4);
    EXPECT_EQ(lue->at(0), (QStringList{"Titre 1", "Titre 2", "Titre 3"}));
    EXPECT_EQ(lue->at(1), (QStringList{"L1-1", "L2-1", "L3-1"}));
    // "12" went as a number and reads back the same; "007" stays a text.
    EXPECT_EQ(lue->at(2), (QStringList{"L1-2", "12", "007"}));
    EXPECT_EQ(lue->at(3).value(0), "Ligne\nsur deux");
    EXPECT_EQ(lue->at(3).value(1), "L2-3");
    // The sheet is named as asked and keeps the hidden column hidden.
    EXPECT_TRUE(essai_zip::Partie(chemin, "xl/workbook.xml").contains("name=\"Pelmaradine\""));
    const QByteArray xml = essai_zip::Partie(chemin, "xl/worksheets/sheet1.xml");
    EXPECT_TRUE(xml.contains("hidden=\"1\""));
    EXPECT_TRUE(xml.contains("<mergeCell ref=\"B4:C4\"/>"));
}

// A cell holding a number is stored as a number, in a header row (a totals
// row), a data row or a merged block alike, so that a spreadsheet's
// formulas count it; a text that only looks like one (a place "1°", a
// licence with leading zeros) stays a text.
TEST(Classeur, UnNombreEstStockeCommeNombreOuQuIlSoitUnTexteCommeTexte)
{
    DossierEssai d;
    const struct
    {
        const char* texte;
        bool celluleNombre;    // a cell of the number kind
        const char* nombre;    // the number stored, nullptr: a text
    } cas[] = {
        {"64", false, "64"},
        {"-3", false, "-3"},
        {"2.5", false, "2.5"},
        {"0", false, "0"},
        {"12,50", true, "12.5"},
        {"1°", false, nullptr},
        {"007", false, nullptr},
        {"0612345678", false, nullptr},
        {"12,5", false, nullptr},
        {"3.10", false, nullptr},
        {"+5", false, nullptr},
        {"1e3", false, nullptr},
        {" 64", false, nullptr},
        {"12345678901234567890", false, nullptr},
        {"Totaux   >>>", false, nullptr},
    };
    const int n = int(std::size(cas));
    FenetreGrille f(n + 1, 2);
    Grille& g = *f.g;
    // Two header rows: sheet row 1 holds the captions and row 2 the totals, which come from the
    // cells set at row -999 below.
    g.definirNombreLignesEntete(2);
    g.definirTexte(1, -999, QStringLiteral("64"));
    g.definirTexte(2, -999, QStringLiteral("1°"));
    for (int k = 0; k < n; ++k) {
        // Only "12,50" lies in a number-kind cell, and it is stored as 12.5. The same text in a
        // plain cell ("12,5") stays a text.
        if (cas[k].celluleNombre)
            g.definirNombre(Plage::cellule(1, k + 1), 2);
        g.definirTexte(1, k + 1, QString::fromUtf8(cas[k].texte));
    }
    // The last row's "26" is merged over two columns and must still be stored as a number.
    g.definirTexte(1, n + 1, QStringLiteral("26"));
    g.ajouterFusion(1, n + 1, 2, 1);
    const QString chemin = d.fichier(QStringLiteral("e.xlsx"));
    EcrireClasseur(g, EtendueGrille(g, true, false), chemin, QStringLiteral("Pelmaradine"));

    const QHash<QString, essai_zip::CelluleStockee> c = essai_zip::CellulesFeuille(chemin);
    // Sheet row 1 the captions, row 2 the totals, then the data.
    ASSERT_TRUE(c.contains("A1")) << essai_zip::Partie(chemin, "xl/worksheets/sheet1.xml").toStdString();
    EXPECT_FALSE(c["A1"].nombre());
    EXPECT_TRUE(c["A2"].nombre()) << c["A2"].genre.toStdString();
    EXPECT_EQ(c["A2"].valeur, "64");
    EXPECT_FALSE(c["B2"].nombre());
    for (int k = 0; k < n; ++k) {
        // Data row k lands on sheet row k + 3, after the captions and the totals: k = 0 gives A3.
        const QString ref = QStringLiteral("A%1").arg(k + 3);
        SCOPED_TRACE(cas[k].texte);
        ASSERT_TRUE(c.contains(ref));
        EXPECT_EQ(c[ref].nombre(), cas[k].nombre != nullptr) << c[ref].genre.toStdString();
        if (cas[k].nombre) {
            EXPECT_EQ(c[ref].valeur, QString::fromUtf8(cas[k].nombre));
        }
    }
    const QString bloc = QStringLiteral("A%1").arg(n + 3);
    EXPECT_TRUE(c[bloc].nombre()) << c[bloc].genre.toStdString();
    EXPECT_EQ(c[bloc].valeur, "26");
    EXPECT_TRUE(essai_zip::Partie(chemin, "xl/worksheets/sheet1.xml")
                    .contains(QStringLiteral("<mergeCell ref=\"%1:B%2\"/>").arg(bloc).arg(n + 3).toUtf8()));

    // Read back, each cell shows as it did in the grid.
    const std::optional<FeuilleLue> lue = LirePremiereFeuille(chemin);
    ASSERT_TRUE(lue);
    // The captions, the totals and the n data rows.
    ASSERT_EQ(lue->size(), n + 3);
    EXPECT_EQ(lue->at(1).value(0), "64");
    // The one number-kind cell is left out of this text comparison.
    for (int k = 0; k < n; ++k)
        if (!cas[k].celluleNombre) {
            EXPECT_EQ(lue->at(k + 2).value(0), QString::fromUtf8(cas[k].texte));
        }
    EXPECT_EQ(lue->at(n + 2).value(0), "26");
}

TEST(Classeur, EcheclEcritureRapporteeEtFichierEnPlaceGarde)
{
    DossierEssai d;
    FenetreGrille f;
    // A folder that does not exist.
    EXPECT_THROW(EcrireClasseur(*f.g, EtendueGrille(*f.g, false, false), d.fichier(QStringLiteral("absent/e.xlsx")),
                                QStringLiteral("Pelmaradine")),
                 Erreur);
    // A file that is there stays whole when the new one cannot be made.
    const QString chemin = d.fichier(QStringLiteral("e.xlsx"));
    Ecrire(chemin, "ancien");
    // A sheet name in brackets makes the write throw. The old file keeps its bytes, and the folder
    // holds only that file, hidden ones included, so nothing half-written is left beside it.
    EXPECT_THROW(EcrireClasseur(*f.g, EtendueGrille(*f.g, false, false), chemin, QStringLiteral("[interdit]")), Erreur);
    EXPECT_EQ(LireOctets(chemin), "ancien");
    EXPECT_EQ(QDir(d.chemin()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(Classeur, LecteurXlsxPartiesPropresChainesDatesEtBooleens)
{
    DossierEssai d;
    const QByteArray feuille = R"(<worksheet><sheetData>
        <row r="2"><c r="B2" t="s"><v>1</v></c><c r="C2" t="inlineStr"><is><r><t>en </t></r><r><t>ligne</t></r></is></c></row>
        <row r="3"><c r="A3" s="1"><v>45000</v></c><c r="B3" t="b"><v>1</v></c><c r="C3"><v>2.5</v></c><c r="D3" t="str"><f>A1</f><v>calcul</v></c></row>
        </sheetData></worksheet>)";
    const QByteArray chaines = R"(<sst><si><t>zéro</t></si><si><r><t>un</t></r><r><t> deux</t></r><rPh><t>x</t></rPh></si></sst>)";
    const QByteArray styles = R"(<styleSheet><cellXfs><xf numFmtId="0"/><xf numFmtId="14"/></cellXfs></styleSheet>)";
    // Row 1 is absent, so the first row read is empty. B2 takes shared string 1 with its runs
    // joined and its phonetic run skipped. C2 joins the inline runs. A3 has style 1, whose number
    // format 14 shows 45000 as a date. B3 is a boolean. D3 gives its stored formula result.
    const FeuilleLue f = LireFeuilleXlsx(Zip({{"xl/workbook.xml", ClasseurXml},
                                              {"xl/_rels/workbook.xml.rels", LiensXml},
                                              {"xl/worksheets/feuille.xml", feuille},
                                              {"xl/sharedStrings.xml", chaines},
                                              {"xl/styles.xml", styles}}));
    ASSERT_EQ(f.size(), 3);
    EXPECT_TRUE(f[0].isEmpty());
    EXPECT_EQ(f[1], (QStringList{"", "un deux", "en ligne"}));
    EXPECT_EQ(f[2], (QStringList{"15/03/2023", "1", "2.5", "calcul"}));
}

TEST(Classeur, ClasseursEndommagesRefusesFichiersEtrangersIgnores)
{
    DossierEssai d;
    const struct
    {
        const char* cas;
        QByteArray feuille;
    } abimes[] = {
        {"chaîne partagée absente", R"(<worksheet><sheetData><row><c t="s"><v>9</v></c></row></sheetData></worksheet>)"},
        {"XML coupé", R"(<worksheet><sheetData><row><c><v>1</v>)"},
        {"référence folle", R"(<worksheet><sheetData><row><c r="ZZZZ1"><v>1</v></c></row></sheetData></worksheet>)"},
        {"trop grande", R"(<worksheet><sheetData><row r="1000000"><c r="XFD1000000"><v>1</v></c></row></sheetData></worksheet>)"},
    };
    for (const auto& a : abimes) {
        const QString zip = Zip({{"xl/workbook.xml", ClasseurXml},
                                    {"xl/_rels/workbook.xml.rels", LiensXml},
                                    {"xl/worksheets/feuille.xml", a.feuille}});
        EXPECT_THROW(LireFeuilleXlsx(zip), Erreur) << a.cas;
    }
    // A zip that is no workbook, a text file: not workbooks. Named as
    // workbooks they cannot be read; under other names they are passed over.
    const QString etranger = Zip({{"mimetype", "x"}});
    Ecrire(d.fichier(QStringLiteral("b.xls")), "bonjour");
    // A zip without workbook parts is no workbook, and named .xlsx it throws. Under .zip or .txt
    // names, the same files give an empty result instead.
    EXPECT_EQ(GenreDeClasseur(etranger), GenreClasseur::Aucun);
    EXPECT_THROW(LirePremiereFeuille(etranger), Erreur);
    EXPECT_THROW(LirePremiereFeuille(d.fichier(QStringLiteral("b.xls"))), Erreur);
    ASSERT_TRUE(QFile::copy(etranger, d.fichier(QStringLiteral("b.zip"))));
    Ecrire(d.fichier(QStringLiteral("b.txt")), "bonjour");
    EXPECT_FALSE(LirePremiereFeuille(d.fichier(QStringLiteral("b.zip"))));
    EXPECT_FALSE(LirePremiereFeuille(d.fichier(QStringLiteral("b.txt"))));
    // A workbook cut short is damaged.
    const QString complet = Zip({{"xl/workbook.xml", ClasseurXml}, {"xl/_rels/workbook.xml.rels", LiensXml},
                                    {"xl/worksheets/feuille.xml", "<worksheet/>"}});
    // A binary workbook cut to its first 1000 bytes throws. A complete workbook with an empty
    // sheet reads without error.
    Ecrire(d.fichier(QStringLiteral("c.xls")), essai_xls::Classeur({{"a"}}).left(1000));
    EXPECT_THROW(LirePremiereFeuille(d.fichier(QStringLiteral("c.xls"))), Erreur);
    EXPECT_NO_THROW(LireFeuilleXlsx(complet));
}

TEST(Classeur, LecteurXlsDuFormatBinaire)
{
    DossierEssai d;
    const QString chemin = d.fichier(QStringLiteral("ancien.xls"));
    // A header row with an accent, a number in text form, and a row whose first cell is empty.
    // Each comes back as its text, with "" kept for the empty cell.
    Ecrire(chemin, essai_xls::Classeur({{"Équipe", "Points"}, {"Lyon", "12"}, {"", "3.5"}}));
    EXPECT_EQ(GenreDeClasseur(chemin), GenreClasseur::Xls);
    const std::optional<FeuilleLue> f = LirePremiereFeuille(chemin);
    ASSERT_TRUE(f);
    ASSERT_EQ(f->size(), 3);
    EXPECT_EQ(f->at(0), (QStringList{"Équipe", "Points"}));
    EXPECT_EQ(f->at(1), (QStringList{"Lyon", "12"}));
    EXPECT_EQ(f->at(2), (QStringList{"", "3.5"}));
}

TEST(FormatsEchange, TexteWindows1252TabuleAvecCellulesQuotees)
{
    DossierEssai d;
    FenetreGrille f(2, 3);
    f.g->definirTexte(1, 1, QStringLiteral("Évian\tThonon"));
    f.g->definirTexte(2, 1, QStringLiteral("\"cité\""));
    f.g->definirTexte(3, 2, QStringLiteral("deux\r\nlignes"));
    const QString chemin = d.fichier(QStringLiteral("t.txt"));
    // Cells holding a tab, a quote or a line break are quoted, with inner quotes doubled. Rows end
    // with \r\n and the text is in windows-1252.
    EcrireTexte(*f.g, EtendueGrille(*f.g, false, false), chemin);
    const QByteArray o = LireOctets(chemin);
    EXPECT_EQ(o, QByteArray("\"\xC9vian\tThonon\"\t\"\"\"cit\xE9\"\"\"\tL3-1\r\n"
                            "L1-2\tL2-2\t\"deux\r\nlignes\"\r\n"));
    // Read back as spreadsheets read it.
    QStringDecoder dec("windows-1252");
    // Splitting the text again undoes the quoting, so each value comes back whole, tabs and line
    // breaks included.
    const QVector<QStringList> lu = DecouperTexteTabule(dec(o));
    ASSERT_EQ(lu.size(), 2);
    EXPECT_EQ(lu[0], (QStringList{"Évian\tThonon", "\"cité\"", "L3-1"}));
    EXPECT_EQ(lu[1], (QStringList{"L1-2", "L2-2", "deux\r\nlignes"}));
}

TEST(FormatsEchange, HtmlEtXmlEchappesEtEtendues)
{
    DossierEssai d;
    FenetreGrille f(3, 3);
    f.g->definirTexte(1, 1, QStringLiteral("<b>&</b>"));
    f.g->masquerLigne(2, true);
    f.g->ajouterFusion(1, 3, 3, 1);
    const QString h = d.fichier(QStringLiteral("t.htm"));
    // Headers come out as th. The hidden row 2 is left out. The three-column block of row 3
    // becomes one cell with colspan 3, so L2-3, which it covers, is not written.
    EcrireHtml(*f.g, EtendueGrille(*f.g, true, true), h);
    const QString html = QString::fromUtf8(LireOctets(h));
    EXPECT_TRUE(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    EXPECT_TRUE(html.contains(QStringLiteral("<th>Titre 2</th>")));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;b&gt;&amp;&lt;/b&gt;</td>")));
    EXPECT_FALSE(html.contains(QStringLiteral("L1-2")));           // hidden row
    EXPECT_TRUE(html.contains(QStringLiteral("colspan=\"3\"")));   // the span of row 3
    EXPECT_FALSE(html.contains(QStringLiteral("L2-3")));

    const QString x = d.fichier(QStringLiteral("t.xml"));
    // The block covers columns 1 to 2 of row 1, so L2-1 is written and L3-1 is not. Each cell
    // carries its column number and header.
    EcrireXml(*f.g, EtendueBloc(*f.g, Plage::bloc(1, 1, 2, 1)), x, QStringLiteral("root_element"),
              QStringLiteral("collection_element"));
    const QString xml = QString::fromUtf8(LireOctets(x));
    EXPECT_TRUE(xml.contains(QStringLiteral("<root_element>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<collection_element numero=\"1\">")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<Cellule colonne=\"1\" entete=\"Titre 1\">&lt;b&gt;&amp;&lt;/b&gt;</Cellule>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("L2-1")));
    EXPECT_FALSE(xml.contains(QStringLiteral("L3-1")));
}

// Every export is a new file of the program: read and write for all, less
// the user's umask, whatever the format.
TEST(FormatsEchange, ChaqueExportPrendLesDroitsHabituels)
{
    DossierEssai d;
    FenetreGrille f(2, 2);
    const Grille& g = *f.g;
    const EtendueExport e = EtendueGrille(g, false, false);
    // The umask is saved here and set back at the end, so later tests see the one they started
    // with.
    const mode_t avant = ::umask(022);
    for (const auto& [masque, droits] : {std::pair<mode_t, mode_t>{022, 0644}, {002, 0664}}) {
        ::umask(masque);
        // The folder is named after the mask in octal: 022 gives "u22" and 002 gives "u2".
        const QString dossier = d.fichier(QStringLiteral("u%1").arg(masque, 0, 8));
        ASSERT_TRUE(QDir().mkpath(dossier));
        const QString xlsx = dossier + QStringLiteral("/e.xlsx"), htm = dossier + QStringLiteral("/e.htm"),
                      xml = dossier + QStringLiteral("/e.xml"), txt = dossier + QStringLiteral("/e.txt"),
                      kv3 = dossier + QStringLiteral("/e.kv3");
        EcrireClasseur(g, e, xlsx, QStringLiteral("Pelmaradine"));
        EcrireHtml(g, e, htm);
        EcrireXml(g, e, xml, QString(), QString());
        EcrireTexte(g, e, txt);
        // The grid's own save format is checked alongside the four exports.
        g.enregistrer(kv3);
        for (const QString& chemin : {xlsx, htm, xml, txt, kv3}) {
            struct stat s{};
            ASSERT_EQ(::stat(QFile::encodeName(chemin).constData(), &s), 0) << chemin.toStdString();
            // New files ask for 0666 and lose the mask's bits: 0666 with 022 removed gives 0644,
            // with 002 removed 0664.
            EXPECT_EQ(s.st_mode & 0777, droits) << chemin.toStdString() << " umask " << std::oct << masque;
        }
        // Nothing left beside them.
        EXPECT_EQ(QDir(dossier).entryList(QDir::Files | QDir::Hidden).size(), 5);
    }
    ::umask(avant);
}

TEST(FormatsEchange, PressePapierSansMasqueesEtCollageDesCellulesQuotees)
{
    FenetreGrille f(3, 3);
    f.g->masquerColonne(2, true);
    f.g->masquerLigne(1, true);
    f.g->definirTexte(1, 2, QStringLiteral("a\tb"));
    std::unique_ptr<QMimeData> m(DonneesPressePapier(*f.g, EtendueGrille(*f.g, false, true)));
    // Hidden column 2 and hidden row 1 are dropped. Rows 2 and 3 keep columns 1 and 3, and "a\tb"
    // is quoted because of its tab.
    EXPECT_EQ(m->text(), QStringLiteral("\"a\tb\"\tL3-2\r\nL1-3\tL3-3\r\n"));
    EXPECT_TRUE(m->html().contains(QStringLiteral("<td")));

    QGuiApplication::clipboard()->setText(m->text());
    FenetreGrille cible(3, 3);
    cible.g->definirCelluleActive(2, 2);
    // Pasting at column 2, row 2 lays the values out from there: the first row fills (2, 2) and
    // (3, 2), the next (2, 3). The quoted cell is pasted back as one cell, tab included.
    cible.g->coller();
    EXPECT_EQ(cible.g->texte(2, 2), QStringLiteral("a\tb"));
    EXPECT_EQ(cible.g->texte(3, 2), QStringLiteral("L3-2"));
    EXPECT_EQ(cible.g->texte(2, 3), QStringLiteral("L1-3"));
}
