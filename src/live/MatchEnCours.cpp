// The scoreboard: opening, the match list, the scores counted with the
// mouse, the write-back into the match grid, the stopwatch relays, the
// buttons and keys of the window, and its closing.

#include "live/MatchEnCours.h"

#include "live/AutresParametres.h"
#include "live/Chrono.h"

#include "core/Aide.h"
#include "core/Competition.h"
#include "core/Dialogues.h"
#include "core/Enregistrements.h"
#include "core/Equipes.h"
#include "core/Etape.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Gardes.h"
#include "core/MatchsRetrouves.h"
#include "core/Messages.h"
#include "core/PhaseGardee.h"
#include "core/SaisiesEnAttente.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "engine/Etiquettes.h"
#include "platform/Ecrans.h"
#include "platform/Fenetres.h"
#include "platform/FenetresCompetition.h"
#include "platform/FermetureRefusee.h"
#include "platform/Grille.h"
#include "platform/Images.h"
#include "platform/OutilsGrille.h"
#include "platform/Son.h"
#include "platform/TailleFenetre.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHash>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTime>
#include <QTimer>

namespace {

const QString Depart = QStringLiteral("Départ");

QPointer<MatchEnCours> s_tableau;

// A score caption as a whole number (an empty one is 0).
int Score(const QLabel* z)
{
    return static_cast<int>(ArrondiPair(ValeurNumerique(z->text())));
}

} // namespace

MatchEnCours::MatchEnCours(QWidget* grilleDesRencontres) : QWidget(nullptr), m_jx(grilleDesRencontres)
{
    setObjectName(QStringLiteral("MatchEnCours"));
    setWindowTitle(QStringLiteral("Match en cours"));
    setAttribute(Qt::WA_DeleteOnClose, true);
    setMouseTracking(true);
    // Full screen on the screen of its grid.
    OuvrirSurLEcranDe(this, grilleDesRencontres);
    construire();
    brancher();
    brancherPanneau();
    // Goals counted and not written stand for a result to the commands
    // that pair the matches anew.
    DeclarerSaisiesEnAttente(this, [this](int phase) {
        return ScoreModifie && m_match.phase == phase ? windowTitle() : QString();
    });
}

MatchEnCours::~MatchEnCours()
{
    if (!m_fermetureFaite)
        MatchEnCoursOuvert = false;
}

int MatchEnCours::px(double twips) const
{
    return TwipsVersPixels(twips, logicalDpiX());
}

double MatchEnCours::tw(int pixels) const
{
    return PixelsVersTwips(pixels, logicalDpiX());
}

double MatchEnCours::gaucheT(const QWidget* w) const { return tw(w->x()); }
double MatchEnCours::hautT(const QWidget* w) const { return tw(w->y()); }
double MatchEnCours::largeurT(const QWidget* w) const { return tw(w->width()); }
double MatchEnCours::hauteurT(const QWidget* w) const { return tw(w->height()); }

// ---- The match grid, by its object names ---------------------------------------------------------

Grille* MatchEnCours::grilleJx() const
{
    return m_jx ? m_jx->findChild<Grille*>(QStringLiteral("G1")) : nullptr;
}

QListWidget* MatchEnCours::lmJx() const
{
    return m_jx ? m_jx->findChild<QListWidget*>(QStringLiteral("lm")) : nullptr;
}

bool MatchEnCours::validerJx()
{
    // A grid whose validation is off (a competition that can only be
    // read) saves nothing.
    auto* b = m_jx ? m_jx->findChild<QPushButton*>(QStringLiteral("valid")) : nullptr;
    if (!b || !b->isEnabled())
        return false;
    bool enregistre = false;
    QMetaObject::invokeMethod(m_jx.data(), "valider", Q_RETURN_ARG(bool, enregistre));
    return enregistre;
}

int MatchEnCours::ligneJx(int enregistrement) const
{
    int ligne = 0;
    if (m_jx)
        QMetaObject::invokeMethod(m_jx.data(), "ligneDeLEnregistrement", Q_RETURN_ARG(int, ligne),
                                  Q_ARG(int, m_match.phase), Q_ARG(int, enregistrement));
    return ligne;
}

int MatchEnCours::enregistrementJx(int phase, int ligne) const
{
    int enregistrement = 0;
    if (m_jx)
        QMetaObject::invokeMethod(m_jx.data(), "enregistrementDeLaLigne", Q_RETURN_ARG(int, enregistrement),
                                  Q_ARG(int, phase), Q_ARG(int, ligne));
    return enregistrement;
}

void MatchEnCours::choisirPhaseJx(int index)
{
    QListWidget* lm = lmJx();
    if (lm && index >= 0 && index < lm->count() && lm->currentRow() != index)
        lm->setCurrentRow(index);
}

