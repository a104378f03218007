// The grid's one entry check, typed as a keyboard types: every kind of cell
// takes or refuses what is typed, and a refusal leaves the cell and the
// screen as they were.

#include "platform/Grille.h"
#include "platform/GrilleDessin.h"
#include "support/Clavier.h"
#include "support/DialoguesScriptes.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Numbered from 1, so Libre, the last, equals 7 and is passed below as the column count; Libre is
// given no rule or kind, so its table case shows what the grid refuses when nothing is set.
enum Col { Texte = 1, Compteur, Date, Liste, Nombre, Numerote, Libre };

// Each instance is a fresh grid, shown and focused, that logs every celluleModifiee as
// "col,row=text", with the text read when the signal arrives, so the log holds the value actually
// stored.
struct GrilleSaisie
{
    Grille g;
    QStringList modifiees;
    GrilleSaisie()
    {
        g.definirNombreLignes(4);
        g.definirNombreColonnes(Libre);
        // The table shows this limit truncating rather than refusing: the 60-character Soixante is
        // kept as its first 35 characters.
        g.definirSaisie(Texte, RegleSaisie::texte(35));
        g.definirSaisie(Compteur, RegleSaisie::compteur());
        g.definirGenre(Plage::colonne(Date), GenreCellule::Date);
        FormatCellule liste;
        liste.genre = GenreCellule::Liste;
        liste.listeModifiable = true;
        liste.liste = QStringList{QStringLiteral("Arbitre A"), QStringLiteral("Arbitre B"),
                                  QStringLiteral("Arbitre C")};
        g.appliquerFormat(Plage::colonne(Liste), liste);
        g.definirGenre(Plage::colonne(Nombre), GenreCellule::Nombre);
        // The table shows the numbers in such text checked against 0 and 32000, while text with no
        // number, such as "Sans objet", passes.
        g.definirSaisie(Numerote, RegleSaisie::texteNumerote(10, 0, 32000));
        g.resize(900, 300);
        // Shown, activated and focused, with events processed, before anything is typed, so keys
        // sent by FrapperAuClavier reach the grid.
        g.show();
        g.activateWindow();
        g.setFocus();
        QApplication::processEvents();
        // Connected last; the tests then fill cells with definirTexte and still expect only the
        // typed change in the log, so definirTexte must not emit this signal.
        QObject::connect(&g, &Grille::celluleModifiee, [this](int c, int l) {
            modifiees.append(QStringLiteral("%1,%2=%3").arg(c).arg(l).arg(g.texte(c, l)));
        });
    }
    // Types into the cell, then Enter.
    void taper(int c, int l, const QString& t)
    {
        // The trailing carriage return commits the edit, which runs the entry check.
        g.definirCelluleActive(c, l);
        g.setFocus();
        FrapperAuClavier(&g, t + u'\r');
    }
};

// Longer than the 35 characters the Texte column keeps.
const QString Soixante = QStringLiteral("Association Sportive des Joueurs de Football du Grand Ouest!");

} // namespace

