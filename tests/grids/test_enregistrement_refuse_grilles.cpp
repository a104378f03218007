// The commands of the custom grid « Ordre des matchs » and of the free
// phases' window that save before they go on (another screen, a refill,
// another phase, the closing), run while the disk refuses every write into
// the competition: the question answered Oui, the save fails and says so,
// and the command stops with the typed values still shown and still to be
// saved; the closing offers to stay. Once the disk takes writes again, a
// save puts them on the disk.

#include "EssaisGrilles.h"

#include "core/FichierSur.h"
#include "grids/MatchsPerso.h"
#include "grids/Ph_Libre.h"
#include "grids/perso.h"
#include "platform/FermetureRefusee.h"
#include "support/ContenuDossier.h"
#include "support/EcranFactice.h"

#include <QDirIterator>

#include <cerrno>

namespace {

const QString QuestionEnregistrer =
    QStringLiteral("Des changements n'ont pas été validés.\r\nVoulez-vous les enregistrer ?");

QStringList Textes(GenreDialogue genre = GenreDialogue::Message)
{
    QStringList l;
    for (const DialogueAffiche& d : DialoguesDuTest().journal(genre))
        l << d.texte;
    return l;
}

FicheMatch Origines(int numero, const QString& a, const QString& b)
{
    FicheMatch f;
    f.NumeroMatch() = static_cast<qint16>(numero);
    f.OrigineA = a;
    f.OrigineB = b;
    f.Places = QStringLiteral("Sans objet");
    return f;
}

} // namespace

class EnregistrementRefuseGrilles : public EssaiGrilles
{
protected:
    std::unique_ptr<perso> grillePerso;
    std::unique_ptr<Ph_Libre> phases;

    void fermerFenetres() override
    {
        FichierSur::PanneSimulee = nullptr;
        // The windows go without their questions.
        for (QWidget* w : {static_cast<QWidget*>(grillePerso.get()), static_cast<QWidget*>(phases.get())})
            if (w)
                w->hide();
        grillePerso.reset();
        phases.reset();
    }

    void disquePlein()
    {
        const QString dossier = c->dossier();
        FichierSur::PanneSimulee = [dossier](const QString& chemin) {
            return chemin.startsWith(dossier + u'/') ? ENOSPC : 0;
        };
    }

    template <class F> void montrer(F& f)
    {
        f.show();
        f.activateWindow();
        (void)QTest::qWaitForWindowActive(&f);
        DialoguesDuTest().viderJournal();
    }
};

// The custom grid: a score typed, then each button that asks first, then
// the closing, with the disk full. Nothing opens, the score stays shown,
// nothing reaches the disk; the closing offers to stay, and staying keeps
// the window with the score; once the disk takes writes the save puts the
// score there.
TEST_F(EnregistrementRefuseGrilles, LaGrillePersonnelleGardeCeQuiAEteTape)
{
    creer(1, 2, 4);
    std::vector<std::unique_ptr<EcranFactice>> ecrans;
    for (const char* nom : {"Requete", "Buteurs2", "FCLASS"})
        ecrans.push_back(std::make_unique<EcranFactice>(QString::fromUtf8(nom)));
    grillePerso = std::make_unique<perso>();
    montrer(*grillePerso);
    Grille& g = *grillePerso->G1;
    taper(g, ColPerso::ScoreFinalA, 3, QStringLiteral("7"));
    ASSERT_EQ(g.texte(ColPerso::ScoreFinalA, 3), "7");
    ASSERT_TRUE(grillePerso->Modifie);
    const auto avant = ContenuCompetition(c->dossier());
    disquePlein();

    for (int bouton : {6, 11, 12, 14}) {
        SCOPED_TRACE(bouton);
        ASSERT_TRUE(grillePerso->bt[bouton]->isEnabled());
        DialoguesDuTest().viderJournal();
        DialoguesDuTest().prevoirReponse(Reponse::Oui);
        cliquer(grillePerso->bt[bouton]);
        QApplication::processEvents();
        const QStringList vus = Textes();
        ASSERT_GE(vus.size(), 2) << qPrintable(DialoguesDuTest().resume());
        EXPECT_EQ(vus[0], QuestionEnregistrer);
        EXPECT_TRUE(vus[1].contains(QStringLiteral("le disque est plein"))) << qPrintable(vus[1]);
        EXPECT_EQ(g.texte(ColPerso::ScoreFinalA, 3), "7");
        EXPECT_TRUE(grillePerso->Modifie);
        for (const auto& e : ecrans)
            EXPECT_EQ(e->ouvertures, 0);
    }

    // The closing: the save fails, the user stays.
    DialoguesDuTest().viderJournal();
    DialoguesDuTest().prevoirReponses({Reponse::Oui, Reponse::Ok, ReponseRester});
    grillePerso->close();
    QApplication::processEvents();
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 3) << qPrintable(DialoguesDuTest().resume());
    EXPECT_EQ(DialoguesDuTest().journal(GenreDialogue::Message)[2].legendes,
              (QStringList{LegendeFermerSansEnregistrer, LegendeRester}));
    EXPECT_TRUE(grillePerso->isVisible());
    EXPECT_EQ(g.texte(ColPerso::ScoreFinalA, 3), "7");
    EXPECT_TRUE(grillePerso->Modifie);
    EXPECT_TRUE(ContenuCompetition(c->dossier()) == avant);

    // The disk takes writes again: the closing's Oui saves.
    FichierSur::PanneSimulee = nullptr;
    DialoguesDuTest().viderJournal();
    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    const int ligne = 3;
    const QString equipeA = g.texte(ColPerso::EquipeA, ligne);
    grillePerso->close();
    EXPECT_FALSE(grillePerso->isVisible());
    bool trouve = false;
    for (int p = 1; p <= 2; ++p)
        for (int r = 1; r <= c->nombreMatchs(p); ++r) {
            const FicheMatch f = c->lireMatch(p, r);
            if (TexteUtile(f.EquipeA) == TexteUtile(equipeA) && TexteUtile(f.ScoreFinalA) == "7")
                trouve = true;
        }
    EXPECT_TRUE(trouve);
}