int MatchEnCours::phaseDeLEntree(int index) const
{
    QListWidget* lm = lmJx();
    if (!lm || index < 0 || index >= lm->count())
        return 0;
    return lm->item(index)->data(Qt::UserRole).toInt();
}

// ---- Opening ----------------------------------------------------------------------------------------

void MatchEnCours::Form_Load()
{
    m_chargement = true;
    FormulaireCourant = this;
    MatchEnCoursOuvert = true;
    ScoresMemorises = {0, 0};
    ChronoDejaCharge = ChronoCharge;
    for (int k = 0; k < 2; ++k)
        for (int n = 0; n <= 30; ++n)
            cb[k]->addItem(QString::number(n));
    if (CompetitionVerrouillee) {
        Caden[0]->show();
        Caden[1]->show();
        for (QWidget* w : CadC->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w != Caden[1] && w != Btim[2] && w != Lab[1])
                w->setEnabled(false);
        for (QWidget* w : CadJ->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w != Caden[0] && w != Btim[5] && w != Lab[3])
                w->setEnabled(false);
    }
    for (QWidget* w : {static_cast<QWidget*>(CoulB[0]), static_cast<QWidget*>(CoulB[1]),
                       static_cast<QWidget*>(CoulB[2]), static_cast<QWidget*>(CoulB[3]),
                       static_cast<QWidget*>(LbC[0]), static_cast<QWidget*>(LbC[1]), static_cast<QWidget*>(LbC[2]),
                       static_cast<QWidget*>(LbS[0]), static_cast<QWidget*>(LbS[1]), static_cast<QWidget*>(LbnA)})
        ChargerImage(w, QStringLiteral("DoigtLeve.Ico"), 0, GenreImage::MouseIcon);
    for (QWidget* w : {static_cast<QWidget*>(Lab[0]), static_cast<QWidget*>(Lab[1]), static_cast<QWidget*>(Lab[2]),
                       static_cast<QWidget*>(Lab[3]), static_cast<QWidget*>(Lbho), static_cast<QWidget*>(BtP)})
        ChargerImage(w, QStringLiteral("main.Ico"), 0, GenreImage::MouseIcon);

    if (QListWidget* lm = lmJx()) {
        for (int i = 0; i < lm->count(); ++i)
            l->addItem(lm->item(i)->text());
        IndexPhaseInitial = lm->currentRow();
    }
    if (auto* bti = CadAr->findChild<QPushButton*>(QStringLiteral("BtI")))
        bti->setEnabled(EcranInstalle(QStringLiteral("Imprit2")));
    OuvrK(false);

    l->blockSignals(true);
    l->setCurrentRow(IndexPhaseInitial);
    l->blockSignals(false);
    l_Click();

    // The window takes its grid's screen's size first: the settings applied
    // below lay the names and scores out for the size they are shown at.
    setGeometry(EcranEntier(this));
    AgencerChrono();
    GetAutresPara();
    GetParaTout();

    const AutresParametres& p = TamponAutresParametres;
    Cap->setVisible(p.Options[OptionAffichage::ListeOuverture] == 1);
    CadR->setVisible(p.Options[OptionAffichage::CadROuverture] == 1);
    CadC->setVisible(p.Options[OptionAffichage::CadCOuverture] == 1);
    m_chargement = false;
    showFullScreen();
    QApplication::processEvents();
}

void MatchEnCours::AgencerChrono()
{
    Chrono& ch = LeChronometre();
    m_chrono = &ch;
    if (!ChronoCharge) {
        ChronoVisible = true;
        ChronoCharge = true;
    }
    // The scoreboard drives the stopwatch: its own window stays out of sight.
    ch.hide();
    MoteurChrono& moteur = ch.moteur();
    connect(&moteur, &MoteurChrono::affichagesChanges, this, &MatchEnCours::copierAffichages, Qt::UniqueConnection);
    connect(&moteur, &MoteurChrono::etatChange, this, &MatchEnCours::copierEtat, Qt::UniqueConnection);
    connect(&moteur, &MoteurChrono::journalChange, this, &MatchEnCours::copierJournal, Qt::UniqueConnection);
    connect(&moteur, &MoteurChrono::finAtteinte, this, &MatchEnCours::chronoFini, Qt::UniqueConnection);
    connect(&ch, &Chrono::btVisibleChange, bt[2], &QWidget::setVisible, Qt::UniqueConnection);
    copierChrono();
}

void MatchEnCours::copierChrono()
{
    copierEtat();
    copierAffichages();
    copierJournal();
    bt[2]->setVisible(m_chrono && m_chrono->btVisible());
}

