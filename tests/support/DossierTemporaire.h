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
