// The menus of the match grid: "&Fichier" (m), "&Mise à Jour" (m1),
// "&Statistiques" (m2) and "&Aide" (m5). Most items run a command of the
// button bar; the general forfeit of a team, the road out of the program,
// the about box and the contact page exist only here.

#include "matchgrid/jx.h"

#include "core/Aide.h"
#include "core/Chemins.h"
#include "core/Competition.h"
#include "core/Dialogues.h"
#include "core/Dossiers.h"
#include "core/Enregistrements.h"
#include "core/Erreur.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Reglages.h"
#include "core/Textes.h"
#include "engine/Phases.h"
#include "engine/Recherches.h"
#include "core/Etape.h"
#include "matchgrid/Manu.h"
#include "platform/Ecrans.h"
#include "platform/FermetureRefusee.h"
#include "platform/Grille.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

namespace {

// The contact page is opened only as a web page.
bool AdresseWeb(const QUrl& url)
{
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
           && !url.host().isEmpty();
}

} // namespace

void jx::construireMenus()
{
    struct Article
    {
        const char* legende;
        QKeySequence raccourci;
        bool construit;
    };
    // Item i of the array `nom` is named "nom_i" (m1_10, ...). The items
    // and separators exist from the start, the shortcuts held by the
    // window; each menu takes them when it is first opened.
    auto remplir = [this](QMenu* menu, auto& articles, const char* nom, std::initializer_list<Article> liste) {
        QList<QAction*> actions;
        int i = 0;
        for (const Article& art : liste) {
            if (i % 2 == 1) {
                articles[i] = new QAction(menu);
                articles[i]->setSeparator(true);
            } else {
                auto* act = new QAction(QString::fromUtf8(art.legende), menu);
                if (!art.raccourci.isEmpty()) {
                    act->setShortcut(art.raccourci);
                    act->setShortcutContext(Qt::WindowShortcut);
                    actions.append(act);
                }
                act->setObjectName(QLatin1String(nom) + u'_' + QString::number(i));
                autoriser(act, true);
                definirConstruit(act, art.construit);
                articles[i] = act;
            }
            ++i;
        }
        addActions(actions);
        connect(menu, &QMenu::aboutToShow, this, [this, menu, &articles] { garnirMenu(menu, articles); });
    };
    const Article sep{"-", {}, true};
    // An item that runs a button's command is built with that button.
    const auto commeBouton = [](int index) { return CommandeBarreConstruite(index); };
    const auto ecran = [](const char* nom) { return EcranInstalle(QString::fromUtf8(nom)); };

    a[0] = menuBar()->addMenu(QStringLiteral("&Fichier"));
    remplir(a[0], m, "m",
            {{"&Gérer   (Ouvrir, créer, etc..)", QKeySequence(Qt::CTRL | Qt::Key_G), true}, sep,
             {"&Enregistrer", QKeySequence(Qt::CTRL | Qt::Key_E), true}, sep,
             {"&Imprimer", {}, commeBouton(8)}, sep,
             {"Enregistrer au format WEB ou Excel", {}, commeBouton(12)}, sep,
             {"&Quitter Pelmaradine", QKeySequence(Qt::CTRL | Qt::Key_Q), true}});
    a[1] = menuBar()->addMenu(QStringLiteral("&Mise à Jour"));
    remplir(a[1], m1, "m1",
            {{"Saisies diverses", QKeySequence(Qt::Key_F9), commeBouton(4)}, sep,
             {"Inscrire les équipes", QKeySequence(Qt::Key_F3), true}, sep,
             {"&Forfait Général", {}, true}, sep,
             {"&Paramètres du tournoi", QKeySequence(Qt::Key_F2), ecran("param")}, sep,
             {"Changer de groupe, renommer", QKeySequence(Qt::CTRL | Qt::Key_R), ecran("LesGroupes")}, sep,
             {"Actualiser la phase finale", QKeySequence(Qt::CTRL | Qt::Key_A), false}, sep,
             {"Agencement manuel", QKeySequence(Qt::CTRL | Qt::Key_M), true}, sep,
             {"Listes prédéfinies", QKeySequence(Qt::CTRL | Qt::Key_L), ecran("optld")}, sep,
             {"Agencement de la phase préliminaire ", {}, ecran("perso")}});
    a[2] = menuBar()->addMenu(QStringLiteral("&Statistiques"));
    remplir(a[2], m2, "m2",
            {{"&Classement Général des Groupes", QKeySequence(Qt::Key_F4), true}, sep,
             {"Classement &Général du Tournoi", QKeySequence(Qt::Key_F5), true}, sep,
             {"Joueurs - Classements divers ", QKeySequence(Qt::Key_F6), ecran("classbut")}, sep,
             {"Equipes - Classements divers ", QKeySequence(Qt::Key_F7), true}, sep,
             {"&Bilan de l'équipe sélectionnée", QKeySequence(Qt::Key_F8), ecran("bilan")}, sep,
             {"Ecran Total", QKeySequence(Qt::CTRL | Qt::Key_T), commeBouton(31)}});
    a[5] = menuBar()->addMenu(QStringLiteral("&Aide"));
    remplir(a[5], m5, "m5",
            {{"Sommaire de l'aide", {}, true}, sep,
             {"&Aide contextuelle", QKeySequence(Qt::Key_F1), true}, sep,
             {"&A Propos...", {}, true}, sep,
             {"Contact   (connextion Internet requise)", {}, true}});

    // The item arrays' click events. "Actualiser la phase finale" is wired
    // with the final phases.
    const auto brancher = [this](auto& articles, void (jx::*clic)(int), std::initializer_list<int> indices) {
        for (int i : indices)
            connect(articles[i], &QAction::triggered, this, [this, clic, i] { (this->*clic)(i); });
    };
    brancher(m, &jx::m_Click, {0, 2, 4, 6, 8});
    brancher(m1, &jx::m1_Click, {0, 2, 4, 6, 8, 12, 14, 16});
    brancher(m2, &jx::m2_Click, {0, 2, 4, 6, 8, 10});
    brancher(m5, &jx::m5_Click, {0, 2, 4, 6});
    connect(a[1], &QMenu::aboutToShow, this, [this] { a_Click(1); });
    connect(a[5], &QMenu::aboutToShow, this, [this] { a_Click(5); });
    a_Click(5);
}

