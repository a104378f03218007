// The competition options of the parameters window: each control writes its
// slot of Para.XKV as soon as it is released; the match interval and the
// club name (a setting of the program, in Pelmaradine.XKV) are written when
// the window closes.

#include "parameters/param.h"

#include "core/Competition.h"
#include "core/Dialogues.h"
#include "core/Encodage.h"
#include "core/Enregistrements.h"
#include "core/Erreur.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Messages.h"
#include "core/Options.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "engine/MatchsRetour.h"
#include "platform/Ecrans.h"
#include "core/Etape.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Choisi colours the text of the chosen button of a pair (see colorerPaire); FondActif and
// FondInactif colour the poi fields in voir, according to whether they are enabled.
const QColor Choisi(255, 0, 0);
const QColor FondActif(255, 255, 192);
const QColor FondInactif(224, 224, 224);

// The lead of the error message whenever record 1 of Para cannot be written, through EtapeSignalee
// or signalerNonEnregistre.
const QString SituationOptions = QStringLiteral("Une erreur est survenue lors de l'enregistrement des options.");

// The longest match interval taken: what the 16-bit count of older files
// held, more than three weeks.
constexpr double PasMaximum = 32767;

// Sets bold and colours both WindowText and ButtonText, so the colour shows whichever of the two
// roles the widget's style draws its text with; colorerPaire uses it on radio buttons.
void gras(QWidget* w, bool oui, const QColor& couleur)
{
    QFont f = w->font();
    f.setBold(oui);
    w->setFont(f);
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, couleur);
    pal.setColor(QPalette::ButtonText, couleur);
    w->setPalette(pal);
}

