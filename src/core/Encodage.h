#pragma once

// The on-disk encoding of every data file: fixed records, fields packed in
// declaration order without padding, numbers little-endian, fixed texts in
// Windows-1252, tagged values for the two option records.
//
// A record type declares its fields once, in disk order:
//
//     struct Bareme {
//         static constexpr int Longueur = 35;
//         qint16 Victoire = 0;
//         QString Nom;
//         template <class C> void champs(C& c) { c(Victoire); c.texte(Nom, 20); }
//     };
//
// and the same declaration serves to read and to write it.

#include "core/Erreur.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <array>
#include <cstdint>
#include <variant>

// ---- Windows-1252 --------------------------------------------------------

QByteArray VersWindows1252(const QString& texte);      // a character outside it becomes '?'
QString DepuisWindows1252(const QByteArray& octets);   // byte for byte; NUL bytes are kept
// The first character of the text that Windows-1252 cannot hold (a pair of
// surrogates counts as one character), or an empty text when there is none.
QString CaractereHorsWindows1252(const QString& texte);

// ---- Tagged values -------------------------------------------------------

struct Vide { bool operator==(const Vide&) const = default; };

// One element of an option record: empty, 16-bit or 32-bit integer, single
// or double, text, or boolean, each with its own tag on disk.
class ValeurBalisee
{
public:
    enum Balise : quint16 { TagVide = 0, TagEntier = 2, TagLong = 3, TagSimple = 4, TagDouble = 5,
                            TagTexte = 8, TagBooleen = 11 };

    ValeurBalisee() = default;
    static ValeurBalisee entier(qint16 v) { ValeurBalisee b; b.m_v = v; return b; }
    static ValeurBalisee long32(qint32 v) { ValeurBalisee b; b.m_v = v; return b; }
    static ValeurBalisee simple(float v) { ValeurBalisee b; b.m_v = v; return b; }
    static ValeurBalisee double64(double v) { ValeurBalisee b; b.m_v = v; return b; }
    static ValeurBalisee texte(const QString& v) { ValeurBalisee b; b.m_v = v; return b; }
    static ValeurBalisee booleen(bool v) { ValeurBalisee b; b.m_v = v; return b; }

    Balise balise() const;
    bool estVide() const { return std::holds_alternative<Vide>(m_v); }
    bool estNombre() const;

    // Readers accept any numeric tag where a number is expected; an empty
    // element reads as 0 or "". A text reads as its leading number; a
    // boolean true as -1.
    double nombre() const;
    qint32 entier32() const;          // rounded half to even, as the program does
    bool vrai() const { return nombre() != 0.0; }
    QString enTexte() const;

    int tailleEncodee() const;        // 2 + payload
    bool operator==(const ValeurBalisee&) const = default;

private:
    std::variant<Vide, qint16, qint32, float, double, QString, bool> m_v;
};

// ---- Field encoder and decoder --------------------------------------------

class EncodeurEnregistrement
{
public:
    explicit EncodeurEnregistrement(int longueur) { m_octets.reserve(longueur); m_longueur = longueur; }

    void operator()(const qint16& v) { ajouter(&v, 2); }
    void operator()(const qint32& v) { ajouter(&v, 4); }
    void operator()(const float& v) { ajouter(&v, 4); }
    void operator()(const double& v) { ajouter(&v, 8); }
    void texte(const QString& v, int n);
    template <class T, std::size_t K> void operator()(const std::array<T, K>& t)
    { for (const T& e : t) (*this)(e); }
    template <std::size_t K> void textes(const std::array<QString, K>& t, int n)
    { for (const QString& e : t) texte(e, n); }
    void valeurs(const QVector<ValeurBalisee>& v, int nombre);
    template <class T> requires requires(T& t, EncodeurEnregistrement& e) { t.champs(e); }
    void operator()(const T& sous) { const_cast<T&>(sous).champs(*this); }

    // The record, cut or zero-filled to its length. Throws when the fields
    // need more room than the record has.
    QByteArray resultat() const;

private:
    void ajouter(const void* p, int n);
    QByteArray m_octets;
    int m_longueur = 0;
};

class DecodeurEnregistrement
{
public:
    // The bytes may be shorter than the record: what is missing reads as zeros.
    explicit DecodeurEnregistrement(const QByteArray& octets) : m_octets(octets) {}

    void operator()(qint16& v) { lire(&v, 2); }
    void operator()(qint32& v) { lire(&v, 4); }
    void operator()(float& v) { lire(&v, 4); }
    void operator()(double& v) { lire(&v, 8); }
    void texte(QString& v, int n);
    template <class T, std::size_t K> void operator()(std::array<T, K>& t)
    { for (T& e : t) (*this)(e); }
    template <std::size_t K> void textes(std::array<QString, K>& t, int n)
    { for (QString& e : t) texte(e, n); }
    // Reads `nombre` tagged values; a tag or a length that runs past the
    // record, or an unknown tag, leaves that element and the rest empty.
    void valeurs(QVector<ValeurBalisee>& v, int nombre);
    template <class T> requires requires(T& t, DecodeurEnregistrement& d) { t.champs(d); }
    void operator()(T& sous) { sous.champs(*this); }

    int position() const { return m_pos; }

private:
    void lire(void* p, int n);
    const QByteArray& m_octets;
    int m_pos = 0;
};

template <class R> QByteArray EncoderEnregistrement(const R& r)
{
    EncodeurEnregistrement e(R::Longueur);
    const_cast<R&>(r).champs(e);
    return e.resultat();
}

template <class R> void DecoderEnregistrement(R& r, const QByteArray& octets)
{
    r = R{};
    DecodeurEnregistrement d(octets);
    r.champs(d);
}

// Decoding that remembers its last bytes: the same bytes give what they gave
// the last time, without decoding them again (a view reads the same records
// for every group it shows). `decoder` turns the bytes into a value of T.
template <class T> class DecodageMemorise
{
public:
    template <class F> const T& operator()(const QByteArray& octets, F&& decoder)
    {
        if (!m_valide || octets != m_octets) {
            m_valide = false;
            m_valeur = decoder(octets);
            m_octets = octets;
            m_valide = true;
        }
        return m_valeur;
    }

private:
    QByteArray m_octets;
    T m_valeur{};
    bool m_valide = false;
};

// Decodes a run of tagged values from raw bytes (used by the option records
// and by the fuzz target).
QVector<ValeurBalisee> DecoderValeurs(const QByteArray& octets, int nombre);
