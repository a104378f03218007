// The phase list of the match grid, the choice of a phase, the fill of the
// grid for the groups and for the final phases of modes 1, 2, 3 and 7, the
// list of all teams and the quick list of competitions.

#include "matchgrid/jx.h"
#include "matchgrid/LigneMatch.h"

#include "core/Etape.h"
#include "core/PhaseGardee.h"

#include "core/Competition.h"
#include "core/Dialogues.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Gardes.h"
#include "core/ListeNoms.h"
#include "core/Messages.h"
#include "core/PhasesLibres.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "engine/Comptages.h"
#include "engine/Effectifs.h"
#include "engine/ListePhases.h"
#include "engine/Phases.h"
#include "engine/ToursCoupe.h"
#include "platform/Ecrans.h"
#include "platform/FenetresCompetition.h"
#include "platform/Grille.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <exception>

// ---- The phase list ---------------------------------------------------------------------------

void jx::RemplLm()
{
    m_remplissageLm = true;
    struct Fin
    {
        bool& drapeau;
        ~Fin() { drapeau = false; }
    } fin{m_remplissageLm};

    lm->clear();
    NbFichiersGroupes = 0;
    const ListePhases liste = PhasesDeLaListe(Chk3->isChecked());
    NbFichiersGroupes = liste.fichiers;
    for (const PhaseListee& p : liste.entrees) {
        auto* entree = new QListWidgetItem(p.nom, lm);
        entree->setData(Qt::UserRole, p.phase);
    }
}

bool jx::choisirPhase(int index)
{
    if (index < 0 || index >= lm->count())
        return false;
    m_remplissageLm = true;
    lm->setCurrentRow(index);
    m_remplissageLm = false;
    lm_Click();
    return true;
}

void jx::lm_Click()
{
    const QListWidgetItem* entree = lm->currentItem();
    if (!entree)
        return;
    // What the entry says, read before the question runs events.
    const int phase = entree->data(Qt::UserRole).toInt();
    const int rang = lm->row(entree);
    const QString nomPhase = entree->text();
    // The question runs events: this window may be closed meanwhile.
    const QPointer<jx> moi(this);
    if (!EnregistrerAvantCommande(true)) {
        // The changes could not be saved: the grid stays on its phase with
        // them, and the list shows that phase again.
        if (moi)
            reselectionnerPhaseAffichee();
        return;
    }
    Etape([&] { G1->effacerSelection(); });
    Etape([&] {
        GroupeCourant = phase;
        PhaseFinaleAffichee = GroupeCourant > NbGroupes;
        OuvrirGroupe(0);
    });
    Etape([&] { RemplirGrille(); });
    Etape([&] { VoirB(); });
    Lb->setText(NomCompetition + QStringLiteral("   (") + nomPhase + QStringLiteral(")"));
    Etape([&] {
        TamponParametres.fixerEntier(Parametres::PhaseAffichee, static_cast<qint16>(rang));
        Fichiers::Ecrire(NumeroFichier::Para, 1, TamponParametres);
    });
}

void jx::reselectionnerPhaseAffichee()
{
    const int phase = PhaseGrille > 0 ? PhaseGrille : GroupeCourant;
    for (int i = 0; i < lm->count(); ++i)
        if (lm->item(i)->data(Qt::UserRole).toInt() == phase) {
            m_remplissageLm = true;
            lm->setCurrentRow(i);
            m_remplissageLm = false;
            return;
        }
}

void jx::RemplirGrille()
{
    if (ModeCompetition == 4 || ModeCompetition == 6)
        InscrCoupe();
    else if (ModeCompetition == 5 && PhaseFinaleAffichee)
        InscrFige();
    else
        Inscr();
}

// ---- The fill ---------------------------------------------------------------------------------

