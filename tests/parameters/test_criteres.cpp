// The ranking criteria: the fifteen rows of a new competition, ticks and
// directions changed with the mouse and stored at the bytes the standings
// read, reordering by drag and drop (a drag goes through a hook of the
// window, here events sent as the drag would send them), drops that end
// elsewhere, the defaults button, records of an older version.

#include "EssaisParam.h"

#include "core/AgencementTournoi.h"
#include "platform/Glisser.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>

namespace {

const QStringList Defauts = {"Points", "Diff de buts générale", "Diff de buts particulière", "Match particulier",
                             "Buts Marqués", "Buts Encaissés", "Victoires", "Défaites", "Cartons Rouges",
                             "Cartons Jaunes", "Cartons Blancs", "Points de pénalité", "Buts Extérieurs (MP)",
                             "Jonglerie", "Points (MP)"};

QByteArray cp1252(const QString& t)
{
    QByteArray o = QStringEncoder("windows-1252").encode(t);
    return o.leftJustified(25, ' ');
}

class Criteres : public EcranParam
{
protected:
    // Where the drag of a criterion ends: the widget and the point in it.
    QWidget* cible = nullptr;
    QPoint point;
    Qt::DropAction action = Qt::IgnoreAction;

    // The window's drag replaced by the events a drag sends: entering the
    // target, moving over it, the drop.
    void brancherGlisser(param& p)
    {
        p.LancerGlisser = [this](QWidget* source) {
            std::unique_ptr<QMimeData> donnees(DonneesGlisser(source));
            QDragEnterEvent entree(point, Qt::MoveAction | Qt::LinkAction, donnees.get(), Qt::LeftButton,
                                   Qt::NoModifier);
            QApplication::sendEvent(cible, &entree);
            QDragMoveEvent deplacement(point, Qt::MoveAction | Qt::LinkAction, donnees.get(), Qt::LeftButton,
                                       Qt::NoModifier);
            QApplication::sendEvent(cible, &deplacement);
            action = Qt::IgnoreAction;
            if (!deplacement.isAccepted())
                return;
            QDropEvent lacher(QPointF(point), Qt::MoveAction | Qt::LinkAction, donnees.get(), Qt::LeftButton,
                              Qt::NoModifier);
            QApplication::sendEvent(cible, &lacher);
            if (lacher.isAccepted())
                action = lacher.dropAction();
        };
    }

