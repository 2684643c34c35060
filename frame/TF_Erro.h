#pragma once
// The error form: every exception no routine handles ends here. The database
// turns the raw message into the text the user sees; the raw message stays
// as technical information the user can copy. Messages of the online
// accounting check ("CTB_ONLINE") open the list of accounting inconsistencies
// instead. The form never lets an exception out.

#include <QDialog>

#include <exception>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;

class TF_Erro : public QDialog {
public:
    explicit TF_Erro(QWidget *parent = nullptr);

    QLabel *Image2;
    QPlainTextEdit *Memo1;
    QPushButton *SpeedButton1;
    QMenu *PopupMenu1;
    QAction *Copiarinformaestcnicas1;
    QAction *Fechar1;
    // The raw message of the last error shown.
    QString sMensagemTecnica;

    // Makes F_Erro the handler of every exception the guard catches.
    static void install();

    void Translate(std::exception_ptr error) noexcept;
    void Translate(const QString &message) noexcept;
    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();

private:
    // Shows the user text, and after it what the screen added (a note).
    void mostra(const QString &message, const QString &userText, const QString &note = {});
    void traduz(const QString &message, const QString &note);
    void processaContabilizacao(const QString &message);
};

// Created at start-up, freed at shut-down.
extern TF_Erro *F_Erro;
