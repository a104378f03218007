// The letters window: address labels of the chosen clubs, laid out from a
// label model, arranged by hand, formatted and printed.

#include "mail/LRelance.h"

#include "core/Aide.h"
#include "core/Chemins.h"
#include "core/Erreur.h"
#include "core/Etape.h"
#include "core/Etat.h"
#include "core/PreferencesImpression.h"
#include "core/Textes.h"
#include "mail/ClubsLettres.h"
#include "mail/Etiquettes.h"
#include "mail/FusionLettres.h"
#include "platform/Ecrans.h"
#include "platform/Images.h"
#include "platform/OutilsGrille.h"
#include "platform/SautsDePage.h"
#include "platform/Touches.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Grille.h"

namespace {

// Rows of the model: the six lines, then the settings.
constexpr int LigneParLigne = 7;
// The rows of the model that hold the label height and width: the caption is in column 1 and the
// value is in column 3, which is where reglageModele and modeleModifie read it.
constexpr int LigneHauteur = 8;
constexpr int LigneLargeur = 9;
// The header row (row 0) gets this height back after every row is resized, so it does not take a
// label's height.
constexpr int HauteurEntete = 300;
// Used both as NumPrefImpression when printing and as the preference given to RaccourcisGrille, so
// the printing and the shortcuts of the sheet share one setting.
constexpr int PrefEtiquettes = 34;

// The object name carries the index, BtEti_0 to BtEti_8. With setAutoDefault(false) the button
// does not act as a default button.
QPushButton* BoutonEti(QWidget* parent, int i, const QString& texte, const QString& bulle)
{
    auto* b = new QPushButton(texte, parent);
    b->setObjectName(QStringLiteral("BtEti_%1").arg(i));
    b->setToolTip(bulle);
    b->setAutoDefault(false);
    return b;
}

// The cell under the pointer (when it is a cell, not a header) becomes the
// grid's active cell; true when it did.
bool ActiverCelluleSous(Grille& g, const QPoint& pos)
{
    // celluleSous gives the column in x and the row in y. Anything below 1 is a header or lies
    // outside the cells, and the active cell is then left alone.
    const QPoint c = g.celluleSous(pos);
    if (c.x() < 1 || c.y() < 1)
        return false;
    g.definirCelluleActive(c.x(), c.y());
    return true;
}

} // namespace

// ---- Construction -------------------------------------------------------------------------

