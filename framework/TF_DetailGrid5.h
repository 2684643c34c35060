#pragma once
// Second-generation record-editor base: the same modal editor over the
// caller's query as TF_DetailGrid2, with its texts in the active language
// and a few steps of its own: the delete question is the caller's choice,
// a consultation gives the save controls back as they were, the exit checks
// of the focused control run before a save or the close question rather
// than inside the save, and Novo and Grava are not for descendants to
// replace.

#include "framework/RecordEditor.h"
#include "framework/TF_Global_Form5.h"

class TDBGrid;

namespace tavolin::ui {
class Translation;
}

class TF_DetailGrid5 : public RecordEditor<TF_DetailGrid5, TF_Global_Form5> {
public:
    // The answer of a Yes/No question that lets a delete go on.
    static constexpr int mrYes = 6;

    explicit TF_DetailGrid5(QWidget *parent = nullptr);

    tavolin::ui::Translation *siLang_F_DetailGrid5;

    // With Pergunta the user is asked and the answer becomes Retorno; the
    // row goes only when Retorno is mrYes.
    void ExcluiRegistro(tavolin::db::Query &query, bool Pergunta, int Retorno);
    void ConsultaRegistro(tavolin::db::Query &query);

    void Novo();
    void Grava();
    void ExecutaOnExit();

    void B_NovoClick();
    void B_GravaClick();
    // The title click of the descendants' grids: sorts by the column.
    void CliqueTitulo(TDBGrid *grid, int column);

private:
    friend class RecordEditor<TF_DetailGrid5, TF_Global_Form5>;

    void antesDaPerguntaDeFechar();
    QString perguntaGravar() const;
    void traduz();
};
