#pragma once

// Our help window: short French pages data/help/<context>.html, found in the
// program folder's "help" folder, else in the one shipped beside the
// executable. A topic that does not exist says so in the window.

#include <QWidget>

class QTextBrowser;

class FenetreAide final : public QWidget
{
    Q_OBJECT

public:
    explicit FenetreAide(QWidget* parent = nullptr);

    void afficher(int contexte);
    int contexte() const { return m_contexte; }
    // The text shown (for the tests).
    QString texte() const;

private:
    void suivreLien(const QUrl& lien);

    QTextBrowser* m_page = nullptr;
    int m_contexte = 0;
};

// The page of a topic, or "" when there is none.
QString CheminRubriqueAide(int contexte);

// Shows a topic in the help window (one window, made on first use; over a
// modal dialog it opens as that dialog's child so that it can be used).
FenetreAide* OuvrirAide(QWidget* fenetre, int contexte);

// Makes AfficherAide open the help window.
void InstallerAideQt();
