// Result entry in the match grid: the keys taken or refused in each column,
// the forfeit shortcut "F", the direct score entry and its cursor path, the
// 32000 limit, the mouse digits, the date picker, the drop-down lists of
// names, the status line of the cell under the cursor and the tool tips of
// the headers. Nothing typed here reaches the match file: the validation
// writes it.

#include "matchgrid/jx.h"
#include "matchgrid/LigneMatch.h"

#include "engine/Etiquettes.h"
#include "core/Etape.h"
#include "matchgrid/SaisieGrille.h"

#include "core/Dialogues.h"
#include "core/Enregistrements.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Gardes.h"
#include "core/Messages.h"
#include "core/Textes.h"
#include "engine/Comptages.h"
#include "engine/Recherches.h"
#include "platform/ChoixDate.h"
#include "platform/Fenetres.h"
#include "platform/Grille.h"
#include "platform/OutilsGrille.h"
#include "platform/SautsDePage.h"
#include "platform/Touches.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>

#include <algorithm>

namespace {

bool SaisieSourisActive()
{
    return TamponParametresGeneraux.entier(ParametresGeneraux::SaisieSouris) != 0;
}

// Puts the stopwatch back on top of the other windows when it is loaded.
void ChronoAuPremierPlan()
{
    if (!ChronoCharge)
        return;
    if (Chronometre* c = ChronoExistant())
        GarderAuPremierPlan(c->fenetre(), -1);
}

// A qualifier label as the status line reads it: "V - 3" the winner of
// match 3, "P - 3" its loser, "1 Gr 2" a place in a group.
QString Provenance(QString l)
{
    l.replace(u'°', u' ');
    if (l.isEmpty())
        return l;
    QString fin = l.right(2);
    while (fin.endsWith(u' '))
        fin.chop(1);
    if (l.startsWith(QLatin1String("P ")))
        return QStringLiteral("Perdant du match n°") + fin;
    if (l.startsWith(QLatin1String("V ")))
        return QStringLiteral("Vainqueur du match n°") + fin;
    return RangEnLettres(static_cast<qint32>(ValeurChiffres(l.left(2))), false) + QStringLiteral(" du groupe") + fin;
}

} // namespace

// ---- Wiring ---------------------------------------------------------------------------------------

void jx::brancherSaisie()
{
    // A competition that can only be read takes no entry: typed keys, cut
    // and paste, mouse digits, the date picker and the lists do nothing.
    connect(G1, &Grille::toucheFrappee, this, [this](int& car) {
        if (CompetitionLectureSeule)
            car = 0;
        else
            Etape([&] { G1_KeyPress(car); });
    });
    connect(G1, &Grille::toucheEnfoncee, this, [this](int& code, int shift) {
        if (CompetitionLectureSeule
            && (code == Touche::Suppr || code == Touche::Retour || (shift == Touche::Ctrl && (code == 'V' || code == 'X'))))
            code = 0;
        else
            Etape([&] { G1_KeyDown(code, shift); });
    });
    connect(G1, &Grille::celluleModifiee, this, [this](int col, int ligne) { Etape([&] { G1_Change(col, ligne); }); });
    connect(G1, &Grille::sourisRelachee, this, [this](int bouton, int shift, const QPoint& pos) {
        if (!CompetitionLectureSeule)
            Etape([&] { G1_MouseUp(bouton, shift, pos); });
    });
    connect(G1, &Grille::doubleClic, this, [this](int col, int ligne) {
        if (!CompetitionLectureSeule)
            Etape([&] { G1_DblClick(col, ligne); });
    });
    connect(G1, &Grille::listeOuverte, this, [this](int col, int ligne) {
        if (!CompetitionLectureSeule)
            Etape([&] { G1_ComboDropDown(col, ligne); });
    });
    connect(G1, &Grille::listeFermee, this, [this](int col, int ligne, bool changement) {
        Etape([&] { G1_ComboCloseUp(col, ligne, changement); });
    });
    connect(G1, &Grille::celluleQuittee, this,
            [this](int col, int ligne, int nouvelleCol, int nouvelleLigne, bool& annuler) {
                Etape([&] { G1_LeaveCell(col, ligne, nouvelleCol, nouvelleLigne, annuler); });
            });
    connect(G1, &Grille::bulleDemandee, this,
            [this](int col, int ligne, QString& texte, int& largeur, bool& afficher) {
                Etape([&] { G1_TextTipFetch(col, ligne, texte, largeur, afficher); });
            });
}

