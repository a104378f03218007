/*
 * Fits a grid's shown rows or columns to the room it has and carries out the grid tasks of the
 * screens: sorting, merging, filtering, header captions, time series, name lists and calendar
 * texts. The row and column fitting share one routine, Ajuster, which sees either axis only
 * through the functions of an Axe, so the same counting serves heights and widths. Functions that
 * open an input box hold the grid in a QPointer and check it afterwards, since the window may
 * close while the box is open. Shared state read or written here includes TamponParametres,
 * TamponListeNoms, SensTriSelection and GrilleActive.
 */
#include "platform/OutilsGrille.h"

#include "core/Dialogues.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/ListeNoms.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "platform/Fenetres.h"
#include "platform/Images.h"

#include <QCursor>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QPixmap>
#include <QPointer>
#include <QRegularExpression>

#include <cmath>
#include <functional>

namespace {

// Shared by the row and column fitting: the sizes of the header levels and
// of the data rows or columns, their hidden flags, and the count shown.
struct Axe
{
    int entetes;
    // Data rows or columns, not counting the header levels.
    int nombre;
    std::function<int(int)> taille;     // twips, 1-based, header levels by their address
    std::function<bool(int)> masque;
    // Called with the size of row or column 1 when Uniformiser is above 0, passing -1 as the
    // address.
    std::function<void(int)> uniformiser;
    // Sets the count of rows or columns the grid shows.
    std::function<void(int)> afficher;
};

void Ajuster(const Axe& a, double piece, int Marge, int Uniformiser)
{
    // With no data there is nothing to count, and the shown count is left as it was.
    if (a.nombre == 0)
        return;
    // Shows everything first, header levels included in the count, so a run that fits the room
    // leaves everything shown.
    a.afficher(a.entetes + a.nombre);
    int place = static_cast<int>(ArrondiPair(piece - Marge));
    // Several header levels are addressed -1000, -999, …; a single level is read as address 0.
    if (a.entetes >= 2) {
        for (int k = 0; k < a.entetes; ++k)
            place -= a.taille(-1000 + k);
    } else {
        place -= a.taille(0);
    }
    // Read before uniformiser runs, so every row or column takes row 1's size as it was.
    const int premiere = a.taille(1);
    if (Uniformiser > 0)
        a.uniformiser(premiere);
    double total = 0;
    int compte = 0;
    for (int r = 1; r <= a.nombre; ++r) {
        if (a.masque(r))
            continue;
        ++compte;
        // Each visible row or column costs its size plus 10 twips. Example: room 1000 and rows of
        // 285 give 295, 590, 885, then 1180 on the fourth, which shows 3.
        total = ArrondiPair(total + a.taille(r) + 10);
        if (total >= place) {
            // The one that overflowed is not counted, and hidden ones never are.
            a.afficher(compte - 1);
            return;
        }
    }
}

} // namespace

void AjusterLignesVisibles(Grille& g, int Hauteur, int Marge, int Uniformiser)
{
    Axe a{g.nombreLignesEntete(),
          g.nombreLignes(),
          [&](int l) { return g.hauteurLigne(l); },
          [&](int l) { return g.ligneMasquee(l); },
          [&](int t) { g.definirHauteurLigne(-1, t); },
          [&](int n) { g.definirLignesAffichees(n); }};
    // g.y() is in pixels, so it is converted before being taken from the container's height.
    Ajuster(a, Hauteur - g.enTwips(g.y()), Marge, Uniformiser);
}

