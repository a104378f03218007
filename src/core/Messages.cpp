#include "core/Messages.h"

#include "core/Chemins.h"
#include "core/Dialogues.h"
#include "core/Encodage.h"
#include "core/Etat.h"
#include "core/FichiersEtrangers.h"
#include "core/Textes.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QSet>

#include <optional>

namespace {

// The texts the program ships take some 9 KB: a messages.txt over a
// hundred times that size is no file of texts. It is refused before any of
// it is read (said once a run, in a message box), as is a symbolic link or
// anything that is not a plain file; the shipped file is read instead of a
// refused one of the program folder, and a refused file reads as a missing
// one.
constexpr qint64 TailleMaxMessages = 1 << 20;
// No line of a text is longer (the longest shipped is under 300 bytes): a
// longer line keeps its first bytes.
constexpr qsizetype LongueurMaxLigneMessage = 4096;

// One text line: up to CR LF, or a lone CR or LF (a file edited on another
// system reads the same). False at the end of the source. A line longer
// than LongueurMaxLigneMessage keeps its first bytes; the rest is skipped.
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
        if (ligne.size() < LongueurMaxLigneMessage)
            ligne.append(c);
    }
    return lu;
}

// The files of texts already refused in this run: each is said once.
QSet<QString>& fichiersRefuses()
{
    static QSet<QString> refuses;
    return refuses;
}

// The bytes of the file of texts at `chemin`; none when it is missing or
// refused (said once a run).
std::optional<QByteArray> lireFichier(const QString& chemin, bool autreEnsuite)
{
    try {
        return LireFichierSansEcrire(chemin, TailleMaxMessages);
    } catch (const std::exception& e) {
        if (!fichiersRefuses().contains(chemin)) {
            fichiersRefuses().insert(chemin);
            MsgBox(SignalerErreur(QStringLiteral("Les textes de Pelmaradine n'ont pas pu être lus.")
                                      + (autreEnsuite ? QStringLiteral(" Ceux livrés avec le programme sont utilisés.")
                                                      : QString()),
                                  e),
                   Icone::Exclamation, Boutons::Ok, TitreProgramme);
        }
        return std::nullopt;
    }
}

// The texts the program reads: the program folder's messages.txt, else the
// shipped one (also when the program folder's is refused).
QByteArray textes()
{
    const QString nom = QStringLiteral("messages.txt");
    const QString livre =
        CheminReel(DossierLivres.isEmpty() ? QCoreApplication::applicationDirPath() : DossierLivres, nom);
    const QString chemin = CheminFichierLivre(nom);
    if (chemin != livre)
        if (const auto o = lireFichier(chemin, QFileInfo::exists(livre)))
            return *o;
    return lireFichier(livre, false).value_or(QByteArray());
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
    // File number 30 of the program: read whole, then gone through.
    QBuffer source;
    source.setData(textes());
    source.open(QIODevice::ReadOnly);
    return LireMessageDans(source, debut, fin);
}

QString LireMessage(int code)
{
    return LireMessage(QStringLiteral("%1").arg(code, 3, 10, QChar(u'0')),
                       QStringLiteral("%1").arg(code + 1, 3, 10, QChar(u'0')));
}