// The free phases' window: an origin typed in the first phase, then another
// phase chosen, then the closing, with the disk full. The first phase stays
// shown with the origin; the closing offers to stay. Once the disk takes
// writes the closing's Oui saves it.
TEST_F(EnregistrementRefuseGrilles, LesPhasesLibresGardentCeQuiAEteTape)
{
    creer(7, 4, 5,
          {{"Demies", {Origines(1, "1° Gr 1", "2° Gr 2"), Origines(2, "1° Gr 2", "2° Gr 1")}},
           {"Finale", {Origines(1, "V - 1", "V - 2")}}});
    phases = std::make_unique<Ph_Libre>();
    montrer(*phases);
    Grille& g1 = *phases->G1;
    Grille& g2 = *phases->G2;
    ASSERT_EQ(g2.nombreLignes(), 2);
    ASSERT_EQ(phases->PhaseCourante, 1);
    taper(g1, 3, 1, QStringLiteral("1gr3"));
    ASSERT_EQ(g1.texte(3, 1), "1° Gr 3");
    ASSERT_TRUE(phases->MatchsModifies);
    const auto avant = ContenuCompetition(c->dossier());
    disquePlein();

    // Another phase: the first stays, with what was typed.
    DialoguesDuTest().viderJournal();
    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    cliquerCellule(g2, 1, 2);
    QApplication::processEvents();
    const QStringList vus = Textes();
    ASSERT_GE(vus.size(), 2) << qPrintable(DialoguesDuTest().resume());
    EXPECT_TRUE(vus[0].startsWith(QStringLiteral("Des changements n'ont pas été validés dans la phase n° 1")));
    EXPECT_TRUE(vus.last().contains(QStringLiteral("le disque est plein"))) << qPrintable(vus.last());
    EXPECT_EQ(phases->PhaseCourante, 1);
    EXPECT_EQ(g2.ligneActive(), 1);
    EXPECT_EQ(g1.texte(3, 1), "1° Gr 3");
    EXPECT_TRUE(phases->MatchsModifies);
    EXPECT_TRUE(ContenuCompetition(c->dossier()) == avant);

    // The closing: the save fails, the user stays.
    DialoguesDuTest().viderJournal();
    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    phases->close();
    QApplication::processEvents();
    const QVector<DialogueAffiche> boites = DialoguesDuTest().journal(GenreDialogue::Message);
    ASSERT_FALSE(boites.isEmpty());
    EXPECT_EQ(boites.last().legendes, (QStringList{LegendeFermerSansEnregistrer, LegendeRester}))
        << qPrintable(DialoguesDuTest().resume());
    EXPECT_TRUE(phases->isVisible());
    EXPECT_EQ(g1.texte(3, 1), "1° Gr 3");
    EXPECT_TRUE(phases->MatchsModifies);
    EXPECT_TRUE(ContenuCompetition(c->dossier()) == avant);

    // The disk takes writes again: the closing's Oui saves.
    FichierSur::PanneSimulee = nullptr;
    DialoguesDuTest().viderJournal();
    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    phases->close();
    EXPECT_FALSE(phases->isVisible());
    EXPECT_EQ(TexteUtile(c->lireMatch(5, 1).OrigineA), "1° Gr 3");
}
