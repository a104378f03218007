// The stopwatch window as a user drives it: opened from the match grid,
// its settings file, the set duration, the end of time and its sound, the
// keys from any screen, its formats and its closing.

#include "live/Chrono.h"
#include "live/ReglagesChrono.h"

#include "core/Gardes.h"
#include "matchgrid/EssaiJx.h"
#include "platform/Ecrans.h"
#include "platform/Son.h"
#include "support/AutreProcessus.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

// A sound player that notes what it was asked.
class SonEssai final : public LecteurSon
{
public:
    // Each call made to the player is logged here in order, with only the file name of the path
    // kept, so the tests can compare whole sequences such as "boucle SOUND16.WAV".
    QStringList appels;
    // Set only by a loop and cleared only by arreter. A single play never sets it, so enCours
    // stays false after jouerUneFois.
    bool joue = false;

    void jouerEnBoucle(const QString& chemin) override
    {
        appels << QStringLiteral("boucle ") + QFileInfo(chemin).fileName();
        joue = true;
    }
    // Refuses, and logs "refusé", while a loop is playing, so a test can see that a single play
    // never starts over a sound already looping.
    bool jouerUneFois(const QString& chemin) override
    {
        if (joue) {
            appels << QStringLiteral("refusé");
            return false;
        }
        appels << QStringLiteral("une fois ") + QFileInfo(chemin).fileName();
        return true;
    }
    void arreter() override
    {
        appels << QStringLiteral("arrêt");
        joue = false;
    }
    bool enCours() const override { return joue; }
};

// Every stopwatch test starts from a competition built by creer with the grid not yet shown. The
// clock is the test's own, and the sound player only logs its calls.
class EcranChrono : public EcranJx
{
protected:
    SonEssai son;
    // The time in milliseconds that the stopwatch's clock returns. Tests move it forward by hand,
    // so the elapsed time is exact; for example, 50000 plus 4900 reads 4.9 s after a start.
    qint64 maintenant = 50000;

    void SetUp() override
    {
        // The logging player and the clock lambda are installed before any window opens, so the
        // stopwatch created later picks them up.
        InstallerLecteurSon(&son);
        InstallerTouchesChrono();
        InstallerChronometre([this] { return maintenant; });
        creer(1, 2, 4);
    }

    void TearDown() override
    {
        // Deleting the stopwatch directly, with no close, avoids the confirmation question asked
        // when it runs. The factories are then emptied so the next test starts without a
        // stopwatch.
        delete ChronometreExistant();
        InstallerEcran(QStringLiteral("Chrono"), {});
        InstallerChrono({});
        // The player is uninstalled with nullptr, since son is a member of this fixture and goes
        // away with it.
        InstallerLecteurSon(nullptr);
        EcranJx::TearDown();
    }

    // The settings file sits at the competition root. Several tests write it before the window
    // opens, or read its bytes back after a change.
    QString cheminReglages() const { return c->racine() + QStringLiteral("/Chrono.XKV"); }

    // The match grid shown, then its stopwatch button.
    Chrono& ouvrirChrono()
    {
        // Some tests open the grid themselves before this, for example to lock the competition. It
        // is opened here only when it is not shown yet.
        if (!ecran)
            ouvrir();
        EXPECT_TRUE(ecran->Bt[30]->isEnabled());
        ecran->Bt[30]->click();
        // The window is taken from ChronometreExistant rather than built here, so a second call
        // returns the same window for as long as it is not deleted.
        Chrono* chrono = ChronometreExistant();
        EXPECT_NE(chrono, nullptr);
        return *chrono;
    }

    void avancer(Chrono& ch, qint64 ms)
    {
        // The clock moves first and the engine ticks once after it. The display is then refreshed
        // at the new time with no real timer involved.
        maintenant += ms;
        ch.moteur().tic();
    }

    // Types a duration into the masked cell as a keyboard does.
    void taperDuree(Chrono& ch, const QString& chiffres)
    {
        // Home puts the cursor on the first place of the mask, so "013512" fills the cell as
        // "01:35:12". Return then commits the value as a user would.
        ch.Duree->setFocus();
        QTest::keyClick(ch.Duree, Qt::Key_Home);
        for (QChar c : chiffres)
            QTest::keyClick(ch.Duree, c.toLatin1());
        QTest::keyClick(ch.Duree, Qt::Key_Return);
    }

    // A key pressed and released with its modifiers, each modifier pressed
    // and released on its own around it.
    void touche(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // Control is always pressed before Shift and released after it, whichever order the flags
        // came in.
        QVector<Qt::Key> mods;
        if (m & Qt::ControlModifier)
            mods << Qt::Key_Control;
        if (m & Qt::ShiftModifier)
            mods << Qt::Key_Shift;
        Qt::KeyboardModifiers tenus;
        for (Qt::Key mod : mods) {
            // Each press carries only the modifiers already held. For Ctrl+Shift+F10: Control with
            // none, Shift with Control, F10 with both, Shift released with Control, Control
            // released with none.
            QTest::keyPress(w, mod, tenus);
            tenus |= mod == Qt::Key_Control ? Qt::ControlModifier : Qt::ShiftModifier;
        }
        QTest::keyPress(w, k, m);
        QTest::keyRelease(w, k, m);
        for (auto i = mods.rbegin(); i != mods.rend(); ++i) {
            tenus &= ~(*i == Qt::Key_Control ? Qt::ControlModifier : Qt::ShiftModifier);
            QTest::keyRelease(w, *i, tenus);
        }
    }

    // Read from disk rather than from memory, so the checks prove that a value was written and not
    // merely held.
    Parametres parametresSurDisque() const { return c->parametresSurDisque(); }
};

