// The options panel of the match grid: each control mirrors one option,
// is written to its file at once and acts at once. Every box acts on
// `clicked`: a toggle by the mouse or by the space bar is stored alike,
// while the program setting a box (at load) is not a change.

#include "jx.h"
#include "matchgrid/LigneMatch.h"

#include "core/Etape.h"

#include "core/Competition.h"
#include "core/Dialogues.h"
#include "core/Enregistrements.h"
#include "core/Erreur.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Gardes.h"
#include "core/Messages.h"
#include "core/Options.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "platform/Grille.h"
#include "platform/Images.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>

namespace {

// The mouse of the swatches, their labels and the semi-final options.
class FiltreSouris : public QObject
{
public:
    using Action = std::function<bool(QObject*, QEvent*)>;
    FiltreSouris(QObject* parent, Action action) : QObject(parent), m_action(std::move(action)) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override { return m_action(o, e) || QObject::eventFilter(o, e); }

private:
    Action m_action;
};

bool BoutonGauche(QEvent* e)
{
    return static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton;
}

// Writes an option record; a failure is reported and ends the handler.
template <class R> bool EcrireOptions(int numero, R& r)
{
    try {
        Fichiers::Ecrire(numero, 1, r);
        return true;
    } catch (const std::exception& e) {
        MsgBox(SignalerErreur(QStringLiteral("L'option n'a pas pu être enregistrée."), e), Icone::Exclamation, Boutons::Ok, TitreProgramme);
        return false;
    }
}

bool EcrireParametres()
{
    return EcrireOptions(NumeroFichier::Para, TamponParametres);
}

// A box's value as the slot stores it.
qint16 Valeur(const QCheckBox* c)
{
    return c->isChecked() ? 1 : 0;
}

} // namespace

void jx::brancherOptions()
{
    definirConstruit(Bt[2], true);
    definirConstruit(Chk3, true);
    connect(Chk3, &QCheckBox::clicked, this, [this] { Etape([&] { Chk3_MouseUp(); }); });
}

void jx::brancherPanneauOptions()
{
    definirConstruit(ChkV, true);
    marquerEcriture(ChkV);
    connect(ChkV, &QCheckBox::clicked, this, [this] { ChkV_Click(); });
    definirConstruit(txh, true);
    connect(txh, &QLineEdit::returnPressed, this, [this] { ChkH[0]->setFocus(); });
    connect(txh, &QLineEdit::editingFinished, this, [this] { txh_LostFocus(); });

    const std::initializer_list<std::pair<QCheckBox*, void (jx::*)()>> boites = {
        {ChkSS, &jx::ChkSS_MouseUp},     {ChkSI, &jx::ChkSI_MouseUp},     {ChkHC, &jx::ChkHC_MouseUp},
        {ChkA[0], &jx::ChkA_MouseUp},    {ChkA[1], &jx::ChkA_MouseUp},    {ChkA[2], &jx::ChkA_MouseUp},
        {ColTerr, &jx::ColTerr_MouseUp}, {ChkH[0], &jx::ChkH_MouseUp},    {ChkH[1], &jx::ChkH_MouseUp},
        {Chk, &jx::Chk_MouseUp},         {ChkT, &jx::ChkT_MouseUp},       {Chkb, &jx::Chkb_MouseUp},
        {Peno, &jx::Peno_MouseUp},
    };
    for (const auto& b : boites) {
        definirConstruit(b.first, true);
        connect(b.first, &QCheckBox::clicked, this, [this, action = b.second] { Etape([&] { (this->*action)(); }); });
    }
    // The grid's cursor follows the drag-and-drop box however it changes.
    connect(Chk, &QCheckBox::toggled, this, [this] { Chk_Click(); });

    // The swatches: pressed look on the press, the colour dialog on the
    // release; the labels open the colour they name.
    auto* nuanciers = new FiltreSouris(this, [this](QObject* o, QEvent* e) {
        if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonDblClick
            && e->type() != QEvent::MouseButtonRelease)
            return false;
        QLabel* nuancier = o == CoulT || o == LbcoulT ? CoulT : CoulF;
        const bool etiquette = o == LbcoulT || o == lbcoulF;
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            if (BoutonGauche(e) && !etiquette)
                EnfoncerBouton(nuancier, 1);
            return BoutonGauche(e);
        case QEvent::MouseButtonDblClick:
            if (BoutonGauche(e) && !etiquette)
                EffetBoutonSuspendu = true;
            return BoutonGauche(e);
        case QEvent::MouseButtonRelease:
            if (!BoutonGauche(e))
                return false;
            Etape([&] { Couleur_MouseUp(nuancier, etiquette); });
            return true;
        default: return false;
        }
    });
    for (QLabel* l : {CoulT.get(), CoulF.get(), LbcoulT.get(), lbcoulF.get()}) {
        definirConstruit(l, true);
        l->installEventFilter(nuanciers);
    }
}

