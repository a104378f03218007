#pragma once

// The error box of the standings screens: the sentence naming the
// situation, the error's number and description, and the usual advice; the
// work then goes on.

#include <QString>

class Erreur;

void SignalerErreurClassement(const QString& situation, const Erreur& e);