// Builds the expected bytes of a slice of the settings file. Each int is cut to a char.
QByteArray Octets(std::initializer_list<int> o)
{
    QByteArray b;
    for (int x : o)
        b.append(static_cast<char>(x));
    return b;
}

} // namespace

TEST_F(EcranChrono, SansFichierDeReglagesLOuvertureLeCreeAvecSesValeursParDefaut)
{
    // Precondition: the competition has no settings file, so opening must create one.
    ASSERT_FALSE(QFileInfo::exists(cheminReglages()));
    Chrono& ch = ouvrirChrono();
    EXPECT_TRUE(ChronoCharge);
    EXPECT_TRUE(ChronoVisible);
    EXPECT_TRUE(ch.isVisible());
    EXPECT_TRUE(ch.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(ch.windowFlags().testFlag(Qt::FramelessWindowHint));

    const QByteArray f = LireFichierJx(cheminReglages());
    // The record is 366 bytes. A shorter or longer file is handled as damaged, as the next two
    // tests show.
    ASSERT_EQ(f.size(), 366);
    EXPECT_EQ(f.mid(8, 6), Octets({0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(f.mid(214, 12), Octets({0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00}));
    // The sound path takes 200 bytes from offset 14, in Windows-1252, padded with spaces;
    // trimmed() drops that padding.
    EXPECT_EQ(DepuisWindows1252(f.mid(14, 200)).trimmed(), c->racine() + "/SOUND16.WAV");
    // Everything from offset 226 to the end is spaces: 226 + 140 = 366.
    EXPECT_EQ(f.mid(226), QByteArray(140, ' '));
    EXPECT_EQ(ch.LbSon->text(), "SOUND16.WAV");
    // Centred, 100 twips above the middle, in the normal format.
    ReglagesChrono r;
    // The record is decoded back so the stored place in twips can be checked against the window's
    // place in pixels.
    DecoderEnregistrement(r, f);
    const QRect place = ch.screen()->availableGeometry();
    // Half the available width minus 2300, which is half of the 4600-twip width checked below. The
    // tolerance of 1 covers rounding in the pixel-to-twip conversion.
    EXPECT_NEAR(r.Gauche, PixelsVersTwips(place.width(), ch.logicalDpiX()) / 2 - 2300, 1);
    // Half the height minus 650, which is half of 1300, and minus a further 100 twips.
    EXPECT_NEAR(r.Haut, PixelsVersTwips(place.height(), ch.logicalDpiY()) / 2 - 650 - 100, 1);
    EXPECT_EQ(ch.pos(), QPoint(TwipsVersPixels(r.Gauche, ch.logicalDpiX()), TwipsVersPixels(r.Haut, ch.logicalDpiY())));
    EXPECT_EQ(ch.size(), QSize(TwipsVersPixels(4600, ch.logicalDpiX()), TwipsVersPixels(1300, ch.logicalDpiY())));
    // Tenths and hours shown.
    EXPECT_EQ(ch.lblElapsed->text(), "00:00:00.0");
    EXPECT_EQ(ch.cmdStartStop->text(), "Départ");
    EXPECT_FALSE(ch.cmdReset->isEnabled());
    EXPECT_EQ(ch.LbDu->text(), "00:00:00");
    // The print button waits for the printing screens.
    EXPECT_FALSE(ch.BtI->isEnabled());

    // A second click shows the same window.
    ecran->Bt[30]->click();
    // No second window is created while the first one exists.
    EXPECT_EQ(ChronometreExistant(), &ch);
}

TEST_F(EcranChrono, UnFichierDeReglagesNonVideEstLuTelQuel)
{
    ReglagesChrono r;
    r.Haut = 300;
    r.Gauche = 450;
    r.FichierSon = "/sons/fin.wav";
    r.ModeSon = 2;
    r.Options = {0, 1, 0, 0};
    r.SonFin = 0;
    // The file is written before the window opens, so every value shown below comes from reading
    // it.
    EcrireFichierJx(cheminReglages(), EncoderEnregistrement(r));
    Chrono& ch = ouvrirChrono();
    // Only the file name of the stored path is shown, not its folders.
    EXPECT_EQ(ch.LbSon->text(), "fin.wav");
    EXPECT_TRUE(ch.OpB[2]->isChecked());
    EXPECT_TRUE(ch.OpS[1]->isChecked());
    EXPECT_TRUE(ch.Opf[1]->isChecked());   // ArretFin 0
    EXPECT_EQ(ch.lblElapsed->text(), "00:00.00");   // hundredths, no hours
    // The seconds choice is greyed out while hundredths are shown; the options test shows the same
    // with ChkCent.
    EXPECT_FALSE(ch.ChkS->isEnabled());
    EXPECT_EQ(ch.pos(), QPoint(TwipsVersPixels(450, ch.logicalDpiX()), TwipsVersPixels(300, ch.logicalDpiY())));
}

TEST_F(EcranChrono, UnFichierDeReglagesCoupeEstSignaleEtRemisParDefaut)
{
    ReglagesChrono r;
    r.FichierSon = "/sons/fin.wav";
    r.ModeSon = 2;
    // A first writing stopped short (a full disk): never read as a record.
    EcrireFichierJx(cheminReglages(), EncoderEnregistrement(r).left(300));
    DialoguesDuTest().viderJournal();
    Chrono& ch = ouvrirChrono();
    // At least one message is required, and the first must name the damaged file.
    ASSERT_GE(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    EXPECT_TRUE(DialoguesDuTest().journal(GenreDialogue::Message)[0].texte.startsWith(
        "Le fichier \"Chrono.XKV\" du dossier du programme est endommagé"));
    EXPECT_EQ(ch.LbSon->text(), "SOUND16.WAV");
    // The file is rewritten whole with the defaults, back to 366 bytes.
    EXPECT_EQ(LireFichierJx(cheminReglages()).size(), 366);
}

TEST_F(EcranChrono, UnFichierDeReglagesTropLongEstRefuseEtRemisParDefaut)
{
    ReglagesChrono r;
    r.FichierSon = "/sons/fin.wav";
    // One record and more: no settings file of the stopwatch.
    EcrireFichierJx(cheminReglages(), EncoderEnregistrement(r) + QByteArray(5000, 'x'));
    DialoguesDuTest().viderJournal();
    Chrono& ch = ouvrirChrono();
    // Exactly one message; on failure the summary of every dialog shown is printed.
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1) << DialoguesDuTest().resume().toStdString();
    EXPECT_TRUE(DialoguesDuTest().dernier().texte.startsWith(
        "Le fichier \"Chrono.XKV\" du dossier du programme n'est pas un fichier de réglages : il est plus long que "
        "ses 366 octets."));
    EXPECT_EQ(ch.LbSon->text(), "SOUND16.WAV");
    EXPECT_EQ(LireFichierJx(cheminReglages()).size(), 366);
}

// A settings file that cannot be read at all is said once: the window
// works on the defaults, and the changes made in it write nothing and say
// nothing more (no error about a file that was never opened).
TEST_F(EcranChrono, DesReglagesIllisiblesSontDitsUneSeuleFois)
{
    // The link's target, which is a valid defaults record.
    const QString ailleurs = c->racine() + QStringLiteral("/AutresReglages");
    const struct
    {
        const char* cas;
        std::function<bool(const QString&)> faire;
        const char* raison;
    } cas[] = {
        {"dossier", [](const QString& f) { return QDir().mkdir(f); }, "c'est un dossier"},
        {"lien", [&](const QString& f) { return QFile::link(ailleurs, f); }, "c'est un lien symbolique"},
    };
    // Because the target is valid, the refusal in the link case comes from the path being a link,
    // not from its content.
    EcrireFichierJx(ailleurs, EncoderEnregistrement(ReglagesChronoParDefaut(QSize(20000, 15000))));
    for (const auto& x : cas) {
        // Drops the window from the previous case, so each case opens a fresh one that must read
        // the file itself.
        delete ChronometreExistant();
        ASSERT_TRUE(x.faire(cheminReglages())) << x.cas;
        DialoguesDuTest().viderJournal();
        Chrono& ch = ouvrirChrono();
        const QVector<DialogueAffiche> boites = DialoguesDuTest().journal(GenreDialogue::Message);
        ASSERT_EQ(boites.size(), 1) << x.cas << DialoguesDuTest().resume().toStdString();
        EXPECT_TRUE(boites[0].texte.startsWith(
            "Les réglages du chronomètre n'ont pas pu être lus.\r\nCeux par défaut sont utilisés ; ils ne seront pas "
            "enregistrés.\r\n\r\nErreur n° "))
            << boites[0].texte.toStdString();
        EXPECT_TRUE(boites[0].texte.contains(QString::fromUtf8(x.raison))) << boites[0].texte.toStdString();
        EXPECT_EQ(ch.LbSon->text(), "SOUND16.WAV") << x.cas;
        EXPECT_TRUE(ch.Opf[0]->isChecked()) << x.cas;
        // Options changed: nothing said, nothing written.
        ch.cmdExit->click();
        // Changing these options would normally write the file. Here the message count stays at 1
        // and the link's target stays byte for byte as written.
        QTest::mouseClick(ch.OpS[1], Qt::LeftButton);
        QTest::mouseClick(ch.OpB[1], Qt::LeftButton);
        QTest::mouseClick(ch.ChkCent, Qt::LeftButton);
        EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1) << DialoguesDuTest().resume().toStdString();
        // The ChkCent click switched to hundredths while hours stay shown.
        EXPECT_EQ(ch.lblElapsed->text(), "00:00:00.00") << x.cas;
        EXPECT_EQ(LireFichierJx(ailleurs), EncoderEnregistrement(ReglagesChronoParDefaut(QSize(20000, 15000))));
        delete ChronometreExistant();
        // Both removals are tried because the path is a link in one case and a directory in the
        // other; the call that does not fit just fails.
        QFile::remove(cheminReglages());
        QDir().rmdir(cheminReglages());
    }
}

// A damaged picture is said once in the run, not once a window: the
// stopwatch shows "main.Ico" on its three move handles, and is opened three
// times.
TEST_F(EcranChrono, UneImageAbimeeEstDiteUneSeuleFois)
{
    const QString main = c->racine() + QStringLiteral("/images/main.ico");
    // An 11-byte file that cannot be read as the picture.
    EcrireFichierJx(main, QByteArray("\0\0\2\0\1\0abime", 11));
    DialoguesDuTest().viderJournal();
    for (int i = 0; i < 3; ++i) {
        Chrono& ch = ouvrirChrono();
        QPointer<Chrono> ferme(&ch);
        // Btim closes the stopwatch without a question, since it is not running.
        QTest::mouseClick(ch.Btim, Qt::LeftButton);
        // Runs the pending deferred deletion so the window is really gone and the next loop builds
        // a new one, which loads the picture again.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(ferme.isNull());
    }
    const QVector<DialogueAffiche> boites = DialoguesDuTest().journal(GenreDialogue::Message);
    ASSERT_EQ(boites.size(), 1) << DialoguesDuTest().resume().toStdString();
    EXPECT_EQ(boites[0].titre, "Image non touvée.");
    EXPECT_TRUE(boites[0].texte.startsWith(main + "\r\nn'a pas été trouvée ou n'est pas conforme.")) << boites[0].texte.toStdString();
}

TEST_F(EcranChrono, LaDureeTapeeEstEnregistreeEtDecomptee)
{
    Chrono& ch = ouvrirChrono();
    taperDuree(ch, "013512");
    // Six digits give hours, minutes and seconds two by two.
    EXPECT_EQ(ch.G1->texte(2, 1), "01:35:12");
    EXPECT_EQ(parametresSurDisque().texte(Parametres::DureeMatch), "01:35:12");
    // 1 h 35 min 12 s = 3600000 + 2100000 + 12000 = 5712000 ms.
    EXPECT_EQ(ch.moteur().dureeMs(), 5712000);
    EXPECT_EQ(ch.LbDu->text(), "01:35:12");
    EXPECT_TRUE(ch.ChoixSon->isEnabled());

    // "00:95:12" is 95 min 12 s = 5700000 + 12000 = 5712000 ms. The engine accepts minutes above
    // 59, and the parameters keep the text as typed.
    taperDuree(ch, "009512");
    EXPECT_EQ(ch.moteur().dureeMs(), 5712000);
    EXPECT_EQ(parametresSurDisque().texte(Parametres::DureeMatch), "00:95:12");

    // "Suppr" puts the duration back to zero: no countdown, never an end.
    ch.Duree->setFocus();
    QTest::keyClick(ch.Duree, Qt::Key_Delete);
    EXPECT_EQ(ch.G1->texte(2, 1), "00:00:00");
    EXPECT_EQ(parametresSurDisque().texte(Parametres::DureeMatch), "00:00:00");
    // Choosing a sound needs a duration, so the button is disabled again at zero.
    EXPECT_FALSE(ch.ChoixSon->isEnabled());
    ch.cmdStartStop->click();
    // Twenty hours with no duration: still running, and the countdown stays at zero.
    avancer(ch, 20 * 3600 * 1000);
    EXPECT_EQ(ch.cmdStartStop->text(), "Pause");
    EXPECT_EQ(ch.LbREb->text(), "00:00:00.0");

    // A duration the engine cannot read counts as none and is stored so,
    // while the cell shows what was typed.
    ch.Duree->setText("  :12:00");
    // The displayed text is stored and LaDuree is called directly. This puts into the duration a
    // value that the engine cannot read, with no mask in the way.
    ch.G1->definirTexte(2, 1, ch.Duree->displayText());
    ch.LaDuree();
    EXPECT_EQ(ch.moteur().dureeMs(), 0);
    EXPECT_EQ(parametresSurDisque().texte(Parametres::DureeMatch), "00:00:00");
    EXPECT_EQ(ch.LbDu->text(), "  :12:00");
}

// A locked competition: the stopwatch opens and counts the duration typed,
// which no file keeps and no question interrupts.
TEST_F(EcranChrono, UneCompetitionVerrouilleeGardeLaDureeEnMemoire)
{
    c->parametres([](Parametres& p) { p.fixerTexte(Parametres::DureeMatch, ""); });
    ouvrir();
    // The lock is taken after the grid opens and released at the end, so TearDown finds the
    // competition unlocked.
    ASSERT_TRUE(ChangerVerrouillage(true));
    // A snapshot of every competition file. The comparison below must find no difference at all
    // after the duration is typed.
    const auto avant = InstantaneCompetition(c->dossier());
    DialoguesDuTest().viderJournal();
    Chrono& ch = ouvrirChrono();
    taperDuree(ch, "004500");
    EXPECT_EQ(ch.moteur().dureeMs(), 45 * 60000);
    EXPECT_EQ(ch.LbDu->text(), "00:45:00");
    EXPECT_EQ(DifferencesInstantanes(avant, InstantaneCompetition(c->dossier())), QStringList());
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0) << DialoguesDuTest().resume().toStdString();
    ASSERT_TRUE(ChangerVerrouillage(false));
}

TEST_F(EcranChrono, LaDureeDeLaCompetitionEstRepriseALOuverture)
{
    // The parameter is set before the grid and the stopwatch open, so the value can only come from
    // reading it at opening.
    c->parametres([](Parametres& p) { p.fixerTexte(Parametres::DureeMatch, "00:45:00"); });
    Chrono& ch = ouvrirChrono();
    EXPECT_EQ(ch.Duree->text(), "00:45:00");
    EXPECT_EQ(ch.moteur().dureeMs(), 45 * 60000);
    EXPECT_EQ(ch.LbDu->text(), "00:45:00");
}

TEST_F(EcranChrono, FinDuDelaiAvecArretEtSon)
{
    Chrono& ch = ouvrirChrono();
    taperDuree(ch, "000005");
    // Opf[0] asks for a stop at the end, which the default sound requires.
    ch.Opf[0]->click();
    ch.cmdStartStop->click();
    avancer(ch, 4900);
    EXPECT_EQ(ch.cmdStartStop->text(), "Pause");
    // 4900 + 100 = 5000 ms reaches the 5 s duration exactly, so the end happens on this tick and
    // not before.
    avancer(ch, 100);
    EXPECT_EQ(ch.cmdStartStop->text(), "Fin");
    EXPECT_FALSE(ch.cmdStartStop->isEnabled());
    EXPECT_TRUE(ch.cmdReset->isEnabled());
    EXPECT_EQ(ch.LbREb->text(), "00:00:00.0");
    EXPECT_FALSE(ch.Moins->isVisible());
    // The default sound loops until its button stops it.
    EXPECT_EQ(son.appels, QStringList({"boucle SOUND16.WAV"}));
    EXPECT_TRUE(ch.bt->isVisible());
    EXPECT_FALSE(ch.Aid->isVisible());
    ch.bt->click();
    EXPECT_FALSE(ch.bt->isVisible());
    EXPECT_TRUE(ch.Aid->isVisible());
    EXPECT_FALSE(son.joue);

    ch.cmdReset->click();
    EXPECT_EQ(ch.cmdStartStop->text(), "Départ");
    EXPECT_TRUE(ch.cmdStartStop->isEnabled());
    EXPECT_EQ(ch.lblElapsed->text(), "00:00:00.0");
}

TEST_F(EcranChrono, SansArretLeReboursRepartDerriereUnMoinsRouge)
{
    Chrono& ch = ouvrirChrono();
    taperDuree(ch, "000005");
    // Opf[1], with no stop at the end, greys out the sound choices.
    ch.Opf[1]->click();
    // The sound needs a stop at the end.
    EXPECT_FALSE(ch.OpS[0]->isEnabled());
    EXPECT_FALSE(ch.ChoixSon->isEnabled());
    EXPECT_TRUE(ch.Opf[0]->isEnabled());
    // The choice is written to the settings file at once: the two bytes at offset 10 become zero.
    EXPECT_EQ(LireFichierJx(cheminReglages()).mid(10, 2), Octets({0, 0}));
    ch.cmdStartStop->click();
    // 7300 − 5000 = 2300 ms past the end, shown as "00:00:02.3" behind the minus sign.
    avancer(ch, 7300);
    EXPECT_EQ(ch.cmdStartStop->text(), "Pause");
    EXPECT_EQ(ch.LbREb->text(), "00:00:02.3");
    EXPECT_TRUE(ch.Moins->isVisible());
    EXPECT_EQ(ch.Moins->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_TRUE(son.appels.isEmpty());
    // A pause keeps the minus sign; only a reset hides it.
    ch.cmdStartStop->click();
    EXPECT_TRUE(ch.Moins->isVisible());
    ch.cmdReset->click();
    EXPECT_FALSE(ch.Moins->isVisible());
}

TEST_F(EcranChrono, LesModesDuSon)
{
    Chrono& ch = ouvrirChrono();
    taperDuree(ch, "000001");
    ch.Opf[0]->click();

    // Once: nothing to stop, nothing shown; nothing starts over a sound.
    ch.OpB[1]->click();
    // The in-memory copy of the settings follows the button at once.
    EXPECT_EQ(TamponReglagesChrono.ModeSon, 1);
    ch.cmdStartStop->click();
    avancer(ch, 1000);
    // A single play, so nothing stays marked as playing and no stop is needed.
    EXPECT_EQ(son.appels, QStringList({"une fois SOUND16.WAV"}));
    EXPECT_FALSE(ch.bt->isVisible());
    EXPECT_FALSE(ch.SonEnCours);

    // During 5 seconds: the sound stops at the sixth tick of Timer1, even
    // when its button stopped it earlier.
    ch.OpB[2]->click();
    ch.cmdReset->click();
    son.appels.clear();
    ch.cmdStartStop->click();
    avancer(ch, 1000);
    EXPECT_EQ(son.appels, QStringList({"boucle SOUND16.WAV"}));
    EXPECT_TRUE(ch.Timer1->isActive());
    for (int i = 0; i < 2; ++i)
        ch.Timer1_Timer();
    ch.bt->click();
    EXPECT_TRUE(ch.Timer1->isActive());
    for (int i = 0; i < 3; ++i)
        ch.Timer1_Timer();
    // Five ticks so far, two before the click and three after, and the timer still runs; the sixth
    // stops it.
    EXPECT_TRUE(ch.Timer1->isActive());
    ch.Timer1_Timer();
    EXPECT_FALSE(ch.Timer1->isActive());
    EXPECT_FALSE(ch.SonEnCours);

    // "Non" to the sound: the end is silent.
    ch.OpS[1]->click();
    ch.cmdReset->click();
    son.appels.clear();
    ch.cmdStartStop->click();
    avancer(ch, 1000);
    EXPECT_EQ(ch.cmdStartStop->text(), "Fin");
    EXPECT_TRUE(son.appels.isEmpty());
    EXPECT_EQ(LireFichierJx(cheminReglages()).mid(12, 2), Octets({0, 0}));
    // The "Non" choice and the sound mode are written to the file as they are chosen.
    EXPECT_EQ(LireFichierJx(cheminReglages()).mid(214, 2), Octets({2, 0}));

    // The test button loops the sound until pressed again.
    QTest::mouseClick(ch.TestSon, Qt::LeftButton);
    EXPECT_EQ(ch.TestSon->text(), "Stop");
    EXPECT_TRUE(son.joue);
    QTest::mouseClick(ch.TestSon, Qt::LeftButton);
    EXPECT_EQ(ch.TestSon->text(), "Tester");
    EXPECT_FALSE(son.joue);
}

TEST_F(EcranChrono, UnePauseOuLeChoixNonArretentLeSonQuiBoucle)
{
    Chrono& ch = ouvrirChrono();
    taperDuree(ch, "000001");
    ch.cmdStartStop->click();
    avancer(ch, 1000);
    ASSERT_TRUE(son.joue);
    // Sent to the grid, not to the stopwatch, so the keys reach the stopwatch from another window.
    touche(ecran.get(), Qt::Key_F10, Qt::ControlModifier);   // "Fin" becomes "Départ"
    EXPECT_EQ(ch.cmdStartStop->text(), "Départ");
    EXPECT_FALSE(son.joue);
    EXPECT_FALSE(ch.bt->isVisible());

    ch.cmdReset->click();
    ch.cmdStartStop->click();
    avancer(ch, 1000);
    ASSERT_TRUE(son.joue);
    // Switching to no stop at the end also stops the loop and brings back Aid.
    ch.Opf[1]->click();
    EXPECT_FALSE(son.joue);
    EXPECT_FALSE(ch.bt->isVisible());
    EXPECT_TRUE(ch.Aid->isVisible());
}

TEST_F(EcranChrono, LeChoixDuSonRefuseUnCheminQueLeFichierNePeutGarder)
{
    Chrono& ch = ouvrirChrono();
    EXPECT_FALSE(ch.ChoixSon->isEnabled());   // no sound without a set duration
    taperDuree(ch, "001000");
    ASSERT_TRUE(ch.ChoixSon->isEnabled());
    const QByteArray avant = LireFichierJx(cheminReglages());

    // 1 + 205 + 8 = 214 characters, more than the 200 bytes that the record keeps for the path.
    const QString long_ = "/" + QString(205, u'a') + "/fin.wav";
    // The second path holds a character that Windows-1252 has no code for, so it cannot be stored
    // either.
    for (const QString& chemin : {long_, QStringLiteral("/home/łukasz/fin.wav")}) {
        DialoguesDuTest().prevoirOuverture(chemin);
        ch.ChoixSon->click();
        ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1) << qPrintable(chemin);
        EXPECT_EQ(DialoguesDuTest().dernier().icone, Icone::Critique);
        EXPECT_TRUE(DialoguesDuTest().dernier().texte.contains(chemin));
        EXPECT_EQ(ch.LbSon->text(), "SOUND16.WAV");
        // A refused path leaves the settings file exactly as it was.
        EXPECT_EQ(LireFichierJx(cheminReglages()), avant);
        DialoguesDuTest().viderJournal();
    }
    EXPECT_TRUE(DialoguesDuTest().journal(GenreDialogue::Message).isEmpty());

    // A path that fits is kept; its file name shows, whichever separator.
    DialoguesDuTest().prevoirOuverture("C:\\Sons\\Sifflet final.wav");
    ch.ChoixSon->click();
    // value(0) yields an empty entry rather than failing when no open dialog was logged.
    const auto dialogue = DialoguesDuTest().journal(GenreDialogue::OuvrirFichier).value(0);
    EXPECT_EQ(dialogue.filtre, "Sons (*.Wav);;tous (*)");   // the dialog ignores letter case
    EXPECT_EQ(dialogue.defaut, c->racine() + "/");
    EXPECT_EQ(ch.LbSon->text(), "Sifflet final.wav");
    EXPECT_EQ(DepuisWindows1252(LireFichierJx(cheminReglages()).mid(14, 200)).trimmed(), "C:\\Sons\\Sifflet final.wav");
    // A cancelled dialog changes nothing.
    ch.ChoixSon->click();
    EXPECT_EQ(ch.LbSon->text(), "Sifflet final.wav");

    // A right click on the name shows where the sound is.
    QTest::mouseClick(ch.LbSon, Qt::RightButton);
    EXPECT_EQ(DialoguesDuTest().dernier().titre, "Emplacement");
    EXPECT_EQ(DialoguesDuTest().dernier().texte, "C:\\Sons\\Sifflet final.wav");
}

TEST(FichCourt, CoupeSurLesDeuxSeparateurs)
{
    // The last separator of either kind marks the name. A path with no separator, such as
    // "son.wav", gives an empty name.
    for (auto [chemin, nom] : {std::pair{"/a/b/son.wav   ", "son.wav"}, std::pair{"C:\\a\\son.wav", "son.wav"},
                               std::pair{"C:\\a/b\\c.wav", "c.wav"}, std::pair{"son.wav", ""}}) {
        QString c = QString::fromUtf8(chemin);
        EXPECT_EQ(Chrono::FichCourt(c), nom);
        // FichCourt also trims trailing spaces from the string it is given, not only from its
        // result.
        EXPECT_FALSE(c.endsWith(u' '));
    }
}

TEST_F(EcranChrono, LesTouchesDepuisLaGrilleDesRencontres)
{
    Chrono& ch = ouvrirChrono();
    jx& grille = *ecran;
    touche(&grille, Qt::Key_F10, Qt::ControlModifier);
    EXPECT_EQ(ch.cmdStartStop->text(), "Pause");
    avancer(ch, 2000);
    // Ctrl+F11 resets only a stopwatch that is paused or stopped.
    touche(&grille, Qt::Key_F11, Qt::ControlModifier);   // nothing while it runs
    EXPECT_EQ(ch.cmdStartStop->text(), "Pause");
    EXPECT_EQ(ch.lblElapsed->text(), "00:00:02.0");
    touche(&grille, Qt::Key_F10, Qt::ControlModifier | Qt::ShiftModifier);   // nothing either
    EXPECT_EQ(ch.cmdStartStop->text(), "Pause");
    // F10 without Control does nothing until the ChkTF option is set below.
    touche(&grille, Qt::Key_F10);
    EXPECT_EQ(ch.cmdStartStop->text(), "Pause");

    touche(&grille, Qt::Key_F10, Qt::ControlModifier);
    EXPECT_EQ(ch.cmdStartStop->text(), "Reprise");
    touche(&grille, Qt::Key_F11, Qt::ControlModifier);
    // Paused, Ctrl+F11 resets, bringing back "Départ" and a zero time.
    EXPECT_EQ(ch.cmdStartStop->text(), "Départ");
    EXPECT_EQ(ch.lblElapsed->text(), "00:00:00.0");

    // With the option, F10 alone works, and it is stored at once.
    ch.cmdExit->click();
    ch.ChkTF->click();
    // The option lives in the shared parameters, in record 1 of ParaM_2.XKV in the parent folder,
    // not in Chrono.XKV.
    EXPECT_EQ(c->enregistrement<ParametresGeneraux>("../ParaM_2.XKV", 1).entier(ParametresGeneraux::ToucheChronoSansCtrl),
              1);
    // The count starts from zero, since the window was just reset.
    touche(&grille, Qt::Key_F10);
    EXPECT_EQ(ch.cmdStartStop->text(), "Pause");

    // Pause hides and shows it; the time goes on, the place is not stored.
    const QByteArray reglages = LireFichierJx(cheminReglages());
    const QPoint place = ch.pos();
    touche(&grille, Qt::Key_Pause);
    EXPECT_FALSE(ch.isVisible());
    EXPECT_FALSE(ChronoVisible);
    avancer(ch, 3000);
    // Hidden for 3000 ms, it still counts: 0 + 3000 gives "00:00:03.0".
    EXPECT_EQ(ch.lblElapsed->text(), "00:00:03.0");
    touche(&grille, Qt::Key_Pause);
    EXPECT_TRUE(ch.isVisible());
    EXPECT_TRUE(ChronoVisible);
    EXPECT_EQ(ch.pos(), place);
    EXPECT_EQ(ch.cmdStartStop->text(), "Pause");
    // Hiding and showing does not rewrite the settings file.
    EXPECT_EQ(LireFichierJx(cheminReglages()), reglages);
}

TEST_F(EcranChrono, Ctrl12ArreteLeSonDeFin)
{
    Chrono& ch = ouvrirChrono();
    taperDuree(ch, "000001");
    ch.cmdStartStop->click();
    avancer(ch, 1000);
    ASSERT_TRUE(ch.bt->isVisible());
    // Sent to the grid window, as the other key tests do.
    touche(ecran.get(), Qt::Key_F12, Qt::ControlModifier);
    EXPECT_FALSE(ch.bt->isVisible());
    EXPECT_FALSE(son.joue);
}

TEST_F(EcranChrono, FermerPendantQuIlTourneDemandeConfirmation)
{
    Chrono& ch = ouvrirChrono();
    ch.cmdStartStop->click();
    DialoguesDuTest().prevoirReponse(Reponse::Non);
    QTest::mouseClick(ch.Btim, Qt::LeftButton);
    const DialogueAffiche& d = DialoguesDuTest().dernier();
    EXPECT_EQ(d.texte, "Le chrono est en mode fonctionnement.\r\nL'arrêter vraiment ?");
    EXPECT_EQ(d.boutons, Boutons::OuiNon);
    // The second button, "Non", is the default, so Enter does not close the stopwatch.
    EXPECT_EQ(d.boutonParDefaut, 1);
    EXPECT_EQ(d.icone, Icone::Question);
    EXPECT_EQ(ChronometreExistant(), &ch);
    EXPECT_TRUE(ch.moteur().enMarche());
    EXPECT_TRUE(ChronoCharge);

    // Paused, it asks too; Yes closes it and the keys stop reaching it.
    ch.cmdStartStop->click();
    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    QPointer<Chrono> ferme(&ch);
    QTest::mouseClick(ch.Btim, Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The window is only really deleted once the deferred deletions are run.
    EXPECT_TRUE(ferme.isNull());
    EXPECT_FALSE(ChronoCharge);
    EXPECT_FALSE(ChronoVisible);
    EXPECT_EQ(ChronometreExistant(), nullptr);
    // One question for the run and one for the pause, so two in all.
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 2);
}

TEST_F(EcranChrono, FermerArreteSansQuestion)
{
    Chrono& ch = ouvrirChrono();
    QPointer<Chrono> ferme(&ch);
    QTest::mouseClick(ch.Btim, Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ferme.isNull());
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0);

    // Alt + click on the format button closes even while it runs.
    Chrono& autre = ouvrirChrono();
    autre.cmdStartStop->click();
    QPointer<Chrono> p(&autre);
    // Alt with the click on xpb closes the window instead of changing the format.
    QTest::mouseClick(autre.xpb, Qt::LeftButton, Qt::AltModifier);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(p.isNull());
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0);
}