// ---- Small tools ------------------------------------------------------------------------------------

QString jx::butsForfait()
{
    return QString::number(TamponBareme.ButsForfait);
}

void jx::allerA(int col, int row)
{
    if (row < 1 || row > G1->nombreLignes())
        return;
    G1->definirCelluleActive(col, row);
    Config(col, row);
}

void jx::suivreChemin(int col, int row)
{
    int c = col;
    int r = row;
    switch (col) {
    case ColJx::ScoreFinalA: c = ColJx::ScoreFinalB; break;
    case ColJx::ScoreInitialA: c = ColJx::ScoreInitialB; break;
    case ColJx::ScoreFinalB:
    case ColJx::ScoreInitialB:
        c = col - 1;
        // The next row shown: the rows of a semi-final not played are hidden.
        do {
            ++r;
        } while (r <= G1->nombreLignes() && G1->ligneMasquee(r));
        break;
    default: return;
    }
    allerA(c, r);
}

void jx::marquerTirsAuBut()
{
    for (int r = 1; r <= G1->nombreLignes(); ++r) {
        if (G1->texte(ColJx::ScoreInitialB, r).isEmpty())
            continue;
        G1->definirCouleurFond(Plage::bloc(ColJx::ScoreFinalA, r, ColJx::ScoreFinalB, r), CouleurJx::Bleu);
        G1->definirCouleurTexte(Plage::bloc(ColJx::ScoreFinalA, r, ColJx::ScoreFinalB, r), CouleurJx::Blanc);
    }
}

void jx::marquerFichesOrigine()
{
    for (int r = 1; r <= G1->nombreLignes(); ++r)
        G1->definirTag(ColJx::ScoreFinalA, r, QString::number(r));
}

// ---- Keys -------------------------------------------------------------------------------------------

