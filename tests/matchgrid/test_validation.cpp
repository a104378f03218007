// Validation and saving of the match grid: what each row writes into its
// record, byte by byte; the penalty flag; the draws warned about; the
// initial-score question; the lock; a row moved in the grid; the question
// asked on every road out of a phase with changes not saved.

#include "SaisieJx.h"

#include "core/Competition.h"
#include "matchgrid/LigneMatch.h"
#include "platform/Fenetres.h"
#include "support/EtapesSautees.h"
#include "support/SaisieGrille.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>

namespace {

const QString QuestionEnregistrer =
    QStringLiteral("Des changements n'ont pas été validés.\r\nVoulez-vous les enregistrer ?");

QString AvertissementNuls()
{
    return QStringLiteral(
        "\r\nAttention, un ou plusieurs matchs nuls ont été trouvé dans cette grille.\r\n\r\nIl semble que les matchs "
        "nuls ne soient pas autorisés pour ces rencontres. (Phase finale ou choix personnel dans le fichier des "
        "paramètres)\r\n\r\nVeuillez vérifier svp et, le cas échéant, inscrire dans la colonne \"Scores\" le résultat "
        "des tirs aux buts puis inscrire le résultat du match nul dans la colonne  \"Scores initiaux\".\r\n\r\nSi cette "
        "colonne (Scores initiaux) n'est pas visible, cochez la case \"Afficher les scores initiaux\". (Bouton "
        "\"Options\" )\r\n\r\n");
}

// The offsets where two runs of bytes differ, for failure messages.
QString Differences(const QByteArray& a, const QByteArray& b)
{
    QStringList l;
    for (int i = 0; i < qMax(a.size(), b.size()); ++i)
        if (i >= a.size() || i >= b.size() || a.at(i) != b.at(i))
            l << QStringLiteral("%1:%2/%3").arg(i % FicheMatch::Longueur).arg(i < a.size() ? int(uchar(a.at(i))) : -1).arg(i < b.size() ? int(uchar(b.at(i))) : -1);
    return l.mid(0, 20).join(u' ');
}

// A record with its texts as they read (a field never written holds NULs
// where a written one holds blanks), encoded again.
QByteArray Normalise(const QByteArray& octets)
{
    FicheMatch f;
    DecoderEnregistrement(f, octets);
    for (QString* t : {&f.EquipeA, &f.EquipeB, &f.ScoreFinalA, &f.ScoreFinalB, &f.ScoreInitialA, &f.ScoreInitialB,
                       &f.TirsAuBut, &f.Horaire, &f.OrigineA, &f.OrigineB, &f.Places, &f.Arbitre, &f.Terrain})
        *t = TexteUtile(*t);
    for (auto* tableau : {&f.Officiels, &f.Dates})
        for (QString& t : *tableau)
            t = TexteUtile(t);
    return EncoderEnregistrement(f);
}

// Every record of a file, normalised.
QByteArray NormaliseFichier(const QByteArray& octets)
{
    QByteArray r;
    for (int k = 0; k + FicheMatch::Longueur <= octets.size(); k += FicheMatch::Longueur)
        r += Normalise(octets.mid(k, FicheMatch::Longueur));
    return r;
}

QByteArray Octets(const QByteArray& fichier, int record, int offset, int n)
{
    return fichier.mid((record - 1) * FicheMatch::Longueur + offset, n);
}

} // namespace

// ---- What a row writes --------------------------------------------------------------------------------

