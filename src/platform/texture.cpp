/*
 * A modal dialog that chooses the background of one entry of the texture table. The choice is a
 * picture from the textures folder with its placement and a colour behind a centred picture, a
 * two-colour gradient with a direction, or a plain or system colour. Each choice is painted at
 * once on FenetreCible and recorded in ChoixEnAttente (1 picture, 2 gradient, 3 plain colour, 4
 * system colour). Only enregistrer writes it into TamponTableTextures at IndexTexture and saves
 * the table. Remplissage is raised while the dialog sets its own controls, so their change
 * handlers neither preview nor record.
 */
#include "platform/texture.h"

#include "core/Chemins.h"
#include "core/Dialogues.h"
#include "core/Erreur.h"
#include "core/Etape.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Gardes.h"
#include "core/Textes.h"
#include "core/Textures.h"
#include "core/Valeurs.h"
#include "platform/EcranModal.h"
#include "platform/Fenetres.h"
#include "platform/Fonds.h"
#include "platform/Images.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace {

// The palette the start and end colours are picked from: every hue across,
// from white at the top through the full colour to black at the bottom.
QPixmap paletteDeCouleurs(const QSize& taille)
{
    QImage im(taille, QImage::Format_RGB32);
    const int w = taille.width(), h = taille.height();
    for (int y = 0; y < h; ++y) {
        // With a single row, v is 0.5, which gives the full colour.
        const double v = h > 1 ? double(y) / (h - 1) : 0.5;   // 0 top, 1 bottom
        for (int x = 0; x < w; ++x) {
            // Hue runs 0..359 from left to right with integer division: on the 200-pixel palette,
            // x = 100 gives 35900/199 = 180.
            const int teinte = w > 1 ? 359 * x / (w - 1) : 0;
            const QColor pur = QColor::fromHsv(teinte, 255, 255);
            QColor c;
            if (v < 0.5) {
                const double k = v * 2;   // white to the full colour
                // This is a linear blend from white: at v = 0.25, k is 0.5, so pure red (255,0,0)
                // gives (255,127,127) after truncation.
                c = QColor(int(255 + (pur.red() - 255) * k), int(255 + (pur.green() - 255) * k),
                           int(255 + (pur.blue() - 255) * k));
            } else {
                const double k = (v - 0.5) * 2;   // the full colour to black
                // At v = 0.75, k is 0.5, so pure red becomes (127,0,0).
                c = QColor(int(pur.red() * (1 - k)), int(pur.green() * (1 - k)), int(pur.blue() * (1 - k)));
            }
            im.setPixel(x, y, c.rgb());
        }
    }
    return QPixmap::fromImage(im);
}

QIcon iconeCouleurs()
{
    QPixmap p(24, 24);
    p.fill(Qt::transparent);
    QPainter g(&p);
    const QColor c[] = {QColor(220, 40, 40), QColor(40, 160, 60), QColor(40, 80, 200), QColor(240, 200, 40)};
    for (int i = 0; i < 4; ++i)
        g.fillRect(QRect(2 + (i % 2) * 10, 2 + (i / 2) * 10, 10, 10), c[i]);
    g.setPen(Qt::black);
    g.drawRect(2, 2, 19, 19);
    return QIcon(p);
}

QIcon iconeSysteme()
{
    QPixmap p(24, 24);
    p.fill(Qt::transparent);
    QPainter g(&p);
    // Shows the colour that the system-colour button cf[2] applies, converted through
    // CouleurDeFond in the same way as the swatches.
    g.fillRect(QRect(3, 3, 18, 18), CouleurDeFond(texture::CouleurSysteme));
    g.setPen(Qt::black);
    g.drawRect(3, 3, 17, 17);
    return QIcon(p);
}

void signalerErreur(const Erreur& e)
{
    MsgBox(QStringLiteral("Erreur n° %1").arg(e.numero()) + CRLF + CRLF + e.description(), Icone::Critique, Boutons::Ok,
           TitreProgramme);
}

QString entreeImage()
{
    // The picture text of the entry being edited; saving a picture, gradient or colour choice
    // replaces it.
    return TamponTableTextures.Images[IndexTexture];
}

} // namespace

