#pragma once

// Help topics. A screen asks for a topic by its context number; the
// windowing layer installs what shows it (our own help window), tests
// install a hook that notes the request.

#include <QObject>

#include <functional>

using CrochetAide = std::function<void(QObject* fenetre, qint32 contexte)>;

// Installs what shows a topic; an empty hook: help requests are ignored.
void InstallerAide(CrochetAide crochet);

// Opens the topic `contexte` over the window `fenetre` (may be null).
void AfficherAide(QObject* fenetre, qint32 contexte);
inline void AfficherAide(qint32 contexte) { AfficherAide(nullptr, contexte); }