TEST_F(EcranChrono, LesFormatsDeLaFenetre)
{
    Chrono& ch = ouvrirChrono();
    // Heights are converted with the vertical DPI, widths with the horizontal one.
    const auto twips = [&](int t) { return TwipsVersPixels(t, ch.logicalDpiY()); };
    EXPECT_EQ(ch.format(), Chrono::Format::Normal);

    ch.cmdExit->click();
    EXPECT_EQ(ch.format(), Chrono::Format::Options);
    EXPECT_EQ(ch.cmdExit->text(), "Réduire");
    EXPECT_EQ(ch.height(), twips(6700));
    EXPECT_TRUE(ch.ChkTF->isVisible());
    ch.cmdExit->click();
    EXPECT_EQ(ch.height(), twips(1300));
    EXPECT_FALSE(ch.ChkTF->isVisible());

    // The stoppage detail, by a click on their count.
    ch.cmdStartStop->click();
    ch.cmdStartStop->click();
    // The clock moves while paused without a tick; the pause is measured when the count resumes,
    // so it lasts 4000 ms.
    maintenant += 4000;
    ch.cmdStartStop->click();
    // One start, pause and resume gives one stoppage, shown as "04.0" in its detail.
    EXPECT_EQ(ch.LbnA->text(), "1");
    QTest::mouseClick(ch.LbnA, Qt::LeftButton);
    EXPECT_EQ(ch.format(), Chrono::Format::Arrets);
    EXPECT_TRUE(ch.GAr->isVisible());
    EXPECT_FALSE(ch.ChkTF->isVisible());
    EXPECT_EQ(ch.GAr->nombreLignes(), 1);
    EXPECT_EQ(ch.GAr->texte(3, 1), "04.0");
    EXPECT_EQ(ch.GAr->texte(1, -1000), "Arrêts de jeu");
    EXPECT_EQ(ch.GAr->texte(2, -999), "Fin");
    QTest::mouseClick(ch.LbnA, Qt::LeftButton);
    EXPECT_EQ(ch.format(), Chrono::Format::Normal);
    EXPECT_EQ(ch.cmdExit->text(), "Options");

    // A right click on the playing time swaps it with the countdown; the
    // sign follows the countdown.
    const int haut = ch.lblElapsed->y(), bas = ch.LbREb->y();
    QTest::mouseClick(ch.lblElapsed, Qt::RightButton);
    EXPECT_EQ(ch.lblElapsed->y(), bas);
    EXPECT_EQ(ch.LbREb->y(), haut);
    // The minus sign stays 150 twips above the countdown wherever the countdown is.
    EXPECT_EQ(ch.Moins->y(), haut - twips(150));
    QTest::mouseClick(ch.LbREb, Qt::RightButton);
    EXPECT_EQ(ch.lblElapsed->y(), haut);

    // Compact: one line; with the total hidden, narrower still.
    QTest::mouseClick(ch.xpb, Qt::LeftButton);
    EXPECT_EQ(ch.format(), Chrono::Format::Compact);
    EXPECT_EQ(ch.height(), twips(420));
    EXPECT_TRUE(ch.Lab[1]->isVisible());
    EXPECT_FALSE(ch.Lab[0]->isVisible());
    // In one-line mode the start button is placed above the window, out of sight.
    EXPECT_LT(ch.cmdStartStop->y(), 0);
    EXPECT_TRUE(ch.lblTotal->isVisible());
    QTest::mouseClick(ch.xpb, Qt::LeftButton);
    EXPECT_EQ(ch.format(), Chrono::Format::Normal);
    EXPECT_GT(ch.cmdStartStop->y(), 0);

    // Set while in the normal format, it takes effect at the next switch to compact.
    ch.ChkTot->setChecked(true);
    QTest::mouseClick(ch.xpb, Qt::LeftButton);
    EXPECT_EQ(ch.width(), TwipsVersPixels(2750, ch.logicalDpiX()));
    EXPECT_FALSE(ch.lblTotal->isVisible());
    // With the total hidden, xpb ends within 60 twips of the right edge of the 2750-twip window.
    EXPECT_GE(ch.xpb->x() + ch.xpb->width(), ch.width() - TwipsVersPixels(60, ch.logicalDpiX()));
    // Ctrl + click starts and pauses, a right click resets.
    QTest::mouseClick(ch.xpb, Qt::LeftButton, Qt::ControlModifier);
    // It was running, so a Ctrl+click pauses it.
    EXPECT_EQ(ch.cmdStartStop->text(), "Reprise");
    QTest::mouseClick(ch.xpb, Qt::RightButton);
    EXPECT_EQ(ch.cmdStartStop->text(), "Départ");
    EXPECT_EQ(ch.format(), Chrono::Format::Compact);
    QTest::mouseClick(ch.xpb, Qt::LeftButton);
    EXPECT_EQ(ch.width(), TwipsVersPixels(4600, ch.logicalDpiX()));
    EXPECT_TRUE(ch.lblTotal->isVisible());
}

