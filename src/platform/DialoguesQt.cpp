#include "platform/DialoguesQt.h"

#include "core/Aide.h"
#include "core/Etat.h"
#include "core/Valeurs.h"
#include "platform/DialoguePolice.h"
#include "platform/EcranModal.h"
#include "platform/FenetreAide.h"
#include "platform/Imprimante.h"
#include "platform/TailleFenetre.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextOption>
#include <QTranslator>
#include <QUrl>
#include <QVBoxLayout>

#include <QtMath>

#include <memory>

namespace {

// The program's texts end their lines with CR LF; Qt wants LF. Nothing
// else changes: what a box shows, and what the user copies out of it, is the
// text itself (a path copied from an error box is the path).
QString lignes(const QString& t)
{
    QString r = t;
    r.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    r.replace(u'\r', u'\n');
    return r;
}

// The message box. Its label is selectable, so that its text is laid out
// in a text document; the label lays that document out with word wrapping
// only, at any time, so that a word too long for the box (a long path) would
// run past its side; and Qt makes the box as wide as a small screen, frame
// aside. Here the text wraps at the blanks and, within a word too long for
// the line, anywhere, each time the label draws it; the box keeps within
// four fifths of its screen, as tall as its text.
class BoiteMessageQt final : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* e) override
    {
        QMessageBox::showEvent(e);
        ajuster();
    }
    bool event(QEvent* e) override
    {
        const bool r = QMessageBox::event(e);
        if (e->type() == QEvent::LayoutRequest)
            ajuster();
        return r;
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == m_libelle && e->type() == QEvent::Paint)
            envelopper();
        return QMessageBox::eventFilter(o, e);
    }

private:
    // The label's document wrapped as said, for the label's width.
    QTextDocument* envelopper()
    {
        if (!m_libelle)
            return nullptr;
        // The label lays its text out again, when it must, as it gives a
        // size: asked first, so that it does not undo what follows.
        m_libelle->heightForWidth(m_libelle->width());
        QTextDocument* document = m_libelle->findChild<QTextDocument*>();
        if (!document)
            return nullptr;
        QTextOption option = document->defaultTextOption();
        if (option.wrapMode() != QTextOption::WrapAtWordBoundaryOrAnywhere) {
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            document->setDefaultTextOption(option);
        }
        const qreal largeur = m_libelle->contentsRect().width() - 2 * m_libelle->margin();
        if (document->textWidth() != largeur)
            document->setTextWidth(largeur);
        return document;
    }

    void ajuster()
    {
        if (!m_libelle) {
            m_libelle = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            if (m_libelle)
                m_libelle->installEventFilter(this);
        }
        if (!isVisible() || !layout() || !envelopper())
            return;
        const int largeur = qMin(width(), ZoneDeTravail(this).width() * 4 / 5);
        const int hauteur = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(largeur) : height();
        if (size() != QSize(largeur, hauteur)) {
            setFixedSize(largeur, hauteur);
            layout()->activate();
            envelopper();
        }
    }

    QPointer<QLabel> m_libelle;
};

// The prompt of the input box: shown as a label shows it, wrapped at the
// blanks and, within a word too long for the box (a long path), anywhere;
// selected and copied as it is.
class TexteInvite final : public QTextEdit
{
public:
    TexteInvite(const QString& texte, QWidget* parent) : QTextEdit(parent)
    {
        setObjectName(QStringLiteral("invite"));
        setReadOnly(true);
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        setFocusPolicy(Qt::ClickFocus);
        viewport()->setAutoFillBackground(false);
        setAutoFillBackground(false);
        document()->setDocumentMargin(0);
        setPlainText(texte);
        QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Minimum);
        p.setHeightForWidth(true);
        setSizePolicy(p);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largeur) const override
    {
        std::unique_ptr<QTextDocument> d(document()->clone());
        d->setDefaultFont(font());
        d->setTextWidth(qMax(1, largeur - 2 * frameWidth()));
        return qCeil(d->size().height()) + 2 * frameWidth();
    }
    QSize sizeHint() const override
    {
        // As wide as the text, up to sixty characters or so.
        std::unique_ptr<QTextDocument> d(document()->clone());
        d->setDefaultFont(font());
        d->setTextWidth(-1);
        const int largeur = qMin(qCeil(d->idealWidth()), 60 * fontMetrics().averageCharWidth()) + 2 * frameWidth();
        return {largeur, heightForWidth(largeur)};
    }
    // The height follows the width given (heightForWidth).
    QSize minimumSizeHint() const override
    {
        return {10 * fontMetrics().averageCharWidth(), fontMetrics().lineSpacing()};
    }
};