// ---- Pastille ---------------------------------------------------------------

Pastille::Pastille(QWidget* parent) : QLabel(parent)
{
    // The Window colour that definirCouleur sets is painted only because the label fills its own
    // background.
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    definirCouleur(0xFFFFFF);
}

void Pastille::definirCouleur(qint32 c)
{
    // The colour is kept exactly as given and is shown only after conversion by CouleurDeFond.
    m_couleur = c;
    QPalette p = palette();
    p.setColor(QPalette::Window, CouleurDeFond(c));
    setPalette(p);
}

// ---- The screen ----------------------------------------------------------------

texture::texture(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Textures et couleurs"));
    // The size is fixed because every child below is placed by absolute geometry and nothing
    // reflows.
    setFixedSize(600, 420);
    auto panneau = [this](const QRect& r) {
        auto* f = new QFrame(this);
        f->setFrameStyle(QFrame::Panel | QFrame::Raised);
        f->setGeometry(r);
        return f;
    };
    pic[0] = panneau(QRect(10, 10, 290, 400));
    pic[1] = panneau(QRect(310, 10, 280, 250));
    pic[2] = panneau(QRect(310, 270, 280, 140));

    auto titre = [](QWidget* parent, const QString& texte, const QRect& r) {
        auto* lb = new QLabel(texte, parent);
        QFont f = lb->font();
        f.setBold(true);
        lb->setFont(f);
        lb->setGeometry(r);
        return lb;
    };
    auto bouton = [](QWidget* parent, const QRect& r, const QString& bulle) {
        auto* b = new QPushButton(parent);
        b->setGeometry(r);
        b->setToolTip(bulle);
        // With auto-default off, a focused button does not become the dialog's default button and
        // so does not take the Enter key.
        b->setAutoDefault(false);
        return b;
    };

    // Pictures
    Label3[0] = titre(pic[0], QStringLiteral("Images, Textures"), QRect(10, 6, 270, 22));
    l = new QListWidget(pic[0]);
    l->setGeometry(10, 32, 270, 230);
    cb = new QComboBox(pic[0]);
    cb->addItems({QStringLiteral("Centrer"), QStringLiteral("Etirer"), QStringLiteral("Mosaique")});
    cb->setGeometry(10, 270, 130, 26);
    Label1 = new Pastille(pic[0]);
    Label1->setGeometry(150, 270, 40, 26);
    Label1->setToolTip(QStringLiteral(" Choisir une couleur du fond derrière l'image centrée "));
    Label1->definirCouleur(0);
    bt[0] = bouton(pic[0], QRect(10, 304, 270, 28), QStringLiteral(" Importer une nouvelle texture "));
    bt[0]->setText(QStringLiteral("Importer des images ou des textures"));
    bt[1] = bouton(pic[0], QRect(10, 340, 130, 32), QStringLiteral("Renommer la texture sélectionnée"));
    bt[1]->setIcon(IconeStandard(QStyle::SP_FileDialogDetailedView));
    bt[2] = bouton(pic[0], QRect(150, 340, 130, 32), QStringLiteral("Supprimer la texture sélectionnée"));
    bt[2]->setIcon(IconeStandard(QStyle::SP_TrashIcon));

    // Gradients
    Label3[1] = titre(pic[1], QStringLiteral("Dégradés"), QRect(10, 6, 260, 22));
    const QString bulleSwatch = QStringLiteral("Cliquez pour afficher la boite des couleurs ");
    const QString bullePalette = QStringLiteral("Cliquez puis déplacez la souris pour modifier ");
    const QString legendes[] = {QStringLiteral("Couleur de début"), QStringLiteral("Couleur de fin"),
                                QStringLiteral("Orientation du dégradé")};
    for (int i = 0; i < 3; ++i) {
        Label2[i] = new QLabel(legendes[i], pic[1]);
        Label2[i]->setGeometry(10, 32 + 66 * i, 250, 18);
    }
    // Both pickers share one palette pixmap, the same size as their labels. With the top-left
    // alignment set below, a label coordinate is a pixmap pixel, which picCul_Couleur relies on.
    const QPixmap palette = paletteDeCouleurs(QSize(200, 40));
    for (int i = 0; i < 2; ++i) {
        LabCul[i] = new Pastille(pic[1]);
        LabCul[i]->setGeometry(10, 52 + 66 * i, 40, 40);
        LabCul[i]->setToolTip(bulleSwatch);
        picCul[i] = new QLabel(pic[1]);
        picCul[i]->setGeometry(60, 52 + 66 * i, 200, 40);
        picCul[i]->setPixmap(palette);
        picCul[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        picCul[i]->setToolTip(bullePalette);
        picCul[i]->setMouseTracking(true);
    }
    CBO = new QComboBox(pic[1]);
    CBO->addItems({QStringLiteral("Haut vers Bas"), QStringLiteral("Bas vers Haut"), QStringLiteral("Gauche vers droite"),
                   QStringLiteral("Droite vers Gauche"), QStringLiteral("Haut gauche vers bas droit"),
                   QStringLiteral("Bas droit vers haut gauche"), QStringLiteral("Bas gauche vers haut droit"),
                   QStringLiteral("Haut droit vers bas gauche")});
    // The direction starts unset: activation sets row 0, and then Inscr sets the entry's own
    // direction when the entry holds a gradient.
    CBO->setCurrentIndex(-1);
    CBO->setGeometry(10, 184, 200, 26);
    Permuta = bouton(pic[1], QRect(220, 180, 40, 32), QStringLiteral("Inverse couleur de début/couleur de fin"));
    Permuta->setIcon(IconeStandard(QStyle::SP_BrowserReload));

    // Colours and saving
    cf[0] = bouton(pic[2], QRect(10, 10, 80, 40),
                   QStringLiteral(" Choisir une couleur du fond unie pour la zone voulue à la place d'une texture "));
    cf[0]->setIcon(iconeCouleurs());
    cf[1] = bouton(pic[2], QRect(100, 10, 80, 40), QStringLiteral(" Modifier la couleur \"Système\"   "));
    cf[1]->setIcon(IconeStandard(QStyle::SP_ComputerIcon));
    cf[1]->setEnabled(false);   // the desktop's display settings are not ours to open
    cf[2] = bouton(pic[2], QRect(190, 10, 80, 40), QStringLiteral("Couleur \"Système\" de Windows "));
    cf[2]->setIcon(iconeSysteme());
    bt[3] = bouton(pic[2], QRect(10, 66, 125, 40), QStringLiteral("Annuler les derniers choix"));
    bt[3]->setIcon(IconeStandard(QStyle::SP_DialogResetButton));
    bt[4] = bouton(pic[2], QRect(145, 66, 125, 40), QStringLiteral("Enregistrer vos choix"));
    bt[4]->setIcon(IconeStandard(QStyle::SP_DialogSaveButton));
    for (QPushButton* b : bt)
        b->setIconSize(QSize(24, 24));

    // Handlers
    connect(l, &QListWidget::currentRowChanged, this, [this] { l_Click(); });
    connect(cb, &QComboBox::currentIndexChanged, this, [this] { cb_Click(); });
    connect(CBO, &QComboBox::currentIndexChanged, this, [this] {
        if (!Remplissage)
            Changedegrade();
    });
    connect(Permuta, &QPushButton::clicked, this, [this] { Permuta_Click(); });
    for (int i = 0; i < 3; ++i) {
        // Each press and release of a cf button is bracketed by EnfoncerBouton with +1 and -1. The
        // release also clears EffetBoutonSuspendu, which a double click on a start or end swatch
        // sets.
        connect(cf[i], &QPushButton::pressed, this, [this, i] { EnfoncerBouton(cf[i], 1); });
        connect(cf[i], &QPushButton::released, this, [this, i] {
            EnfoncerBouton(cf[i], -1);
            EffetBoutonSuspendu = false;
        });
        connect(cf[i], &QPushButton::clicked, this, [this, i] { cf_Click(i); });
    }
    connect(bt[0], &QPushButton::clicked, this, [this] { importer(); });
    connect(bt[1], &QPushButton::clicked, this, [this] { renommer(); });
    connect(bt[2], &QPushButton::clicked, this, [this] { supprimer(); });
    connect(bt[3], &QPushButton::clicked, this, [this] { annuler(); });
    connect(bt[4], &QPushButton::clicked, this, [this] { enregistrer(); });
    // These labels have no click signal, so eventFilter turns their mouse events into the colour
    // choices.
    Label1->installEventFilter(this);
    for (int i = 0; i < 2; ++i) {
        LabCul[i]->installEventFilter(this);
        picCul[i]->installEventFilter(this);
    }

    // Loading
    if (IndexTexture < 0 || IndexTexture >= TableTextures::NombreEntrees)
        IndexTexture = 0;
    for (QWidget* w : {static_cast<QWidget*>(cf[1]), static_cast<QWidget*>(picCul[0]), static_cast<QWidget*>(picCul[1]),
                       static_cast<QWidget*>(LabCul[0]), static_cast<QWidget*>(LabCul[1])}) {
        QString nom = QStringLiteral("DoigtLeve.Ico");
        // The clickable colour controls get the raised-finger cursor; eventFilter switches to the
        // lowered finger while a button is held.
        ChargerIcone(GenreIcone::MouseIcon, w, nom);
    }
    // Previews and saves apply to whichever window is current when the dialog is built.
    FenetreCible = FormulaireCourant;
    try {
        // If the table fails to read, the error is reported and the dialog still opens.
        LireTableTextures();
    } catch (const Erreur& e) {
        signalerErreur(e);
    }
    rempl();
    peindreFond();
}

void texture::peindreFond()
{
    // The dialog and each of its three panels get the same gradient background.
    PeindreDegrade(this, 255, 255, 152, 152, 75, 75, 40, 1, 1);
    for (QFrame* p : pic)
        PeindreDegrade(p, 255, 255, 152, 152, 75, 75, 40, 1, 1);
}

void OuvrirTextures(int entree, int mode, QWidget* fenetre)
{
    (void)fenetre;
    // An entry outside the table opens nothing and leaves IndexTexture and ModeTexture unchanged.
    // The dialog is parented to the active window, not to fenetre.
    if (entree < 0 || entree >= TableTextures::NombreEntrees)
        return;
    IndexTexture = qint16(entree);
    ModeTexture = qint16(mode);
    ExecuterModal(new texture(QApplication::activeWindow()));
}

// ---- Filling and showing -----------------------------------------------------

void texture::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The screen is modal: it becomes the active window once, when it opens.
    if (!m_active) {
        m_active = true;
        activation();
    }
}

