// The points scale of the parameters window: nine boxes over the record of
// Points.XKV, saved when the window closes; the defaults button, the
// bonus-points window.

#include "parameters/param.h"

#include "core/Chemins.h"
#include "core/Competition.h"
#include "core/Dialogues.h"
#include "core/Enregistrements.h"
#include "core/Erreur.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "core/Etape.h"
#include "platform/Ecrans.h"
#include "platform/Images.h"

#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The field of the scale each box shows.
qint16 Bareme::* const Champs[9] = {
    &Bareme::PtsVictoire, &Bareme::PtsVictoireTab, &Bareme::PtsNulVierge, &Bareme::PtsDefaite,
    &Bareme::PtsDefaiteTab, &Bareme::PtsForfait, &Bareme::ButsForfait, &Bareme::NbGroupes,
    &Bareme::PtsNulAvecButs,
};

// The rank each box carries: a box of rank 5 or less has its whole text
// selected when it gets the focus.
constexpr int Rangs[9] = {0, 1, 2, 4, 5, 5, 6, 7, 3};

// The boxes in the order of the page (and of the Tab key).
constexpr int Ordre[9] = {0, 1, 2, 8, 3, 4, 5, 6, 7};

const char* const Legendes[10] = {
    "Points octroyés pour une victoire",
    "Points octroyés pour une victoire suite à l'épreuve des tirs au but consécutivement à un match nul",
    "Points pour un match nul sur le score  0-0",
    "Points octroyés pour une défaite",
    "Points octroyés pour une défaite suite à l'épreuve des tirs au but consécutivement à un match nul",
    "Points octroyés au perdant par forfait",
    "Nombre de buts infligés au perdant par forfait",
    "Nombre de groupes",
    nullptr,   // e(8), the forfeit question, belongs to the options
    "Points pour un match nul avec buts marqués  ",
};

} // namespace

QWidget* param::construireBareme()
{
    QVBoxLayout* l = cadre(1, QStringLiteral("Barème des points"));

    auto* g = new QGridLayout;
    g->setColumnStretch(0, 1);
    int ligne = 0;
    QWidget* precedent = nullptr;
    for (int i : Ordre) {
        const int etiquette = i == 8 ? 9 : i;
        e[etiquette] = new QLabel(QString::fromUtf8(Legendes[etiquette]), ca[1]);
        e[etiquette]->setObjectName(QStringLiteral("e%1").arg(etiquette));
        e[etiquette]->setWordWrap(true);
        e[etiquette]->setTextFormat(Qt::PlainText);
        e[etiquette]->installEventFilter(this);
        poi[i] = new QLineEdit(ca[1]);
        poi[i]->setObjectName(QStringLiteral("poi%1").arg(i));
        poi[i]->setFixedWidth(tw(800));
        poi[i]->setAlignment(Qt::AlignRight);
        poi[i]->installEventFilter(this);
        g->addWidget(e[etiquette], ligne, 0);
        g->addWidget(poi[i], ligne, 1, Qt::AlignTop);
        ++ligne;
        if (precedent)
            setTabOrder(precedent, poi[i]);
        precedent = poi[i];
    }
    // The number of groups is the competition's: shown, never typed.
    poi[7]->setReadOnly(true);
    poi[7]->setToolTip(QStringLiteral(" Le nombre de groupes de la compétition "));
    l->addLayout(g);

    xpButton1 = new QPushButton(IconeStandard(QStyle::SP_BrowserReload), QStringLiteral("Par défaut"), ca[1]);
    xpButton1->setObjectName(QStringLiteral("xpButton1"));
    xpButton1->setToolTip(QStringLiteral(" Rétablit le barème et les options par défaut  "));
    connect(xpButton1, &QPushButton::clicked, this, [this] { Etape([&] { xpButton1_Click(); }); });
    l->addWidget(xpButton1, 0, Qt::AlignLeft);
    l->addStretch(1);
    return ca[1];
}

void param::remplirBareme()
{
    Fichiers::Lire(NumeroFichier::Points, 1, TamponBareme);
    for (int i = 0; i < 9; ++i)
        poi[i]->setText(QString::number(TamponBareme.*Champs[i]));
}

void param::EnregistrerBareme()
{
    enregistrerPoints(0);
}

