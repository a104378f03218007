// What the window writes as soon as it is clicked: a write that fails (a
// full disk) is told in one box naming the file and the cause and saying
// the change was not saved; the control then shows what is stored, the
// files stay as they were, and the same click saves once the disk has room.

#include "EssaisParam.h"

#include "core/Erreur.h"
#include "core/Options.h"
#include "core/Etat.h"
#include "support/AutreProcessus.h"

#include <cerrno>
#include <functional>

namespace {

// The system's own wording for a full disk; the failure message must contain it after the file's
// path.
const QString DisquePlein = DescriptionErreurSysteme(ENOSPC);
// The part of the failure message that says the change was not saved.
const QString NonEnregistre = QStringLiteral("n'a pas été enregistré");

// A control of the options written at once, clicked as a user clicks it.
struct CasOption
{
    const char* nom;
    int mode, groupes, equipes;
    // The Para.XKV slot the control writes; avant is the value a new competition holds and apres
    // the value after one click.
    int slot;                  // what it writes in Para.XKV
    int avant, apres;          // the stored value, the value clicked
    std::function<QWidget*(param&)> controle;
    // True when the window shows `valeur` for this option.
    std::function<bool(param&, int valeur)> montre;
};

// Only 1 counts as checked; any other value expects the box to be unchecked.
bool Coche(QCheckBox* c, int valeur)
{
    return c->isChecked() == (valeur == 1);
}

// Each case reaches its apres value with a single click on its control. The last case clicks the
// label of the second tab and checks which cad panel is visible.
const CasOption CasOptions[] = {
    {"les matchs nuls", 1, 2, 4, Parametres::NulsInterdits, 0, 1, [](param& p) { return p.ChkP[1]; },
     [](param& p, int v) {
         // The draw boxes of the points scale follow the option shown.
         return p.ChkP[v]->isChecked() && !p.ChkP[1 - v]->isChecked() && p.poi[2]->isEnabledTo(p.ca[1]) == (v == 0)
                && p.ChkP[v]->font().bold();
     }},
    {"le forfait sans but", 1, 2, 4, Parametres::ForfaitSansBut, 0, 1, [](param& p) { return p.Opf[1]; },
     [](param& p, int v) { return p.Opf[v]->isChecked() && !p.Opf[1 - v]->isChecked() && p.Opf[v]->font().bold(); }},
    {"les forfaits automatiques", 1, 2, 4, Parametres::ForfaitAutomatique, 1, 0, [](param& p) { return p.ChkFO; },
     [](param& p, int v) { return Coche(p.ChkFO, v); }},
    {"les demi-finales automatiques", 5, 4, 4, Parametres::DemiFinalesAuto, 1, 0,
     [](param& p) { return p.ChkDemi; }, [](param& p, int v) { return Coche(p.ChkDemi, v); }},
    {"la finale aller et retour", 6, 1, 16, Parametres::AllerRetourTour + 6, 0, 1,
     [](param& p) { return p.ChkCl[6]; }, [](param& p, int v) { return Coche(p.ChkCl[6], v); }},
    {"l'onglet des phases finales", 1, 2, 4, Parametres::PageParametres, 0, 1, [](param& p) { return p.lbop[1]; },
     [](param& p, int v) { return p.cad[v]->isVisible() && !p.cad[1 - v]->isVisible(); }},
};

} // namespace

TEST_F(EcranParam, UneOptionRefuseeParLeDisqueMontreDeNouveauLaValeurEnregistree)
{
    for (const CasOption& k : CasOptions) {
        SCOPED_TRACE(k.nom);
        creerDansUnProgrammeNeuf(k.mode, k.groupes, k.equipes);
        param& p = ouvrir();
        ASSERT_EQ(c->parametresSurDisque().entier(k.slot), k.avant);
        ASSERT_TRUE(k.montre(p, k.avant));
        ASSERT_TRUE(k.controle(p)->isEnabled());
        // A snapshot of the competition folder before the failing click; afterwards no file may
        // differ from it.
        const auto avant = InstantaneCompetition(c->dossier());

        // While this hook is set, every guarded write fails with ENOSPC; nullptr turns the failure
        // off.
        FichierSur::PanneSimulee = [](const QString&) { return ENOSPC; };
        DialoguesDuTest().viderJournal();
        cliquer(k.controle(p));
        ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1) << DialoguesDuTest().resume().toStdString();
        const QString texte = DialoguesDuTest().dernier().texte;
        EXPECT_TRUE(texte.contains(c->fichier("Para.XKV") + " : " + DisquePlein)) << texte.toStdString();
        EXPECT_TRUE(texte.contains(NonEnregistre)) << texte.toStdString();
        // The message is about the disk alone and does not send the user to check the options.
        EXPECT_FALSE(texte.contains("vérifiez vos paramètres")) << texte.toStdString();
        EXPECT_TRUE(k.montre(p, k.avant));
        // The in-memory buffer keeps the old value too, not only the control on screen.
        EXPECT_EQ(TamponParametres.entier(k.slot), k.avant);
        EXPECT_EQ(DifferencesInstantanes(avant, InstantaneCompetition(c->dossier())), QStringList());

        // Room again: the same click saves.
        FichierSur::PanneSimulee = nullptr;
        DialoguesDuTest().viderJournal();
        // The control shows avant again, so the very same click moves it to apres once more.
        cliquer(k.controle(p));
        EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0) << DialoguesDuTest().resume().toStdString();
        EXPECT_TRUE(k.montre(p, k.apres));
        EXPECT_EQ(c->parametresSurDisque().entier(k.slot), k.apres);
        fermer();
    }
}

