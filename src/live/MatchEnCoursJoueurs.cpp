// The players panel of the scoreboard: a team's 60 player slots with their
// goals, own goals and cards, and the team's three card totals, changed by
// typing or with Ctrl and the mouse, each change written at once into the
// player files and the team's record of its group (only the fields
// changed, into the records as the disk holds them then).

#include "live/MatchEnCours.h"

#include "core/Competition.h"
#include "core/Dialogues.h"
#include "core/DonneesModifiees.h"
#include "core/JoueursFusionnes.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Gardes.h"
#include "core/Messages.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "platform/Grille.h"

#include <QFileInfo>

namespace {

constexpr int Limite = 32000;

// The player files, opened when they are not.
void OuvrirFichiersJoueurs()
{
    using namespace NumeroFichier;
    if (!Fichiers::EstOuvert(JoueursButeurs))
        Fichiers::Ouvrir(JoueursButeurs, CheminDansCompetition(QStringLiteral("JoueursButeurs")),
                         JoueursEquipe::Longueur);
    if (!Fichiers::EstOuvert(JoueursButeurs2))
        Fichiers::Ouvrir(JoueursButeurs2, CheminDansCompetition(QStringLiteral("JoueursButeurs2")),
                         JoueursEquipe2::Longueur);
}

// A counter cell as a whole number, blank for 0.
int Compteur(const QString& t)
{
    return static_cast<int>(ArrondiPair(ValeurNumerique(t)));
}

void EquipeIntrouvable()
{
    MsgBox(QStringLiteral("Impossible de trouver l'équipe, vous êtes peut être sur une phase finale non jouée.")
               + CRLF + CRLF + QStringLiteral("Veuillez vérifier svp"),
           Icone::Exclamation, Boutons::Ok, TitreProgramme);
}

void SaisieSourisInactive()
{
    MsgBox(QStringLiteral("La fonction \"Activer/Désactiver la saisie de chiffres avec la souris\" est actuellement désactivée.")
               + CRLF + CRLF
               + QStringLiteral("Veuillez consulter la zone \"Options\" (Bouton \"Options\") dans l'écran principal."),
           Icone::Information, Boutons::Ok, TitreProgramme);
}

bool SaisieSouris()
{
    return TamponParametresGeneraux.entier(ParametresGeneraux::SaisieSouris) == 1;
}

} // namespace


namespace {

// The team record of the groups' team files for which `est` holds, found
// through a file number of our own (the shared team file stays on its
// group): its group, its position and its name.
template <class F> void ChercherFicheEquipe(F&& est, bool& trouvee, int& position, int& groupe, QString* nom = nullptr)
{
    trouvee = false;
    position = 0;
    groupe = 0;
    for (int g = 1; g <= NbGroupes; ++g) {
        const QString chemin = CheminDansCompetition(NomFichierClasse(g));
        if (!QFileInfo::exists(chemin))
            continue;
        QVector<QByteArray> fiches;
        EtapeSignalee(QStringLiteral("La recherche de l'équipe"), [&] {
            Fichiers::OuvrirSansCreer(NumeroFichier::Tempo41, chemin, LigneClassement::Longueur);
            fiches = Fichiers::TousLesEnregistrements(NumeroFichier::Tempo41);
            Fichiers::Fermer(NumeroFichier::Tempo41);
        });
        if (fiches.isEmpty())
            return;
        for (int r = 1; r <= fiches.size(); ++r) {
            LigneClassement fiche;
            DecoderEnregistrement(fiche, fiches[r - 1]);
            if (est(fiche)) {
                trouvee = true;
                position = r;
                groupe = g;
                if (nom)
                    *nom = TexteUtile(fiche.NomEquipe);
                return;
            }
        }
    }
}

// Reads or writes the team's record in the team file of its group.
template <class F> void FicheEquipe(int groupe, int position, F&& changer)
{
    EtapeSignalee(QStringLiteral("L'enregistrement des cartons de l'équipe"), [&] {
        Fichiers::Ouvrir(NumeroFichier::Tempo41, CheminDansCompetition(NomFichierClasse(groupe)),
                         LigneClassement::Longueur);
        LigneClassement fiche;
        Fichiers::Lire(NumeroFichier::Tempo41, position, fiche);
        const bool ecrire = changer(fiche);
        if (ecrire)
            Fichiers::Ecrire(NumeroFichier::Tempo41, position, fiche);
        Fichiers::Fermer(NumeroFichier::Tempo41);
    });
}

// The player cells of the panel into the records: names, goals, own goals, cards.
void GrilleVersJoueurs(const Grille& g, JoueursEquipe& j, JoueursEquipe2& j2)
{
    for (int i = 1; i <= JoueursEquipe::NbJoueurs; ++i) {
        j.Joueur[i - 1] = g.texte(1, i).left(45);
        j.Buts[i - 1] = static_cast<qint16>(Compteur(g.texte(2, i)));
        j2.ButsContreSonCamp[i - 1] = static_cast<qint16>(Compteur(g.texte(3, i)));
        j.CartonsJaunes[i - 1] = static_cast<qint16>(Compteur(g.texte(4, i)));
        j.CartonsRouges[i - 1] = static_cast<qint16>(Compteur(g.texte(5, i)));
        j.CartonsBlancs[i - 1] = static_cast<qint16>(Compteur(g.texte(6, i)));
    }
}

} // namespace