// A bold, word-wrapped label, used for the heading of the home-and-away stages.
QLabel* titre(const QString& texte, QWidget* parent)
{
    auto* l = new QLabel(texte, parent);
    l->setWordWrap(true);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

// Builds page 2 in frame ca[2], which it returns, and fills the widget arrays ChkP, OpR, Opf,
// ChkCl, LbCL, lbo and tx. Every click handler runs inside Etape.
QWidget* param::construireOptions()
{
    QVBoxLayout* l = cadre(2, QStringLiteral("Pour la phase préliminaire..."));
    l->setSpacing(tw(45));

    // Each pair of option buttons in a holder of its own: one choice a pair.
    const auto paire = [&](std::array<QRadioButton*, 2>& boutons, const char* nom, const QString& a,
                           const QString& b) {
        // Auto-exclusive radio buttons are exclusive among siblings of the same parent. A holder
        // of its own keeps the three pairs from cancelling one another.
        auto* porteur = new QWidget(ca[2]);
        auto* v = new QVBoxLayout(porteur);
        v->setContentsMargins(tw(120), 0, 0, 0);
        v->setSpacing(0);
        boutons[0] = new QRadioButton(a, porteur);
        boutons[1] = new QRadioButton(b, porteur);
        for (int i = 0; i < 2; ++i) {
            // Object names run as "ChkP0" and "ChkP1", and the same for OpR and Opf.
            boutons[i]->setObjectName(QString::fromLatin1(nom) + QString::number(i));
            v->addWidget(boutons[i]);
        }
        l->addWidget(porteur);
    };
    paire(ChkP, "ChkP", QStringLiteral("Les matchs nuls sont autorisés"),
          QStringLiteral("Les matchs nuls ne sont pas autorisés"));
    paire(OpR, "OpR", QStringLiteral("Les équipes se rencontrent une seule fois"),
          QStringLiteral("Les équipes se rencontrent deux fois"));

    e[8] = new QLabel(QStringLiteral("Si aucun but n'est accordé à l'équipe qui n'a pas fait forfait, que voulez vous "
                                     "pour cette équipe ?"),
                      ca[2]);
    e[8]->setObjectName(QStringLiteral("e8"));
    e[8]->setWordWrap(true);
    e[8]->installEventFilter(this);
    l->addWidget(e[8]);
    paire(Opf, "Opf", QStringLiteral("Une Victoire"), QStringLiteral("Un match nul"));

    ChkFO = new QCheckBox(QStringLiteral("Automatique"), ca[2]);
    ChkFO->setObjectName(QStringLiteral("ChkFO"));
    ChkFO->setToolTip(QStringLiteral(" Coché = inscription automatique sinon Inscription manuelle "));
    l->addWidget(ChkFO);
    ChkDemi = new QCheckBox(QStringLiteral("1/2 finales Automatiques"), ca[2]);
    ChkDemi->setObjectName(QStringLiteral("ChkDemi"));
    l->addWidget(ChkDemi);

    // Only LbCL[0] is a bold title; LbCL[1] is plain. Both are enabled only in mode 6 (see
    // chargerOptions).
    LbCL[0] = titre(QStringLiteral("Matchs Aller et retour pour..."), ca[2]);
    LbCL[1] = new QLabel(QStringLiteral("Mode \"Coupe de l'UEFA\""), ca[2]);
    for (int i = 0; i < 2; ++i) {
        LbCL[i]->setObjectName(QStringLiteral("LbCL%1").arg(i));
        l->addWidget(LbCL[i]);
    }
    const char* tours[7] = {"Les 32 ème de finale", "Les 16 ème de finale", "Les 8 ème de finale", "Les 1/4 de finale",
                            "Les 1/2 de finale", "La 3 ème place", "La finale"};
    auto* g = new QGridLayout;
    g->setContentsMargins(tw(120), 0, 0, 0);
    // Four rows and two columns: button i goes to row i % 4 and column i / 4. For example, i = 5
    // ("La 3 ème place") lands at row 1, column 1, and i = 6 at row 2, column 1.
    for (int i = 0; i < 7; ++i) {
        ChkCl[i] = new QCheckBox(QString::fromUtf8(tours[i]), ca[2]);
        ChkCl[i]->setObjectName(QStringLiteral("ChkCl%1").arg(i));
        g->addWidget(ChkCl[i], i % 4, i / 4);
    }
    l->addLayout(g);

    // The loop below pairs lbo[2] with tx[1] (the interval) and lbo[1] with tx[0] (the club name),
    // in that order on the page.
    lbo[2] = new QLabel(QStringLiteral("Plage horaire des matchs en Minutes. (Délai entre le début de chaque match)"),
                        ca[2]);
    tx[1] = new QLineEdit(ca[2]);
    lbo[1] = new QLabel(QStringLiteral("Intitulé du club"), ca[2]);
    tx[0] = new QLineEdit(ca[2]);
    // Matches the left(80) applied in enregistrerClub.
    tx[0]->setMaxLength(80);
    tx[1]->setFixedWidth(tw(900));
    for (int i : {2, 1}) {
        lbo[i]->setObjectName(QStringLiteral("lbo%1").arg(i));
        lbo[i]->setWordWrap(true);
        l->addWidget(lbo[i]);
        QLineEdit* boite = tx[i == 2 ? 1 : 0];
        boite->setObjectName(QStringLiteral("tx%1").arg(i == 2 ? 1 : 0));
        l->addWidget(boite, 0, Qt::AlignLeft);
        // The label's mnemonic gives focus to its box.
        lbo[i]->setBuddy(boite);
    }
    tx[0]->setMinimumWidth(tw(3600));
    l->addStretch(1);

    for (int i = 0; i < 2; ++i) {
        // clicked fires on user activation, not on setChecked, so the redrawing done by choisir
        // and montrerOptions does not call these handlers again.
        connect(ChkP[i], &QRadioButton::clicked, this, [this, i] { Etape([&] { ChkP_MouseUp(i); }); });
        connect(OpR[i], &QRadioButton::clicked, this, [this, i] { Etape([&] { OpR_MouseUp(i); }); });
        connect(Opf[i], &QRadioButton::clicked, this, [this, i] { Etape([&] { Opf_MouseUp(i); }); });
    }
    connect(ChkFO, &QCheckBox::clicked, this, [this] { Etape([&] { ChkFO_MouseUp(); }); });
    connect(ChkDemi, &QCheckBox::clicked, this, [this] { Etape([&] { ChkDemi_MouseUp(); }); });
    for (QCheckBox* c : ChkCl)
        connect(c, &QCheckBox::clicked, this, [this] { Etape([&] { ChkCl_MouseUp(); }); });
    // textEdited ignores setText, so restoring the accepted name in clubModifie, or loading it in
    // inscroption, does not re-enter clubModifie.
    connect(tx[0], &QLineEdit::textEdited, this, [this](const QString& t) { clubModifie(t); });
    return ca[2];
}

// ---- Opening --------------------------------------------------------------------------------------

void param::chargerOptions()
{
    // Repairs blank slots in the buffer: DemiFinalesAuto becomes 1 and each AllerRetourTour slot
    // becomes 0. ecrireParametres then stores them.
    Parametres& p = TamponParametres;
    if (p.texte(Parametres::DemiFinalesAuto).trimmed().isEmpty())
        p.fixerEntier(Parametres::DemiFinalesAuto, 1);
    ChkDemi->setChecked(p.entier(Parametres::DemiFinalesAuto) == 1);

    // The seven stage switches are used only in mode 6; elsewhere they show their stored value but
    // stay disabled.
    const bool uefa = ModeCompetition == 6;
    for (int i = 0; i < 7; ++i) {
        ChkCl[i]->setEnabled(uefa);
        if (p.texte(Parametres::AllerRetourTour + i).trimmed().isEmpty())
            p.fixerEntier(Parametres::AllerRetourTour + i, 0);
        ChkCl[i]->setChecked(p.entier(Parametres::AllerRetourTour + i) == 1);
    }
    for (QLabel* t : LbCL)
        t->setEnabled(uefa);
    // A stage the cup does not play cannot be chosen: the 32nd finals need
    // more than six stages, the third place more than one.
    if (uefa)
        for (int r = 6; r >= 1; --r)
            ChkCl[6 - r]->setEnabled(NbToursCoupe > r);

    // A level switch is ticked when its slot holds 0, that is, when the level plays its
    // semi-finals (ChkF_MouseUp stores 1 for an unticked switch).
    for (int i = 0; i < 5; ++i)
        ChkF[i]->setChecked(p.entier(Parametres::DemiFinaleNiveau + i) == 0);
    // After the repairs are written, level switch i is enabled only if a group has at least 2(i +
    // 1) teams. For example, 5 teams gives 2.5, which enables ChkF[0] and ChkF[1] only.
    ecrireParametres();
    for (int i = 0; i < 5; ++i)
        ChkF[i]->setEnabled(NbEquipesGroupe / 2.0 >= i + 1);
}

// Repairs ForfaitSansBut (blank or negative becomes 0) and ForfaitAutomatique (blank or negative
// becomes 1) in the buffer only. This method writes nothing itself.
void param::chargerOptionsApresSens()
{
    Parametres& p = TamponParametres;
    choisir(ChkP, p.entier(Parametres::NulsInterdits));
    choisir(OpR, p.entier(Parametres::AllerRetour));
    CoulOp();
    if (p.vide(Parametres::ForfaitSansBut) || p.nombre(Parametres::ForfaitSansBut) < 0)
        p.fixerEntier(Parametres::ForfaitSansBut, 0);
    choisir(Opf, p.entier(Parametres::ForfaitSansBut));
    CoulOpF();
    if (p.vide(Parametres::ForfaitAutomatique) || p.nombre(Parametres::ForfaitAutomatique) < 0)
        p.fixerEntier(Parametres::ForfaitAutomatique, 1);
    ChkFO->setChecked(p.entier(Parametres::ForfaitAutomatique) == 1);
}

// While a button is auto-exclusive, Qt will not uncheck it when it is the checked one. Turning
// this off for the two setChecked calls lets a value such as 2 or -1 leave both buttons empty.
void param::choisir(const std::array<QRadioButton*, 2>& paire, int Index)
{
    // A value that names no button of the pair chooses neither.
    for (QRadioButton* b : paire)
        b->setAutoExclusive(false);
    for (int i = 0; i < 2; ++i)
        paire[i]->setChecked(i == Index);
    for (QRadioButton* b : paire)
        b->setAutoExclusive(true);
}

// The chosen button becomes bold red and the other plain black. Only the flag decides, not the
// checked state.
void param::colorerPaire(const std::array<QRadioButton*, 2>& paire, bool premierChoisi)
{
    gras(paire[0], premierChoisi, premierChoisi ? Choisi : QColor(Qt::black));
    gras(paire[1], !premierChoisi, premierChoisi ? QColor(Qt::black) : Choisi);
}

// "First chosen" means "second not checked", so a pair with neither button checked is coloured as
// if its first button were chosen.
void param::CoulOp()
{
    colorerPaire(OpR, !OpR[1]->isChecked());
}

void param::CoulOpF()
{
    colorerPaire(Opf, !Opf[1]->isChecked());
}

// nd is true when draws are forbidden. Allowed draws enable e[2], e[9], poi[2] and poi[8];
// forbidden draws enable e[1], e[4], poi[1] and poi[4]. The loop below then recolours poi 1 to 4
// and 8 by their enabled state; poi[3] is recoloured but not enabled or disabled here.
void param::voir()
{
    const bool nd = TamponParametres.entier(Parametres::NulsInterdits) == 1;
    colorerPaire(ChkP, !nd);
    for (int i : {2, 9})
        e[i]->setEnabled(!nd);
    for (int i : {2, 8})
        poi[i]->setEnabled(!nd);
    for (int i : {1, 4}) {
        e[i]->setEnabled(nd);
        poi[i]->setEnabled(nd);
    }
    for (int i : {1, 2, 3, 4, 8}) {
        QPalette pal = poi[i]->palette();
        pal.setColor(QPalette::Base, poi[i]->isEnabled() ? FondActif : FondInactif);
        poi[i]->setPalette(pal);
    }
}

// Shows the club name from preference text 1 and keeps it as m_clubAccepte, the value clubModifie
// restores. A stored interval under 1 is reset to 10 and written before it is shown.
void param::inscroption()
{
    tx[0]->setText(TexteUtile(TamponPreferences.Texte(1)));
    m_clubAccepte = tx[0]->text();
    if (TamponParametres.nombre(Parametres::PasHoraire) < 1) {
        TamponParametres.fixerEntier(Parametres::PasHoraire, 10);
        ecrireParametres();
    }
    tx[1]->setText(TextePasHoraire(TamponParametres));
}

// ---- Closing --------------------------------------------------------------------------------------

void param::putertx()
{
    enregistrerPasHoraire();
    enregistrerClub();
}

// The negated tests also send a NaN to 10, since every comparison with NaN is false. For example,
// "0.5" stores 10, "45" stores 45, and "50000" (out of bounds) leaves the stored interval as it
// was, writes the record anyway, and reports it.
void param::enregistrerPasHoraire()
{
    // The interval is stored whatever the club name: the number typed as a
    // 64-bit float, a value under one minute as the integer 10.
    Parametres p = TamponParametres;
    const double v = ValeurPasHoraire(tx[1]->text());
    const QString tape = tx[1]->text().trimmed();
    const bool horsLimites = v >= 1 && !(v <= PasMaximum);
    if (!(v >= 1))
        p.fixerEntier(Parametres::PasHoraire, 10);
    else if (!horsLimites)
        FixerPasHoraire(p, v);
    // The box is then rewritten from the buffer, so it shows the interval actually stored.
    Fichiers::Ecrire(NumeroFichier::Para, 1, p);
    TamponParametres = p;
    ParametresModifies = true;
    tx[1]->setText(TextePasHoraire(TamponParametres));
    if (horsLimites) {
        Bip();
        MsgBox(QStringLiteral("La plage horaire « ") + tape
                   + QStringLiteral(" » est hors des limites permises (de 1 à 32767 minutes) : la plage "
                                    "enregistrée (")
                   + TextePasHoraire(TamponParametres) + QStringLiteral(") est conservée."),
               Icone::Critique, Boutons::Ok, TitreProgramme);
    }
}

// Also updates the "logo" label of the frmForm screen, if that screen exists, so the new name
// shows at once.
void param::enregistrerClub()
{
    // An empty name keeps the stored one.
    const QString nom = TexteUtile(tx[0]->text());
    if (nom.isEmpty())
        return;
    PreferencesProgramme preferences = TamponPreferences;
    preferences.Texte(1) = nom.left(80);
    Fichiers::Ecrire(NumeroFichier::Preferences, 1, preferences);
    TamponPreferences = preferences;
    if (QWidget* accueil = EcranExistant(QStringLiteral("frmForm")))
        if (auto* logo = accueil->findChild<QLabel*>(QStringLiteral("logo")))
            logo->setText(nom);
}

// ---- What the user does ------------------------------------------------------------------------------

void param::ecrireParametres()
{
    // A locked competition, or one only read, disables the page: what is
    // left (the repairs of the opening, the tab shown) is not worth a
    // question and is not kept.
    if (CompetitionVerrouillee || CompetitionLectureSeule)
        return;
    EtapeSignalee(SituationOptions, [] { Fichiers::Ecrire(NumeroFichier::Para, 1, TamponParametres); });
}

// The callers redraw the controls from TamponParametres afterwards, which is what makes the second
// sentence of the message true.
void param::signalerNonEnregistre(const QString& situation, const std::exception& erreur)
{
    MsgBox(SignalerErreur(situation, erreur) + CRLF + CRLF
               + QStringLiteral("Ce changement n'a pas été enregistré : la fenêtre montre de nouveau ce qui est "
                                "enregistré."),
           Icone::Exclamation, Boutons::Ok, TitreProgramme);
}

// The change is made on a copy. TamponParametres takes it only once the write has succeeded, so on
// failure the buffer still matches the disk and the method returns false. A locked or read-only
// competition gets the change in memory only and returns true.
bool param::enregistrerOptions(const std::function<void(Parametres&)>& changer)
{
    Parametres p = TamponParametres;
    changer(p);
    // A locked competition, or one only read, keeps the change in memory
    // only (the tab shown): its page takes nothing else.
    if (!CompetitionVerrouillee && !CompetitionLectureSeule) {
        try {
            Fichiers::Ecrire(NumeroFichier::Para, 1, p);
        } catch (const std::exception& e) {
            signalerNonEnregistre(SituationOptions, e);
            return false;
        }
    }
    TamponParametres = p;
    return true;
}

// Redraws every option control from the buffer, then the enabled states of the draw fields (voir),
// and then the tabs and the page of PageParametres.
void param::montrerOptions()
{
    const Parametres& p = TamponParametres;
    choisir(ChkP, p.entier(Parametres::NulsInterdits));
    choisir(OpR, p.entier(Parametres::AllerRetour));
    CoulOp();
    choisir(Opf, p.entier(Parametres::ForfaitSansBut));
    CoulOpF();
    ChkFO->setChecked(p.entier(Parametres::ForfaitAutomatique) == 1);
    ChkDemi->setChecked(p.entier(Parametres::DemiFinalesAuto) == 1);
    for (int i = 0; i < 7; ++i)
        ChkCl[i]->setChecked(p.entier(Parametres::AllerRetourTour + i) == 1);
    for (int i = 0; i < 5; ++i)
        ChkF[i]->setChecked(p.entier(Parametres::DemiFinaleNiveau + i) == 0);
    voir();
    const int page = PageParametres();
    montrerOnglets(page);
    montrerPage(page);
}

// The result of enregistrerOptions is ignored here: montrerOptions redraws from the buffer, so a
// failed write shows the stored choice again.
void param::ChkP_MouseUp(int Index)
{
    enregistrerOptions([&](Parametres& p) { p.fixerEntier(Parametres::NulsInterdits, static_cast<qint16>(Index)); });
    montrerOptions();
}

void param::Opf_MouseUp(int Index)
{
    enregistrerOptions([&](Parametres& p) { p.fixerEntier(Parametres::ForfaitSansBut, static_cast<qint16>(Index)); });
    montrerOptions();
}

void param::ChkFO_MouseUp()
{
    // Read after the click, so v is the new state of the box.
    const int v = ChkFO->isChecked() ? 1 : 0;
    enregistrerOptions([&](Parametres& p) { p.fixerEntier(Parametres::ForfaitAutomatique, v); });
    montrerOptions();
}

void param::ChkDemi_MouseUp()
{
    const int v = ChkDemi->isChecked() ? 1 : 0;
    enregistrerOptions([&](Parametres& p) { p.fixerEntier(Parametres::DemiFinalesAuto, v); });
    montrerOptions();
}

void param::ChkCl_MouseUp()
{
    // All seven switches are read and stored together, whichever one was clicked.
    std::array<int, 7> v{};
    for (int i = 0; i < 7; ++i)
        v[i] = ChkCl[i]->isChecked() ? 1 : 0;
    enregistrerOptions([&](Parametres& p) {
        for (int i = 0; i < 7; ++i)
            p.fixerEntier(Parametres::AllerRetourTour + i, v[i]);
    });
    montrerOptions();
}

void param::OpR_MouseUp(int Index)
{
    // Clicking the choice already stored asks nothing.
    if (Index == TamponParametres.entier(Parametres::AllerRetour))
        return;
    // Recolours the pair for the new choice while the question is open.
    CoulOp();
    const int sel = OpR[1]->isChecked() ? 1 : 0;
    const QString question = sel == 0 ? LireMessage(QStringLiteral("021"), QStringLiteral("022"))
                                      : LireMessage(QStringLiteral("020"), QStringLiteral("021"));
    // The window can be destroyed while the modal box is open; QPointer then becomes null.
    const QPointer<param> moi(this);
    const Reponse reponse = MsgBox(question, Icone::Exclamation, Boutons::OuiNon, TitreProgramme, 1);
    if (reponse == Reponse::Oui) {
        // Every group and the option change together, or none of them.
        try {
            PasserEnAllerRetour(sel);
        } catch (const std::exception& e) {
            signalerNonEnregistre(QStringLiteral("Une erreur est survenue lors du changement du nombre de "
                                                 "rencontres."),
                                  e);
        }
    }
    // If the window is gone, none of its widgets is touched.
    if (!moi)
        return;
    // The choice shown is the one stored: the new one once the groups are
    // rebuilt, the old one after a No or a failure.
    choisir(OpR, TamponParametres.entier(Parametres::AllerRetour));
    CoulOp();
}

void param::clubModifie(const QString& texte)
{
    // Any character outside Windows-1252 is refused: the box goes back to the last accepted text.
    // Because textEdited drives this, the check runs on each keystroke.
    const QString refuse = CaractereHorsWindows1252(texte);
    if (refuse.isEmpty()) {
        m_clubAccepte = texte;
        return;
    }
    Bip();
    MsgBox(QStringLiteral("Le nom du club contient le caractère « ") + refuse
               + QStringLiteral(" », qui ne peut pas être enregistré."),
           Icone::Critique, Boutons::Ok, TitreProgramme);
    tx[0]->setText(m_clubAccepte);
}

bool param::retablirParametres()
{
    // On success, all the option controls are reloaded from the record now on disk (see the
    // comment further down) and the method returns true.
    try {
        RetablirParametresCompetition();
    } catch (const std::exception& e) {
        // The options as the file holds them (it may have been closed on
        // the way).
        Etape([] {
            // The file is reopened only if it was closed on the way, then record 1 is read into
            // the buffer again before the report and the redraw.
            if (!Fichiers::EstOuvert(NumeroFichier::Para))
                Fichiers::Ouvrir(NumeroFichier::Para, CheminDansCompetition(QStringLiteral("Para.XKV")),
                                 Parametres::Longueur);
            Fichiers::Lire(NumeroFichier::Para, 1, TamponParametres);
        });
        signalerNonEnregistre(QStringLiteral("Une erreur est survenue lors de la réinitialisation des options."), e);
        Etape([&] { montrerOptions(); });
        return false;
    }
    // Every option control shows the record now on disk.
    Etape([&] { chargerOptions(); });
    // Runs after chargerOptions, in the same order as when the window opens; each step is its own
    // Etape.
    Etape([&] { chargerOptionsApresSens(); });
    Etape([&] { voir(); });
    Etape([&] { inscroption(); });
    return true;
}
