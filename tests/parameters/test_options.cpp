// The competition options: each control written to Para.XKV as soon as the
// mouse releases it, the draw rule and the boxes of the points scale, the
// number of meetings with its question, the cup stages of each mode, the
// match interval and the club name stored when the window closes.

#include "EssaisParam.h"

#include "core/Options.h"
#include "home/frmForm.h"
#include "matchgrid/jx.h"
#include "support/Declencher.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

namespace {

// Returns the background colour of a line edit, taken from its palette's Base role. The tests
// compare it with the grey (224, 224, 224) of a disabled points box and the yellow (255, 255, 192)
// of an active one.
QColor fond(const QLineEdit* b)
{
    return b->palette().color(QPalette::Base);
}

// The chosen option of a pair is drawn in bold, so the tests follow the selection through this
// flag as well as through the checked state.
bool gras(const QWidget* w)
{
    return w->font().bold();
}

} // namespace

TEST_F(EcranParam, NulsInterditsEcritAussitotEtChangeLesBoites)
{
    creer(1);
    param& p = ouvrir();
    // In a new competition the first draw button is checked, drawn in bold and in red; clicking
    // the other button moves both the bold and the colour.
    ASSERT_TRUE(p.ChkP[0]->isChecked());
    EXPECT_TRUE(gras(p.ChkP[0]));
    EXPECT_EQ(p.ChkP[0]->palette().color(QPalette::WindowText), QColor(255, 0, 0));

    cliquer(p.ChkP[1]);
    // The value is read from the disk copy right after the click: the option is saved without
    // closing the window.
    EXPECT_EQ(c->parametresSurDisque().entier(Parametres::NulsInterdits), 1);
    EXPECT_TRUE(gras(p.ChkP[1]));
    EXPECT_FALSE(gras(p.ChkP[0]));
    EXPECT_EQ(p.ChkP[0]->palette().color(QPalette::WindowText), QColor(Qt::black));
    // With draws forbidden, boxes 2 and 8 of the points scale are disabled and grey, while boxes 1
    // and 4 are enabled and yellow. Box 3 stays yellow, and of the e labels 2 and 9 are disabled
    // while 1 stays enabled.
    for (int i : {2, 8}) {
        EXPECT_FALSE(p.poi[i]->isEnabled()) << i;
        EXPECT_EQ(fond(p.poi[i]), QColor(224, 224, 224)) << i;
    }
    for (int i : {1, 4}) {
        EXPECT_TRUE(p.poi[i]->isEnabled()) << i;
        EXPECT_EQ(fond(p.poi[i]), QColor(255, 255, 192)) << i;
    }
    EXPECT_EQ(fond(p.poi[3]), QColor(255, 255, 192));
    EXPECT_FALSE(p.e[2]->isEnabled());
    EXPECT_FALSE(p.e[9]->isEnabled());
    EXPECT_TRUE(p.e[1]->isEnabled());

    // Clicking back writes 0 and swaps the two sets: box 2 becomes usable again and box 4 turns
    // grey.
    cliquer(p.ChkP[0]);
    EXPECT_EQ(c->parametresSurDisque().entier(Parametres::NulsInterdits), 0);
    EXPECT_TRUE(p.poi[2]->isEnabled());
    EXPECT_FALSE(p.poi[4]->isEnabled());
    EXPECT_EQ(fond(p.poi[4]), QColor(224, 224, 224));
}

TEST_F(EcranParam, ForfaitsEtDemiFinalesEcritsAussitot)
{
    creer(5);
    param& p = ouvrir();
    // In mode 5 the semi-finals box is enabled; the mode table of the cup-stage test shows it
    // disabled in the other modes tried there.
    EXPECT_TRUE(p.ChkDemi->isEnabled());
    cliquer(p.Opf[1]);
    EXPECT_EQ(c->parametresSurDisque().entier(Parametres::ForfaitSansBut), 1);
    EXPECT_TRUE(gras(p.Opf[1]));
    EXPECT_FALSE(gras(p.Opf[0]));
    // The starting state is read first, so the expected disk value is the opposite of whatever the
    // new competition held, not a fixed number.
    const bool auto0 = p.ChkFO->isChecked();
    cliquer(p.ChkFO);
    EXPECT_EQ(c->parametresSurDisque().entier(Parametres::ForfaitAutomatique), auto0 ? 0 : 1);
    const bool demi = p.ChkDemi->isChecked();
    cliquer(p.ChkDemi);
    EXPECT_EQ(c->parametresSurDisque().entier(Parametres::DemiFinalesAuto), demi ? 0 : 1);
}

