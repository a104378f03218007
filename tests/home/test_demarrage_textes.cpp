// The start-up with a file of texts that is none: the main window comes,
// with the shipped texts, after one message.

#include "core/Etat.h"
#include "core/Messages.h"
#include "home/Accueil.h"
#include "home/frmForm.h"
#include "support/Memoire.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>

#include <gtest/gtest.h>

TEST(DemarrageTextes, UnMessagesTxtDeTroisGigaOctetsEstRefuseEtLaFenetreVient)
{
    Installation i;
    i.creerCompetition(QStringLiteral("Alpha~KVX"));
    i.creerCompetition(QStringLiteral("Beta~KVX"));
    // The program folder's copy of the texts: 3 GB of a sparse file, no
    // room taken on the disk.
    {
        QFile f(i.programme() + QStringLiteral("/messages.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(3LL << 30));
    }
    i.demarrer();
    // The shipped texts, beside the program.
    QDir().mkpath(DossierLivres);
    ASSERT_TRUE(QFile::copy(QStringLiteral(PEL_SOURCE_DATA_DIR "/messages.txt"), DossierLivres + "/messages.txt"));

    DialoguesDuTest().viderJournal();
    const Consommation conso;
    auto f = i.ouvrirFenetre();
    // The file is refused by its size, nothing of it read: what the start
    // reads besides (texts, pictures, settings) is a few hundred kilobytes.
    EXPECT_LT(conso.octetsLus(), 16LL << 20);
    // The first window of a run takes some 35 MB with the sanitizers; the
    // file, nothing.
    EXPECT_LT(conso.pointeKo(), 64 * 1024);
    ASSERT_TRUE(f->isVisible());

    const QVector<DialogueAffiche> boites = DialoguesDuTest().journal(GenreDialogue::Message);
    ASSERT_EQ(boites.size(), 1) << DialoguesDuTest().resume().toStdString();
    EXPECT_TRUE(boites[0].texte.startsWith(
        QStringLiteral("Les textes de Pelmaradine n'ont pas pu être lus. Ceux livrés avec le programme sont utilisés.")))
        << boites[0].texte.toStdString();
    EXPECT_TRUE(boites[0].texte.contains(i.programme() + QStringLiteral("/messages.txt est trop grand pour son format")))
        << boites[0].texte.toStdString();
    // The shipped texts are shown.
    EXPECT_FALSE(f->Averti->text().isEmpty());
    EXPECT_EQ(f->Averti->text(), LireMessage(QStringLiteral("027"), QStringLiteral("028")));

    // Usable: another competition opens, and nothing more is said.
    CliquerEntree(f->fichier, 1);
    EXPECT_EQ(NomCompetition, QStringLiteral("Beta"));
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1) << DialoguesDuTest().resume().toStdString();
}
