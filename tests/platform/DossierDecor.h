/*
 * Builds a temporary program folder holding copies of the shipped images and textures folders and
 * points the global DossierImages and DossierTextures at them. It then loads the backgrounds table
 * and selects background 1. The destructor clears both paths and resets the global table, so the
 * tests that follow do not see these pictures.
 */
#pragma once

#include "core/Etat.h"
#include "core/Textures.h"
#include "support/DossierTemporaire.h"

#include <QDir>
#include <QFile>

// A program folder holding the shipped pictures and background pictures,
// with the backgrounds table open.
class DossierDecor : public DossierTemporaire
{
public:
    DossierDecor()
    {
        DossierImages = chemin() + QStringLiteral("/images/");
        DossierTextures = chemin() + QStringLiteral("/textures/");
        for (const char* sous : {"images", "textures"}) {
            // The source folders are found through PEL_SOURCE_DATA_DIR, and each file is copied
            // into the subfolder of the same name.
            const QString source = QStringLiteral(PEL_SOURCE_DATA_DIR "/") + QLatin1String(sous);
            QDir().mkpath(fichier(QLatin1String(sous)));
            for (const QString& f : QDir(source).entryList(QDir::Files))
                QFile::copy(source + u'/' + f, fichier(QLatin1String(sous)) + u'/' + f);
        }
        InitialiserTextures();
        IndexTexture = 1;
    }
    ~DossierDecor()
    {
        DossierImages.clear();
        DossierTextures.clear();
        TamponTableTextures = TableTextures();
    }
};
