#pragma once

// The club register of a competition: the file LesClubs in its folder, one
// club card a record (file 9 while a screen works on it). The register
// screen reads and writes every field of a card; the rest of the program
// looks up and renames the teams a club has entered.

#include "core/Encodage.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <array>

struct FicheClub
{
    static constexpr int Longueur = 1334;
    // Cards are numbered on 16 bits: no register holds more.
    static constexpr qint64 NombreMax = 32767;
    static constexpr int NbEquipes = 7;
    // The team slots the card shows and the program searches: 0 to 4.
    static constexpr int EquipesCherchees = 5;
    static constexpr int NbEncadrement = 11;
    // The staff slots the card shows: 0 to 6.
    static constexpr int EncadrementCarte = 7;

    // Slots of Effectifs and Divers.
    enum : int { NbEncadrants = 0, NbJoueurs = 1, NbAHeberger = 2 };
    enum : int { DateArrivee = 0, Civilite = 1 };

    QString NomClub;                                  // 0, text 35
    QString Contact;                                  // 35
    QString Adresse1;                                 // 70
    QString Adresse2;                                 // 105
    QString CodePostal;                               // 140, text 10
    QString Ville;                                    // 150
    QString Pays;                                     // 185
    QString TelPersonnel;                             // 220, text 20
    QString TelProfessionnel;                         // 240
    QString Portable1;                                // 260
    QString Portable2;                                // 280
    QString Email;                                    // 300, text 40
    QString InviteLe;                                 // 340, texts 10: dates "dd/mm/yyyy"
    QString Reponse;                                  // 350: "Oui" or "Non"
    QString InscritLe;                                // 360
    QString ConfirmeLe;                               // 370
    float FraisInscription = 0;                       // 380
    float Verse = 0;                                  // 384
    QString DateVersement;                            // 388
    std::array<QString, NbEquipes> EquipesEngagees;   // 398, texts 35
    std::array<QString, NbEncadrement> Encadrement;   // 643, texts 35
    std::array<qint16, 6> Effectifs{};                // 1028: staff, players, people to house
    QString Reserve1;                                 // 1040, 24 bytes never written by the program
    std::array<QString, 6> Reserve2;                  // 1064, texts 35, never written
    std::array<QString, 6> Divers;                    // 1274, texts 10: arrival date, contact title

    template <class C> void champs(C& c)
    {
        c.texte(NomClub, 35);
        c.texte(Contact, 35);
        c.texte(Adresse1, 35);
        c.texte(Adresse2, 35);
        c.texte(CodePostal, 10);
        c.texte(Ville, 35);
        c.texte(Pays, 35);
        c.texte(TelPersonnel, 20);
        c.texte(TelProfessionnel, 20);
        c.texte(Portable1, 20);
        c.texte(Portable2, 20);
        c.texte(Email, 40);
        c.texte(InviteLe, 10);
        c.texte(Reponse, 10);
        c.texte(InscritLe, 10);
        c.texte(ConfirmeLe, 10);
        c(FraisInscription);
        c(Verse);
        c.texte(DateVersement, 10);
        c.textes(EquipesEngagees, 35);
        c.textes(Encadrement, 35);
        c(Effectifs);
        c.texte(Reserve1, 24);
        c.textes(Reserve2, 35);
        c.textes(Divers, 10);
    }
};

inline FicheClub TamponFicheClub;   // LesClubs

// The path of the open competition's register.
QString CheminRegistreClubs();

// A card among the cards of one club name.
struct RangCarte
{
    qsizetype rang = 0;
    qsizetype nombre = 1;
};

// The register of one competition, reached by its path. Every operation
// first points file 9 at that register when it stands elsewhere (another
// screen may have opened another competition's register under that
// number), so a screen keeps working on its own register. A missing
// register reads as one without cards; it is created by its first card.
// A register of more cards than FicheClub::NombreMax is refused (Erreur)
// before any card is read. Failures pass to the caller.
class RegistreClubs
{
public:
    explicit RegistreClubs(QString chemin = CheminRegistreClubs());

    const QString& chemin() const { return m_chemin; }
    qint64 nombre();
    // Card n into the buffer TamponFicheClub, and returned; beyond the end
    // an empty card.
    FicheClub lire(qint64 n);
    QByteArray lireOctets(qint64 n);
    // Beyond FicheClub::NombreMax a card is refused (Erreur): the register
    // is full.
    void ecrire(qint64 n, const FicheClub& fiche);
    void ecrireOctets(qint64 n, const QByteArray& octets);
    // Deletes card n: the register is written again without it beside the
    // old one, then put in its place; the cards after it move up by one.
    void supprimer(qint64 n);
    // The first card (from 1) whose club name, in capitals and without
    // trailing blanks, is `nom` in capitals; 0 when none.
    qint64 chercherNom(const QString& nom);
    // Where card n stands among the cards of its club's name (NomCompare):
    // its rank among them (from 0) and their number.
    RangCarte rang(qint64 n);
    // The card of the club a window read as card n, under the name `nom`
    // and at the rank `lu` among the cards of that name: the one card of
    // that name, or, while the register holds as many cards of that name as
    // were read, the card at that rank among them (another window may have
    // deleted or added a card before it since). 0 when no card bears the
    // name, or nothing tells which of them it is.
    qint64 retrouver(const QString& nom, const RangCarte& lu);

private:
    void cibler();
    QString m_chemin;
};

// Every card of a register read without opening it for writing: a missing
// register has none, and nothing is created. A register of more cards than
// FicheClub::NombreMax is refused (Erreur) before it is read. Failures to
// read pass to the caller.
QVector<QByteArray> LireRegistreClubs(const QString& chemin);

// Copies whole cards into a register: each card replaces the first card of
// the same club name (capitals, trailing blanks ignored), or is added at the
// end when there is none. Cards are taken in order, so a second card of one
// name replaces the one just written.
void ImporterFichesClubs(RegistreClubs& registre, const QVector<QByteArray>& fiches);

// Gives every club card of the open competition that lists the team
// `Ancien` in one of its slots 0 to 4 (compared in capitals, without
// trailing blanks) the name `Nouveau` in the first such slot; the card's
// other bytes are written back as they were read. LesClubs is opened as
// file 9 and stays open; a competition without a register gets none.
// Returns the number of cards changed. An empty old name changes nothing.
// Failures pass to the caller.
int RenommerEquipeDansClubs(const QString& Ancien, const QString& Nouveau);

// The first card of the open competition's register whose team slots 0 to 4
// hold the team (both trimmed, in capitals); 0 when none.
qint64 ClubDeLEquipe(const QString& Equipe);

// What a screen naming a team does before it opens the register on that
// team's club: the card found becomes the one the register opens on (the
// options record is written) and the register is marked as opened from
// outside; without a card, the user is asked whether to open the register
// anyway. True when the register is to be shown.
bool PreparerClubsDeLEquipe(const QString& Equipe);
