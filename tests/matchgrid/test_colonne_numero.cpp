// The first column of the match grid (the match numbers, or the places a
// match decides) as a user meets it: hidden in a group, read-only in a final
// phase, typed only where it says which places a match decides; a digit
// typed at once into a freshly opened group never reaches the hidden
// numbers, and a number too large for its field is refused, never kept.

#include "SaisieJx.h"

#include "matchgrid/LigneMatch.h"
#include "matchgrid/SaisieGrille.h"
#include "support/SaisieGrille.h"

#include <QAction>

namespace {

// The match number of every record of a phase file.
QVector<int> Numeros(const QByteArray& fichier)
{
    QVector<int> n;
    for (qsizetype k = 0; k + FicheMatch::Longueur <= fichier.size(); k += FicheMatch::Longueur) {
        FicheMatch f;
        DecoderEnregistrement(f, fichier.mid(k, FicheMatch::Longueur));
        n << f.NumeroMatch();
    }
    return n;
}

} // namespace

class ColonneNumero : public SaisieJx
{
protected:
    // Ctrl + E as a user presses it: Control on its own first.
    void ctrlE()
    {
        QWidget* cible = CibleClavier(&g());
        QTest::keyPress(cible, Qt::Key_Control);
        QTest::keyClick(CibleClavier(&g()), Qt::Key_E, Qt::ControlModifier);
        QTest::keyRelease(CibleClavier(&g()), Qt::Key_Control, Qt::ControlModifier);
        QApplication::processEvents();
    }
    // Types into the focused widget as a keyboard does, Enter with '\r'.
    void frapper(const QString& t)
    {
        FrapperAuClavier(&g(), t);
        QApplication::processEvents();
    }
};

// Group 1 just opened, in every mode: a digit typed at once, a click on a
// team cell, Ctrl + E. Every match keeps its number on disk; the digit
// went, if anywhere, into a cell the user sees, and the disk holds what the
// grid shows.
TEST_F(ColonneNumero, UnChiffreTapeAussitotNeChangeAucunNumeroDeMatch)
{
    for (int mode = 1; mode <= 7; ++mode) {
        SCOPED_TRACE(mode);
        DescriptionEssai d;
        d.mode = mode;
        d.groupes = 2;
        d.equipes = 5;
        creer(d);
        jx& e = ouvrir();
        QApplication::processEvents();
        ASSERT_EQ(e.PhaseGrille, 1);
        ASSERT_TRUE(g().colonneMasquee(ColJx::Numero));
        const QByteArray avant = c->lire("Groupe01");
        const QVector<int> numeros = Numeros(avant);
        ASSERT_EQ(numeros.size(), 10);

        // The current cell is the first one shown, beside the hidden column.
        EXPECT_EQ(actif(), QPoint(ColJx::Horaire, 1));
        frapper(QStringLiteral("7"));
        clic(ColJx::EquipeA, 2, Qt::LeftButton);
        ctrlE();

        const QByteArray apres = c->lire("Groupe01");
        EXPECT_EQ(Numeros(apres), numeros);
        for (int r = 1; r <= g().nombreLignes(); ++r)
            EXPECT_EQ(ValeurChiffres(g().texte(ColJx::Numero, r)), numeros[r - 1]) << r;
        // The digit went where the user sees it, and the file holds it.
        EXPECT_EQ(g().texte(ColJx::Horaire, 1), "7");
        EXPECT_EQ(TexteUtile(c->lireMatch(1, 1).Horaire), "7");
        EXPECT_TRUE(messages().isEmpty()) << qPrintable(DialoguesDuTest().resume());
        EXPECT_FALSE(e.GrilleModifiee);
    }
}

