/*
 * Shows numbered help topics in a help window. A topic number maps to a page file, which the
 * window's browser loads through a resource filter that refuses anything but regular local files
 * of modest size. A clicked link opens another numbered topic, goes to the desktop for web and
 * mail links, or loads in place. OuvrirAide keeps one window across calls and remakes it when the
 * window that must own it changes; InstallerAideQt routes the program-wide help request to it.
 */
#include "platform/FenetreAide.h"

#include "core/Aide.h"
#include "core/Chemins.h"
#include "core/Etat.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

QString CheminRubriqueAide(int contexte)
{
    // The topic number becomes the file name, so 27 gives help/27.html, located by
    // CheminFichierLivre. An empty string for a missing file lets afficher show its page saying
    // the topic is not found.
    const QString c = CheminFichierLivre(QStringLiteral("help/%1.html").arg(contexte));
    return FichierExiste(c) ? c : QString();
}

namespace {

// A help page and what it refers to (pictures, style sheets) are read only
// from regular files of a reasonable size: a page naming a device, a pipe or
// a huge file would never end.
class PageAide final : public QTextBrowser
{
public:
    using QTextBrowser::QTextBrowser;

    QVariant loadResource(int type, const QUrl& nom) override
    {
        // Relative names, such as a page's pictures or style sheets, are resolved against the page
        // shown, so the checks below look at the actual file. Anything that is not a local file
        // yields an empty resource.
        const QUrl url = source().resolved(nom);
        if (!url.isLocalFile())
            return {};
        const QFileInfo i(url.toLocalFile());
        if (!i.isFile() || i.size() > TailleMaximale)
            return {};
        return QTextBrowser::loadResource(type, nom);
    }

private:
    // 4 << 20 is 4,194,304 bytes.
    static constexpr qint64 TailleMaximale = 4 << 20;
};

} // namespace

FenetreAide::FenetreAide(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Aide de Pelmaradine"));
    m_page = new PageAide(this);
    // The browser does not follow links by itself: suivreLien decides where each one goes.
    m_page->setOpenLinks(false);
    connect(m_page, &QTextBrowser::anchorClicked, this, &FenetreAide::suivreLien);

    auto* precedent = new QPushButton(QStringLiteral("Précédent"), this);
    // Stays disabled until the browser reports, through backwardAvailable, a page to go back to.
    precedent->setEnabled(false);
    connect(m_page, &QTextBrowser::backwardAvailable, precedent, &QPushButton::setEnabled);
    connect(precedent, &QPushButton::clicked, m_page, &QTextBrowser::backward);
    auto* fermer = new QPushButton(QStringLiteral("Fermer"), this);
    connect(fermer, &QPushButton::clicked, this, &QWidget::close);

    auto* boutons = new QHBoxLayout;
    boutons->addWidget(precedent);
    boutons->addStretch();
    boutons->addWidget(fermer);
    auto* l = new QVBoxLayout(this);
    l->addWidget(m_page);
    l->addLayout(boutons);
    resize(640, 520);
}

void FenetreAide::afficher(int contexte)
{
    // The number is kept even when no page exists, so contexte() reports the topic that was asked
    // for.
    m_contexte = contexte;
    const QString chemin = CheminRubriqueAide(contexte);
    if (chemin.isEmpty()) {
        m_page->setHtml(QStringLiteral("<h2>Aide</h2><p>La rubrique d'aide n° %1 est introuvable.</p>"
                                       "<p>Elle n'a pas encore été écrite, ou le dossier d'aide de Pelmaradine "
                                       "n'est pas installé.</p>")
                            .arg(contexte));
        return;
    }
    m_page->setSource(QUrl::fromLocalFile(chemin));
}

QString FenetreAide::texte() const
{
    return m_page->toPlainText();
}

void FenetreAide::suivreLien(const QUrl& lien)
{
    // A link to another topic ("27.html") opens it, found like any topic.
    static const QRegularExpression rubrique(QStringLiteral("^(\\d+)\\.html$"));
    const QRegularExpressionMatch m = rubrique.match(lien.fileName());
    // A topic link goes through afficher, so it gets the same lookup and the same missing-topic
    // page. A web link whose file name is 27.html is not taken as a topic, since it is neither
    // relative nor local.
    if ((lien.isRelative() || lien.isLocalFile()) && m.hasMatch()) {
        afficher(m.captured(1).toInt());
        return;
    }
    // Web and mail links go to the desktop's handler. Other local or relative links load in the
    // window, and any other scheme is ignored.
    const QString schema = lien.scheme().toLower();
    if (schema == QLatin1String("http") || schema == QLatin1String("https") || schema == QLatin1String("mailto"))
        QDesktopServices::openUrl(lien);
    else if (lien.isRelative() || lien.isLocalFile())
        m_page->setSource(lien);
}

FenetreAide* OuvrirAide(QWidget* fenetre, int contexte)
{
    static QPointer<FenetreAide> aide;
    // Over a modal dialog the window must be its child to be usable.
    QWidget* parent = QApplication::activeModalWidget();
    // When no modal widget is active, a modal `fenetre` still serves as the parent.
    if (!parent && fenetre && fenetre->isModal())
        parent = fenetre;
    // A window owned by another parent cannot be used here, so it is closed and deleted, then made
    // again under the current parent.
    if (aide && aide->parentWidget() != parent) {
        aide->close();
        delete aide;
    }
    if (!aide) {
        aide = new FenetreAide(parent);
        // Only a parentless window deletes itself on close. A child window is only hidden and is
        // reused while the same parent stays.
        if (!parent)
            aide->setAttribute(Qt::WA_DeleteOnClose);
    }
    aide->afficher(contexte);
    aide->show();
    aide->raise();
    aide->activateWindow();
    return aide;
}

void InstallerAideQt()
{
    InstallerAide([](QObject* fenetre, qint32 contexte) {
        QWidget* w = qobject_cast<QWidget*>(fenetre);
        // Help asked for from any widget opens over that widget's top-level window. A non-widget
        // object gives no parent.
        OuvrirAide(w ? w->window() : nullptr, contexte);
    });
}
