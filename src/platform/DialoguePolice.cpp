/*
 * Builds the font dialog with public widgets and a preview label that montrerApercu redraws on
 * every change of name, size, style or colour. police() reads the chosen values back from the
 * widgets, starting from the initial Police. The colour has no widget of its own: it lives in
 * m_couleur and changes only through the program's colour chooser. Appliquer passes police() to
 * the given callback without closing; OK and Annuler close through accept and reject.
 */
#include "platform/DialoguePolice.h"

#include "core/Valeurs.h"
#include "platform/Fonds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DialoguePolice::DialoguePolice(const Police& initiale, std::function<void(const Police&)> appliquerChoix,
                               QWidget* parent)
    : QDialog(parent), m_initiale(initiale), m_couleur(initiale.couleur), m_appliquer(std::move(appliquerChoix))
{
    setObjectName(QStringLiteral("DialoguePolice"));
    setWindowTitle(QStringLiteral("Police"));
    nom = new QFontComboBox(this);
    nom->setObjectName(QStringLiteral("nom"));
    // An empty name leaves the combo on its own default font.
    if (!initiale.nom.isEmpty())
        nom->setCurrentFont(QFont(initiale.nom));
    taille = new QComboBox(this);
    taille->setObjectName(QStringLiteral("taille"));
    taille->setEditable(true);
    for (int t : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 60, 72, 96, 120})
        taille->addItem(QString::number(t));
    // A size of zero or less shows 10. The combo is editable, so whatever is typed is parsed later
    // in police().
    taille->setEditText(QString::number(initiale.taille > 0 ? initiale.taille : 10));
    gras = new QCheckBox(QStringLiteral("Gras"), this);
    gras->setObjectName(QStringLiteral("gras"));
    gras->setChecked(initiale.gras);
    italique = new QCheckBox(QStringLiteral("Italique"), this);
    italique->setObjectName(QStringLiteral("italique"));
    italique->setChecked(initiale.italique);
    souligne = new QCheckBox(QStringLiteral("Souligné"), this);
    souligne->setObjectName(QStringLiteral("souligne"));
    souligne->setChecked(initiale.souligne);
    couleur = new QPushButton(QStringLiteral("Couleur..."), this);
    couleur->setObjectName(QStringLiteral("couleur"));
    apercu = new QLabel(QStringLiteral("AaBbYyZz 0123"), this);
    apercu->setObjectName(QStringLiteral("apercu"));
    apercu->setMinimumHeight(60);
    apercu->setAlignment(Qt::AlignCenter);

    auto* formulaire = new QFormLayout;
    formulaire->addRow(QStringLiteral("Police :"), nom);
    formulaire->addRow(QStringLiteral("Taille :"), taille);
    auto* styles = new QHBoxLayout;
    styles->addWidget(gras);
    styles->addWidget(italique);
    styles->addWidget(souligne);
    styles->addWidget(couleur);
    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply,
                                         this);
    boutons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    boutons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuler"));
    appliquer = boutons->button(QDialogButtonBox::Apply);
    appliquer->setText(QStringLiteral("Appliquer"));
    appliquer->setObjectName(QStringLiteral("appliquer"));
    auto* disposition = new QVBoxLayout(this);
    disposition->addLayout(formulaire);
    disposition->addLayout(styles);
    disposition->addWidget(apercu);
    disposition->addWidget(boutons);

    connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The callback may be empty, and then Appliquer does nothing.
    connect(appliquer, &QPushButton::clicked, this, [this] {
        if (m_appliquer)
            m_appliquer(police());
    });
    connect(couleur, &QPushButton::clicked, this, [this] {
        // A cancelled chooser gives no value, so m_couleur and the preview stay as they were.
        if (const std::optional<qint32> c = LesDialogues().choisirCouleur(m_couleur)) {
            m_couleur = *c;
            montrerApercu();
        }
    });
    connect(nom, &QFontComboBox::currentFontChanged, this, &DialoguePolice::montrerApercu);
    connect(taille, &QComboBox::currentTextChanged, this, &DialoguePolice::montrerApercu);
    for (QCheckBox* c : {gras, italique, souligne})
        connect(c, &QCheckBox::toggled, this, &DialoguePolice::montrerApercu);
    // Draws the preview once for the initial values, since no change signal has fired yet.
    montrerApercu();
}

Police DialoguePolice::police() const
{
    // Copying m_initiale keeps the fields this dialog does not show, such as barre, at their
    // initial values.
    Police p = m_initiale;
    p.nom = nom->currentFont().family();
    const double t = ValeurNumerique(taille->currentText());
    // A parsed size that is not above zero keeps the initial size. For example, "14" gives 14,
    // while "0" gives back m_initiale.taille.
    p.taille = t > 0 ? t : m_initiale.taille;
    p.gras = gras->isChecked();
    p.italique = italique->isChecked();
    p.souligne = souligne->isChecked();
    p.couleur = m_couleur;
    return p;
}

void DialoguePolice::montrerApercu()
{
    const Police p = police();
    QFont f(p.nom);
    // Only the preview is clamped to 1–72 points. Choosing 96 previews at 72, but police() still
    // returns 96.
    f.setPointSizeF(qBound(1.0, p.taille, 72.0));
    f.setBold(p.gras);
    f.setItalic(p.italique);
    f.setUnderline(p.souligne);
    apercu->setFont(f);
    QPalette pal = apercu->palette();
    pal.setColor(QPalette::WindowText, CouleurDeFond(p.couleur));
    apercu->setPalette(pal);
}