void MatchEnCours::OuvrN(const QString& s)
{
    ChercherFicheEquipe([&](const LigneClassement& f) { return TexteUtile(f.NomEquipe).toUpper() == s; },
                        EquipeTrouvee, PositionEquipe, GroupeEquipe);
}

void MatchEnCours::Joueurs(const QString& NomEquipe)
{
    const QString s = TexteUtile(NomEquipe).toUpper();
    OuvrN(s);
    int numero = 0;
    EtapeSignalee(QStringLiteral("La lecture des joueurs"), [&] {
        OuvrirFichiersJoueurs();
        for (int r = 1; r <= NbEquipesGroupe * NbGroupes; ++r) {
            JoueursEquipe j;
            Fichiers::Lire(NumeroFichier::JoueursButeurs, r, j);
            if (TexteUtile(j.NomEquipe).toUpper() == s) {
                numero = r;
                break;
            }
        }
    });
    afficherJoueurs(numero);
}

void MatchEnCours::afficherJoueurs(int numero)
{
    m_numeroJoueurs = numero;
    m_chargeJ = {};
    m_chargeJ2 = {};
    m_vuesJoueurs.aJour();
    for (QLabel* c : LbC)
        c->clear();
    {
        SuspensionAffichage suspension(*Gj);
        Gj->effacerTextes(Plage::bloc(1, 1, 7, 60));
        if (numero >= 1)
            EtapeSignalee(QStringLiteral("La lecture des joueurs"), [&] {
                OuvrirFichiersJoueurs();
                JoueursEquipe j;
                JoueursEquipe2 j2;
                Fichiers::Lire(NumeroFichier::JoueursButeurs, numero, j);
                Fichiers::Lire(NumeroFichier::JoueursButeurs2, numero, j2);
                for (int i = 1; i <= JoueursEquipe::NbJoueurs; ++i) {
                    Gj->definirTexte(1, i, TexteUtile(j.Joueur[i - 1]));
                    Gj->definirTexte(2, i, VideSiZero(static_cast<qint32>(j.Buts[i - 1])));
                    Gj->definirTexte(3, i, VideSiZero(static_cast<qint32>(j2.ButsContreSonCamp[i - 1])));
                    Gj->definirTexte(4, i, VideSiZero(static_cast<qint32>(j.CartonsJaunes[i - 1])));
                    Gj->definirTexte(5, i, VideSiZero(static_cast<qint32>(j.CartonsRouges[i - 1])));
                    Gj->definirTexte(6, i, VideSiZero(static_cast<qint32>(j.CartonsBlancs[i - 1])));
                    Gj->definirTexte(7, i, QString::number(numero));
                }
                // What a save compares the cells with.
                GrilleVersJoueurs(*Gj, j, j2);
                m_chargeJ = j;
                m_chargeJ2 = j2;
            });
    }
    if (EquipeTrouvee && PositionEquipe > 0)
        FicheEquipe(GroupeEquipe, PositionEquipe, [&](LigneClassement& f) {
            LbC[0]->setText(VideSiZero(f.CartonsJaunes()));
            LbC[1]->setText(VideSiZero(f.CartonsRouges()));
            LbC[2]->setText(VideSiZero(f.CartonsBlancs()));
            return false;
        });
}