void AjusterHauteurEntetes(Grille& g)
{
    for (int k = 0; k < g.nombreLignesEntete(); ++k) {
        // Header levels are addressed from -1000 up.
        const int ligne = -1000 + k;
        int hauteur = g.hauteurLigne(ligne);
        for (int c = 1; c <= g.nombreColonnes(); ++c) {
            if (g.colonneMasquee(c))
                continue;
            // A caption spanning several rows is not one row's to hold.
            const std::optional<Plage> f = g.fusion(c, ligne);
            // A span counts only in its anchor column and when it stays within one row; a caption
            // merged across columns is measured at its first column.
            if (f && (f->col1 != c || f->ligne1 != f->ligne2))
                continue;
            // The measure keeps 3 pixels above and below; a header cell
            // draws its text 1 pixel in.
            const int pixels = g.enPixels(g.hauteurTexte(c, ligne)) - 4;
            if (pixels > g.enPixels(hauteur))
                hauteur = static_cast<int>(std::ceil(g.enTwips(pixels)));
        }
        // Only ever raises a header row's height.
        if (hauteur > g.hauteurLigne(ligne))
            g.definirHauteurLigne(ligne, hauteur);
    }
}

int ElargirColonneAuTexte(Grille& g, int Colonne)
{
    // Starts from the current width, so the column never narrows.
    int largeur = g.largeurColonne(Colonne);
    for (int r = 1; r <= g.nombreLignes(); ++r)
        largeur = qMax(largeur, g.largeurTexte(Colonne, r));
    if (largeur > g.largeurColonne(Colonne))
        g.definirLargeurColonne(Colonne, largeur);
    return largeur;
}

void AjusterColonnesVisibles(Grille& g, int Largeur, int Marge, int Uniformiser)
{
    Axe a{g.nombreColonnesEntete(),
          g.nombreColonnes(),
          [&](int c) { return g.largeurColonne(c); },
          [&](int c) { return g.colonneMasquee(c); },
          [&](int t) { g.definirLargeurColonne(-1, t); },
          [&](int n) { g.definirColonnesAffichees(n); }};
    Ajuster(a, Largeur - g.enTwips(g.x()), Marge, Uniformiser);
}

void TrierSelectionGrille(Grille& g, int Mode)
{
    const std::optional<Plage> bloc = g.blocSelectionne();
    if (!bloc) {
        // A Mode other than 0, 1 or 2 leaves the setting alone but still reloads the cursor.
        if (Mode == 0)
            g.definirTriParEntete(false);
        else if (Mode == 1)
            g.definirTriParEntete(true);
        else if (Mode == 2)
            g.definirTriParEntete(!g.triParEntete());
        // The column headers show the sort cursor while the sort is on.
        ChargerImage(&g, QStringLiteral("tri.ico"), 0, GenreImage::CursorIcon);
        g.definirCurseurPersonnaliseEntetes(g.triParEntete());
        return;
    }
    // Only column 1 is checked for merged rows.
    for (int l = bloc->ligne1; l <= bloc->ligne2; ++l)
        if (g.estDansFusion(1, l)) {
            MsgBox(QStringLiteral("Une ou plusieurs lignes sont fusionnées, le tri ne peut donc pas s'effectuer.")
                       + QStringLiteral("\r\n\r\n")
                       + QStringLiteral("Sélectionnez une portion de colonne sans ligne fusionnée puis appuyez à "
                                        "nouveau sur le bouton de tri."),
                   Icone::Aucune, Boutons::Ok, TitreProgramme);
            return;
        }
    // Alternates: the first sort of the run, and any after a descending one, is ascending.
    SensTriSelection = SensTriSelection != 1 ? 1 : 2;
    // Whole rows of the block move, keyed on the active column.
    g.trier(Plage::lignes(bloc->ligne1, bloc->ligne2), {CleTri{g.colonneActive(), SensTriSelection == 1}});
}

void BasculerProprieteColonne(Grille& g)
{
    const int c = g.colonneActive();
    // Any value other than 1 turns merging on; 1 turns it off.
    g.definirFusionColonne(c, g.fusionColonne(c) == 1 ? 0 : 1);
}

