/*
 * Builds the two widgets of the disk browser: a combo of places and a list of folders.
 * LieuxDisponibles gathers the home folder, the root and the mounted device volumes, and LecteurDe
 * picks the longest of them that contains a path. ListeDossiers keeps its folder in m_chemin and
 * rebuilds every row through remplir, with m_cheminsEntrees holding the folder of each row in
 * step. Clicks and Enter go through ouvrirSurligne to setPath. SuivreLecteur joins the two
 * widgets: it moves the list to the chosen place or, when that fails, sets the combo back on the
 * place of the list's folder.
 */
#include "platform/ListeDossiers.h"

#include "core/Dialogues.h"
#include "platform/Images.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QStyle>

QString CheminDossierNormal(const QString& chemin)
{
    // A blank path gives "" rather than being resolved against the current directory, which is how
    // callers tell "no folder" apart.
    if (chemin.trimmed().isEmpty())
        return QString();
    // A relative path is taken from the process's current directory, and cleanPath folds "." and
    // "..", so "/home/a/../b/" becomes "/home/b".
    QString c = QDir::cleanPath(QDir(chemin).absolutePath());
    // size() > 1 keeps the root as "/" while any other closing slash is dropped.
    while (c.size() > 1 && c.endsWith(u'/'))
        c.chop(1);
    return c;
}

namespace {

bool contient(const QString& dossier, const QString& chemin)
{
    // The root needs its own test, since "/" + "/" would give "//" and match nothing.
    if (dossier == QLatin1String("/"))
        return chemin.startsWith(u'/');
    // The added "/" stops "/media/usb" from counting as a container of "/media/usb2".
    return chemin == dossier || chemin.startsWith(dossier + u'/');
}

} // namespace

QList<QPair<QString, QString>> LieuxDisponibles()
{
    QList<QPair<QString, QString>> lieux;
    const QString maison = CheminDossierNormal(QDir::homePath());
    lieux.append({QStringLiteral("Dossier personnel  (%1)").arg(maison), maison});
    lieux.append({QStringLiteral("Racine  (/)"), QStringLiteral("/")});
    // Volumes that are not valid and ready are skipped, so an unmounted drive never appears.
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady())
            continue;
        const QString racine = CheminDossierNormal(v.rootPath());
        // Only real volumes: a device of the machine, not the system's own
        // folders.
        if (!v.device().startsWith("/dev/") || racine == QLatin1String("/") || racine.startsWith(QLatin1String("/boot"))
            || racine.startsWith(QLatin1String("/snap")) || racine == maison)
            continue;
        // A folder already listed is not added again, for example two devices mounted on the same
        // folder.
        bool deja = false;
        for (const auto& l : lieux)
            deja = deja || l.second == racine;
        if (deja)
            continue;
        // When there is no display name, or it only repeats the mount path, the last part of the
        // folder is shown, so "/media/usb" is shown as "usb".
        const QString nom = v.displayName().isEmpty() || v.displayName() == v.rootPath()
                                ? QFileInfo(racine).fileName()
                                : v.displayName();
        lieux.append({QStringLiteral("%1  (%2)").arg(nom, racine), racine});
    }
    return lieux;
}

// Starts from "/" so a result is always returned. Each call asks the system for the volumes again.
// For "/media/usb/docs" with the places "/", the home folder and "/media/usb", the longest match
// "/media/usb" wins.
QString LecteurDe(const QString& chemin)
{
    const QString c = CheminDossierNormal(chemin);
    QString meilleur = QStringLiteral("/");
    for (const auto& l : LieuxDisponibles())
        if (contient(l.second, c) && l.second.size() > meilleur.size())
            meilleur = l.second;
    return meilleur;
}

// ---- Places ----------------------------------------------------------------------

ListeLecteurs::ListeLecteurs(QWidget* parent)
    : QComboBox(parent)
{
    actualiser();
    // activated fires only on a choice made by the user, so the setCurrentIndex calls below never
    // emit changement.
    connect(this, &QComboBox::activated, this, [this] { emit changement(); });
}

void ListeLecteurs::actualiser()
{
    // The place chosen before is read before the clear, then found again by its folder. If it has
    // gone, the combo stays on the first place added, the home folder.
    const QString avant = lecteur();
    // Blocks currentIndexChanged while the items are rebuilt.
    const QSignalBlocker b(this);
    clear();
    for (const auto& l : LieuxDisponibles())
        addItem(IconeStandard(QStyle::SP_DriveHDIcon), l.first, l.second);
    if (!avant.isEmpty()) {
        const int i = findData(avant);
        if (i >= 0)
            setCurrentIndex(i);
    }
}

QString ListeLecteurs::lecteur() const
{
    return currentData().toString();
}

void ListeLecteurs::choisirLecteurDe(const QString& chemin)
{
    const QSignalBlocker b(this);
    const QString l = LecteurDe(chemin);
    int i = findData(l);
    // The place may have been mounted after the combo was last filled, so the places are read
    // again before giving up. If the place is still absent, the choice stays as it was.
    if (i < 0) {
        actualiser();
        i = findData(l);
    }
    if (i >= 0)
        setCurrentIndex(i);
}

