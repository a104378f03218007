#pragma once

// The letters window `LRelance`, opened modeless by the club register: a
// rich-text editor for letters to the clubs with merge tags, the templates
// of the Mailing folder, the recipients picked among the clubs of one or
// more competitions, the letter merged club by club, printed one letter a
// club, and opened in the desktop's word processor.
//
// It also lays out address labels of the chosen clubs (panels `CadEti`
// and `EtiMod`, button `bt`(8)) and opens the mail window (button `Mail`).

#include "core/Dialogues.h"
#include "core/DonneesModifiees.h"

#include <QSet>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class Erreur;
class Grille;
class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QSlider;
class QToolBar;
class TexteRiche;

// The letter shown holds "<": it is a merge letter (the mail window reads
// it too).
inline bool MailingMode = false;

class LRelance : public QWidget
{
    Q_OBJECT

public:
    explicit LRelance(QWidget* parent = nullptr);
    ~LRelance() override;

    // The opening of the window: its state reset, the competitions listed
    // (the open one selected and its clubs listed), the templates listed
    // and the last template shown.
    void Form_Load();

    // ---- Public procedures ---------------------------------------------------
    // Refills the template list from the Mailing folder.
    void Rempl_Modeles();
    // Reloads the template shown, then counts the recipients.
    void NbSel();
    // Merges the club of a row of the recipient grid into the letter shown.
    void Inscr(int ligne);
    // A club register was written since the recipient grid was built (a
    // card added, deleted or changed in the register, cards imported): the
    // grid is built again from the cards, each chosen or hidden club still
    // chosen or hidden, the recipient shown still the one shown. Done on
    // the window's activation and before every command that reads the grid.
    void ActualiserDestinataires();
    // Asks about unsaved changes of the letter and saves on request. False
    // when the caller must stop (the answer was Yes and nothing could be
    // saved).
    bool ConfirmerAbandon();

    // ---- Commands, by the numbers the window gives them --------------------
    // Toolbar, by position (1 bold ... 15 picture).
    void bar_ButtonClick(int position);
    // 0 new, 1 save, 2 save as, 3 reload, 4 delete, 5 print, 6 show merged,
    // 7 rename, 8 labels, 9 open another file.
    void bt_Click(int index);
    void BtR_Click(int index);
    void BTF_Click(int index);
    void AvAp_Click(int index);   // 0 previous, 1 next recipient
    void ChkD_Click(int index);
    void CbP_Click();
    void CbTaille_Click();
    void CbTaille_Change(const QString& texte);
    void Modeles_Click();
    void xpButton1_Click();       // the template in the word processor
    void Mail_Click();            // the mail window
    void xpButton2_Click();       // lock or unlock the template
    void LT_MouseUp();
    void l_MouseUp();
    void ChKL_MouseUp();
    void Doublons_Click();
    void tx_SelChange();
    void Echap();

    // The text the template list shows ("" when none is selected), and
    // setting it (a name not listed selects nothing).
    QString texteListe() const;
    void definirTexteListe(const QString& nom);
    // The colour of the lock indicator: 255 red (locked), 65280 green.
    qint32 couleurVerrou() const { return m_couleurVerrou; }

    // How a drag of a tag starts (tests take its place).
    std::function<void(QWidget* source)> LancerGlisser;

    // ---- Controls -----------------------------------------------------------------
    TexteRiche* tx = nullptr;
    QToolBar* bar = nullptr;
    std::array<QAction*, 16> boutonsBarre{};   // by position; separators have none
    QActionGroup* groupeAlignement = nullptr;
    QComboBox* CbP = nullptr;
    QComboBox* CbTaille = nullptr;
    QSlider* MLft = nullptr;
    QSlider* Mrgt = nullptr;
    QFrame* CadF = nullptr;
    Grille* GF = nullptr;
    std::array<QPushButton*, 7> BtR{};
    std::array<QPushButton*, 3> BTF{};

    QComboBox* Modeles = nullptr;
    std::array<QPushButton*, 10> bt{};
    QPushButton* xpButton1 = nullptr;
    QPushButton* xpButton2 = nullptr;
    QFrame* Blo = nullptr;
    QLabel* LbNom = nullptr;
    QLabel* LbMail = nullptr;
    QFrame* MailO = nullptr;
    QPushButton* Mail = nullptr;
    std::array<QPushButton*, 2> AvAp{};
    std::array<QCheckBox*, 2> ChkD{};
    QLabel* Lbn = nullptr;

    QFrame* CadJ = nullptr;
    QLabel* Label3 = nullptr;
    QListWidget* LT = nullptr;
    Grille* l = nullptr;
    QCheckBox* ChKL = nullptr;
    QPushButton* Doublons = nullptr;
    QLabel* Lbd = nullptr;
    QLabel* Lab = nullptr;
    QLabel* Lab2 = nullptr;

