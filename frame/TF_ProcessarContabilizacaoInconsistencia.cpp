#include "frame/TF_ProcessarContabilizacaoInconsistencia.h"

#include "framework/QueryDataSource.h"
#include "framework/ToolBarFrame.h"
#include "platform/db/dataset_model.h"
#include "platform/db/query.h"
#include "platform/format/format_settings.h"
#include "platform/report/output.h"
#include "platform/ui/guard.h"
#include "runtime/U_NORVA.h"
#include "runtime/module_names.h"

#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavolin;

namespace {

struct Column {
    const char *field;
    const char *title;
    qreal left, width; // mm
};

const Column columns[] = {
    {"codigo_empresa", "Empresa", 0, 16}, {"data", "Data", 17, 18},           {"chave", "Chave", 36, 30},
    {"especie", "Espécie", 67, 20},       {"documento", "Documento", 88, 24}, {"descricao", "Descrição", 113, 77},
};

} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget *parent)
    : TF_Single_Form5(parent), Q_Inconsistencia(std::make_unique<db::Query>(tavolin::runtime::kDataBase)),
      cxGrid1(new QTableView(body())), Total(new QLabel(body())), Relatorio(std::make_unique<report::Report>()),
      DS_Inconsistencia(new db::DatasetModel(*Q_Inconsistencia, this)),
      relatorioDados_(std::make_unique<QueryDataSource>(*Q_Inconsistencia))
{
    setObjectName("F_ProcessarContabilizacaoInconsistencia");
    setWindowTitle("Inconsistências Contábeis");
    resize(760, 420);
    B_Imprime = Panel_ToolBar->addButton("B_Imprime", "&Imprime", "Imprimir o relatório");
    tavolin::ui::onSignal(B_Imprime, &QToolButton::clicked, this, [this](bool) { B_ImprimeClick(); });

    DS_Inconsistencia->setEditable(false);
    DS_Inconsistencia->setErrorHandler(tavolin::ui::handleException);
    cxGrid1->setObjectName("cxGrid1");
    cxGrid1->setModel(DS_Inconsistencia);
    cxGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(body());
    layout->addWidget(cxGrid1);
    layout->addWidget(Total);

    Q_Inconsistencia->sql().setText("select i.*, substr(i.descricao_erro, 1, 250) as descricao\n"
                                    "  from norva_fis.inconsistencia_contabilizacao i\n"
                                    " order by i.data, i.especie");
    Q_Inconsistencia->events.afterOpen = [this](db::Query &) { Q_InconsistenciaAfterOpen(); };
    Q_Inconsistencia->open();

    sEmpresaContabil = runtime::NomeEmpresa(runtime::EmpresaAtual().toDouble());
    const QString hoje = FormatSettings::current().date(runtime::DataHoraServidor().date());
    sPeriodoContabil = hoje + " a " + hoje;
    montaRelatorio();
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

// The grid shows the short description; the report prints the full one.
void TF_ProcessarContabilizacaoInconsistencia::Q_InconsistenciaAfterOpen()
{
    db::Query &q = *Q_Inconsistencia;
    for (int i = 0; i < q.fieldCount(); ++i)
        q.field(i).setVisible(false);
    for (const Column &c : columns) {
        q.fieldByName(c.field).setVisible(true);
        q.fieldByName(c.field).setDisplayLabel(c.title);
    }
    Total->setText(QStringLiteral("Total: %1").arg(q.recordCount()));
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    QPrinter printer;
    report::print(*Relatorio, printer);
}

void TF_ProcessarContabilizacaoInconsistencia::montaRelatorio()
{
    report::Report &r = *Relatorio;
    r.name = QStringLiteral("Relação Inconsistências Contabilização");
    r.source = relatorioDados_.get();

    report::Band &head = r.pageHeader;
    head.height = 22;
    head.addLabel({0, 0, 190, 7}, r.name).style = report::Style(report::Printable::defaultFont(12, true));
    head.addLabel({0, 9, 18, 5}, "Empresa:");
    head.addLabel({18, 9, 172, 5}, {}, "pplbEmpresa");
    head.addLabel({0, 15, 18, 5}, "Período:");
    head.addLabel({18, 15, 172, 5}, {}, "pplbPeriodo");
    head.beforePrint = [this](report::Band &band) {
        band.find<report::Label>("pplbEmpresa")->caption = sEmpresaContabil;
        band.find<report::Label>("pplbPeriodo")->caption = sPeriodoContabil;
    };

    r.columnHeader.height = 6;
    r.detail.height = 5;
    for (const Column &c : columns) {
        r.columnHeader.addLabel({c.left, 0, c.width, 5}, c.title).style =
            report::Style(report::Printable::defaultFont(8, true));
        if (QLatin1String(c.field) != QLatin1String("descricao"))
            r.detail.addField({c.left, 0, c.width, 5}, c.field);
    }
    r.detail.add<report::Memo>({113, 0, 77, 5}).field = QStringLiteral("descricao_erro");

    report::Band &foot = r.pageFooter;
    foot.height = 6;
    foot.addLabel({0, 1, 80, 5}, "Tavolin - Compra de Suprimentos");
    foot.addLabel({100, 1, 16, 5}, "Emissão:");
    foot.add<report::DateTimeText>({116, 1, 30, 5}).format = QStringLiteral("dd/MM/yyyy");
    foot.addLabel({160, 1, 12, 5}, "Pag.:");
    foot.add<report::PageNumber>({172, 1, 18, 5});
}
