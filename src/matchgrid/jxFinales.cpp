// The final phases in the match grid: the final-phase panel and its update
// and reset commands, the fill of the final phase of mode 5, and the
// deletion and exchange of phases from the phase list.

#include "matchgrid/jx.h"

#include "matchgrid/EcranPhases.h"
#include "core/Etape.h"
#include "matchgrid/MiseAJourPhases.h"
#include "matchgrid/PhaseFige.h"
#include "matchgrid/Reinitialisation.h"
#include "matchgrid/SuppressionPhases.h"

#include "core/Competition.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Options.h"
#include "core/Dialogues.h"
#include "engine/Comptages.h"
#include "engine/FinalesLibres.h"
#include "platform/Ecrans.h"
#include "platform/Grille.h"
#include "platform/Touches.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

#include <limits>

namespace {

// The match grid as the final-phase procedures see it.
class EcranPhasesJx : public EcranPhases
{
public:
    explicit EcranPhasesJx(jx& e)
        : m_e(&e)
    {
    }

    // Once the grid is closed, what is asked of it does nothing: the
    // commands check present() after each box and stop.
    bool present() const override { return !m_e.isNull(); }

    Grille& grille() override
    {
        Q_ASSERT(present());
        return *m_e->G1;
    }

    void RemplLm() override
    {
        if (present())
            m_e->RemplLm();
    }

    void choisirPhase(int phase) override
    {
        if (!present())
            return;
        QListWidget* lm = m_e->lm;
        int index = -1, avant = -1, phaseAvant = std::numeric_limits<int>::min();
        for (int i = 0; i < lm->count(); ++i) {
            const int k = lm->item(i)->data(Qt::UserRole).toInt();
            if (k == phase) {
                index = i;
                break;
            }
            if (k < phase && k > phaseAvant) {
                phaseAvant = k;
                avant = i;
            }
        }
        if (index < 0)
            index = avant >= 0 ? avant : 0;
        m_e->choisirPhase(index);
    }

    int phaseChoisie() const override
    {
        const QListWidgetItem* e = present() ? m_e->lm->currentItem() : nullptr;
        return e ? e->data(Qt::UserRole).toInt() : 0;
    }

    QString textePhase(int phase) const override
    {
        if (!present())
            return QString();
        const QListWidget* lm = m_e->lm;
        for (int i = 0; i < lm->count(); ++i)
            if (lm->item(i)->data(Qt::UserRole).toInt() == phase)
                return lm->item(i)->text();
        return QString();
    }

    int dernierePhaseListee() const override
    {
        if (!present())
            return 0;
        const int n = m_e->lm->count();
        return n > 0 ? m_e->lm->item(n - 1)->data(Qt::UserRole).toInt() : 0;
    }

    void Inscr() override
    {
        if (present())
            m_e->Inscr();
    }
    bool EnregistrerGrille() override { return present() && m_e->EnregistrerGrille(); }
    bool DemandeEnregistrer(bool Effacer) override { return !present() || m_e->DemandeEnregistrer(Effacer); }
    void definirGrilleModifiee(bool oui) override
    {
        if (present())
            m_e->GrilleModifiee = oui;
    }
    bool phaseFinaleAffichee() const override { return present() && m_e->PhaseFinaleAffichee; }

private:
    QPointer<jx> m_e;
};

// The phase list's keys and mouse buttons, as the program has always read
// them: a right click acts without moving the selection, a Ctrl + click
// chooses the entry clicked (it never unselects it).
class FiltreListePhases : public QObject
{
public:
    FiltreListePhases(jx& e, QListWidget* lm)
        : QObject(lm)
        , m_e(e)
        , m_lm(lm)
        , m_vue(lm->viewport())
    {
    }

protected:
    bool eventFilter(QObject* objet, QEvent* ev) override
    {
        QListWidget* lm = m_lm;
        if (objet == lm && ev->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(ev);
            if (k->key() == Qt::Key_Delete && EtatMaj(k->modifiers()) == 0) {
                m_e.lm_KeyDown(Touche::Suppr, 0);
                return true;
            }
            return false;
        }
        if (objet != m_vue)
            return false;
        if (ev->type() == QEvent::MouseButtonPress || ev->type() == QEvent::MouseButtonDblClick) {
            auto* m = static_cast<QMouseEvent*>(ev);
            if (m->button() == Qt::RightButton)
                return true;
            if (m->button() == Qt::LeftButton && (m->modifiers() & Qt::ControlModifier)) {
                if (QListWidgetItem* e = lm->itemAt(m->position().toPoint()))
                    lm->setCurrentItem(e);
                return true;
            }
            return false;
        }
        if (ev->type() == QEvent::MouseButtonRelease) {
            auto* m = static_cast<QMouseEvent*>(ev);
            const int bouton = m->button() == Qt::LeftButton ? 1 : m->button() == Qt::RightButton ? 2 : 0;
            if (bouton == 0)
                return false;
            const bool pris = bouton == 2 || (m->modifiers() & Qt::ControlModifier);
            m_e.lm_MouseUp(bouton, EtatMaj(m->modifiers()));
            return pris;
        }
        return false;
    }

private:
    jx& m_e;
    // Compared only: while the list is destroyed, no call reaches them.
    QListWidget* m_lm;
    QWidget* m_vue;
};

} // namespace

