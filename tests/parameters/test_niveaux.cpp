// Page 1 of the parameters window in mode 3: the level grid GPN, its save,
// the switches of the levels' semi-finals and what they write in the
// level phases, and the doubling of the final phases.

#include "EssaisParam.h"

#include "core/Options.h"
#include "engine/MatchsRetour.h"
#include "core/Erreur.h"
#include "platform/Grille.h"
#include "support/AutreProcessus.h"

#include <cerrno>

namespace {

QByteArray Texte35(const QString& t)
{
    // Labels in a phase file take 35 bytes, in Windows-1252, padded with spaces.
    return VersWindows1252(t).leftJustified(35, ' ');
}

} // namespace

class AgencementNiveaux : public EssaiAgencement
{
protected:
    Grille& ouvrirPage1() { return *EssaiAgencement::ouvrirPage1().GPN; }
    Grille& g() override { return *fenetre->GPN; }

    // `phase` becomes a two-digit file name: 3 gives "Groupe03". n bytes are read from `offset`.
    QByteArray octetsMatch(int phase, int offset, int n = 35)
    {
        return octets(QStringLiteral("Groupe%1").arg(phase, 2, 10, QChar(u'0'))).mid(offset, n);
    }

    // Reads integer `s` of the parameters as stored on disk, not the copy held in memory.
    qint16 slot(int s) { return c->parametresSurDisque().entier(s); }

    void basculer(int niveau, Reponse r)
    {
        DialoguesDuTest().prevoirReponse(r);
        // Level n's semi-final switch is ChkF[n-1]. The planned answer goes to the question the
        // click asks.
        cliquer(fenetre->ChkF[niveau - 1]);
        EXPECT_TRUE(DialoguesDuTest().toutRepondu());
    }
};

TEST_F(AgencementNiveaux, DeuxGroupesDeQuatreLaGrilleDesDeuxNiveaux)
{
    creer(3, 2, 4);
    // Recognisable labels in the level records.
    QByteArray a = octets(QStringLiteral("Agencement du Tournoi"));
    // Records 7 and 8 are taken as 3750 bytes and cells as 25 bytes. For example, r=8, p=1 writes
    // "N2-1" at offset 3750.
    for (int r : {7, 8})
        for (int p = 1; p <= 12; ++p)
            a.replace((r - 1) * 3750 + 25 * (p - 1), 25, QStringLiteral("N%1-%2").arg(r - 6).arg(p).toLatin1().leftJustified(25, ' '));
    c->ecrire(QStringLiteral("Agencement du Tournoi"), a);

    Grille& gr = ouvrirPage1();
    EXPECT_TRUE(gr.isVisible());
    EXPECT_FALSE(fenetre->GPF1->isVisible());
    EXPECT_TRUE(fenetre->bt[7]->isVisible());
    ASSERT_EQ(gr.nombreLignes(), 9);
    ASSERT_EQ(gr.nombreColonnes(), 7);
    // Each row holds teams A and B of one match: (2,2) and (3,2) are match 1, so N1-4 in (3,3) is
    // team B of match 2.
    EXPECT_EQ(gr.texte(2, 2), QStringLiteral("N1-1"));
    EXPECT_EQ(gr.texte(3, 3), QStringLiteral("N1-4"));
    EXPECT_EQ(gr.texte(2, 5), QStringLiteral("N1-5"));
    EXPECT_EQ(gr.texte(3, 9), QStringLiteral("N1-12"));
    EXPECT_EQ(gr.texte(6, 2), QStringLiteral("N2-1"));
    const QStringList numeros1 = {gr.texte(1, 2), gr.texte(1, 3), gr.texte(1, 5), gr.texte(1, 6), gr.texte(1, 8),
                                  gr.texte(1, 9)};
    // Rows 8 and 9 show the placement numbers "3-4" then "1-2", so the placement matches run from
    // last place up.
    EXPECT_EQ(numeros1, (QStringList{"1", "2", "1", "2", "3-4", "1-2"}));
    EXPECT_EQ(gr.texte(5, 9), QStringLiteral("5-6"));
    EXPECT_EQ(gr.texte(5, 8), QStringLiteral("7-8"));
    EXPECT_EQ(gr.texte(2, 4), QStringLiteral("Demi Finale"));
    EXPECT_EQ(gr.texte(6, 7), QStringLiteral("Classement"));
    EXPECT_EQ(gr.texte(0, 1), QStringLiteral("Phase 1"));
    EXPECT_EQ(gr.couleurFond(0, 4), CouleurRVB(255, 255, 192));
    EXPECT_EQ(gr.couleurFond(0, 9), CouleurRVB(192, 255, 255));
    EXPECT_EQ(gr.hauteurLigne(4), 450);
    EXPECT_EQ(gr.hauteurLigne(5), 400);

    // A label dragged within its level, over a header row (refused) and
    // released on the other level: exchanged with the last cell accepted.
    commencerGlisser(2, 2);
    // Dessus2 takes a column and then a row. It accepts only label cells of the level where the
    // drag began.
    EXPECT_TRUE(fenetre->Dessus2(3, 6));
    EXPECT_FALSE(fenetre->Dessus2(3, 7)) << "a header row is locked";
    EXPECT_FALSE(fenetre->Dessus2(1, 6)) << "a number";
    EXPECT_FALSE(fenetre->Dessus2(6, 6)) << "another level";
    // The drop on another level is refused. N1-1 is exchanged with N1-8, the label in the last
    // accepted cell (3,6).
    lacher(6, 6);
    EXPECT_EQ(gr.texte(2, 2), QStringLiteral("N1-8"));
    EXPECT_EQ(gr.texte(3, 6), QStringLiteral("N1-1"));
    EXPECT_EQ(gr.texte(6, 6), QStringLiteral("N2-7"));
    EXPECT_TRUE(fenetre->GPNModifiee);

    // Saved: no warning for the levels.
    DialoguesDuTest().viderJournal();
    cliquer(fenetre->bt[1]);
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0);
    // After the save, position 1 of record 7 holds N1-8, and position 8, cell (3,6), holds N1-1.
    EXPECT_EQ(caseAgencement(7, 1), QByteArray("N1-8").leftJustified(25, ' '));
    EXPECT_EQ(caseAgencement(7, 8), QByteArray("N1-1").leftJustified(25, ' '));
    EXPECT_EQ(caseAgencement(8, 7), QByteArray("N2-7").leftJustified(25, ' '));
    EXPECT_FALSE(fenetre->GPNModifiee);
}

