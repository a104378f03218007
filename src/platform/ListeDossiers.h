#pragma once

// The folder chooser of the screens that browse the disk: a list of places
// (the home folder, the root, the mounted volumes) and a folder list.
//
// The folder list shows the folder's ancestors from the root down, the
// folder itself, then its sub-folders; one click on any entry (or Enter on
// the highlighted one) opens that folder. Sub-folders are listed by name
// without regard to letter case, each with its real spelling; hidden
// folders (a name starting with ".") are not listed.

#include <QComboBox>
#include <QListWidget>
#include <QString>
#include <QStringList>

// ---- Places ----------------------------------------------------------------------

class ListeLecteurs : public QComboBox
{
    Q_OBJECT

public:
    explicit ListeLecteurs(QWidget* parent = nullptr);

    // Re-reads the places (volumes come and go).
    void actualiser();
    // The folder at the top of the chosen place.
    QString lecteur() const;
    // Chooses the place holding `chemin` (the deepest place that contains
    // it), without emitting `changement`.
    void choisirLecteurDe(const QString& chemin);

signals:
    // The user chose another place.
    void changement();
};

// The place that holds a folder: the deepest of the places containing it.
QString LecteurDe(const QString& chemin);
// The places offered: (name shown, folder).
QList<QPair<QString, QString>> LieuxDisponibles();

// ---- Folder list ----------------------------------------------------------------

class ListeDossiers : public QListWidget
{
    Q_OBJECT

public:
    explicit ListeDossiers(QWidget* parent = nullptr);

    // The folder the list stands in (absolute, without a closing "/" except
    // for the root).
    QString path() const { return m_chemin; }
    // Opens a folder; emits `change` when the folder is another one. False
    // (and nothing changes) when the folder does not exist or cannot be read.
    bool setPath(const QString& chemin);
    // Re-reads the sub-folders of the folder.
    void actualiser();
    // The sub-folders, full paths, in the order the list shows them.
    QStringList sousDossiers() const { return m_sousDossiers; }
    // The folder of the highlighted entry ("" when none).
    QString dossierSurligne() const;

signals:
    // The list stands in another folder.
    void change();
    // An entry was clicked (the folder is then opened).
    void clique();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void remplir();
    void ouvrirSurligne();

    QString m_chemin;
    QStringList m_sousDossiers;
    QStringList m_cheminsEntrees;   // the folder of each row
};

// A folder path in the form the lists keep: absolute, cleaned, without a
// closing "/" (the root stays "/").
QString CheminDossierNormal(const QString& chemin);

// The folder list goes to the place chosen in the place list. When that
// place cannot be read: the message "Erreur décelée. ... Le lecteur ne
// semble pas actif", the place list back on the folder's place, and false.
bool SuivreLecteur(ListeLecteurs& lecteurs, ListeDossiers& dossiers);