// One table: the cell, what it held, what is typed; what it holds after
// (the same when refused) and the box shown, empty when none.
TEST(SaisieGrille, ChaqueGenreDeCellulePrendOuRefuseCeQuiEstTape)
{
    // Each row gives the column, the prior text, the typed text, the stored text and the expected
    // message (empty when accepted). Some rows show normalising: "15062031" and "15/6/2031" become
    // "15/06/2031", "2,5" becomes "2.5", and 0 in a Compteur cell is stored as empty text. Values
    // past the int range, such as "2147483648", still get the limit message rather than the "not a
    // number" one.
    const struct
    {
        int col;
        QString avant, tape, apres, message;
    } cas[] = {
        {Date, "01/01/2030", "15/06/2031", "15/06/2031", ""},
        {Date, "01/01/2030", "15062031", "15/06/2031", ""},
        {Date, "01/01/2030", "15/6/2031", "15/06/2031", ""},
        {Date, "01/01/2030", "31/02/2031", "01/01/2030", "La date « 31/02/2031 » n'est pas valide : tapez-la sous la "
                                                         "forme jj/mm/aaaa (années 1900 à 2100)."},
        {Date, "01/01/2030", "15/06/2201", "01/01/2030", "La date « 15/06/2201 » n'est pas valide : tapez-la sous la "
                                                         "forme jj/mm/aaaa (années 1900 à 2100)."},
        {Compteur, "4", "-40000", "4", "Vous dépassez la limite inférieure fixée à -32000"},
        {Compteur, "4", "40000", "4", "Vous dépassez la limite supérieure fixée à 32000"},
        {Compteur, "4", "32001", "4", "Vous dépassez la limite supérieure fixée à 32000"},
        {Compteur, "4", "32000", "32000", ""},
        {Compteur, "4", "-12", "-12", ""},
        {Compteur, "4", "abc", "4", "« abc » n'est pas un nombre."},
        {Compteur, "4", "99999", "4", "Vous dépassez la limite supérieure fixée à 32000"},
        {Compteur, "4", "2147483648", "4", "Vous dépassez la limite supérieure fixée à 32000"},
        {Compteur, "4", "-2147483649", "4", "Vous dépassez la limite inférieure fixée à -32000"},
        {Numerote, "3 et 4", "5 et 6", "5 et 6", ""},
        {Numerote, "3 et 4", "  12", "  12", ""},
        {Numerote, "3 et 4", "Sans objet", "Sans objet", ""},
        {Numerote, "3 et 4", "2147483648", "3 et 4", "Vous dépassez la limite supérieure fixée à 32000"},
        {Numerote, "3 et 4", "32001 et 32002", "3 et 4", "Vous dépassez la limite supérieure fixée à 32000"},
        {Numerote, "3 et 4", "-1 et 0", "3 et 4", "Vous dépassez la limite inférieure fixée à 0"},
        {Compteur, "4", "0", "", ""},
        {Nombre, "4", "-40000", "-40000", ""},
        {Nombre, "4", "2,5", "2.5", ""},
        {Nombre, "4", "abc", "4", "« abc » n'est pas un nombre."},
        {Texte, "Paris", "Łódź→x", "Paris", "Le texte contient le caractère « Ł », qui ne peut pas être enregistré."},
        {Texte, "Paris", Soixante, Soixante.left(35), ""},
        {Texte, "Paris", "Zoé", "Zoé", ""},
        {Libre, "Paris", "x→y", "Paris", "Le texte contient le caractère « → », qui ne peut pas être enregistré."},
        {Liste, "Arbitre B", "Arbitre C", "Arbitre C", ""},
        {Liste, "Arbitre B", "Arbitre Z", "Arbitre Z", ""},
        {Liste, "Arbitre B", "Łukasz", "Arbitre B", "Le texte contient le caractère « Ł », qui ne peut pas être "
                                                    "enregistré."},
    };
    // Each case builds its own grid, so no edit state carries over from one case to the next.
    for (const auto& k : cas) {
        SCOPED_TRACE((QString::number(k.col) + u' ' + k.tape).toStdString());
        DialoguesScriptes& d = DialoguesDuTest();
        // The dialog journal is shared across the run, so messages are counted relative to this
        // starting number.
        const int avant = d.nombre(GenreDialogue::Message);
        GrilleSaisie s;
        s.g.definirTexte(k.col, 2, k.avant);
        s.taper(k.col, 2, k.tape);
        // Refused or not, the editor is closed once Enter is handled.
        EXPECT_FALSE(s.g.enEdition());
        EXPECT_EQ(s.g.texte(k.col, 2), k.apres);
        if (k.message.isEmpty()) {
            EXPECT_EQ(d.nombre(GenreDialogue::Message), avant);
            // An accepted entry yields exactly one signal, with the stored text; for example
            // "15062031" logs "3,2=15/06/2031".
            EXPECT_EQ(s.modifiees, QStringList{QStringLiteral("%1,2=%2").arg(k.col).arg(k.apres)});
        } else {
            ASSERT_EQ(d.nombre(GenreDialogue::Message), avant + 1);
            EXPECT_EQ(d.dernier().texte, k.message);
            EXPECT_EQ(d.dernier().icone, Icone::Critique);
            EXPECT_TRUE(s.modifiees.isEmpty());   // the screen hears nothing, so writes nothing
        }
    }
}

