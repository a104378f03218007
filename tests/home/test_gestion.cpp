// The file operations panel: copy, move, rename, duplicate and delete a
// competition folder on a real tree, with the panel's messages.

#include "core/Competition.h"
#include "core/Etat.h"
#include "core/FichierSur.h"
#include "core/Fichiers.h"
#include "core/Textes.h"
#include "home/Accueil.h"
#include "home/Competitions.h"
#include "home/frmForm.h"
#include "platform/ListeDossiers.h"
#include "support/Clavier.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocalServer>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <cerrno>

namespace {

// A click on an option, on its round mark.
void Choisir(QRadioButton* o)
{
    Cliquer(o, QPoint(8, o->height() / 2));
}

// A folder of competitions holding "Alpha" (with a sub-folder and its own
// files) and "Beta", the main window open on Alpha, and a pristine copy of
// Alpha to compare with.
struct Gestion
{
    Gestion()
    {
        alpha = i.creerCompetition(QStringLiteral("Alpha~KVX"), 6);
        EcrireFichier(alpha + QStringLiteral("/Lettres/convocation.rtf"), "{\\rtf1 Bonjour}");
        EcrireFichier(alpha + QStringLiteral("/LesClubs"), QByteArray(1334, 'c'));
        i.creerCompetition(QStringLiteral("Beta~KVX"));
        i.demarrer();
        f = i.ouvrirFenetre();
        // What the opening wrote is part of Alpha now: the copy to compare
        // with is taken after it.
        modele = i.autre() + QStringLiteral("/Modele");
        EXPECT_EQ(CopierCompetition(alpha, modele), QString());
        DialoguesDuTest().viderJournal();
    }

    // "Gérer" on the selected competition, then an operation.
    void gerer(int op)
    {
        Cliquer(f->bt[3]);
        EXPECT_TRUE(f->CadCop->isVisibleTo(f.get()));
        Choisir(f->OpS[op]);
        EXPECT_TRUE(f->OpS[op]->isChecked());
    }

    Installation i;
    QString alpha;
    QString modele;
    std::unique_ptr<frmForm> f;
};

} // namespace

TEST(Gestion, LePanneauSOuvreSurLaCompetitionEtRefuseLaMemeDestination)
{
    Gestion g;
    g.gerer(0);
    EXPECT_EQ(g.f->Repe[0]->path(), g.alpha);
    EXPECT_EQ(g.f->Repe[1]->path(), g.i.competitions());
    EXPECT_EQ(g.f->LbCh->text(), g.i.competitions());
    EXPECT_EQ(g.f->LbTi->text(), QStringLiteral("Alpha"));
    EXPECT_EQ(g.f->TxS->text(), QStringLiteral("Alpha"));
    EXPECT_EQ(g.f->Lbn->text(), QStringLiteral("Copier"));
    EXPECT_EQ(g.f->xpb->text(), QStringLiteral("Appliquer\nCopier"));
    EXPECT_EQ(g.f->LbS->text(), QStringLiteral("Impossible de copier. L'origine et la destination sont identiques."));
    EXPECT_FALSE(g.f->xpb->isEnabled());
    EXPECT_TRUE(g.f->lbv[1]->isVisibleTo(g.f.get()));

    // Rename, duplicate and delete hide the destination; the name box is
    // open for the first two only.
    for (int op : {2, 3, 4}) {
        Choisir(g.f->OpS[op]);
        EXPECT_FALSE(g.f->Repe[1]->isVisibleTo(g.f.get())) << op;
        EXPECT_FALSE(g.f->lbv[1]->isVisibleTo(g.f.get())) << op;
        EXPECT_EQ(g.f->TxS->isEnabled(), op != 4) << op;
        EXPECT_TRUE(g.f->xpb->isEnabled()) << op;
    }
    EXPECT_EQ(g.f->LbS->text(),
              QStringLiteral("La compétittion sélectionnée ou le dossier (et tous ses sous/dossiers) va être supprimé. "));

    // A plain folder as origin: every operation but delete refuses.
    g.f->Repe[0]->setPath(g.i.autre());
    Choisir(g.f->OpS[2]);
    EXPECT_EQ(g.f->LbS->text(),
              QStringLiteral("Sélectionnez dans \"Origine\" une compétition valable.  (Avec l'extension \"~KVX\")"));
    EXPECT_FALSE(g.f->xpb->isEnabled());
    EXPECT_EQ(g.f->LbTi->text(), QStringLiteral("Sélectionnez une compétition.  (Liste \"Origine\")"));
    Choisir(g.f->OpS[4]);
    EXPECT_TRUE(g.f->xpb->isEnabled());

    // A competition as destination folder.
    g.f->Repe[0]->setPath(g.alpha);
    Choisir(g.f->OpS[0]);
    g.f->Repe[1]->setPath(g.i.dansCompetitions(QStringLiteral("Beta~KVX")));
    EXPECT_EQ(g.f->LbS->text(),
              QStringLiteral("la destination ne peut pas être une compétition.  (Avec l'extension \"~KVX\")"));
    EXPECT_FALSE(g.f->xpb->isEnabled());

    // The help button and the close picture.
    Cliquer(g.f->XpC);
    EXPECT_EQ(DialoguesDuTest().dernier().contexteAide, 94);
    Cliquer(g.f->Btim[2]);
    EXPECT_FALSE(g.f->CadCop->isVisibleTo(g.f.get()));
}