// A final phase whose numbers are not typed: mode 1's first final phase
// (it decides no places), mode 5's final phase (its place labels come
// from the phase and are never saved). Column 1 shows them and takes
// nothing typed; the file keeps every number.
TEST_F(ColonneNumero, LesNumerosDUnePhaseFinaleSeLisentSansSeTaper)
{
    for (const int mode : {1, 5}) {
        SCOPED_TRACE(mode);
        jx& e = ouvrirSaisie(mode, 2, 4, false);
        e.choisirPhase(2);   // the first phase after the groups
        ASSERT_EQ(e.PhaseGrille, 3);
        ASSERT_FALSE(g().colonneMasquee(ColJx::Numero));
        const QByteArray avant = c->lire("Groupe03");
        const QString texte = g().texte(ColJx::Numero, 1);
        EXPECT_FALSE(g().celluleModifiable(ColJx::Numero, 1));

        clic(ColJx::Numero, 1, Qt::LeftButton);
        ASSERT_EQ(actif(), QPoint(ColJx::Numero, 1));
        frapper(QStringLiteral("9\r"));
        doubleClic(ColJx::Numero, 1);
        frapper(QStringLiteral("8\r"));
        EXPECT_FALSE(g().enEdition());
        EXPECT_EQ(g().texte(ColJx::Numero, 1), texte);
        clic(ColJx::EquipeA, 2, Qt::LeftButton);
        ctrlE();
        EXPECT_EQ(Numeros(c->lire("Groupe03")), Numeros(avant));
        EXPECT_FALSE(e.GrilleModifiee);
    }
}

// The places phase (mode 1, the last final phase): column 1 is typed; a
// number of the field's range is saved as the match number, one outside
// it is refused with its box, the cell shows the stored value again and
// nothing is written.
TEST_F(ColonneNumero, LesPlacesSeTapentDansLesLimitesDuNumero)
{
    jx& e = ouvrirSaisie(1, 2, 4, false);
    montrer("Finale n° 2");
    ASSERT_FALSE(g().colonneMasquee(ColJx::Numero));
    ASSERT_TRUE(g().celluleModifiable(ColJx::Numero, 1));
    const int phase = e.PhaseGrille;
    const QString fichier = QStringLiteral("Groupe") + NumeroPhase(phase);
    const auto numero = [&] { return QByteArray::number(c->lireMatch(phase, 1).NumeroMatch()); };
    const QString haut = QStringLiteral("Vous dépassez la limite supérieure fixée à 32000");
    const QString bas = QStringLiteral("Vous dépassez la limite inférieure fixée à 0");
    const QVector<CasSaisie> cas = {
        {QStringLiteral("9"), QStringLiteral("9")},
        {QStringLiteral("2147483648"), Refus(haut)},
        {QStringLiteral("99999"), Refus(haut)},
        {QStringLiteral("32001 et 32002"), Refus(haut)},
        {QStringLiteral("-3"), Refus(bas)},
        {QStringLiteral("11 et 12"), QStringLiteral("11")},
        {QStringLiteral("32000"), QStringLiteral("32000")},
    };
    for (const CasSaisie& k : cas) {
        SCOPED_TRACE(k.tape.toStdString());
        DialoguesDuTest().viderJournal();
        const QString avant = g().texte(ColJx::Numero, 1);
        const QByteArray fichierAvant = c->lire(fichier);
        clic(ColJx::Numero, 1, Qt::LeftButton);
        frapper(k.tape + u'\r');
        clic(ColJx::EquipeA, 2, Qt::LeftButton);
        ctrlE();
        if (k.attendu.startsWith(Refus(QString()))) {
            ASSERT_EQ(messages().size(), 1);
            EXPECT_EQ(Refus(messages().first()), k.attendu);
            EXPECT_EQ(DialoguesDuTest().dernier().icone, Icone::Critique);
            EXPECT_EQ(g().texte(ColJx::Numero, 1), avant);
            EXPECT_EQ(c->lire(fichier), fichierAvant);
        } else {
            EXPECT_TRUE(messages().isEmpty()) << qPrintable(DialoguesDuTest().resume());
            EXPECT_EQ(QString::fromLatin1(numero()), k.attendu);
        }
    }
}
