#include "platform/ChoixDate.h"
#include "platform/OutilsGrille.h"
#include "support/DialoguesScriptes.h"

#include <QDate>
#include <QWidget>

#include <gtest/gtest.h>

TEST(ChoixDate, LaGrilleEtLaCelluleSontTransmisesAuCalendrier)
{
    Grille g;
    g.definirNombreColonnes(5);
    g.definirNombreLignes(8);
    int ouvertures = 0;
    int colonneVue = 0, ligneVue = 0;
    InstallerCalendrier([&] {
        ++ouvertures;
        colonneVue = GrilleCourante->colonneActive();
        ligneVue = GrilleCourante->ligneActive();
    });
    OuvrirCalendrier(&g, 3, 6, true, true, false, true, QStringLiteral("05/03/2007"));
    EXPECT_EQ(ouvertures, 1);
    EXPECT_EQ(colonneVue, 3);
    EXPECT_EQ(ligneVue, 6);
    EXPECT_EQ(CalendrierColonne, 3);
    EXPECT_EQ(CalendrierLigne, 6);
    EXPECT_TRUE(CalendrierDateLongue);
    EXPECT_FALSE(CalendrierRappel);
    EXPECT_TRUE(CalendrierSansEcriture);
    EXPECT_EQ(CalendrierDateInitiale, QStringLiteral("05/03/2007"));

    // Without activation the grid's active cell stays.
    OuvrirCalendrier(&g, 1, 2, false, false, true, false, QString());
    EXPECT_EQ(g.colonneActive(), 3);
    EXPECT_EQ(CalendrierColonne, 1);
    EXPECT_TRUE(CalendrierRappel);

    InstallerCalendrier({});
    GrilleCourante = nullptr;
}

// A window with the call-back the date picker runs after a choice.
class FenetreRappel : public QWidget
{
    Q_OBJECT
public:
    int rappels = 0;
public slots:
    void chgSpr() { ++rappels; }
};

// Until the date picker window exists, the platform's French calendar works
// on the same hand-over.
TEST(ChoixDate, LeCalendrierDeLaPlateformeEcritLaDateChoisie)
{
    InstallerCalendrier({});
    FenetreRappel fenetre;
    auto* g = new Grille(&fenetre);
    g->definirNombreColonnes(10);
    g->definirNombreLignes(4);
    g->definirTexte(10, 2, QStringLiteral("ancienne"));
    DialoguesScriptes& d = DialoguesDuTest();

    struct Cas
    {
        QString initiale;          // the cell's text
        std::optional<QDate> choix;
        bool longue, sansEcriture, rappel;
        QString ouvertSur;         // the day the calendar opens on
        QString cellule;           // the cell afterwards
        int rappels;
    };
    const QString aujourdhui = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QVector<Cas> cas = {
        {"05/03/2007", QDate(2007, 3, 12), false, false, true, "05/03/2007", "12/03/2007", 1},
        {"5/3/07", QDate(2008, 1, 1), false, false, false, "05/03/2007", "01/01/2008", 0},
        {"", QDate(2007, 3, 5), true, false, false, aujourdhui, "lundi 05 mars 2007", 0},
        {"pas une date", std::nullopt, false, false, true, aujourdhui, "pas une date", 0},
        {"05/03/2007", QDate(2009, 6, 1), false, true, true, "05/03/2007", "05/03/2007", 1},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.initiale.toStdString());
        fenetre.rappels = 0;
        g->definirTexte(10, 2, k.initiale);
        d.viderJournal();
        d.prevoirDate(k.choix);
        OuvrirCalendrier(g, 10, 2, k.longue, true, k.rappel, k.sansEcriture, k.initiale);
        ASSERT_EQ(d.nombre(GenreDialogue::Date), 1);
        EXPECT_EQ(d.dernier().titre, "Calendrier");
        EXPECT_EQ(d.dernier().defaut, k.ouvertSur);
        EXPECT_EQ(g->texte(10, 2), k.cellule);
        EXPECT_EQ(fenetre.rappels, k.rappels);
        if (k.choix) {
            EXPECT_EQ(CalendrierDateChoisie, k.choix->toString(QStringLiteral("dd/MM/yyyy")));
        }
    }
    GrilleCourante = nullptr;
}

#include "test_choix_date.moc"