void jx::brancherDemi()
{
    // The semi-final options: on a locked competition the press says so and
    // goes no further.
    auto* demi = new FiltreSouris(this, [](QObject*, QEvent* e) {
        if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonDblClick
            && e->type() != QEvent::MouseButtonRelease)
            return false;
        if (!CompetitionVerrouillee || !BoutonGauche(e))
            return false;
        if (e->type() == QEvent::MouseButtonPress)
            MsgBox(CRLF + QStringLiteral("Impossible de modifier une compétition verrouillée.") + CRLF + CRLF,
                   Icone::Critique, Boutons::Ok, TitreProgramme, 0, 200);
        return true;
    });
    for (int i = 0; i < 2; ++i) {
        definirConstruit(Op[i], true);
        marquerEcriture(Op[i]);
        Op[i]->installEventFilter(demi);
        connect(Op[i], &QRadioButton::clicked, this, [this, i] { Etape([&] { Op_MouseUp(i); }); });
    }
    definirConstruit(xpb, true);
    connect(xpb.get(), &QPushButton::clicked, this, [this] { xpb_Click(); });
}

// ---- The boxes --------------------------------------------------------------------------------

void jx::ChkSS_MouseUp()
{
    TamponParametresGeneraux.fixerEntier(ParametresGeneraux::SaisieSouris, Valeur(ChkSS));
    EcrireOptions(NumeroFichier::ParametresGeneraux, TamponParametresGeneraux);
}

void jx::ChkSI_MouseUp()
{
    // The custom grid's box of the same name comes with that screen.
    TamponParametres.fixerEntier(Parametres::ScoresInitiauxNonNuls, Valeur(ChkSI));
    if (!EcrireParametres())
        return;
    VoirB();
    G1->setFocus();
}

void jx::ChkHC_MouseUp()
{
    TamponPreferences.Option(2) = Valeur(ChkHC);
    if (!EcrireOptions(NumeroFichier::Preferences, TamponPreferences))
        return;
    montrerHorloge();
}

void jx::montrerHorloge()
{
    Heure->setVisible(ChkHC.coche());
    placerTitre();
    if (ChkHC.coche()) {
        if (!m_curseurHeureLu) {
            m_curseurHeureLu = true;
            Etape([&] { ChargerImage(Heure, QStringLiteral("main.Ico"), 0, GenreImage::MouseIcon); });
        }
        Timer1_Timer();
        Heure->raise();
        Timer1->start();
    } else {
        Timer1->stop();
    }
}

void jx::ChkA_MouseUp()
{
    TamponParametres.fixerEntier(Parametres::ColonneArbitres, Valeur(ChkA[0]));
    TamponParametres.fixerEntier(Parametres::ColonneOfficiels, Valeur(ChkA[1]));
    TamponParametres.fixerEntier(Parametres::ColonneCartons, Valeur(ChkA[2]));
    if (!EcrireParametres())
        return;
    VCol();
}

void jx::ColTerr_MouseUp()
{
    TamponParametres.fixerEntier(Parametres::ColonneTerrains, Valeur(ColTerr));
    if (!EcrireParametres())
        return;
    G1->masquerColonne(ColJx::Terrain, !ColTerr->isChecked());
    VoirB();
}

void jx::ChkH_MouseUp()
{
    // Either box: the Date column shown or hidden, its equal dates merged or not.
    const int ligne = G1->ligneActive();
    if (ligne > 0)
        G1->definirCelluleActive(ColJx::Date, ligne);
    G1->masquerColonne(ColJx::Date, !ChkH[0]->isChecked());
    G1->definirFusionColonne(ColJx::Date, ChkH[1]->isChecked() ? 1 : 0);
    TamponParametres.fixerEntier(Parametres::ColonneDates, Valeur(ChkH[0]));
    TamponParametres.fixerEntier(Parametres::FusionDates, Valeur(ChkH[1]));
    if (!EcrireParametres())
        return;
    VoirB();
}