void jx::G1_KeyPress(int& KeyAscii)
{
    const int col = G1->colonneActive();
    const int row = G1->ligneActive();
    if (col < ColJx::Numero || row < 1)
        return;
    const int touche = KeyAscii;

    if (ColJx::EstEquipe(col)) {
        if (touche == u'C' || touche == u'c') {
            KeyAscii = 0;
            AfficherCartonsEquipe(G1->texte(col, row));
            return;
        }
        if (touche != Touche::Entree && touche != Touche::Echap) {
            KeyAscii = 0;
            MsgBox(LireMessage(QStringLiteral("016"), QStringLiteral("017")), Icone::Critique, Boutons::Ok,
                   TitreProgramme);
            return;
        }
    }
    // A match whose teams are still the winner or the loser of another
    // takes no result. Escape, and an Enter that takes no typed value,
    // enter nothing there: with direct entry, the last digit of the match
    // above has already taken the cursor on to this row when the Enter
    // typed after it comes.
    const QString equipeA = G1->texte(ColJx::EquipeA, row);
    const bool saisie = touche != Touche::Echap && (touche != Touche::Entree || G1->enEdition());
    if (saisie && (EquipeEnAttente(equipeA) || EquipeEnAttente(G1->texte(ColJx::EquipeB, row)))
        && col >= ColJx::EquipeA && col <= ColJx::EquipeB) {
        KeyAscii = 0;
        MsgBox(LireMessage(QStringLiteral("004"), QStringLiteral("005")), Icone::Critique, Boutons::Ok,
               TitreProgramme);
        return;
    }
    if (equipeA.startsWith(QLatin1String("Pas de 1/2"))) {
        KeyAscii = 0;
        return;
    }
    if (touche == Touche::Echap || !ColJx::EstScore(col))
        return;
    const bool direct = Chkb.coche();
    if (touche != Touche::Entree && !direct)
        return;

    KeyAscii = 0;
    if (touche == Touche::Entree && G1->enEdition()) {
        // The typed score is taken; when it changed the cell, the cell
        // change has marked the forfeit and moved the cursor.
        // A refused score leaves the cell as it was, and the cursor on it.
        m_changementVu = false;
        G1->quitterEdition(true);
        if (m_changementVu || G1->saisieRefusee())
            return;
    }
    int c = col;
    if (direct && touche != Touche::Entree) {
        // One key, one cell: the character becomes the score, as the grid
        // takes it ("f" a forfeit "F"); Backspace empties it.
        if (G1->enEdition())
            G1->quitterEdition(false);
        QString t = touche == Touche::Retour ? QString() : QString(QChar(touche));
        if (!G1->accepterSaisie(c, row, t))
            return;
        G1->definirTexte(c, row, t);
    }
    if (TamponParametres.entier(Parametres::ForfaitAutomatique) == 1 && G1->texte(c, row) == QLatin1String("F")) {
        c = c == ColJx::ScoreFinalB ? ColJx::ScoreFinalA : ColJx::ScoreFinalB;
        G1->definirTexte(c, row, butsForfait());
    }
    GrilleModifiee = true;
    if (ModeCompetition == 5 && (row == 1 || row == 2)
        && TamponParametres.entier(Parametres::DemiFinalesAuto) == 1)
        DemiFige();
    if (c == ColJx::ScoreInitialA || c == ColJx::ScoreInitialB)
        G1_Change(c, row);
    else
        suivreChemin(c, row);
}

void jx::G1_Change(int Col, int Row)
{
    m_changementVu = true;
    GrilleModifiee = true;
    if (Row < 1 || Col < ColJx::Numero)
        return;
    if (ColJx::EstScore(Col)) {
        // "F" and "FG" are what the standings read.
        const QString t = G1->texte(Col, Row);
        if (t != t.toUpper())
            G1->definirTexte(Col, Row, t.toUpper());
    }
    const bool deplacer = m_sansDeplacement == 0;
    if (ModeCompetition == 5 && GroupeCourant == NbGroupes + 1 && (Col == ColJx::ScoreFinalA || Col == ColJx::ScoreFinalB) && (Row == 1 || Row == 2)) {
        // The semi-finals of mode 5: the final and the third-place match
        // follow them; the cursor stays.
        if (TamponParametres.entier(Parametres::DemiFinalesAuto) == 1)
            DemiFige();
        return;
    }
    // The counters and the scores have been checked by the grid (their
    // range, a forfeit).
    if (ColJx::EstCompteur(Col))
        return;
    if (Col == ColJx::ScoreFinalA || Col == ColJx::ScoreFinalB) {
        if (G1->texte(Col, Row) == QLatin1String("F")
            && TamponParametres.entier(Parametres::ForfaitAutomatique) == 1) {
            G1->definirTexte(Col == ColJx::ScoreFinalA ? ColJx::ScoreFinalB : ColJx::ScoreFinalA, Row, butsForfait());
            if (deplacer)
                suivreChemin(ColJx::ScoreFinalB, Row);   // ScoreFinalA of the next row
        } else if (deplacer) {
            suivreChemin(Col, Row);
        }
        return;
    }
    if (Col == ColJx::ScoreInitialA || Col == ColJx::ScoreInitialB) {
        if (deplacer)
            suivreChemin(Col, Row);
        G1->definirCouleurTexte(Plage::bloc(ColJx::ScoreFinalA, Row, ColJx::ScoreFinalB, Row), CouleurJx::TexteScores);
        G1->definirCouleurFond(Plage::bloc(ColJx::ScoreFinalA, Row, ColJx::ScoreFinalB, Row), CouleurJx::FondScores);
    }
}

