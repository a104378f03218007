#include "core/Erreur.h"
#include "core/Valeurs.h"
#include "platform/Grille.h"
#include "platform/Touches.h"
#include "support/Clavier.h"
#include "support/DossierTemporaire.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// The widget that takes the keys now: the editor while a cell is edited.
QWidget* Cible(Grille& g)
{
    QWidget* f = QApplication::focusWidget();
    return f && Grille::depuisWidget(f) == &g ? f : &g;
}

void Taper(Grille& g, const QString& texte)
{
    for (QChar c : texte)
        QTest::keyClick(Cible(g), c.toLatin1());
}

void Appuyer(Grille& g, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QTest::keyClick(Cible(g), k, m);
}

struct GrilleAffichee
{
    Grille g;
    GrilleAffichee(int lignes = 6, int colonnes = 5)
    {
        g.definirNombreLignes(lignes);
        g.definirNombreColonnes(colonnes);
        g.resize(700, 400);
        g.show();
        g.activateWindow();
        g.setFocus();
        QApplication::processEvents();
    }
};

QString Colonne(const Grille& g, int c)
{
    QStringList t;
    for (int l = 1; l <= g.nombreLignes(); ++l)
        t.append(g.texte(c, l));
    return t.join(u',');
}

} // namespace

TEST(Grille, FrappeRemplaceLeTexteEtEntreeDescendDUneCellule)
{
    GrilleAffichee a;
    Grille& g = a.g;
    g.definirTexte(2, 2, QStringLiteral("ancien"));
    g.definirCelluleActive(2, 2);
    QStringList evenements;
    QObject::connect(&g, &Grille::celluleModifiee, [&](int c, int l) {
        evenements.append(QStringLiteral("modifiee %1,%2 %3").arg(c).arg(l).arg(g.texte(c, l)));
    });
    QObject::connect(&g, &Grille::celluleQuittee, [&](int c, int l, int nc, int nl, bool&) {
        evenements.append(QStringLiteral("quittee %1,%2 -> %3,%4").arg(c).arg(l).arg(nc).arg(nl));
    });

    Taper(g, QStringLiteral("12"));
    EXPECT_TRUE(g.enEdition());
    EXPECT_EQ(g.texte(2, 2), QStringLiteral("ancien"));   // not yet validated
    Appuyer(g, Qt::Key_Return);
    EXPECT_FALSE(g.enEdition());
    EXPECT_EQ(g.texte(2, 2), QStringLiteral("12"));
    EXPECT_EQ(g.colonneActive(), 2);
    EXPECT_EQ(g.ligneActive(), 3);
    EXPECT_EQ(evenements, QStringList({QStringLiteral("modifiee 2,2 12"), QStringLiteral("quittee 2,2 -> 2,3")}));

    // Arrows move exactly one cell, also out of an edit started by typing.
    evenements.clear();
    Taper(g, QStringLiteral("x"));
    Appuyer(g, Qt::Key_Right);
    EXPECT_EQ(g.texte(2, 3), QStringLiteral("x"));
    EXPECT_EQ(g.colonneActive(), 3);
    EXPECT_EQ(g.ligneActive(), 3);
    Appuyer(g, Qt::Key_Down);
    Appuyer(g, Qt::Key_Left);
    EXPECT_EQ(g.colonneActive(), 2);
    EXPECT_EQ(g.ligneActive(), 4);
    EXPECT_EQ(evenements.size(), 4);

    // Escape gives the old text back.
    Taper(g, QStringLiteral("zz"));
    Appuyer(g, Qt::Key_Escape);
    EXPECT_EQ(g.texte(2, 4), QString());
    EXPECT_EQ(g.ligneActive(), 4);
}