TEST(Gestion, CopierDansUnAutreDossierPuisRemplacerUneCompetitionExistante)
{
    Gestion g;
    PoserVerrou(g.i.dansCompetitions(QStringLiteral("Beta~KVX")));   // not Alpha: the lock of another one
    g.gerer(0);
    g.f->Repe[1]->setPath(g.i.autre());
    EXPECT_EQ(g.f->LbCh->text(), g.i.autre());
    EXPECT_TRUE(g.f->xpb->isEnabled());
    Cliquer(g.f->xpb);
    const QString copie = g.i.autre() + QStringLiteral("/Alpha~KVX");
    EXPECT_TRUE(ArborescencesIdentiques(g.modele, copie));
    EXPECT_TRUE(ArborescencesIdentiques(g.modele, g.alpha));
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0) << DialoguesDuTest().resume().toStdString();
    // The main list opens the competition of that name again.
    EXPECT_EQ(DossierCompetition, QStringLiteral("Alpha~KVX"));

    // Again onto the copy, which meanwhile got a file of its own: warned,
    // then replaced as a whole.
    EcrireFichier(copie + QStringLiteral("/Ancien.txt"), "ancien");
    EcrireFichier(copie + QStringLiteral("/Lettres/convocation.rtf"), "autre");
    DialoguesDuTest().prevoirReponse(Reponse::Annuler);
    g.gerer(0);
    g.f->Repe[1]->setPath(g.i.autre());
    Cliquer(g.f->xpb);
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    EXPECT_EQ(DialoguesDuTest().dernier().texte,
              QStringLiteral("Un Tournoi du même nom existe déjà dans la destination.") + CRLF + CRLF
                  + QStringLiteral("Il sera remplacé (écrasé) lors de la copie ou du déplacement.") + CRLF);
    EXPECT_EQ(DialoguesDuTest().dernier().boutons, Boutons::OkAnnuler);
    EXPECT_TRUE(QFileInfo::exists(copie + QStringLiteral("/Ancien.txt")));

    DialoguesDuTest().prevoirReponse(Reponse::Ok);
    g.gerer(0);
    g.f->Repe[1]->setPath(g.i.autre());
    Cliquer(g.f->xpb);
    EXPECT_TRUE(ArborescencesIdentiques(g.modele, copie));
    EXPECT_FALSE(QFileInfo::exists(copie + QStringLiteral("/Ancien.txt")));
    // No scratch folder is left beside it.
    EXPECT_EQ(QDir(g.i.autre()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("Alpha~KVX"), QStringLiteral("Modele")}));
}

TEST(Gestion, DeplacerVersUnDossierQuiNExistePas)
{
    Gestion g;
    const QString cible = g.i.autre() + QStringLiteral("/Archives/2024");
    g.gerer(1);
    EXPECT_EQ(g.f->LbS->text(), QStringLiteral("Impossible de déplacer. L'origine et la destination sont identiques."));
    g.f->LbCh->setText(cible);
    EXPECT_TRUE(g.f->xpb->isEnabled());

    // No: nothing happens, the files stay open.
    DialoguesDuTest().prevoirReponse(Reponse::Non);
    Cliquer(g.f->xpb);
    EXPECT_EQ(DialoguesDuTest().dernier().texte, QStringLiteral("Le dossier ") + cible
                                                     + QStringLiteral(" n'existe pas.") + CRLF + CRLF
                                                     + QStringLiteral("Voulez-vous le créer ?"));
    EXPECT_EQ(DialoguesDuTest().dernier().boutons, Boutons::OuiNon);
    EXPECT_FALSE(QFileInfo::exists(cible));
    EXPECT_TRUE(QFileInfo::exists(g.alpha));
    EXPECT_TRUE(Fichiers::EstOuvert(NumeroFichier::Points));

    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    g.f->LbCh->setText(cible);
    Cliquer(g.f->xpb);
    EXPECT_TRUE(ArborescencesIdentiques(g.modele, cible + QStringLiteral("/Alpha~KVX")));
    EXPECT_FALSE(QFileInfo::exists(g.alpha));
    // The origin list went up to the folder that held it; the main list
    // now shows only Beta, which is opened.
    EXPECT_EQ(g.f->Repe[0]->path(), g.i.competitions());
    EXPECT_EQ(Entrees(g.f->fichier), QStringList{QStringLiteral("Beta")});
    EXPECT_EQ(DossierCompetition, QStringLiteral("Beta~KVX"));
}

