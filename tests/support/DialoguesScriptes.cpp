/*
 * Replaces the program's dialogs with scripted answers and records every dialog shown. Each dialog
 * call fills a DialogueAffiche, takes the next queued answer of its kind, logs the entry in the
 * journal and, for messages, inputs and file or folder choices, may run a queued action as if the
 * box were open. Without a queued answer a message gets ReponseParDefaut, an input keeps its
 * default text, and file, folder, colour, font and print choices are cancelled. A gtest listener
 * installs a fresh set with its help hook at each test start and removes both at its end.
 */
#include "support/DialoguesScriptes.h"

#include "core/Aide.h"
#include "platform/DialoguesQt.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

template <class T> std::optional<T> prendre(QQueue<T>& file)
{
    // Answers are taken in the order they were queued; an empty queue gives no answer.
    if (file.isEmpty())
        return std::nullopt;
    return file.dequeue();
}

QString nomGenre(GenreDialogue g)
{
    switch (g) {
    case GenreDialogue::Message: return QStringLiteral("message");
    case GenreDialogue::Saisie: return QStringLiteral("saisie");
    case GenreDialogue::OuvrirFichier: return QStringLiteral("ouvrir");
    case GenreDialogue::EnregistrerFichier: return QStringLiteral("enregistrer");
    case GenreDialogue::Dossier: return QStringLiteral("dossier");
    case GenreDialogue::Couleur: return QStringLiteral("couleur");
    case GenreDialogue::Police: return QStringLiteral("police");
    case GenreDialogue::Impression: return QStringLiteral("impression");
    case GenreDialogue::Aide: return QStringLiteral("aide");
    }
    return {};
}

// A dialog of that kind shown now, over the window the program's dialogs
// would open it over.
DialogueAffiche Affiche(GenreDialogue genre)
{
    DialogueAffiche d;
    d.genre = genre;
    // The parent window is taken when the dialog is recorded, so it names the window active at
    // that moment.
    d.fenetre = FenetreParente();
    return d;
}

} // namespace

QVector<DialogueAffiche> DialoguesScriptes::journal(GenreDialogue genre) const
{
    QVector<DialogueAffiche> r;
    for (const DialogueAffiche& d : m_journal)
        if (d.genre == genre)
            r.push_back(d);
    return r;
}

const DialogueAffiche& DialoguesScriptes::dernier() const
{
    static const DialogueAffiche aucun;
    // A non-fatal failure only: the caller gets a default entry and the test continues.
    EXPECT_FALSE(m_journal.isEmpty()) << "aucun dialogue n'a été affiché";
    return m_journal.isEmpty() ? aucun : m_journal.back();
}

bool DialoguesScriptes::toutRepondu() const
{
    // True once every scripted answer has been consumed; the journal itself is not checked.
    return m_reponses.isEmpty() && m_saisies.isEmpty() && m_ouvertures.isEmpty() && m_enregistrements.isEmpty()
           && m_dossiers.isEmpty() && m_couleurs.isEmpty() && m_polices.isEmpty() && m_impressions.isEmpty();
}

QString DialoguesScriptes::resume() const
{
    QString r;
    for (const DialogueAffiche& d : m_journal)
        r += QStringLiteral("[%1] %2 | %3\n").arg(nomGenre(d.genre), d.titre, QString(d.texte).replace(QLatin1String("\r\n"), QLatin1String("⏎")));
    return r;
}

void DialoguesScriptes::noterAide(int contexte)
{
    DialogueAffiche d;
    d.genre = GenreDialogue::Aide;
    d.contexteAide = contexte;
    m_journal.push_back(d);
}

Reponse DialoguesScriptes::message(const BoiteMessage& b)
{
    DialogueAffiche d = Affiche(GenreDialogue::Message);
    d.titre = b.titre;
    d.texte = b.texte;
    d.icone = b.icone;
    d.boutons = b.boutons;
    d.legendes = b.legendes;
    d.boutonParDefaut = b.boutonParDefaut;
    d.contexteAide = b.contexteAide;
    const std::optional<Prevue<Reponse>> prevue = prendre(m_reponses);
    d.reponse = prevue ? prevue->reponse : ReponseParDefaut(b);
    // The entry is journaled before the pending action runs, so the action can see this dialog
    // through dernier().
    m_journal.push_back(d);
    if (prevue && prevue->pendant)
        PendantUneBoite(prevue->pendant);
    return d.reponse;
}

std::optional<QString> DialoguesScriptes::saisie(const QString& invite, const QString& titre, const QString& defaut)
{
    return saisieAide(invite, titre, defaut, 0);
}

