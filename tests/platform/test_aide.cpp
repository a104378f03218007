/*
 * Tests the help window, which reads help/<number>.html from the program folder and shows a "not
 * found" sentence for a missing topic. It also follows links between topics and is reused by
 * AfficherAide for the next topic. The last test scans the program's sources for every help
 * context number they name and requires a shipped page for each one.
 */
#include "core/Aide.h"
#include "platform/FenetreAide.h"
#include "support/DossierTemporaire.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QFile>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include <optional>

namespace {

// Writes a topic page into the help subfolder of d, creating the subfolder first. A failed ASSERT
// returns only from this helper.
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
    // When no file exists for a topic, its path is an empty string.
    EXPECT_EQ(CheminRubriqueAide(9999), QString());
}

TEST(Aide, RubriqueLivree200)
{
    DossierTemporaire d;
    // The shipped page is copied into the temporary folder, where the window looks for its topics.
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
    // The window is found by scanning the visible top-level widgets.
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
    // Deferred deletions are processed so that a window deleted after closing does not outlive the
    // test.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {

// The help contexts the program's sources name: the numbers given to
// AfficherAide and to the screens' aide(), the help argument of MsgBox and
// InputBox, and the named constants of help topics.
QMap<int, QString> ContextesNommes()
{
    // Maps each context number to where it was found, a file name or a constant name. QMap::insert
    // replaces an earlier entry with the same number.
    QMap<int, QString> contextes;
    QMap<QString, int> constantes;
    QStringList sources;
    QDirIterator it(QStringLiteral(PEL_SOURCE_DATA_DIR "/../src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        sources << it.next();
    QMap<QString, QString> textes;
    for (const QString& s : sources) {
        QFile f(s);
        if (f.open(QIODevice::ReadOnly))
            textes[s] = QString::fromUtf8(f.readAll());
    }
    // Matches a const or constexpr int, qint32 or qint16 whose name contains Aide or Contexte, set
    // to a decimal literal. For example, "constexpr int AideX = 12;" records AideX → 12.
    static const QRegularExpression constante(
        QStringLiteral("(?:constexpr|const)\\s+(?:int|qint32|qint16)\\s+(\\w*(?:Aide|Contexte)\\w*)\\s*=\\s*(\\d+)\\s*;"));
    for (auto t = textes.cbegin(); t != textes.cend(); ++t)
        for (const QRegularExpressionMatch& m : constante.globalMatch(t.value()))
            constantes[m.captured(1)] = m.captured(2).toInt();

    // A help argument: a number, or a named constant.
    auto valeur = [&](QString arg) -> std::optional<int> {
        arg = arg.trimmed();
        bool ok = false;
        const int n = arg.toInt(&ok);
        if (ok)
            return n;
        if (constantes.contains(arg))
            return constantes.value(arg);
        return std::nullopt;
    };
    // The top-level arguments of the call whose "(" is at `debut`.
    auto arguments = [](const QString& t, qsizetype debut) {
        QStringList args;
        int niveau = 0;
        bool chaine = false;
        QString courant;
        for (qsizetype i = debut + 1; i < t.size(); ++i) {
            const QChar c = t.at(i);
            if (chaine) {
                if (c == u'\\')
                    ++i;
                else if (c == u'"')
                    chaine = false;
                continue;
            }
            if (c == u'"') {
                chaine = true;
            } else if (c == u'(' || c == u'{' || c == u'[') {
                ++niveau;
            } else if (c == u')' || c == u'}' || c == u']') {
                if (niveau == 0) {
                    args << courant;
                    return args;
                }
                --niveau;
            } else if (c == u',' && niveau == 0) {
                args << courant;
                courant.clear();
                continue;
            }
            courant += c;
        }
        return args;
    };
    static const QRegularExpression appel(QStringLiteral("\\b(AfficherAide|aide|MsgBox|InputBox)\\s*\\("));
    for (auto t = textes.cbegin(); t != textes.cend(); ++t) {
        for (const QRegularExpressionMatch& m : appel.globalMatch(t.value())) {
            // capturedEnd() − 1 is the position of the "(" that the pattern ends on.
            const QStringList args = arguments(t.value(), m.capturedEnd() - 1);
            const QString f = m.captured(1);
            QString arg;
            // The last argument is used for AfficherAide and aide; MsgBox counts only with six
            // arguments and InputBox only with four. Calls with any other argument count give no
            // context.
            if (f == QLatin1String("AfficherAide") || f == QLatin1String("aide"))
                arg = args.isEmpty() ? QString() : args.last();
            else if (f == QLatin1String("MsgBox") && args.size() == 6)
                arg = args[5];
            else if (f == QLatin1String("InputBox") && args.size() == 4)
                arg = args[3];
            // Only positive numbers count as topics.
            if (const std::optional<int> n = valeur(arg); n && *n > 0)
                contextes.insert(*n, QFileInfo(t.key()).fileName());
        }
    }
    // Every positive constant is added even if no call uses it, and for a shared number its name
    // replaces the file name.
    for (auto c = constantes.cbegin(); c != constantes.cend(); ++c)
        if (c.value() > 0)
            contextes.insert(c.value(), c.key());
    return contextes;
}

} // namespace

TEST(Aide, ChaqueContexteNommeParLeProgrammeASaRubrique)
{
    const QMap<int, QString> contextes = ContextesNommes();
    // The scan finds the contexts of every kind of call.
    for (int attendu : {4, 37, 78, 85, 200})
        EXPECT_TRUE(contextes.contains(attendu)) << attendu;
    // Every context found needs help/<number>.html among the shipped data; a failure reports the
    // number and where it was named.
    for (auto c = contextes.cbegin(); c != contextes.cend(); ++c)
        EXPECT_TRUE(QFileInfo(QStringLiteral(PEL_SOURCE_DATA_DIR "/help/%1.html").arg(c.key())).isFile())
            << "rubrique " << c.key() << " (" << c.value().toStdString() << ")";
}
