// Copying club cards from another competition: the folder's competitions,
// their clubs, the guidance texts, the transfer, and the other competition
// left untouched.

#include "EssaiClubs.h"

#include "platform/ListeDossiers.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>

namespace {

// Collects every item's text in row order, so a whole list can be compared at once with an
// expected QStringList.
QStringList Textes(const QListWidget* l)
{
    QStringList t;
    for (int i = 0; i < l->count(); ++i)
        t << l->item(i)->text();
    return t;
}

// Clicks the centre of the first item whose text matches exactly, as a user would. With the
// default ClearAndSelect the click is plain and replaces the selection; any other flag holds
// Control, so the click adds the item to the selection or takes it out. If no item matches, the
// ASSERT ends this helper before any click, and the test goes on with the selection unchanged.
void Choisir(QListWidget* l, const QString& texte, QItemSelectionModel::SelectionFlags f = QItemSelectionModel::ClearAndSelect)
{
    const QList<QListWidgetItem*> items = l->findItems(texte, Qt::MatchExactly);
    ASSERT_FALSE(items.isEmpty()) << texte.toStdString();
    QTest::mouseClick(l->viewport(), Qt::LeftButton,
                      f == QItemSelectionModel::ClearAndSelect ? Qt::NoModifier : Qt::ControlModifier,
                      l->visualItemRect(items.first()).center());
}

} // namespace

// Builds on the club register fixture and adds three folders beside the competition: one more
// competition whose cards ecrireAutre writes, a competition with no register, and a folder without
// the "~KVX" ending, which the list must leave out.
class ImportClubs : public EcranClubs
{
protected:
    QString autre;

    void SetUp() override
    {
        EcranClubs::SetUp();
        autre = c->racine() + "/Saison 2030~KVX";
        QDir().mkpath(autre);
        QDir().mkpath(c->racine() + "/Vide~KVX");
        QDir().mkpath(c->racine() + "/Pas une compétition");
    }
    // Writes the cards one after another in encoded form as the whole register of the other
    // competition, replacing what it held.
    void ecrireAutre(const QVector<FicheClub>& cartes)
    {
        QByteArray o;
        for (const FicheClub& x : cartes)
            o += EncoderEnregistrement(x);
        EcrireFichierJx(autre + "/LesClubs", o);
    }
    // bt[14] shows the import panel; the EXPECT makes a test fail early if the panel stays hidden.
    LesClubs& ouvrirImport()
    {
        LesClubs& w = ouvrir();
        QTest::mouseClick(w.bt[14], Qt::LeftButton);
        EXPECT_TRUE(w.CadI->isVisible());
        return w;
    }
    // Gives 255 when the label's style sheet holds "255, 0, 0" and 0xFF0000 otherwise, so
    // comparing with 255 checks that the guidance text is red, and EXPECT_NE checks that it is
    // not.
    static qint32 couleur(const QLabel* l) { return l->styleSheet().contains("255, 0, 0") ? 255 : 0xFF0000; }
};

TEST_F(ImportClubs, LesCompetitionsDuDossier)
{
    LesClubs& w = ouvrirImport();
    // The folder shown at the start is the one holding the current competition.
    EXPECT_EQ(w.lesrep->path(), CheminDossierNormal(c->racine()));
    // Only the folders ending in "~KVX" are listed, each shown without that ending.
    EXPECT_EQ(Textes(w.LT), QStringList({"Essai", "Saison 2030", "Vide"}));
    EXPECT_EQ(w.LbInf->text(), "Sélectionnez une compétition dans la liste du milieu svp.");
    EXPECT_EQ(couleur(w.LbInf), 255);

    // "Appliquer" with nothing ready says why.
    QTest::mouseClick(w.bt[15], Qt::LeftButton);
    EXPECT_EQ(DialoguesDuTest().dernier().texte,
              "Impossible de transférer !!\r\n\r\nSélectionnez une compétition dans la liste du milieu svp.");

    // A folder without competitions.
    w.lesrep->setPath(c->racine() + "/Pas une compétition");
    // Pointing the folder view elsewhere refills the list, here with nothing, and changes the
    // guidance text.
    EXPECT_EQ(w.LT->count(), 0);
    EXPECT_EQ(w.LbInf->text(), "Sélectionnez un dossier dans lequel des compétitions ont été créées svp.");
}