TEST_F(SaisieJx, UnForfaitEtDesCartonsSontEnregistresOctetParOctet)
{
    jx& e = ouvrirSaisie(1, 2, 4, false);
    activer(5, 2);
    taper("F\r");
    activer(12, 2);
    taper("32000\r");
    activer(13, 2);
    taper("7\r");
    g().definirTexte(16, 2, "  Délégué ");
    e.valid->click();

    const QByteArray f = c->lire("Groupe01");
    EXPECT_EQ(Octets(f, 2, 70, 3), QByteArray("3  "));
    EXPECT_EQ(Octets(f, 2, 73, 3), QByteArray("F  "));
    EXPECT_EQ(Octets(f, 2, 76, 6), QByteArray(6, ' '));
    EXPECT_EQ(Octets(f, 2, 84, 1), QByteArray(" "));
    EXPECT_EQ(Octets(f, 2, 455, 2), QByteArray::fromHex("007D"));   // red cards 32000
    EXPECT_EQ(Octets(f, 2, 457, 2), QByteArray::fromHex("0700"));   // yellow cards 7
    EXPECT_EQ(Octets(f, 2, 459, 4), QByteArray::fromHex("00000000")); // empty cells: 0
    // The officials keep their blanks; other texts lose their trailing ones.
    EXPECT_EQ(Octets(f, 2, 208, 12), VersWindows1252(QStringLiteral("  Délégué ").leftJustified(12)));
    EXPECT_FALSE(e.GrilleModifiee);
    EXPECT_TRUE(messages().isEmpty()) << qPrintable(DialoguesDuTest().resume());
    // The grid shows the records again, on the same cell.
    EXPECT_EQ(g().texte(4, 2), "3");
    EXPECT_EQ(g().texte(12, 2), "32000");
    EXPECT_EQ(actif(), QPoint(13, 3));
}

// What is typed into the match grid is stored as typed or refused whole:
// dates as people type them, counters within their range, officials cut
// to their field; the match file is read after each validation.
TEST_F(SaisieJx, CeQuiEstTapeEstEnregistreOuRefuse)
{
    jx& e = ouvrirSaisie(1, 2, 4, false);
    const auto champ = [this](int debut, int largeur) {
        return [this, debut, largeur] { return Octets(c->lire("Groupe01"), 2, debut, largeur); };
    };
    struct Cas
    {
        int col, debut, largeur;
        CasSaisie k;
    };
    std::vector<Cas> cas = {
        {ColJx::CartonsRouges, 455, 2, {QStringLiteral("5"), QStringLiteral("\\x05")}},
        {ColJx::CartonsRouges, 455, 2, {QStringLiteral("-40000"), Refus("Vous dépassez la limite inférieure fixée à 0")}},
        {ColJx::CartonsRouges, 455, 2, {QStringLiteral("40000"), Refus("Vous dépassez la limite supérieure fixée à 32000")}},
        {ColJx::CartonsRouges, 455, 2, {QStringLiteral("32001"), Refus("Vous dépassez la limite supérieure fixée à 32000")}},
        {ColJx::CartonsRouges, 455, 2, {QStringLiteral("abc"), Refus("« abc » n'est pas un nombre.")}},
        {ColJx::Arbitre, 173, 35, {QStringLiteral("Łódź→x"), Refus(MessageLodz)}},
        {ColJx::Arbitre, 173, 35, {TexteSoixante, TexteSoixante.left(35)}},
    };
    for (const CasSaisie& k : DatesTapees(15))
        cas.push_back({ColJx::Date, 477, 15, k});
    for (const auto& k : cas)
        EXPECT_EQ(TaperDansCellule(g(), k.col, 2, k.k.tape, champ(k.debut, k.largeur), [&] { e.valid->click(); }),
                  k.k.attendu)
            << k.k.tape.toStdString();
}

