#pragma once
// Record-editor base: a modal form over the current row of the caller's
// query. The caller hands the query to one entry operation; the editor
// edits the row in the query's cache and saves it in one transaction, with
// OnCommit inside it. A user without update rights gets the same form with
// everything but "&Sair" disabled. Descendants may replace Novo and Grava.

#include "framework/RecordEditor.h"

namespace tavolin::ui {
class Translation;
}

class TF_DetailGrid2 : public RecordEditor<TF_DetailGrid2, TF_Global_Form> {
public:
    explicit TF_DetailGrid2(QWidget *parent = nullptr);

    tavolin::ui::Translation *siLang_F_DetailGrid2;

    void ExcluiRegistro(tavolin::db::Query &query);
    void ConsultaRegistro(tavolin::db::Query &query);

    virtual void Novo();
    virtual void Grava();
    void ExecutaOnExit();

    virtual void B_NovoClick();
    virtual void B_GravaClick();

private:
    friend class RecordEditor<TF_DetailGrid2, TF_Global_Form>;
    void antesDaPerguntaDeFechar();
    QString perguntaGravar() const;
    void traduz();
};