TEST_F(AgencementNiveaux, LaDemiFinaleDUnNiveauSupprimeePuisRetablie)
{
    creer(3, 2, 4);
    ASSERT_EQ(c->parametresSurDisque().entier(Parametres::DemiFinaleNiveau), 0);
    ASSERT_EQ(c->nombreMatchs(3), 6);
    // Two fields are read, at 1331 and 1366, before any switch.
    const QByteArray origineA = octetsMatch(3, 1238 + 93), origineB = octetsMatch(3, 1238 + 128);
    const QByteArray avant = octets(QStringLiteral("Groupe03"));
    Grille& gr = ouvrirPage1();
    // bt[7] shows the Cado panel. There, a ticked ChkF means the level has its semi-final.
    cliquer(fenetre->bt[7]);
    ASSERT_TRUE(fenetre->Cado->isVisible());
    ASSERT_TRUE(fenetre->ChkF[0]->isChecked());
    const QString demi = gr.texte(2, 5);
    ASSERT_FALSE(demi.isEmpty());

    // No: the box shows the stored switch, nothing written.
    basculer(1, Reponse::Non);
    EXPECT_TRUE(fenetre->ChkF[0]->isChecked());
    EXPECT_EQ(octets(QStringLiteral("Groupe03")), avant);

    basculer(1, Reponse::Oui);
    EXPECT_EQ(DialoguesDuTest().dernier().icone, Icone::Exclamation);
    EXPECT_TRUE(DialoguesDuTest().dernier().texte.startsWith(QStringLiteral("\r\nDans le module \"Par groupes\", ")));
    EXPECT_EQ(slot(Parametres::DemiFinaleNiveau), 1);
    // The two 35-byte fields at 1238 and 1273, and the same fields 619 bytes further on, all take
    // the "no semi-final" label.
    for (int offset : {1238, 1273, 1857, 1892})
        EXPECT_EQ(octetsMatch(3, offset), Texte35(QStringLiteral("Pas de 1/2 finale"))) << offset;
    EXPECT_EQ(gr.texte(2, 5), QString());
    EXPECT_EQ(gr.texte(3, 6), QString());
    EXPECT_TRUE(ParametresModifies);
    // Saved while hidden: the level keeps its semi-final labels.
    cliquer(fenetre->bt[1]);
    // Position 5 of record 7 still holds the semi-final label, even though the grid shows it
    // empty.
    EXPECT_EQ(caseAgencement(7, 5), QByteArray(VersWindows1252(demi).leftJustified(25, ' ')));

    basculer(1, Reponse::Oui);
    EXPECT_EQ(slot(Parametres::DemiFinaleNiveau), 0);
    // When the switch is put back, the fields at 1238 and 1273 hold what was read at 1331 and 1366
    // before the first switch.
    EXPECT_EQ(octetsMatch(3, 1238), origineA);
    EXPECT_EQ(octetsMatch(3, 1273), origineB);
    EXPECT_EQ(gr.texte(2, 5), demi);
}