TEST(Grille, UnEcranPrendLesTouchesAvantLaGrille)
{
    GrilleAffichee a;
    Grille& g = a.g;
    g.definirCelluleActive(4, 2);
    // Direct entry of a score: one character a cell, the cursor goes on.
    QObject::connect(&g, &Grille::toucheFrappee, [&](int& car) {
        if (car >= '0' && car <= '9' && g.colonneActive() == 4) {
            g.definirTexte(4, g.ligneActive(), QString(QChar(car)));
            g.definirCelluleActive(5, g.ligneActive());
            car = 0;
        }
    });
    int codes = 0;
    QObject::connect(&g, &Grille::toucheEnfoncee, [&](int& code, int shift) {
        ++codes;
        if (code == 'C' && shift == 0)
            code = 0;   // the screen keeps C for itself
    });
    Taper(g, QStringLiteral("3"));
    EXPECT_EQ(g.texte(4, 2), QStringLiteral("3"));
    EXPECT_EQ(g.colonneActive(), 5);
    EXPECT_FALSE(g.enEdition());
    QTest::keyClick(&g, Qt::Key_C);
    EXPECT_FALSE(g.enEdition());
    EXPECT_EQ(g.texte(5, 2), QString());
    EXPECT_EQ(codes, 2);

    // Leaving a cell can be refused.
    QObject::connect(&g, &Grille::celluleQuittee, [&](int, int, int, int, bool& annuler) { annuler = true; });
    Appuyer(g, Qt::Key_Down);
    EXPECT_EQ(g.ligneActive(), 2);
}

// Keys as a keyboard sends them: a modifier alone, in a cell and while it is
// edited, changes nothing; capitals typed with Shift reach the cell; a key
// the editor leaves reaches the screen's handlers once.
TEST(Grille, ModificateursSeulsEtMajusculesAuClavier)
{
    GrilleAffichee a;
    Grille& g = a.g;
    QList<int> codes;
    QObject::connect(&g, &Grille::toucheEnfoncee, [&](int& code, int) { codes.append(code); });
    g.definirCelluleActive(2, 2);
    ToucherModificateurs(&g);
    EXPECT_FALSE(g.enEdition());
    EXPECT_EQ(g.texte(2, 2), QString());

    FrapperAuClavier(&g, QStringLiteral("Paris"));
    ASSERT_TRUE(g.enEdition());
    ToucherModificateurs(&g);
    FrapperAuClavier(&g, QStringLiteral(" SG 2\r"));
    EXPECT_FALSE(g.enEdition());
    EXPECT_EQ(g.texte(2, 2), QStringLiteral("Paris SG 2"));

    FrapperAuClavier(&g, QStringLiteral("AS St-Étienne\r"));
    EXPECT_EQ(g.texte(2, 3), QStringLiteral("AS St-Étienne"));

    // Each key press reached the screen once: the capitals' Shift, the
    // seven modifiers twice, then F5 alone inside an editor.
    codes.clear();
    FrapperAuClavier(&g, QStringLiteral("x"));
    QTest::keyClick(CibleClavier(&g), Qt::Key_F5);
    EXPECT_EQ(codes, QList<int>({'X', 116}));
    EXPECT_TRUE(g.enEdition());
    QTest::keyClick(CibleClavier(&g), Qt::Key_Escape);
    EXPECT_EQ(g.texte(2, 4), QString());
}

// The width a text needs, as the screens size their columns by it: longer
// text or larger font, wider; each line of a text on two lines counts alone.
TEST(Grille, LargeurDuTexteDUneCellule)
{
    GrilleAffichee a;
    Grille& g = a.g;
    EXPECT_EQ(g.largeurTexte(2, 2), 0);
    g.definirTexte(2, 2, QStringLiteral("Buts"));
    const int court = g.largeurTexte(2, 2);
    g.definirTexte(2, 2, QStringLiteral("Buts Marqués"));
    const int lng = g.largeurTexte(2, 2);
    EXPECT_GT(court, 0);
    EXPECT_GT(lng, court);
    // What the cell's font draws, with the cell's margins on each side.
    const int pixels = g.fontMetrics().horizontalAdvance(QStringLiteral("Buts Marqués"));
    EXPECT_GE(g.enPixels(lng), pixels + 6);
    EXPECT_LE(g.enPixels(lng), pixels + 12);
    g.definirTexte(2, 2, QStringLiteral("Buts\r\nMarqués"));
    EXPECT_LT(g.largeurTexte(2, 2), lng);
    g.definirTexte(2, 2, QStringLiteral("Buts Marqués"));
    g.definirPolice(Plage::cellule(2, 2), g.font().family(), 20);
    EXPECT_GT(g.largeurTexte(2, 2), lng);
}