// ---- Folder list ----------------------------------------------------------------

ListeDossiers::ListeDossiers(QWidget* parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
}

bool ListeDossiers::setPath(const QString& chemin)
{
    const QString c = CheminDossierNormal(chemin);
    const QFileInfo i(c);
    // QFileInfo and QDir are both asked whether the folder is readable. On any refusal nothing is
    // touched.
    if (c.isEmpty() || !i.isDir() || !i.isReadable() || !QDir(c).isReadable())
        return false;
    // The list is rebuilt even when the folder is the same one, so setPath with the current folder
    // also refreshes it.
    const bool autre = c != m_chemin;
    m_chemin = c;
    remplir();
    if (autre)
        emit change();
    return true;
}

void ListeDossiers::actualiser()
{
    if (!m_chemin.isEmpty() && !QFileInfo(m_chemin).isDir()) {
        // The folder went away: stand in the nearest folder that is left.
        QString c = m_chemin;
        // Each step goes up one level with "..", and the root ends the walk, so the loop always
        // stops.
        while (c != QLatin1String("/") && !QFileInfo(c).isDir())
            c = CheminDossierNormal(c + QStringLiteral("/.."));
        setPath(c);
        return;
    }
    remplir();
}

QString ListeDossiers::dossierSurligne() const
{
    const int r = currentRow();
    // Guards against no current row and against a row outside the recorded folders.
    return r >= 0 && r < m_cheminsEntrees.size() ? m_cheminsEntrees.at(r) : QString();
}

void ListeDossiers::remplir()
{
    // Stops clear and setCurrentRow from emitting selection signals while the rows are rebuilt.
    const QSignalBlocker b(this);
    clear();
    m_cheminsEntrees.clear();
    m_sousDossiers.clear();
    if (m_chemin.isEmpty())
        return;

    // The ancestors, from the root down to the folder itself.
    QStringList ancetres;
    // Builds the ancestors from the folder upward: "/home/a" gives "/home/a", then "/home", then
    // "/", each prepended, which leaves them in order from the root. cleanPath("/..") stays "/",
    // which ends the loop.
    for (QString c = m_chemin;; c = CheminDossierNormal(c + QStringLiteral("/.."))) {
        ancetres.prepend(c);
        if (c == QLatin1String("/"))
            break;
    }
    const QIcon ouvert = IconeStandard(QStyle::SP_DirOpenIcon);
    const QIcon ferme = IconeStandard(QStyle::SP_DirClosedIcon);
    int niveau = 0;
    for (const QString& a : ancetres) {
        const QString nom = a == QLatin1String("/") ? QStringLiteral("/") : QFileInfo(a).fileName();
        // Each level is indented by two spaces. Sub-folders get the level after the folder, one
        // step deeper than it.
        auto* item = new QListWidgetItem(ouvert, QString(niveau * 2, u' ') + nom, this);
        item->setToolTip(a);
        m_cheminsEntrees << a;
        ++niveau;
    }
    // The folder itself is the last ancestor row, and it is the row highlighted once the list is
    // filled.
    const int ligneDossier = count() - 1;

    // Hidden folders are left out because QDir::Hidden is not asked for.
    const QFileInfoList sous = QDir(m_chemin).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot,
                                                             QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& s : sous) {
        const QString chemin = CheminDossierNormal(s.absoluteFilePath());
        // m_sousDossiers and m_cheminsEntrees are filled in the same loop, so the sub-folders keep
        // the order shown on screen.
        m_sousDossiers << chemin;
        auto* item = new QListWidgetItem(ferme, QString(niveau * 2, u' ') + s.fileName(), this);
        item->setToolTip(chemin);
        m_cheminsEntrees << chemin;
    }
    setCurrentRow(ligneDossier);
}

void ListeDossiers::ouvrirSurligne()
{
    const QString d = dossierSurligne();
    if (!d.isEmpty())
        setPath(d);
}

void ListeDossiers::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        ouvrirSurligne();
        e->accept();
        return;
    }
    QListWidget::keyPressEvent(e);
}

void ListeDossiers::mouseReleaseEvent(QMouseEvent* e)
{
    // The base class runs first so the clicked row is already current when ouvrirSurligne reads
    // it.
    QListWidget::mouseReleaseEvent(e);
    // Only a left click on an entry opens a folder. A click on blank space does nothing.
    if (e->button() != Qt::LeftButton || !itemAt(e->position().toPoint()))
        return;
    emit clique();
    ouvrirSurligne();
}

bool SuivreLecteur(ListeLecteurs& lecteurs, ListeDossiers& dossiers)
{
    // On success the list emits change when the folder differs. On failure the list keeps its
    // folder and the combo is moved back to match it.
    if (dossiers.setPath(lecteurs.lecteur()))
        return true;
    MsgBox(QStringLiteral("Erreur décelée.") + QStringLiteral("\r\n\r\n") + QStringLiteral("Le lecteur ne semble pas actif"));
    lecteurs.choisirLecteurDe(dossiers.path());
    return false;
}