// A score takes its three digits, a forfeit or nothing; a refused one
// leaves the stored score, in the cell and in the file, even once another
// cell of the grid has been typed and the grid validated.
TEST_F(SaisieJx, UnScoreRefuseLaisseLeScoreEnregistre)
{
    jx& e = ouvrirSaisie(1, 2, 4, false);
    int cartons = 0;
    const auto autreSaisieEtValidation = [&] {
        activer(ColJx::CartonsJaunes, 3);
        taper(QString::number(++cartons) + u'\r');
        e.valid->click();
    };
    // The score's three characters, their blank padding aside.
    const auto champ = [this](int debut) {
        return [this, debut] { return Octets(c->lire("Groupe01"), 2, debut, 3).trimmed(); };
    };
    for (const CasSaisie& k : CasScores())
        EXPECT_EQ(TaperDansCellule(g(), ColJx::ScoreFinalA, 2, k.tape, champ(70), autreSaisieEtValidation), k.attendu)
            << k.tape.toStdString();
    // The forfeit wrote its goals beside the "F".
    EXPECT_EQ(Octets(c->lire("Groupe01"), 2, 73, 3), QByteArray("3  "));
    const CasSaisie initiaux[] = {
        {QStringLiteral("2"), QStringLiteral("2")},
        {QStringLiteral("32001"), Refus(QStringLiteral("Vous dépassez la limite supérieure fixée à 999"))},
        {QStringLiteral("x1"), Refus(QStringLiteral("« x1 » n'est pas un nombre."))},
    };
    for (const CasSaisie& k : initiaux)
        EXPECT_EQ(TaperDansCellule(g(), ColJx::ScoreInitialB, 2, k.tape, champ(79), autreSaisieEtValidation), k.attendu)
            << k.tape.toStdString();
    // The other edits were written each time.
    EXPECT_EQ(Octets(c->lire("Groupe01"), 3, 457, 2), QByteArray::fromHex("0c00"));

    // Direct entry takes one key a cell, through the same check.
    e.Chkb.cocher(true);
    EXPECT_EQ(TaperDansCellule(g(), ColJx::ScoreFinalA, 2, QStringLiteral("x"), champ(70), autreSaisieEtValidation),
              Refus(QStringLiteral("« x » n'est pas un nombre.")));
}

TEST_F(SaisieJx, LesTirsAuButMarquentPEtLesNulsInterditsSontSignales)
{
    struct Cas
    {
        const char* nom;
        QString finalA, finalB, initialA, initialB;
        bool nulsInterdits;   // in the group
        bool finale;          // shown in the first final phase
        QByteArray tirs;
        bool avertit;
    };
    const QVector<Cas> cas = {
        {"tirs au but en finale", "5", "4", "1", "1", false, true, "P", false},
        {"nul en finale", "1", "1", "", "", false, true, " ", true},
        {"nul permis dans un groupe", "2", "2", "", "", false, false, " ", false},
        {"nul interdit dans un groupe", "2", "2", "", "", true, false, " ", true},
        {"forfaits des deux", "F", "F", "", "", true, false, " ", true},
        {"victoire", "2", "1", "", "", true, false, " ", false},
        {"score initial seul", "3", "2", "", "1", false, false, "P", false},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        jx& e = ouvrirSaisie(1, 2, 4, false, [&](Parametres& p) {
            p.fixerEntier(Parametres::NulsInterdits, k.nulsInterdits ? 1 : 0);
            p.fixerEntier(Parametres::ScoresInitiauxNonNuls, 1);
        });
        if (k.finale)
            montrer("Finale n° 1");
        const int phase = k.finale ? 3 : 1;
        for (const auto& [col, texte] : QVector<std::pair<int, QString>>{
                 {4, k.finalA}, {5, k.finalB}, {6, k.initialA}, {7, k.initialB}})
            g().definirTexte(col, 1, texte);
        e.GrilleModifiee = true;
        e.valid_Click();
        const QByteArray f = c->lire(QStringLiteral("Groupe") + NumeroPhase(phase));
        // The flag is a text: a field left empty keeps the bytes it had
        // (the save writes only the fields it changes).
        FicheMatch lu;
        DecoderEnregistrement(lu, f.left(FicheMatch::Longueur));
        EXPECT_EQ(TexteUtile(lu.TirsAuBut), QString::fromLatin1(k.tirs.trimmed()));
        if (k.tirs == "P") {
            EXPECT_EQ(Octets(f, 1, 84, 1), k.tirs);
        }
        EXPECT_EQ(Octets(f, 1, 70, 3), VersWindows1252(k.finalA.leftJustified(3)));
        if (k.avertit) {
            ASSERT_EQ(messages(), QStringList{AvertissementNuls()});
            EXPECT_EQ(DialoguesDuTest().dernier().icone, Icone::Exclamation);
            EXPECT_EQ(DialoguesDuTest().dernier().titre, TitreProgramme);
        } else {
            EXPECT_TRUE(messages().isEmpty()) << qPrintable(DialoguesDuTest().resume());
        }
        // The penalty marking shows after the refill.
        EXPECT_EQ(g().couleurFond(4, 1), k.tirs == "P" ? CouleurJx::Bleu : CouleurJx::FondScores);
    }
}