void LRelance::construireEtiquettes()
{
    // Stays hidden until ouvrirEtiquettes shows it and raises it over the rest of the window.
    CadEti = new QFrame(this);
    CadEti->setObjectName(QStringLiteral("CadEti"));
    CadEti->setAutoFillBackground(true);
    CadEti->hide();

    auto* haut = new QHBoxLayout;
    // A button's index in this array is its case in BtEti_Click, so reordering the entries changes
    // what each button does.
    const std::array<std::pair<QString, QString>, 9> textes = {{
        {QStringLiteral("Appliquer"), QStringLiteral(" Afficher les étiquettes  ")},
        {QStringLiteral("Sauver"),
         QStringLiteral(" Sauvegarder les attributs des étiquettes   (Couleurs, Polices, Tailles, etc...)  ")},
        {QStringLiteral("Imprimer"), QStringLiteral(" Imprimer  ")},
        {QStringLiteral("Insérer des Balises"), QString()},
        {QStringLiteral("Configuration"),
         QStringLiteral(" Configuration des étiquettes    (Couleurs, Polices, Tailles, etc...)  ")},
        {QStringLiteral("Configurer les étiquettes"), QString()},
        {QStringLiteral("?"), QStringLiteral(" Aide  ")},
        {QStringLiteral("Masquer"), QStringLiteral(" Masquer les lignes sélectionnées  (Appliquer pour réafficher)  ")},
        {QStringLiteral("Agencer"), QStringLiteral(" Agence les étiquettes ")},
    }};
    // Each lambda captures its own i, so every click reaches BtEti_Click with that button's index.
    for (int i = 0; i < 9; ++i) {
        BtEti[i] = BoutonEti(CadEti, i, textes[i].first, textes[i].second);
        connect(BtEti[i], &QPushButton::clicked, this, [this, i] { BtEti_Click(i); });
    }
    // The top row uses its own order. Button 3 goes into the model panel, and button 6 (help) is
    // pushed to the right end after the stretch.
    for (int i : {0, 5, 4, 1, 7, 8, 2})
        haut->addWidget(BtEti[i]);
    // BtR[6] is moved into this frame, so it shows in the labels' top row.
    BtR[6]->setParent(CadEti);
    haut->addWidget(BtR[6]);
    haut->addStretch();
    haut->addWidget(BtEti[6]);
    auto* v = new QVBoxLayout(CadEti);
    v->addLayout(haut);
    v->addStretch();

    // The sheet has one label per cell and up to three labels per row. It starts with no rows, and
    // Etiquette sets the row count from the number of labels.
    G1 = new Grille(CadEti);
    G1->setObjectName(QStringLiteral("G1"));
    G1->definirNombreColonnes(3);
    G1->definirNombreLignes(0);
    // The sheet's rows and columns are chosen by their headers: the headers
    // keep the spreadsheet's letters and numbers.
    G1->definirTexteAutoEntetes(Qt::Horizontal, TexteAutoEntete::Lettres);
    // A press on a cell starts a drag of that label (feuillePressee).
    connect(G1, &Grille::sourisEnfoncee, this, [this](int, int, const QPoint& pos) { feuillePressee(pos); });
    // Only a drag that started on the sheet itself moves the active cell while hovering. Drags
    // from other widgets leave it where it is.
    connect(G1, &Grille::glisserAuDessus, this, [this](QWidget* source, const QPoint& pos, int) {
        if (source == G1)
            ActiverCelluleSous(*G1, pos);
    });
    // Only a drag that started on the sheet is dropped. deposerSurFeuille then swaps the two
    // labels.
    connect(G1, &Grille::deposer, this, [this](QWidget* source, const QPoint& pos) {
        if (source == G1)
            deposerSurFeuille(pos);
    });
    // The key code is passed by reference, so toucheFeuille can set it to 0 and swallow the key.
    connect(G1, &Grille::toucheEnfoncee, this, [this](int& code, int shift) { toucheFeuille(code, shift); });
    // A column or row resized by hand is copied to every label and written into the model
    // (feuilleRedimensionnee).
    connect(G1, &Grille::colonneRedimensionnee, this, [this](int col) { feuilleRedimensionnee(true, col); });
    connect(G1, &Grille::ligneRedimensionnee, this, [this](int ligne) { feuilleRedimensionnee(false, ligne); });

    // The legend with the counts. disposerEtiquettes pins it to the bottom of the window, and
    // placerFeuille ends the sheet above it.
    LbCptE = new QLabel(CadEti);
    LbCptE->setObjectName(QStringLiteral("LbCptE"));
    LbCptE->setAlignment(Qt::AlignCenter);

    // The model, a panel that moves over the sheet.
    EtiMod = new QFrame(CadEti);
    EtiMod->setObjectName(QStringLiteral("EtiMod"));
    EtiMod->setFrameShape(QFrame::Panel);
    EtiMod->setFrameShadow(QFrame::Raised);
    EtiMod->setAutoFillBackground(true);
    EtiMod->installEventFilter(this);
    EtiMod->hide();
    auto* vm = new QVBoxLayout(EtiMod);
    auto* hautModele = new QHBoxLayout;
    auto* titre = new QLabel(QStringLiteral("Structure des étiquettes"), EtiMod);
    QFont gras = titre->font();
    gras.setBold(true);
    titre->setFont(gras);
    hautModele->addWidget(titre);
    hautModele->addStretch();
    // BTF[0] is moved into the model's title row and shown there.
    BTF[0]->setParent(EtiMod);
    BTF[0]->show();
    hautModele->addWidget(BTF[0]);
    vm->addLayout(hautModele);
    // Rows 1 to 6 are the six lines of a label, with their text in columns 2 and 3. Rows 7 to 9
    // are the settings, with the caption in column 1 and the value in column 3.
    Leti = new Grille(EtiMod);
    Leti->setObjectName(QStringLiteral("Leti"));
    Leti->definirNombreColonnes(4);
    Leti->definirNombreLignes(9);
    Leti->afficherEntetesLignes(false);
    Leti->definirTexteAutoEntetes(Qt::Horizontal, TexteAutoEntete::Lettres);
    Leti->definirLargeurColonne(1, 2400);
    Leti->definirLargeurColonne(2, 2400);
    Leti->definirLargeurColonne(3, 2400);
    Leti->definirLargeurColonne(4, 200);
    // Column 1 of each line row shows its number, 1 to 6.
    for (int k = 1; k <= 6; ++k)
        Leti->definirTexte(1, k, QString::number(k));
    Leti->definirTexte(1, LigneParLigne, QStringLiteral("Nombre d'étiquettes par ligne"));
    Leti->definirTexte(1, LigneHauteur, QStringLiteral("Hauteur des étiquettes"));
    Leti->definirTexte(1, LigneLargeur, QStringLiteral("Largeur des étiquettes"));
    // The number of labels per row is picked from a list of 1, 2 or 3, and it starts at 2.
    Leti->definirListe(Plage::cellule(3, LigneParLigne), {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    Leti->definirTexte(3, LigneParLigne, QStringLiteral("2"));
    Leti->definirNombre(Plage::bloc(3, LigneHauteur, 3, LigneLargeur), 0);
    Leti->definirTexte(3, LigneHauteur, QString::number(HauteurEtiquetteDefaut));
    Leti->definirTexte(3, LigneLargeur, QString::number(LargeurEtiquetteDefaut));
    ElargirColonneAuTexte(*Leti, 1);
    // A label's height and width in twips, from the smallest the sheet
    // takes.
    Leti->definirSaisie(Plage::bloc(3, LigneHauteur, 3, LigneLargeur),
                        RegleSaisie::entier(TailleEtiquetteMin, 32000));
    // The minimum size keeps the three text columns and the nine rows visible.
    Leti->setMinimumSize(tw(7800), tw(3300));
    vm->addWidget(Leti);
    BtEti[3]->setParent(EtiMod);
    vm->addWidget(BtEti[3]);
    // Any drag over the model moves its active cell. Only a drop coming from GF is taken
    // (deposerSurModele).
    connect(Leti, &Grille::glisserAuDessus, this, [this](QWidget*, const QPoint& pos, int) {
        ActiverCelluleSous(*Leti, pos);
    });
    connect(Leti, &Grille::deposer, this, [this](QWidget* source, const QPoint& pos) {
        if (source == GF)
            deposerSurModele(pos);
    });
    // Delete outside cell editing is swallowed, cuts the selection from the model and saves the
    // model. While a cell is being edited, Delete stays with the editor.
    connect(Leti, &Grille::toucheEnfoncee, this, [this](int& code, int) {
        if (code == Touche::Suppr && !Leti->enEdition()) {
            code = 0;
            Leti->couper();
            enregistrerModele();
        }
    });
    // Only changes in column 3 act on the sheet (modeleModifie).
    connect(Leti, &Grille::celluleModifiee, this, [this](int col, int ligne) { modeleModifie(col, ligne); });
    connect(Leti, &Grille::sourisDeplacee, this, [this](int, int, const QPoint&) { EtiMod->unsetCursor(); });
}

// The frame covers the whole window and the legend sits tw(20) above the bottom. placerFeuille
// must come after, because it sizes the sheet from the legend's new position.
void LRelance::disposerEtiquettes()
{
    const int W = width();
    const int H = height();
    CadEti->setGeometry(0, 0, W, H);
    const int hautLegende = LbCptE->sizeHint().height();
    LbCptE->setGeometry(0, H - tw(20) - hautLegende, W, hautLegende);
    placerFeuille();
}

// The sheet is centred a little left of the window's middle, below the
// buttons, above the counts.
void LRelance::placerFeuille()
{
    // The sheet's top is tw(120) below the first button. Its width counts both frame edges,
    // tw(500) when row headers are shown, a tw(300) margin and each visible column. A hidden
    // column adds nothing, so the sheet narrows with the labels per row.
    const int haut = BtEti[0]->geometry().bottom() + tw(120);
    int largeur = G1->frameWidth() * 2 + (G1->entetesLignesVisibles() ? tw(500) : 0) + tw(300);
    for (int c = 1; c <= G1->nombreColonnes(); ++c)
        if (!G1->colonneMasquee(c))
            largeur += G1->enPixels(G1->largeurColonne(c));
    // The width is capped at the window width. The left edge is shifted tw(200) left of centred
    // but never below 0. For example, with a 1000-pixel window and a 600-pixel sheet, (1000 − 600)
    // / 2 = 200, minus tw(200).
    largeur = qMin(largeur, width());
    const int gauche = qMax(0, (width() - largeur) / 2 - tw(200));
    // The height reaches down to tw(100) above the legend, and is never less than tw(600), even in
    // a very short window.
    G1->setGeometry(gauche, haut, largeur, qMax(tw(600), LbCptE->y() - tw(100) - haut));
}

void LRelance::ajusterFeuille()
{
    // Rows are fitted to the frame's height, keeping back the legend's height plus tw(400).
    AjusterLignesVisibles(*G1, CadEti->height(), LbCptE->height() + tw(400), 0);
}

QString LRelance::fichierEtiquettes(const QString& nom) const
{
    // Every labels file lives in DossierMailing.
    return CheminReel(DossierMailing, nom);
}

void LRelance::enregistrerModele()
{
    // The model is saved under the fixed name that ouvrirEtiquettes loads back.
    Etape([&] { Leti->enregistrer(fichierEtiquettes(QStringLiteral("Mod_Etiqu.SS7"))); });
}

// One label per row hides columns 2 and 3, two labels hide column 3 only, and three labels leave
// every column visible.
void LRelance::masquerColonnesFeuille(int parLigne)
{
    G1->masquerColonne(2, parLigne == 1);
    G1->masquerColonne(3, parLigne < 3);
}

void LRelance::appliquerTailles(int hauteur, int largeur)
{
    // While m_tailleEnCours is set, feuilleRedimensionnee and modeleModifie return at once. The
    // resizes made here therefore do not feed back into the model.
    m_tailleEnCours = true;
    for (int r = 1; r <= G1->nombreLignes(); ++r)
        G1->definirHauteurLigne(r, hauteur);
    G1->definirHauteurLigne(-1, hauteur);
    for (int c = 1; c <= G1->nombreColonnes(); ++c)
        G1->definirLargeurColonne(c, largeur);
    // Set last, because the loop above has just given every row the label height.
    G1->definirHauteurLigne(0, HauteurEntete);
    m_tailleEnCours = false;
}

// A setting of the model, its default written into an empty cell.
int LRelance::reglageModele(int ligne)
{
    // Reads a setting from column 3 and parses it, falling back to the default height or width.
    // For example, an empty height cell returns HauteurEtiquetteDefaut and has that number written
    // into it.
    const QString t = Leti->texte(3, ligne);
    int v = 0;
    switch (ligne) {
    case LigneParLigne: v = EtiquettesParLigne(t); break;
    case LigneHauteur: v = TailleEtiquette(t, HauteurEtiquetteDefaut); break;
    default: v = TailleEtiquette(t, LargeurEtiquetteDefaut); break;
    }
    // What the sheet uses is what the model shows.
    if (t != QString::number(v))
        Leti->definirTexte(3, ligne, QString::number(v));
    return v;
}

// ---- Opening the panel ------------------------------------------------------------------------

void LRelance::ouvrirEtiquettes()
{
    // The stored model is loaded only when its file exists; otherwise the defaults set in
    // construireEtiquettes stay.
    Compter();
    Etape([&] {
        const QString chemin = fichierEtiquettes(QStringLiteral("Mod_Etiqu.SS7"));
        if (FichierExiste(chemin))
            Leti->charger(chemin);
        // The captions of the settings are read whole.
        ElargirColonneAuTexte(*Leti, 1);
    });
    Etape([&] {
        const QString chemin = fichierEtiquettes(QStringLiteral("Etiqu.SS7"));
        if (FichierExiste(chemin))
            G1->charger(chemin);
    });
    // The saved sheet brings back only its attributes. Its texts are cleared, and Appliquer builds
    // the labels again from the current recipients.
    G1->effacerTextes();
    masquerColonnesFeuille(EtiquettesParLigne(Leti->texte(3, LigneParLigne)));
    Etape([&] { ChargerImage(G1, QStringLiteral("main.ico"), 0, GenreImage::MouseIcon); });
    // The model's height and width override the sizes stored with the sheet file. reglageModele
    // also fills in any empty setting.
    appliquerTailles(reglageModele(LigneHauteur), reglageModele(LigneLargeur));
    BtR[0]->hide();
    CadEti->show();
    CadEti->raise();
    // Laid out only once shown, so the sizes are read from the visible frame.
    disposerEtiquettes();
}

// ---- Building the sheet ----------------------------------------------------------------------

void LRelance::BtEti_Click(int index)
{
    // NbDestinataires is checked after this refresh, and cases 0 and 7 depend on it.
    ActualiserDestinataires();
    switch (index) {
    case 0:
        // With no recipient chosen, the user gets a message and CadJ is brought forward.
        if (NbDestinataires < 1) {
            MsgBox(QStringLiteral("Attention !!") + QStringLiteral("\r\n\r\n")
                       + QStringLiteral("Aucun élément n'est sélectionné dans la liste des destinataires."),
                   Icone::Critique, Boutons::Ok, TitreProgramme);
            CadJ->show();
            CadJ->raise();
            return;
        }
        G1->masquerLigne(-1, false);
        Etiquette();
        break;
    // Sauver writes the sheet with its attributes to Etiqu.SS7, which ouvrirEtiquettes loads. An
    // Erreur is shown with its number and description instead of going further.
    case 1:
        Etape([&] {
            try {
                G1->enregistrer(fichierEtiquettes(QStringLiteral("Etiqu.SS7")));
            } catch (const Erreur& e) {
                MsgBox(QStringLiteral("Erreur n°") + QString::number(e.numero()) + QStringLiteral("\r\n")
                           + e.description(),
                       Icone::Exclamation, Boutons::Ok, TitreProgramme);
            }
        });
        break;
    case 2:
        // The print screen reads its grid, preference and titles from these shared values. Titles
        // and footer are emptied for labels.
        GrilleCourante = G1;
        NumPrefImpression = PrefEtiquettes;
        TitreImpression1.clear();
        TitreImpression2.clear();
        PiedImpression.clear();
        // Headers, border, grid lines, the selection alone and empty areas
        // are not printed on labels.
        ElementsImpressionDecoches = {0, 1, 2, 3, 4, 6};
        OuvrirEcran(QStringLiteral("Imprit2"), this);
        // The unchecked list is emptied once OuvrirEcran returns, so it applies only to this
        // print.
        ElementsImpressionDecoches.clear();
        break;
    case 3:
        CadF->show();
        CadF->raise();
        break;
    case 4:
        G1->setFocus();
        // Focus is put on the sheet first, and the configuration screen is opened for it.
        OuvrirEcran(QStringLiteral("config2 sans attente"), G1);
        break;
    case 5: montrerModele(); break;
    case 6: AfficherAide(this, 103); break;
    case 7:
        // The selected block's rows are hidden, starting at row 1 and stopping at the last row.
        // For example, a block of rows 0 to 4 on a three-row sheet hides rows 1 to 3. Without a
        // block, only the active row is hidden.
        if (const auto b = G1->blocSelectionne()) {
            for (int r = qMax(1, b->ligne1); r <= b->ligne2 && r <= G1->nombreLignes(); ++r)
                G1->masquerLigne(r, true);
        } else if (G1->ligneActive() >= 1) {
            G1->masquerLigne(G1->ligneActive(), true);
        }
        // The legend and the Agencer button follow the rows that are still visible.
        CptEti();
        break;
    case 8: Agencer(); break;
    default: break;
    }
}

void LRelance::Etiquette()
{
    // These defaults are kept if the Etape block does not set the values.
    int parLigne = 2;
    int hauteur = HauteurEtiquetteDefaut;
    int largeur = LargeurEtiquetteDefaut;
    Etape([&] {
        parLigne = reglageModele(LigneParLigne);
        hauteur = reglageModele(LigneHauteur);
        largeur = reglageModele(LigneLargeur);
    });

    ModeleEtiquette modele;
    // Each of the six lines pairs column 2 with column 3 of the model's row k + 1.
    for (int k = 0; k < 6; ++k)
        modele[k] = {Leti->texte(2, k + 1), Leti->texte(3, k + 1)};
    // A model judged undefined stops here with a message and opens the model panel so it can be
    // filled in.
    if (ModeleIndefini(modele)) {
        MsgBox(QStringLiteral("La structure de vos étiquettes n'a pas été définie ou est incorrecte.")
                   + QStringLiteral("\r\n\r\n") + QStringLiteral("Veuillez vérifier svp."),
               Icone::Exclamation, Boutons::Ok, TitreProgramme);
        montrerModele();
        return;
    }
    const QString etiquette = TexteEtiquette(modele);

    // Only the cards that can be read get a label: a label with its tags
    // left in it is never printed.
    QStringList etiquettes;
    Etape([&] {
        OptionsFusion options;
        options.dateLongue = ChkD[0]->isChecked();
        options.civiliteLongue = ChkD[1]->isChecked();
        options.aujourdhui = QDate::currentDate();
        options.competition = NomCompetition;
        FichesDesDestinataires fiches;
        for (int r : l->lignesSelectionnees()) {
            if (const auto fiche = fiches.fiche(l->texte(2, r), l->texte(3, r)))
                etiquettes << FusionnerEtiquette(etiquette, ValeursDeLaFiche(*fiche, options));
        }
    });

    {
        // Display is suspended only inside this block. placerFeuille and ajusterFeuille run after
        // it, on the finished sheet.
        SuspensionAffichage suspension(*G1);
        masquerColonnesFeuille(parLigne);
        G1->effacerTextes();
        // Rounds up. Five labels at two per row give (5 + 1) / 2 = 3 rows. Label i goes to column
        // i % 2 + 1 and row i / 2 + 1, so label 4 lands in (1, 3) and cell (2, 3) stays empty.
        const int lignes = (static_cast<int>(etiquettes.size()) + parLigne - 1) / parLigne;
        G1->definirNombreLignes(lignes);
        for (int i = 0; i < etiquettes.size(); ++i)
            G1->definirTexte(i % parLigne + 1, i / parLigne + 1, etiquettes[i]);
        // Applied after the row count is set, so the new rows get the label height too.
        appliquerTailles(hauteur, largeur);
    }
    placerFeuille();
    ajusterFeuille();
    CptEti();
}

// Only visible columns and rows are counted, and each visible cell counts as full or empty. For
// example, 3 labels at 2 per row fill 3 of 4 cells and leave 1 empty.
void LRelance::CptEti()
{
    int colonnes = 0;
    for (int c = 1; c <= G1->nombreColonnes(); ++c)
        if (!G1->colonneMasquee(c))
            ++colonnes;
    int lignes = 0;
    for (int r = 1; r <= G1->nombreLignes(); ++r)
        if (!G1->ligneMasquee(r))
            ++lignes;
    int pleines = 0;
    int vides = 0;
    for (int c = 1; c <= G1->nombreColonnes(); ++c) {
        if (G1->colonneMasquee(c))
            continue;
        for (int r = 1; r <= G1->nombreLignes(); ++r) {
            if (G1->ligneMasquee(r))
                continue;
            if (EtiquetteVide(G1->texte(c, r)))
                ++vides;
            else
                ++pleines;
        }
    }
    LbCptE->setText(LegendeEtiquettes(colonnes, lignes, pleines, vides));
    // Agencer has something to do only when an empty cell exists.
    BtEti[8]->setEnabled(vides > 0);
}

// Works column by column. Each empty cell takes the next label below it in the same column, and
// that label's cell is emptied. For example, a column of A, empty, empty, B becomes A, B, empty,
// empty. Labels never move to another column, and hidden columns are skipped.
void LRelance::Agencer()
{
    SuspensionAffichage suspension(*G1);
    for (int c = 1; c <= G1->nombreColonnes(); ++c) {
        if (G1->colonneMasquee(c))
            continue;
        for (int r = 1; r <= G1->nombreLignes(); ++r) {
            if (!EtiquetteVide(G1->texte(c, r)))
                continue;
            for (int s = r + 1; s <= G1->nombreLignes(); ++s) {
                if (!EtiquetteVide(G1->texte(c, s))) {
                    G1->definirTexte(c, r, G1->texte(c, s));
                    G1->definirTexte(c, s, QString());
                    break;
                }
            }
        }
    }
}

// The model panel comes at its own size, below the buttons, where it was
// left when it was moved.
void LRelance::montrerModele()
{
    // The panel takes its natural size each time. It is centred below the buttons only the first
    // time; after that it stays wherever the user left it.
    EtiMod->resize(EtiMod->sizeHint());
    if (!m_modelePlace) {
        EtiMod->move(qMax(0, (CadEti->width() - EtiMod->width()) / 2), BtEti[0]->geometry().bottom() + tw(200));
        m_modelePlace = true;
    }
    EtiMod->show();
    EtiMod->raise();
}

// ---- The model -----------------------------------------------------------------------------------

void LRelance::deposerSurModele(const QPoint& pos)
{
    // The tag dropped is the text in GF's first column on its active row. Nothing happens without
    // an active row in GF or without a target row in the model.
    const int ligneBalise = GF->ligneActive();
    const QPoint c = Leti->celluleSous(pos);
    if (ligneBalise < 1 || c.y() < 1)
        return;
    const QString balise = GF->texte(1, ligneBalise);
    // The column is always 2, whichever column the drop landed on.
    const int col = qMin(qMax(c.x(), 2), 2);
    const QString avant = Leti->texte(col, c.y());
    // A tag is added after any existing text with a space. For example, a cell holding A receives
    // B as "A B".
    Leti->definirTexte(col, c.y(), avant.isEmpty() ? balise : avant + u' ' + balise);
    enregistrerModele();
}

void LRelance::modeleModifie(int col, int ligne)
{
    // Only edits to the value column act here, and never during the resizes this window makes
    // itself.
    if (col != 3 || m_tailleEnCours)
        return;
    {
        SuspensionAffichage suspension(*G1);
        // Both sizes are read fresh, with the default used when a cell does not parse.
        const int hauteur = TailleEtiquette(Leti->texte(3, LigneHauteur), HauteurEtiquetteDefaut);
        const int largeur = TailleEtiquette(Leti->texte(3, LigneLargeur), LargeurEtiquetteDefaut);
        m_tailleEnCours = true;
        if (ligne == LigneHauteur) {
            for (int r = 1; r <= G1->nombreLignes(); ++r)
                G1->definirHauteurLigne(r, hauteur);
            // The header row gets its own height back after the label rows.
            G1->definirHauteurLigne(0, HauteurEntete);
        } else if (ligne == LigneLargeur) {
            for (int c = 1; c <= G1->nombreColonnes(); ++c)
                G1->definirLargeurColonne(c, largeur);
        } else if (ligne == LigneParLigne) {
            masquerColonnesFeuille(EtiquettesParLigne(Leti->texte(3, LigneParLigne)));
        }
        m_tailleEnCours = false;
    }
    // The sheet is placed once its new sizes are laid out. The events let
    // through may close this window.
    const QPointer<LRelance> moi(this);
    QCoreApplication::processEvents();
    if (!moi)
        return;
    placerFeuille();
    ajusterFeuille();
    enregistrerModele();
}

// ---- The sheet --------------------------------------------------------------------------------------

void LRelance::feuillePressee(const QPoint& pos)
{
    // Nothing starts unless the press is on a cell. The cell pressed is kept as the drag's origin
    // for deposerSurFeuille.
    if (!ActiverCelluleSous(*G1, pos))
        return;
    m_departGlisser = QPoint(G1->colonneActive(), G1->ligneActive());
    Etape([&] { IconeGlisser(G1, 1); });
    LancerGlisser(G1);
}

void LRelance::deposerSurFeuille(const QPoint& pos)
{
    // Swaps the texts of the origin cell and the drop cell. It does nothing when either cell is
    // invalid or the drop lands where the drag began.
    ActiverCelluleSous(*G1, pos);
    const int col = G1->colonneActive();
    const int ligne = G1->ligneActive();
    if (m_departGlisser.x() < 1 || m_departGlisser.y() < 1 || col < 1 || ligne < 1
        || m_departGlisser == QPoint(col, ligne))
        return;
    const QString depart = G1->texte(m_departGlisser.x(), m_departGlisser.y());
    G1->definirTexte(m_departGlisser.x(), m_departGlisser.y(), G1->texte(col, ligne));
    G1->definirTexte(col, ligne, depart);
}

void LRelance::toucheFeuille(int& code, int shift)
{
    // Ctrl+Shift keys first go to the sheet's shortcuts. Delete is checked afterwards, on the code
    // as it is then.
    if (shift == (Touche::Ctrl | Touche::Maj))
        RaccourcisGrille(code, *G1, PrefEtiquettes);
    // Delete is swallowed: any edit is ended, the selection is cut, and the counts follow.
    if (code == Touche::Suppr) {
        code = 0;
        G1->quitterEdition(true);
        G1->couper();
        CptEti();
    }
}

void LRelance::feuilleRedimensionnee(bool colonne, int index)
{
    // Header resizes (index 0) and the window's own resizes are ignored.
    if (m_tailleEnCours || index < 1)
        return;
    if (colonne) {
        // The width of the resized column becomes the model's width, and the first three columns
        // all get it, so every label stays the same size.
        const int largeur = G1->largeurColonne(index);
        Leti->definirTexte(3, LigneLargeur, QString::number(largeur));
        m_tailleEnCours = true;
        for (int c = 1; c <= 3 && c <= G1->nombreColonnes(); ++c)
            G1->definirLargeurColonne(c, largeur);
        m_tailleEnCours = false;
        enregistrerModele();
        placerFeuille();
    } else {
        // Every row takes the height of the row resized by hand, and the model records it.
        const int hauteur = G1->hauteurLigne(index);
        Leti->definirTexte(3, LigneHauteur, QString::number(hauteur));
        m_tailleEnCours = true;
        for (int r = 1; r <= G1->nombreLignes(); ++r)
            G1->definirHauteurLigne(r, hauteur);
        m_tailleEnCours = false;
        enregistrerModele();
        ajusterFeuille();
    }
}
