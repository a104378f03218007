#pragma once

// Dialogs for tests: the answers are queued in advance, and everything
// shown is noted in a log the test reads back.
//
//     DialoguesScriptes& d = DialoguesDuTest();   // fresh for every test
//     d.prevoirReponse(Reponse::Non);
//     d.prevoirSaisie("3");
//     ... run the code ...
//     ASSERT_EQ(d.nombre(GenreDialogue::Message), 1);
//     EXPECT_EQ(d.dernier().texte, "...");
//
// An answer (of a box, an input box or a file dialog) may carry an action
// run while the dialog is open, inside an event loop of its own as a real
// dialog runs one (what the action deletes later is deleted before the
// dialog answers):
//
//     d.prevoirReponse(Reponse::Ok, [&] { grille.quitterEdition(false); });
//
// A box without a queued answer answers its default button (and is logged);
// an input box without one answers OK with its default text; file, folder,
// colour, font and printer dialogs without one are cancelled.

#include "core/Dialogues.h"

#include <QPointer>
#include <QQueue>
#include <QString>
#include <QVector>
#include <QWidget>

#include <functional>
#include <optional>

enum class GenreDialogue { Message, Saisie, OuvrirFichier, EnregistrerFichier, Dossier, Couleur, Police,
                           Impression, Aide };

// One dialog as it was shown, and what it answered.
struct DialogueAffiche
{
    GenreDialogue genre = GenreDialogue::Message;
    QString titre;
    QString texte;                 // the box's text, the input box's prompt
    Icone icone = Icone::Aucune;
    Boutons boutons = Boutons::Ok;
    QStringList legendes;          // message box: the captions given in place of the usual ones
    int boutonParDefaut = 0;
    int contexteAide = 0;          // the topic of its Help button, or of a help request
    QString defaut;                // input box: default answer; file dialogs: folder
    QString nomInitial;            // file dialogs: name proposed
    QString filtre;                // file dialogs: filter
    Reponse reponse = Reponse::Ok; // message box: the answer given
    QString resultat;              // input box, file and folder dialogs: the answer given
    bool annule = false;           // cancelled (input box, file, folder, colour, font, printer)
    // The window it opened over, as the program's own dialogs take it
    // (none: no window of the program); its screen is where it showed.
    QPointer<QWidget> fenetre;
};

class DialoguesScriptes final : public Dialogues
{
public:
    // ---- Answers given in advance, each used once, in order -------------
    void prevoirReponse(Reponse r) { m_reponses.enqueue({r, {}}); }
    // `pendant` runs while the box is open, before it answers r.
    void prevoirReponse(Reponse r, std::function<void()> pendant) { m_reponses.enqueue({r, std::move(pendant)}); }
    void prevoirReponses(std::initializer_list<Reponse> r) { for (Reponse x : r) m_reponses.enqueue({x, {}}); }
    void prevoirSaisie(const QString& texte) { m_saisies.enqueue({texte, {}}); }
    // `pendant` runs while the input box is open, before it answers.
    void prevoirSaisie(const QString& texte, std::function<void()> pendant)
    {
        m_saisies.enqueue({texte, std::move(pendant)});
    }
    void prevoirAnnulationSaisie() { m_saisies.enqueue({std::nullopt, {}}); }
    void prevoirOuverture(const QString& chemin) { m_ouvertures.enqueue({chemin, {}}); }        // "" = cancel
    void prevoirEnregistrement(const QString& chemin) { m_enregistrements.enqueue({chemin, {}}); } // "" = cancel
    // `pendant` runs while the file dialog is open, before it answers.
    void prevoirOuverture(const QString& chemin, std::function<void()> pendant)
    {
        m_ouvertures.enqueue({chemin, std::move(pendant)});
    }
    void prevoirEnregistrement(const QString& chemin, std::function<void()> pendant)
    {
        m_enregistrements.enqueue({chemin, std::move(pendant)});
    }
    void prevoirDossier(const QString& chemin) { m_dossiers.enqueue({chemin, {}}); }            // "" = cancel
    void prevoirCouleur(std::optional<qint32> c) { m_couleurs.enqueue(c); }
    void prevoirPolice(std::optional<Police> p) { m_polices.enqueue(p); }
    // nullopt cancels; a choice accepts the dialog with it.
    void prevoirImpression(std::optional<ChoixImpression> c) { m_impressions.enqueue(c); }

    // ---- What was shown ---------------------------------------------------
    const QVector<DialogueAffiche>& journal() const { return m_journal; }
    QVector<DialogueAffiche> journal(GenreDialogue genre) const;
    int nombre(GenreDialogue genre) const { return static_cast<int>(journal(genre).size()); }
    // The last dialog of the log (of any kind); fails the test when none.
    const DialogueAffiche& dernier() const;
    int bips() const { return m_bips; }
    // True when every queued answer has been used.
    bool toutRepondu() const;
    // The log in readable form, for failure messages.
    QString resume() const;
    void viderJournal() { m_journal.clear(); m_bips = 0; }

    // A help request (noted in the log as GenreDialogue::Aide).
    void noterAide(int contexte);

    // ---- Dialogues --------------------------------------------------------
    Reponse message(const BoiteMessage& boite) override;
    std::optional<QString> saisie(const QString& invite, const QString& titre, const QString& defaut) override;
    std::optional<QString> saisieAide(const QString& invite, const QString& titre, const QString& defaut,
                                      int contexteAide) override;
    QString ouvrirFichier(const FiltreFichiers& f) override;
    QString enregistrerFichier(const FiltreFichiers& f) override;
    QString choisirDossier(const QString& titre, const QString& dossier) override;
    std::optional<qint32> choisirCouleur(qint32 initiale) override;
    std::optional<Police> choisirPolice(const Police& initiale) override;
    bool choisirImpression(ChoixImpression& choix) override;
    void bip() override { ++m_bips; }

private:
    template <class T> struct Prevue
    {
        T reponse;
        std::function<void()> pendant;
    };

    QString fichier(GenreDialogue genre, QQueue<Prevue<QString>>& file, const FiltreFichiers& f);

    QQueue<Prevue<Reponse>> m_reponses;
    QQueue<Prevue<std::optional<QString>>> m_saisies;
    QQueue<Prevue<QString>> m_ouvertures;
    QQueue<Prevue<QString>> m_enregistrements;
    QQueue<Prevue<QString>> m_dossiers;
    QQueue<std::optional<qint32>> m_couleurs;
    QQueue<std::optional<Police>> m_polices;
    QQueue<std::optional<ChoixImpression>> m_impressions;
    QVector<DialogueAffiche> m_journal;
    int m_bips = 0;
};

// Runs `action` inside an event loop of its own, as while a box is open:
// pending events are delivered, and what the action deletes later
// (deleteLater) is deleted before it returns.
void PendantUneBoite(const std::function<void()>& action);

// The scripted dialogs of the running test. A fresh one is installed before
// every test (with a help hook that notes the requests) and removed after it.
DialoguesScriptes& DialoguesDuTest();

// Called once by the tests' main: installs fresh scripted dialogs around
// every test.
void InstallerDialoguesScriptesPourChaqueTest();