void MatchEnCours::copierAffichages()
{
    if (!m_chrono)
        return;
    const AffichagesChrono& a = m_chrono->moteur().affichages();
    const bool permute = TamponAutresParametres.Options[OptionAffichage::Permuter] != 0;
    const QString deux = permute ? a.total : a.rebours;
    const QString autre = permute ? a.rebours : a.total;
    if (LbChrono[0]->text() != a.reel) {
        LbChrono[0]->setText(a.reel);
        ajuster(LbChrono[0]);
    }
    if (LbChrono[1]->text() != deux) {
        LbChrono[1]->setText(deux);
        ajuster(LbChrono[1]);
    }
    Tpreel->setText(autre);
    LbArretdejeu->setText(a.arrets);
    LbnA->setText(a.nombreArrets);
    LbDu->setText(a.duree);
}

void MatchEnCours::copierEtat()
{
    if (!m_chrono)
        return;
    const MoteurChrono& moteur = m_chrono->moteur();
    cmdStartStop->setText(moteur.legende());
    cmdStartStop->setEnabled(moteur.departActif());
    cmdReset->setEnabled(moteur.remiseActive());
}

void MatchEnCours::copierJournal()
{
    if (!m_chrono)
        return;
    const QVector<ArretDeJeu>& journal = m_chrono->moteur().journal();
    GAr->definirNombreLignes(static_cast<int>(journal.size()));
    for (int r = 1; r <= journal.size(); ++r)
        for (int c = 1; c <= 3 && c <= journal[r - 1].textes.size(); ++c)
            GAr->definirTexte(c, r, journal[r - 1].textes[c - 1]);
}

void MatchEnCours::chronoFini()
{
    if (TamponAutresParametres.Options[OptionAffichage::CadRFinTemps] == 1 && CadR->isHidden()) {
        Enabl();
        CadR->show();
        CadR->raise();
    }
}

// ---- The match list ---------------------------------------------------------------------------------------

void MatchEnCours::InscrGm(bool SansSelection)
{
    Grille* G1 = grilleJx();
    QListWidget* lm = lmJx();
    if (!G1 || !lm)
        return;
    if (NbLignesListe == 0)
        Gm->definirNombreLignes(0);
    int F = 0;
    const QString nomPhase = lm->currentItem() ? lm->currentItem()->text() : QString();
    const int indexPhase = lm->currentRow();
    const int phase = phaseDeLEntree(indexPhase);
    const int n = G1->nombreLignes();
    // The list grows with the matches: a large competition listed whole
    // keeps every one of them.
    Gm->definirNombreLignes(NbLignesListe + n);
    // The match the grid's active row holds, when it is that of the two
    // teams: the same teams may meet twice in a phase (levels: « P - 1 »
    // against « P - 2 » in two rounds).
    const int active = G1->ligneActive();
    const bool choisie = !SansSelection && EquipesDuMatch.size() >= 2 && active >= 1 && active <= n
                         && G1->texte(3, active) == EquipesDuMatch[0] && G1->texte(8, active) == EquipesDuMatch[1];
    for (int r = 1; r <= n; ++r) {
        ++NbLignesListe;
        const int k = NbLignesListe;
        Gm->definirTexte(1, k, G1->texte(2, r));
        Gm->definirTexte(2, k, G1->texte(3, r));
        Gm->definirTexte(3, k, QStringLiteral("-"));
        Gm->definirTexte(4, k, G1->texte(8, r));
        Gm->definirTexte(5, k, G1->texte(4, r));
        Gm->definirTexte(6, k, G1->texte(5, r));
        Gm->definirTexte(7, k, nomPhase);
        Gm->definirTexte(8, k, QString::number(indexPhase + 1));
        // Each row names its match by the record the grid's row was read
        // from: the grid's rows may stand in another order than the file's.
        Gm->definirTexte(9, k, QString::number(enregistrementJx(phase, r)));
        if (choisie ? r == active
                    : !SansSelection && EquipesDuMatch.size() >= 2 && G1->texte(3, r) == EquipesDuMatch[0]
                          && G1->texte(8, r) == EquipesDuMatch[1])
            F = k;
    }
    if (!SansSelection) {
        if (F == 0) {
            if (NbLignesListe > 0)
                Gm->definirCelluleActive(1, 1);
            chargerLigne(NbLignesListe > 0 ? 1 : 0);
        } else {
            const QString a = G1->texte(4, F);
            const QString b = G1->texte(5, F);
            LbS[0]->setText(QString::number(static_cast<int>(ValeurNumerique(a))));
            LbS[1]->setText(QString::number(static_cast<int>(ValeurNumerique(b))));
            ScoresMemorises = {Score(LbS[0]), Score(LbS[1])};
            LbJoue->setText(TexteUtile(a).isEmpty() && TexteUtile(b).isEmpty() ? QStringLiteral("Non joué")
                                                                               : QStringLiteral("Match joué"));
            Gm->definirCelluleActive(1, F);
            LbE[0]->setText(EquipesDuMatch[0]);
            LbE[1]->setText(EquipesDuMatch[1]);
            m_match = {indexPhase, phase, static_cast<int>(ValeurNumerique(Gm->texte(9, F))), EquipesDuMatch[0],
                       EquipesDuMatch[1]};
            identifierMatch();
            for (QLabel* z : {LbE[0], LbE[1], LbS[0], LbS[1]})
                ajuster(z);
        }
    }
    Gm->definirNombreLignes(NbLignesListe);
    AjusterLignesVisibles(*Gm, static_cast<int>(hauteurT(Cap)), 400, 0);
    Enabl();
}

