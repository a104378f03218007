/*
 * Shared setup and user gestures for the main-window tests. Installation builds a temporary tree
 * with the program, competitions and other folders, copies the messages and images from the source
 * data, and resets the global competition state. Tests call demarrer before ouvrirFenetre, so that
 * start-up has run on those folders before the window reads them. The free functions write and
 * read plain files, send synthetic clicks and keys, and check the boxes that the test dialogue
 * recorder has logged.
 */
#include "home/Accueil.h"

#include "core/Demarrage.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "home/frmForm.h"
#include "support/CompetitionEssai.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

Installation::Installation()
{
    // Globals left by an earlier test in the same process are cleared before any folder is used.
    ReinitialiserEtatCompetition();
    QDir().mkpath(programme());
    QDir().mkpath(competitions());
    QDir().mkpath(autre());
    QFile::copy(QStringLiteral(PEL_SOURCE_DATA_DIR "/messages.txt"), programme() + QStringLiteral("/messages.txt"));
    QDir().mkpath(programme() + QStringLiteral("/images"));
    const QDir images(QStringLiteral(PEL_SOURCE_DATA_DIR "/images"));
    for (const QString& f : images.entryList(QDir::Files))
        QFile::copy(images.filePath(f), programme() + QStringLiteral("/images/") + f);
    AfficherInitKELB = nullptr;
    NbCompetitionsListe = 0;
    ChargementSuspendu = false;
    DossierCompetition.clear();
    NomCompetition.clear();
}

Installation::~Installation()
{
    // Runs before the members are destroyed, the temporary folder among them, so every file the
    // program holds open is closed first.
    Fichiers::FermerTout();
    AfficherInitKELB = nullptr;
}

void Installation::demarrer()
{
    Demarrer(programme(), competitions(), m_d.fichier(QStringLiteral("bin")));
}

std::unique_ptr<frmForm> Installation::ouvrirFenetre()
{
    auto f = std::make_unique<frmForm>();
    f->show();
    // Lets the show and layout events run before tests inspect the widgets.
    QApplication::processEvents();
    return f;
}

QString Installation::creerCompetition(const QString& dossier, int matchsParGroupe) const
{
    const QString chemin = dansCompetitions(dossier);
    QDir().mkpath(chemin);
    // matchsParGroupe defaults to 0. The two-leg test passes 12 for groups of 4 teams.
    CompetitionEssai::Remplir(chemin, 1, 2, 4, matchsParGroupe);
    return chemin;
}

void EcrireFichier(const QString& chemin, const QByteArray& octets)
{
    // Drops the last path component ("a/b/c.txt" gives "a/b") so the parent folders exist. A
    // failed open writes nothing and reports nothing.
    QDir().mkpath(chemin.section(u'/', 0, -2));
    QFile f(chemin);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(octets);
}

QByteArray LireFichier(const QString& chemin)
{
    QFile f(chemin);
    // A missing or unreadable file gives an empty array, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Appuyer(QAbstractButton* b)
{
    // For a check box or an option, the click goes 8 pixels in from the left edge, at mid-height.
    // Any other button is clicked at its centre.
    const bool marque = qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b);
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, marque ? QPoint(8, b->height() / 2) : b->rect().center());
    QApplication::processEvents();
}

void Cliquer(QWidget* w, QPoint pos, Qt::MouseButton bouton)
{
    // (-1, -1) is the sentinel for the widget's centre.
    if (pos == QPoint(-1, -1))
        pos = w->rect().center();
    const QPointF local(pos);
    const QPointF global(w->mapToGlobal(pos));
    // Sent straight to the widget: the press carries the button as held and the release carries no
    // button, so the widget sees a complete click.
    QMouseEvent appui(QEvent::MouseButtonPress, local, global, bouton, bouton, Qt::NoModifier);
    QApplication::sendEvent(w, &appui);
    QMouseEvent relache(QEvent::MouseButtonRelease, local, global, bouton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &relache);
    QApplication::processEvents();
}

void CliquerEntree(QListWidget* liste, int ligne)
{
    // Clicks the centre of the row's rectangle in viewport coordinates, since the list takes its
    // mouse events there.
    Cliquer(liste->viewport(), liste->visualItemRect(liste->item(ligne)).center());
}

void Touche(QWidget* w, int touche, Qt::KeyboardModifiers mod)
{
    // Sent straight to the widget, whatever has focus, and the event loop then runs so that
    // reactions such as an opening complete before the caller checks.
    QKeyEvent appui(QEvent::KeyPress, touche, mod);
    QApplication::sendEvent(w, &appui);
    QKeyEvent relache(QEvent::KeyRelease, touche, mod);
    QApplication::sendEvent(w, &relache);
    QApplication::processEvents();
}

QStringList Entrees(const QListWidget* liste)
{
    QStringList r;
    for (int i = 0; i < liste->count(); ++i)
        r << liste->item(i)->text();
    return r;
}

::testing::AssertionResult BandeauVerrouLisible(QPushButton* b)
{
    QApplication::processEvents();
    // Fails if the banner is narrower than its size hint (the text would be cut), if it is not
    // wholly inside its window, or if the pixel at x 2, mid-height, is not red enough: red below
    // 150, or green or blue above 60.
    if (b->width() < b->sizeHint().width())
        return ::testing::AssertionFailure() << "cut: " << b->width() << " pixels for " << b->sizeHint().width();
    const QWidget* fenetre = b->window();
    if (!fenetre->rect().contains(QRect(b->mapTo(fenetre, QPoint(0, 0)), b->size())))
        return ::testing::AssertionFailure() << "outside its window";
    const QImage image = b->grab().toImage();
    const QColor fond = image.pixelColor(2, image.height() / 2);
    if (fond.red() < 150 || fond.green() > 60 || fond.blue() > 60)
        return ::testing::AssertionFailure() << "background " << qPrintable(fond.name());
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult CopieArreteeParDisquePlein(const QString& fichier, const QString& rapport)
{
    // Requires exactly two message boxes. The first must start with the failure text for the entry
    // with error number 61 and contain "/<fichier> : le disque est plein". The second must contain
    // the report and must not repeat that cause.
    const QVector<DialogueAffiche> boites = DialoguesDuTest().journal(GenreDialogue::Message);
    if (boites.size() != 2)
        return ::testing::AssertionFailure() << boites.size() << " boxes: " << qPrintable(DialoguesDuTest().resume());
    const QString& echec = boites[0].texte;
    if (!echec.startsWith(QStringLiteral("Un erreur concernant ") + fichier + QStringLiteral(" (Erreur n° 61) est "
                                                                                            "survenue !!"))
        || !echec.contains(u'/' + fichier + QStringLiteral(" : le disque est plein")))
        return ::testing::AssertionFailure() << "first box: " << qPrintable(echec);
    const QString& fin = boites[1].texte;
    if (!fin.contains(rapport) || fin.contains(QStringLiteral("le disque est plein")))
        return ::testing::AssertionFailure() << "second box: " << qPrintable(fin);
    return ::testing::AssertionSuccess();
}
