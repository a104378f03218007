#pragma once

// The print settings of each printing screen: "Preferences pour imprimer"
// in the program folder (file 33, 524 bytes a record); record n belongs to
// the screen whose print number is n.

#include "core/Encodage.h"

#include <QString>
#include <QVector>

#include <array>

struct PreferencesImpression
{
    static constexpr int Longueur = 524;
    std::array<qint16, 31> SautsDePage{};   // rows starting a new page, -1 free; used slots first
    float Zoom = 0;
    qint16 Orientation = 0;                 // 1 portrait, 2 landscape
    qint16 CentrerH = 0, CentrerV = 0;      // flags: -1 set, 0 clear
    qint16 MargeHaut = 0, MargeBas = 0, MargeGauche = 0, MargeDroite = 0;
    qint16 Reserve1 = 0, Reserve2 = 0;
    qint16 AlignTitre1 = 0, AlignTitre2 = 0, AlignPied = 0;   // 0 left, 1 right, 2 centred
    qint16 EspaceTitres = 0, EspaceTableau = 0;
    qint32 CouleurGrille = 0;
    qint16 StyleGrille = 0;
    qint16 ChoixTitres = 0;
    QString PoliceTitre1, TexteTitre1;
    float TailleTitre1 = 0;
    qint16 GrasTitre1 = 0, ItaliqueTitre1 = 0, SouligneTitre1 = 0;
    QString PoliceTitre2, TexteTitre2;
    float TailleTitre2 = 0;
    qint16 GrasTitre2 = 0, ItaliqueTitre2 = 0, SouligneTitre2 = 0;
    QString PolicePied, TextePied;
    float TaillePied = 0;
    qint16 GrasPied = 0, ItaliquePied = 0, SoulignePied = 0;
    qint16 AfficherTitres = 0;
    qint16 Reserve3 = 0, Reserve4 = 0, Reserve5 = 0, Reserve6 = 0;
    qint16 LignesParPage = 0, RespecterLignesParPage = 0;
    qint16 Reserve7 = 0;
    qint16 ImprimerBordure = 0, ImprimerQuadrillage = 0, ImprimerCouleurs = 0, Reserve8 = 0;
    qint16 ImprimerEntetesColonnes = 0, ImprimerEntetesLignes = 0, ImprimerZonesVides = 0, AgencementAuto = 0;

    template <class C> void champs(C& c)
    {
        c(SautsDePage);
        c(Zoom);
        c(Orientation); c(CentrerH); c(CentrerV);
        c(MargeHaut); c(MargeBas); c(MargeGauche); c(MargeDroite);
        c(Reserve1); c(Reserve2);
        c(AlignTitre1); c(AlignTitre2); c(AlignPied);
        c(EspaceTitres); c(EspaceTableau);
        c(CouleurGrille);
        c(StyleGrille); c(ChoixTitres);
        c.texte(PoliceTitre1, 50); c.texte(TexteTitre1, 70); c(TailleTitre1);
        c(GrasTitre1); c(ItaliqueTitre1); c(SouligneTitre1);
        c.texte(PoliceTitre2, 50); c.texte(TexteTitre2, 70); c(TailleTitre2);
        c(GrasTitre2); c(ItaliqueTitre2); c(SouligneTitre2);
        c.texte(PolicePied, 50); c.texte(TextePied, 70); c(TaillePied);
        c(GrasPied); c(ItaliquePied); c(SoulignePied);
        c(AfficherTitres);
        c(Reserve3); c(Reserve4); c(Reserve5); c(Reserve6);
        c(LignesParPage); c(RespecterLignesParPage); c(Reserve7);
        c(ImprimerBordure); c(ImprimerQuadrillage); c(ImprimerCouleurs); c(Reserve8);
        c(ImprimerEntetesColonnes); c(ImprimerEntetesLignes); c(ImprimerZonesVides); c(AgencementAuto);
    }
};

inline PreferencesImpression TamponPreferencesImpression;   // "Preferences pour imprimer"
// The print record of the screen that prints (set by that screen).
inline qint16 NumPrefImpression = 0;
// The default titles and footer a screen hands to the print window.
inline QString TitreImpression1;
inline QString TitreImpression2;
inline QString PiedImpression;
// Items of the print window's option list the screen wants unselected when
// the window opens (the labels print without headers, border or grid).
inline QVector<int> ElementsImpressionDecoches;

// The file's name in the program folder.
inline const QString NomPreferencesImpression = QStringLiteral("Preferences pour imprimer");

// The settings of record n as a new record has them.
PreferencesImpression PreferencesImpressionParDefaut(int n);
// With file 33 open: reads record n, gives it every default and writes it.
void InitialiserPreferencesImpression(qint16 Numero);
// Closes file 33 and opens the program folder's file under it.
void OuvrirPreferencesImpression();
