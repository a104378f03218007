// The options panel of the match grid: each control mirrors one option and
// acts at once. This file holds the panel's wiring and the lock box.

#include "jx.h"

#include "core/Competition.h"
#include "core/Dialogues.h"
#include "core/Erreur.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Options.h"
#include "platform/Grille.h"

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

void jx::brancherOptions()
{
    definirConstruit(Bt[2], true);
    // The box acts on `clicked`: a toggle by the mouse or by the space bar
    // is handled alike; the program setting the box is not a change.
    definirConstruit(ChkV, true);
    connect(ChkV, &QCheckBox::clicked, this, [this] { ChkV_Click(); });
    definirConstruit(txh, true);
    connect(txh, &QLineEdit::returnPressed, this, [this] { ChkH[0]->setFocus(); });
    connect(txh, &QLineEdit::editingFinished, this, [this] { txh_LostFocus(); });
}

void jx::txh_LostFocus()
{
    // A height is a whole number of twips from 100 on; anything else is
    // refused and the box shows the height in force again.
    bool nombre = false;
    const int hauteur = txh->text().trimmed().toInt(&nombre);
    if (!nombre || hauteur < 100 || hauteur > 32767) {
        txh->setText(TamponParametres.texte(Parametres::HauteurLignes));
        return;
    }
    txh->setText(QString::number(hauteur));
    TamponParametres.fixerEntier(Parametres::HauteurLignes, static_cast<qint16>(hauteur));
    Fichiers::Ecrire(NumeroFichier::Para, 1, TamponParametres);
    G1->definirHauteurLigne(-1, hauteur);
}

void jx::basculerOptions()
{
    if (Cado->isVisible()) {
        Cado->hide();
        return;
    }
    montrerVerrouillage();
    Cado->show();
    Cado->raise();
}

void jx::ChkV_Click()
{
    const bool verrouiller = ChkV->isChecked();
    try {
        if (verrouiller)
            PoserVerrou(CheminCompetition);
        else
            OterVerrou(CheminCompetition);
        CompetitionVerrouillee = verrouiller;
    } catch (const Erreur& e) {
        // The folder keeps its state; the box shows it again.
        CompetitionVerrouillee = DossierVerrouille(CheminCompetition);
        MsgBox(QStringLiteral("Le verrouillage de cette compétition n'a pas pu être modifié.\r\n\r\n")
                   + e.description(),
               Icone::Exclamation, Boutons::Ok, TitreProgramme);
    }
    verrou();
}

void jx::montrerVerrouillage()
{
    ChkV->setChecked(CompetitionVerrouillee);
    ChkV->setStyleSheet(CompetitionVerrouillee ? QStringLiteral("QCheckBox { color: rgb(255,0,0); }") : QString());
}