TEST_F(SaisieJx, UnNulEnFinaleSansAvertissementPendantUnMatchEnDirectOuEnCoupeUefa)
{
    for (int mode : {1, 6}) {
        SCOPED_TRACE(mode);
        jx& e = ouvrirSaisie(mode, mode == 1 ? 2 : 4, 4, false);
        e.choisirPhase(mode == 1 ? 2 : 4);
        ASSERT_TRUE(e.PhaseFinaleAffichee);
        ChronoCharge = mode == 1;   // the live scoreboard loads the stopwatch
        g().definirTexte(4, 1, "1");
        g().definirTexte(5, 1, "1");
        e.valid_Click();
        ChronoCharge = false;
        EXPECT_TRUE(messages().isEmpty()) << qPrintable(DialoguesDuTest().resume());
        EXPECT_EQ(c->lireMatch(e.PhaseGrille, 1).ScoreFinalB.trimmed(), "1");
    }
}

// ---- Initial scores -------------------------------------------------------------------------------------

TEST_F(SaisieJx, DesScoresInitiauxQuiNeSontPasNulsDemandentConfirmation)
{
    jx& e = ouvrirSaisie(1, 2, 4, false);
    const QString equipeA = g().texte(3, 2);
    const QString equipeB = g().texte(8, 2);
    auto remplir = [&] {
        for (const Valeur& v : QVector<Valeur>{{4, 2, "5"}, {5, 2, "4"}, {6, 2, "2"}, {7, 2, "02"},
                                               {4, 3, "4"}, {5, 3, "3"}, {6, 3, "2"}, {7, 3, "2"}})
            g().definirTexte(v.col, v.ligne, v.texte);
    };

    // No: both cells of that row are emptied before the save.
    remplir();
    DialoguesDuTest().prevoirReponse(Reponse::Non);
    e.valid_Click();
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    const DialogueAffiche q = DialoguesDuTest().dernier();
    EXPECT_EQ(q.texte, QStringLiteral("Vous avez inscrit 2-02   (Ligne 2  - ") + equipeA + QStringLiteral(" contre ")
                           + equipeB
                           + QStringLiteral(")\r\n\r\nNormalement, seuls des scores nuls doivent être inscrits dans "
                                            "la colonne \"Scores Inititaux\" selon votre choix dans le menu "
                                            "\"Options\".\r\n\r\nInscrire quand même ?"));
    EXPECT_EQ(q.boutons, Boutons::OuiNon);
    EXPECT_EQ(q.boutonParDefaut, 1);
    EXPECT_EQ(q.icone, Icone::Question);
    EXPECT_EQ(q.titre, TitreProgramme);
    EXPECT_EQ(c->lireMatch(1, 2).TirsAuBut.trimmed(), "");
    EXPECT_EQ(c->lireMatch(1, 2).ScoreInitialA.trimmed(), "");
    EXPECT_EQ(c->lireMatch(1, 3).TirsAuBut, "P");

    // Yes keeps them.
    DialoguesDuTest().viderJournal();
    remplir();
    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    e.valid_Click();
    EXPECT_EQ(c->lireMatch(1, 2).ScoreInitialB.trimmed(), "02");
    EXPECT_EQ(c->lireMatch(1, 2).TirsAuBut, "P");

    // The option accepts them without a question.
    DialoguesDuTest().viderJournal();
    e.ChkSI->setChecked(true);
    remplir();
    g().definirTexte(7, 2, "0");
    e.valid_Click();
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0);
    EXPECT_EQ(c->lireMatch(1, 2).ScoreInitialB.trimmed(), "0");
}