TEST_F(EcranParam, ReparationsALOuverture)
{
    creer(1);
    // Slots are filled with empty tagged values, a negative integer, a draw value of 2 and an
    // interval of 0 before the window opens.
    c->parametres([](Parametres& p) {
        p[Parametres::ForfaitSansBut] = ValeurBalisee();
        p.fixerEntier(Parametres::ForfaitAutomatique, -3);
        p[Parametres::DemiFinalesAuto] = ValeurBalisee();
        p[Parametres::AllerRetourTour + 2] = ValeurBalisee();
        p.fixerEntier(Parametres::NulsInterdits, 2);   // names no button
        p.fixerEntier(Parametres::PasHoraire, 0);
    });
    param& p = ouvrir();
    // This reads the disk and not the window: opening alone writes the repaired values back. Empty
    // or out-of-range slots become 0, 1, 1 and 0, and an interval of 0 becomes 10.
    const Parametres d = c->parametresSurDisque();
    EXPECT_EQ(d.entier(Parametres::ForfaitSansBut), 0);
    EXPECT_EQ(d.entier(Parametres::ForfaitAutomatique), 1);
    EXPECT_EQ(d.entier(Parametres::DemiFinalesAuto), 1);
    EXPECT_EQ(d.entier(Parametres::AllerRetourTour + 2), 0);
    EXPECT_EQ(d.entier(Parametres::PasHoraire), 10);
    // With value 2 stored, neither draw button is checked.
    EXPECT_FALSE(p.ChkP[0]->isChecked());
    EXPECT_FALSE(p.ChkP[1]->isChecked());
    EXPECT_TRUE(p.Opf[0]->isChecked());
    EXPECT_TRUE(p.ChkFO->isChecked());
    EXPECT_EQ(p.tx[1]->text(), "10");
}

TEST_F(EcranParam, DeuxRencontresApresConfirmation)
{
    creer(1, 2, 4);
    // Two groups of four teams: one meeting gives 4 × 3 / 2 = 6 matches per group, and two
    // meetings give 12.
    ASSERT_EQ(c->nombreMatchs(1), 6);
    param& p = ouvrir();
    ASSERT_TRUE(p.OpR[0]->isChecked());

    // The chosen button again: no question.
    cliquer(p.OpR[0]);
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0);

    // No: one meeting stays, the matches untouched.
    DialoguesDuTest().prevoirReponse(Reponse::Non);
    cliquer(p.OpR[1]);
    // Answering No leaves the first button checked and bold, writes nothing, and leaves the six
    // matches of each group in place.
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    const DialogueAffiche q = DialoguesDuTest().dernier();
    EXPECT_EQ(q.icone, Icone::Exclamation);
    EXPECT_EQ(q.boutons, Boutons::OuiNon);
    EXPECT_EQ(q.boutonParDefaut, 1);
    EXPECT_TRUE(q.texte.contains("les matchs retour vont être ajoutés")) << q.texte.toStdString();
    EXPECT_TRUE(p.OpR[0]->isChecked());
    EXPECT_TRUE(gras(p.OpR[0]));
    EXPECT_EQ(c->parametresSurDisque().entier(Parametres::AllerRetour), 0);
    EXPECT_EQ(c->nombreMatchs(1), 6);

    // Yes: the return legs added to every group.
    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    cliquer(p.OpR[1]);
    EXPECT_TRUE(p.OpR[1]->isChecked());
    EXPECT_TRUE(gras(p.OpR[1]));
    EXPECT_EQ(c->parametresSurDisque().entier(Parametres::AllerRetour), 1);
    EXPECT_EQ(c->nombreMatchs(1), 12);
    EXPECT_EQ(c->nombreMatchs(2), 12);
    // The return legs follow the six first legs, so match 7 puts the away team of match 1 at home.
    // The names are trimmed because they are compared without their padding.
    EXPECT_EQ(c->lireMatch(1, 7).EquipeA.trimmed(), c->lireMatch(1, 1).EquipeB.trimmed());
    // The global modified flag is also raised by the rebuild.
    EXPECT_TRUE(ParametresModifies);

    // Back to one meeting: the question says the return legs go with their
    // results.
    c->match(1, 8, [](FicheMatch& f) { f.ScoreFinalA = "2"; f.ScoreFinalB = "1"; });
    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    cliquer(p.OpR[0]);
    EXPECT_TRUE(DialoguesDuTest().dernier().texte.contains("les matchs retour de chaque groupe vont être supprimés, "
                                                          "avec les scores déjà saisis"));
    EXPECT_EQ(c->nombreMatchs(1), 6);
    EXPECT_EQ(c->parametresSurDisque().entier(Parametres::AllerRetour), 0);
    EXPECT_TRUE(p.OpR[0]->isChecked());
}