void MatchEnCours::chargerLigne(int R)
{
    if (R < 1 || R > Gm->nombreLignes()) {
        m_match = {};
        return;
    }
    LbE[0]->setText(Gm->texte(2, R));
    LbE[1]->setText(Gm->texte(4, R));
    LbS[0]->setText(QString::number(static_cast<int>(ValeurNumerique(Gm->texte(5, R)))));
    LbS[1]->setText(QString::number(static_cast<int>(ValeurNumerique(Gm->texte(6, R)))));
    ScoresMemorises = {Score(LbS[0]), Score(LbS[1])};
    const int index = static_cast<int>(ValeurNumerique(Gm->texte(8, R))) - 1;
    choisirPhaseJx(index);
    LbJoue->setText(TexteUtile(Gm->texte(5, R)).isEmpty() && TexteUtile(Gm->texte(6, R)).isEmpty()
                        ? QStringLiteral("Match non joué")
                        : QStringLiteral("Match joué"));
    m_match = {index, phaseDeLEntree(index), static_cast<int>(ValeurNumerique(Gm->texte(9, R))), Gm->texte(2, R),
               Gm->texte(4, R)};
    identifierMatch();
    for (QLabel* z : {LbE[0], LbE[1], LbS[0], LbS[1]})
        ajuster(z);
    if (TamponAutresParametres.Options[OptionAffichage::PlacementLibre] == 0)
        placer();
}

void MatchEnCours::identifierMatch()
{
    m_match.lecture = {};
    if (m_match.phase < 1 || m_match.enregistrement < 1)
        return;
    // The list names each match by its record; the phase as the disk holds
    // it tells that match from the others wherever it goes.
    Etape([&] { m_match.lecture = LectureDesOctets(OctetsDesMatchs(m_match.phase)); });
}

void MatchEnCours::l_Click()
{
    if (!m_chargement) {
        const QPointer<MatchEnCours> moi(this);
        const bool suite = Verif();
        if (!moi)
            return;
        if (!suite) {
            // The score of the loaded match stays, and its phase.
            const QSignalBlocker bloque(l);
            if (m_match.indexPhase >= 0 && m_match.indexPhase < l->count())
                l->setCurrentRow(m_match.indexPhase);
            return;
        }
    }
    choisirPhaseJx(l->currentRow());
    NbLignesListe = 0;
    {
        SuspensionAffichage suspension(*Gm);
        InscrGm(false);
    }
    if (TamponAutresParametres.Options[OptionAffichage::PlacementLibre] == 0)
        placer();
}

void MatchEnCours::Chk_Click()
{
    const QPointer<MatchEnCours> moi(this);
    const bool suite = Verif();
    if (!moi)
        return;
    if (!suite) {
        // The list stays as it was, with the score of the loaded match.
        Chk->setChecked(!Chk->isChecked());
        return;
    }
    NbLignesListe = 0;
    const bool tous = Chk->isChecked();
    l->setEnabled(!tous);
    SuspensionAffichage suspension(*Gm);
    Gm->masquerColonne(7, !tous);
    if (tous) {
        QListWidget* lm = lmJx();
        for (int i = 0; lm && i < lm->count(); ++i) {
            choisirPhaseJx(i);
            InscrGm(true);
        }
        // The grid, leaving a phase, saved the rows it had changed, or
        // dropped them: each row of the list shows what its record holds
        // now, and the loaded match is followed where it went.
        if (m_vues.nouvelles())
            suivreNouvelles();
        else
            relireListe();
        if (!moi)
            return;
        int trouvee = 0;
        for (int r = 1; r <= Gm->nombreLignes() && trouvee == 0; ++r)
            if (phaseDeLEntree(static_cast<int>(ValeurNumerique(Gm->texte(8, r))) - 1) == m_match.phase
                && static_cast<int>(ValeurNumerique(Gm->texte(9, r))) == m_match.enregistrement)
                trouvee = r;
        if (trouvee > 0) {
            Gm->definirCelluleActive(1, trouvee);
            chargerLigne(trouvee);
        }
    } else {
        choisirPhaseJx(l->currentRow());
        InscrGm(false);
    }
    if (TamponAutresParametres.Options[OptionAffichage::PlacementLibre] == 0)
        placer();
}