void jx::G1_KeyDown(int& KeyCode, int Shift)
{
    if (Shift == (Touche::Ctrl | Touche::Maj)) {
        RaccourcisGrille(KeyCode, *G1, 6);
        return;
    }
    if (G1->enEdition())
        return;
    if (KeyCode == Touche::Suppr || (Shift == Touche::Ctrl && KeyCode == 'X')) {
        KeyCode = 0;
        couperSelection();
        return;
    }
    if (Shift == Touche::Ctrl && KeyCode == 'V') {
        // Pasted cells go through the checks of a typed cell, but the
        // cursor stays where it is.
        KeyCode = 0;
        ++m_sansDeplacement;
        struct Fin
        {
            int& n;
            ~Fin() { --n; }
        } fin{m_sansDeplacement};
        G1->coller();
    }
}

void jx::couperSelection()
{
    // The whole block goes to the clipboard; its cells are emptied on the
    // grid's path of the user's block writes (a hidden score, a hidden row
    // keep what they hold), but column 1: the match numbers, by which later
    // phases name their teams ("V - 3"), and the places stay. In a group
    // the teams stay too: the group's schedule placed them, and a match
    // without its teams would break the group's standings. In the phases
    // whose teams the user places, the team cells (locked against typing)
    // are cut with the rest.
    const Plage p = G1->selectionOuCellule();
    if (p.ligne1 < 1 || p.col2 < ColJx::Numero)
        return;
    G1->copier();
    if (qMax<int>(p.col1, ColJx::Numero + 1) > p.col2) {
        MsgBox(QStringLiteral("La 1ère colonne (numéros des matchs ou places) ne s'efface pas : les phases suivantes "
                              "désignent leurs équipes par les numéros des matchs."),
               Icone::Information, Boutons::Ok, TitreProgramme);
        return;
    }
    bool equipesGardees = false;
    EcritureBloc e = ecritureBloc(equipesGardees);
    const auto equipes = e.garder;
    e.garder = [&equipes](int col, int ligne) { return col == ColJx::Numero || equipes(col, ligne); };
    const QPointer<jx> moi(this);
    if (!G1->ecrireBloc(p, QString(), e).isEmpty()) {
        GrilleModifiee = true;
        marquerTirsAuBut();
    }
    if (moi && equipesGardees)
        direEquipesGardees();
}

EcritureBloc jx::ecritureBloc(bool& equipesGardees) const
{
    EcritureBloc e;
    e.verrouillees = true;
    // The screen reacts to the whole command once, not cell by cell.
    e.signaler = false;
    const bool groupe = !PhaseFinaleAffichee;
    e.garder = [this, groupe, &equipesGardees](int col, int ligne) {
        if (!groupe || !ColJx::EstEquipe(col))
            return false;
        equipesGardees = equipesGardees || !G1->texte(col, ligne).isEmpty();
        return true;
    };
    return e;
}

void jx::direEquipesGardees()
{
    MsgBox(QStringLiteral("Les équipes d'un groupe ne peuvent pas être effacées : elles ont été placées par le "
                          "calendrier du groupe."),
           Icone::Information, Boutons::Ok, TitreProgramme);
}

// ---- Mouse ------------------------------------------------------------------------------------------

void jx::G1_MouseUp(int Button, int Shift, const QPoint& pos)
{
    if (Shift != Touche::Ctrl || G1->blocSelectionne())
        return;
    const QPoint cellule = G1->celluleSous(pos);
    const int col = cellule.x();
    const int row = cellule.y();
    if (row < 1 || col < ColJx::Numero)
        return;
    if (ColJx::EstScore(col) || ColJx::EstCompteur(col)) {
        if (!SaisieSourisActive()) {
            SignalerSaisieSourisDesactivee();
            return;
        }
        if (Button == 1 || Button == 2) {
            // Within what the cell takes: a score its three digits.
            const auto haut = G1->regleSaisie(col, row).maximum.value_or(LimiteSaisie);
            qint64 v = ValeurChiffres(G1->texte(col, row)) + (Button == 1 ? 1 : -1);
            v = std::clamp<qint64>(v, 0, static_cast<qint64>(haut));
            G1->definirTexte(col, row, QString::number(v));
            GrilleModifiee = true;
        }
    }
    GlissementEnCours = false;
}

