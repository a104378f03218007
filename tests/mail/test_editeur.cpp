/*
 * Checks the letter editor of the letters window through the Lettres fixture, whose d() records
 * each dialog and plays scripted answers. Typing refuses the tag characters, the toolbar and lists
 * format only a selection and follow the caret, a highlight and an image reach the saved RTF, and
 * tags arrive by drag or by the insert button. It also covers Esc and the help buttons, and
 * opening the window by its registered name.
 */
#include "EssaisLettres.h"

#include "core/Rtf.h"

#include <QBuffer>
#include <QDropEvent>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QSlider>

#include "platform/Ecrans.h"
#include "platform/Fenetres.h"
#include "platform/Glisser.h"

namespace {

// The exact critical message shown for a forbidden character.
QString Interdit(QChar c)
{
    return QStringLiteral("Ce caractère \"") + c + QStringLiteral("\" est interdit car il est réservé aux balises");
}
const QString Selectionnez = QStringLiteral("Sélectionnez le texte concerné svp");
// Red in the low byte and green in the next with blue zero, which is why the highlight reads back
// as #ffff00 and the RTF colour table holds red255 green255 blue0.
constexpr qint32 Jaune = 255 + 256 * 255;

} // namespace

TEST_F(Lettres, LesSignesDesBalisesNeSeTapentPasEtLesTaillesVontDe6A200)
{
    LRelance& w = ouvrir();
    taper(QStringLiteral("Bon<jour>"));
    EXPECT_EQ(w.tx->texte(), QStringLiteral("Bonjour"));
    // Each refused sign gives one message, in typing order, yet the text is still marked as
    // changed.
    EXPECT_EQ(messages(), (QStringList{Interdit(u'<'), Interdit(u'>')}));
    const DialogueAffiche& m = d().dernier();
    EXPECT_EQ(m.icone, Icone::Critique);
    EXPECT_EQ(m.titre, TitreProgramme);
    EXPECT_TRUE(w.TexteModifie);

    // Sizes step by 1 from 6 to 14, nine items, then by 2 from 16 to 200, 93 more, 102 in all.
    ASSERT_EQ(w.CbTaille->count(), 102);
    EXPECT_EQ(w.CbTaille->itemText(0), QStringLiteral("6"));
    EXPECT_EQ(w.CbTaille->itemText(8), QStringLiteral("14"));
    EXPECT_EQ(w.CbTaille->itemText(9), QStringLiteral("16"));
    EXPECT_EQ(w.CbTaille->itemText(101), QStringLiteral("200"));

    // Esc marks nothing; a size typed goes straight to the caret.
    w.TexteModifie = false;
    QTest::keyClick(w.tx, Qt::Key_Escape);
    EXPECT_FALSE(w.TexteModifie);
    w.CbTaille->lineEdit()->clear();
    // A size typed without Enter applies at the caret, so the "x" typed next, at position 7 after
    // "Bonjour", has size 18.
    QTest::keyClicks(w.CbTaille->lineEdit(), QStringLiteral("18"));
    taper(QStringLiteral("x"));
    w.tx->definirSelection(7, 1);
    EXPECT_EQ(w.tx->tailleSelection(), 18.0);
}

TEST_F(Lettres, LaBarreDOutilsAgitSurLaSelection)
{
    LRelance& w = ouvrir();
    taper(QStringLiteral("un deux"));
    w.TexteModifie = false;

    // Nothing selected: the toolbar and the lists refuse.
    w.boutonsBarre[1]->trigger();
    w.CbP->setEditText(QStringLiteral("Courier New"));
    w.CbP_Click();
    // With nothing selected, bold and the font list each give the same message: critical from the
    // toolbar and exclamation from the list. Bold stays unchecked.
    ASSERT_EQ(messages(), (QStringList{Selectionnez, Selectionnez}));
    EXPECT_EQ(d().journal(GenreDialogue::Message)[0].icone, Icone::Critique);
    EXPECT_EQ(d().journal(GenreDialogue::Message)[1].icone, Icone::Exclamation);
    EXPECT_FALSE(w.boutonsBarre[1]->isChecked());

    w.tx->definirSelection(0, 2);
    w.boutonsBarre[1]->trigger();
    // No colour is scripted for this first trigger, so the dialog counts as cancelled and nothing
    // changes.
    w.boutonsBarre[11]->trigger();   // colour dialog cancelled: nothing
    d().prevoirCouleur(255);
    w.boutonsBarre[11]->trigger();
    w.boutonsBarre[8]->trigger();
    EXPECT_EQ(w.tx->grasSelection(), true);
    EXPECT_EQ(w.tx->couleurSelection(), 255);
    EXPECT_EQ(w.tx->alignementSelection(), 2);
    // Bold, colour and alignment are applied, yet TexteModifie stays false.
    EXPECT_FALSE(w.TexteModifie);   // formatting is no typed change

    // The toggles and lists follow the caret.
    w.tx->definirSelection(4, 0);
    EXPECT_FALSE(w.boutonsBarre[1]->isChecked());
    w.tx->definirSelection(1, 0);
    EXPECT_TRUE(w.boutonsBarre[1]->isChecked());
    EXPECT_TRUE(w.boutonsBarre[8]->isChecked());
    EXPECT_FALSE(w.boutonsBarre[7]->isChecked());
    EXPECT_EQ(w.CbP->currentText(), QStringLiteral("Arial"));
    EXPECT_EQ(w.CbTaille->currentText(), QStringLiteral("10"));

    // The indents from their sliders, and back to the sliders.
    w.MLft->setValue(1440);
    w.Mrgt->setValue(720);
    EXPECT_EQ(w.tx->retraitGaucheSelection(), 1440);
    EXPECT_EQ(w.tx->retraitDroitSelection(), 720);
    // Moving the caret away and back makes the sliders reread the paragraph's indents, 1440 and
    // 720.
    w.tx->definirSelection(0, 0);
    w.tx->definirSelection(3, 0);
    EXPECT_EQ(w.MLft->value(), 1440);
    EXPECT_EQ(w.Mrgt->value(), 720);
}

