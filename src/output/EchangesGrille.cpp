#include "output/EchangesGrille.h"

#include "core/Chemins.h"
#include "core/Dialogues.h"
#include "core/Erreur.h"
#include "core/Etat.h"
#include "core/Textes.h"
#include "platform/FormatsEchange.h"
#include "platform/Grille.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QMimeData>
#include <QPointer>
#include <QUrl>
#include <QWidget>

namespace {

struct Echange
{
    const char* titre;       // of the dialog and of the failure box
    const char* format;      // as the failure box names it
    const char* nom;         // proposed in the folder of its kind
    const char* filtre;
    const char* extension;   // also the kind whose last folder is proposed
};

const Echange Excel{"Exporter au format Excel", "Excel", "Export_Excel_Pelmaradine.xlsx", "Pelmaradine (*.xlsx)|*.xlsx", "xlsx"};
const Echange Html{"Exporter au format Html", "Html", "Export_Html_Pelmaradine.htm", "Pelmaradine (*.htm)|*.htm", "htm"};
const Echange Xml{"Exporter au format xml", "Xml", "Export_xml_Pelmaradine.xml", "Pelmaradine (*.xml)|*.xml", "xml"};
const Echange Texte{"Exporter au format texte", "Texte", "Export_Texte_Pelmaradine.txt", "Pelmaradine (*.txt)|*.txt", "txt"};
const Echange Kv3{"Exporter au format Pelmaradine", "Pelmaradine", "Export_Texte_Pelmaradine.kv3", "Pelmaradine (*.kv3)|*.kv3", "kv3"};
const Echange ImportKv3{"Importer au format Pelmaradine", "Pelmaradine", "Import_Pelmaradine.kv3", "Pelmaradine (*.kv3)|*.kv3", "kv3"};
const Echange ImportExcel{"Importer au format Excel", "Excel", "", "Pelmaradine (*.xlsx *.xls)|*.xlsx;*.xls", "xlsx"};

FiltreFichiers Filtre(const Echange& e, bool confirmer)
{
    FiltreFichiers f;
    f.titre = QString::fromUtf8(e.titre);
    f.nomInitial = QString::fromUtf8(e.nom);
    f.filtre = FiltreDialogue(QString::fromUtf8(e.filtre));
    f.confirmerEcrasement = confirmer;
    f.extension = QString::fromUtf8(e.extension);
    return f;
}

// The files of an exchange are the user's: its dialog opens where the user
// last chose a file of its kind, else in the folder of competitions.
QString Genre(const Echange& e)
{
    return QString::fromUtf8(e.extension);
}

// The grid of an exchange, once its dialogs have been answered: the
// window that holds it may have been closed while they were open. Then
// nothing is written or read, and the user is told why.
bool GrilleToujoursLa(const QPointer<Grille>& g, const Echange& e, bool import)
{
    if (g)
        return true;
    MsgBox(QStringLiteral("Le tableau a été fermé : il n'a pas été %1.")
               .arg(import ? QStringLiteral("importé") : QStringLiteral("exporté")),
           Icone::Information, Boutons::Ok, QString::fromUtf8(e.titre));
    return false;
}

// The export's file, or an empty text when the user gives none, will not
// replace the file of that name, or the grid `g` was closed meanwhile (said
// by the box). The Excel, HTML and XML exports ask the program's own
// question; the others leave it to the dialog.
QString FichierExport(const Echange& e, bool questionPropre, const QPointer<Grille>& g)
{
    const QString chemin = EnregistrerFichierUtilisateur(Filtre(e, !questionPropre), Genre(e));
    if (chemin.isEmpty() || !GrilleToujoursLa(g, e, false))
        return QString();
    if (!questionPropre || !FichierExiste(chemin))
        return chemin;
    const Reponse r = MsgBox(QStringLiteral("ATTENTION, un fichier du même nom existe déjà.") + CRLF + CRLF
                                 + QStringLiteral("Voulez-vous le remplacer ?"),
                             Icone::Question, Boutons::OuiNon, TitreProgramme, 0);
    if (r != Reponse::Oui || !GrilleToujoursLa(g, e, false))
        return QString();
    return chemin;
}

void Echec(const Echange& e, const Erreur& x, bool import)
{
    MsgBox(QStringLiteral("Le tableau n'a pas pu être %1 au format %2.")
                   .arg(import ? QStringLiteral("importé") : QStringLiteral("exporté"), QString::fromUtf8(e.format))
               + CRLF + CRLF + x.description(),
           Icone::Critique, Boutons::Ok, QString::fromUtf8(e.titre));
}

// Runs a write or a read; false (after the box) when it failed.
template <class F> bool Essayer(const Echange& e, bool import, F&& f)
{
    try {
        f();
        return true;
    } catch (const Erreur& x) {
        Echec(e, x, import);
    } catch (const std::exception& x) {
        Echec(e, Erreur(Erreur::ErreurEntreeSortie, QString::fromLocal8Bit(x.what())), import);
    }
    return false;
}

} // namespace

// Each dialog runs events: the grid and the window passed in are held by
// guarded pointers and looked at again after each one.

