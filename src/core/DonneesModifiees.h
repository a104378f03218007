#pragma once

// What the windows of the open competition learn of each other's saves.
//
// The data of a competition comes in a few kinds (the team records of the
// groups, the matches, the players, the line-ups, the club cards). Every
// write that changes the bytes of a file of one kind raises that kind's
// counter (the data files' layer does it, whoever writes). A window that
// keeps a copy remembers the counters it loaded at (DonneesVues); when one
// of them has moved, the disk holds something its copy does not, and the
// window refills before its user changes anything more, asking first when
// its own unsaved values would be lost.
//
// A window's save writes only what its user changed, into the record as the
// disk holds it now (FusionnerEnregistrement): whichever window saves last,
// what the other saved stays.

#include "core/Encodage.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>
#include <initializer_list>

enum class Donnees : int {
    Equipes,        // the team records of the groups (CLASSE nn)
    Matchs,         // the matches of every phase (Groupe nn)
    Joueurs,        // the squads and their counters (JoueursButeurs, JoueursButeurs2)
    Compositions,   // the line-ups of the matches (Compo_, Compo2_)
    Clubs,          // the club cards (LesClubs)
};
inline constexpr int NbSortesDonnees = 5;

// The counter of a kind: it only grows.
quint64 VersionDonnees(Donnees d);
// Raises the counters of the kinds given.
void SignalerChangement(std::initializer_list<Donnees> sortes);
// The kind of data a file of the competition holds, by its name (any letter
// case); false for the other files.
bool SorteDuFichier(const QString& chemin, Donnees& sorte);

// The counters a window has seen, for the kinds its copy holds.
class DonneesVues
{
public:
    explicit DonneesVues(std::initializer_list<Donnees> suivies);

    // A kind this window follows changed since it last came up to date.
    bool nouvelles() const;
    bool nouvelles(Donnees d) const;
    // The window's copy is what the disk holds now (it has just read it).
    void aJour();
    // The change of kind `d` made since `avant` (a version read before it)
    // is already in the window's copy: up to date again for that kind when
    // the window was before that change.
    void suivre(Donnees d, quint64 avant);
    // Whether the window's copy of kind `d` was up to date at version `v`.
    bool aJourA(Donnees d, quint64 v) const;

private:
    friend class EcrituresPropres;
    std::array<bool, NbSortesDonnees> m_suivie{};
    std::array<quint64, NbSortesDonnees> m_vue{};
};

// A window's own writes are no news to it: what it saves is what it shows.
// While the guard lives, the window's writes raise the counters; when it
// goes, every kind the window was up to date on before is up to date again.
// News other windows brought before stay news.
class EcrituresPropres
{
public:
    explicit EcrituresPropres(DonneesVues& vues);
    ~EcrituresPropres();
    EcrituresPropres(const EcrituresPropres&) = delete;
    EcrituresPropres& operator=(const EcrituresPropres&) = delete;

private:
    DonneesVues& m_vues;
    std::array<bool, NbSortesDonnees> m_aJour{};
};

// ---- Writing only what a window changed ---------------------------------------------------------

// The byte ranges of a record's fields, each element of an array its own
// field, in the order and at the places of the encoding. Fields of the same
// non-zero `lien` stand together: a change of one of them carries the
// others along (a match's scores, initial scores and shoot-out mark), so a
// record never takes half of them from one window and half from another.
struct PlageChamp
{
    int debut = 0;
    int longueur = 0;
    int lien = 0;
};

class PlagesChamps
{
public:
    void operator()(const qint16&) { ajouter(2); }
    void operator()(const qint32&) { ajouter(4); }
    void operator()(const float&) { ajouter(4); }
    void operator()(const double&) { ajouter(8); }
    void texte(const QString&, int n) { ajouter(n); }
    template <class T, std::size_t K> void operator()(const std::array<T, K>& t)
    {
        for (const T& e : t)
            (*this)(e);
    }
    template <std::size_t K> void textes(const std::array<QString, K>& t, int n)
    {
        for (const QString& e : t)
            texte(e, n);
    }
    template <class T>
        requires requires(T& t, PlagesChamps& p) { t.champs(p); }
    void operator()(const T& sous)
    {
        const_cast<T&>(sous).champs(*this);
    }

    const QVector<PlageChamp>& plages() const { return m_plages; }

private:
    void ajouter(int n)
    {
        m_plages.append({m_pos, n});
        m_pos += n;
    }
    QVector<PlageChamp> m_plages;
    int m_pos = 0;
};

// The fields of `modifie` that differ from `charge` (the record as the
// window loaded it) written over `disque` (the record as the disk holds it
// now), each with the fields it stands with; every other field keeps the
// disk's bytes. An empty `disque` (a record not on the disk) gives
// `modifie` whole.
QByteArray FusionnerOctets(const QVector<PlageChamp>& plages, const QByteArray& charge, const QByteArray& modifie,
                           const QByteArray& disque, int longueur);

// Whether a field `modifie` changes (with the fields it stands with) was
// changed on the disk too since the window loaded the record: two windows
// changed the same value.
bool ChampsEnConflit(const QVector<PlageChamp>& plages, const QByteArray& charge, const QByteArray& modifie,
                     const QByteArray& disque, int longueur);

// The ranges of a record type; a type whose fields stand together says
// which with a static `lierChamps(plages)`.
template <class R> const QVector<PlageChamp>& PlagesDe()
{
    static const QVector<PlageChamp> plages = [] {
        PlagesChamps p;
        R r{};
        r.champs(p);
        QVector<PlageChamp> v = p.plages();
        if constexpr (requires(QVector<PlageChamp>& q) { R::lierChamps(q); })
            R::lierChamps(v);
        return v;
    }();
    return plages;
}

template <class R> QByteArray FusionnerEnregistrement(const R& charge, const R& modifie, const QByteArray& disque)
{
    return FusionnerOctets(PlagesDe<R>(), EncoderEnregistrement(charge), EncoderEnregistrement(modifie), disque,
                           R::Longueur);
}

// True when `modifie` changes no field of `charge`.
template <class R> bool MemesChamps(const R& charge, const R& modifie)
{
    return EncoderEnregistrement(charge) == EncoderEnregistrement(modifie);
}