TEST_F(ImportClubs, UneCompetitionSansFicheNeRecoitRien)
{
    LesClubs& w = ouvrirImport();
    Choisir(w.LT, "Vide");
    EXPECT_EQ(w.LF->count(), 0);
    EXPECT_EQ(w.LbInf->text(), "Aucune fiche de club n'a été trouvée dans cette compétition.  (Vide)");
    EXPECT_EQ(couleur(w.LbInf), 255);
    // Choosing a competition only reads it: its folder gets no register and no file at all.
    EXPECT_FALSE(QFileInfo::exists(c->racine() + "/Vide~KVX/LesClubs"));
    EXPECT_EQ(QDir(c->racine() + "/Vide~KVX").entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 0);
}

TEST_F(ImportClubs, LesFichesChoisiesSontCopiees)
{
    FicheClub lions = carte("LIONS");
    lions.Contact = "Nouveau contact";
    lions.Verse = 40;
    ecrireAutre({carte("Aigles"), lions, carte("Ours")});
    const QByteArray source = LireFichierJx(autre + "/LesClubs");
    // The trailing spaces and the case make "Lions  " differ from "LIONS" as written, yet the
    // import below still replaces it.
    ecrireCartes({carte("Lions  "), carte("Zèbres")});
    LesClubs& w = ouvrirImport();

    Choisir(w.LT, "Saison 2030");
    EXPECT_EQ(Textes(w.LF), QStringList({"Aigles", "LIONS", "Ours"}));
    EXPECT_EQ(w.LbInf->text(), "Sélectionnez un ou plusieurs clubs dans la liste située à droite svp.");
    Choisir(w.LF, "LIONS");
    EXPECT_EQ(w.LbInf->text(),
              "Cliquez sur \"Appliquer\" pour transférer la fiche de LIONS depuis \"Saison 2030\" vers \"Essai\"");
    EXPECT_NE(couleur(w.LbInf), 255);
    Choisir(w.LF, "Ours", QItemSelectionModel::Toggle);
    EXPECT_EQ(w.LbInf->text(), "Cliquez sur \"Appliquer\" pour transférer les 2 fiches des clubs sélectionnés depuis "
                               "\"Saison 2030\" vers \"Essai\"");
    QTest::mouseClick(w.bt[15], Qt::LeftButton);

    // LIONS replaced "Lions  ", Ours was added; the source is unchanged.
    const QByteArray o = registre();
    ASSERT_EQ(o.size(), 3 * 1334);
    EXPECT_EQ(o.left(1334), source.mid(1334, 1334));
    EXPECT_EQ(TexteUtile(lue(3).NomClub), "Ours");
    EXPECT_EQ(LireFichierJx(autre + "/LesClubs"), source);
    EXPECT_EQ(w.G2->nombreLignes(), 3);
    EXPECT_EQ(w.G1->texte(3, 2), "Nouveau contact");   // the card shown was the one replaced
}

TEST_F(ImportClubs, LaMemeCompetitionEstSignalee)
{
    ecrireCartes({carte("Alpha")});
    LesClubs& w = ouvrirImport();
    // Choosing the current competition lists its own clubs and shows the warning in place of the
    // usual guidance.
    Choisir(w.LT, "Essai");
    EXPECT_EQ(w.LbInf->text(), "Attention, l'origine et la destination des fiches sont identiques !!  (Il s'agit de la "
                               "même compétition \"Essai\")");
    EXPECT_EQ(Textes(w.LF), QStringList({"Alpha"}));
    // The warning does not prevent a transfer: the card is copied over itself.
    Choisir(w.LF, "Alpha");
    QTest::mouseClick(w.bt[15], Qt::LeftButton);
    // Copied over itself, the one card stays one card.
    EXPECT_EQ(registre().size(), 1334);
}