// ---- The record behind each row -------------------------------------------------------------------------

TEST_F(SaisieJx, LesChampsNonAffichesSuiventLeurMatchQuandLesLignesBougent)
{
    jx& e = ouvrirSaisie(1, 2, 4, false);
    // Fields the grid does not show, different on the two matches.
    c->match(1, 1, [](FicheMatch& f) { f.Sanctions[6] = 11; f.Officiels[5] = "Quatrième A"; f.Dates[2] = "01/01/2001"; });
    c->match(1, 2, [](FicheMatch& f) { f.Sanctions[6] = 22; f.Officiels[5] = "Quatrième B"; f.Dates[2] = "02/02/2002"; });
    e.choisirPhase(0);
    const QByteArray avant = c->lire("Groupe01");
    const FicheMatch avant1 = c->lireMatch(1, 1);
    const FicheMatch avant2 = c->lireMatch(1, 2);
    // Two whole rows change places, as a row drag does.
    g().echangerPlages(Plage::bloc(1, 1, 19, 1), Plage::bloc(1, 2, 19, 2));
    e.GrilleModifiee = true;
    e.valid_Click();
    const FicheMatch apres1 = c->lireMatch(1, 1);
    const FicheMatch apres2 = c->lireMatch(1, 2);
    EXPECT_EQ(apres1.EquipeA, avant2.EquipeA);
    EXPECT_EQ(apres1.Sanctions[6], 22);
    EXPECT_EQ(apres1.Officiels[5].trimmed(), "Quatrième B");
    EXPECT_EQ(apres1.Dates[2].trimmed(), "02/02/2002");
    EXPECT_EQ(apres1.Groupe, avant2.Groupe);
    EXPECT_EQ(apres2.EquipeA, avant1.EquipeA);
    EXPECT_EQ(apres2.Sanctions[6], 11);
    // Rows that did not move are written back as they were read.
    const QByteArray reste = NormaliseFichier(c->lire("Groupe01").mid(2 * FicheMatch::Longueur));
    const QByteArray resteAvant = NormaliseFichier(avant.mid(2 * FicheMatch::Longueur));
    EXPECT_TRUE(reste == resteAvant) << qPrintable(Differences(reste, resteAvant));
}

TEST_F(SaisieJx, UnEnregistrementSansChangementNeModifieAucunOctet)
{
    for (int mode : {1, 3, 4, 6, 7}) {
        SCOPED_TRACE(mode);
        DescriptionEssai d;
        d.mode = mode;
        d.groupes = mode == 3 ? 2 : 4;
        d.equipes = 4;
        if (mode == 7) {
            PhaseLibreEssai p;
            p.nom = "Classement";
            FicheMatch m;
            m.EquipeA = "A";
            m.EquipeB = "B";
            m.NumeroMatch() = 7;
            m.Places = "3 et 4";
            m.PhaseOrigineA() = 1;
            m.PhaseOrigineB() = 1;
            p.matchs = {m, m};
            p.matchs[1].Places = "Sans objet";
            p.matchs[1].NumeroMatch() = 8;
            d.libres = {p};
        }
        creer(d);
        jx& e = ouvrir();
        for (int i = 0; i < e.lm->count(); ++i) {
            e.choisirPhase(i);
            const QString nom = QStringLiteral("Groupe") + NumeroPhase(e.PhaseGrille);
            const QByteArray avant = c->lire(nom);
            e.GrilleModifiee = true;
            e.valid_Click();
            const QByteArray apres = c->lire(nom);
            // Every field the grid shows comes back as it was; only the
            // places text of a match that decides none is written blank.
            for (int r = 1; r <= static_cast<int>(avant.size() / FicheMatch::Longueur); ++r) {
                FicheMatch a, b;
                DecoderEnregistrement(a, avant.mid((r - 1) * FicheMatch::Longueur, FicheMatch::Longueur));
                DecoderEnregistrement(b, apres.mid((r - 1) * FicheMatch::Longueur, FicheMatch::Longueur));
                if (mode == 7 && TexteUtile(a.Places) == "Sans objet")
                    a.Places.clear();
                const QByteArray na = Normalise(EncoderEnregistrement(a));
                const QByteArray nb = Normalise(EncoderEnregistrement(b));
                EXPECT_TRUE(na == nb) << qPrintable(nom) << " " << r << " " << qPrintable(Differences(na, nb));
            }
        }
        EXPECT_TRUE(messages().isEmpty()) << qPrintable(DialoguesDuTest().resume());
    }
}

