// The windows as a user sees them open, on real desktops: each window
// manager (openbox, fluxbox, icewm), a panel along an edge of the laptop's
// screen, the laptop alone or beside a projector (bureau_x.sh starts each
// desktop, tests/CMakeLists.txt lists them). Every window the program
// opens appears at its place, its whole frame inside the laptop's work
// area, and stays there: the X server never shows its frame moved or
// resized after it mapped.

#include "bureau/BureauX.h"
#include "bureau/ReleveX.h"

#include "app/EcransDuProgramme.h"
#include "clubs/Arbitrage.h"
#include "clubs/LesClubs.h"
#include "grids/perso.h"
#include "matchgrid/EssaiJx.h"
#include "players/Buteurs2.h"
#include "players/Evenements.h"
#include "support/FenetreModale.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A rectangle the desktop's script states ("x,y,largeur,hauteur").
std::optional<QRect> RectangleDuBureau(const char* variable)
{
    const QStringList v = qEnvironmentVariable(variable).split(u',');
    if (v.size() != 4)
        return std::nullopt;
    return QRect(v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt());
}

class BureauOuverture : public EcranJx
{
protected:
    QRect portable;
    QRect zone;
    std::unique_ptr<ReleveX> releve;

    void SetUp() override
    {
        // On another desktop the run measures nothing it is for: it fails.
        const std::optional<QRect> p = RectangleDuBureau("BUREAU_PORTABLE");
        const std::optional<QRect> z = RectangleDuBureau("BUREAU_ZONE");
        ASSERT_TRUE(p && z) << "pas sur un bureau de tests/bureau/bureau_x.sh";
        portable = *p;
        zone = *z;
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), portable);
        releve = std::make_unique<ReleveX>();
        ASSERT_TRUE(releve->pret()) << "pas de connexion au serveur X";
        InstallerEcransDuProgramme();
    }

    // Where the X server showed the frame of the last window checked.
    QRect montree;

    // The window has appeared, and the window manager and the program have
    // dealt with all that followed: where the X server showed its frame
    // from its mapping on.
    void verifier(const char* nom, QWidget& w)
    {
        SCOPED_TRACE(nom);
        montree = QRect();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w)) << "jamais montrée";
        ASSERT_TRUE(releve->attendreLeCalme(w)) << "le gestionnaire de fenêtres ou le programme ne répond plus";
        const QList<QRect> places = releve->placesDepuisLaCarte(w);
        ASSERT_FALSE(places.isEmpty()) << "aucun cadre montré par le serveur X";
        montree = places.first();
        EXPECT_EQ(places.size(), 1) << "déplacée après s'être montrée : " << testing::PrintToString(places);
        for (const QRect& place : places)
            EXPECT_TRUE(zone.contains(place))
                << "cadre " << testing::PrintToString(place) << " hors de la zone de travail "
                << testing::PrintToString(zone);
    }

    // The visible window of type T, if one is open.
    template <class T> static T* Ouverte()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = dynamic_cast<T*>(w); t && t->isVisible())
                return t;
        return nullptr;
    }

    // A modeless window opened by a button: checked (and as `aussi` does),
    // then closed.
    template <class T>
    void ouvrirNonModale(const char* nom, QPushButton* bouton, const std::function<void(T&)>& aussi = {})
    {
        SCOPED_TRACE(nom);
        ASSERT_TRUE(bouton->isEnabled());
        bouton->click();
        T* w = Ouverte<T>();
        ASSERT_TRUE(w) << "pas ouverte";
        verifier(nom, *w);
        if (aussi && !HasFatalFailure())
            aussi(*w);
        w->close();
    }

    // A modal window opened by a button (its loop runs until it closes):
    // checked while it is open.
    template <class T> void ouvrirModale(const char* nom, QPushButton* bouton)
    {
        ASSERT_TRUE(bouton->isEnabled()) << nom;
        PendantLaFenetreModale<T> pendant([&](T& w) {
            verifier(nom, w);
            w.close();
        });
        bouton->click();
        EXPECT_TRUE(pendant.vue) << nom << " : pas ouverte";
    }
};

} // namespace

TEST_F(BureauOuverture, ChaqueFenetreParaitDansLaZoneDeTravailEtNeBougePlus)
{
    creer(1, 2, 4);
    const QString nom = NomCompetition;
    ecran = std::make_unique<jx>();
    accueil = std::make_unique<frmForm>();
    accueil->show();
    verifier("fenêtre principale", *accueil);
    if (HasFatalFailure())
        return;
    for (int i = 0; i < accueil->fichier->count(); ++i)
        if (accueil->fichier->item(i)->text() == nom)
            accueil->SelectionnerCompetition(i);
    accueil->bt_Click(1);
    jx& grille = *ecran;
    verifier("grille des matchs", grille);
    if (HasFatalFailure())
        return;
    grille.G1->definirCelluleActive(3, 2);
    ouvrirNonModale<perso>("Ordre des matchs", grille.Bt[15]);
    ouvrirModale<Buteurs2>("Saisies diverses", grille.Bt[4]);
    grille.G1->definirCelluleActive(3, 2);
    ouvrirModale<Evenements>("Composition des équipes", grille.Bt[28]);
    // Given the whole room by the program, on the frame the window manager
    // tells before the window maps (else on a usual title bar and borders):
    // the window shows as that room framed as the window manager draws it,
    // the whole work area where it told the frame.
    ouvrirNonModale<Arbitrage>("Arbitrage", grille.Bta, [&](Arbitrage& a) {
        const std::optional<QMargins> dessine = CadreDeclare(a);
        ASSERT_TRUE(dessine) << "aucun cadre déclaré";
        const QMargins avant = releve->cadreDitAvantLaCarte() ? *dessine : QMargins(8, 31, 8, 8);
        EXPECT_EQ(montree, zone.marginsRemoved(avant).marginsAdded(*dessine));
    });
    ouvrirNonModale<LesClubs>("Registre des clubs", grille.Bt[27]);
}
