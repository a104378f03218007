/*
 * Gives print-settings records their defaults, which depend on the record number, and reopens the
 * print-settings file from the program folder. InitialiserPreferencesImpression resets one record
 * on the disk and leaves it in the shared buffer, so file 33 must already be open, as
 * OuvrirPreferencesImpression leaves it.
 */
#include "core/PreferencesImpression.h"

#include "core/Demarrage.h"
#include "core/Etat.h"
#include "core/Fichiers.h"

PreferencesImpression PreferencesImpressionParDefaut(int n)
{
    PreferencesImpression p;
    // Every page-break slot starts free (-1).
    p.SautsDePage.fill(-1);
    // Record 1 prints in landscape at 140 %, record 63 in portrait at 85 %, and the rest in
    // portrait at 100 %. Record 14 has top and bottom margins of -300 and 0 instead of 1000 and
    // 800.
    p.Zoom = n == 1 ? 140.0f : n == 63 ? 85.0f : 100.0f;
    p.Orientation = n == 1 ? 2 : 1;
    p.CentrerH = -1;
    p.CentrerV = 0;
    p.MargeHaut = n == 14 ? -300 : 1000;
    p.MargeBas = n == 14 ? 0 : 800;
    p.MargeGauche = 300;
    p.MargeDroite = 300;
    p.Reserve1 = 20;
    p.Reserve2 = 20;
    p.AlignTitre1 = 2;
    p.AlignTitre2 = 2;
    p.AlignPied = 0;
    p.EspaceTitres = 2;
    p.EspaceTableau = 2;
    p.ChoixTitres = 0;
    p.StyleGrille = 0;
    p.CouleurGrille = 0xC0C0C0;
    p.PoliceTitre1 = p.PoliceTitre2 = p.PolicePied = QStringLiteral("Times New Roman");
    p.TexteTitre1 = p.TexteTitre2 = p.TextePied = QString();
    p.TailleTitre1 = 16;
    p.TailleTitre2 = 14;
    p.TaillePied = 8;
    p.GrasTitre1 = -1;
    p.GrasTitre2 = -1;
    p.AfficherTitres = -1;
    p.Reserve3 = 1;
    p.Reserve4 = 1;
    p.LignesParPage = 40;
    p.RespecterLignesParPage = 0;
    p.ImprimerBordure = p.ImprimerQuadrillage = p.ImprimerCouleurs = p.Reserve8 = -1;
    p.ImprimerEntetesColonnes = p.ImprimerEntetesLignes = p.ImprimerZonesVides = p.AgencementAuto = -1;
    return p;
}

void InitialiserPreferencesImpression(qint16 Numero)
{
    // The buffer the read fills is overwritten at once; only the write of the defaults changes the
    // disk.
    Fichiers::Lire(NumeroFichier::PreferencesImpression, Numero, TamponPreferencesImpression);
    TamponPreferencesImpression = PreferencesImpressionParDefaut(Numero);
    Fichiers::Ecrire(NumeroFichier::PreferencesImpression, Numero, TamponPreferencesImpression);
}

void OuvrirPreferencesImpression()
{
    Fichiers::Fermer(NumeroFichier::PreferencesImpression);
    Fichiers::Ouvrir(NumeroFichier::PreferencesImpression, CheminDansProgramme(NomPreferencesImpression),
                     PreferencesImpression::Longueur);
    SignalerEnregistrementPartiel(NumeroFichier::PreferencesImpression);
}
