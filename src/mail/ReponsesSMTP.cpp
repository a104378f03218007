/*
 * Splits incoming bytes at each LF and keeps an unended line in m_ligne until a later call; each
 * complete line goes to ligneComplete, which drops a trailing CR, records the code and appends the
 * text. Once a reply passes TailleMaximale the error flag stops all reading until reinitialiser is
 * called.
 */
#include "mail/ReponsesSMTP.h"

#include "core/Encodage.h"

#include <utility>

QVector<ReponseSMTP> LecteurReponsesSMTP::ajouter(const QByteArray& octets)
{
    QVector<ReponseSMTP> reponses;
    qsizetype debut = 0;
    while (!m_erreur && debut < octets.size()) {
        const qsizetype fin = octets.indexOf('\n', debut);
        const qsizetype n = (fin < 0 ? octets.size() : fin) - debut;
        // m_taille counts every byte of the reply under way, newlines included and across calls,
        // and is reset only when a reply ends, so a reply made of many short lines still reaches
        // the limit.
        m_taille += n + (fin < 0 ? 0 : 1);
        if (m_taille > TailleMaximale) {
            m_erreur = true;
            m_ligne.clear();
            m_reponse = {};
            break;
        }
        m_ligne.append(octets.constData() + debut, n);
        if (fin < 0)
            break;
        ligneComplete(std::exchange(m_ligne, QByteArray()), reponses);
        debut = fin + 1;
    }
    return reponses;
}

void LecteurReponsesSMTP::ligneComplete(QByteArray ligne, QVector<ReponseSMTP>& reponses)
{
    if (ligne.endsWith('\r'))
        ligne.chop(1);
    // For example, "250-a" continues the reply and "250 b" ends it, giving Code "250" and Lignes
    // "a" and "b".
    const bool suite = ligne.size() > 3 && ligne.at(3) == '-';
    m_reponse.Code = DepuisWindows1252(ligne.left(3));
    m_reponse.Lignes.append(DepuisWindows1252(ligne.mid(4)));
    if (suite)
        return;
    reponses.append(std::exchange(m_reponse, ReponseSMTP()));
    m_taille = 0;
}

void LecteurReponsesSMTP::reinitialiser()
{
    m_ligne.clear();
    m_reponse = {};
    m_taille = 0;
    m_erreur = false;
}
