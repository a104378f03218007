#include "engine/Phases.h"
#include "engine/LectureUnique.h"
#include "engine/ParFichier.h"

#include "core/Chemins.h"
#include "core/Competition.h"
#include "core/Controle.h"
#include "core/Enregistrements.h"
#include "core/Etat.h"
#include "core/EcrituresFichiers.h"
#include "core/Fichiers.h"
#include "core/PhaseGardee.h"
#include "core/Textes.h"
#include "core/Valeurs.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <utility>

int NombreMatchsPhase()
{
    // Whole records only: a record cut short is no match.
    return static_cast<int>(std::min<qint64>(Fichiers::NombreEnregistrements(NumeroFichier::Groupe), 1 << 20));
}

namespace {

// A match record is 619 bytes of which the engine reads ten short
// texts; decoding the whole record for every match of every group would cost
// more than the computation itself. The offsets come from the record's own
// declaration of its fields.

class Localisateur
{
public:
    explicit Localisateur(const void* cible) : m_cible(cible) {}
    int decalage() const { return m_trouve; }

    void operator()(const qint16& v) { voir(&v, 2); }
    void operator()(const qint32& v) { voir(&v, 4); }
    void operator()(const float& v) { voir(&v, 4); }
    void operator()(const double& v) { voir(&v, 8); }
    void texte(const QString& s, int n) { voir(&s, n); }
    template <class T, std::size_t K> void operator()(const std::array<T, K>& t)
    { for (const T& e : t) (*this)(e); }
    template <std::size_t K> void textes(const std::array<QString, K>& t, int n)
    { for (const QString& e : t) texte(e, n); }

private:
    void voir(const void* p, int n)
    {
        if (p == m_cible)
            m_trouve = m_pos;
        m_pos += n;
    }
    const void* m_cible;
    int m_pos = 0;
    int m_trouve = -1;
};

template <class R, class F> int decalage(F R::*membre)
{
    R r;
    Localisateur l(&(r.*membre));
    r.champs(l);
    return l.decalage();
}

struct Champ { int debut, longueur; };

// The usable text of a fixed text held in raw record bytes.
QString texteBrut(const QByteArray& o, Champ c)
{
    const char* p = o.constData() + c.debut;
    int n = 0;
    while (n < c.longueur && p[n] != '\0')
        ++n;
    if (n == c.longueur)
        while (n > 0 && p[n - 1] == ' ')
            --n;
    // Windows-1252 differs from Latin-1 only between 0x80 and 0x9F.
    for (int i = 0; i < n; ++i) {
        const auto o = static_cast<unsigned char>(p[i]);
        if (o >= 0x80 && o < 0xA0)
            return DepuisWindows1252(QByteArray::fromRawData(p, n));
    }
    return QString::fromLatin1(p, n);
}

MatchLu lireMatch(const QByteArray& o)
{
    static const Champ equipeA{decalage(&FicheMatch::EquipeA), 35};
    static const Champ equipeB{decalage(&FicheMatch::EquipeB), 35};
    static const Champ finalA{decalage(&FicheMatch::ScoreFinalA), 3};
    static const Champ finalB{decalage(&FicheMatch::ScoreFinalB), 3};
    static const Champ initialA{decalage(&FicheMatch::ScoreInitialA), 3};
    static const Champ initialB{decalage(&FicheMatch::ScoreInitialB), 3};
    static const Champ tirs{decalage(&FicheMatch::TirsAuBut), 1};
    static const Champ horaire{decalage(&FicheMatch::Horaire), 8};
    static const Champ terrain{decalage(&FicheMatch::Terrain), 25};
    static const Champ date{decalage(&FicheMatch::Dates), 15};
    MatchLu m;
    m.EquipeA = texteBrut(o, equipeA);
    m.EquipeB = texteBrut(o, equipeB);
    m.ScoreFinalA = texteBrut(o, finalA);
    m.ScoreFinalB = texteBrut(o, finalB);
    m.ScoreInitialA = texteBrut(o, initialA);
    m.ScoreInitialB = texteBrut(o, initialB);
    m.TirsAuBut = texteBrut(o, tirs);
    m.Horaire = texteBrut(o, horaire);
    m.Terrain = texteBrut(o, terrain);
    m.Date = texteBrut(o, date);
    m.MajusculesA = m.EquipeA.toUpper();
    m.MajusculesB = m.EquipeB.toUpper();
    return m;
}

} // namespace


