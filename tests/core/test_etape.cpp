/*
 * Checks that Etape runs a step and, when the step throws, skips only the rest of that step, logs
 * one warning line naming the enclosing procedure, the source file and the error, and lets the
 * caller go on. A skipped step that the test has not declared through EtapesSauteesAttendues
 * becomes a non-fatal test failure. TexteErreur and SignalerErreur are checked for the text they
 * build from an Erreur or from any other std::exception.
 */
#include "core/Erreur.h"
#include "core/Etape.h"
#include "support/EtapesSautees.h"

#include <QtGlobal>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Kept in a function-local static so that the capture-less handler lambda can still reach it,
// since only a lambda without captures converts to the plain function pointer that
// qInstallMessageHandler takes.
QStringList& journal()
{
    static QStringList j;
    return j;
}

// Catches what the program writes to the log for the scope.
struct JournalCapte
{
    JournalCapte()
    {
        journal().clear();
        // Keeps only warnings, the level the skipped-step lines arrive at, and saves the previous
        // handler so the destructor can put it back.
        m_avant = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& texte) {
            if (type == QtWarningMsg)
                journal() << texte;
        });
    }
    ~JournalCapte() { qInstallMessageHandler(m_avant); }
    QtMessageHandler m_avant;
};

// A named procedure, so the test can check that the logged line names the procedure that ran the
// step.
void etapeQuiEchoue()
{
    Etape([] { throw Erreur(Erreur::FichierIntrouvable, QStringLiteral("Fichier introuvable : Para")); });
}

} // namespace

TEST(Etape, UneErreurSauteLEtapeSeuleEtLaisseUneLigneQuiLaNomme)
{
    JournalCapte capte;
    EtapesSauteesAttendues attendues;
    QStringList fait;
    // The throw ends this step only: "après" is never added, yet the code after the step still
    // runs.
    Etape([&] {
        fait << "avant";
        throw Erreur(Erreur::DisquePlein, QStringLiteral("Disque plein"));
        fait << "après";
    });
    fait << "suite";
    // A standard exception rather than an Erreur, to check which number it is given.
    Etape([&] { throw std::runtime_error("panne"); });
    Etape([&] { fait << "dernière"; });
    etapeQuiEchoue();

    EXPECT_EQ(fait, QStringList({"avant", "suite", "dernière"}));
    ASSERT_EQ(journal().size(), 3);
    // The expected-steps object saw the same three lines that reached the log.
    EXPECT_EQ(attendues.lignes(), journal());
    EXPECT_TRUE(journal()[0].startsWith(QStringLiteral("Étape sautée dans ")));
    // The procedure the step runs in: the test's body (named in full by g++).
    EXPECT_TRUE(journal()[0].contains(QStringLiteral("TestBody"))) << journal()[0].toStdString();
    EXPECT_TRUE(journal()[0].contains(QStringLiteral("test_etape.cpp:")));
    EXPECT_TRUE(journal()[0].endsWith(QStringLiteral(" : Erreur n° 61   (Disque plein)"))) << journal()[0].toStdString();
    // An error of another kind counts as an input/output error.
    EXPECT_TRUE(journal()[1].endsWith(QStringLiteral(" : Erreur n° 57   (panne)"))) << journal()[1].toStdString();
    // The line names the procedure that ran the step.
    EXPECT_TRUE(journal()[2].contains(QStringLiteral("etapeQuiEchoue")));
    EXPECT_TRUE(journal()[2].endsWith(QStringLiteral("Erreur n° 53   (Fichier introuvable : Para)")));
}

TEST(Etape, UneEtapeSauteeQueLeTestNAttendPasLeFaitEchouer)
{
    JournalCapte capte;
    // No EtapesSauteesAttendues is in this scope, so the skipped step must turn into a non-fatal
    // failure carrying this message.
    EXPECT_NONFATAL_FAILURE(etapeQuiEchoue(), "Étape sautée sans que le test l'attende");
    EXPECT_EQ(journal().size(), 1);
    // Steps that succeed are silent.
    Etape([] {});
    EXPECT_EQ(journal().size(), 1);
}

TEST(SignalerErreur, LaSituationPuisLeNumeroEtLaDescription)
{
    const struct
    {
        std::exception_ptr erreur;
        QString texte;
    } cas[] = {
        {std::make_exception_ptr(Erreur(Erreur::PermissionRefusee, QStringLiteral("Permission refusée : Para"))),
         QStringLiteral("Erreur n° 70   (Permission refusée : Para)")},
        {std::make_exception_ptr(std::runtime_error("écriture impossible")),
         QStringLiteral("Erreur n° 57   (écriture impossible)")},
    };
    // Each case is rethrown and caught as std::exception, the way a caller would catch it.
    for (const auto& c : cas) {
        try {
            std::rethrow_exception(c.erreur);
        } catch (const std::exception& e) {
            EXPECT_EQ(TexteErreur(e), c.texte);
            // The situation comes first, then a blank line made of two CRLF pairs, then the error
            // text.
            EXPECT_EQ(SignalerErreur(QStringLiteral("L'option n'a pas pu être enregistrée."), e),
                      QStringLiteral("L'option n'a pas pu être enregistrée.\r\n\r\n") + c.texte);
        }
    }
}