void texture::activation()
{
    // Remplissage stays raised through the whole setup, so the index changes below neither preview
    // anything nor mark a choice as pending.
    Remplissage = true;
    if (CBO->currentIndex() < 0)
        CBO->setCurrentIndex(0);
    // Inscr runs first: it loads a gradient entry into the gradient controls and locks the
    // placement box. Activer then reselects the entry's picture and, when the entry names a file,
    // unlocks the box and sets the placement.
    Inscr();
    Activer(TexteUtile(entreeImage().toUpper()));
    Remplissage = false;
}

void texture::rempl()
{
    l->clear();
    const QDir d(DossierDesTextures());
    // Only files are listed, sorted by name without regard to case; .QVR files are left out
    // whatever their case.
    for (const QString& f : d.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (!f.toUpper().endsWith(QLatin1String(".QVR")))
            l->addItem(f);
}

QString texture::couleursEntree() const
{
    return TamponTableTextures.Couleurs[IndexTexture];
}

void texture::definirCouleursEntree(const QString& c)
{
    TamponTableTextures.Couleurs[IndexTexture] = c;
}

void texture::Activer(const QString& nomDonne)
{
    // Names are compared in upper case, so the case used in the list does not matter.
    const QString nom = TexteUtile(nomDonne.toUpper());
    // A text without a dot names no file, so the list, the placement and the swatch stay as they
    // were.
    if (!nom.contains(u'.'))
        return;
    int trouve = -1;
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->text().toUpper() == nom) {
            trouve = i;
            break;
        }
    // A name not in the list gives -1, which clears the selection. Reselecting the current row
    // emits no row change, so l_Click is called directly to repaint.
    if (trouve == l->currentRow()) {
        if (!Remplissage)
            l_Click();   // selecting it again paints it again
    } else {
        l->setCurrentRow(trouve);
    }
    // The first character of the colours text holds the placement and the rest holds the colour,
    // as cb_Click and Label1_Click write it. A placement above 2 is shown as Mosaique.
    const QString c = TexteUtile(couleursEntree());
    int placement = PlacementDe(c);
    if (placement > 2)
        placement = 2;
    cb->setCurrentIndex(placement);
    Label1->definirCouleur(ValeurDeCouleur(c.mid(1)));
    // The colour swatch only matters for placement 0, the centred picture, so it is only shown
    // then.
    Label1->setVisible(cb->currentIndex() == 0);
    cb->setEnabled(true);
}

