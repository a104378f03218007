#pragma once

// The letters window under test: a program folder and a folder of
// competitions of their own, the competition "Coupe" open, club cards
// written byte for byte, and helpers that drive the window as a user does.

#include "core/Clubs.h"
#include "core/Encodage.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Options.h"
#include "mail/LRelance.h"
#include "platform/Grille.h"
#include "platform/TexteRiche.h"
#include "support/DialoguesScriptes.h"
#include "support/DossierTemporaire.h"
#include "support/ImpressionQt.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <gtest/gtest.h>

#include <memory>

// A card with the fields the letters read.
struct Carte
{
    QString club;
    QString reponse{};
    QString civilite{};
    float frais = 0;
    QString contact{};
    QString ville{};
    QString email{};
};

class Lettres : public ::testing::Test
{
protected:
    DossierTemporaire dossier;
    std::unique_ptr<LRelance> f;

    void SetUp() override
    {
        NomCompetition = QStringLiteral("Coupe");
        DossierCompetition = QStringLiteral("Coupe~KVX");
        QDir(dossier.chemin()).mkpath(QStringLiteral("Coupe~KVX"));
        DossierImages = QStringLiteral(PEL_SOURCE_DATA_DIR "/images/");
        QFile::copy(QStringLiteral(PEL_SOURCE_DATA_DIR "/messages.txt"), dossier.fichier(QStringLiteral("messages.txt")));
        MailingMode = false;
    }

    void TearDown() override
    {
        if (f)
            f->TexteModifie = false;   // no question when the window goes
        f.reset();
        DossierImages.clear();
    }

    DialoguesScriptes& d() { return DialoguesDuTest(); }

    LRelance& ouvrir()
    {
        f = std::make_unique<LRelance>();
        f->Form_Load();
        f->show();
        return *f;
    }

    // Closes the window as the user does; true when it closed.
    bool fermer()
    {
        f->close();
        return !f->isVisible();
    }

    QString mailing(const QString& nom) const { return dossier.fichier(QStringLiteral("Mailing/") + nom); }

    // A template written by the program's own writer.
    void ecrireModele(const QString& nom, const QString& texte)
    {
        QDir(dossier.chemin()).mkpath(QStringLiteral("Mailing"));
        TexteRiche t;
        t.document()->setDefaultFont(QFont(QStringLiteral("Arial"), 10));
        t.definirTexte(texte);
        t.enregistrerFichier(mailing(nom));
    }

    QByteArray lire(const QString& chemin) const
    {
        QFile fichier(chemin);
        return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
    }

    // The club file of a competition, card by card.
    void ecrireClubs(const QString& competition, const QVector<Carte>& cartes)
    {
        QDir(dossier.chemin()).mkpath(competition + QStringLiteral("~KVX"));
        QByteArray octets;
        for (const Carte& c : cartes) {
            FicheClub fiche;
            fiche.NomClub = c.club;
            fiche.Reponse = c.reponse;
            fiche.Divers[FicheClub::Civilite] = c.civilite;
            fiche.FraisInscription = c.frais;
            fiche.Contact = c.contact;
            fiche.Ville = c.ville;
            fiche.Email = c.email;
            octets += EncoderEnregistrement(fiche);
        }
        QFile fichier(dossier.fichier(competition + QStringLiteral("~KVX/LesClubs")));
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
        fichier.write(octets);
    }

    // Typing as a keyboard does: Shift pressed and released on its own.
    void taper(const QString& texte)
    {
        for (QChar c : texte) {
            const bool maj = c == u'<' || c == u'>' || c.isUpper();
            if (maj)
                QTest::keyPress(f->tx, Qt::Key_Shift);
            const int cle = c == u'<' ? Qt::Key_Less : c == u'>' ? Qt::Key_Greater : 0;
            if (cle)
                QTest::keyClick(f->tx, static_cast<Qt::Key>(cle), Qt::ShiftModifier);
            else if (c.unicode() >= 0x80)
                QTest::sendKeyEvent(QTest::Click, f->tx, Qt::Key_unknown, QString(c), Qt::NoModifier);
            else
                QTest::keyClick(f->tx, c.toLatin1(), maj ? Qt::ShiftModifier : Qt::NoModifier);
            if (maj)
                QTest::keyRelease(f->tx, Qt::Key_Shift, Qt::ShiftModifier);
        }
    }

    void cliquer(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    // Chooses a template in the list as the user does.
    void choisir(const QString& nom)
    {
        const int i = f->Modeles->findText(nom);
        ASSERT_GE(i, 0) << nom.toStdString();
        f->Modeles->setCurrentIndex(i);
        emit f->Modeles->activated(i);
    }

    // Every message shown, in order.
    QStringList messages() const
    {
        QStringList r;
        for (const DialogueAffiche& m : DialoguesDuTest().journal(GenreDialogue::Message))
            r << m.texte;
        return r;
    }

    // Clicks the row of the recipient grid.
    void cliquerLigne(int ligne)
    {
        QWidget* vue = f->l->viewport();
        QTest::mouseClick(vue, Qt::LeftButton, Qt::NoModifier,
                          vue->mapFrom(f->l, f->l->rectangleCellule(1, ligne).center()));
    }

    QStringList clubs() const
    {
        QStringList r;
        for (int i = 1; i <= f->l->nombreLignes(); ++i)
            r << f->l->texte(1, i);
        return r;
    }

    // The background colour of the run at a position of the letter.
    static QString fond(const QTextDocument& doc, int position)
    {
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().contains(position)) {
                    const QTextCharFormat fc = it.fragment().charFormat();
                    return fc.hasProperty(QTextFormat::BackgroundBrush) ? fc.background().color().name()
                                                                         : QString();
                }
        return QString();
    }
};