TEST_F(EcranChrono, LesPoigneesDeplacentLaFenetreEtRetiennentSaPlace)
{
    Chrono& ch = ouvrirChrono();
    const QPoint avant = ch.pos();
    QTest::mousePress(ch.Label1, Qt::LeftButton, {}, QPoint(5, 5));
    // The move goes from (5, 5) to (−35, −25), so the window moves by (−40, −30).
    QTest::mouseMove(ch.Label1, QPoint(5 - 40, 5 - 30));
    QTest::mouseRelease(ch.Label1, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(ch.pos(), avant - QPoint(40, 30));
    ReglagesChrono r;
    DecoderEnregistrement(r, LireFichierJx(cheminReglages()));
    // The new place is written to the settings file in twips as soon as the drag ends.
    EXPECT_EQ(TwipsVersPixels(r.Gauche, ch.logicalDpiX()), ch.x());
    EXPECT_EQ(TwipsVersPixels(r.Haut, ch.logicalDpiY()), ch.y());

    // Out of the screen, it is brought back inside.
    ch.move(-500, -500);
    // Ajust is called directly after a move that puts the window off every screen.
    ch.Ajust();
    EXPECT_GE(ch.x(), ch.screen()->availableGeometry().x());
    EXPECT_GE(ch.y(), ch.screen()->availableGeometry().y());
}

TEST_F(EcranChrono, LeFormatSeChangeDepuisLesOptions)
{
    Chrono& ch = ouvrirChrono();
    ch.cmdExit->click();
    ch.ChkCent->click();
    // Hundredths with hours shown; the seconds choice is then greyed out.
    EXPECT_EQ(ch.lblElapsed->text(), "00:00:00.00");
    EXPECT_FALSE(ch.ChkS->isEnabled());
    ch.ChkH->click();
    EXPECT_EQ(ch.lblElapsed->text(), "00:00.00");
    ch.ChkCent->click();
    ch.ChkS->click();
    EXPECT_EQ(ch.lblElapsed->text(), "00:00");
    // Each format choice is written to the file straight away, at offsets 8 and 218.
    EXPECT_EQ(LireFichierJx(cheminReglages()).mid(8, 2), Octets({0, 0}));
    EXPECT_EQ(LireFichierJx(cheminReglages()).mid(218, 8), Octets({0, 0, 0, 0, 0, 0, 1, 0}));
    // Help.
    ch.Aid->click();
    // Aid opens help at context 98.
    EXPECT_EQ(DialoguesDuTest().dernier().contexteAide, 98);
}