void MatchEnCours::rafraichirJoueurs()
{
    if (!m_vuesJoueurs.nouvelles() || Lab[3]->text().isEmpty())
        return;
    if (m_numeroJoueurs < 1) {
        // The team was not found: perhaps it is now.
        Gj->remplirSurPlace([&] { Joueurs(Lab[3]->text()); });
        return;
    }
    // The panel's team by its number (a renamed team is still the panel's),
    // and its record of the team files as they are now.
    QString nom;
    ChercherFicheEquipe([&](const LigneClassement& f) { return f.NumeroEquipe == m_numeroJoueurs; }, EquipeTrouvee,
                        PositionEquipe, GroupeEquipe, &nom);
    if (EquipeTrouvee && !nom.isEmpty())
        Lab[3]->setText(nom);
    Gj->remplirSurPlace([&] { afficherJoueurs(m_numeroJoueurs); });
}

void MatchEnCours::PuterJ()
{
    if (Lab[3]->text().isEmpty())
        return;
    const int t = m_numeroJoueurs;
    if (t < 1) {
        EquipeIntrouvable();
        return;
    }
    // The panel may have been open before the competition was locked: on
    // No, the stored players come back.
    if (!AutoriserModification()) {
        Gj->remplirSurPlace([&] { afficherJoueurs(t); });
        return;
    }
    // Only the cells changed since the panel was filled, written into the
    // records as the disk holds them now: what another window saved
    // meanwhile (goals, names, players added, totals of the line-ups)
    // stays.
    bool ecrit = false;
    bool autres = false;
    QStringList perdus;
    {
        EcrituresPropres garde(m_vuesJoueurs);
        EtapeSignalee(QStringLiteral("L'enregistrement des joueurs"), [&] {
            OuvrirFichiersJoueurs();
            JoueursEquipe j = m_chargeJ;
            JoueursEquipe2 j2 = m_chargeJ2;
            GrilleVersJoueurs(*Gj, j, j2);
            const EcritureJoueurs d = EcrireJoueursModifies(t, m_chargeJ, m_chargeJ2, j, j2);
            m_chargeJ = d.joueurs1;
            m_chargeJ2 = d.joueurs2;
            perdus = d.perdus;
            autres = !MemesChamps(d.joueurs1, j) || !MemesChamps(d.joueurs2, j2);
            ecrit = perdus.isEmpty();
        });
        if (ecrit && TamponParametres.entier(Parametres::CartonsParEquipe) == 0)
            totalc();
    }
    // Players another window moved meanwhile: nothing written.
    if (!perdus.isEmpty())
        MsgBox(TexteJoueursPerdus(perdus), Icone::Exclamation, Boutons::Ok, TitreProgramme);
    // A failed save shows what the disk holds; so does one that found more
    // on the disk than the panel showed.
    if (!ecrit || autres || m_vuesJoueurs.nouvelles())
        Gj->remplirSurPlace([&] { afficherJoueurs(t); });
}

void MatchEnCours::totalc()
{
    if (PositionEquipe < 1 || GroupeEquipe < 1) {
        EquipeIntrouvable();
        return;
    }
    // The totals of the team's players as the disk holds them.
    std::array<qint32, 3> sommes{};
    bool lus = false;
    EtapeSignalee(QStringLiteral("La lecture des joueurs"), [&] {
        OuvrirFichiersJoueurs();
        JoueursEquipe j;
        Fichiers::Lire(NumeroFichier::JoueursButeurs, m_numeroJoueurs, j);
        for (int i = 0; i < JoueursEquipe::NbJoueurs; ++i) {
            sommes[0] += j.CartonsJaunes[i];
            sommes[1] += j.CartonsRouges[i];
            sommes[2] += j.CartonsBlancs[i];
        }
        lus = true;
    });
    if (!lus)
        return;
    {
        EcrituresPropres garde(m_vuesJoueurs);
        FicheEquipe(GroupeEquipe, PositionEquipe, [&](LigneClassement& f) {
            if (f.CartonsJaunes() == sommes[0] && f.CartonsRouges() == sommes[1] && f.CartonsBlancs() == sommes[2])
                return false;
            f.CartonsJaunes() = sommes[0];
            f.CartonsRouges() = sommes[1];
            f.CartonsBlancs() = sommes[2];
            return true;
        });
    }
    for (int k = 0; k < 3; ++k)
        LbC[k]->setText(QString::number(sommes[k]));
}