void ExporterExcel(Grille& grille)
{
    const QPointer<Grille> g(&grille);
    const QString chemin = FichierExport(Excel, true, g);
    if (chemin.isEmpty())
        return;
    bool entetes = false;
    if (NombreLignesEnteteVisibles(*g) >= 1) {
        entetes = MsgBox(CRLF + QStringLiteral("Voulez vous exporter également les en-tête ?") + CRLF + CRLF
                             + QStringLiteral("Attention, ne fonctionne pas si des cellules ont été fusionnées dans les "
                                              "en-têtes.")
                             + CRLF + CRLF,
                         Icone::Question, Boutons::OuiNon, QStringLiteral("Exporter"), 0)
                   == Reponse::Oui;
        if (!GrilleToujoursLa(g, Excel, false))
            return;
    }
    g->quitterEdition(true);
    Essayer(Excel, false, [&] {
        EcrireClasseur(*g, EtendueGrille(*g, entetes, false), chemin, QStringLiteral("Pelmaradine"));
    });
}

void ExporterHtml(Grille& grille, QWidget* fenetre)
{
    const QPointer<Grille> g(&grille);
    const QPointer<QWidget> f(fenetre);
    const QString chemin = FichierExport(Html, true, g);
    if (chemin.isEmpty()) {
        if (!g && f)
            f->close();
        return;
    }
    g->quitterEdition(true);
    const std::optional<Plage> bloc = g->blocSelectionne();
    Essayer(Html, false, [&] {
        EcrireHtml(*g, bloc ? EtendueBloc(*g, *bloc) : EtendueGrille(*g, true, true), chemin);
    });
    if (f)
        f->close();
}

void ExporterXml(Grille& grille, QWidget* fenetre)
{
    const QPointer<Grille> g(&grille);
    const QPointer<QWidget> f(fenetre);
    const QString chemin = FichierExport(Xml, true, g);
    if (chemin.isEmpty()) {
        if (!g && f)
            f->close();
        return;
    }
    g->quitterEdition(true);
    const std::optional<Plage> bloc = g->blocSelectionne();
    try {
        if (bloc)
            EcrireXml(*g, EtendueBloc(*g, *bloc), chemin, QStringLiteral("root_element"), QStringLiteral("collection_element"));
        else
            EcrireXml(*g, EtendueGrille(*g, false, false), chemin, QString(), QString());
    } catch (const Erreur& x) {
        if (f)
            f->close();
        Echec(Xml, x, false);
    }
}

void ExporterTexte(Grille& grille)
{
    const QPointer<Grille> g(&grille);
    const QString chemin = FichierExport(Texte, false, g);
    if (chemin.isEmpty())
        return;
    g->quitterEdition(true);
    Essayer(Texte, false, [&] { EcrireTexte(*g, EtendueGrille(*g, false, false), chemin); });
}

void ExporterKv3(Grille& grille)
{
    const QPointer<Grille> g(&grille);
    const QString chemin = FichierExport(Kv3, false, g);
    if (chemin.isEmpty())
        return;
    g->quitterEdition(true);
    Essayer(Kv3, false, [&] { g->enregistrer(chemin); });
}

void ImporterKv3(Grille& grille)
{
    const QPointer<Grille> g(&grille);
    SuspensionAffichage suspension(grille);
    const QString chemin = OuvrirFichierUtilisateur(Filtre(ImportKv3, false), Genre(ImportKv3));
    if (chemin.isEmpty() || !GrilleToujoursLa(g, ImportKv3, true))
        return;
    Essayer(ImportKv3, true, [&] { g->charger(chemin); });
}

void ImporterExcel(Grille& grille)
{
    const QPointer<Grille> g(&grille);
    SuspensionAffichage suspension(grille);
    const QString chemin = OuvrirFichierUtilisateur(Filtre(ImportExcel, false), Genre(ImportExcel));
    if (chemin.isEmpty() || !GrilleToujoursLa(g, ImportExcel, true))
        return;
    Essayer(ImportExcel, true, [&] {
        // A file that is not a workbook is passed over without a word; one
        // named as a workbook that cannot be read is reported.
        if (const std::optional<FeuilleLue> feuille = LirePremiereFeuille(chemin))
            RemplirDepuisFeuille(*g, *feuille);
    });
}

void ExporterPressePapier(Grille& g)
{
    g.quitterEdition(true);
    QGuiApplication::clipboard()->setMimeData(DonneesPressePapier(g, EtendueGrille(g, false, true)));
}

void CollerPressePapier(Grille& g)
{
    g.coller();
}

void AfficherDansNavigateur(int genre)
{
    const QString extension = genre == 2 ? QStringLiteral("Htm") : QStringLiteral("Xml");
    FiltreFichiers f;
    f.titre = QStringLiteral("Afficher au format ") + extension;
    f.filtre = FiltreDialogue(QStringLiteral("Pelmaradine (*.%1)|*.%1").arg(extension));
    // Where the exports of that kind went.
    const QString chemin = OuvrirFichierUtilisateur(f, extension);
    if (chemin.isEmpty())
        return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(chemin));
}