// A column or row sized while hidden shows at that size, not the one it had
// when it was hidden.
TEST(Grille, MontreeDeNouveauALaTailleDuMoment)
{
    GrilleAffichee a;
    Grille& g = a.g;
    g.definirLargeurColonne(1, 885);
    g.definirHauteurLigne(1, 300);
    g.masquerColonne(1, true);
    g.masquerLigne(1, true);
    g.definirLargeurColonne(1, 1400);
    g.definirHauteurLigne(1, 600);
    g.masquerColonne(1, false);
    g.masquerLigne(1, false);
    EXPECT_EQ(g.columnWidth(0), g.enPixels(1400));
    EXPECT_EQ(g.rowHeight(0), g.enPixels(600));
}

TEST(Grille, CodesDeTouches)
{
    struct Cas { Qt::Key k; Qt::KeyboardModifiers m; int code; int shift; };
    const Cas cas[] = {
        {Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, 83, 3},
        {Qt::Key_Plus, Qt::KeypadModifier, 107, 0},
        {Qt::Key_Minus, Qt::KeypadModifier, 109, 0},
        {Qt::Key_Delete, Qt::NoModifier, 46, 0},
        {Qt::Key_F12, Qt::ControlModifier, 123, 2},
        {Qt::Key_Return, Qt::NoModifier, 13, 0},
    };
    for (const Cas& c : cas) {
        QKeyEvent e(QEvent::KeyPress, c.k, c.m);
        EXPECT_EQ(CodeTouche(&e), c.code);
        EXPECT_EQ(EtatMaj(e.modifiers()), c.shift);
    }
}

TEST(Grille, CellulesDesEntetesEtAdresses)
{
    Grille g;
    g.definirNombreLignes(3);
    g.definirNombreColonnes(4);
    g.definirNombreLignesEntete(2);
    g.definirTexte(1, 0, QStringLiteral("Titre"));
    g.definirTexte(2, -999, QStringLiteral("Total"));
    g.definirTexte(0, 2, QStringLiteral("Ligne 2"));
    EXPECT_EQ(g.texte(1, -1000), QStringLiteral("Titre"));   // row 0 is the first header row
    EXPECT_EQ(g.texte(2, -999), QStringLiteral("Total"));
    EXPECT_EQ(g.texte(-1000, 2), QStringLiteral("Ligne 2"));
    EXPECT_EQ(g.texte(1, 4), QString());                    // beyond the last row
    g.definirTexte(1, 9, QStringLiteral("ignoré"));
    EXPECT_EQ(g.derniereLigneRemplie(), 0);

    // A header span over two columns, a span over both header rows, and one
    // in the header column.
    g.ajouterFusion(1, 0, 2, 1);
    g.ajouterFusion(3, -1000, 1, 2);
    g.definirNombreColonnesEntete(1);
    g.ajouterFusion(0, 1, 1, 3);
    EXPECT_EQ(g.fusion(2, 0), Plage::bloc(1, 0, 2, 0));
    EXPECT_EQ(g.fusion(3, -999), Plage::bloc(3, 0, 3, -999));
    EXPECT_EQ(g.fusion(0, 3), Plage::bloc(0, 1, 0, 3));
    EXPECT_FALSE(g.estDansFusion(4, 0));
    // A span never leaves the headers for the data.
    g.ajouterFusion(4, -999, 1, 5);
    EXPECT_EQ(g.fusion(4, -999), std::nullopt);
    g.supprimerFusion(1, 0);
    EXPECT_FALSE(g.estDansFusion(2, 0));
}

