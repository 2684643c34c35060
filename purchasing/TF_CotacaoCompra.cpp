#include "TF_CotacaoCompra.h"

#include "frame/TDataModule_Library.h"
#include "frame/U_NORVA.h"

#include <QLabel>
#include <QVBoxLayout>

TF_CotacaoCompra *F_CotacaoCompra = nullptr;

TF_CotacaoCompra::TF_CotacaoCompra(QWidget *parent) : QDialog(parent)
{
    using namespace tavolin::frame;
    setObjectName(QStringLiteral("F_CotacaoCompra"));
    setWindowTitle(QStringLiteral("Compra de Suprimentos"));
    // Until the process list lands, the window shows the session it took over.
    const auto &db = DataModule_Library->Database1;
    auto *label = new QLabel(QStringLiteral("Sessão recebida do sistema: usuário %1, empresa %2 (%3), idioma %4.")
                                 .arg(UsuarioAtual(), EmpresaAtual().toString(), NomeEmpresa(EmpresaAtual().toDouble()),
                                      db.param(QStringLiteral("LANGUAGE"))));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    resize(640, 200);
}