void texture::Inscr()
{
    const QString s = TexteUtile(entreeImage().toUpper());
    // A '~' in third place marks gradient text. It is decoded through DecrireFond on a one-entry
    // scratch table, so the real buffer is not touched.
    if (s.size() >= 3 && s[2] == u'~') {
        TableTextures t;
        t.Images[0] = s;
        const DescriptionFond d = DecrireFond(t, 0);
        // Directions 1..8 are combo rows 0..7; any other value shows row 0.
        CBO->setCurrentIndex(d.direction < 1 || d.direction > 8 ? 0 : d.direction - 1);
        LabCul[0]->definirCouleur(d.debut);
        LabCul[1]->definirCouleur(d.fin);
    }
    // The placement then shows as Mosaique and stays locked until Activer finds a picture.
    cb->setCurrentIndex(2);
    cb->setEnabled(false);
    Label1->setVisible(false);
}

QString texture::nomSelectionne() const
{
    const QListWidgetItem* i = l->currentItem();
    return i && l->currentRow() >= 0 ? i->text() : QString();
}

int texture::placementChoisi() const
{
    const int p = cb->currentIndex();
    // An index outside 0..2, such as -1 for an empty box, falls back to 2, Mosaique.
    return p < 0 || p > 2 ? 2 : p;
}