    // ---- Labels -------------------------------------------------------------------
    QFrame* CadEti = nullptr;   // the labels panel
    Grille* G1 = nullptr;       // the label sheet: one cell a label
    QLabel* LbCptE = nullptr;   // the counts of the sheet
    // 0 apply, 1 keep the sheet's formatting, 2 print, 3 tags, 4 grid
    // options, 5 model, 6 help, 7 hide rows, 8 arrange.
    std::array<QPushButton*, 9> BtEti{};
    QFrame* EtiMod = nullptr;   // the label model panel
    Grille* Leti = nullptr;     // the model: six lines, labels a line, height, width

    // Counts the labels of the sheet into LbCptE.
    void CptEti();
    // Builds the sheet from the model and the chosen recipients.
    void Etiquette();
    void BtEti_Click(int index);

    // ---- Window state ----------------------------------------------------------------
    QString NomModele;
    QString DossierMailing;
    bool ChargementEnCours = false;
    bool TexteModifie = false;
    bool LettreFusionnee = false;
    int NbDestinataires = 0;
    int DestinataireCourant = 0;

protected:
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    void construire();
    void construireEntete();
    void construireBalises();
    void construireDestinataires();
    void disposer();
    int tw(double twips) const;

    // Editor
    void toucheFrappee(int& caractere);
    void toucheEnfoncee(int& code, int shift);
    void insererBalise();
    bool selectionVide(Icone icone);
    void glisserBalise(int bouton, const QPoint& pos);

    // Templates
    void Nouveau();
    bool Enregistrer();
    bool EnregistrerSous();
    void Recharger();
    void Supprimer();
    void Renommer();
    void OuvrirAutre();
    bool modeleDisponible(const QString& action);
    std::optional<QString> demanderNom(const QString& invite, const QString& titre, const QString& defaut,
                                       bool sansExtension);
    void majVerrou();
    void majLbNom();
    void majMailingMode();
    void majAfficherFusion();
    void dernierModele();
    bool chargerModele(const QString& chemin, const QString& nom);
    void signalerErreur(const QString& nom, const Erreur& e);
    QString cheminModeleCourant() const;
    void ecrireDernierModele();

    // Recipients
    void construireListe();
    void Compter();
    // The club of a row: its competition, the number of its card, its name
    // (trimmed, in capitals) and the rank of its card among the cards of
    // that name in that competition.
    struct ClubDeLigne
    {
        QString competition;
        qint64 numero = 0;
        QString nom;
        int rang = 0;
    };
    // The rows of the grid as clubs, indexed by row (index 0 unused).
    QVector<ClubDeLigne> clubsDesLignes() const;
    // The chosen and hidden rows, each known by its club.
    struct EtatsLignes
    {
        QVector<ClubDeLigne> lignes;
        QSet<int> selectionnees;
        QSet<int> masquees;
    };
    EtatsLignes memoriserLignes() const;
    // The row each row of `avant` has now (0 when its club is gone): the
    // same card by its number when it keeps its name, else the same name
    // and rank (cards before it added or deleted), else the card of the
    // same number renamed (no card added or deleted in its competition).
    QVector<int> lignesActuelles(const QVector<ClubDeLigne>& avant) const;
    void restaurerLignes(const EtatsLignes& etats);
    void listerCompetitions();
    void ajusterPanneau(int nbCompetitions);

    // Labels
    void construireEtiquettes();
    void disposerEtiquettes();
    void ouvrirEtiquettes();
    void placerFeuille();
    void ajusterFeuille();
    QString fichierEtiquettes(const QString& nom) const;
    void enregistrerModele();
    void masquerColonnesFeuille(int parLigne);
    void appliquerTailles(int hauteur, int largeur);
    int reglageModele(int ligne);
    void Agencer();
    void montrerModele();
    void deposerSurModele(const QPoint& pos);
    void modeleModifie(int col, int ligne);
    void feuillePressee(const QPoint& pos);
    void deposerSurFeuille(const QPoint& pos);
    void toucheFeuille(int& code, int shift);
    void feuilleRedimensionnee(bool colonne, int index);

    // Merge and output
    bool peutRecharger();
    void AfficherFusion();
    void Imprimer();

    // What the recipient grid has seen of the club registers on the disk.
    DonneesVues m_vues{Donnees::Clubs};
    qint32 m_couleurVerrou = 65280;
    qint32 m_couleurSurlignage = 255 + 256 * 255;
    QString m_dossierImages;
    // The letter shown was opened from a file other than the template of
    // its name: saving it replaces that template, after a question.
    bool m_autreFichier = false;
    QWidget* m_entete = nullptr;
    // Where the mouse was pressed on the tag list, while its button is down.
    std::optional<QPoint> m_pressionBalise;
    // The states of the recipients while the grid sorts on a header.
    // The sheet's cell where the last drag started (column, row).
    QPoint m_departGlisser;
    // The sheet's sizes are being set by the window, not by the user.
    bool m_tailleEnCours = false;
    // The model panel has had its first place.
    bool m_modelePlace = false;
};

// Opens the program-wide options (file 15) when they are not open, and
// reads their record into TamponParametresGeneraux.
void LireParametresGeneraux();

// Installs the window under its name "LRelance" (platform/Ecrans.h): one
// window, made on first use, opened modeless.
void InstallerLettres();
// The window when it has been made.
LRelance* LettresExistantes();