TEST(Gestion, RenommerEtDupliquerRefusentUnNomDejaPris)
{
    Gestion g;
    for (int op : {2, 3}) {
        DialoguesDuTest().viderJournal();
        g.gerer(op);
        // The name left as it is: already there.
        Cliquer(g.f->xpb);
        ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1) << op;
        EXPECT_EQ(DialoguesDuTest().dernier().texte, QStringLiteral("Un Tournoi du même nom existe déjà,") + CRLF + CRLF
                                                         + QStringLiteral("Modifiez le nom de la compétition ci-dessous svp.")
                                                         + CRLF);
        EXPECT_EQ(DialoguesDuTest().dernier().icone, Icone::Critique);
        // Another competition's name in another case: the same folder.
        g.f->TxS->setText(QStringLiteral("BETA"));
        Cliquer(g.f->xpb);
        EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 2) << op;
        EXPECT_TRUE(ArborescencesIdentiques(g.modele, g.alpha));
    }

    // Duplicate under a new name.
    g.f->TxS->setText(QStringLiteral("  Alpha bis "));
    Cliquer(g.f->xpb);
    const QString bis = g.i.dansCompetitions(QStringLiteral("Alpha bis~KVX"));
    EXPECT_TRUE(ArborescencesIdentiques(g.modele, bis));
    EXPECT_TRUE(ArborescencesIdentiques(g.modele, g.alpha));
    EXPECT_EQ(DossierCompetition, QStringLiteral("Alpha bis~KVX"));

    // Rename it.
    DialoguesDuTest().viderJournal();
    g.gerer(2);
    g.f->TxS->setText(QStringLiteral("Coupe d'hiver"));
    const int ouvertures = g.f->nombreOuvertures();
    Cliquer(g.f->xpb);
    // The list is refilled and the renamed competition opened, once.
    EXPECT_EQ(g.f->nombreOuvertures(), ouvertures + 1);
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0) << DialoguesDuTest().resume().toStdString();
    EXPECT_FALSE(QFileInfo::exists(bis));
    EXPECT_TRUE(ArborescencesIdentiques(g.modele, g.i.dansCompetitions(QStringLiteral("Coupe d'hiver~KVX"))));
    EXPECT_EQ(Entrees(g.f->fichier),
              (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Coupe d'hiver")}));
    EXPECT_EQ(DossierCompetition, QStringLiteral("Coupe d'hiver~KVX"));
}

TEST(Gestion, UnNomVideOuInterditEstRefuseAvantToutTravail)
{
    Gestion g;
    struct Cas
    {
        QString nom;
        QString debut;
    };
    for (const Cas& c : {Cas{QString(), QStringLiteral("Veuillez inscrire")}, Cas{QStringLiteral("   "), QStringLiteral("Veuillez inscrire")},
                         Cas{QStringLiteral("~kvx"), QStringLiteral("Veuillez inscrire")},
                         Cas{QStringLiteral("."), QStringLiteral("Le nom d'une compétition ne peut pas commencer")},
                         Cas{QStringLiteral(".."), QStringLiteral("Le nom d'une compétition ne peut pas commencer")},
                         Cas{QStringLiteral("../Alpha"), QStringLiteral("le signe \"/\"")},
                         Cas{QStringLiteral("Coupe (2024)"), QStringLiteral("le signe \"(\"")}}) {
        for (int op : {0, 2, 3}) {
            DialoguesDuTest().viderJournal();
            g.gerer(op);
            if (op == 0)
                g.f->Repe[1]->setPath(g.i.autre());
            g.f->TxS->setText(c.nom);
            Cliquer(g.f->xpb);
            ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1) << c.nom.toStdString() << op;
            EXPECT_TRUE(DialoguesDuTest().dernier().texte.startsWith(c.debut)) << DialoguesDuTest().resume().toStdString();
            // Nothing was touched, not even the open files.
            EXPECT_TRUE(Fichiers::EstOuvert(NumeroFichier::Points));
        }
    }
    EXPECT_EQ(QDir(g.i.competitions()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("Alpha~KVX"), QStringLiteral("Beta~KVX")}));
    EXPECT_EQ(QDir(g.i.autre()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Modele")});
}

TEST(Gestion, CopierDansSonPropreDossierEstRefuse)
{
    Gestion g;
    g.gerer(0);
    g.f->LbCh->setText(g.alpha + QStringLiteral("/Lettres"));
    Cliquer(g.f->xpb);
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    EXPECT_TRUE(DialoguesDuTest().dernier().texte.contains(QStringLiteral("dans la compétition d'origine")));
    EXPECT_TRUE(ArborescencesIdentiques(g.modele, g.alpha));
}

// A destination typed inside the competition, not yet made: refused before
// the question whether to create it, and nothing is made.
TEST(Gestion, DeplacerDansUnSousDossierDeLaCompetitionNeCreeRien)
{
    Gestion g;
    for (const QString& sous : {QStringLiteral("/sub"), QStringLiteral("/sub/deux")}) {
        for (int op : {0, 1}) {
            DialoguesDuTest().viderJournal();
            g.gerer(op);
            const QString cible = (op == 0 ? g.alpha : QString(g.alpha).replace("Alpha~KVX", "alpha~kvx")) + sous;
            g.f->LbCh->setText(cible);
            DialoguesDuTest().prevoirReponse(Reponse::Oui);
            Cliquer(g.f->xpb);
            ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1) << DialoguesDuTest().resume().toStdString();
            EXPECT_TRUE(DialoguesDuTest().dernier().texte.contains(QStringLiteral("dans la compétition d'origine")));
            EXPECT_FALSE(QFileInfo::exists(g.alpha + QStringLiteral("/sub")));
            EXPECT_TRUE(ArborescencesIdentiques(g.modele, g.alpha));
            EXPECT_TRUE(Fichiers::EstOuvert(NumeroFichier::Points));
        }
    }
    EXPECT_EQ(QDir(g.i.competitions()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("Alpha~KVX"), QStringLiteral("Beta~KVX")}));
}

