#pragma once

#include <QString>
#include <exception>

// A run-time error of the program: a number and a description, as the
// error boxes show them. The file layer and the helpers throw it; each
// caller decides whether it reports and goes on.
class Erreur : public std::exception
{
public:
    Erreur(int numero, QString description);

    int numero() const { return m_numero; }
    const QString& description() const { return m_description; }
    const char* what() const noexcept override { return m_utf8.constData(); }

    // The numbers used by the file layer.
    enum : int {
        NomDeFichierIncorrect = 52,
        FichierIntrouvable = 53,
        FichierDejaOuvert = 55,
        ErreurEntreeSortie = 57,
        LongueurEnregistrementIncorrecte = 59,
        DisquePlein = 61,
        NumeroEnregistrementIncorrect = 63,
        PermissionRefusee = 70,
        AccesChemin = 75,
        CheminIntrouvable = 76,
    };

    // The error of a failed system call on `chemin`, its number and its
    // description in the program's words ("le disque est plein" for a full
    // disk, "le support est en lecture seule", ...), after `action`
    // ("Impossible d'écrire", ...).
    static Erreur systeme(int errnum, const QString& action, const QString& chemin);

private:
    int m_numero;
    QString m_description;
    QByteArray m_utf8;
};

// The refusal of a file longer than its format allows (`maximum` bytes),
// before anything of it is read.
Erreur FichierTropGrand(const QString& chemin, qint64 maximum);

// What a system error number means, in the program's words.
QString DescriptionErreurSysteme(int errnum);

// The text of an error as the error boxes show it: "Erreur n° N   (description)".
// An exception that is no Erreur counts as an input/output error.
QString TexteErreur(const std::exception& erreur);
// The usual report of an error: the sentence naming the situation, a blank
// line, then the error's text.
QString SignalerErreur(const QString& situation, const std::exception& erreur);
