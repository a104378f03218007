#pragma once

// The merge of a club card into a letter: the fifteen tags a letter may
// hold, the value each stands for, and their replacement in the letter's
// RTF source, tag by tag in the order of the table, without regard to
// letter case. Values are escaped for RTF, so that "\", "{", "}" and
// accented letters in a card read back as typed.

#include <QDate>
#include <QString>
#include <QVector>

#include <utility>

struct FicheClub;

// The tags in the order of the editor's tag list.
const QStringList& BalisesLettres();

struct OptionsFusion
{
    bool dateLongue = false;      // "Format de date": <date du jour> written out
    bool civiliteLongue = false;  // "Format civilité": "M" gives "Monsieur"
    QDate aujourdhui;
    QString competition;          // the competition open in the program
};

using ValeursBalises = QVector<std::pair<QString, QString>>;

// Each tag with its value for the card, in the order the merge replaces
// them.
ValeursBalises ValeursDeLaFiche(const FicheClub& fiche, const OptionsFusion& options);

// The RTF with every tag replaced by its value (escaped); a tag whose
// value is empty disappears.
QString FusionnerRtf(QString rtf, const ValeursBalises& valeurs);

// The plain text with every tag replaced by its value, as it stands.
QString FusionnerTexte(const QString& texte, const ValeursBalises& valeurs);

// A fee as the letters show it: French number, no thousands separator,
// no fixed decimals ("150", "12,5", "0").
QString SommeDue(float montant);