struct BoutonReponse
{
    QMessageBox::StandardButton bouton;
    Reponse reponse;
};

QVector<BoutonReponse> boutonsDe(Boutons b)
{
    using B = QMessageBox;
    switch (b) {
    case Boutons::Ok: return {{B::Ok, Reponse::Ok}};
    case Boutons::OkAnnuler: return {{B::Ok, Reponse::Ok}, {B::Cancel, Reponse::Annuler}};
    case Boutons::AbandonReessayerIgnorer:
        return {{B::Abort, Reponse::Abandon}, {B::Retry, Reponse::Reessayer}, {B::Ignore, Reponse::Ignorer}};
    case Boutons::OuiNonAnnuler: return {{B::Yes, Reponse::Oui}, {B::No, Reponse::Non}, {B::Cancel, Reponse::Annuler}};
    case Boutons::OuiNon: return {{B::Yes, Reponse::Oui}, {B::No, Reponse::Non}};
    case Boutons::ReessayerAnnuler: return {{B::Retry, Reponse::Reessayer}, {B::Cancel, Reponse::Annuler}};
    }
    return {{B::Ok, Reponse::Ok}};
}

QMessageBox::Icon iconeDe(Icone i)
{
    switch (i) {
    case Icone::Aucune: return QMessageBox::NoIcon;
    case Icone::Critique: return QMessageBox::Critical;
    case Icone::Question: return QMessageBox::Question;
    case Icone::Exclamation: return QMessageBox::Warning;
    case Icone::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// A Help button (and F1) that opens the topic and leaves the dialog open.
void ajouterAide(QDialog* dialogue, QAbstractButton* bouton, int contexte)
{
    if (bouton) {
        // The button box would close the dialog on any click: the Help
        // button keeps only our own handler.
        QObject::disconnect(bouton, &QAbstractButton::clicked, nullptr, nullptr);
        QObject::connect(bouton, &QAbstractButton::clicked, dialogue, [dialogue, contexte] {
            AfficherAide(dialogue, contexte);
        });
    }
    auto* f1 = new QShortcut(QKeySequence::HelpContents, dialogue);
    QObject::connect(f1, &QShortcut::activated, dialogue, [dialogue, contexte] { AfficherAide(dialogue, contexte); });
}

QString dossierDeDepart(const QString& dossier)
{
    return dossier.isEmpty() ? DossierCourant : dossier;
}

// The places of the folder chooser: home, the folder of competitions and
// the mounted volumes.
QList<QUrl> lieux()
{
    QList<QUrl> r;
    r << QUrl::fromLocalFile(QDir::homePath());
    if (!DossierCourant.isEmpty())
        r << QUrl::fromLocalFile(DossierCourant);
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady() || v.rootPath().startsWith(QLatin1String("/proc"))
            || v.rootPath().startsWith(QLatin1String("/sys")) || v.rootPath().startsWith(QLatin1String("/run"))
            || v.rootPath().startsWith(QLatin1String("/dev")) || v.rootPath().startsWith(QLatin1String("/boot")))
            continue;
        const QUrl u = QUrl::fromLocalFile(v.rootPath());
        if (!r.contains(u))
            r << u;
    }
    return r;
}

// Runs a dialog built on the heap over the window under it. That window
// may close while the dialog is open and take the dialog with it: the dialog
// is then cancelled. Else `lire` reads the answer from the dialog when it was
// accepted, and the dialog is deleted. True when accepted.
template <typename D, typename Lire>
bool executer(D* dialogue, Lire lire)
{
    bool accepte = false;
    ExecuterModal(dialogue, RienAFaire{}, [&](D& d, int resultat) {
        accepte = resultat == QDialog::Accepted;
        if (accepte)
            lire(d);
    });
    return accepte;
}

// The first file or folder chosen in a file dialog; empty when cancelled.
QString choixFichier(QFileDialog* d)
{
    QString choisi;
    executer(d, [&choisi](QFileDialog& x) {
        const QStringList fichiers = x.selectedFiles();
        if (!fichiers.isEmpty())
            choisi = fichiers.constFirst();
    });
    return choisi;
}

