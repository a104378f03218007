#pragma once

// The font dialog of the program: font name, size, bold, italic,
// underline and text colour, with OK, Annuler and Appliquer. Apply hands
// the values shown to the caller and leaves the dialog open.

#include "core/Dialogues.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QPushButton;

class DialoguePolice : public QDialog
{
    Q_OBJECT

public:
    DialoguePolice(const Police& initiale, std::function<void(const Police&)> appliquer, QWidget* parent = nullptr);

    // The values shown.
    Police police() const;

    QFontComboBox* nom = nullptr;
    QComboBox* taille = nullptr;
    QCheckBox* gras = nullptr;
    QCheckBox* italique = nullptr;
    QCheckBox* souligne = nullptr;
    QPushButton* couleur = nullptr;
    QLabel* apercu = nullptr;
    QPushButton* appliquer = nullptr;

private:
    void montrerApercu();
    Police m_initiale;
    qint32 m_couleur = 0;
    std::function<void(const Police&)> m_appliquer;
};
