/*
 * Checks how letter templates are filled with each club's data and printed. The pure functions
 * come first: ValeursDeLaFiche builds the 15 tag/value pairs from a club record and merge options,
 * SommeDue formats amounts, and FusionnerRtf substitutes values into RTF text. The Lettres fixture
 * tests then drive the LRelance window. Recipients are picked in the list, bt[6] merges the shown
 * template for the first picked club, AvAp steps between recipients, and bt[5] prints one letter
 * per picked club. Bureau captures desktop file openings, so they can be checked without launching
 * an application.
 */
#include "EssaisLettres.h"

#include "core/Textes.h"
#include "mail/FusionLettres.h"
#include "platform/Imprimante.h"
#include "support/Pdf.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QLabel>
#include <QPrinter>
#include <QUrl>

namespace {

// Receives the addresses the program hands to the desktop.
class Bureau : public QObject
{
    Q_OBJECT
public:
    // Registering a handler for the file scheme makes QDesktopServices::openUrl call ouvrir with
    // each local file URL instead of the system.
    Bureau() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "ouvrir"); }
    // Unregistering in the destructor keeps the handler from outliving the test that created it.
    ~Bureau() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> ouvertes;
public slots:
    void ouvrir(const QUrl& u) { ouvertes << u; }
};

} // namespace

TEST(FusionLettres, ValeursDesBalises)
{
    FicheClub f;
    f.NomClub = QStringLiteral("AS Béziers");
    f.Divers[FicheClub::Civilite] = QStringLiteral("Mme");
    f.FraisInscription = 12.5f;
    f.Reponse = QStringLiteral("OUI");
    OptionsFusion o;
    o.aujourdhui = QDate(2024, 3, 5);
    o.competition = QStringLiteral("Coupe d'été");
    // Positions in the result are fixed: 0 is the club name, 1 the civility, 7 today's date as
    // dd/MM/yyyy, 11 the competition, 12 the amount due and 14 the reply.
    ValeursBalises v = ValeursDeLaFiche(f, o);
    ASSERT_EQ(v.size(), 15);
    EXPECT_EQ(v[0], std::make_pair(QStringLiteral("<nom du club>"), QStringLiteral("AS Béziers")));
    EXPECT_EQ(v[1].second, QStringLiteral("Mme"));
    EXPECT_EQ(v[7], std::make_pair(QStringLiteral("<date du jour>"), QStringLiteral("05/03/2024")));
    EXPECT_EQ(v[11].second, QStringLiteral("Coupe d'été"));
    // 12.5f becomes "12,5", so the decimal separator is a comma.
    EXPECT_EQ(v[12], std::make_pair(QStringLiteral("<somme due>"), QStringLiteral("12,5")));
    EXPECT_EQ(v[14].second, QStringLiteral("OUI"));

    o.civiliteLongue = true;
    o.dateLongue = true;
    v = ValeursDeLaFiche(f, o);
    EXPECT_EQ(v[1].second, QStringLiteral("Madame"));
    EXPECT_EQ(v[7].second, DateEnLettres(QDate(2024, 3, 5), true));
    // Only exact short forms are expanded: lowercase "mme" and the already long "Monsieur" both
    // give an empty value rather than being kept.
    for (const auto& [titre, long_] : {std::pair{"M", "Monsieur"}, std::pair{"Mlle", "Mademoiselle"},
                                       std::pair{"mme", ""}, std::pair{"Monsieur", ""}}) {
        f.Divers[FicheClub::Civilite] = QString::fromLatin1(titre);
        EXPECT_EQ(ValeursDeLaFiche(f, o)[1].second, QString::fromLatin1(long_)) << titre;
    }

    // Whole amounts get no decimal part, 1234.5 gets no thousands separator, and 0.1f shows as
    // "0,1" without float rounding noise.
    EXPECT_EQ(SommeDue(150), QStringLiteral("150"));
    EXPECT_EQ(SommeDue(0), QStringLiteral("0"));
    EXPECT_EQ(SommeDue(1234.5f), QStringLiteral("1234,5"));
    EXPECT_EQ(SommeDue(0.1f), QStringLiteral("0,1"));
    EXPECT_EQ(BalisesLettres().size(), 15);
}

TEST(FusionLettres, LesValeursSontEchappeesEtNeSeFusionnentPasDeNouveau)
{
    const ValeursBalises v = {{QStringLiteral("<nom du club>"), QStringLiteral("{Club} \\ <ville> é")},
                              {QStringLiteral("<ville>"), QStringLiteral("Lyon")},
                              {QStringLiteral("<adresse>"), QString()}};
    EXPECT_EQ(FusionnerRtf(QStringLiteral("{\\rtf1 <NOM DU CLUB>, <Ville><adresse>. <autre> <ville}"), v),
              QStringLiteral("{\\rtf1 \\{Club\\} \\\\ <ville> \\'e9, Lyon. <autre> <ville}"));
}