void texture::affi()
{
    // The box is re-enabled even when no row is current; in that case nothing is painted and the
    // pending choice stays as it was.
    cb->setEnabled(true);
    const QString nom = nomSelectionne();
    if (nom.isEmpty())
        return;
    RetirerImageFenetre(FenetreCible);
    AppliquerTexture(FenetreCible, nom, placementChoisi());
    ChoixEnAttente = 1;
}

void texture::Changedegrade()
{
    // Combo row + 1 is the direction 1..8 that Inscr decodes, so row 0, "Haut vers Bas", is
    // direction 1.
    DessinerDegrade(FenetreCible, CBO->currentIndex() + 1, LabCul[0]->couleur(), LabCul[1]->couleur());
    ChoixEnAttente = 2;
}

// ---- Writing the entry -----------------------------------------------------------

void texture::putertexture()
{
    TamponTableTextures.Images[IndexTexture] = TexteUtile(nomSelectionne());
    // Only the placement character is replaced: colours text "2255" with Centrer chosen becomes
    // "0255".
    definirCouleursEntree(QString::number(cb->currentIndex()) + TexteUtile(couleursEntree()).mid(1));
    EcrireTableTextures();
}

void texture::puterdegrade(int drapeau)
{
    const QString texte = TexteDegrade(CBO->currentIndex() + 1, LabCul[0]->couleur(), LabCul[1]->couleur());
    // The entry and the file change only for a flag of 0 or less; enregistrer passes 0.
    if (drapeau <= 0) {
        TamponTableTextures.Images[IndexTexture] = texte;
        EcrireTableTextures();
    }
}

void texture::putercouleur()
{
    // A plain colour saves the last colour-box result, and the system choice saves CouleurSysteme;
    // both go into the picture slot as decimal text.
    if (ChoixEnAttente == 3)
        TamponTableTextures.Images[IndexTexture] = QString::number(m_couleurDia);
    else if (ChoixEnAttente == 4)
        TamponTableTextures.Images[IndexTexture] = QString::number(CouleurSysteme);
    EcrireTableTextures();
}