bool MatchEnCours::Gm_LeaveCell(int R)
{
    if (R > 0) {
        const QPointer<MatchEnCours> moi(this);
        const bool suite = Verif();
        if (!moi || !suite)
            return false;
        chargerLigne(R);
    }
    Enabl();
    return true;
}

// ---- Scores ---------------------------------------------------------------------------------------------

bool MatchEnCours::phaseFinaleChargee() const
{
    return m_match.phase > NbGroupes;
}

void MatchEnCours::LbS_MouseUp(int i, Qt::MouseButton bouton, Qt::KeyboardModifiers touches)
{
    touches &= Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if (touches == Qt::ControlModifier && TamponAutresParametres.Options[OptionAffichage::PlacementLibre] == 1)
        return;
    if (touches == (Qt::ControlModifier | Qt::ShiftModifier)) {
        SetPara(i, 1);
        return;
    }
    AfficherDoigt(LbS[i], 1);
    const int v = Compter(Score(LbS[i]), bouton);
    LbS[i]->setText(QString::number(v));
    ajuster(LbS[i]);
    if (TamponAutresParametres.Options[OptionAffichage::PlacementLibre] == 0)
        placer();
    ScoreModifie = true;
    Enabl();
}

void MatchEnCours::LbE_MouseUp(int i, Qt::MouseButton bouton, Qt::KeyboardModifiers touches)
{
    touches &= Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if (touches == (Qt::ControlModifier | Qt::ShiftModifier)) {
        SetPara(i, 0);
        return;
    }
    if (bouton == Qt::RightButton && touches == Qt::NoModifier) {
        CadJ->show();
        CadJ->raise();
        Lab[3]->setText(LbE[i]->text());
        Joueurs(LbE[i]->text());
    }
}

void MatchEnCours::Enabl()
{
    const bool nul = LbS[0]->text() == LbS[1]->text();
    for (QWidget* w : {static_cast<QWidget*>(Lbn), static_cast<QWidget*>(Op[0]), static_cast<QWidget*>(Op[1])})
        w->setEnabled(nul);
    if (nul) {
        if (!phaseFinaleChargee())
            Op[1]->setChecked(true);
        else
            Op[0]->setChecked(true);
    }
}

bool MatchEnCours::Verif(bool* ratee)
{
    if (ratee)
        *ratee = false;
    const int s0 = Score(LbS[0]);
    const int s1 = Score(LbS[1]);
    if ((s0 == ScoresMemorises[0] && s1 == ScoresMemorises[1]) || !ScoreModifie)
        return true;
    if (MsgBox(QStringLiteral("Le score de ce match n'a pas été sauvegardé.") + CRLF + CRLF
                   + QStringLiteral("Voulez vous l'enregistrer ?"),
               Icone::Question, Boutons::OuiNon, TitreProgramme)
        != Reponse::Oui)
        return true;
    if (phaseFinaleChargee() && s0 == s1) {
        const Reponse r = MsgBox(QStringLiteral("Il s'agit d'un match nul lors d'une phase finale.") + CRLF + CRLF
                                     + QStringLiteral("Voulez vous l'inscrire dans les \"Scores initiaux\".") + CRLF
                                     + CRLF + QStringLiteral("Oui = Scores initiaux") + CRLF
                                     + QStringLiteral("Non = Scores finaux"),
                                 Icone::Question, Boutons::OuiNonAnnuler, TitreProgramme, 0, 22);
        if (r == Reponse::Annuler)
            return false;
        Op[r == Reponse::Oui ? 0 : 1]->setChecked(true);
    }
    if (Puter() != Ecriture::Ratee)
        return true;
    if (ratee)
        *ratee = true;
    return false;
}

void MatchEnCours::grilleSuitNouvelles()
{
    if (!m_jx)
        return;
    bool ajour = true;
    QMetaObject::invokeMethod(m_jx.data(), "suivreNouvelles", Q_RETURN_ARG(bool, ajour));
}

