#pragma once

// The background designer "Textures et couleurs": chooses the background of
// entry IndexTexture of the backgrounds table for the window registered as
// current (FormulaireCourant): a picture of the textures folder with its
// placement, a two-colour gradient, a plain colour or the system colour.
// Every choice is painted at once on that window; "Enregistrer vos choix"
// writes the entry. It also imports, renames and deletes the pictures of
// the textures folder.

#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include <array>

// A label used as a colour swatch.
class Pastille : public QLabel
{
public:
    explicit Pastille(QWidget* parent = nullptr);
    qint32 couleur() const { return m_couleur; }
    void definirCouleur(qint32 c);

private:
    qint32 m_couleur = 0;
};

class texture : public QDialog
{
public:
    explicit texture(QWidget* parent = nullptr);

    // The controls, under the names the program gives them.
    QListWidget* l;
    QComboBox* cb;
    Pastille* Label1;
    std::array<QPushButton*, 5> bt;
    QComboBox* CBO;
    std::array<Pastille*, 2> LabCul;
    std::array<QLabel*, 2> picCul;
    QPushButton* Permuta;
    std::array<QPushButton*, 3> cf;
    std::array<QLabel*, 3> Label2;
    std::array<QLabel*, 2> Label3;
    std::array<QFrame*, 3> pic;

    // Screen state.
    QPointer<QWidget> FenetreCible;   // the window being designed
    qint16 ChoixEnAttente = 0;        // 0 none, 1 picture, 2 gradient, 3 colour, 4 system colour
    bool Remplissage = false;

    // Public operations of the screen.
    void rempl();
    void Activer(const QString& nom);
    void Inscr();
    void affi();
    void Changedegrade();
    void putertexture();
    void puterdegrade(int drapeau);
    void putercouleur();

    // The button-face system colour, as the table stores it.
    static constexpr qint32 CouleurSysteme = qint32(0x8000000F);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;
    void done(int r) override;

private:
    void activation();
    void enregistrer();
    void l_Click();
    void cb_Click();
    void Label1_Click();
    void LabCul_Relache(int i);
    void picCul_Couleur(int i, const QPoint& point);
    void Permuta_Click();
    void cf_Click(int i);
    void importer();
    void renommer();
    void supprimer();
    void annuler();
    qint32 boiteCouleurs(qint32 initiale);
    QString nomSelectionne() const;
    int placementChoisi() const;
    QString couleursEntree() const;
    void definirCouleursEntree(const QString& c);
    void peindreFond();

    qint32 m_couleurDia = 0;   // the colour the colour box last returned
    bool m_active = false;
    bool m_ferme = false;
};

// Sets the entry and the mode, then shows the designer modally and returns
// when it closes. With mode 1 it works on FormulaireCourant; `fenetre` is
// then not used.
void OuvrirTextures(int entree, int mode, QWidget* fenetre);
