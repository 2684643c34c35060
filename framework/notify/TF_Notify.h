#pragma once
// "Notificação": the composer of e-mails to business entities. One row per
// recipient entity with its addresses, the sender, a subject and a message
// with template tags, attached files; "&Enviar" queues one e-mail per ticked
// recipient (nothing is sent from here: an outside sender reads the queue).

#include "framework/TF_Single_Form5.h"
#include "framework/notify/NotifyData.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QTreeWidget;
class TDBGrid;
class TF_PesquisaGlobal2;

// The senders of qryRemetente as the entries of a combo; the query stays on
// its first row (the sender until another entry is picked).
void preencheRemetentes(QComboBox *combo, tavolin::db::Query &qryRemetente);

class TF_Notify : public TF_Single_Form5 {
public:
    explicit TF_Notify(QWidget *parent = nullptr);

    // The caller keeps its entities (with their tags already added).
    void gerenciarNotificacoes(int idTipoProcesso, const QString &tabela,
                               const std::vector<std::shared_ptr<tavolin::framework::TEntidade>> &ListaEntidade,
                               qint64 vCodigoEmpresa, bool vExibiListaAnexos);
    // A file the caller attaches before showing the window.
    bool adicionarAnexo(const tavolin::framework::TAnexo &anexo, qint64 idEntidade);

    QToolButton *btnEnviar;
    QWidget *pnlRemetente;
    QComboBox *cmbRemetente;
    QGroupBox *grpDestinatarios;
    TDBGrid *grdDestinatario;
    QToolButton *btnEmailDestinatario;
    QToolButton *b_SelecionarTodos;
    QToolButton *b_DesmarcarTodos;
    QToolButton *b_InverterSelecao;
    QLineEdit *edtAssunto;
    QToolButton *btnLocalizarAssunto;
    QPlainTextEdit *meMensagens;
    QGroupBox *pnlAnexo;
    QTreeWidget *lvAnexos;
    QToolButton *btnAnexarArquivo;
    QToolButton *btnRemoverAnexo;

    NotifyData &dados() { return dados_; }

    void btnEnviarClick();
    void btnEmailDestinatarioClick();
    void btnLocalizarAssuntoClick();
    void btnAnexarArquivoClick();
    void btnRemoverAnexoClick();
    void lvAnexosDblClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    NotifyData dados_;
    TF_PesquisaGlobal2 *pesquisa_ = nullptr;

    void montaRemetente(QWidget *corpo);
    void montaDestinatarios(QWidget *corpo);
    void montaMensagem(QWidget *corpo);
    void montaAnexos(QWidget *corpo);
    void ligaEventos();
    void mostraAnexo(const tavolin::framework::TAnexo &anexo);
    TF_PesquisaGlobal2 &pesquisa();
};