// After a refusal the cell takes the next value typed, and the others of the
// grid are left as they were.
TEST(SaisieGrille, ApresUnRefusLaSaisieSuivanteEstPriseSeule)
{
    // Row 1 is refused and row 3 accepted, so the log holds only "2,3=8" (Compteur is column 2).
    GrilleSaisie s;
    s.g.definirTexte(Compteur, 1, QStringLiteral("2"));
    s.g.definirTexte(Compteur, 3, QStringLiteral("7"));
    s.taper(Compteur, 1, QStringLiteral("32001"));
    s.taper(Compteur, 3, QStringLiteral("8"));
    EXPECT_EQ(s.g.texte(Compteur, 1), "2");
    EXPECT_EQ(s.modifiees, QStringList{QStringLiteral("2,3=8")});
}

// Pasted values pass the same check: one refused, nothing is pasted.
TEST(SaisieGrille, UnCollageRefuseNeChangeRien)
{
    GrilleSaisie s;
    s.g.definirTexte(Compteur, 1, QStringLiteral("2"));
    s.g.definirCelluleActive(Compteur, 1);
    // Two rows by two columns, pasted from (Compteur,1): row 1 fills Compteur and Date, and row 2
    // holds 40000, which exceeds 32000 and makes the whole block refused, so Date,1 stays empty.
    QApplication::clipboard()->setText(QStringLiteral("5\t15062031\n40000\t01/01/2000"));
    s.g.coller();
    EXPECT_EQ(DialoguesDuTest().dernier().texte, "Vous dépassez la limite supérieure fixée à 32000");
    EXPECT_EQ(s.g.texte(Compteur, 1), "2");
    EXPECT_EQ(s.g.texte(Date, 1), "");
    // One valid row: both cells are written, and the date is normalised as when typed.
    QApplication::clipboard()->setText(QStringLiteral("5\t15062031"));
    s.g.coller();
    EXPECT_EQ(s.g.texte(Compteur, 1), "5");
    EXPECT_EQ(s.g.texte(Date, 1), "15/06/2031");
}

// A refused value whose box runs events that close the cell's editor (the
// grid refilled, its rows cut, the editor closed) while it is open: when the
// box is answered nothing touches the editor again, the cell keeps what it
// held, nothing is written, and the grid takes what is typed next. The cell
// is left by a click on another cell, by Tab, or by a click on a button
// outside the grid.
TEST(SaisieGrille, UnRefusDontLaBoiteFermeLEditeurLaisseLaGrilleSaine)
{
    // Each entry closes the editor in its own way while the refusal box is up; lignesApres is the
    // row count expected afterwards.
    const struct
    {
        const char* pendant;
        std::function<void(Grille&)> fermer;
        int lignesApres;
    } fermetures[] = {
        {"l'éditeur fermé", [](Grille& g) { g.quitterEdition(false); }, 4},
        {"la grille remplie à nouveau",
         [](Grille& g) {
             // The whole refill runs under one SuspensionAffichage: rows drop to 0, come back to
             // 4, and row 2 gets its "4" again.
             SuspensionAffichage s(g);
             g.definirNombreLignes(0);
             g.definirNombreLignes(4);
             g.definirTexte(Compteur, 2, QStringLiteral("4"));
         },
         4},
        {"la ligne de la cellule ôtée", [](Grille& g) { g.definirNombreLignes(1); }, 1},
    };
    // Three ways of leaving the cell, tried with each closing: nine runs in all.
    enum class Sortie { ClicCellule, Tabulation, ClicBouton };
    for (const auto& f : fermetures)
        for (Sortie sortie : {Sortie::ClicCellule, Sortie::Tabulation, Sortie::ClicBouton}) {
            SCOPED_TRACE(std::string(f.pendant) + " / sortie " + std::to_string(static_cast<int>(sortie)));
            // A new window for each run; the grid, the button and the layout are its children and
            // go with it.
            QWidget fenetre;
            auto* g = new Grille(&fenetre);
            auto* bouton = new QPushButton(QStringLiteral("Enregistrer"), &fenetre);
            auto* v = new QVBoxLayout(&fenetre);
            v->addWidget(g);
            v->addWidget(bouton);
            g->definirNombreLignes(4);
            g->definirNombreColonnes(Libre);
            g->definirSaisie(Compteur, RegleSaisie::compteur());
            g->definirTexte(Compteur, 2, QStringLiteral("4"));
            QStringList modifiees;
            QObject::connect(g, &Grille::celluleModifiee,
                             [&](int c, int l) { modifiees.append(QStringLiteral("%1,%2").arg(c).arg(l)); });
            fenetre.resize(900, 300);
            fenetre.show();
            fenetre.activateWindow();
            QApplication::processEvents();

            DialoguesScriptes& d = DialoguesDuTest();
            // Cleared so that the count checked below starts at 0 for this run.
            d.viderJournal();
            // The scripted box answers Ok and runs f.fermer while it is still showing, before
            // control returns to the grid.
            d.prevoirReponse(Reponse::Ok, [&] { f.fermer(*g); });
            g->definirCelluleActive(Compteur, 2);
            g->setFocus();
            // No Enter: the editor stays open, and only leaving the cell triggers the check.
            FrapperAuClavier(g, QStringLiteral("abc"));
            ASSERT_TRUE(g->enEdition());
            switch (sortie) {
            case Sortie::ClicCellule:
                // Mouse events go to the viewport, so the centre of cell (Texte,1) is mapped from
                // grid coordinates into it.
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                                  g->viewport()->mapFrom(g, g->rectangleCellule(Texte, 1).center()));
                break;
            case Sortie::Tabulation: FrapperAuClavier(g, QStringLiteral("\t")); break;
            case Sortie::ClicBouton: QTest::mouseClick(bouton, Qt::LeftButton); break;
            }
            QApplication::processEvents();

            // Exactly one message: however the cell was left, the check ran only once.
            ASSERT_EQ(d.nombre(GenreDialogue::Message), 1) << d.resume().toStdString();
            EXPECT_EQ(d.dernier().texte, "« abc » n'est pas un nombre.");
            // The scripted answer was used, so the message did come from this refusal.
            EXPECT_TRUE(d.toutRepondu());
            EXPECT_FALSE(g->enEdition());
            EXPECT_EQ(g->nombreLignes(), f.lignesApres);
            // With a single row left, row 2 no longer exists, so its text is checked only when it
            // survives.
            if (f.lignesApres >= 2) {
                EXPECT_EQ(g->texte(Compteur, 2), "4");
            }
            EXPECT_TRUE(modifiees.isEmpty()) << modifiees.join(u' ').toStdString();

            // The grid goes on: the next value typed is taken.
            g->definirCelluleActive(Compteur, 1);
            g->setFocus();
            FrapperAuClavier(g, QStringLiteral("7\r"));
            EXPECT_EQ(g->texte(Compteur, 1), "7");
            EXPECT_EQ(modifiees, QStringList{QStringLiteral("2,1")});
            EXPECT_EQ(d.nombre(GenreDialogue::Message), 1);
        }
}