void jx::G1_DblClick(int Col, int Row)
{
    if (Row < 1)
        return;
    if (ColJx::EstScore(Col) || (ColJx::EstCompteur(Col) && SaisieSourisActive())) {
        G1->quitterEdition(false);
        return;
    }
    if (Col == ColJx::Date) {
        // The date picker writes into the cell itself: the editor the
        // double click opened goes first, untouched.
        G1->quitterEdition(false);
        if (!OuvrirCalendrier(G1, ColJx::Date, Row, false, true, true, false, G1->texte(ColJx::Date, Row)))
            return;
        GrilleModifiee = true;
        G1->quitterEdition(false);
    }
}

// ---- Drop-down lists ------------------------------------------------------------------------------

void jx::G1_ComboDropDown(int Col, int Row)
{
    int liste = 0;
    switch (Col) {
    case ColJx::Terrain: liste = 2; break;
    case ColJx::Arbitre:
    case ColJx::Assesseur1:
    case ColJx::Assesseur2:
    case ColJx::Assesseur3: liste = 1; break;
    case ColJx::Delegue: liste = 3; break;
    default: return;
    }
    ChargerListeNoms(*G1, Col, Row, liste);
    // The list shows, then the stopwatch goes back on top of it. The events
    // let through may close this window.
    const QPointer<jx> moi(this);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (moi)
        ChronoAuPremierPlan();
}

void jx::G1_ComboCloseUp(int Col, int Row, bool SelChange)
{
    (void)Col;
    (void)Row;
    (void)SelChange;
    ChronoAuPremierPlan();
}

// ---- The status line ------------------------------------------------------------------------------

void jx::G1_LeaveCell(int Col, int Row, int NewCol, int NewRow, bool& Cancel)
{
    (void)Col;
    (void)Row;
    (void)Cancel;
    if (NewCol == -1 && NewRow == -1)
        return;
    Config(NewCol, NewRow);
}

void jx::Config(int& Col, int& Row)
{
    QFont police = Lbb->font();
    police.setPointSize(8);
    police.setBold(false);
    Lbb->setFont(police);
    Lbb->setAutoFillBackground(false);
    Lbb->setText(QStringLiteral("   ") + TitreProgramme
                 + QStringLiteral("  -  Gestion de tournois et de coupes de football"));

    if (ModeCompetition == 6 && GroupeCourant > NbGroupes + 1)
        return;
    if (ColJx::EstEquipe(Col) && Row >= 1) {
        G1->definirCelluleActive(Col, Row);
        NomEquipeCourante = SansBlancsAutour(G1->texte(Col, Row));
        Etape([&] {
            TamponParametres.fixerEntier(Parametres::ColonneGrille, static_cast<qint16>(Col));
            TamponParametres.fixerEntier(Parametres::LigneGrille, static_cast<qint16>(Row));
            Fichiers::Ecrire(NumeroFichier::Para, 1, TamponParametres);
        });
    } else {
        NomEquipeCourante.clear();
        NumeroEquipeCourante = 0;
    }
    if (GroupeCourant <= NbGroupes || Row < 1)
        return;

    police.setBold(true);
    Lbb->setFont(police);
    QString suffixe = QStringLiteral("  (de la phase précédente)");
    if (ModeCompetition == 7) {
        const int a = static_cast<int>(ValeurChiffres(G1->tag(ColJx::Assesseur2, Row)));
        const int b = static_cast<int>(ValeurChiffres(G1->tag(ColJx::Assesseur3, Row)));
        const auto phase = [this](int k) {
            const int i = NbGroupes + k - 1;
            return i >= 0 && i < lm->count() ? lm->item(i)->text() : QString();
        };
        if (a >= 1)
            suffixe = a == b ? QStringLiteral("   (Phase concernée : ") + phase(a) + QStringLiteral(")")
                             : QStringLiteral("   (Phases concernées : ") + phase(a) + QStringLiteral("  et  ")
                                   + phase(b) + QStringLiteral(")");
    }
    const QString origineA = TexteUtile(G1->tag(ColJx::EquipeA, Row));
    const QString origineB = TexteUtile(G1->tag(ColJx::EquipeB, Row));
    QString texte;
    if (ModeCompetition == 5)
        texte = QStringLiteral("   ") + origineA + QStringLiteral(" contre ") + origineB;
    else
        texte = Provenance(origineA) + QStringLiteral("  contre ") + Provenance(origineB) + suffixe;

    const bool places = ((ModeCompetition == 1 || ModeCompetition == 2)
                         && GroupeCourant == NbGroupes + ModeCompetition + 1)
                        || (ModeCompetition == 3 && Row > 2 * NbGroupes) || (ModeCompetition == 5 && Row > 2);
    if (places) {
        const QString lieu = G1->texte(ColJx::Numero, Row);
        if (!lieu.isEmpty()) {
            if (ModeCompetition != 5) {
                police.setBold(false);
                Lbb->setFont(police);
            }
            texte += QStringLiteral("  -   Pour les places ") + lieu;
        }
    }
    Lbb->setText(QStringLiteral("  ") + texte);
    Lbb->setAutoFillBackground(true);
}