TEST(Grille, FormatsParColonneLigneEtCellule)
{
    Grille g;
    g.definirNombreLignes(4);
    g.definirNombreColonnes(3);
    g.definirCouleurFond(Plage::cellule(2, 2), 0x0000FF);
    g.definirCouleurFond(Plage::ligne(3), 0x00FF00);
    g.definirCouleurFond(Plage::colonne(2), 0xFF0000);     // the latest wins over the row and the cell
    EXPECT_EQ(g.couleurFond(2, 2), 0xFF0000);
    EXPECT_EQ(g.couleurFond(2, 3), 0xFF0000);
    EXPECT_EQ(g.couleurFond(1, 3), 0x00FF00);
    g.definirCouleurFond(Plage::cellule(2, 3), 0x123456);
    EXPECT_EQ(g.couleurFond(2, 3), 0x123456);
    // New rows take the column's setting.
    g.definirNombreLignes(6);
    EXPECT_EQ(g.couleurFond(2, 6), 0xFF0000);
    EXPECT_EQ(g.couleurFond(1, 6), CouleurRVB(255, 255, 255));
    // Header row 0 set across the columns, not bold.
    g.definirGras(Plage::ligne(0), true);
    g.definirPolice(Plage::ligne(0), QStringLiteral("Arial"), 8);
    EXPECT_TRUE(*g.format(3, 0).gras);
    EXPECT_EQ(*g.format(3, 0).police, QStringLiteral("Arial"));
    EXPECT_FALSE(*g.format(3, 1).gras);

    g.definirNombre(Plage::colonne(1), 0);
    g.definirTexte(1, 1, QStringLiteral("12.6"));
    EXPECT_EQ(g.texteAffiche(1, 1), QStringLiteral("13"));
    EXPECT_EQ(g.texte(1, 1), QStringLiteral("12.6"));
    EXPECT_EQ(*g.format(1, 1).alignement, AlignementH::Standard);

    // A column set while the grid has no rows keeps its setting for the rows added later.
    Grille vide;
    vide.definirNombreColonnes(3);
    vide.definirCouleurFond(Plage::colonne(2), 0x00FF00);
    vide.definirNombre(Plage::colonne(3), 2);
    vide.definirNombreLignes(2);
    EXPECT_EQ(vide.couleurFond(2, 2), 0x00FF00);
    EXPECT_EQ(vide.couleurFond(1, 2), CouleurRVB(255, 255, 255));
    vide.definirTexte(3, 1, QStringLiteral("5"));
    EXPECT_EQ(vide.texteAffiche(3, 1), QStringLiteral("5,00"));
}

TEST(Grille, TriSurDeuxClesEtCellulesVides)
{
    Grille g;
    g.definirNombreLignes(5);
    g.definirNombreColonnes(3);
    const char* donnees[5][2] = {{"Lyon", "3"}, {"", "9"}, {"brest", "10"}, {"Lyon", "12"}, {"Agen", "1"}};
    for (int l = 1; l <= 5; ++l) {
        g.definirTexte(1, l, QString::fromUtf8(donnees[l - 1][0]));
        g.definirTexte(2, l, QString::fromUtf8(donnees[l - 1][1]));
        g.definirTag(3, l, QString::number(l));
        g.definirCouleurFond(Plage::cellule(3, l), l);
    }
    g.trier(Plage::tout(), {CleTri{1, true}, CleTri{2, false}});
    EXPECT_EQ(Colonne(g, 1), QStringLiteral("Agen,brest,Lyon,Lyon,"));
    EXPECT_EQ(Colonne(g, 2), QStringLiteral("1,10,12,3,9"));
    // Tags and formats move with their rows.
    EXPECT_EQ(g.tag(3, 1), QStringLiteral("5"));
    EXPECT_EQ(g.couleurFond(3, 3), 4);
}

TEST(Grille, InsererSupprimerGardentLeNombreDeLignes)
{
    Grille g;
    g.definirNombreLignes(4);
    g.definirNombreColonnes(2);
    for (int l = 1; l <= 4; ++l)
        g.definirTexte(1, l, QString::number(l));
    g.ajouterFusion(2, 1, 1, 2);
    g.insererLignes(2, 1);
    EXPECT_EQ(Colonne(g, 1), QStringLiteral("1,,2,3"));
    EXPECT_EQ(g.fusion(2, 3), Plage::bloc(2, 1, 2, 3));   // the span grows over the new row
    g.supprimerLignes(1, 2);
    EXPECT_EQ(Colonne(g, 1), QStringLiteral("2,3,,"));
    EXPECT_FALSE(g.estDansFusion(2, 1));
    EXPECT_EQ(g.nombreLignes(), 4);
}