void texture::enregistrer()
{
    try {
        // Each pending kind is written by its own routine; 0 means there is nothing to save.
        switch (ChoixEnAttente) {
        case 1: putertexture(); break;
        case 2: puterdegrade(0); break;
        case 3:
        case 4: putercouleur(); break;
        default: break;
        }
        ChoixEnAttente = 0;
    } catch (const Erreur& e) {
        signalerErreur(e);   // the choice stays pending
    }
}

// ---- Choosing -------------------------------------------------------------------

qint32 texture::boiteCouleurs(qint32 initiale)
{
    // A cancelled box leaves the colour it started from.
    m_couleurDia = LesDialogues().choisirCouleur(initiale).value_or(initiale);
    // m_couleurDia also sets the starting colour of the next box opened from Label1 or the
    // plain-colour button, and putercouleur saves it.
    return m_couleurDia;
}

void texture::l_Click()
{
    if (!Remplissage)
        affi();
}

void texture::cb_Click()
{
    if (Remplissage)
        return;
    // The placement character is replaced and the colour kept. The swatch is then shown or hidden
    // for the new placement, and the picture is painted again with it.
    const QString reste = TexteUtile(couleursEntree()).mid(1);
    definirCouleursEntree(QString::number(cb->currentIndex()) + reste);
    Label1->definirCouleur(ValeurDeCouleur(reste));
    Label1->setVisible(cb->currentIndex() == 0);
    affi();
}

void texture::Label1_Click()
{
    const qint32 c = boiteCouleurs(m_couleurDia);
    ChoixEnAttente = 1;
    // The placement character is kept and the colour replaced: "0255" with 16711680 chosen becomes
    // "016711680".
    definirCouleursEntree(couleursEntree().left(1) + QString::number(c));
    Label1->definirCouleur(c);
    // The colour is set on the target first and the picture is applied again over it, so a centred
    // picture shows the new colour around it.
    DefinirCouleurFond(FenetreCible, c);
    AppliquerTexture(FenetreCible, nomSelectionne(), cb->currentIndex());
}

void texture::LabCul_Relache(int i)
{
    QString nom = QStringLiteral("DoigtLeve.Ico");
    // The release ends the press, so the raised-finger cursor comes back before the colour box
    // opens on the swatch's current colour.
    ChargerIcone(GenreIcone::MouseIcon, LabCul[i], nom);
    LabCul[i]->definirCouleur(boiteCouleurs(LabCul[i]->couleur()));
    if (!Remplissage)
        Changedegrade();
}

void texture::picCul_Couleur(int i, const QPoint& point)
{
    const QImage image = picCul[i]->pixmap().toImage();
    // Dragging past the palette's edge reads black instead of a pixel outside the image.
    const QColor c = image.rect().contains(point) ? image.pixelColor(point) : QColor(Qt::black);
    LabCul[i]->definirCouleur(CouleurRVB(c.red(), c.green(), c.blue()));
}

void texture::Permuta_Click()
{
    const qint32 debut = LabCul[0]->couleur();
    LabCul[0]->definirCouleur(LabCul[1]->couleur());
    LabCul[1]->definirCouleur(debut);
    // While Remplissage is raised only the swatches swap; otherwise the gradient is repainted
    // reversed.
    if (!Remplissage)
        Changedegrade();
}

void texture::cf_Click(int i)
{
    switch (i) {
    // Only 0 and 2 do any work here. A plain colour removes the picture and paints the colour. The
    // system colour paints CouleurSysteme and applies an empty picture name with the current
    // placement.
    case 0: {
        const qint32 c = boiteCouleurs(m_couleurDia);
        ChoixEnAttente = 3;
        RetirerImageFenetre(FenetreCible);
        DefinirCouleurFond(FenetreCible, c);
        break;
    }
    case 2:
        ChoixEnAttente = 4;
        DefinirCouleurFond(FenetreCible, CouleurSysteme);
        AppliquerTexture(FenetreCible, QString(), placementChoisi());
        break;
    default:
        break;
    }
}