void EtendreSelectionGrille(int Genre)
{
    Grille* g = GrilleActive.data();
    // A grid with no data rows gets no working block.
    if (!g || g->nombreLignes() == 0)
        return;
    if (const std::optional<Plage> b = g->blocSelectionne()) {
        g->definirModeBloc(true);
        // Column or row 0 addresses the header cells of the block's columns or rows.
        if (Genre == 0)
            g->definirPlageDeTravail(*b);
        else if (Genre == 1)
            g->definirPlageDeTravail(Plage::bloc(b->col1, 0, b->col2, 0));
        else if (Genre == 2)
            g->definirPlageDeTravail(Plage::bloc(0, b->ligne1, 0, b->ligne2));
        return;
    }
    g->definirModeBloc(false);
    const int c = g->colonneActive(), l = g->ligneActive();
    if (Genre == 0)
        g->definirPlageDeTravail(Plage::cellule(c, l));
    else if (Genre == 1)
        g->definirPlageDeTravail(Plage::cellule(c, 0));
    else if (Genre == 2)
        g->definirPlageDeTravail(Plage::cellule(0, l));
}

void FiltrerGrille(Grille& g, QString& Texte)
{
    const int c = g.colonneActive();
    // Holds the display while rows are hidden one by one.
    SuspensionAffichage suspension(g);
    Texte = TexteUtile(Texte.toUpper());
    // Only hides: rows hidden by an earlier filter stay hidden even when they match.
    for (int l = 1; l <= g.nombreLignes(); ++l)
        if (TexteUtile(g.texte(c, l).toUpper()) != Texte)
            g.masquerLigne(l, true);
}

bool RemplirHoraires(Grille& g, int Colonne)
{
    auto refuser = [](const QString& texte) {
        MsgBox(texte, Icone::Critique, Boutons::Ok, QStringLiteral("Horaires"), 0, 37);
        return false;
    };
    const std::optional<Plage> bloc = g.blocSelectionne();
    if (!bloc || bloc->col1 != Colonne)
        return refuser(QStringLiteral("Aucune plage n'est sélectionée dans la colonne \"Horaires\". (voir aide)"));
    const QString depart = g.texte(Colonne, bloc->ligne1).trimmed();
    if (depart.isEmpty())
        return refuser(QStringLiteral(
            "Veuillez inscrire l'heure de départ dans la 1ère cellule de la plage sélectionnée. (voir aide)"));
    // The start time must read as h:mm or hh:mm.
    static const QRegularExpression forme(QStringLiteral("^(\\d{1,2}):(\\d{2})$"));
    const QRegularExpressionMatch m = forme.match(depart);
    // The pattern alone would take 99:99, hence the range checks.
    if (!m.hasMatch() || m.captured(1).toInt() > 23 || m.captured(2).toInt() > 59)
        return refuser(QStringLiteral("L'heure de départ \"%1\" n'est pas une heure valable : inscrivez-la sous la "
                                      "forme hh:mm (par exemple 09:00). (voir aide)")
                           .arg(depart));

    // The grid's window may close while the step is asked: then nothing is
    // written, not even the step.
    const QPointer<Grille> grille(&g);
    const std::optional<QString> reponse =
        InputBox(QStringLiteral("Tapez la valeur du pas (la série) en minutes"), QStringLiteral("Horaire"),
                 TextePasHoraire(TamponParametres));
    // A cancel or an empty answer stores no step.
    if (!grille || !reponse || reponse->isEmpty())
        return false;
    const double pas = ValeurPasHoraire(*reponse);
    FixerPasHoraire(TamponParametres, pas);
    // Remembered for the next fill; a locked competition keeps it in memory.
    if (!CompetitionVerrouillee)
        Fichiers::Ecrire(NumeroFichier::Para, 1, TamponParametres);

    // The series goes down the rows the user sees (a hidden row keeps its
    // time and takes no step), on the grid's path of the user's block writes.
    double temps = m.captured(1).toInt() * 60 + m.captured(2).toInt();
    EcritureBloc e;
    e.signaler = false;
    // The first selected row keeps the start time; the series begins on the row below.
    g.ecrireBloc(Plage::bloc(Colonne, bloc->ligne1 + 1, Colonne, bloc->ligne2),
                 [&](int, int l) -> std::optional<QString> {
                     // A row whose next column is empty is left unwritten and adds no step.
                     if (g.texte(Colonne + 1, l).isEmpty())
                         return std::nullopt;
                     temps += pas;
                     // Past midnight the times go on from 00:00.
                     int minutes = static_cast<int>(ArrondiPair(std::fmod(temps, 1440.0)));
                     // fmod keeps the sign, so a negative step that crosses midnight gives, for
                     // example, -10, turned here into 1430, "23:50". With 23:50 and a step of 15,
                     // 1445 becomes 5, "00:05".
                     minutes = ((minutes % 1440) + 1440) % 1440;
                     return QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0'))
                         .arg(minutes % 60, 2, 10, QLatin1Char('0'));
                 },
                 e);
    return true;
}