TEST(Grille, EnregistreeEtRelueIdentique)
{
    DossierTemporaire d;
    Grille g;
    g.definirNombreLignesEntete(2);
    g.definirNombreColonnesEntete(1);
    g.definirNombreLignes(7);
    g.definirNombreColonnes(4);
    g.definirTexte(1, 0, QStringLiteral("Équipes"));
    g.ajouterFusion(1, 0, 2, 1);
    g.definirTexte(2, 3, QStringLiteral("Lyon\r\nfinale"));
    g.definirTag(2, 3, QStringLiteral("V - 12"));
    g.definirTag(3, -999, QStringLiteral("hauteur=300"));
    g.ajouterFusion(1, 5, 4, 1);
    g.ajouterFusion(0, 1, 1, 2);
    g.definirCouleurFond(Plage::colonne(4), CouleurRVB(236, 255, 255));
    g.definirCouleurTexte(Plage::cellule(2, 3), CouleurRVB(255, 0, 0));
    g.definirPolice(Plage::cellule(2, 3), QStringLiteral("Arial"), 10);
    g.definirGras(Plage::ligne(0), true);
    g.definirListe(Plage::colonne(3), {QStringLiteral("A"), QStringLiteral("B")});
    g.definirBordure(Plage::ligne(4), CoteBordure::Haut, 12, 4);
    g.definirHauteurLigne(2, 600);
    g.definirLargeurColonne(3, 2000);
    g.definirHauteurLigne(-999, 450);
    g.masquerLigne(6, true);
    g.masquerColonne(2, true);
    g.definirFusionColonne(1, 2);
    const QString f = d.fichier(QStringLiteral("GPerso.SS7"));
    g.enregistrer(f);

    Grille h;
    h.definirNombreLignes(2);
    h.charger(f);
    EXPECT_EQ(h.nombreLignesEntete(), 2);
    EXPECT_EQ(h.nombreColonnesEntete(), 1);
    EXPECT_EQ(h.nombreLignes(), 7);
    EXPECT_EQ(h.nombreColonnes(), 4);
    for (int l = -1000; l <= 7; l = (l == -999 ? 0 : l + 1))
        for (int c = -1000; c <= 4; c = (c == -1000 ? 1 : c + 1)) {
            const int cc = c == -1000 ? 0 : c;
            EXPECT_EQ(h.texte(cc, l), g.texte(cc, l)) << cc << "," << l;
            EXPECT_EQ(h.tag(cc, l), g.tag(cc, l));
            EXPECT_EQ(h.format(cc, l), g.format(cc, l)) << cc << "," << l;
            EXPECT_EQ(h.fusion(cc, l), g.fusion(cc, l));
            EXPECT_EQ(h.hauteurLigne(l), g.hauteurLigne(l));
            EXPECT_EQ(h.largeurColonne(cc), g.largeurColonne(cc));
            EXPECT_EQ(h.ligneMasquee(l), g.ligneMasquee(l));
            EXPECT_EQ(h.colonneMasquee(cc), g.colonneMasquee(cc));
        }
    EXPECT_EQ(h.fusionColonne(1), 2);
    EXPECT_EQ(h.largeurColonne(3), 2000);
    EXPECT_TRUE(h.colonneMasquee(2));
    // Saved again, the file is byte for byte the same.
    const QString f2 = d.fichier(QStringLiteral("copie.kv3"));
    h.enregistrer(f2);
    QFile a(f), b(f2);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
}