bool texture::eventFilter(QObject* objet, QEvent* e)
{
    const auto type = e->type();
    // Only mouse events are handled here; all other events go to the base class.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseMove
        && type != QEvent::MouseButtonDblClick)
        return QDialog::eventFilter(objet, e);
    auto* souris = static_cast<QMouseEvent*>(e);
    const QPoint point = souris->position().toPoint();

    if (objet == Label1) {
        // Only a left release inside the swatch counts as a click, so pressing and sliding off
        // cancels, as with a button.
        if (type == QEvent::MouseButtonRelease && souris->button() == Qt::LeftButton && Label1->rect().contains(point))
            Label1_Click();
        // Returning false lets each label handle the event as well.
        return false;
    }
    for (int i = 0; i < 2; ++i) {
        if (objet == LabCul[i]) {
            QString nom;
            switch (type) {
            case QEvent::MouseButtonPress:
                nom = QStringLiteral("Doigtbaisse.Ico");
                ChargerIcone(GenreIcone::MouseIcon, LabCul[i], nom);
                break;
            case QEvent::MouseButtonRelease: LabCul_Relache(i); break;
            // A double click only sets EffetBoutonSuspendu; the release that follows it still
            // opens the colour box.
            case QEvent::MouseButtonDblClick: EffetBoutonSuspendu = true; break;
            default: break;
            }
            return false;
        }
        if (objet == picCul[i]) {
            QString nom;
            switch (type) {
            case QEvent::MouseButtonPress:
                nom = QStringLiteral("Doigtbaisse.Ico");
                ChargerIcone(GenreIcone::MouseIcon, picCul[i], nom);
                break;
            case QEvent::MouseMove:
                // While the left button is held, the swatch follows the pointer; the gradient is
                // repainted only once, on release.
                if (souris->buttons() & Qt::LeftButton)
                    picCul_Couleur(i, point);
                break;
            case QEvent::MouseButtonRelease:
                nom = QStringLiteral("DoigtLeve.Ico");
                ChargerIcone(GenreIcone::MouseIcon, picCul[i], nom);
                picCul_Couleur(i, point);
                if (!Remplissage)
                    Changedegrade();
                break;
            default: break;
            }
            return false;
        }
    }
    return QDialog::eventFilter(objet, e);
}

// ---- Managing the pictures -----------------------------------------------------------

void texture::importer()
{
    FiltreFichiers f;
    f.titre = QStringLiteral("Importer une texture");
    f.filtre = FiltreDialogue(QStringLiteral("Images (*.bmp;*.wmf;*jpg;*.gif;*.ico)|*.bmp;*wmf;*.jpg;*.gif;*.ico"));
    const QString chemin = LesDialogues().ouvrirFichier(f);
    if (chemin.isEmpty())
        return;
    // Backslashes become slashes before the last segment is taken, so a path written with either
    // separator gives just the file name.
    QString nom = QString(chemin).replace(u'\\', u'/').section(u'/', -1);
    // The name is checked as a competition name is, so the copy stays in
    // the textures folder.
    if (nom.isEmpty() || nom == u'.' || nom == QLatin1String("..") || !NomValide(nom))
        return;
    const QString dossier = DossierDesTextures();
    // A file already in the folder, as CheminReel finds it, is not copied again; it is only
    // selected.
    if (!FichierExiste(CheminReel(dossier, nom))) {
        if (!CopierFichier(chemin, dossier + nom)) {
            MsgBox(QStringLiteral("Le fichier ") + chemin + QStringLiteral(" n'a pas pu être copié."), Icone::Exclamation,
                   Boutons::Ok, TitreProgramme);
            return;
        }
        rempl();
    }
    // Selecting the file moves the list row and so previews it through l_Click.
    Activer(QFileInfo(CheminReel(dossier, nom)).fileName());
}