QString fichier(const FiltreFichiers& f, QFileDialog::AcceptMode mode)
{
    auto* d = new QFileDialog(FenetreParente(), f.titre, dossierDeDepart(f.dossier), FiltreDialogue(f.filtre));
    d->setOption(QFileDialog::DontUseNativeDialog);
    d->setAcceptMode(mode);
    d->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!f.confirmerEcrasement)
        d->setOption(QFileDialog::DontConfirmOverwrite);
    if (!f.extension.isEmpty())
        d->setDefaultSuffix(f.extension);
    d->setSidebarUrls(lieux());
    if (!f.nomInitial.isEmpty())
        d->selectFile(f.nomInitial);
    return choixFichier(d);
}

// The window the user acts in, with the windows it opens over, nearest
// first. The command a press starts may change which window is active (a
// window brought to the front is made anew by the window system) or ask
// through another window: the user is still acting in this one.
class FenetreDeLUtilisateur final : public QObject
{
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const QEvent::Type t = e->type();
        if ((t == QEvent::MouseButtonPress || t == QEvent::KeyPress) && o->isWidgetType())
            agir(static_cast<QWidget*>(o)->window());
        return false;
    }

    // The nearest of them still shown.
    QWidget* fenetre() const
    {
        for (const QPointer<QWidget>& f : m_fenetres)
            if (f && f->isVisible())
                return f;
        return nullptr;
    }

private:
    void agir(QWidget* w)
    {
        const Qt::WindowType genre = w->windowType();
        if (genre == Qt::Popup || genre == Qt::ToolTip || (!m_fenetres.isEmpty() && m_fenetres.constFirst() == w))
            return;
        m_fenetres.clear();
        for (QWidget* f = w; f; f = f->parentWidget() ? f->parentWidget()->window() : nullptr)
            m_fenetres.append(f);
    }

    QVector<QPointer<QWidget>> m_fenetres;
};

QPointer<FenetreDeLUtilisateur>& SuiviUtilisateur()
{
    static QPointer<FenetreDeLUtilisateur> s;
    return s;
}

} // namespace

QWidget* FenetreParente()
{
    if (QWidget* m = QApplication::activeModalWidget())
        return m;
    if (QWidget* f = SuiviUtilisateur() ? SuiviUtilisateur()->fenetre() : nullptr)
        return f;
    return QApplication::activeWindow();
}

void SuivreLaFenetreDeLUtilisateur()
{
    if (SuiviUtilisateur() || !qApp)
        return;
    SuiviUtilisateur() = new FenetreDeLUtilisateur;
    SuiviUtilisateur()->setParent(qApp);
    qApp->installEventFilter(SuiviUtilisateur());
}

QMessageBox* DialoguesQt::construireBoite(const BoiteMessage& b, QWidget* parent)
{
    auto* boite = new BoiteMessageQt(parent);
    boite->setWindowTitle(b.titre.isEmpty() ? TitreProgramme : b.titre);
    boite->setTextFormat(Qt::PlainText);   // a "<" in a name is text, never markup
    boite->setText(lignes(b.texte));
    // The text can be selected and copied as it is. A word too long for the
    // box (a long path) wraps anywhere rather than widen the box off the
    // screen (see BoiteMessageQt).
    boite->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    boite->setIcon(iconeDe(b.icone));
    const QVector<BoutonReponse> boutons = boutonsDe(b.boutons);
    QMessageBox::StandardButtons ensemble;
    for (const BoutonReponse& x : boutons)
        ensemble |= x.bouton;
    boite->setStandardButtons(ensemble);
    for (int i = 0; i < boutons.size() && i < b.legendes.size(); ++i)
        if (!b.legendes[i].isEmpty())
            boite->button(boutons[i].bouton)->setText(b.legendes[i]);
    const Reponse parDefaut = ReponseParDefaut(b);
    for (const BoutonReponse& x : boutons)
        if (x.reponse == parDefaut)
            boite->setDefaultButton(x.bouton);
    if (b.contexteAide > 0) {
        QPushButton* aide = boite->addButton(QMessageBox::Help);
        ajouterAide(boite, aide, b.contexteAide);
        // The default just after the ordinary buttons is the Help button.
        if (b.boutonParDefaut == boutons.size())
            boite->setDefaultButton(aide);
    }
    return boite;
}