TEST(Grille, FichierAbimeRefuseSansToucherLaGrille)
{
    DossierTemporaire d;
    Grille g;
    g.definirNombreLignes(3);
    g.definirNombreColonnes(3);
    g.definirTexte(1, 1, QStringLiteral("gardé"));
    Grille source;
    source.definirNombreLignes(50);
    source.definirNombreColonnes(5);
    source.definirTexte(2, 2, QStringLiteral("x"));
    source.ajouterFusion(1, 1, 2, 2);
    const QString f = d.fichier(QStringLiteral("a.SS7"));
    source.enregistrer(f);
    QFile fichier(f);
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    const QByteArray bon = fichier.readAll();
    fichier.close();

    auto essayer = [&](const QByteArray& octets) {
        QFile w(f);
        w.open(QIODevice::WriteOnly | QIODevice::Truncate);
        w.write(octets);
        w.close();
        try {
            g.charger(f);
            return -1;
        } catch (const Erreur& e) {
            return e.numero();
        }
    };
    EXPECT_EQ(essayer(QByteArray("texte quelconque, pas une grille")), 321);
    EXPECT_EQ(essayer(QByteArray()), 321);
    // A few bytes asking for an empty grid of millions of cells; the same
    // head with a thousand rows reads.
    auto dimensions = [](qint32 lignes) {
        QByteArray o("PELGRIL\x1A", 8);
        char b[4];
        const auto u16 = [&](quint16 v) { qToLittleEndian(v, b); o.append(b, 2); };
        const auto u32 = [&](quint32 v) { qToLittleEndian(v, b); o.append(b, 4); };
        u16(1);
        u16(0);
        u32(24);
        o.append("DIMS", 4);
        u32(16);
        for (quint32 v : {1u, 1u, quint32(lignes), 25u})
            u32(v);
        return o;
    };
    EXPECT_EQ(essayer(dimensions(524548)), 321);
    EXPECT_EQ(essayer(dimensions(1000)), -1);
    EXPECT_EQ(g.nombreLignes(), 1000);
    // Every cut of the file, and every byte changed in its first part, is
    // refused or read whole; never a crash.
    for (int n = 0; n < bon.size(); n += 7)
        EXPECT_EQ(essayer(bon.left(n)), 321) << n;
    int refusees = 0;
    for (int k = 8; k < qMin<int>(bon.size(), 400); ++k) {
        QByteArray x = bon;
        x[k] = static_cast<char>(x[k] ^ 0xA5);
        refusees += essayer(x) == 321;
    }
    EXPECT_GT(refusees, 0);
    g.definirNombreLignes(3);
    EXPECT_THROW(g.charger(d.fichier(QStringLiteral("absent.SS7"))), Erreur);

    // A link, even to a good grid, a folder, and 3 GB (sparse) are refused
    // unread, the grid as it was.
    essayer(bon);
    ASSERT_EQ(g.texte(2, 2), QStringLiteral("x"));
    const QString lien = d.fichier(QStringLiteral("lien.SS7"));
    const QString dossier = d.fichier(QStringLiteral("dossier.SS7"));
    ASSERT_TRUE(QFile::link(f, lien));
    ASSERT_TRUE(QDir().mkdir(dossier));
    ASSERT_TRUE(QFile::resize(f, 3LL << 30));
    for (const QString& mauvais : {lien, dossier, f}) {
        try {
            g.charger(mauvais);
            ADD_FAILURE() << mauvais.toStdString();
        } catch (const Erreur& e) {
            EXPECT_TRUE(e.description().contains(mauvais)) << e.description().toStdString();
        }
        EXPECT_EQ(g.texte(2, 2), QStringLiteral("x"));
    }
}

// A file may leave out sections (an older or a shorter writer): without
// its formats and the headers' format, the grid keeps its own header format
// and draws.
TEST(Grille, FichierSansFormatsGardeLeFormatDesEntetes)
{
    DossierTemporaire d;
    Grille source;
    source.definirNombreLignes(3);
    source.definirNombreColonnes(2);
    source.definirTexte(1, 1, QStringLiteral("Lyon"));
    const QString f = d.fichier(QStringLiteral("court.SS7"));
    source.enregistrer(f);
    QFile fichier(f);
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    const QByteArray entier = fichier.readAll();
    fichier.close();

    // The sections after the 16 bytes of the head, "STYL" and "DEFT" left out.
    QByteArray corps;
    for (qsizetype i = 16; i + 8 <= entier.size();) {
        const qsizetype n = qFromLittleEndian<quint32>(entier.constData() + i + 4);
        if (entier.mid(i, 4) != "STYL" && entier.mid(i, 4) != "DEFT")
            corps += entier.mid(i, 8 + n);
        i += 8 + n;
    }
    QByteArray court = entier.left(12);
    char longueur[4];
    qToLittleEndian(static_cast<quint32>(corps.size()), longueur);
    court.append(longueur, 4);
    court += corps;
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
    fichier.write(court);
    fichier.close();

    for (bool dejaChargee : {false, true}) {
        Grille g;
        g.definirNombreLignes(5);
        if (dejaChargee) {
            // A grid that had many formats before.
            for (int c = 1; c <= 2; ++c)
                g.definirCouleurFond(Plage::colonne(c), CouleurRVB(10 * c, 0, 0));
        }
        const FormatCellule avant = g.format(1, 0);
        g.charger(f);
        EXPECT_EQ(g.texte(1, 1), QStringLiteral("Lyon"));
        EXPECT_EQ(g.format(1, 0), avant) << dejaChargee;
        g.resize(300, 200);
        EXPECT_FALSE(g.grab().isNull());
    }
}