TEST(Gestion, SupprimerDemandeConfirmationEtRefuseUnDossierOrdinaire)
{
    Gestion g;
    g.gerer(4);
    DialoguesDuTest().prevoirReponse(Reponse::Non);
    Cliquer(g.f->xpb);
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    const DialogueAffiche q = DialoguesDuTest().dernier();
    EXPECT_EQ(q.titre, QStringLiteral("Supprimer Alpha~KVX"));
    EXPECT_EQ(q.texte, QStringLiteral("Vous allez supprimer Alpha~KVX") + CRLF + CRLF
                           + QStringLiteral("Attention, la suppression de Alpha~KVX est immédiate et définitive.") + CRLF
                           + CRLF + QStringLiteral("Voulez vous vraiment Supprimer ") + g.alpha
                           + QStringLiteral(" ?   ") + CRLF + CRLF);
    EXPECT_EQ(q.boutons, Boutons::OuiNon);
    EXPECT_EQ(q.boutonParDefaut, 1);
    EXPECT_EQ(DialoguesDuTest().bips(), 1);
    EXPECT_TRUE(ArborescencesIdentiques(g.modele, g.alpha));

    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    Cliquer(g.f->xpb);
    EXPECT_FALSE(QFileInfo::exists(g.alpha));
    EXPECT_EQ(g.f->Repe[0]->path(), g.i.competitions());
    EXPECT_EQ(g.f->Repe[1]->path(), g.i.competitions());
    EXPECT_EQ(Entrees(g.f->fichier), QStringList{QStringLiteral("Beta")});
    EXPECT_EQ(DossierCompetition, QStringLiteral("Beta~KVX"));

    // A plain folder is never deleted.
    DialoguesDuTest().viderJournal();
    g.f->Repe[0]->setPath(g.i.autre());
    Choisir(g.f->OpS[4]);
    Cliquer(g.f->xpb);
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    EXPECT_EQ(DialoguesDuTest().dernier().titre, QStringLiteral("Avertissement"));
    EXPECT_TRUE(DialoguesDuTest().dernier().texte.startsWith(CRLF + QStringLiteral("ATTENTION !!!") + CRLF + CRLF
                                                             + QStringLiteral("\"AUTRE\" N'EST PAS UNE COMPETITION")));
    EXPECT_EQ(DialoguesDuTest().bips(), 2);
    EXPECT_TRUE(QFileInfo::exists(g.modele));
}