int MatchEnCours::retrouverMatch(const QByteArray& octets, bool* changeAilleurs)
{
    if (changeAilleurs)
        *changeAilleurs = false;
    const int lu = m_match.enregistrement;
    if (m_match.phase < 1 || lu < 1 || lu > m_match.lecture.fiches.size() || m_match.lecture.fiches[lu - 1].isEmpty())
        return 0;
    const MatchsDuDisque disque(octets, phaseFinaleChargee());
    const int place = disque.retrouver(ClesLues(m_match.lecture), lu, changeAilleurs);
    if (place < 1)
        return 0;
    // The match as read, and as the disk holds it now: it shows the teams
    // the disk gives it, unless it showed teams dragged in the grid.
    FicheMatch avant;
    FicheMatch f;
    DecoderEnregistrement(avant, m_match.lecture.fiches[lu - 1]);
    DecoderEnregistrement(f, disque.octets(place));
    if (NomCompare(m_match.equipeA) == NomCompare(avant.EquipeA)
        && NomCompare(m_match.equipeB) == NomCompare(avant.EquipeB)) {
        m_match.equipeA = TexteUtile(f.EquipeA);
        m_match.equipeB = TexteUtile(f.EquipeB);
    }
    m_match.enregistrement = place;
    m_match.lecture = LectureDesOctets(octets);
    return place;
}

void MatchEnCours::suivreNouvelles()
{
    if (!m_vues.nouvelles())
        return;
    // The match grid's question runs events: this window may be closed
    // meanwhile.
    const QPointer<MatchEnCours> moi(this);
    grilleSuitNouvelles();
    if (!moi)
        return;
    m_vues.aJour();
    relireListe();
}

void MatchEnCours::relireListe()
{
    // Each row of the list names its match by its phase entry and its
    // record; a match as the disk holds it now, each phase read once.
    QHash<int, QByteArray> phases;
    auto octetsDe = [&](int phase) -> const QByteArray& {
        if (!phases.contains(phase)) {
            QByteArray& octets = phases[phase];
            Etape([&] { octets = OctetsDesMatchs(phase); });
        }
        return phases[phase];
    };
    auto lire = [&](int phase, int enregistrement, FicheMatch& f) {
        if (phase < 1 || enregistrement < 1)
            return false;
        const QByteArray& octets = octetsDe(phase);
        if (static_cast<qsizetype>(enregistrement) * FicheMatch::Longueur > octets.size())
            return false;
        DecoderEnregistrement(f, octets.mid(static_cast<qsizetype>(enregistrement - 1) * FicheMatch::Longueur,
                                            FicheMatch::Longueur));
        return true;
    };
    for (int r = 1; r <= Gm->nombreLignes(); ++r) {
        FicheMatch f;
        if (!lire(phaseDeLEntree(static_cast<int>(ValeurNumerique(Gm->texte(8, r))) - 1),
                  static_cast<int>(ValeurNumerique(Gm->texte(9, r))), f))
            continue;
        Gm->definirTexte(1, r, TexteUtile(f.Horaire));
        Gm->definirTexte(2, r, TexteUtile(f.EquipeA));
        Gm->definirTexte(4, r, TexteUtile(f.EquipeB));
        Gm->definirTexte(5, r, TexteUtile(f.ScoreFinalA));
        Gm->definirTexte(6, r, TexteUtile(f.ScoreFinalB));
    }
    if (m_match.phase < 1)
        return;
    // The match loaded, wherever another window put it since; a match the
    // phase no longer holds keeps its teams, and its score is not written.
    const int place = retrouverMatch(octetsDe(m_match.phase));
    if (place < 1)
        return;
    FicheMatch f;
    lire(m_match.phase, place, f);
    LbE[0]->setText(m_match.equipeA);
    LbE[1]->setText(m_match.equipeB);
    // Goals counted here and not written yet stay what the public sees.
    if (!ScoreModifie) {
        LbS[0]->setText(QString::number(static_cast<int>(ValeurNumerique(f.ScoreFinalA))));
        LbS[1]->setText(QString::number(static_cast<int>(ValeurNumerique(f.ScoreFinalB))));
        ScoresMemorises = {Score(LbS[0]), Score(LbS[1])};
    }
    for (QLabel* z : {LbE[0], LbE[1], LbS[0], LbS[1]})
        ajuster(z);
    if (TamponAutresParametres.Options[OptionAffichage::PlacementLibre] == 0)
        placer();
}

MatchEnCours::Ecriture MatchEnCours::nonInscrit(bool changeAilleurs)
{
    const QString match = m_match.equipeA + QStringLiteral(" - ") + m_match.equipeB;
    const QString pourquoi = changeAilleurs ? TexteMatchsPerdus({match}, false, {match})
                                            : QStringLiteral("Le match ") + match
                                                  + QStringLiteral(" n'a pas été retrouvé dans la grille des "
                                                                   "rencontres.");
    MsgBox(pourquoi + CRLF + CRLF + QStringLiteral("Le score n'a pas été inscrit."), Icone::Exclamation, Boutons::Ok,
           TitreProgramme);
    return Ecriture::Ratee;
}