// ---- Tool tips of the headers ----------------------------------------------------------------------

void jx::G1_TextTipFetch(int Col, int Row, QString& TipText, int& TipWidth, bool& ShowTip)
{
    ShowTip = false;
    if (Row >= 1)
        return;
    TipWidth = 3900;
    const QString voirOptions = CRLF + QStringLiteral("Voir \"Options\" puis bouton \"L\")");
    switch (Col) {
    case ColJx::Numero:
        TipText = PhaseFinaleAffichee && SiFinale() && (ModeCompetition == 1 || ModeCompetition == 2)
                      ? QStringLiteral("Match pour les places....")
                      : QStringLiteral("N° des matchs");
        break;
    case ColJx::Horaire: TipText = QStringLiteral("Horaires des rencontres "); break;
    case ColJx::ScoreFinalA:
    case ColJx::ScoreFinalB: TipText = QStringLiteral("Score final   (Tapez F pour un Forfait) "); break;
    case ColJx::ScoreInitialA:
    case ColJx::ScoreInitialB: TipText = QStringLiteral("En cas de match conclu aux tirs aux but, Score du match nul. "); break;
    case ColJx::Terrain: TipText = QStringLiteral("Terrains   (listes déroulantes) ") + voirOptions; break;
    case ColJx::Date:
        TipText = QStringLiteral("Dates des rencontres.") + CRLF
                  + QStringLiteral(" Double Clic dans une cellule de date = afficher un calendrier. ");
        break;
    case ColJx::Arbitre: TipText = QStringLiteral("Noms des arbitres (listes déroulantes) ") + voirOptions; break;
    case ColJx::CartonsRouges: TipText = QStringLiteral("Cartons Rouges. (Voir aide) "); break;
    case ColJx::CartonsJaunes: TipText = QStringLiteral("Cartons Jaunes. (Voir aide) "); break;
    case ColJx::CartonsBlancs: TipText = QStringLiteral("Cartons Blancs. (Voir aide) "); break;
    case ColJx::Penaltys: TipText = QStringLiteral("Pénaltys sifflés. (Voir aide) "); break;
    case ColJx::Delegue: TipText = QStringLiteral("Noms des délégués (listes déroulantes) ") + voirOptions; break;
    case ColJx::Assesseur1:
    case ColJx::Assesseur2:
    case ColJx::Assesseur3: TipText = QStringLiteral("Noms des assesseurs (listes déroulantes) ") + voirOptions; break;
    default: return;
    }
    ShowTip = true;
}