TEST(Gestion, UneOrigineVerrouilleeBloqueLePanneau)
{
    Gestion g;
    PoserVerrou(g.i.dansCompetitions(QStringLiteral("Beta~KVX")));
    g.gerer(0);
    g.f->Repe[0]->setPath(g.i.dansCompetitions(QStringLiteral("Beta~KVX")));
    EXPECT_TRUE(g.f->Blocage->isVisibleTo(g.f.get()));
    EXPECT_TRUE(BandeauVerrouLisible(g.f->Blocage));
    for (QWidget* w : std::initializer_list<QWidget*>{g.f->xpb, g.f->TxS, g.f->LbCh, g.f->Repe[1], g.f->OpS[4]})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    g.f->Repe[0]->setPath(g.alpha);
    EXPECT_FALSE(g.f->Blocage->isVisibleTo(g.f.get()));
    EXPECT_TRUE(g.f->OpS[4]->isEnabled());
}

TEST(Gestion, UnDeplacementDontLaCopieEstIncompleteGardeLOriginal)
{
    Gestion g;
    // An entry that cannot be copied (a socket of another program).
    QLocalServer prise;
    ASSERT_TRUE(prise.listen(g.alpha + QStringLiteral("/prise")));
    g.gerer(1);
    g.f->Repe[1]->setPath(g.i.autre());
    Cliquer(g.f->xpb);

    EXPECT_TRUE(QFileInfo::exists(g.alpha + QStringLiteral("/prise")));
    prise.close();
    EXPECT_TRUE(ArborescencesIdentiques(g.modele, g.alpha));
    EXPECT_FALSE(QFileInfo::exists(g.i.autre() + QStringLiteral("/Alpha~KVX")));
    const DialogueAffiche& b = DialoguesDuTest().dernier();
    EXPECT_TRUE(b.texte.startsWith(QStringLiteral("L'opération \"Déplacer\" n'a pas pu être effectuée.")))
        << DialoguesDuTest().resume().toStdString();
    EXPECT_TRUE(b.texte.endsWith(QStringLiteral("L'original est conservé.")));
    // No scratch folder is left.
    EXPECT_EQ(QDir(g.i.autre()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Modele")});
}

// A full disk under the destination: the copy stops at the first file it
// cannot write, says so once, then the operation reports it was not done.
// Nothing of the copy is left and the origin keeps every byte.
TEST(Gestion, UnDisquePleinArreteLaCopieAuPremierFichier)
{
    struct Cas
    {
        int op;
        bool autreDossier;   // copy and move go to another folder, a duplicate stays beside
        QString nom;
    };
    for (const Cas& c : {Cas{0, true, QStringLiteral("Alpha")}, Cas{1, true, QStringLiteral("Alpha")},
                         Cas{3, false, QStringLiteral("Alpha bis")}}) {
        SCOPED_TRACE(c.op);
        Gestion g;
        g.gerer(c.op);
        const QString dossierCible = c.autreDossier ? g.i.autre() : g.i.competitions();
        if (c.autreDossier) {
            g.f->Repe[1]->setPath(dossierCible);
        } else {
            g.f->TxS->setFocus();
            g.f->TxS->selectAll();
            FrapperAuClavier(g.f->TxS, c.nom);
        }
        ASSERT_TRUE(g.f->xpb->isEnabled());
        const QString destination = dossierCible + u'/' + c.nom + QStringLiteral("~KVX");
        // Every path of the destination and of the work folders beside it.
        FichierSur::PanneSimulee = [&](const QString& chemin) {
            return chemin.startsWith(destination) || chemin.startsWith(dossierCible + QStringLiteral("/.Pelmaradine-"))
                       ? ENOSPC
                       : 0;
        };
        const QMap<QString, QByteArray> avant = ContenuDossier(g.alpha);
        const QStringList dossiersAvant =
            QDir(dossierCible).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
        DialoguesDuTest().viderJournal();
        Cliquer(g.f->xpb);
        FichierSur::PanneSimulee = nullptr;

        // The first file of the competition, in the order of the listing.
        EXPECT_TRUE(CopieArreteeParDisquePlein(QStringLiteral("Agencement du Tournoi"),
                                               QStringLiteral("L'opération \"") + g.f->OpS[c.op]->text()
                                                   + QStringLiteral("\" n'a pas pu être effectuée.")));
        EXPECT_EQ(DialoguesDuTest().dernier().texte.endsWith(QStringLiteral("L'original est conservé.")), c.op == 1);

        EXPECT_FALSE(QFileInfo::exists(destination));
        EXPECT_EQ(QDir(dossierCible).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot), dossiersAvant);
        EXPECT_EQ(ContenuDossier(g.alpha), avant);
        EXPECT_TRUE(ArborescencesIdentiques(g.modele, g.alpha));
    }
}