MatchEnCours::Ecriture MatchEnCours::Puter()
{
    if (!AutoriserModification() || m_match.phase < 1)
        return Ecriture::Refusee;
    const QPointer<MatchEnCours> moi(this);
    // The grid, the list and the loaded match as the disk holds them now
    // (the grid may be behind even when this window is not).
    if (m_vues.nouvelles())
        suivreNouvelles();
    else
        grilleSuitNouvelles();
    if (!moi)
        return Ecriture::Ratee;
    // The loaded match where the disk holds it now, found by what it is.
    QByteArray octets;
    Etape([&] { octets = OctetsDesMatchs(m_match.phase); });
    bool changeAilleurs = false;
    const int place = retrouverMatch(octets, &changeAilleurs);
    if (place < 1)
        return nonInscrit(changeAilleurs);
    int colonne = 4;
    if (LbS[0]->text() == LbS[1]->text() && Op[0]->isChecked())
        colonne = 6;
    GarderAuPremierPlan(this, -1);
    // The match grid shows the loaded match's phase again (its own question
    // about its unsaved values).
    QListWidget* lm = lmJx();
    int index = m_match.indexPhase;
    for (int i = 0; lm && i < lm->count(); ++i)
        if (lm->item(i)->data(Qt::UserRole).toInt() == m_match.phase)
            index = i;
    choisirPhaseJx(index);
    if (!moi)
        return Ecriture::Ratee;
    // The grid's row read from that record, wherever the grid's own moves
    // put it: the row the grid's save writes into that match. It still
    // shows the teams this window shows, or it shows another match now
    // (teams dragged in the grid since).
    Grille* G1 = grilleJx();
    const int rangee = G1 ? ligneJx(place) : 0;
    if (rangee < 1 || NomCompare(G1->texte(3, rangee)) != NomCompare(m_match.equipeA)
        || NomCompare(G1->texte(8, rangee)) != NomCompare(m_match.equipeB)) {
        GarderAuPremierPlan(this, -2);
        return nonInscrit(false);
    }
    // A match whose teams are not known yet takes no score, as in the grid.
    if (EquipeEnAttente(G1->texte(3, rangee)) || EquipeEnAttente(G1->texte(8, rangee))) {
        GarderAuPremierPlan(this, -2);
        MsgBox(LireMessage(QStringLiteral("004"), QStringLiteral("005")), Icone::Critique, Boutons::Ok,
               TitreProgramme);
        return Ecriture::Ratee;
    }
    G1->definirTexte(colonne, rangee, LbS[0]->text());
    G1->definirTexte(colonne + 1, rangee, LbS[1]->text());
    const bool enregistre = validerJx();
    if (!moi)
        return enregistre ? Ecriture::Faite : Ecriture::Ratee;
    if (!enregistre) {
        // The grid said why; the score stays here, still to be written.
        GarderAuPremierPlan(this, -2);
        return Ecriture::Ratee;
    }
    // The grid wrote each row into its match where it stood (the match at
    // that row's record), or, its rows reordered, each row into the record
    // of its rank: either way the match is now the record of that rank,
    // and what the disk holds is what it is read as.
    m_match.enregistrement = rangee;
    identifierMatch();
    for (int r = 1; r <= Gm->nombreLignes(); ++r)
        if (phaseDeLEntree(static_cast<int>(ValeurNumerique(Gm->texte(8, r))) - 1) == m_match.phase
            && static_cast<int>(ValeurNumerique(Gm->texte(9, r))) == m_match.enregistrement) {
            Gm->definirTexte(5, r, LbS[0]->text());
            Gm->definirTexte(6, r, LbS[1]->text());
        }
    // The events let through may close this window (it is deleted as it
    // closes).
    QApplication::processEvents();
    if (!moi)
        return Ecriture::Faite;
    GarderAuPremierPlan(this, -2);
    ScoreModifie = false;
    ScoresMemorises = {0, 0};
    return Ecriture::Faite;
}

// ---- Stopwatch relays, buttons, keys ----------------------------------------------------------------------

void MatchEnCours::cmdStartStop_Click()
{
    if (m_chrono)
        m_chrono->cmdStartStop_Click();
    copierEtat();
}

void MatchEnCours::cmdReset_Click()
{
    if (!cmdReset->isEnabled() || !m_chrono)
        return;
    m_chrono->cmdReset_Click();
    copierEtat();
}