void param::enregistrerPoints(int modeRemis)
{
    Fichiers::Ouvrir(NumeroFichier::Points, CheminDansCompetition(QStringLiteral("Points.XKV")), Bareme::Longueur);
    Bareme b;
    Fichiers::Lire(NumeroFichier::Points, 1, b);
    QString refus;
    QVector<int> refusees;
    if (!CompetitionVerrouillee) {
        for (int i : Ordre) {
            if (poi[i]->isReadOnly())
                continue;
            qint16& champ = b.*Champs[i];
            try {
                champ = VersEntier16(ValeurNumerique(poi[i]->text()));
            } catch (const Erreur&) {
                // A value the record cannot hold: the stored one stays.
                refus += CRLF + QStringLiteral("« ") + legendeBoite(i) + QStringLiteral(" » : ")
                         + poi[i]->text().trimmed() + QStringLiteral("   (valeur conservée : ")
                         + QString::number(champ) + QStringLiteral(")");
                refusees << i;
            }
        }
    }
    if (modeRemis > 0)
        b.Mode[0] = static_cast<qint16>(modeRemis);
    // A draw with goals is never worth less than a 0-0 draw: the record is
    // written with both equal, and the user told once it is stored.
    const Bareme saisi = b;
    const bool nulRemonte = !CompetitionVerrouillee && b.PtsNulAvecButs < b.PtsNulVierge;
    if (nulRemonte)
        b.PtsNulAvecButs = b.PtsNulVierge;
    Fichiers::Ecrire(NumeroFichier::Points, 1, b);
    TamponBareme = b;

    // Stored: the boxes refused show what the record holds.
    for (int i : refusees)
        poi[i]->setText(QString::number(b.*Champs[i]));
    if (!refus.isEmpty()) {
        Bip();
        MsgBox(QStringLiteral("Ces valeurs du barème sont hors des limites permises (de -32768 à 32767) et n'ont "
                              "pas été enregistrées :")
                   + CRLF + refus,
               Icone::Critique, Boutons::Ok, TitreProgramme);
    }
    if (nulRemonte) {
        MsgBox(QStringLiteral("Vous avez inscrit : ") + CRLF + CRLF + QStringLiteral("Points pour un match nul 0-0  :   ")
                   + QString::number(saisi.PtsNulVierge) + CRLF
                   + QStringLiteral("Points pour un match nul supérieur à 0-0  :   ")
                   + QString::number(saisi.PtsNulAvecButs) + CRLF + CRLF
                   + QStringLiteral("Or le nombre points octroyés pour un match nul avec un score supérieur à 0-0 ne "
                                    "peut pas être inférieur au nombre points octroyés pour un match nul avec un "
                                    "score égal à 0-0")
                   + CRLF + CRLF
                   + QStringLiteral("Pelmaradine va inscrire un chiffre identique pour ce barème et vous pourrez le "
                                    "modifier si nécessaire.")
                   + CRLF + CRLF,
               Icone::Information, Boutons::Ok, TitreProgramme);
        poi[8]->setText(QString::number(TamponBareme.PtsNulAvecButs));
    }
}

QString param::legendeBoite(int Index) const
{
    return e[Index == 8 ? 9 : Index]->text().trimmed();
}

void param::xpButton1_Click()
{
    // The options first: when they cannot be reset, the points stay too.
    if (!retablirParametres())
        return;
    Fichiers::Ouvrir(NumeroFichier::Points, CheminDansCompetition(QStringLiteral("Points.XKV")), Bareme::Longueur);
    Bareme b;
    Fichiers::Lire(NumeroFichier::Points, 1, b);
    b.PtsVictoire = 3;
    b.PtsVictoireTab = 2;
    b.PtsNulVierge = 2;
    b.PtsNulAvecButs = 2;
    b.PtsDefaite = 1;
    b.PtsDefaiteTab = 1;
    b.PtsForfait = 0;
    b.ButsForfait = 3;
    b.NbGroupes = static_cast<qint16>(NbGroupes);
    b.Mode.fill(0);
    b.Mode[0] = static_cast<qint16>(ModeCompetition);
    try {
        Fichiers::Ecrire(NumeroFichier::Points, 1, b);
    } catch (const std::exception& e) {
        signalerNonEnregistre(QStringLiteral("Une erreur est survenue lors de l'enregistrement du barème des "
                                             "points."),
                              e);
    }
    // The boxes show the record stored.
    Inscr();
}

void param::PointsB_Click()
{
    OuvrirEcran(QStringLiteral("Bonus"), this);
}

// ---- Moving between the boxes -----------------------------------------------------------------

int param::BoiteSuivante(int Index) const
{
    int suivante = 0;
    switch (Index) {
    case 0: suivante = 1; break;
    case 1: suivante = 2; break;
    case 2: suivante = 8; break;
    case 3: suivante = 4; break;
    case 4: suivante = 0; break;
    case 8: suivante = 3; break;
    default: return -1;
    }
    if (!poi[suivante]->isEnabled()) {
        ++suivante;
        if (suivante > 4)
            suivante = 0;
    }
    return suivante;
}

void param::focusBareme(int Index)
{
    if (Rangs[Index] > 5)
        return;
    // Selected once the click that gave the focus is over, or it would put
    // the caret back.
    QLineEdit* boite = poi[Index];
    QTimer::singleShot(0, boite, [boite] { boite->selectAll(); });
}

bool param::toucheBareme(int Index, QKeyEvent* ev)
{
    const bool entree = ev->type() == QEvent::KeyPress && (ev->key() == Qt::Key_Return || ev->key() == Qt::Key_Enter);
    const bool bas = ev->type() == QEvent::KeyRelease && ev->key() == Qt::Key_Down;
    if (!entree && !bas)
        return false;
    const int suivante = BoiteSuivante(Index);
    if (suivante < 0)
        return false;
    poi[suivante]->setFocus(Qt::OtherFocusReason);
    return true;
}

bool param::filtreBareme(QObject* objet, QEvent* ev)
{
    for (int i = 0; i < 9; ++i) {
        if (objet != poi[i])
            continue;
        if (ev->type() == QEvent::FocusIn)
            focusBareme(i);
        else if (ev->type() == QEvent::KeyPress || ev->type() == QEvent::KeyRelease)
            return toucheBareme(i, static_cast<QKeyEvent*>(ev));
        return false;
    }
    if (ev->type() != QEvent::MouseButtonRelease)
        return false;
    for (int k = 0; k < 10; ++k) {
        if (objet != e[k])
            continue;
        // A label gives the focus to the box it describes; the forfeit
        // question to the box of a draw with goals, while it is usable.
        QLineEdit* boite = k == 9 || k == 8 ? poi[8] : poi[k];
        if (boite->isEnabled())
            boite->setFocus(Qt::MouseFocusReason);
        return false;
    }
    return false;
}