TEST(Grille, SourisSelectionneUnBlocEtCaseACocher)
{
    GrilleAffichee a;
    Grille& g = a.g;
    g.definirGenre(Plage::colonne(5), GenreCellule::Case);
    auto centre = [&](int c, int l) { return g.viewport()->mapFrom(&g, g.rectangleCellule(c, l).center()); };
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, centre(2, 2));
    EXPECT_EQ(g.colonneActive(), 2);
    EXPECT_EQ(g.blocSelectionne(), std::nullopt);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::ShiftModifier, centre(3, 4));
    EXPECT_EQ(g.blocSelectionne(), Plage::bloc(2, 2, 3, 4));
    EXPECT_EQ(g.colonneActive(), 2);   // the active cell stays where the block began
    EXPECT_EQ(g.celluleSous(g.rectangleCellule(3, 4).center()), QPoint(3, 4));

    int modifiees = 0;
    QObject::connect(&g, &Grille::celluleModifiee, [&](int, int) { ++modifiees; });
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, centre(5, 1));
    EXPECT_EQ(g.texte(5, 1), QStringLiteral("1"));
    Appuyer(g, Qt::Key_Space);
    EXPECT_EQ(g.texte(5, 1), QStringLiteral("0"));
    EXPECT_EQ(modifiees, 2);
}

TEST(Grille, ListeRempliesALOuverture)
{
    GrilleAffichee a;
    Grille& g = a.g;
    g.definirListe(Plage::cellule(3, 2), {});
    QObject::connect(&g, &Grille::listeOuverte, [&](int c, int l) {
        g.definirListe(Plage::cellule(c, l), {QStringLiteral("Dupont"), QStringLiteral("Martin")});
    });
    g.definirCelluleActive(3, 2);
    Appuyer(g, Qt::Key_F4);
    auto* liste = g.findChild<QComboBox*>();
    ASSERT_NE(liste, nullptr);
    EXPECT_EQ(liste->count(), 2);
    liste->hidePopup();
    liste->setCurrentIndex(1);
    Appuyer(g, Qt::Key_Return);
    EXPECT_EQ(g.texte(3, 2), QStringLiteral("Martin"));
    EXPECT_EQ(g.indexListe(3, 2), 1);
}

// Rows and columns shown and their sizes come from saved grids: their
// product is far beyond what a window can be, and sizes it at its largest.
TEST(Grille, DesMillionsDeLignesAfficheesDonnentLaTailleLaPlusGrande)
{
    Grille g;
    g.definirNombreColonnes(2);
    g.definirNombreLignes(2);
    g.definirHauteurLigne(-1, 32000);
    g.definirLargeurColonne(-1, 100000);
    g.definirLignesAffichees(1000000);
    g.definirColonnesAffichees(1000000);
    EXPECT_EQ(g.height(), QWIDGETSIZE_MAX);
    EXPECT_EQ(g.width(), QWIDGETSIZE_MAX);
}

TEST(Grille, LesLignesAfficheesComptentLesEntetesMemeAvantLAffichage)
{
    // A screen lays out its grids before it shows them.
    QWidget fenetre;
    fenetre.resize(900, 900);
    Grille g(&fenetre);
    g.definirNombreColonnes(3);
    g.definirNombreLignes(10);
    g.definirHauteurLigne(-1, 450);
    g.resize(600, 100);
    g.definirLignesAffichees(4);
    fenetre.show();
    QApplication::processEvents();
    const QRect vue = g.viewport()->geometry();
    EXPECT_TRUE(vue.contains(g.rectangleCellule(1, 4))) << g.height();
    EXPECT_FALSE(vue.contains(g.rectangleCellule(1, 5)));
}