TEST_F(AgencementNiveaux, UneBasculeSansSaPhaseNEcritQueLOption)
{
    creer(3, 2, 4);
    // Level 2's phase cut short, then missing: the phases around it stay.
    const QByteArray p3 = octets(QStringLiteral("Groupe03")), p4 = octets(QStringLiteral("Groupe04"));
    // The level-2 phase is cut to three 619-byte records.
    c->ecrire(QStringLiteral("Groupe04"), p4.left(3 * 619));
    ouvrirPage1();
    basculer(2, Reponse::Oui);
    // Level n's switch is stored at DemiFinaleNiveau + n - 1.
    EXPECT_EQ(slot(Parametres::DemiFinaleNiveau + 1), 1);
    EXPECT_EQ(octets(QStringLiteral("Groupe04")), p4.left(3 * 619));
    EXPECT_EQ(octets(QStringLiteral("Groupe03")), p3);

    QFile::remove(c->fichier(QStringLiteral("Groupe04")));
    basculer(2, Reponse::Oui);
    EXPECT_EQ(slot(Parametres::DemiFinaleNiveau + 1), 0);
    // A missing phase file is not recreated. Only the option changes.
    EXPECT_FALSE(QFile::exists(c->fichier(QStringLiteral("Groupe04"))));
    EXPECT_EQ(octets(QStringLiteral("Groupe03")), p3);
    fermer();
    // Closing restores the phase that was current when the window opened.
    EXPECT_EQ(GroupeCourant, 1) << "the phase current at opening";
}

TEST_F(AgencementNiveaux, NombreDeBlocsSelonLesEquipesDUnGroupe)
{
    const struct
    {
        int equipes, colonnes, niveaux;
    } cas[] = {{5, 11, 2}, {7, 15, 4}, {6, 11, 3}};
    for (const auto& k : cas) {
        creer(3, 2, k.equipes);
        Grille& gr = ouvrirPage1();
        EXPECT_EQ(gr.nombreColonnes(), k.colonnes) << k.equipes;
        EXPECT_EQ(fenetre->NbNiveaux, k.niveaux) << k.equipes;
        const int derniere = 4 * fenetre->NbNiveaux - 1;
        EXPECT_FALSE(gr.texte(derniere, 2).isEmpty()) << k.equipes;
        if (k.colonnes > derniere) {
            EXPECT_TRUE(gr.texte(derniere + 4, 2).isEmpty()) << "the block beyond the levels stays empty";
        }
        fermer();
    }
}

TEST_F(AgencementNiveaux, AuDelaDeVingtCinqGroupesRienNEstEcritApresLaPosition150)
{
    creer(3, 26, 3);
    const QByteArray avant = octets(QStringLiteral("Agencement du Tournoi"));
    Grille& gr = ouvrirPage1();
    EXPECT_TRUE(fenetre->LbPage1->isVisible());
    // The page warns that only 25 groups are handled when there are 26.
    EXPECT_TRUE(fenetre->LbPage1->text().contains(QStringLiteral("25")));
    // Position 150 is team B of placement match 23; the three after it have no place.
    const int G = 26;
    // With G=26, placement match 23 is in column 2*26+4+22=78. Column 79 starts the matches that
    // have no place.
    EXPECT_EQ(gr.texte(3, 2 * G + 4 + 22), TexteUtile(QString::fromLatin1(caseAgencement(7, 150))));
    EXPECT_EQ(gr.texte(2, 2 * G + 4 + 23), QString());
    cliquer(fenetre->bt[1]);
    // Saving leaves the layout file byte for byte as it was.
    EXPECT_EQ(octets(QStringLiteral("Agencement du Tournoi")), avant);
}