Reponse DialoguesQt::reponseDe(const QMessageBox& boite, const BoiteMessage& b)
{
    const QVector<BoutonReponse> boutons = boutonsDe(b.boutons);
    const QMessageBox::StandardButton clique = boite.standardButton(boite.clickedButton());
    for (const BoutonReponse& x : boutons)
        if (x.bouton == clique)
            return x.reponse;
    // Closed without a button: Cancel when there is one, else No, else the default.
    for (const BoutonReponse& x : boutons)
        if (x.reponse == Reponse::Annuler)
            return x.reponse;
    for (const BoutonReponse& x : boutons)
        if (x.reponse == Reponse::Non)
            return x.reponse;
    return ReponseParDefaut(b);
}

Reponse DialoguesQt::message(const BoiteMessage& b)
{
    // The window under the box may close while it is open, and take the box
    // with it: the box then answers as closed without a button.
    std::optional<Reponse> r;
    ExecuterModal(construireBoite(b, FenetreParente()), RienAFaire{},
                  [&](QMessageBox& boite, int) { r = reponseDe(boite, b); });
    if (!r) {
        const QMessageBox sansBouton;
        return reponseDe(sansBouton, b);
    }
    return *r;
}

QDialog* DialoguesQt::construireSaisie(const QString& invite, const QString& titre, const QString& defaut,
                                       int contexteAide, QWidget* parent)
{
    auto* d = new QDialog(parent);
    d->setWindowTitle(titre.isEmpty() ? TitreProgramme : titre);
    auto* texte = new TexteInvite(lignes(invite), d);
    auto* ligne = new QLineEdit(defaut, d);
    ligne->setObjectName(QStringLiteral("saisie"));
    ligne->selectAll();
    QDialogButtonBox::StandardButtons boutons = QDialogButtonBox::Ok | QDialogButtonBox::Cancel;
    if (contexteAide > 0)
        boutons |= QDialogButtonBox::Help;
    auto* barre = new QDialogButtonBox(boutons, d);
    QObject::connect(barre, &QDialogButtonBox::accepted, d, &QDialog::accept);
    QObject::connect(barre, &QDialogButtonBox::rejected, d, &QDialog::reject);
    if (contexteAide > 0)
        ajouterAide(d, barre->button(QDialogButtonBox::Help), contexteAide);
    auto* l = new QVBoxLayout(d);
    l->addWidget(texte);
    l->addWidget(ligne);
    l->addWidget(barre);
    d->setMinimumWidth(420);
    ligne->setFocus();
    return d;
}

std::optional<QString> DialoguesQt::saisie(const QString& invite, const QString& titre, const QString& defaut)
{
    return saisieAide(invite, titre, defaut, 0);
}

std::optional<QString> DialoguesQt::saisieAide(const QString& invite, const QString& titre, const QString& defaut,
                                               int contexteAide)
{
    // The window under the box may close while it is open, and take the box
    // with it: the box is then cancelled.
    std::optional<QString> texte;
    executer(construireSaisie(invite, titre, defaut, contexteAide, FenetreParente()),
             [&texte](QDialog& d) { texte = d.findChild<QLineEdit*>(QStringLiteral("saisie"))->text(); });
    return texte;
}

QString DialoguesQt::ouvrirFichier(const FiltreFichiers& f)
{
    return fichier(f, QFileDialog::AcceptOpen);
}

QString DialoguesQt::enregistrerFichier(const FiltreFichiers& f)
{
    return fichier(f, QFileDialog::AcceptSave);
}

QString DialoguesQt::choisirDossier(const QString& titre, const QString& dossier)
{
    auto* d = new QFileDialog(FenetreParente(), titre, dossierDeDepart(dossier));
    d->setOption(QFileDialog::DontUseNativeDialog);
    d->setOption(QFileDialog::ShowDirsOnly);
    d->setFileMode(QFileDialog::Directory);
    d->setSidebarUrls(lieux());
    return choixFichier(d);
}

std::optional<qint32> DialoguesQt::choisirCouleur(qint32 initiale)
{
    auto* d = new QColorDialog(FenetreParente());
    d->setOptions(QColorDialog::DontUseNativeDialog);
    d->setCurrentColor(QColor(RougeDe(initiale), VertDe(initiale), BleuDe(initiale)));
    QColor c;
    if (!executer(d, [&c](QColorDialog& x) { c = x.selectedColor(); }) || !c.isValid())
        return std::nullopt;
    return CouleurRVB(c.red(), c.green(), c.blue());
}

