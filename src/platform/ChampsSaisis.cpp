/*
 * Gives each input field its typing rule in one place: RegleDuChamp maps the field to a length, a
 * date or a numeric range, and DeclarerChamp applies that rule to a range of grid cells. A date
 * field also gets the date cell format.
 */
#include "platform/ChampsSaisis.h"

#include "core/AvisMatchs.h"
#include "core/ListeNoms.h"

RegleSaisie RegleDuChamp(ChampSaisi c)
{
    switch (c) {
    case ChampSaisi::Score: return RegleSaisie::score();
    case ChampSaisi::Horaire: return RegleSaisie::texte(8);   // "hh:mm" in its field of eight
    case ChampSaisi::DateMatch: return RegleSaisie::date();
    // Every official, not only the referee, takes the length of the referee's place.
    case ChampSaisi::NomOfficiel: return RegleSaisie::texte(PlaceChampOfficiel(ChampOfficiel::Arbitre).largeur);
    case ChampSaisi::Terrain: return RegleSaisie::texte(PlaceChampOfficiel(ChampOfficiel::Terrain).largeur);
    // Cards and penalties are counted, from 0 (the mouse never takes them
    // lower) to 32000; 0 shows as an empty cell.
    case ChampSaisi::Sanction: return RegleSaisie::entier(0, 32000, true);
    // List names have the length the name list itself uses.
    case ChampSaisi::NomListe: return RegleSaisie::texte(ListeNoms::LongueurNom);
    case ChampSaisi::NomJoueur: return RegleSaisie::texte(45);
    case ChampSaisi::Licence: return RegleSaisie::texte(30);
    case ChampSaisi::CompteClub: {
        // The range is that of a signed 16-bit integer, and the message states the limits out of
        // range.
        RegleSaisie r = RegleSaisie::entier(-32768, 32767);
        r.messageHorsLimites = QStringLiteral("Ce nombre est hors des limites permises (de -32768 à 32767).");
        return r;
    }
    case ChampSaisi::MontantClub: {
        RegleSaisie r = RegleSaisie::nombre(-99999999.99, 99999999.99);
        r.messageHorsLimites =
            QStringLiteral("Ce montant est hors des limites permises (de -99999999,99 à 99999999,99).");
        return r;
    }
    }
    // Reached only for a value outside the enumeration, which gets a default rule.
    return {};
}

FormatCellule CelluleDate()
{
    FormatCellule f;
    f.genre = GenreCellule::Date;
    f.formatDate = FormatDate::Court;
    return f;
}

void DeclarerChamp(Grille& g, const Plage& p, ChampSaisi c)
{
    // Only the match date gets the date cell, in its short form; every field gets its rule.
    if (c == ChampSaisi::DateMatch)
        g.appliquerFormat(p, CelluleDate());
    g.definirSaisie(p, RegleDuChamp(c));
}