void jx::Chk_Click()
{
    G1->viewport()->setCursor(Chk.coche() ? curseurGlisser() : QCursor(Qt::ArrowCursor));
}

void jx::Chk_MouseUp()
{
    TamponParametres.fixerEntier(Parametres::GlisserDeposer, Valeur(Chk));
    if (!EcrireParametres())
        return;
    VoirB();
}

void jx::ChkT_MouseUp()
{
    if (Chk.coche())
        MsgBox(CRLF + QStringLiteral("RAPPEL") + CRLF + CRLF
                   + QStringLiteral("Les tris ne sont possibles que si la case \"Activer le Glisser-déposer\" est "
                                    "décochée.")
                   + CRLF + CRLF,
               Icone::Exclamation, Boutons::Ok, TitreProgramme);
    TamponParametres.fixerEntier(Parametres::TriSelection, Valeur(ChkT));
    if (!EcrireParametres())
        return;
    VoirB();
}

void jx::Chkb_MouseUp()
{
    TamponParametres.fixerEntier(Parametres::SaisieDirecte, Valeur(Chkb));
    if (!EcrireParametres())
        return;
    VoirB();
    G1->setFocus();
}

void jx::Peno_MouseUp()
{
    const bool voir = Peno->isChecked();
    G1->masquerColonne(ColJx::ScoreInitialA, !voir);
    G1->masquerColonne(ColJx::ScoreInitialB, !voir);
    if (voir) {
        const int ligne = G1->ligneActive();
        if (ligne > 0)
            G1->definirCelluleActive(ColJx::ScoreInitialA, ligne);
        G1->setFocus();
    }
    TamponParametres.fixerEntier(Parametres::ScoresInitiauxVisibles, Valeur(Peno));
    if (!EcrireParametres())
        return;
    VoirB();
}

void jx::Chk3_MouseUp()
{
    // The phase list with or without the third-place round; the phase shown
    // before is chosen again, or, when it is the round just left out, the
    // entry that took its place. The first entry shown stays unselected.
    const int n = lm->currentRow();
    const int phase = n >= 0 ? lm->item(n)->data(Qt::UserRole).toInt() : 0;
    RemplLm();
    if (n >= 1) {
        int i = qMin(n, lm->count() - 1);
        for (int k = 0; k < lm->count(); ++k)
            if (lm->item(k)->data(Qt::UserRole).toInt() == phase)
                i = k;
        choisirPhase(i);
    }
    TamponParametres.fixerEntier(Parametres::MatchTroisiemePlace, Valeur(Chk3));
    EcrireParametres();
}

// ---- The clock's colours ----------------------------------------------------------------------

void jx::colorerHorloge()
{
    // Its own palette (it fills its background), not a style sheet: the
    // clock is made at each opening, shown or not.
    QPalette p = Heure->palette();
    p.setColor(QPalette::Window, CouleurQt(m_fondHeure));
    p.setColor(QPalette::WindowText, CouleurQt(m_texteHeure));
    Heure->setPalette(p);
    colorerNuanciers();
}

void jx::colorerNuanciers()
{
    if (!Cado.siConstruit())
        return;
    CoulF->setStyleSheet(QStringLiteral("background-color: %1;").arg(CouleurQt(m_fondHeure).name()));
    CoulT->setStyleSheet(QStringLiteral("background-color: %1;").arg(CouleurQt(m_texteHeure).name()));
}

void jx::Couleur_MouseUp(QLabel* nuancier, bool depuisEtiquette)
{
    if (!depuisEtiquette)
        EnfoncerBouton(nuancier, -1);
    EffetBoutonSuspendu = false;
    const bool fond = nuancier == CoulF;
    qint32& couleur = fond ? m_fondHeure : m_texteHeure;
    // Cancelling keeps the colour the dialog started from: it is stored again.
    couleur = LesDialogues().choisirCouleur(couleur).value_or(couleur);
    TamponParametresGeneraux.fixerLong(fond ? ParametresGeneraux::HorlogeCouleurFond
                                            : ParametresGeneraux::HorlogeCouleurTexte,
                                       couleur);
    colorerHorloge();
    EcrireOptions(NumeroFichier::ParametresGeneraux, TamponParametresGeneraux);
}

// ---- The semi-finals of a level -----------------------------------------------------------------