TEST_F(Lettres, LaLettreFusionneeClubParClub)
{
    // The first club has a contact and a valid mail; the second has no reply, no contact and a
    // mail without @.
    ecrireClubs(QStringLiteral("Coupe"),
                {{QStringLiteral("TOULOUSE FC"), QStringLiteral("OUI"), QStringLiteral("M"), 150,
                  QStringLiteral("Jean {Dupont}"), QStringLiteral("Toulouse"), QStringLiteral("jd@example.org")},
                 {QStringLiteral("albi"), QString(), QStringLiteral("Mme"), 12.5f, QString(), QStringLiteral("Albi"),
                  QStringLiteral("sans arobase")}});
    ecrireModele(QStringLiteral("Relance.RTF"),
                 QStringLiteral("<civilite> <nom prenom contact>, le club <NOM DU CLUB> de <Ville> doit <somme due> "
                                "euros pour <competition>."));
    LRelance& w = ouvrir();
    choisir(QStringLiteral("Relance"));
    cliquerLigne(1);
    cliquerLigne(2);
    // The list is shown in this order, so recipient 1 is albi and recipient 2 is TOULOUSE FC.
    ASSERT_EQ(clubs(), (QStringList{"albi", "TOULOUSE FC"}));

    cliquer(w.bt[6]);
    EXPECT_TRUE(w.LettreFusionnee);
    EXPECT_EQ(w.DestinataireCourant, 1);
    // The empty contact removes its tag but keeps the space around it, hence "Mme , ";
    // DestinataireCourant counts from 1.
    EXPECT_EQ(w.tx->texte(), QStringLiteral("Mme , le club albi de Albi doit 12,5 euros pour Coupe."));
    // LbNom is the club name with only its first letter capitalised, then "/" and the competition;
    // "TOULOUSE FC" later shows as "Toulouse fc/Coupe".
    EXPECT_EQ(w.LbNom->text(), QStringLiteral("Albi/Coupe"));
    // A mail without @ is not shown, and MailO is displayed instead of Mail.
    EXPECT_EQ(w.LbMail->text(), QString());
    EXPECT_TRUE(w.MailO->isVisible());
    // The merge button is disabled once a letter is merged, while Next is enabled.
    EXPECT_FALSE(w.bt[6]->isEnabled());
    EXPECT_TRUE(w.AvAp[1]->isEnabled());

    // Ticking long civility re-merges the current letter at once.
    w.ChkD[1]->click();
    EXPECT_EQ(w.tx->texte(), QStringLiteral("Madame , le club albi de Albi doit 12,5 euros pour Coupe."));
    cliquer(w.AvAp[1]);
    EXPECT_EQ(w.DestinataireCourant, 2);
    // The contact's braces come back exactly as typed, so escaping them in the merged RTF loses
    // nothing.
    EXPECT_EQ(w.tx->texte(),
              QStringLiteral("Monsieur Jean {Dupont}, le club TOULOUSE FC de Toulouse doit 150 euros pour Coupe."));
    EXPECT_EQ(w.LbNom->text(), QStringLiteral("Toulouse fc/Coupe"));
    EXPECT_EQ(w.LbMail->text(), QStringLiteral("jd@example.org"));
    EXPECT_TRUE(w.Mail->isVisible());
    EXPECT_TRUE(w.Mail->isEnabled());
    // Next on the last recipient keeps its letter.
    cliquer(w.AvAp[1]);
    EXPECT_EQ(w.DestinataireCourant, 2);
    EXPECT_TRUE(w.tx->texte().startsWith(QStringLiteral("Monsieur Jean")));
    cliquer(w.AvAp[0]);
    EXPECT_EQ(w.DestinataireCourant, 1);
    EXPECT_TRUE(w.tx->texte().startsWith(QStringLiteral("Madame ,")));

    // A merged letter is never saved over its template.
    const QByteArray modele = lire(mailing(QStringLiteral("Relance.RTF")));
    cliquer(w.bt[1]);
    EXPECT_EQ(lire(mailing(QStringLiteral("Relance.RTF"))), modele);
    EXPECT_FALSE(w.LettreFusionnee);
    EXPECT_TRUE(w.tx->texte().startsWith(QStringLiteral("<civilite>")));
}