TEST_F(Lettres, UnSurlignageEnregistreSeRevoitALaReouverture)
{
    ouvrir();
    taper(QStringLiteral("Cher club"));
    LRelance& w = *f;
    // Selects "club", the four characters from position 5.
    w.tx->definirSelection(5, 4);

    // A cancelled dialog highlights nothing.
    w.boutonsBarre[13]->trigger();
    // After the cancelled dialog, position 6 inside "club" has no background.
    EXPECT_EQ(fond(*w.tx->document(), 6), QString());
    d().prevoirCouleur(Jaune);
    w.boutonsBarre[13]->trigger();
    EXPECT_EQ(w.tx->texte(), QStringLiteral("Cher club"));
    EXPECT_EQ(fond(*w.tx->document(), 6), QStringLiteral("#ffff00"));
    EXPECT_EQ(w.tx->debutSelection(), 5);

    // The save asks for a name, answered "Surligne", and the RTF holds the colour table and
    // \highlight1 on "club".
    d().prevoirSaisie(QStringLiteral("Surligne"));
    cliquer(w.bt[1]);
    const QByteArray rtf = lire(mailing(QStringLiteral("Surligne.RTF")));
    EXPECT_TRUE(rtf.contains("{\\colortbl ;\\red255\\green255\\blue0;}")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("Cher \\up1\\highlight1 club")) << rtf.toStdString();
    ASSERT_TRUE(fermer());

    // On reopening only "club" is highlighted again; position 2 in "Cher" is not.
    LRelance& r = ouvrir();
    EXPECT_EQ(r.texteListe(), QStringLiteral("Surligne"));
    EXPECT_EQ(r.tx->texte(), QStringLiteral("Cher club"));
    EXPECT_EQ(fond(*r.tx->document(), 6), QStringLiteral("#ffff00"));
    EXPECT_EQ(fond(*r.tx->document(), 2), QString());
}

TEST_F(Lettres, UneImageVientDeSonFichierEtUnAbandonNeDonneRien)
{
    LRelance& w = ouvrir();
    taper(QStringLiteral("ab"));
    // A 6 by 4 green PNG, whose size shows up as picw6 and pich4 in the RTF.
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(Qt::green);
    const QString png = dossier.fichier(QStringLiteral("logo.png"));
    ASSERT_TRUE(image.save(png));

    w.boutonsBarre[15]->trigger();   // cancelled
    EXPECT_EQ(w.tx->texte(), QStringLiteral("ab"));
    const DialogueAffiche& dia = d().dernier();
    EXPECT_EQ(dia.genre, GenreDialogue::OuvrirFichier);
    EXPECT_EQ(dia.titre, QStringLiteral("Insérer une image"));

    w.tx->definirSelection(1, 0);
    d().prevoirOuverture(png);
    w.boutonsBarre[15]->trigger();
    // The image goes in at position 1 as the object replacement character U+FFFC.
    EXPECT_EQ(w.tx->texte(), QStringLiteral("a\uFFFCb"));
    // The next cancel does not take that file again.
    w.boutonsBarre[15]->trigger();
    EXPECT_EQ(w.tx->texte(), QStringLiteral("a\uFFFCb"));
    EXPECT_TRUE(w.tx->rtf().contains(QLatin1String("{\\pict\\pngblip\\picw6\\pich4")));
}

