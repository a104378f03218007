// The match grid's button bar: the command of every button of `Bt`, the
// single buttons beside it (officials, lock banners, help and close buttons
// of the panels). The menus run several of these commands.
//
// A command opening a screen of another part of the program reaches it by
// its name (platform/Ecrans.h); while that screen is not installed, its
// button stays disabled.

#include "matchgrid/jx.h"
#include "matchgrid/LigneMatch.h"

#include <QCheckBox>
#include <QRadioButton>

#include "core/Aide.h"
#include "core/AvisMatchs.h"
#include "core/Enregistrements.h"
#include "core/Etat.h"
#include "core/PreferencesImpression.h"
#include "core/Valeurs.h"
#include "core/Etape.h"
#include "matchgrid/Manu.h"
#include "platform/Ecrans.h"
#include "platform/Fenetres.h"
#include "platform/Grille.h"
#include "platform/OutilsGrille.h"

#include <QFrame>
#include <QGroupBox>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <array>

namespace {

// The commands that first ask about unsaved edits.
constexpr std::array<int, 10> AvantEnregistrer = {0, 3, 4, 6, 7, 13, 15, 16, 19, 26};

} // namespace

QString jx::EcranDuBouton(int Index)
{
    switch (Index) {
    case 4: return QStringLiteral("Buteurs2");
    case 5: return QStringLiteral("classbut");
    case 8: return QStringLiteral("Imprit2");
    case 10: return QStringLiteral("param");
    case 12: return QStringLiteral("config2");
    case 13: return QStringLiteral("bilan");
    case 15: return QStringLiteral("perso");
    case 16: return QStringLiteral("Palma");
    case 18: return QStringLiteral("LesGroupes");
    case 19: return QStringLiteral("Globa");
    case 24: return QStringLiteral("optld");
    case 26: return QStringLiteral("Requete");
    case 27: return QStringLiteral("LesClubs");
    case 28: return QStringLiteral("Evenements");
    case 30: return QStringLiteral("Chrono");
    case 31: return QStringLiteral("MatchEnCours");
    case 32: return QStringLiteral("PalmaTotal");
    default: return {};
    }
}

bool jx::CommandeBarreConstruite(int Index)
{
    switch (Index) {
    case 1: case 3: case 6: case 7: case 9: case 11: case 20: case 21: case 22: case 23: case 25: case 29: return true;
    default: break;
    }
    const QString ecran = EcranDuBouton(Index);
    return !ecran.isEmpty() && EcranInstalle(ecran);
}

void jx::Bt_Click(int Index)
{
    // The question and the screens a command opens run events: this window
    // may be closed meanwhile, and nothing of it is used after.
    const QPointer<jx> moi(this);
    bool enregistre = true;
    // A click may come before the window's activation: what other windows
    // saved is shown first (the cancel drops every unsaved value anyway).
    if (Index != 1) {
        Etape([&] { suivreNouvelles(); });
        if (!moi)
            return;
    }
    Etape([&] {
        if (std::find(AvantEnregistrer.begin(), AvantEnregistrer.end(), Index) != AvantEnregistrer.end())
            enregistre = DemandeEnregistrer(false);
    });
    if (!moi)
        return;
    // Changes that could not be saved stop the command: the grid keeps them.
    if (!enregistre) {
        G1->setFocus();
        return;
    }
    Etape([&] {
        const int r = G1->ligneActive();
        if (r > 0)
            EquipesDuMatch = {G1->texte(ColJx::EquipeA, r), G1->texte(ColJx::EquipeB, r)};
    });
    // True when this window is still there once the screen has closed;
    // what that screen saved is shown then.
    const auto ouvrir = [this, &moi](int index) {
        Etape([&] { OuvrirEcran(EcranDuBouton(index), this); });
        if (moi)
            Etape([&] { suivreNouvelles(); });
        return !moi.isNull();
    };
    switch (Index) {
    case 0:
    case 14:
    case 17: Etape([&] { BtPhasesFinales(Index); }); break;
    case 1:
        // Unsaved edits are dropped without a question.
        GrilleModifiee = false;
        Etape([&] { RemplirGrille(); });
        break;
    case 2: Etape([&] { basculerOptions(); }); break;
    case 3: Etape([&] { OuvrirEcran(QStringLiteral("FCLASS"), this); }); break;
    case 5:
        AucuneGrilleActive = 0;
        ouvrir(Index);
        break;
    case 6: Etape([&] { m2_Click(6); }); break;
    case 7:
        Etape([&] { m2_Click(2); });
        if (moi)
            G1->setFocus();
        break;
    case 8: Etape([&] { ImprimerGrille(); }); break;
    case 9: Etape([&] { HorairesAutomatiques(); }); break;
    case 10:
        if (!ouvrir(Index))
            return;
        Etape([&] { AjusterApresParametres(); });
        G1->setFocus();
        break;
    case 11: Etape([&] { AfficherAide(this, 6); }); break;
    case 12:
        G1->setFocus();
        ouvrir(Index);
        break;
    case 13:
        lm->hide();
        if (ouvrir(Index))
            lm->show();
        break;
    case 15:
        // With the prologue's question, No is asked about a second time.
        Etape([&] { enregistre = DemandeEnregistrer(true); });
        if (moi && enregistre)
            ouvrir(Index);
        else if (moi)
            G1->setFocus();
        break;
    case 20: Etape([&] { AfficherManu(this); }); break;
    case 21:
    case 22:
    case 23:
    case 25: Etape([&] { AfficherAide(this, Index == 25 ? 58 : Index + 43); }); break;
    case 27:
        ClubsAppelExterne = false;
        ouvrir(Index);
        break;
    case 29: Etape([&] { RecopierVersLeBas(); }); break;
    case 30:
        if (!EcranInstalle(EcranDuBouton(Index)))
            break;
        ChronoCharge = true;
        ChronoVisible = true;
        ouvrir(Index);
        break;
    case 31:
        if (QFrame* options = Cado.siConstruit())
            options->hide();
        ouvrir(Index);
        break;
    case 4:
    case 16:
    case 18:
    case 19:
    case 24:
    case 26:
    case 28:
    case 32: ouvrir(Index); break;
    default: break;
    }
}