std::optional<QString> DialoguesScriptes::saisieAide(const QString& invite, const QString& titre,
                                                     const QString& defaut, int contexteAide)
{
    DialogueAffiche d = Affiche(GenreDialogue::Saisie);
    d.titre = titre;
    d.texte = invite;
    d.defaut = defaut;
    d.contexteAide = contexteAide;
    const std::optional<Prevue<std::optional<QString>>> prevue = prendre(m_saisies);
    // Without a scripted answer the input is accepted with its default text; a scripted nullopt is
    // a cancel and leaves the result empty.
    const std::optional<QString> r = prevue ? prevue->reponse : std::optional<QString>(defaut);
    d.annule = !r;
    d.resultat = r.value_or(QString());
    m_journal.push_back(d);
    if (prevue && prevue->pendant)
        PendantUneBoite(prevue->pendant);
    return r;
}

QString DialoguesScriptes::fichier(GenreDialogue genre, QQueue<Prevue<QString>>& file, const FiltreFichiers& f)
{
    DialogueAffiche d = Affiche(genre);
    d.titre = f.titre;
    d.defaut = f.dossier;
    d.nomInitial = f.nomInitial;
    d.filtre = f.filtre;
    const std::optional<Prevue<QString>> prevue = prendre(file);
    d.resultat = prevue ? prevue->reponse : QString();
    // An empty path counts as a cancel, whether it was scripted or came for want of an answer.
    d.annule = d.resultat.isEmpty();
    m_journal.push_back(d);
    if (prevue && prevue->pendant)
        PendantUneBoite(prevue->pendant);
    return d.resultat;
}

QString DialoguesScriptes::ouvrirFichier(const FiltreFichiers& f)
{
    return fichier(GenreDialogue::OuvrirFichier, m_ouvertures, f);
}

QString DialoguesScriptes::enregistrerFichier(const FiltreFichiers& f)
{
    return fichier(GenreDialogue::EnregistrerFichier, m_enregistrements, f);
}

QString DialoguesScriptes::choisirDossier(const QString& titre, const QString& dossier)
{
    FiltreFichiers f;
    f.titre = titre;
    f.dossier = dossier;
    return fichier(GenreDialogue::Dossier, m_dossiers, f);
}

std::optional<qint32> DialoguesScriptes::choisirCouleur(qint32 initiale)
{
    DialogueAffiche d = Affiche(GenreDialogue::Couleur);
    d.defaut = QString::number(initiale);
    // The queue holds optionals: an empty queue and a queued nullopt both cancel, and these kinds
    // have no pending action.
    const std::optional<qint32> r = prendre(m_couleurs).value_or(std::nullopt);
    d.annule = !r;
    d.resultat = r ? QString::number(*r) : QString();
    m_journal.push_back(d);
    return r;
}

std::optional<Police> DialoguesScriptes::choisirPolice(const Police& initiale)
{
    DialogueAffiche d = Affiche(GenreDialogue::Police);
    d.defaut = initiale.nom;
    const std::optional<Police> r = prendre(m_polices).value_or(std::nullopt);
    d.annule = !r;
    d.resultat = r ? r->nom : QString();
    m_journal.push_back(d);
    return r;
}

bool DialoguesScriptes::choisirImpression(ChoixImpression& choix)
{
    DialogueAffiche d = Affiche(GenreDialogue::Impression);
    d.titre = choix.titre;
    const std::optional<ChoixImpression> r = prendre(m_impressions).value_or(std::nullopt);
    d.annule = !r;
    m_journal.push_back(d);
    // On a cancel the caller's choice stays untouched; otherwise it is replaced whole.
    if (!r)
        return false;
    choix = *r;
    return true;
}

void PendantUneBoite(const std::function<void()>& action)
{
    QEventLoop boucle;
    // The action runs from inside a nested event loop, as under a modal box; objects it scheduled
    // with deleteLater are deleted before the loop quits. The capture by reference holds because
    // exec() returns only after quit.
    QTimer::singleShot(0, &boucle, [&] {
        action();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        boucle.quit();
    });
    boucle.exec();
}

// ---- One fresh set per test ----------------------------------------------

namespace {

std::unique_ptr<DialoguesScriptes>& courants()
{
    // Holds the set of the running test, empty between tests.
    static std::unique_ptr<DialoguesScriptes> d;
    return d;
}

void installer()
{
    courants() = std::make_unique<DialoguesScriptes>();
    InstallerDialogues(courants().get());
    InstallerAide([](QObject*, qint32 contexte) {
        // The hook does nothing when no set is installed.
        if (courants())
            courants()->noterAide(contexte);
    });
}

class DialoguesParTest final : public ::testing::EmptyTestEventListener
{
public:
    void OnTestStart(const ::testing::TestInfo&) override { installer(); }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        // The hooks are removed before the set is destroyed, so none of them points at a deleted
        // object.
        InstallerDialogues(nullptr);
        InstallerAide({});
        courants().reset();
    }
};

} // namespace

DialoguesScriptes& DialoguesDuTest()
{
    // Outside a test (a global fixture, say) a set is made on demand.
    if (!courants())
        installer();
    return *courants();
}

// gtest's listener list takes ownership of the listener; only tests that start after this call get
// a fresh set.
void InstallerDialoguesScriptesPourChaqueTest()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new DialoguesParTest);
}