TEST_F(EcranParam, DeuxRencontresRefuseesParLeDisqueRienNEstAjoute)
{
    // The second group's file, or the options after both groups: the
    // groups already rebuilt get their matches back.
    const struct
    {
        const char* nom;
        QString fichier;
    } cas[] = {{"le second groupe", "Groupe" + NumeroPhase(2)}, {"les options", "Para.XKV"}};
    for (const auto& k : cas) {
        SCOPED_TRACE(k.nom);
        creer(1, 2, 4);
        param& p = ouvrir();
        ASSERT_EQ(c->nombreMatchs(1), 6);
        const auto avant = InstantaneCompetition(c->dossier());
        const QString refuse = c->fichier(k.fichier);
        // Only the named path fails; every other write returns 0 and succeeds.
        FichierSur::PanneSimulee = [refuse](const QString& chemin) { return chemin == refuse ? ENOSPC : 0; };
        DialoguesDuTest().viderJournal();
        DialoguesDuTest().prevoirReponse(Reponse::Oui);
        cliquer(p.OpR[1]);

        // The question, then one box.
        ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 2) << DialoguesDuTest().resume().toStdString();
        const QString texte = DialoguesDuTest().dernier().texte;
        EXPECT_TRUE(texte.contains(refuse + " : " + DisquePlein)) << texte.toStdString();
        EXPECT_TRUE(texte.contains(NonEnregistre)) << texte.toStdString();
        EXPECT_TRUE(p.OpR[0]->isChecked());
        EXPECT_FALSE(p.OpR[1]->isChecked());
        EXPECT_TRUE(p.OpR[0]->font().bold());
        EXPECT_EQ(TamponParametres.entier(Parametres::AllerRetour), 0);
        EXPECT_EQ(DifferencesInstantanes(avant, InstantaneCompetition(c->dossier())), QStringList());

        FichierSur::PanneSimulee = nullptr;
        DialoguesDuTest().viderJournal();
        DialoguesDuTest().prevoirReponse(Reponse::Oui);
        cliquer(p.OpR[1]);
        // On the retry only the question appears, and both groups reach 12 matches.
        EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1) << DialoguesDuTest().resume().toStdString();
        EXPECT_TRUE(p.OpR[1]->isChecked());
        EXPECT_EQ(c->parametresSurDisque().entier(Parametres::AllerRetour), 1);
        EXPECT_EQ(c->nombreMatchs(1), 12);
        EXPECT_EQ(c->nombreMatchs(2), 12);
        fermer();
    }
}

TEST_F(EcranParam, OptionsParDefautRefuseesParLeDisqueLesOptionsEnregistreesRestent)
{
    const struct
    {
        const char* nom;
        std::function<void(param&)> geste;
    } gestes[] = {
        {"Ctrl + Maj + F12", [](param& p) { ctrlMajF12(&p); }},
        {"le bouton des valeurs par défaut", [](param& p) { cliquer(p.xpButton1); }},
    };
    for (const auto& g : gestes) {
        SCOPED_TRACE(g.nom);
        creer(1);
        c->parametres([](Parametres& p) {
            p.fixerEntier(Parametres::NulsInterdits, 1);
            p.fixerEntier(Parametres::ForfaitSansBut, 1);
        });
        param& p = ouvrir();
        taper(p.poi[0], "5");
        ASSERT_TRUE(p.ChkP[1]->isChecked());
        const auto avant = InstantaneCompetition(c->dossier());

        FichierSur::PanneSimulee = [](const QString&) { return ENOSPC; };
        DialoguesDuTest().viderJournal();
        g.geste(p);
        ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1) << DialoguesDuTest().resume().toStdString();
        const QString texte = DialoguesDuTest().dernier().texte;
        EXPECT_TRUE(texte.contains(DisquePlein)) << texte.toStdString();
        // This message names the competition folder rather than a single file, together with the
        // cause.
        EXPECT_TRUE(texte.contains(c->dossier())) << texte.toStdString();
        EXPECT_TRUE(texte.contains(NonEnregistre)) << texte.toStdString();
        EXPECT_TRUE(p.ChkP[1]->isChecked());
        EXPECT_TRUE(p.Opf[1]->isChecked());
        EXPECT_EQ(TamponParametres.entier(Parametres::NulsInterdits), 1);
        EXPECT_EQ(TamponParametres.entier(Parametres::ForfaitSansBut), 1);
        EXPECT_EQ(DifferencesInstantanes(avant, InstantaneCompetition(c->dossier())), QStringList());

        FichierSur::PanneSimulee = nullptr;
        DialoguesDuTest().viderJournal();
        g.geste(p);
        EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0) << DialoguesDuTest().resume().toStdString();
        // Once the disk has room, the same gesture brings back the default draw and forfeit
        // buttons, both stored as 0.
        EXPECT_TRUE(p.ChkP[0]->isChecked());
        EXPECT_TRUE(p.Opf[0]->isChecked());
        EXPECT_EQ(c->parametresSurDisque().entier(Parametres::NulsInterdits), 0);
        EXPECT_EQ(c->parametresSurDisque().entier(Parametres::ForfaitSansBut), 0);
        fermer();
    }
}