void MatchEnCours::bt_Click(int Index)
{
    switch (Index) {
    case 0: AfficherAide(this, 99); break;
    case 1: basculerPanneau(Cap); break;
    case 2:
        bt[2]->hide();
        if (m_chrono)
            m_chrono->Bt_Click();
        break;
    case 3: AfficherAide(this, Label2->font().pointSizeF() > 14 ? 99 : 44); break;
    case 4:
        bt[2]->hide();
        if (m_chrono && m_chrono->btVisible())
            m_chrono->Bt_Click();
        else if (LeLecteurSon().enCours())
            LeLecteurSon().arreter();
        Puter();
        break;
    case 5: basculerPanneau(CadC); break;
    case 6: Cap->resize(px(largeurT(Cap) >= 6600 ? 5055 : 6705), Cap->height()); break;
    case 7:
        Enabl();
        basculerPanneau(CadR);
        break;
    case 8:
        TrierSelectionGrille(*Gm, 2);
        Lbtri->setText(Gm->triParEntete() ? QStringLiteral("(Tris actifs)") : QStringLiteral("(Tris inactifs)"));
        break;
    default: break;
    }
}

void MatchEnCours::basculerPanneau(QWidget* p, bool toujours)
{
    p->setVisible(toujours || p->isHidden());
    p->raise();
}

void MatchEnCours::LbnA_Click()
{
    basculerPanneau(CadAr);
}

void MatchEnCours::Timer1_Timer()
{
    Lbho->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
}

void MatchEnCours::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        for (QWidget* p : {static_cast<QWidget*>(CadR), static_cast<QWidget*>(CadC), static_cast<QWidget*>(Cap),
                           static_cast<QWidget*>(CadAr), static_cast<QWidget*>(CadJ)})
            p->hide();
        return;
    }
    QWidget::keyPressEvent(e);
}

void MatchEnCours::changeEvent(QEvent* e)
{
    const bool active = e->type() == QEvent::ActivationChange && isActiveWindow();
    if (active) {
        FormulaireCourant = this;
        // The players panel shows what other windows saved meanwhile, also
        // the cell another window was typing, taken as that window loses
        // the key just after this one became active.
        if (!m_chargement) {
            rafraichirJoueurs();
            QTimer::singleShot(0, this, [this] {
                if (isActiveWindow())
                    rafraichirJoueurs();
            });
        }
    }
    QWidget::changeEvent(e);
    if (active && !m_chargement)
        suivreNouvelles();
}

// ---- Closing ------------------------------------------------------------------------------------------------

void MatchEnCours::closeEvent(QCloseEvent* e)
{
    if (m_fermetureFaite) {
        e->accept();
        return;
    }
    // The questions run events: this window may go meanwhile.
    const QPointer<MatchEnCours> moi(this);
    bool ratee = false;
    const bool suite = Verif(&ratee);
    if (!moi)
        return;
    // A score that could not be written keeps the window open with it,
    // unless the user leaves it; a question cancelled keeps it open too.
    if (!suite) {
        const QString texte = QStringLiteral("Le score ") + LbS[0]->text() + QStringLiteral(" - ") + LbS[1]->text()
                              + QStringLiteral(" du match ") + m_match.equipeA + QStringLiteral(" - ")
                              + m_match.equipeB + QStringLiteral(" n'a pas été inscrit.");
        if (!ratee || !FermerSansEnregistrer(texte)) {
            e->ignore();
            return;
        }
        if (!moi)
            return;
        ScoreModifie = false;
    }
    MatchEnCoursOuvert = false;
    if (LeLecteurSon().enCours())
        LeLecteurSon().arreter();
    if (m_chrono) {
        disconnect(&m_chrono->moteur(), nullptr, this, nullptr);
        disconnect(m_chrono, nullptr, this, nullptr);
        if (!ChronoDejaCharge && cmdStartStop->text() == Depart)
            m_chrono->close();
        else if (ChronoCharge && ChronoVisible)
            m_chrono->montrer();
    }
    Fichiers::Fermer(NumeroFichier::AutresParametres);
    choisirPhaseJx(IndexPhaseInitial);
    m_fermetureFaite = true;
    e->accept();
}

// ---- Installation ---------------------------------------------------------------------------------------------

MatchEnCours* MatchEnCoursExistant()
{
    return s_tableau.data();
}

void InstallerMatchEnCours()
{
    InstallerEcran(QStringLiteral("MatchEnCours"), [](QWidget* appelant) {
        if (s_tableau) {
            s_tableau->show();
            s_tableau->raise();
            s_tableau->activateWindow();
            return;
        }
        QWidget* jx = appelant;
        while (jx && jx->objectName() != QStringLiteral("jx"))
            jx = jx->parentWidget();
        if (!jx)
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QStringLiteral("jx"))
                    jx = w;
        s_tableau = new MatchEnCours(jx);
        s_tableau->Form_Load();
        // It writes its score through the grid of the competition open now;
        // it closes before the stopwatch it drives.
        InscrireFenetreCompetition(s_tableau);
    });
}
