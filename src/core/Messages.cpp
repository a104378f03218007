#include "core/Messages.h"

#include "core/Chemins.h"
#include "core/Encodage.h"
#include "core/Etat.h"
#include "core/Textes.h"

#include <QFile>
#include <QFileInfo>

namespace {

// One text line: up to CR LF, or a lone CR or LF (a file edited on another
// system reads the same). False at the end of the source.
bool lireLigne(QIODevice& source, QByteArray& ligne)
{
    ligne.clear();
    char c = 0;
    bool lu = false;
    while (source.getChar(&c)) {
        lu = true;
        if (c == '\n')
            return true;
        if (c == '\r') {
            char suivant = 0;
            if (source.peek(&suivant, 1) == 1 && suivant == '\n')
                source.getChar(&suivant);
            return true;
        }
        ligne.append(c);
    }
    return lu;
}

} // namespace

QString LireMessageDans(QIODevice& source, const QString& debut, const QString& fin)
{
    QString resultat;
    int lignes = 0;
    QByteArray ligne;
    while (lireLigne(source, ligne)) {
        if (TexteUtile(DepuisWindows1252(ligne)) != debut)
            continue;
        while (lireLigne(source, ligne)) {
            const QString texte = DepuisWindows1252(ligne);
            if (TexteUtile(texte) == fin)
                break;
            if (lignes++ > 0)
                resultat += QLatin1String("\r\n");
            resultat += texte;
        }
    }
    return resultat;
}

QString LireMessage(const QString& debut, const QString& fin)
{
    // File number 30 of the program: opened, read through and closed here.
    QFile f(CheminFichierLivre(QStringLiteral("messages.txt")));
    if (!QFileInfo(f).isFile() || !f.open(QIODevice::ReadOnly))
        return {};
    return LireMessageDans(f, debut, fin);
}

QString LireMessage(int code)
{
    return LireMessage(QStringLiteral("%1").arg(code, 3, 10, QChar(u'0')),
                       QStringLiteral("%1").arg(code + 1, 3, 10, QChar(u'0')));
}