void jx::ImprimerGrille()
{
    TitreImpression1 = NomCompetition;
    TitreImpression2 = lm->currentItem() ? lm->currentItem()->text() : QString();
    PiedImpression.clear();
    NumPrefImpression = 6;
    GrilleCourante = G1;
    OuvrirEcran(EcranDuBouton(8), this);
}

void jx::HorairesAutomatiques()
{
    // The times are kept whatever activation the dialogs bring; the
    // program's own boxes never activate the grid, so the flag is cleared
    // again afterwards rather than left to swallow the next real return to
    // the grid.
    SauterActivation = true;
    bool ecrit = false;
    // The grid may be closed while the step is asked.
    const QPointer<jx> moi(this);
    Etape([&] { ecrit = RemplirHoraires(*G1, 2); });
    if (!moi)
        return;
    SauterActivation = false;
    // A refusal or a cancel leaves earlier unsaved edits marked.
    if (ecrit)
        GrilleModifiee = true;
}

void jx::AjusterApresParametres()
{
    if (!ParametresModifies)
        return;
    // The rows change with the structure: values typed and not saved are
    // asked about before (Oui saves them), never dropped unseen.
    if (GrilleModifiee) {
        const QPointer<jx> moi(this);
        bool enregistre = true;
        Etape([&] { enregistre = DemandeEnregistrer(false); });
        if (!moi || !enregistre)
            return;
        GrilleModifiee = false;
    }
    Etape([] {
        const int n = NbEquipesGroupe;
        NbMatchsGroupe = n * (n - 1);
        if (TamponParametres.entier(Parametres::AllerRetour) == 0)
            NbMatchsGroupe = n * (n - 1) / 2;
    });
    Etape([&] { G1->definirNombreLignes(qMax(0, NbMatchsGroupe)); });
    Etape([&] {
        G1->definirHauteurLigne(-1, VersEntier32(ValeurNumerique(TamponParametres.texte(Parametres::HauteurLignes))));
    });
    Etape([&] { RemplirGrille(); });
}

void jx::RecopierVersLeBas()
{
    const std::optional<Plage> bloc = G1->blocSelectionne();
    if (!bloc)
        return;
    // The active column only, as the grid's block writes go: a hidden row
    // keeps what it holds, a group its teams.
    const int col = G1->colonneActive();
    const QString texte = G1->texte(col, G1->ligneActive());
    bool equipesGardees = false;
    const QPointer<jx> moi(this);
    // The copies are edits like typed ones: leaving the grid asks about them.
    if (!G1->ecrireBloc(Plage::bloc(col, bloc->ligne1, col, bloc->ligne2), texte, ecritureBloc(equipesGardees))
             .isEmpty())
        GrilleModifiee = true;
    if (moi && equipesGardees)
        direEquipesGardees();
}

// ---- The single buttons -------------------------------------------------------------------------

void jx::Bta_Click()
{
    // Changes that could not be saved stop the command: the grid keeps them.
    if (!EnregistrerAvantCommande(true))
        return;
    Etape([&] { OuvrirEcran(QStringLiteral("Arbitrage"), this); });
}

void jx::Bloq_Click(int Index)
{
    (void)Index;
    AfficherAide(this, 200);
}

void jx::Tota_Click()
{
    AfficherAide(this, 7);
}

void jx::xpb_Click()
{
    AfficherAide(this, 100);
}

void jx::brancherCommandes()
{
    for (int i = 0; i < 33; ++i)
        if (CommandeBarreConstruite(i))
            definirConstruit(Bt[i], true);
    definirConstruit(Bta, EcranInstalle(QStringLiteral("Arbitrage")));
    connect(Bta, &QPushButton::clicked, this, [this] { Bta_Click(); });
    AbonnerMatchsModifies(this, [this](const QVector<ChampMatchModifie>& c, quint64 avant) {
        Etape([&] { OfficielsModifies(c, avant); });
    });

    // The commands that write the competition: results, players, final
    // phases, parameters, groups, lists, clubs, line-ups, the lock.
    for (int i : {0, 4, 9, 10, 14, 15, 17, 18, 20, 24, 27, 28, 29})
        marquerEcriture(Bt[i]);
    // (The lock box and the semi-final choice are marked with their panels.)
    for (QObject* c : {static_cast<QObject*>(valid), static_cast<QObject*>(Bta), static_cast<QObject*>(m[2])})
        marquerEcriture(c);
    for (int i : {0, 2, 4, 6, 8, 10, 12, 14, 16})
        marquerEcriture(m1[i]);
}