TEST_F(Lettres, TroisDestinatairesImprimentTroisLettresEnUnTravail)
{
    ecrireClubs(QStringLiteral("Coupe"),
                {{QStringLiteral("A")}, {QStringLiteral("B")}, {QStringLiteral("C")}, {QStringLiteral("D")}});
    ecrireModele(QStringLiteral("Relance.RTF"), QStringLiteral("Bonjour <nom du club>"));
    LRelance& w = ouvrir();
    choisir(QStringLiteral("Relance"));
    // Rows 1, 3 and 4 pick A, C and D, so three letters print and D's is the last one shown.
    for (int r : {1, 3, 4})
        cliquerLigne(r);
    // No printer: the pages go to the PDF file the user names.
    const QString pdf = dossier.fichier(QStringLiteral("lettres.pdf"));
    QPrinter& imprimante = ImprimanteCourante();
    imprimante.setOutputFormat(QPrinter::PdfFormat);
    // An empty output name makes the program ask where to save the PDF.
    imprimante.setOutputFileName(QString());

    // The template is shown with its tags: the question, then the count.
    d().prevoirReponses({Reponse::Oui, Reponse::Ok});
    d().prevoirImpression(ChoixImpression{});
    d().prevoirEnregistrement(pdf);
    cliquer(w.bt[5]);
    // After the job the printer's output name is empty again, so the next print asks for a file
    // anew.
    EXPECT_EQ(imprimante.outputFileName(), QString());
    EXPECT_EQ(d().dernier().genre, GenreDialogue::EnregistrerFichier);
    const QStringList m = messages();
    ASSERT_EQ(m.size(), 2);
    EXPECT_TRUE(m[0].startsWith(QStringLiteral("Attention, il semble que la marque des balises")));
    // The tag warning defaults to its second button.
    EXPECT_EQ(d().journal(GenreDialogue::Message)[0].boutonParDefaut, 1);
    EXPECT_EQ(m[1], QStringLiteral("Il y a 3 fiche(s) à imprimer.") + CRLF + CRLF
                        + QStringLiteral("Cliquez sur \"OK\" pour lancer l'impression"));
    // Three pages in one file means one page per letter in a single job.
    EXPECT_EQ(NombrePagesPdf(pdf), 3);
    EXPECT_EQ(w.tx->texte(), QStringLiteral("Bonjour D"));
    // After printing, the editor keeps the last merged letter, but no recipient is current.
    EXPECT_EQ(w.DestinataireCourant, 0);

    // Cancelled at the count or at the printer: nothing printed.
    QFile::remove(pdf);
    // With one planned answer per run, Annuler stops the first run at the count, and the second,
    // answered Ok, has no ChoixImpression planned.
    d().prevoirReponses({Reponse::Annuler});
    cliquer(w.bt[5]);
    d().prevoirReponses({Reponse::Ok});
    cliquer(w.bt[5]);   // the printer dialog is cancelled
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(Lettres, RienAImprimerEtLeTraitementDeTexte)
{
    LRelance& w = ouvrir();
    Bureau bureau;
    // With no template shown, printing and opening in the word processor each report a message and
    // open nothing.
    cliquer(w.bt[5]);
    cliquer(w.xpButton1);
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("Il n'y a rien à imprimer ou une erreur empêche le processus de "
                                                      "se poursuivre."),
                                       QStringLiteral("Aucun fichier n'est actuellement affiché.")}));
    EXPECT_EQ(d().dernier().icone, Icone::Critique);

    ecrireModele(QStringLiteral("Relance.RTF"), QStringLiteral("Texte"));
    // Rempl_Modeles reloads the list, so the template written after opening appears.
    w.Rempl_Modeles();
    choisir(QStringLiteral("Relance"));
    taper(QStringLiteral("non enregistré "));
    d().viderJournal();
    // Printing with a template shown but no recipient picked gives a separate warning.
    cliquer(w.bt[5]);
    EXPECT_EQ(d().dernier().texte, QStringLiteral("Attention !!") + CRLF + CRLF
                                       + QStringLiteral("Aucun élément n'est sélectionné dans la liste des destinataires."));
    // The word processor receives the saved file's URL, not the unsaved edit, and the editor keeps
    // the typed text.
    cliquer(w.xpButton1);
    ASSERT_EQ(bureau.ouvertes.size(), 1);
    EXPECT_EQ(bureau.ouvertes[0], QUrl::fromLocalFile(mailing(QStringLiteral("Relance.RTF"))));
    EXPECT_TRUE(w.tx->texte().startsWith(QStringLiteral("non enregistré ")));
}

#include "test_fusion.moc"