TEST_F(SaisieJx, LaPremiereColonneSelonLeMode)
{
    // Mode 7: a places text, in any case, goes to Places and the match keeps
    // its number; another text is the number.
    PhaseLibreEssai p;
    p.nom = "Places";
    FicheMatch m;
    m.EquipeA = "A";
    m.EquipeB = "B";
    m.NumeroMatch() = 5;
    p.matchs = {m, m};
    p.matchs[1].NumeroMatch() = 6;
    DescriptionEssai d;
    d.mode = 7;
    d.groupes = 2;
    d.equipes = 3;
    d.libres = {p};
    creer(d);
    jx& e = ouvrir();
    e.choisirPhase(2);
    g().definirTexte(1, 1, "1 ET 2");
    g().definirTexte(1, 2, "9");
    e.GrilleModifiee = true;
    e.valid_Click();
    EXPECT_EQ(TexteUtile(c->lireMatch(3, 1).Places), "1 ET 2");
    EXPECT_EQ(c->lireMatch(3, 1).NumeroMatch(), 5);
    EXPECT_EQ(TexteUtile(c->lireMatch(3, 2).Places), "");
    EXPECT_EQ(c->lireMatch(3, 2).NumeroMatch(), 9);

    // Mode 5: column 1 (the places) is never written back.
    creer(5, 2, 4);
    jx& e5 = ouvrir();
    e5.choisirPhase(2);
    FicheMatch avant = c->lireMatch(3, 1);
    g().definirTexte(1, 1, "77");
    e5.GrilleModifiee = true;
    e5.valid_Click();
    EXPECT_EQ(c->lireMatch(3, 1).NumeroMatch(), avant.NumeroMatch());
}

// ---- Where the save goes, and when it cannot -----------------------------------------------------------------

TEST_F(SaisieJx, LaGrilleSEnregistreDansSaPhaseQuoiQuUnAutreEcranAitOuvert)
{
    jx& e = ouvrirSaisie(1, 2, 4, false);
    const QByteArray groupe2 = c->lire("Groupe02");
    g().definirTexte(4, 1, "7");
    e.GrilleModifiee = true;
    // Another screen went through the groups and left the second open.
    GroupeCourant = 2;
    OuvrirGroupe(0);
    e.valid_Click();
    EXPECT_EQ(c->lireMatch(1, 1).ScoreFinalA.trimmed(), "7");
    EXPECT_EQ(c->lire("Groupe02"), groupe2);
    EXPECT_EQ(GroupeCourant, 1);
}

TEST_F(SaisieJx, UneCompetitionVerrouilleeNEnregistreQuApresAccord)
{
    jx& e = ouvrirSaisie(1, 2, 4, false);
    CompetitionVerrouillee = true;
    const QByteArray avant = c->lire("Groupe01");
    g().definirTexte(4, 1, "4");
    e.GrilleModifiee = true;
    DialoguesDuTest().prevoirReponse(Reponse::Non);
    e.valid_Click();
    EXPECT_EQ(c->lire("Groupe01"), avant);
    EXPECT_FALSE(e.GrilleModifiee);
    EXPECT_EQ(g().texte(4, 1), "");   // the grid shows the records again
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    EXPECT_TRUE(DialoguesDuTest().dernier().texte.contains(
        "VOULEZ-VOUS QUAND MEME MODIFIER OU ENREGISTRER LES MODIFICATIONS ICI  ?"));

    g().definirTexte(4, 1, "4");
    e.GrilleModifiee = true;
    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    e.valid_Click();
    EXPECT_EQ(c->lireMatch(1, 1).ScoreFinalA.trimmed(), "4");
    CompetitionVerrouillee = false;
}

