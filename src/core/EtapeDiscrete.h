#pragma once

// A step the program takes by itself, the user asking for nothing (a
// window's layout kept as it closes): a failure shows the general error box
// for the situation and the caller goes on, as EtapeSignalee does, but the
// refusal to write in a competition this copy only reads is not shown, only
// logged.

#include "core/Dialogues.h"
#include "core/Etape.h"
#include "core/FichierSur.h"

#include <QDebug>

template <class F> void EtapeDiscrete(const QString& situation, F&& etape, LieuSource ou = LieuSource::current())
{
    try {
        etape();
    } catch (const FichierSur::EcritureRefusee& e) {
        // The gate has logged the refusal; the step it ends is logged with it.
        qInfo().noquote() << situation + u' ' + e.description()
                                 + QStringLiteral(" (%1:%2)").arg(QString::fromUtf8(ou.file_name())).arg(ou.line());
    } catch (const std::exception& e) {
        MsgErreur(situation, e);
    }
}