    // The mouse pressed on a label and moved far enough to start its drag.
    void glisser(param& p, int depuis, QWidget* vers, QPoint en)
    {
        cible = vers;
        point = en;
        QLabel* l = p.cl[depuis];
        const QPoint a = l->rect().center();
        QTest::mousePress(l, Qt::LeftButton, Qt::NoModifier, a);
        QMouseEvent bouge(QEvent::MouseMove, QPointF(a + QPoint(20, 0)), l->mapToGlobal(QPointF(a + QPoint(20, 0))),
                          Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(l, &bouge);
        QTest::mouseRelease(l, Qt::LeftButton, Qt::NoModifier, a);
    }

    void glisserSurCritere(param& p, int depuis, int vers)
    {
        glisser(p, depuis, p.cl[vers], p.cl[vers]->rect().center());
    }
};

} // namespace

TEST_F(Criteres, LesQuinzeCriteresDUneNouvelleCompetition)
{
    creer(1);
    param& p = ouvrir();
    for (int k = 0; k < 15; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(p.cl[k]->text(), Defauts[k]);
        EXPECT_TRUE(p.ChkTri[k]->isChecked());
        const bool moins = k == 5 || (k >= 7 && k <= 11);
        EXPECT_EQ(p.SensAffiche(k), moins ? "-" : "+");
        EXPECT_EQ(p.cl[k]->palette().color(QPalette::Window), QColor(219, 250, 239));
        EXPECT_EQ(p.Label1[k]->text(), QString::number(k + 1));
    }
    EXPECT_EQ(p.trid[0]->toolTip(), " Cliquez sur l'image pour modifier le sens du tri pour le classement général ");
}

TEST_F(Criteres, CaseDecocheeEtSensInverseEnregistresALaFermeture)
{
    creer(1);
    const QByteArray avant = octets("Agencement du Tournoi");
    param& p = ouvrir();
    // "Jonglerie" unticked: its text turns grey.
    cliquer(p.ChkTri[13]);
    EXPECT_FALSE(p.ChkTri[13]->isChecked());
    EXPECT_EQ(p.cl[13]->palette().color(QPalette::WindowText), QColor(192, 192, 192));
    // The "-" of "Buts Encaissés" clicked.
    ASSERT_EQ(p.SensAffiche(5), "-");
    cliquer(p.trid[5]);
    EXPECT_EQ(p.SensAffiche(5), "+");
    EXPECT_EQ(p.trid[5]->toolTip(), "Tri descendant, du plus grand au plus petit.  (Cliquez pour modifier) ");
    cliquer(p.trid[6]);
    EXPECT_EQ(p.trid[6]->toolTip(), "Tri ascendant, du plus petit au plus grand.  (Cliquez pour modifier) ");
    // The tooltip of a box names its criterion.
    QMouseEvent bouge(QEvent::MouseMove, QPointF(2, 2), p.ChkTri[13]->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(p.ChkTri[13], &bouge);
    EXPECT_EQ(p.ChkTri[13]->toolTip(),
              " Cochez cette case pour tenir compte du critère \"Jonglerie\" pour le classement général ");

    // Nothing is written before the window closes.
    EXPECT_EQ(octets("Agencement du Tournoi"), avant);
    fermer();
    QByteArray attendu = avant;
    attendu[1550] = '0';
    attendu[500] = '+';
    attendu[525] = '-';
    EXPECT_EQ(octets("Agencement du Tournoi").toHex(), attendu.toHex());
}

TEST_F(Criteres, DeposeSurUnCritereEchangeLesLignesEtEnregistre)
{
    creer(1);
    param& p = ouvrir();
    brancherGlisser(p);
    cliquer(p.ChkTri[3]);   // "Match particulier" not used
    cliquer(p.trid[0]);     // "Points" sorted "-"
    glisserSurCritere(p, 3, 0);
    EXPECT_EQ(action, Qt::MoveAction);
    EXPECT_EQ(p.cl[0]->text(), "Match particulier");
    EXPECT_EQ(p.cl[3]->text(), "Points");
    EXPECT_FALSE(p.ChkTri[0]->isChecked());
    EXPECT_TRUE(p.ChkTri[3]->isChecked());
    EXPECT_EQ(p.SensAffiche(0), "+");
    EXPECT_EQ(p.SensAffiche(3), "-");
    for (int k : {0, 3}) {
        EXPECT_EQ(p.cl[k]->palette().color(QPalette::Window), QColor(219, 250, 239));
        EXPECT_EQ(p.cl[k]->width(), p.cl[5]->width());
    }
    // Written at once.
    EXPECT_EQ(caseAgencement(1, 1), cp1252("Match particulier"));
    EXPECT_EQ(caseAgencement(1, 4), cp1252("Points"));
    EXPECT_EQ(caseAgencement(1, 50), cp1252("0"));
    EXPECT_EQ(caseAgencement(1, 19), cp1252("-"));
    const QByteArray apres = octets("Agencement du Tournoi");

    // Dropped on itself: nothing changes, the record is written as it was.
    glisserSurCritere(p, 2, 2);
    EXPECT_EQ(p.cl[2]->text(), "Diff de buts particulière");
    fermer();
    EXPECT_EQ(octets("Agencement du Tournoi").toHex(), apres.toHex());
}

TEST_F(Criteres, LeCritereSousLeGlisserChangeDAspect)
{
    creer(1);
    param& p = ouvrir();
    const int large = p.cl[0]->width();
    bool vu = false;
    p.LancerGlisser = [&](QWidget* source) {
        // The dragged label in red, the one under it in blue, both wider.
        std::unique_ptr<QMimeData> donnees(DonneesGlisser(source));
        EXPECT_EQ(p.cl[1]->palette().color(QPalette::Window), QColor(255, 0, 0));
        EXPECT_GT(p.cl[1]->width(), large);
        QDragEnterEvent entree(QPoint(3, 3), Qt::MoveAction, donnees.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(p.cl[4], &entree);
        EXPECT_EQ(p.cl[4]->palette().color(QPalette::Window), QColor(0, 0, 255));
        EXPECT_EQ(p.cl[4]->palette().color(QPalette::WindowText), QColor(Qt::white));
        QDragLeaveEvent sortie;
        QApplication::sendEvent(p.cl[4], &sortie);
        EXPECT_EQ(p.cl[4]->palette().color(QPalette::Window), QColor(219, 250, 239));
        vu = true;
        // Given up: nothing dropped.
    };
    glisser(p, 1, p.cl[4], QPoint(3, 3));
    ASSERT_TRUE(vu);
    EXPECT_EQ(p.cl[1]->palette().color(QPalette::Window), QColor(219, 250, 239));
    EXPECT_EQ(p.cl[1]->width(), large);
    EXPECT_EQ(p.cl[1]->text(), Defauts[1]);
}

TEST_F(Criteres, DeposeSurLeFondRetablitLesCasesDuPremierEnregistrement)
{
    creer(1);
    const QByteArray avant = octets("Agencement du Tournoi");
    param& p = ouvrir();
    brancherGlisser(p);
    cliquer(p.ChkTri[6]);
    ASSERT_FALSE(p.ChkTri[6]->isChecked());
    // Page 1 of mode 1 works on the layout records through the shared
    // buffer: it may hold one of them when the drag ends.
    Fichiers::Lire(NumeroFichier::Agencement, 2, TamponAgencement);

    // Dropped on the frame of the points scale, where no control is.
    glisser(p, 2, p.ca[1], QPoint(2, 2));
    EXPECT_EQ(action, Qt::LinkAction);
    for (int k = 0; k < 15; ++k) {
        EXPECT_TRUE(p.ChkTri[k]->isChecked()) << k;
        EXPECT_EQ(p.cl[k]->text(), Defauts[k]);
        EXPECT_EQ(p.cl[k]->palette().color(QPalette::Window), QColor(219, 250, 239));
    }
    fermer();
    const QByteArray apres = octets("Agencement du Tournoi");
    for (int q = 50; q <= 64; ++q)
        EXPECT_EQ(apres.mid(25 * (q - 1), 25), avant.mid(25 * (q - 1), 25)) << "position " << q;
    EXPECT_EQ(apres.toHex(), avant.toHex());
}

TEST_F(Criteres, DeposeSurUnAutreControleRefusee)
{
    creer(1);
    param& p = ouvrir();
    brancherGlisser(p);
    glisser(p, 2, p.poi[0], QPoint(2, 2));
    EXPECT_EQ(action, Qt::IgnoreAction);
    glisser(p, 2, p.ca[1], p.poi[0]->mapTo(p.ca[1], QPoint(2, 2)));
    EXPECT_EQ(action, Qt::IgnoreAction);
    EXPECT_EQ(p.cl[2]->text(), Defauts[2]);
    EXPECT_EQ(p.cl[2]->palette().color(QPalette::Window), QColor(219, 250, 239));
}

TEST_F(Criteres, InfobullesDesCriteres)
{
    creer(1);
    param& p = ouvrir();
    const QStringList bulles = {
        " Points acquis selon le barème défini",
        " Différence de buts générale ",
        " Si plusieurs équipes sont ex aequo, calcul de la diiférence de buts entre elles ",
        " Résultat (buts marqués) des matchs entre 2 équipes pour les départager  ",
        "", "", "", "", "", "", "", "",
        " Buts marqués à l'extérieur en cas de Match Particulier ",
        " Certaines équipes de jeunes sont départagées par de la jonglerie ",
        " Points acquis lors des Matchs Particuliers entre plusieurs équipes ex aequo ",
    };
    for (int k = 0; k < 15; ++k) {
        QMouseEvent bouge(QEvent::MouseMove, QPointF(2, 2), p.cl[k]->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(p.cl[k], &bouge);
        EXPECT_EQ(p.cl[k]->toolTip(), bulles[k]) << k;
    }
}

TEST_F(Criteres, ParDefautEtAncienEnregistrement)
{
    creer(1);
    // An older record: no 14th and 15th criterion, no direction for the 13th,
    // an order of its own and some criteria off.
    QByteArray o = octets("Agencement du Tournoi");
    o.replace(0, 25, cp1252("Victoires"));
    o.replace(25 * 6, 25, cp1252("Points"));
    for (int q : {14, 15, 28})
        o.replace(25 * (q - 1), 25, QByteArray(25, ' '));
    o.replace(25 * 50, 25, cp1252("0"));
    c->ecrire("Agencement du Tournoi", o);
    param& p = ouvrir();
    EXPECT_EQ(p.cl[0]->text(), "Victoires");
    EXPECT_EQ(p.cl[13]->text(), "Jonglerie");
    EXPECT_EQ(p.cl[14]->text(), "Points (MP)");
    EXPECT_EQ(p.SensAffiche(12), "+");
    EXPECT_FALSE(p.ChkTri[1]->isChecked());
    // Repaired in memory only.
    EXPECT_EQ(c->lire("Agencement du Tournoi").toHex(), o.toHex());

    // The defaults button: the list as a new competition has it, at once.
    cliquer(p.cmd[0]);
    for (int k = 0; k < 15; ++k) {
        EXPECT_EQ(p.cl[k]->text(), Defauts[k]);
        EXPECT_TRUE(p.ChkTri[k]->isChecked());
    }
    EXPECT_EQ(caseAgencement(1, 1), cp1252("Points"));
    EXPECT_EQ(caseAgencement(1, 14), cp1252("Jonglerie"));
    EXPECT_EQ(caseAgencement(1, 51), cp1252("1"));
    cliquer(p.cmd[1]);
    EXPECT_EQ(DialoguesDuTest().dernier().contexteAide, 53);
}