template <std::size_t N> void jx::garnirMenu(QMenu* menu, std::array<QAction*, N>& articles)
{
    if (!menu->actions().isEmpty())
        return;
    menu->addActions(QList<QAction*>(articles.begin(), articles.end()));
}

// ---- The click events -------------------------------------------------------------------------------

void jx::a_Click(int Index)
{
    if (Index == 1) {
        // "Agencement manuel" as the mode and the lock allow it now.
        autoriser(m1[12], ModeCompetition != 7 && !CompetitionVerrouillee);
    } else if (Index == 5) {
        // The contact item while an address is set.
        definirConstruit(m5[6], !TexteUtile(Reglage(ReglageAdresseContact)).isEmpty());
    }
}

void jx::m_Click(int Index)
{
    switch (Index) {
    case 0: close(); break;
    case 2:
        // Every row written into its match record; no check of the initial
        // scores and no refill.
        Etape([&] {
            if (PhaseGrille > 0)
                GroupeCourant = PhaseGrille;
            OuvrirGroupe(0);
        });
        Etape([&] { EnregistrerGrille(); });
        break;
    case 4: Bt_Click(8); break;
    case 6: Bt_Click(12); break;
    case 8: Quitter(); break;
    default: break;
    }
}

void jx::m1_Click(int Index)
{
    switch (Index) {
    case 0: Bt_Click(4); break;
    case 2:
        cad1->raise();
        cad1->setVisible(!cad1->isVisible());
        break;
    case 4: ForfaitGeneral(); break;
    case 6: {
        const QPointer<jx> moi(this);
        Etape([&] { OuvrirEcran(QStringLiteral("param"), this); });
        // The grid filled again for the structure the window left, values
        // typed and not saved asked about first.
        if (moi && ParametresModifies)
            Etape([&] { RafraichirGrille(); });
        if (moi)
            Etape([&] { suivreNouvelles(); });
        break;
    }
    case 8: {
        const QPointer<jx> moi(this);
        Etape([&] { OuvrirEcran(QStringLiteral("LesGroupes"), this); });
        // Teams renamed or moved: shown at once, values typed and not
        // saved asked about first.
        if (moi)
            Etape([&] { suivreNouvelles(); });
        break;
    }
    case 10:
        if (ModeCompetition >= 1 && ModeCompetition <= 6)
            Bt_Click(14);
        else if (ModeCompetition == 7)
            ActualiserPhaseLibreAffichee();
        break;
    case 12: Etape([&] { AfficherManu(this); }); break;
    case 14: Etape([&] { OuvrirEcran(QStringLiteral("optld"), this); }); break;
    case 16: Etape([&] { OuvrirEcran(QStringLiteral("perso"), this); }); break;
    default: break;
    }
}

void jx::m2_Click(int Index)
{
    switch (Index) {
    case 0: {
        // A final phase shown gives way to the first group first; changes
        // that could not be saved keep the grid on its phase, and stop.
        const QPointer<jx> moi(this);
        Etape([&] {
            if (PhaseFinaleAffichee)
                choisirPhase(0);
        });
        if (!moi || (PhaseFinaleAffichee && GrilleModifiee))
            break;
        Etape([&] { OuvrirEcran(QStringLiteral("FCLASS"), this); });
        break;
    }
    case 2: Etape([&] { OuvrirEcran(QStringLiteral("classg"), this); }); break;
    case 4: Etape([&] { OuvrirEcran(QStringLiteral("classbut"), this); }); break;
    case 6: Etape([&] { OuvrirEcran(QStringLiteral("tridi"), this); }); break;
    case 8: Etape([&] { OuvrirEcran(QStringLiteral("bilan"), this); }); break;
    case 10: Bt_Click(31); break;
    default: break;
    }
}