void texture::renommer()
{
    const QString ancien = nomSelectionne();
    if (ancien.isEmpty()) {
        MsgBox(QStringLiteral("Sélectionnez une texture dans la liste à gauche svp."), Icone::Exclamation, Boutons::Ok,
               TitreProgramme);
        return;
    }
    const std::optional<QString> reponse =
        InputBox(QStringLiteral("Renommer ") + ancien + CRLF + CRLF + QStringLiteral("Tapez le nouveau nom du fichier."),
                 QStringLiteral("Renommer"), ancien);
    // A cancelled box, an empty answer, "." and ".." all leave the file unchanged.
    if (!reponse || reponse->isEmpty() || *reponse == u'.' || *reponse == QLatin1String(".."))
        return;
    QString nouveau = *reponse;
    if (!NomValide(nouveau) || nouveau.isEmpty())
        return;
    // The old extension is added when the new name does not end with the same four characters:
    // "photo.jpg" renamed "mer" becomes "mer.jpg". The comparison is case-sensitive, so "mer.JPG"
    // becomes "mer.JPG.jpg".
    if (nouveau.right(4) != ancien.right(4))
        nouveau += ancien.right(4);
    const QString dossier = DossierDesTextures();
    if (FichierExiste(CheminReel(dossier, nouveau))) {
        MsgBox(QStringLiteral("Un Fichier du même nom existe déjà.") + CRLF + CRLF + QStringLiteral("Veuillez modifier svp."),
               Icone::Exclamation, Boutons::Ok, QStringLiteral("Renommer"));
        return;
    }
    // The textures file is closed before the rename, and InitialiserTextures runs afterwards
    // whether the rename succeeded or not; a failure is reported only after that.
    Fichiers::Fermer(NumeroFichier::Textures);
    const bool renomme = RenommerFichier(CheminReel(dossier, ancien), dossier + nouveau);
    if (renomme) {
        rempl();
        // The list is refilled and the new name reselected, which previews it.
        Activer(nouveau);
    }
    try {
        InitialiserTextures();
    } catch (const Erreur& e) {
        signalerErreur(e);
    }
    if (!renomme)
        MsgBox(QStringLiteral("Le fichier ") + ancien + QStringLiteral(" n'a pas pu être renommé."), Icone::Exclamation,
               Boutons::Ok, QStringLiteral("Renommer"));
}

void texture::supprimer()
{
    const QString nom = nomSelectionne();
    if (nom.isEmpty()) {
        MsgBox(QStringLiteral("Sélectionnez une texture dans la liste à gauche svp."), Icone::Exclamation, Boutons::Ok,
               TitreProgramme);
        return;
    }
    if (MsgBox(QStringLiteral("Voulez-vous vraiment supprimer ") + nom, Icone::Exclamation, Boutons::OuiNon,
               TitreProgramme, 1)
        != Reponse::Oui)
        return;
    if (!SupprimerFichier(CheminReel(DossierDesTextures(), nom))) {
        MsgBox(QStringLiteral("Le fichier ") + nom + QStringLiteral(" n'a pas pu être supprimé."), Icone::Exclamation,
               Boutons::Ok, TitreProgramme);
        return;
    }
    rempl();
    // After a deletion the first remaining picture is selected, and so previewed; an empty folder
    // leaves nothing selected.
    if (l->count() > 0)
        l->setCurrentRow(0);
}

void texture::annuler()
{
    // The table is read again from the file, dropping unsaved changes to the buffer. AppliquerFond
    // comes last, so the entry's background is painted over any preview that reselecting its
    // picture causes.
    Etape(LireTableTextures);
    RetirerImageFenetre(FenetreCible);
    Activer(TexteUtile(entreeImage().toUpper()));
    AppliquerFond(FenetreCible, IndexTexture);
}

// ---- Leaving --------------------------------------------------------------------------

void texture::done(int r)
{
    // m_ferme makes sure the question is asked only once, however often done is called;
    // QDialog::done always runs afterwards.
    if (!m_ferme) {
        m_ferme = true;
        if (ChoixEnAttente != 0) {
            if (MsgBox(QStringLiteral("Voulez-vous enregistrer le fond actuel ?"), Icone::Question, Boutons::OuiNon,
                       TitreProgramme)
                == Reponse::Oui) {
                enregistrer();
            } else {
                RetirerImageFenetre(FenetreCible);
                AppliquerFond(FenetreCible, IndexTexture);
            }
        }
    }
    QDialog::done(r);
}
