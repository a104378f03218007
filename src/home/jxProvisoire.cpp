// Until the match grid is built, "Ouvrir" shows this plain window, titled
// with the competition's name and mode; closing it returns to the main
// window as the match grid will.

#include "home/jx.h"

#include "core/Etat.h"
#include "core/Textes.h"
#include "home/frmForm.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// The window is built once by jx() and only hidden between uses.
class GrilleProvisoire final : public QWidget
{
public:
    GrilleProvisoire()
    {
        setObjectName(QStringLiteral("jx"));
        // Closing only hides the window, so the static QPointer in jx() keeps pointing at it and
        // the next "Ouvrir" shows the same window again.
        setAttribute(Qt::WA_DeleteOnClose, false);
        auto* l = new QVBoxLayout(this);
        m_texte = new QLabel(this);
        m_texte->setWordWrap(true);
        m_texte->setAlignment(Qt::AlignCenter);
        l->addWidget(m_texte);
        resize(640, 360);
    }

protected:
    void showEvent(QShowEvent* e) override
    {
        QString mode;
        // ModeCompetition counts from 1 into TypesCompetition. Any value outside 1..size leaves
        // the mode empty, so mode 0 gives the title "Name  -  ".
        if (ModeCompetition >= 1 && ModeCompetition <= TypesCompetition.size())
            mode = TexteUtile(TypesCompetition.at(ModeCompetition - 1));
        // Title and text are rebuilt on every show, because another competition may have been
        // opened since the last one.
        setWindowTitle(NomCompetition + QStringLiteral("  -  ") + mode);
        m_texte->setText(QStringLiteral("La grille des rencontres de « %1 » n'est pas encore disponible dans cette "
                                        "version de Pelmaradine.\n\nFermez cette fenêtre pour revenir à l'écran "
                                        "d'accueil.")
                             .arg(NomCompetition));
        QWidget::showEvent(e);
    }

    void closeEvent(QCloseEvent* e) override
    {
        e->accept();
        // The window is hidden before RetourFrmForm, so it is already gone when the main window
        // comes back.
        hide();
        RetourFrmForm();
    }

private:
    QLabel* m_texte = nullptr;
};

} // namespace

QWidget* jx()
{
    static QPointer<GrilleProvisoire> fenetre;
    // It is made on the first call, and again if it has been destroyed, since the QPointer then
    // reads null.
    if (!fenetre)
        fenetre = new GrilleProvisoire;
    return fenetre;
}