void jx::Inscr()
{
    bool numeroManquant = false;
    {
        SuspensionAffichage suspension(*G1);
        agencer();
        PourLaPlace();
        const bool places = SiFinale();

        // The semi-final choice of the level shown (levels 1 to 5 of mode 3).
        const int niveau = GroupeCourant - NbGroupes;
        const bool niveauAvecChoix = ModeCompetition == 3 && PhaseFinaleAffichee && niveau >= 1 && niveau <= 5;
        int choixDemi = 0;
        if (niveauAvecChoix) {
            const int slot = Parametres::DemiFinaleNiveau + niveau - 1;
            if (TamponParametres.vide(slot))
                TamponParametres.fixerEntier(slot, 0);
            choixDemi = TamponParametres.entier(slot) == 1 ? 1 : 0;
            montrerChoixDemi(choixDemi);
        }

        const int T = NbEquipesGroupe;
        const int moitie = EstPair(T) ? T / 2 : 0;
        const bool traits = TamponParametres.entier(Parametres::TraitSeparation) == 1 && moitie > 2;
        int bloc = 0;
        int compteurLignes = 0;
        const int n = CompteurTemp;
        const int derniereColonne = G1->nombreColonnes();

        for (int r = 1; r <= n; ++r) {
            FicheMatch& f = TamponFicheMatch;
            Fichiers::Lire(NumeroFichier::Groupe, r, f);

            if (ModeCompetition == 3) {
                ++bloc;
                if (bloc > NbGroupes && PhaseFinaleAffichee) {
                    bloc = 1;
                    G1->definirBordure(Plage::bloc(ColJx::Numero, r, derniereColonne, r), CoteBordure::Haut, CouleurJx::Rouge, 1);
                }
            }

            QString numero = VideSiZero(static_cast<qint32>(f.NumeroMatch()));
            if (ModeCompetition == 7 && TexteUtile(f.Places).toUpper().contains(QStringLiteral(" ET"))) {
                numero = TexteUtile(f.Places);
                FormatCellule lieu;
                lieu.couleurTexte = CouleurJx::Bleu;
                lieu.genre = GenreCellule::Texte;
                lieu.alignement = AlignementH::Centre;
                G1->appliquerFormat(Plage::cellule(ColJx::Numero, r), lieu);
                G1->definirTexte(ColJx::Numero, 0, QStringLiteral("N° matchs\r\nou places"));
                FormatCellule entete;
                entete.gras = false;
                G1->appliquerFormat(Plage::cellule(ColJx::Numero, 0), entete);
            }
            if (places && !numero.isEmpty()) {
                if (ModeCompetition == 1 || ModeCompetition == 2 || (ModeCompetition == 3 && r > 2 * NbGroupes))
                    numero += QStringLiteral(" et ") + QString::number(f.NumeroMatch() + 1);
            } else if (numero.isEmpty()) {
                numeroManquant = true;
            }

            G1->definirTexte(ColJx::Numero, r, numero);
            EcrireLigneMatch(*G1, r, f);

            if (traits) {
                ++compteurLignes;
                if (compteurLignes == moitie && r != n && GroupeCourant <= NbGroupes) {
                    G1->definirBordure(Plage::bloc(ColJx::Numero, r, derniereColonne, r), CoteBordure::Bas, CouleurJx::Marine, 1);
                    compteurLignes = 0;
                }
            }
        }

        // The three phases of a level, labelled in the row-header column.
        if (ModeCompetition == 3 && PhaseFinaleAffichee && NbGroupes >= 1) {
            const int G = NbGroupes;
            const bool sansDemi = niveauAvecChoix && choixDemi == 1;
            const std::array<QString, 3> noms = {QStringLiteral("Phase 1"), QStringLiteral("Phase 2"),
                                                 sansDemi ? QStringLiteral("Phase 2") : QStringLiteral("Phase 3")};
            const std::array<qint32, 3> fonds = {CouleurJx::VertPale, CouleurJx::JaunePale,
                                                 Op[1]->isChecked() ? CouleurJx::VertPale : CouleurJx::JaunePale};
            for (int b = 0; b < 3; ++b) {
                const int debut = b * G + 1;
                if (debut > n)
                    break;
                const int hauteur = qMin(G, n - debut + 1);
                G1->ajouterFusion(ColJx::Entetes, debut, 1, hauteur);
                G1->definirTexte(ColJx::Entetes, debut, noms[b]);
                FormatCellule f;
                f.police = QStringLiteral("Arial");
                f.taille = 12;
                f.gras = true;
                f.alignement = AlignementH::Centre;
                f.alignementV = AlignementV::Centre;
                f.couleurFond = fonds[b];
                G1->appliquerFormat(Plage::bloc(ColJx::Entetes, debut, ColJx::Entetes, debut + hauteur - 1), f);
            }
        }

        PourLaPlace();
    }
    Etape([&] { retenirFiches(true); });
    Etape([&] {
        int col = G1->colonneActive();
        int ligne = G1->ligneActive();
        Config(col, ligne);
    });
    G1->effacerSelection();
    ParametresModifies = false;

    if (numeroManquant && PhaseFinaleAffichee && (ModeCompetition == 1 || ModeCompetition == 2)) {
        // The grid painted as it stands behind the box, which runs events:
        // this window may be closed meanwhile.
        repaint();
        const QPointer<jx> moi(this);
        MsgBox(LireMessage(QStringLiteral("012"), QStringLiteral("013")), Icone::Question, Boutons::Ok, TitreProgramme);
        if (moi)
            renumeroterPhasesFinales();
    }
}