void MatchEnCours::Gj_Change(int, int)
{
    // The grid has checked the value (its field's length, range and
    // characters) before it took it.
    PuterJ();
}

void MatchEnCours::Gj_MouseUp(Qt::MouseButton bouton, Qt::KeyboardModifiers touches, const QPoint& pos)
{
    if ((touches & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != Qt::ControlModifier)
        return;
    const QPoint cellule = Gj->celluleSous(pos);
    if (cellule.y() > 0)
        Gj->definirCelluleActive(cellule.x(), cellule.y());
    if (cellule.y() < 1 || cellule.x() < 2 || cellule.x() > 6)
        return;
    if (!SaisieSouris()) {
        SaisieSourisInactive();
        return;
    }
    // The count goes on from what the disk holds.
    rafraichirJoueurs();
    const int n = std::min(Compter(Compteur(Gj->texte(cellule.x(), cellule.y())), bouton), Limite);
    Gj->definirTexte(cellule.x(), cellule.y(), VideSiZero(static_cast<qint32>(n)));
    PuterJ();
}

void MatchEnCours::Gj_TextTipFetch(int Col, int Row, QString& TipText, int& TipWidth, bool& ShowTip)
{
    static const QString entetes[] = {QStringLiteral(" Buts par joueur  "),
                                      QStringLiteral(" Buts \"Contre son Camp\"  "),
                                      QStringLiteral(" Cartons Jaunes  "), QStringLiteral(" Cartons Rouges  "),
                                      QStringLiteral(" Cartons Blancs  ")};
    ShowTip = true;
    if (Col == 1) {
        TipWidth = 3000;
        TipText = QStringLiteral("Vous pouvez ajouter, supprimer ou") + CRLF
                  + QStringLiteral("modifier des joueurs dans cette colonne ");
    } else if (Row == 0 && Col >= 2 && Col <= 6) {
        TipWidth = 3000;
        TipText = entetes[Col - 2];
    } else if (Col >= 2 && Row >= 1) {
        TipWidth = 2300;
        TipText = QStringLiteral("Ctrl + Clic Gauche = +1") + CRLF + QStringLiteral("Ctrl + Clic Droit = -1  ");
    } else {
        ShowTip = false;
    }
}

void MatchEnCours::LbC_MouseUp(int i, Qt::MouseButton bouton, Qt::KeyboardModifiers touches)
{
    if ((touches & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != Qt::ControlModifier)
        return;
    if (!SaisieSouris()) {
        SaisieSourisInactive();
        return;
    }
    if (TamponParametres.entier(Parametres::CartonsParEquipe) != 0) {
        // The count goes on from what the disk holds, and only this total
        // is written, into the team's record as the disk holds it now.
        rafraichirJoueurs();
        const bool ecrire = EquipeTrouvee && PositionEquipe >= 1;
        if (ecrire && !AutoriserModification())
            return;
        const int n = Compter(Compteur(LbC[i]->text()), bouton);
        LbC[i]->setText(VideSiZero(static_cast<qint32>(n)));
        if (ecrire) {
            EcrituresPropres garde(m_vuesJoueurs);
            FicheEquipe(GroupeEquipe, PositionEquipe, [&](LigneClassement& f) {
                (i == 0 ? f.CartonsJaunes() : i == 1 ? f.CartonsRouges() : f.CartonsBlancs()) = n;
                return true;
            });
        }
    } else {
        QFont f = Label2->font();
        f.setPointSize(12);
        Label2->setFont(f);
        Label2->setText(LireMessage(QStringLiteral("039"), QStringLiteral("040")));
        Avert->show();
        Avert->raise();
    }
}