TEST_F(EcranParam, ToursAllerRetourSelonLeModeEtLesTours)
{
    // One competition per case: its mode, group and team counts, the expected enabled state of the
    // seven two-leg stage boxes, and whether the semi-finals box is enabled.
    struct Cas
    {
        int mode, groupes, equipes;
        std::array<bool, 7> actifs;
        bool demi;
    };
    // An empty array means all seven boxes are disabled.
    const Cas cas[] = {
        // Mode 6 with 4 cup stages (16 teams): from the quarter-finals on.
        {6, 1, 16, {false, false, false, true, true, true, true}, false},
        {6, 1, 8, {false, false, false, false, true, true, true}, false},
        {4, 1, 16, {}, false},
        {5, 4, 4, {}, true},
        {1, 2, 4, {}, false},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.mode);
        creerDansUnProgrammeNeuf(k.mode, k.groupes, k.equipes);
        if (k.mode == 4 || k.mode == 6) {
            // Sixteen teams make 4 cup stages and eight teams make 3. The enabled boxes are the
            // last NbToursCoupe ones: 7 − 4 = 3 gives boxes 3 to 6, and 7 − 3 = 4 gives boxes 4 to
            // 6.
            EXPECT_EQ(NbToursCoupe, k.equipes == 16 ? 4 : 3);
        }
        param& p = ouvrir();
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(p.ChkCl[i]->isEnabled(), k.actifs[i]) << "ChkCl " << i << " tours " << NbToursCoupe;
        EXPECT_EQ(p.LbCL[0]->isEnabled(), k.mode == 6);
        // The caption is the same in every mode; only the first label depends on mode 6.
        EXPECT_EQ(p.LbCL[1]->text(), "Mode \"Coupe de l'UEFA\"");
        EXPECT_EQ(p.ChkDemi->isEnabled(), k.demi);
        if (k.mode == 6) {
            // A new cup of this mode plays its stages up to the semi-finals
            // in two legs.
            for (int i = 0; i < 7; ++i)
                EXPECT_EQ(p.ChkCl[i]->isChecked(), i <= 4) << i;
            // Box 6 goes from unchecked to checked and box 4 from checked to unchecked. On disk
            // only slots 4 and 5 then hold 0; slots 0 to 3 keep 1 even though their boxes are
            // disabled.
            cliquer(p.ChkCl[6]);
            cliquer(p.ChkCl[4]);
            const Parametres d = c->parametresSurDisque();
            for (int i = 0; i < 7; ++i)
                EXPECT_EQ(d.entier(Parametres::AllerRetourTour + i), i == 4 || i == 5 ? 0 : 1) << i;
        }
        // Each case builds a new program, so the window is closed before the next one opens.
        fermer();
    }
}