void jx::renumeroterPhasesFinales()
{
    // Modes 1 and 2: phase G + 1 numbers its matches 1, 2, 3...; the last
    // final phase (where each match decides two places) N - 2r + 1 with
    // N = G x T, so that the final is match 1; the middle phase of mode 2
    // as the first. Only the records a phase file holds are written, a
    // missing phase file is passed over, and nothing else of a match
    // changes.
    const int N = NbGroupes * NbEquipesGroupe;
    const int parPhase = static_cast<int>(ArrondiPair(N / 2.0));
    const int derniere = NbGroupes + ModeCompetition + 1;
    for (int p = NbGroupes + 1; p <= derniere; ++p) {
        Etape([&] {
            if (!PhaseExiste(p))
                return;
            ChangerMatchs(
                p, [&](int r, FicheMatch& f) { f.NumeroMatch() = VersEntier16(p == derniere ? N - 2 * r + 1 : r); },
                parPhase);
        });
    }
}

// ---- The list of all teams --------------------------------------------------------------------

void jx::rempl()
{
    // The list is filled when its panel is built, and at each activation
    // once it is.
    if (!Lc.siConstruit())
        return;
    Lc->clear();
    QStringList noms;
    for (const EquipeDesGroupes& e : EquipesDesGroupes())
        noms << e.nom;
    Lc->addItems(noms);
    if (Lc->count() > 0)
        Lc->setCurrentRow(0);
}

// ---- The quick list of competitions -------------------------------------------------------------

void jx::reselectionnerCompetitionOuverte()
{
    QListWidget* liste = LT;
    const QSignalBlocker b(liste);
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->text() == NomCompetition) {
            liste->setCurrentRow(i);
            return;
        }
}

void jx::accueilSurCompetitionOuverte()
{
    if (QWidget* accueil = EcranExistant(QStringLiteral("frmForm")))
        QMetaObject::invokeMethod(accueil, "MontrerCompetitionOuverte");
}

void jx::LT_MouseUp()
{
    const QListWidgetItem* choisi = LT->currentItem();
    if (!choisi)
        return;
    // The name, read before the questions run events.
    const QString nomChoisi = choisi->text();
    // The question and the opening's boxes run events: this window may be
    // closed meanwhile.
    const QPointer<jx> moi(this);
    // The windows this one left open show the competition open now: they
    // close first, each through its own closing; one of them staying open,
    // the grid stays on its competition.
    if (AjusterExtension(nomChoisi, 1).compare(DossierCompetition, Qt::CaseInsensitive) != 0) {
        bool fermees = false;
        Etape([&] { fermees = FermerFenetresCompetition(this); });
        if (!moi)
            return;
        if (!fermees) {
            reselectionnerCompetitionOuverte();
            return;
        }
    }
    if (!EnregistrerAvantCommande(true)) {
        // The changes could not be saved: the grid stays on its competition
        // and its phase, with them.
        if (moi)
            reselectionnerCompetitionOuverte();
        return;
    }
    const QString ancienDossier = DossierCompetition;
    const QString ancienNom = NomCompetition;
    DossierCompetition = AjusterExtension(nomChoisi, 1);
    NomCompetition = AjusterExtension(DossierCompetition, 0);
    bool ouverte = false;
    try {
        ouverte = OuvrirCompetition();
    } catch (const std::exception&) {
        ouverte = false;
    }
    if (!moi)
        return;
    if (ouverte) {
        NomCompetition = AjusterExtension(DossierCompetition, 0);
        // The main window shows the competition the grid shows.
        Etape([] { accueilSurCompetitionOuverte(); });
        Etape([&] { Form_Load(); });
        Etape([&] { Form_Activate(); });
        fermerListeCompetitions();
        Etape([] {
            TamponPreferences.Texte(3) = NomCompetition;
            Fichiers::Ecrire(NumeroFichier::Preferences, 1, TamponPreferences);
        });
    } else {
        // Back on the previous competition, its files open again as the
        // screen left them: the phase shown and the screen's own files.
        DossierCompetition = ancienDossier;
        NomCompetition = ancienNom;
        Etape([] { OuvrirCompetition(); });
        Etape([] { accueilSurCompetitionOuverte(); });
        if (ModeCompetition == 7)
            Etape([] {
                Fichiers::Ouvrir(NumeroFichier::DiversP, CheminDansCompetition(QStringLiteral("DiversP")),
                                 FichePhaseLibre::Longueur);
            });
        Etape([] {
            Fichiers::Ouvrir(NumeroFichier::Arbitres, CheminDansCompetition(QStringLiteral("LesArbitres")),
                             ListeNoms::Longueur);
        });
        if (PhaseGrille > 0)
            GroupeCourant = PhaseGrille;
        else if (QListWidgetItem* e = lm->currentItem())
            GroupeCourant = e->data(Qt::UserRole).toInt();
        Etape([] { OuvrirGroupe(0); });
        // Changes given up at the question are no longer shown: the grid
        // shows what its phase holds.
        Etape([&] { RemplirGrille(); });
        reselectionnerCompetitionOuverte();
    }
}