TEST_F(AgencementNiveaux, DeuxRencontresDoubleLesPhasesFinalesSeulement)
{
    creer(3, 2, 4);
    const QByteArray groupe1 = octets(QStringLiteral("Groupe01"));
    const QByteArray p3 = octets(QStringLiteral("Groupe03"));
    ASSERT_EQ(c->nombreMatchs(3), 6);
    ASSERT_EQ(c->nombreMatchs(4), 6);
    GroupeCourant = 2;
    // Only the final phases are doubled, and GroupeCourant is put back to 2 afterwards.
    OuvrirGroupe(0);
    DeuxRencontresPH();
    EXPECT_EQ(GroupeCourant, 2);
    EXPECT_EQ(octets(QStringLiteral("Groupe01")), groupe1);
    EXPECT_EQ(c->nombreMatchs(3), 12);
    EXPECT_EQ(c->nombreMatchs(4), 12);
    // The 6 original records stay in front, and the return legs follow as matches 7 to 12.
    EXPECT_EQ(octets(QStringLiteral("Groupe03")).left(6 * 619), p3);
    // The return leg of match 1: its teams the other way round.
    EXPECT_EQ(c->lireMatch(3, 7).EquipeA, c->lireMatch(3, 1).EquipeB);
    // A second call doubles again, from 12 to 24.
    DeuxRencontresPH();
    EXPECT_EQ(c->nombreMatchs(3), 24);
}

TEST_F(AgencementNiveaux, UneDemiFinaleRefuseeParLeDisqueRienNeChange)
{
    // The options file refused, or the level's phase after the option
    // written: the switch, the option and the phase stay as stored.
    for (const char* refuse : {"Para.XKV", "Groupe03"}) {
        SCOPED_TRACE(refuse);
        creer(3, 2, 4);
        Grille& gr = ouvrirPage1();
        cliquer(fenetre->bt[7]);
        const QString demi = gr.texte(2, 5);
        ASSERT_FALSE(demi.isEmpty());
        // The snapshot covers every file of the competition, so any partial write shows up.
        const auto avant = InstantaneCompetition(c->dossier());
        const QString chemin = c->fichier(QString::fromLatin1(refuse));
        // The simulated failure hits only the chosen path, with "no space left". Every other path
        // writes normally.
        FichierSur::PanneSimulee = [chemin](const QString& f) { return f == chemin ? ENOSPC : 0; };
        DialoguesDuTest().viderJournal();
        basculer(1, Reponse::Oui);
        // The question, then one box naming the file and the cause.
        ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 2) << DialoguesDuTest().resume().toStdString();
        const QString texte = DialoguesDuTest().dernier().texte;
        EXPECT_TRUE(texte.contains(chemin + " : " + DescriptionErreurSysteme(ENOSPC))) << texte.toStdString();
        EXPECT_TRUE(texte.contains("n'a pas été enregistré")) << texte.toStdString();
        EXPECT_TRUE(fenetre->ChkF[0]->isChecked());
        // The copy of the parameters in memory is left unchanged as well.
        EXPECT_EQ(TamponParametres.entier(Parametres::DemiFinaleNiveau), 0);
        EXPECT_EQ(gr.texte(2, 5), demi);
        EXPECT_EQ(DifferencesInstantanes(avant, InstantaneCompetition(c->dossier())), QStringList());

        FichierSur::PanneSimulee = nullptr;
        // Once the failure is removed, the same switch goes through. The box is unticked and the
        // option and the phase are written.
        basculer(1, Reponse::Oui);
        EXPECT_FALSE(fenetre->ChkF[0]->isChecked());
        EXPECT_EQ(slot(Parametres::DemiFinaleNiveau), 1);
        EXPECT_EQ(octetsMatch(3, 1238), Texte35(QStringLiteral("Pas de 1/2 finale")));
        fermer();
    }
}