void jx::m5_Click(int Index)
{
    switch (Index) {
    case 0: AfficherAide(this, 0); break;
    case 2: AfficherAide(this, 6); break;
    case 4: Etape([&] { OuvrirEcran(QStringLiteral("apropo"), this); }); break;
    case 6: {
        const QString adresse = TexteUtile(Reglage(ReglageAdresseContact));
        if (adresse.isEmpty())
            break;
        const QUrl url(adresse, QUrl::StrictMode);
        if (!AdresseWeb(url)) {
            MsgBox(QStringLiteral("L'adresse de contact \"") + adresse
                       + QStringLiteral("\" n'est pas l'adresse d'une page web (http ou https)."),
                   Icone::Exclamation, Boutons::Ok, TitreProgramme);
            break;
        }
        QDesktopServices::openUrl(url);
        break;
    }
    default: break;
    }
}

// ---- General forfeit ------------------------------------------------------------------------------

void jx::ForfaitGeneral()
{
    if (CompetitionVerrouillee) {
        MsgBox(CRLF + QStringLiteral("Vous ne pouvez pas inscrire des forfaits car cette compétition est verrouillée.")
                   + CRLF + CRLF,
               Icone::Critique, Boutons::Ok, TitreProgramme, 0, 200);
        return;
    }
    if (TexteUtile(NomEquipeCourante).isEmpty()) {
        Bip();
        MsgBox(QStringLiteral("Sélectionnez une équipe svp"), Icone::Exclamation, Boutons::Ok,
               QStringLiteral("Tournoi"));
        return;
    }
    const QString question = QStringLiteral("Veuillez confirmer le forfait général pour:") + CRLF
                             + SansBlancsAutour(NomEquipeCourante) + QStringLiteral(". ") + CRLF + CRLF
                             + QStringLiteral("ATTENTION ! Lisez l'aide avant de cliquer sur Ok.");
    // The boxes run events: this window may be closed meanwhile, and the
    // forfeit is then not written.
    const QPointer<jx> moi(this);
    if (MsgBox(question, Icone::Exclamation, Boutons::OkAnnuler, QStringLiteral("FORFAIT GENERAL."), 1, 10)
            != Reponse::Ok
        || !moi)
        return;

    // Edits not saved yet are asked about before the files change and the
    // grid is filled again; edits that could not be saved stop the forfeit.
    if (!EnregistrerAvantCommande(true))
        return;

    try {
        InscrireForfaitGeneral(NomEquipeCourante);
    } catch (const Erreur& e) {
        MsgBox(SignalerErreur(
                   QStringLiteral("Le forfait général n'a pas pu être inscrit dans tous les matchs de l'équipe."), e),
               Icone::Exclamation, Boutons::Ok, TitreProgramme);
    }
    if (moi)
        Etape([&] { RemplirGrille(); });
}

// ---- Quitting ---------------------------------------------------------------------------------------

void jx::memoriserCellule()
{
    TamponParametres.fixerEntier(Parametres::ColonneGrille, static_cast<qint16>(G1->colonneActive()));
    TamponParametres.fixerEntier(Parametres::LigneGrille, static_cast<qint16>(G1->ligneActive()));
    Fichiers::Ecrire(NumeroFichier::Para, 1, TamponParametres);
}

void jx::Quitter()
{
    // The questions run events: this window may be closed meanwhile.
    const QPointer<jx> moi(this);
    // The scoreboard writes its score through this grid: it goes first; a
    // score it could not write keeps the program with it.
    if (!fermerTableau())
        return;
    if (!moi)
        return;
    Etape([&] { memoriserCellule(); });
    bool enregistre = true;
    Etape([&] { enregistre = DemandeEnregistrer(true); });
    // Changes the user wanted saved and that could not be: the program
    // stays with them, unless the user leaves them.
    if (moi && !enregistre) {
        if (!FermerSansEnregistrer(QStringLiteral("Les changements de la grille n'ont pas été enregistrés."))) {
            if (moi)
                G1->setFocus();
            return;
        }
        if (moi)
            GrilleModifiee = false;
    }
    Etape([] { Fichiers::FermerTout(); });
    // Only the program's own empty files, in the competition's folder and
    // the program folder.
    Etape([] { SupprimerFichiersVides(CheminCompetition); });
    Etape([] { SupprimerFichiersVides(DossierProgramme); });
    // Every window but the main one goes, the match grid among them (its
    // own closing steps are already done); the main window's closing steps
    // do not run.
    if (moi)
        m_quitter = true;
    // A window closing may take others with it: each is checked when its turn comes.
    QList<QPointer<QWidget>> fenetres;
    for (QWidget* w : QApplication::topLevelWidgets())
        fenetres.append(w);
    for (const QPointer<QWidget>& w : fenetres)
        if (w && w->isWindow() && w->isVisible() && w->objectName() != QLatin1String("frmForm"))
            Etape([&] { w->close(); });
    if (moi)
        m_quitter = false;
    TerminerProgramme();
}
