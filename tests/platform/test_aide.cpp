#include "core/Aide.h"
#include "platform/FenetreAide.h"
#include "support/DossierTemporaire.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

void ecrireRubrique(const DossierTemporaire& d, int contexte, const QByteArray& html)
{
    QDir(d.chemin()).mkpath(QStringLiteral("help"));
    QFile f(d.fichier(QStringLiteral("help/%1.html").arg(contexte)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(html);
}

} // namespace

TEST(Aide, RubriqueDuDossierDuProgramme)
{
    DossierTemporaire d;
    ecrireRubrique(d, 27, "<html><meta charset=\"utf-8\"><body><p>Équipes et joueurs</p>"
                          "<a href=\"9998.html\">suite</a></body></html>");
    FenetreAide f;
    f.afficher(27);
    EXPECT_EQ(f.contexte(), 27);
    EXPECT_TRUE(f.texte().contains(QStringLiteral("Équipes et joueurs"))) << f.texte().toStdString();

    // A link to a topic that is missing says so.
    emit f.findChild<QTextBrowser*>()->anchorClicked(QUrl(QStringLiteral("9998.html")));
    EXPECT_EQ(f.contexte(), 9998);
    EXPECT_TRUE(f.texte().contains(QStringLiteral("La rubrique d'aide n° 9998 est introuvable."))) << f.texte().toStdString();
}

TEST(Aide, RubriqueAbsente)
{
    DossierTemporaire d;
    FenetreAide f;
    f.afficher(9999);
    EXPECT_TRUE(f.texte().contains(QStringLiteral("La rubrique d'aide n° 9999 est introuvable.")));
    EXPECT_EQ(CheminRubriqueAide(9999), QString());
}

TEST(Aide, RubriqueLivree200)
{
    DossierTemporaire d;
    QFile livre(QStringLiteral(PEL_SOURCE_DATA_DIR "/help/200.html"));
    ASSERT_TRUE(livre.open(QIODevice::ReadOnly));
    ecrireRubrique(d, 200, livre.readAll());
    FenetreAide f;
    f.afficher(200);
    EXPECT_TRUE(f.texte().contains(QStringLiteral("Compétition verrouillée")));
    EXPECT_TRUE(f.texte().contains(QStringLiteral("Consultation uniquement")));
}

TEST(Aide, AfficherAideOuvreLaFenetre)
{
    DossierTemporaire d;
    ecrireRubrique(d, 44, "<p>Cartons</p>");
    InstallerAideQt();
    AfficherAide(44);
    FenetreAide* f = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* a = qobject_cast<FenetreAide*>(w); a && a->isVisible())
            f = a;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->contexte(), 44);
    EXPECT_TRUE(f->texte().contains(QStringLiteral("Cartons")));
    // The same window shows the next topic.
    AfficherAide(9);
    EXPECT_EQ(f->contexte(), 9);
    f->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