TEST_F(SaisieJx, UnEnregistrementImpossibleEstSignaleEtLaGrilleGardeLaSaisie)
{
    EtapesSauteesAttendues attendues;
    jx& e = ouvrirSaisie(1, 2, 4, false);
    g().definirTexte(4, 1, "4");
    e.GrilleModifiee = true;
    // The match file can no longer be written: a folder took its name.
    Fichiers::Fermer(NumeroFichier::Groupe);
    ASSERT_TRUE(QFile::remove(c->fichier("Groupe01")));
    ASSERT_TRUE(QDir().mkdir(c->fichier("Groupe01")));
    e.valid_Click();
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    EXPECT_TRUE(DialoguesDuTest().dernier().texte.startsWith(
        "Une erreur est survenue lors de l'enregistrement des résultats de la grille."));
    EXPECT_EQ(g().texte(4, 1), "4");
    EXPECT_TRUE(e.GrilleModifiee);
}

// ---- The unsaved-changes question ----------------------------------------------------------------------

TEST_F(SaisieJx, ChangerDePhaseDemandeSIlFautEnregistrer)
{
    jx& e = ouvrirSaisie(1, 2, 4, true);
    const QByteArray avant = c->lire("Groupe01");

    // No: the changes are dropped, the other phase shows.
    activer(4, 1);
    taper("21");
    DialoguesDuTest().prevoirReponse(Reponse::Non);
    e.choisirPhase(1);
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    const DialogueAffiche q = DialoguesDuTest().dernier();
    EXPECT_EQ(q.texte, QuestionEnregistrer);
    EXPECT_EQ(q.titre, "Enregistrer");
    EXPECT_EQ(q.icone, Icone::Question);
    EXPECT_EQ(q.boutons, Boutons::OuiNon);
    EXPECT_EQ(c->lire("Groupe01"), avant);
    EXPECT_FALSE(e.GrilleModifiee);
    e.choisirPhase(0);
    EXPECT_EQ(g().texte(4, 1), "");
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);   // nothing to ask

    // Yes: saved before the grid leaves the phase.
    activer(4, 1);
    taper("21");
    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    e.choisirPhase(1);
    EXPECT_EQ(c->lireMatch(1, 1).ScoreFinalA.trimmed(), "2");
    EXPECT_EQ(c->lireMatch(1, 1).ScoreFinalB.trimmed(), "1");
    EXPECT_EQ(GroupeCourant, 2);
}

TEST_F(SaisieJx, LesAutresEcransDemandentSansOublierEtLaFermetureEnregistre)
{
    jx& e = ouvrirSaisie(1, 2, 4, true);
    activer(4, 1);
    taper("3");
    // Before another screen opens the question leaves the flag: after No
    // it comes again later.
    DialoguesDuTest().prevoirReponses({Reponse::Non, Reponse::Non});
    e.DemandeEnregistrer(false);
    EXPECT_TRUE(e.GrilleModifiee);
    e.DemandeEnregistrer(false);
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 2);
    EXPECT_EQ(DialoguesDuTest().dernier().texte, QuestionEnregistrer);

    // Closing the screen: Yes saves.
    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    e.close();
    EXPECT_EQ(DialoguesDuTest().dernier().texte, QuestionEnregistrer);
    EXPECT_EQ(c->lireMatch(1, 1).ScoreFinalA.trimmed(), "3");
    EXPECT_FALSE(e.GrilleModifiee);
}