namespace {

// A group's team records as read while a LectureUnique lives: their
// count, their bytes and their decoding.
struct EquipesLues
{
    int n = 0;
    QByteArray octets;
    QVector<LigneClassement> lignes;
};

// The matches and the team records read while a LectureUnique lives, by
// file, with their count: all forgotten on any write through the files'
// layer.
struct LecturesUniques
{
    int profondeur = 0;
    quint64 ecritures = 0;
    QHash<QString, std::pair<int, QVector<MatchLu>>> matchs;
    QHash<QString, EquipesLues> equipes;
    QHash<QString, bool> phases;    // whether each phase file was found

    // Forgets what was read before the last write.
    void aJour()
    {
        if (ecritures == Fichiers::Ecritures())
            return;
        oublier();
        ecritures = Fichiers::Ecritures();
    }
    void oublier()
    {
        matchs.clear();
        equipes.clear();
        phases.clear();
    }
};

LecturesUniques& lecturesUniques()
{
    thread_local LecturesUniques l;
    return l;
}

QVector<MatchLu> LireMatchsDuFichier(int nombre);

} // namespace

LectureUnique::LectureUnique()
{
    ++lecturesUniques().profondeur;
}

LectureUnique::~LectureUnique()
{
    LecturesUniques& l = lecturesUniques();
    if (--l.profondeur == 0)
        l.oublier();
}

bool PhaseExiste(int p)
{
    // The name is found once: the path given back is the file's own.
    const QString chemin = CheminDansCompetition(NomFichierGroupe(p));
    LecturesUniques& l = lecturesUniques();
    if (l.profondeur == 0)
        return QFileInfo(chemin).isFile();
    l.aJour();
    const auto trouve = l.phases.constFind(chemin);
    if (trouve != l.phases.constEnd())
        return *trouve;
    const bool existe = QFileInfo(chemin).isFile();
    l.phases.insert(chemin, existe);
    return existe;
}

QVector<MatchLu> LireMatchsPhase(int nombre)
{
    if (nombre < 1)
        return {};
    LecturesUniques& l = lecturesUniques();
    if (l.profondeur == 0)
        return LireMatchsDuFichier(nombre);
    l.aJour();
    const QString chemin = Fichiers::Chemin(NumeroFichier::Groupe);
    const auto lu = l.matchs.constFind(chemin);
    if (lu != l.matchs.constEnd() && lu->first == nombre)
        return lu->second;
    QVector<MatchLu> matchs = LireMatchsDuFichier(nombre);
    l.matchs.insert(chemin, {nombre, matchs});
    return matchs;
}

namespace {

QVector<MatchLu> LireMatchsDuFichier(int nombre)
{
    const qint64 existants = std::min<qint64>(nombre, Fichiers::NombreEnregistrements(NumeroFichier::Groupe));
    // Every view reads the matches of every group it shows: the matches of
    // each file are kept with the bytes they were decoded from, and the same
    // bytes are not decoded again. The file is read by blocks of a few dozen
    // records, each compared as it comes: few reads, and no large buffer
    // taken and given back for every group.
    constexpr qint64 ParBloc = 48;
    struct Decodes
    {
        int nombre = -1;
        QVector<QByteArray> blocs;
        QVector<MatchLu> matchs;
    };
    thread_local QHash<QString, Decodes> decodes;
    Decodes& d = EntreeDuFichier(decodes, Fichiers::Chemin(NumeroFichier::Groupe));
    const qsizetype nombreBlocs = (existants + ParBloc - 1) / ParBloc;
    bool memes = d.nombre == nombre && d.blocs.size() == nombreBlocs;
    QVector<QByteArray> blocs;
    for (qint64 premier = 1, i = 0; premier <= existants; premier += ParBloc, ++i) {
        QByteArray bloc = Fichiers::LireBloc(NumeroFichier::Groupe, premier, std::min(ParBloc, existants - premier + 1));
        if (memes && bloc == d.blocs[i])
            continue;
        if (memes) {
            // The blocks before this one are the same.
            memes = false;
            blocs = d.blocs.mid(0, i);
        }
        blocs.append(std::move(bloc));
    }
    if (memes)
        return d.matchs;

    d = Decodes{};
    QVector<MatchLu> matchs;
    matchs.reserve(nombre);
    for (const QByteArray& bloc : std::as_const(blocs))
        for (qsizetype m = 0; m < bloc.size() / FicheMatch::Longueur; ++m)
            matchs.append(lireMatch(QByteArray::fromRawData(bloc.constData() + m * FicheMatch::Longueur,
                                                            FicheMatch::Longueur)));
    // Records beyond the end of the file read as empty matches.
    matchs.resize(nombre);
    d = Decodes{nombre, std::move(blocs), matchs};
    return matchs;
}

} // namespace