std::optional<Police> DialoguesQt::choisirPolice(const Police& initiale)
{
    QFont f(initiale.nom.isEmpty() ? QApplication::font().family() : initiale.nom);
    f.setPointSizeF(initiale.taille > 0 ? initiale.taille : 10);
    f.setBold(initiale.gras);
    f.setItalic(initiale.italique);
    f.setUnderline(initiale.souligne);
    f.setStrikeOut(initiale.barre);
    auto* d = new QFontDialog(FenetreParente());
    d->setOptions(QFontDialog::DontUseNativeDialog);
    d->setCurrentFont(f);
    QFont choisie;
    if (!executer(d, [&choisie](QFontDialog& x) { choisie = x.selectedFont(); }))
        return std::nullopt;
    Police p = initiale;
    p.nom = choisie.family();
    p.taille = choisie.pointSizeF();
    p.gras = choisie.bold();
    p.italique = choisie.italic();
    p.souligne = choisie.underline();
    p.barre = choisie.strikeOut();
    return p;
}

std::optional<Police> DialoguesQt::choisirPoliceCouleur(const Police& initiale,
                                                      const std::function<void(const Police&)>& appliquer)
{
    Police p;
    if (!executer(new DialoguePolice(initiale, appliquer, FenetreParente()), [&p](DialoguePolice& x) { p = x.police(); }))
        return std::nullopt;
    return p;
}

bool DialoguesQt::choisirImpression(ChoixImpression& choix)
{
    QPrinter& imprimante = ImprimanteCourante();
    auto* d = new QPrintDialog(&imprimante, FenetreParente());
    if (!choix.titre.isEmpty())
        d->setWindowTitle(choix.titre);
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintToFile
                                                       | QAbstractPrintDialog::PrintCollateCopies
                                                       | QAbstractPrintDialog::PrintShowPageSize;
    if (choix.selectionPossible)
        options |= QAbstractPrintDialog::PrintSelection;
    if (choix.pagesPossibles)
        options |= QAbstractPrintDialog::PrintPageRange;
    d->setOptions(options);
    if (choix.pagesPossibles)
        d->setMinMax(1, qMax(choix.a, 9999));
    switch (choix.etendue) {
    case ChoixImpression::Etendue::Tout: d->setPrintRange(QAbstractPrintDialog::AllPages); break;
    case ChoixImpression::Etendue::Selection: d->setPrintRange(QAbstractPrintDialog::Selection); break;
    case ChoixImpression::Etendue::Pages:
        d->setPrintRange(QAbstractPrintDialog::PageRange);
        d->setFromTo(choix.de, choix.a);
        break;
    }
    imprimante.setCopyCount(qMax(1, choix.copies));
    // Printing to a file: the file proposed lies where the user put the last
    // PDF file, else in the folder of competitions.
    if (imprimante.outputFileName().isEmpty())
        if (auto* nom = d->findChild<QLineEdit*>(QStringLiteral("filename")))
            nom->setText(DossierFichiersUtilisateur(GenreFichierPdf) + QStringLiteral("/Impression.pdf"));
    QAbstractPrintDialog::PrintRange etendue = QAbstractPrintDialog::AllPages;
    int de = 0, a = 0;
    if (!executer(d, [&](QPrintDialog& x) {
            etendue = x.printRange();
            de = x.fromPage();
            a = x.toPage();
        }))
        return false;
    if (imprimante.outputFormat() == QPrinter::PdfFormat)
        RetenirDossierFichiersUtilisateur(GenreFichierPdf, imprimante.outputFileName());
    switch (etendue) {
    case QAbstractPrintDialog::Selection: choix.etendue = ChoixImpression::Etendue::Selection; break;
    case QAbstractPrintDialog::PageRange:
        choix.etendue = ChoixImpression::Etendue::Pages;
        choix.de = de;
        choix.a = a;
        break;
    default: choix.etendue = ChoixImpression::Etendue::Tout; break;
    }
    choix.copies = imprimante.copyCount();
    return true;
}

void DialoguesQt::bip()
{
    QApplication::beep();
}

void InstallerDialoguesQt()
{
    static DialoguesQt dialogues;
    InstallerDialogues(&dialogues);
    SuivreLaFenetreDeLUtilisateur();
    InstallerAideQt();
}

bool InstallerTraductionsQt()
{
    static QTranslator* qtFr = nullptr;
    if (qtFr)
        return true;
    auto* t = new QTranslator(QCoreApplication::instance());
    if (!t->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    qtFr = t;
    return true;
}