void ChargerListeNoms(Grille& g, int Colonne, int Ligne, int NumeroListe)
{
    // Reads record NumeroListe of the names file into the shared TamponListeNoms.
    Fichiers::Lire(NumeroFichier::Arbitres, NumeroListe, TamponListeNoms);
    QStringList noms;
    // Blank names among the 50 are dropped; the others keep their order.
    for (int k = 1; k <= 50; ++k) {
        const QString n = TexteUtile(TamponListeNoms.Nom[k]);
        if (!n.isEmpty())
            noms.append(n);
    }
    g.definirListe(Plage::cellule(Colonne, Ligne), noms);
    // The list must not hide the stopwatch.
    if (ChronoCharge)
        if (Chronometre* c = ChronoExistant())
            GarderAuPremierPlan(c->fenetre(), -1);
}

void FranciserCalendrierGrille(Grille& g)
{
    // Each tab-separated string becomes one list: 7 days starting on Sunday, 12 months.
    const auto t = [](const char* s) { return QString::fromUtf8(s).split(u'\t'); };
    g.definirTextesCalendrier(t("Dim\tLun\tMar\tMer\tJeu\tVen\tSam"),
                              t("Dimanche\tLundi\tMardi\tMercredi\tJeudi\tVendredi\tSamedi"),
                              t("Jan\tFév\tMars\tAvr\tMai\tJuin\tJuil\tAoût\tSept\tOct\tNov\tDéc"),
                              t("Janvier\tFévrier\tMars\tAvril\tMai\tJuin\tJuillet\tAoût\tSeptembre\tOctobre\t"
                                "Novembre\tDécembre"),
                              QStringLiteral("OK"), QStringLiteral("Annuler"));
}

bool ModifierEnTete(Grille& g, int Colonne, int Ligne)
{
    // A cell with both addresses at 1 or more is a data cell and is refused.
    if (Ligne >= 1 && Colonne >= 1)
        return false;
    // Made active before the box opens.
    g.definirCelluleActive(Colonne, Ligne);
    const QString avant = g.texte(Colonne, Ligne);
    // The grid's window may close while the caption is asked.
    const QPointer<Grille> grille(&g);
    const std::optional<QString> r =
        InputBox(QStringLiteral("Intitulé de la colonne sélectionnée :\r\n\r\nTapez le nouvel intitulé de cette cellule svp."),
                 QStringLiteral("Modifier les En-Têtes"), avant);
    if (!grille || !r || r->isEmpty() || *r == avant)
        return false;
    g.definirTexte(Colonne, Ligne, *r);
    // When the grid reads the stored text back as empty, a single space is stored instead.
    if (g.texte(Colonne, Ligne).isEmpty())
        g.definirTexte(Colonne, Ligne, QStringLiteral(" "));
    return true;
}

int LargeurNaturelle(const Grille& g)
{
    int largeur = g.entetesLignesVisibles() ? g.verticalHeader()->sizeHint().width() : 0;
    for (int c = 1; c <= g.nombreColonnes(); ++c)
        if (!g.colonneMasquee(c))
            largeur += g.enPixels(g.largeurColonne(c));
    // The scroll bar's width is always counted, whether or not one is shown.
    return largeur + 2 * g.frameWidth() + g.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}