TEST_F(Lettres, UneBaliseSeDeposeAuCurseurEtParLeBoutonInserer)
{
    LRelance& w = ouvrir();
    taper(QStringLiteral("Cher ,"));
    w.TexteModifie = false;
    w.tx->definirSelection(5, 0);

    // The tag list starts a drag once the mouse moves with its button down.
    QWidget* source = nullptr;
    // The drag is replaced by a direct call that sends enter, move and drop events with the list's
    // data to the text view, so it runs within the test.
    w.LancerGlisser = [&](QWidget* s) {
        source = s;
        std::unique_ptr<QMimeData> donnees(DonneesGlisser(s));
        const QPoint p(2, 2);   // far from the caret: the tag still goes to the caret
        QDragEnterEvent entree(p, Qt::MoveAction, donnees.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.tx->viewport(), &entree);
        QDragMoveEvent dessus(p, Qt::MoveAction, donnees.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.tx->viewport(), &dessus);
        QDropEvent depot(p, Qt::MoveAction, donnees.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.tx->viewport(), &depot);
    };
    w.BtR[1]->click();
    ASSERT_TRUE(w.CadF->isVisible());
    const QRect r = w.GF->rectangleCellule(1, 2);
    QTest::mousePress(w.GF->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    // Three times the drag distance away with the left button held, so the move starts a drag;
    // NoButton is the event's own button.
    const QPoint loin = r.center() + QPoint(0, 3 * QApplication::startDragDistance());
    QMouseEvent mouvement(QEvent::MouseMove, loin, w.GF->viewport()->mapToGlobal(loin), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(w.GF->viewport(), &mouvement);
    QTest::mouseRelease(w.GF->viewport(), Qt::LeftButton, Qt::NoModifier, loin);
    EXPECT_EQ(source, w.GF);
    // The tag of row 2 lands at the caret, position 5, and marks the text changed.
    EXPECT_EQ(w.tx->texte(), QStringLiteral("Cher <nom du club>,"));
    EXPECT_TRUE(w.TexteModifie);

    // With row 13 active, the insert button puts "<somme due>" at the end; the list has 15 tags
    // and row 1 is "<date du jour>".
    w.GF->definirCelluleActive(1, 13);
    w.tx->moveCursor(QTextCursor::End);
    w.BtR[0]->click();
    EXPECT_EQ(w.tx->texte(), QStringLiteral("Cher <nom du club>,<somme due>"));
    EXPECT_EQ(w.GF->texte(1, 1), QStringLiteral("<date du jour>"));
    EXPECT_EQ(w.GF->nombreLignes(), 15);
}

TEST_F(Lettres, EchapFermeLesPanneauxEtLesBoutonsDAideOuvrentLeursRubriques)
{
    ecrireModele(QStringLiteral("Relance.RTF"), QStringLiteral("Bonjour <nom du club>"));
    LRelance& w = ouvrir();
    choisir(QStringLiteral("Relance"));
    w.BtR[1]->click();
    w.BtR[2]->click();
    ASSERT_TRUE(w.CadF->isVisible());
    ASSERT_TRUE(w.CadJ->isVisible());
    // One Esc in the letter hides both panels.
    QTest::keyClick(w.tx, Qt::Key_Escape);
    EXPECT_FALSE(w.CadF->isVisible());
    EXPECT_FALSE(w.CadJ->isVisible());

    for (int i : {3, 4, 5})
        w.BtR[i]->click();
    const QVector<DialogueAffiche> aides = d().journal(GenreDialogue::Aide);
    ASSERT_EQ(aides.size(), 3);
    EXPECT_EQ(aides[0].contexteAide, 101);
    EXPECT_EQ(aides[1].contexteAide, 102);
    EXPECT_EQ(aides[2].contexteAide, 104);

    // No template shown: the recipients do not open.
    cliquer(w.bt[0]);
    w.BtR[2]->click();
    EXPECT_FALSE(w.CadJ->isVisible());
    EXPECT_EQ(d().dernier().texte, QStringLiteral("Aucun fichier valable n'est affiché, veuillez vérifier svp,"));
}

TEST_F(Lettres, LaFenetreSOuvreParSonNomEtSeDeplaceParSaPoignee)
{
    // The window is registered under "LRelance", opened by that name, and found through
    // LettresExistantes; it is not modal and becomes FormulaireCourant.
    InstallerLettres();
    ASSERT_TRUE(EcranInstalle(QStringLiteral("LRelance")));
    ASSERT_TRUE(OuvrirEcran(QStringLiteral("LRelance"), nullptr));
    std::unique_ptr<LRelance> w(LettresExistantes());
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isModal());
    EXPECT_EQ(FormulaireCourant.data(), w.get());
    EXPECT_FALSE(w->ChargementEnCours);

    // Tab types a tab in the letter.
    QTest::keyClick(w->tx, Qt::Key_Tab);
    EXPECT_EQ(w->tx->texte(), QStringLiteral("\t"));

    // The recipients panel follows its title bar.
    w->CadJ->show();
    const QPoint avant = w->CadJ->pos();
    // Pressing at (5,5) on the title label and moving to (25,15) moves the panel by the same
    // (20,10).
    QTest::mousePress(w->Lab, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QMouseEvent mouvement(QEvent::MouseMove, QPointF(25, 15), w->Lab->mapToGlobal(QPointF(25, 15)), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w->Lab, &mouvement);
    QTest::mouseRelease(w->Lab, Qt::LeftButton, Qt::NoModifier, QPoint(25, 15));
    EXPECT_EQ(w->CadJ->pos(), avant + QPoint(20, 10));
    w->TexteModifie = false;
    InstallerEcran(QStringLiteral("LRelance"), {});
}