void jx::preparerPhasesFinales()
{
    // The free final phases of mode 7 belong to their own screen: its
    // button opens it, the menu's update runs its update without it.
    const bool libre = ModeCompetition == 7;
    for (QObject* c : {static_cast<QObject*>(Bt[14]), static_cast<QObject*>(Bt[17])})
        definirConstruit(c, !libre);
    definirConstruit(Bt[0], !libre || EcranInstalle(QStringLiteral("Ph_Libre")));
    definirConstruit(m1[10], true);
    if (m_filtreListePhases)
        return;
    m_filtreListePhases = new FiltreListePhases(*this, lm);
    lm->installEventFilter(m_filtreListePhases);
    lm->viewport()->installEventFilter(m_filtreListePhases);
    connect(m1[10], &QAction::triggered, this, [this] { m1_Click(10); });
}

void jx::BtPhasesFinales(int Index)
{
    EcranPhasesJx ecran(*this);
    switch (Index) {
    case 0:
        if (ModeCompetition == 7) {
            AfficherPhasesLibres();
            return;
        }
        CadPH->setVisible(!CadPH->isVisible());
        if (CadPH->isVisible())
            CadPH->raise();
        autoriser(Bt[20], ModeCompetition < 5 && PhaseFinaleAffichee);
        autoriser(Bt[22], ModeCompetition != 5);
        break;
    case 14: ActualiserPhaseFinale(ecran); break;
    case 17: ReinitialiserPhasesFinales(ecran); break;
    default: break;
    }
}

void jx::lm_KeyDown(int KeyCode, int Shift)
{
    if (KeyCode != Touche::Suppr || Shift != 0)
        return;
    EcranPhasesJx ecran(*this);
    SupprimerDernierePhase(ecran);
}

void jx::lm_MouseUp(int Button, int Shift)
{
    if (Button == 2 && Shift == 0) {
        lm_KeyDown(Touche::Suppr, 0);
    } else if (Shift == 2 && ModeCompetition == 3) {
        EcranPhasesJx ecran(*this);
        PermuterNiveaux(ecran);
    }
}

// ---- The final phase of mode 5 ---------------------------------------------------------------

void jx::InscrFige()
{
    if (GroupeCourant != NbGroupes + 1)
        return;
    SiFinale();
    const int affichee = GroupeCourant;
    {
        SuspensionAffichage suspension(*G1);
        CompteurTemp = static_cast<int>(Fichiers::Taille(NumeroFichier::Groupe) / FicheMatch::Longueur);
        agencer();
        PourLaPlace();
        RemplirPhaseFige(*G1);
        // The final and the third-place match the semi-finals send their
        // teams to are changes of the grid: the next save writes them.
        Etape([&] { retenirFiches(true); });
        if (TamponParametres.entier(Parametres::DemiFinalesAuto) == 1)
            DemiFige();
    }
    Etape([&] {
        int col = G1->colonneActive();
        int ligne = G1->ligneActive();
        Config(col, ligne);
    });
    VoirB();
    G1->effacerSelection();
    ParametresModifies = false;
    OuvrirPhase(affichee);
}

void jx::DemiFige()
{
    if (GroupeCourant != NbGroupes + 1)
        return;
    ::DemiFige(*G1);
}

// ---- The free final phases of mode 7 ---------------------------------------------------------------

void jx::AfficherPhasesLibres()
{
    const QPointer<jx> moi(this);
    OuvrirEcran(QStringLiteral("Ph_Libre"), this);
    if (!moi)
        return;
    // The screen leaves current the phase it showed last.
    const int phase = GroupeCourant;
    Etape([&] { RemplLm(); });
    Etape([&] { EcranPhasesJx(*this).choisirPhase(phase); });
}

void jx::montrerPhase(int phase)
{
    Etape([&] { EcranPhasesJx(*this).choisirPhase(phase); });
}

void jx::ActualiserPhaseLibreAffichee()
{
    // The phase shown, or the first free phase while a group is shown.
    const int k = GroupeCourant > NbGroupes ? GroupeCourant - NbGroupes : 1;
    bool ecrit = false;
    EtapeSignalee(QStringLiteral("Une erreur est survenue lors de l'actualisation de la phase finale."),
                  [&] { ecrit = ActualiserPhaseLibre(k); });
    if (!ecrit)
        return;
    Etape([&] { RemplLm(); });
    Etape([&] { EcranPhasesJx(*this).choisirPhase(NbGroupes + k); });
}