void jx::montrerChoixDemi(int choix)
{
    for (int i = 0; i < 2; ++i) {
        QFont f = Op[i]->font();
        f.setBold(i == choix);
        Op[i]->setFont(f);
    }
    Op[choix]->setChecked(true);
}

void jx::Op_MouseUp(int Index)
{
    const int k = GroupeCourant - NbGroupes;
    if (ModeCompetition != 3 || k < 1 || k > 5)
        return;
    const int slot = Parametres::DemiFinaleNiveau + k - 1;
    const int stocke = TamponParametres.entier(slot) == 1 ? 1 : 0;
    if (CompetitionVerrouillee) {
        montrerChoixDemi(stocke);
        return;
    }
    if (Op[Index]->font().bold())
        return;
    // The boxes run events: this window may be closed meanwhile.
    const QPointer<jx> moi(this);
    const Reponse r = MsgBox(CRLF + LireMessage(QStringLiteral("022"), QStringLiteral("023")), Icone::Exclamation,
                             Boutons::OuiNon, TitreProgramme, 1);
    if (!moi)
        return;
    if (r != Reponse::Oui) {
        montrerChoixDemi(stocke);
        return;
    }
    montrerChoixDemi(Index);
    // Results typed in the grid are saved first, or given up, as the user
    // says; results that could not be saved stop the change.
    const bool enregistre = DemandeEnregistrer(true);
    if (!moi)
        return;
    if (!enregistre) {
        montrerChoixDemi(stocke);
        G1->setFocus();
        return;
    }
    TamponParametres.fixerEntier(slot, static_cast<qint16>(Index));
    if (!EcrireParametres())
        return;
    try {
        if (PhaseGrille > 0)
            GroupeCourant = PhaseGrille;
        OuvrirGroupe(0);
        const qint64 existants = Fichiers::NombreEnregistrements(NumeroFichier::Groupe);
        for (int r = NbGroupes + 1; r <= 2 * NbGroupes && r <= existants; ++r) {
            FicheMatch f;
            Fichiers::Lire(NumeroFichier::Groupe, r, f);
            if (Index == 1) {
                f.EquipeA = f.EquipeB = PasDeDemiFinale;
            } else {
                f.EquipeA = f.OrigineA;
                f.EquipeB = f.OrigineB;
            }
            Fichiers::Ecrire(NumeroFichier::Groupe, r, f);
        }
    } catch (const std::exception& e) {
        const auto* err = dynamic_cast<const Erreur*>(&e);
        MsgBox(QStringLiteral("Les demi-finales de ce niveau n'ont pas pu être réécrites.") + CRLF + CRLF
                   + (err ? err->description() : QString::fromUtf8(e.what())),
               Icone::Exclamation, Boutons::Ok, TitreProgramme);
    }
    RemplirGrille();
    GrilleModifiee = false;
}

void jx::txh_LostFocus()
{
    // A height is a whole number of twips from 100 on; anything else is
    // refused and the box shows the height in force again.
    bool nombre = false;
    const int hauteur = txh->text().trimmed().toInt(&nombre);
    if (!nombre || hauteur < 100 || hauteur > 32767) {
        txh->setText(TamponParametres.texte(Parametres::HauteurLignes));
        return;
    }
    txh->setText(QString::number(hauteur));
    TamponParametres.fixerEntier(Parametres::HauteurLignes, static_cast<qint16>(hauteur));
    Fichiers::Ecrire(NumeroFichier::Para, 1, TamponParametres);
    G1->definirHauteurLigne(-1, hauteur);
}

void jx::basculerOptions()
{
    if (Cado->isVisible()) {
        Cado->hide();
        return;
    }
    montrerVerrouillage();
    Cado->show();
    Cado->raise();
}

void jx::ChkV_Click()
{
    ChangerVerrouillage(ChkV->isChecked());
    verrou();
}

void jx::montrerVerrouillage()
{
    if (!Cado.siConstruit())
        return;
    ChkV->setChecked(CompetitionVerrouillee);
    ChkV->setStyleSheet(CompetitionVerrouillee ? QStringLiteral("QCheckBox { color: rgb(255,0,0); }") : QString());
}

void jx::verrouillerOptions()
{
    autoriser(Bloq[0], !CompetitionVerrouillee);
    Bloq[0]->setVisible(CompetitionVerrouillee);
    montrerVerrouillage();
}
