#pragma once

// The toolbar buttons of the windows of the clubs and officials: flat
// push buttons named "bt0", "bt1"... with their caption, tool tip and
// picture, never a dialog's default button.

#include <QPushButton>
#include <QStyle>

#include <functional>
#include <span>

struct DefinitionBouton
{
    const char16_t* legende;
    const char16_t* bulle;
    QStyle::StandardPixmap icone;   // SP_CustomBase: no picture
};

QPushButton* BoutonOutil(QWidget* parent, const QString& nom, const QString& legende, const QString& bulle);

// Makes one button a definition into `boutons`; a click on button i runs clic(i).
void CreerBoutonsOutils(QWidget* parent, std::span<const DefinitionBouton> definitions, QPushButton** boutons,
                        const std::function<void(int)>& clic);
