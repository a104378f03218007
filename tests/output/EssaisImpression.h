#pragma once

// What the printing tests share: a program folder, the grid of a calling
// screen, the print hand-over, the print options window opened on it, the
// record file read back, and keys sent as a keyboard sends them.

#include "core/Encodage.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/PreferencesImpression.h"
#include "output/Imprit2.h"
#include "platform/Grille.h"
#include "platform/Imprimante.h"
#include "platform/OutilsGrille.h"
#include "support/DialoguesScriptes.h"
#include "support/DossierTemporaire.h"
#include "support/GrilleImprimable.h"
#include "support/ImpressionQt.h"
#include "support/SurveillanceModale.h"

#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace essais {

// The widget that takes the keys now: the editor while a cell is edited.
inline QWidget* Cible(QWidget* w)
{
    QWidget* f = QApplication::focusWidget();
    return f ? f : w;
}

// Types a text as a keyboard does: Shift pressed and released on its own
// around a capital.
inline void Taper(QWidget* w, const QString& texte)
{
    for (QChar c : texte) {
        if (c.isUpper()) {
            QTest::keyPress(Cible(w), Qt::Key_Shift);
            QTest::keyClick(Cible(w), c.toLatin1(), Qt::ShiftModifier);
            QTest::keyRelease(Cible(w), Qt::Key_Shift);
        } else {
            QTest::keyClicks(Cible(w), QString(c));
        }
    }
}

class Impression : public ::testing::Test
{
protected:
    Impression()
    {
        DossierImages = QStringLiteral(PEL_SOURCE_DATA_DIR) + QStringLiteral("/images/");
        QPrinter& imprimante = ImprimanteCourante();
        imprimante.setOutputFormat(QPrinter::PdfFormat);
        imprimante.setOutputFileName(QString());
        imprimante.setPageSize(QPageSize(QPageSize::A4));
        TamponPreferencesImpression = PreferencesImpression();
        remplir(5);
    }
    ~Impression() override
    {
        f.reset();
        GrilleCourante = nullptr;
        DossierImages.clear();
    }

    // The calling screen's grid (support/GrilleImprimable.h: 49 rows a page
    // under the header row, without titles).
    void remplir(int lignes, int colonnes = 5) { RemplirGrilleImprimable(grille, lignes, colonnes); }

    // The hand-over, then the window loaded (not shown).
    Imprit2& ouvrir(int numero, const QString& titre1 = QStringLiteral("Coupe"),
                    const QString& titre2 = QStringLiteral("Groupe 01"), const QString& pied = QString())
    {
        GrilleCourante = &grille;
        NumPrefImpression = static_cast<qint16>(numero);
        TitreImpression1 = titre1;
        TitreImpression2 = titre2;
        PiedImpression = pied;
        f = std::make_unique<Imprit2>();
        f->Form_Load();
        return *f;
    }

    // Records written before the window opens: 1 to `jusqua` with their
    // defaults, then `changer` on record `numero`.
    void preparer(int jusqua, int numero, const std::function<void(PreferencesImpression&)>& changer)
    {
        OuvrirPreferencesImpression();
        for (int k = 1; k <= jusqua; ++k)
            InitialiserPreferencesImpression(static_cast<qint16>(k));
        PreferencesImpression p = PreferencesImpressionParDefaut(numero);
        changer(p);
        Fichiers::Ecrire(NumeroFichier::PreferencesImpression, numero, p);
        Fichiers::Fermer(NumeroFichier::PreferencesImpression);
    }

    QByteArray fichier() const
    {
        QFile fi(dossier.fichier(NomPreferencesImpression));
        return fi.open(QIODevice::ReadOnly) ? fi.readAll() : QByteArray();
    }
    QByteArray enregistrement(int n) const { return fichier().mid((n - 1) * PreferencesImpression::Longueur, PreferencesImpression::Longueur); }
    PreferencesImpression lu(int n) const
    {
        PreferencesImpression p;
        DecoderEnregistrement(p, enregistrement(n));
        return p;
    }
    static QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

    DossierTemporaire dossier;
    DialoguesScriptes& d = DialoguesDuTest();
    Grille grille;
    std::unique_ptr<Imprit2> f;
};

} // namespace essais