TEST_F(EcranParam, PlageHoraireEtNomDuClub)
{
    creer(1);
    // The home window is shown so that its logo label can be checked to take the club name stored
    // on closing.
    frmForm accueil;
    accueil.show();
    struct Cas
    {
        QString club, plage;
        QString clubStocke, plageRelue;
    };
    // Each case types a name and an interval, then gives the stored name and the interval read
    // back. "0", "abc" and "-5" read back as 10, and "7.5" reads back with a decimal comma. The
    // empty-name case keeps "Club Essai" only because the case before it stored that name.
    const Cas cas[] = {
        {"Club Essai", "0", "Club Essai", "10"},
        {"Club Essai", "abc", "Club Essai", "10"},
        {"Club Essai", "-5", "Club Essai", "10"},
        {"Autre Club", "25", "Autre Club", "25"},
        {"Club Essai", "7.5", "Club Essai", "7,5"},
        {"Club Essai", "12,5", "Club Essai", "12,5"},
        // An empty name keeps the stored one; the interval is stored anyway.
        {"", "15", "Club Essai", "15"},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.club.toStdString() + " / " + k.plage.toStdString());
        param& p = ouvrir();
        taper(p.tx[0], k.club);
        taper(p.tx[1], k.plage);
        fermer();
        // The preferences file holds the club name in bytes 20 to 99, encoded in windows-1252 and
        // padded with spaces to 80 bytes.
        const QByteArray prefs = LireFichierJx(c->racine() + "/Pelmaradine.XKV");
        EXPECT_EQ(prefs.mid(20, 80), QByteArray(QStringEncoder("windows-1252").encode(k.clubStocke)).leftJustified(80, ' '));
        EXPECT_EQ(accueil.logo->text(), k.clubStocke);
        // Opening again makes fenetre point at the new window, whose name box shows the stored
        // name.
        EXPECT_EQ(ouvrir().tx[1]->text(), k.plageRelue);
        EXPECT_EQ(fenetre->tx[0]->text(), k.clubStocke);
        fermer();
    }
}

TEST_F(EcranParam, LaPlageHoraireTapeeEstEcriteEnVirguleFlottante)
{
    creer(1);
    // Slots 0 to 16 of a new competition take four bytes each: slot 17
    // starts at byte 68, slot 18 (a 16-bit 0) follows it.
    const QByteArray i15 = QByteArray::fromHex("02000f00");
    const QByteArray i10 = QByteArray::fromHex("02000a00");
    // i15 and i10 are the integer form, with tag bytes 02 00 in front. d64 puts tag bytes 05 00 in
    // front of the eight given bytes.
    const auto d64 = [](const char* hex) { return QByteArray::fromHex("0500") + QByteArray::fromHex(hex); };
    struct Cas
    {
        ValeurBalisee stocke;
        QString tape;
        QByteArray octets;   // slot 17 on disk
        QString relu;        // the box opened again
        bool refuse;
    };
    // Whatever form the stored interval had (integer, 32-bit, double or text), an accepted typed
    // value is written in the d64 form. " 45 min" is read as 45, "0,5" is under one minute and
    // gives 10, and "40000" and "1e9" exceed 32767 and are refused.
    const Cas cas[] = {
        {ValeurBalisee::entier(15), "12,5", d64("0000000000002940"), "12,5", false},
        {ValeurBalisee::entier(15), "7.5", d64("0000000000001e40"), "7,5", false},
        {ValeurBalisee::entier(15), "20", d64("0000000000003440"), "20", false},
        {ValeurBalisee::entier(15), " 45 min", d64("0000000000804640"), "45", false},
        {ValeurBalisee::double64(12.5), "30", d64("0000000000003e40"), "30", false},
        {ValeurBalisee::long32(45), "45", d64("0000000000804640"), "45", false},
        {ValeurBalisee::texte("15"), "15", d64("0000000000002e40"), "15", false},
        // Under one minute, or no number: the integer 10.
        {ValeurBalisee::entier(15), "-5", i10, "10", false},
        {ValeurBalisee::entier(15), "0,5", i10, "10", false},
        {ValeurBalisee::entier(15), "abc", i10, "10", false},
        // Too large: refused with the message, the stored interval kept.
        {ValeurBalisee::entier(15), "40000", i15, "15", true},
        {ValeurBalisee::entier(15), "1e9", i15, "15", true},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.tape.toStdString());
        c->parametres([&](Parametres& p) {
            p[Parametres::PasHoraire] = k.stocke;
            p.fixerEntier(Parametres::AllerRetour, 0);
        });
        // The log is emptied so that the message count checked below belongs to this case alone.
        DialoguesDuTest().viderJournal();
        param& p = ouvrir();
        taper(p.tx[1], k.tape);
        fermer();
        const QByteArray para = octets("Para.XKV");
        // The four bytes after slot 17 must be slot 18 as 02 00 00 00, whichever width slot 17
        // took, so the wider value neither overwrote nor shifted it.
        ASSERT_EQ(para.size(), 1296);
        EXPECT_EQ(para.mid(68, k.octets.size()).toHex(), k.octets.toHex());
        EXPECT_EQ(para.mid(68 + k.octets.size(), 4).toHex(), "02000000");
        const auto messages = DialoguesDuTest().journal(GenreDialogue::Message);
        ASSERT_EQ(messages.size(), k.refuse ? 1 : 0);
        if (k.refuse) {
            EXPECT_EQ(messages.first().icone, Icone::Critique);
            EXPECT_TRUE(messages.first().texte.contains("hors des limites permises (de 1 à 32767 minutes)"))
                << messages.first().texte.toStdString();
        }
        EXPECT_EQ(ouvrir().tx[1]->text(), k.relu);
        fermer();
    }
}

