#include "core/Erreur.h"

Erreur::Erreur(int numero, QString description)
    : m_numero(numero), m_description(std::move(description)),
      m_utf8(QStringLiteral("%1 : %2").arg(numero).arg(m_description).toUtf8())
{
}