// The date cell's editor takes slashes as typed, and its calendar writes
// the date chosen.
TEST(SaisieGrille, LaDateSeTapeAvecSesBarresEtSeChoisitAuCalendrier)
{
    GrilleSaisie s;
    s.g.definirCelluleActive(Date, 2);
    s.g.setFocus();
    FrapperAuClavier(&s.g, QStringLiteral("25/06/2031"));
    // After typing, the focus is in the date editor itself, which keeps the slashes as typed.
    auto* e = qobject_cast<EditeurDate*>(QApplication::focusWidget());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->text(), "25/06/2031");
    FrapperAuClavier(&s.g, QStringLiteral("\r"));
    EXPECT_EQ(s.g.texte(Date, 2), "25/06/2031");
}

// DateTapee trims spaces, accepts '-' as a separator and pads the day and month to two digits. It
// returns a null string for an impossible day (29/02 of 2023, which is not a leap year), a year
// outside 1900 to 2100, a two-digit year, seven digits or non-digits.
TEST(SaisieGrille, DatesTapees)
{
    EXPECT_EQ(DateTapee(QStringLiteral(" 5/6/1900 ")), "05/06/1900");
    EXPECT_EQ(DateTapee(QStringLiteral("29-02-2024")), "29/02/2024");
    EXPECT_EQ(DateTapee(QStringLiteral("31/12/2100")), "31/12/2100");
    EXPECT_TRUE(DateTapee(QStringLiteral("29/02/2023")).isNull());
    EXPECT_TRUE(DateTapee(QStringLiteral("31/12/1899")).isNull());
    EXPECT_TRUE(DateTapee(QStringLiteral("15/06/31")).isNull());
    EXPECT_TRUE(DateTapee(QStringLiteral("1506203")).isNull());
    EXPECT_TRUE(DateTapee(QStringLiteral("abc")).isNull());
}
