#pragma once

#include <QTemporaryDir>
#include <QString>

// A fresh folder for one test, set as the program folder and the folder of
// competitions, the repository's data as the shipped files; nothing in a
// test touches the real home folder.
class DossierTemporaire
{
public:
    DossierTemporaire();
    ~DossierTemporaire();
    QString chemin() const { return m_dir.path(); }
    QString fichier(const QString& nom) const { return m_dir.path() + u'/' + nom; }

private:
    QTemporaryDir m_dir;
};

// The user's own folders, apart from the program folder as in the program:
// the folder of competitions "Tournois", made and set as the folder of
// competitions, and others made on demand.
class DossiersUtilisateur
{
public:
    DossiersUtilisateur();
    QString competitions() const { return dossier(QStringLiteral("Tournois")); }
    // The folder `nom` (made).
    QString dossier(const QString& nom) const;

private:
    QTemporaryDir m_dir;
};
