// Feeds arbitrary bytes to the reader of SMTP replies, cut into arrivals at
// places the input chooses: replies without end, lines without code, NUL
// bytes, endless continuation lines.
#include "mail/ReponsesSMTP.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte chooses the length of each arrival; the rest is what
    // the server sends.
    const size_t morceau = data[0] % 16 + 1;
    const char* octets = reinterpret_cast<const char*>(data + 1);
    const size_t n = size - 1;

    LecteurReponsesSMTP lecteur;
    qsizetype lignes = 0;
    for (size_t i = 0; i < n; i += morceau) {
        const QByteArray arrivee(octets + i, static_cast<qsizetype>(std::min(morceau, n - i)));
        for (const ReponseSMTP& r : lecteur.ajouter(arrivee)) {
            // A code is at most three characters; a reply has a line.
            if (r.Code.size() > 3 || r.Lignes.isEmpty())
                __builtin_trap();
            lignes += r.Lignes.size();
        }
        if (lecteur.enErreur())
            break;
    }
    // Never more lines than line ends.
    qsizetype fins = 0;
    for (size_t i = 0; i < n; ++i)
        fins += octets[i] == '\n';
    if (lignes > fins)
        __builtin_trap();

    // The same bytes in one arrival give the same replies.
    LecteurReponsesSMTP entier;
    qsizetype lignesEntier = 0;
    for (const ReponseSMTP& r : entier.ajouter(QByteArray(octets, static_cast<qsizetype>(n))))
        lignesEntier += r.Lignes.size();
    if (!lecteur.enErreur() && !entier.enErreur() && lignesEntier != lignes)
        __builtin_trap();
    return 0;
}
