#pragma once

// The about box `apropo` and the one-time message window `InitKELB`, both
// small windows without a title bar.

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;
class QFrame;

// The message shown once after a new version is installed; the about box
// shows it again on request.
class InitKELB : public QDialog
{
    Q_OBJECT

public:
    explicit InitKELB(QWidget* parent = nullptr);

    QLabel* Lab = nullptr;              // the title
    std::array<QLabel*, 2> Lb{};        // the two texts of messages.txt
    QLabel* Lbb = nullptr;              // the note
    QFrame* Shape1 = nullptr;
    QPushButton* BtFermer = nullptr;

protected:
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
};

// The design text of InitKELB's note.
extern const QString NoteInitKELB;
// The note the about box gives it.
extern const QString NoteInitKELBAPropos;

class apropo : public QDialog
{
    Q_OBJECT

public:
    explicit apropo(QWidget* parent = nullptr);

    std::array<QLabel*, 3> Lb{};        // 0 the title (drags the box), 2 the description
    QLabel* Label1 = nullptr;
    QPushButton* xpb = nullptr;         // "Demande de lien": InitKELB
    QPushButton* xpButton1 = nullptr;   // "Remerciements"
    QPushButton* xpButton2 = nullptr;   // "Conditions"
    QPushButton* BtClose = nullptr;
    QFrame* cad = nullptr;
    QFrame* Shape1 = nullptr;

    // Shows InitKELB modally with the about box's note.
    void xpb_Click();

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
};

// The about box, shown modally (the match grid's "&A Propos...").
void AfficherAPropos(QWidget* parent = nullptr);

// Makes start-up show InitKELB when a new version was installed.
void InstallerInitKELB();
