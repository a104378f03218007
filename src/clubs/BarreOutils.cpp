/*
 * Builds toolbar push buttons. BoutonOutil makes one button with its object name, caption and tool
 * tip that never acts as a dialog's default button. CreerBoutonsOutils makes one such button per
 * definition, adds its picture unless the definition says SP_CustomBase, and links its click to
 * the callback with the button's position.
 */
#include "clubs/BarreOutils.h"
#include "platform/Images.h"

QPushButton* BoutonOutil(QWidget* parent, const QString& nom, const QString& legende, const QString& bulle)
{
    auto* b = new QPushButton(legende, parent);
    b->setObjectName(nom);
    b->setToolTip(bulle);
    // With neither auto-default nor default set, Enter pressed in a dialog does not click this
    // button.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

void CreerBoutonsOutils(QWidget* parent, std::span<const DefinitionBouton> definitions, QPushButton** boutons,
                        const std::function<void(int)>& clic)
{
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        const DefinitionBouton& d = definitions[i];
        QPushButton* b = BoutonOutil(parent, QStringLiteral("bt%1").arg(i), QString::fromUtf16(d.legende),
                                     QString::fromUtf16(d.bulle));
        if (d.icone != QStyle::SP_CustomBase)
            b->setIcon(IconeStandard(d.icone));
        // The index is captured by value, so each button reports its own position. `boutons` must
        // hold at least definitions.size() slots.
        const int index = static_cast<int>(i);
        QObject::connect(b, &QPushButton::clicked, parent, [clic, index] { clic(index); });
        boutons[i] = b;
    }
}