namespace {

QVector<LigneClassement> LireEquipesDuFichier(int n, QByteArray* octets);

} // namespace

QVector<LigneClassement> LireEquipesGroupe(int n, QByteArray* octets)
{
    if (n < 1) {
        if (octets)
            octets->clear();
        return QVector<LigneClassement>(std::max(n, 0));
    }
    LecturesUniques& l = lecturesUniques();
    if (l.profondeur == 0)
        return LireEquipesDuFichier(n, octets);
    l.aJour();
    const QString chemin = Fichiers::Chemin(NumeroFichier::Classe);
    const auto lu = l.equipes.constFind(chemin);
    if (lu != l.equipes.constEnd() && lu->n == n) {
        if (octets)
            *octets = lu->octets;
        return lu->lignes;
    }
    EquipesLues e;
    e.n = n;
    e.lignes = LireEquipesDuFichier(n, &e.octets);
    if (octets)
        *octets = e.octets;
    l.equipes.insert(chemin, e);
    return e.lignes;
}

namespace {

QVector<LigneClassement> LireEquipesDuFichier(int n, QByteArray* octets)
{
    const QByteArray bloc = Fichiers::LireBloc(NumeroFichier::Classe, 1, n);
    if (octets)
        *octets = bloc;
    // The standings read a group's records several times in a row (computed,
    // ordered, shown), for every group: the same bytes are decoded once.
    thread_local DecodagesParFichier<QVector<LigneClassement>> decodages;
    return decodages(Fichiers::Chemin(NumeroFichier::Classe), bloc, [n](const QByteArray& b) {
        QVector<LigneClassement> lignes(n);
        for (int r = 0; r < n; ++r)
            DecoderEnregistrement(lignes[r], QByteArray::fromRawData(b.constData() + r * LigneClassement::Longueur,
                                                                     LigneClassement::Longueur));
        return lignes;
    });
}

} // namespace

void EcrireEquipesGroupe(const QVector<LigneClassement>& lignes, const QByteArray& surLeDisque)
{
    EcrireOctetsEquipesGroupe(EncoderEquipesGroupe(lignes), surLeDisque);
}

QByteArray EncoderEquipesGroupe(const QVector<LigneClassement>& lignes)
{
    QByteArray bloc;
    bloc.reserve(lignes.size() * LigneClassement::Longueur);
    for (const LigneClassement& l : lignes)
        bloc += EncoderEnregistrement(l);
    return bloc;
}

void EcrireOctetsEquipesGroupe(const QByteArray& bloc, const QByteArray& surLeDisque)
{
    if (bloc.isEmpty())
        return;
    // Bytes read beyond the end of the file are zeros that are not on the
    // disk: the file must hold every record for the write to be spared.
    if (bloc == surLeDisque
        && Fichiers::NombreEnregistrements(NumeroFichier::Classe) >= bloc.size() / LigneClassement::Longueur)
        return;
    Fichiers::EcrireBloc(NumeroFichier::Classe, 1, bloc);
}

void InscrireForfaitGeneral(const QString& equipe)
{
    const QString nom = TexteUtile(equipe.toUpper());
    const PhaseGardee garde;
    CompterGroupes();
    int traites = 0;
    for (int g = 1; traites < NbFichiersGroupes && g <= DernierePhase(); ++g) {
        if (!FichierExiste(CheminDansCompetition(NomFichierGroupe(g))))
            continue;
        ++traites;
        OuvrirPhase(g);
        if (GroupeCourant != g)
            break;
        const qint64 n = Fichiers::NombreEnregistrements(NumeroFichier::Groupe);
        for (qint64 r = 1; r <= n; ++r) {
            FicheMatch f;
            Fichiers::Lire(NumeroFichier::Groupe, r, f);
            if (TexteUtile(f.EquipeA.toUpper()) == nom) {
                f.ScoreFinalA = QStringLiteral("FG");
                f.ScoreFinalB.clear();
                Fichiers::Ecrire(NumeroFichier::Groupe, r, f);
            }
            if (TexteUtile(f.EquipeB.toUpper()) == nom) {
                f.ScoreFinalB = QStringLiteral("FG");
                f.ScoreFinalA.clear();
                Fichiers::Ecrire(NumeroFichier::Groupe, r, f);
            }
        }
    }
}