TEST_F(EcranParam, LesHorairesAutomatiquesSuiventLaPlageDesParametres)
{
    creer(1);
    // The match grid's times from 14:00 over four rows, the step question
    // answered with what it offers: the offer, then the times.
    const auto horaires = [] {
        // The grid's button Bt_9 asks for a step, and the test answers with the offered default.
        // That offer is the first item of the returned string, followed by the four times of
        // column 2.
        jx grille;
        grille.afficher();
        Grille& g = *grille.G1;
        g.definirTexte(2, 1, "14:00");
        g.definirCelluleActive(2, 1);
        g.selectionnerBloc(Plage::bloc(2, 1, 2, 4));
        DialoguesDuTest().viderJournal();
        declencher(grille, "Bt_9");
        QStringList l = {DialoguesDuTest().dernier().defaut};
        for (int r = 1; r <= 4; ++r)
            l << g.texte(2, r);
        grille.GrilleModifiee = false;
        return l.join(u' ');
    };
    // A file written before, its interval a 16-bit integer: the grid and the
    // window read the same value.
    c->parametres([](Parametres& p) { p.fixerEntier(Parametres::PasHoraire, 25); });
    // At 25 minutes from 14:00: 14:25, 14:50, 15:15.
    EXPECT_EQ(horaires(), "25 14:00 14:25 14:50 15:15");
    EXPECT_EQ(ouvrir().tx[1]->text(), "25");
    fermer();

    param& p = ouvrir();
    taper(p.tx[1], "12,5");
    fermer();
    EXPECT_EQ(c->parametresSurDisque()[Parametres::PasHoraire], ValeurBalisee::double64(12.5));
    // At 12.5 minutes the exact times 14:12:30 and 14:37:30 show as 14:12 and 14:38, so halves go
    // to the even minute. Reading the interval in the grid does not change the double stored on
    // disk.
    EXPECT_EQ(horaires(), "12,5 14:00 14:12 14:25 14:38");
    EXPECT_EQ(c->parametresSurDisque()[Parametres::PasHoraire], ValeurBalisee::double64(12.5));
    EXPECT_EQ(ouvrir().tx[1]->text(), "12,5");
    fermer();
}

TEST_F(EcranParam, NomDuClubHorsWindows1252Refuse)
{
    creer(1);
    param& p = ouvrir();
    taper(p.tx[0], "Club");
    // The euro sign exists in windows-1252, so it is accepted without a message, and the key A
    // adds "a".
    p.tx[0]->insert(QStringLiteral("€"));   // in the code page
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0);
    QTest::keyClick(p.tx[0], Qt::Key_A);
    // A character the file cannot hold, as an input method gives it.
    QKeyEvent ev(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("ą"));
    QApplication::sendEvent(p.tx[0], &ev);
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    EXPECT_TRUE(DialoguesDuTest().dernier().texte.contains("« ą »"));
    EXPECT_EQ(p.tx[0]->text(), "Club€a");
}
