// The slip in the framework's report preview.
#include "deDadideImpressao.h"

#include "framework/TF_Preview.h"

namespace dedadide {

void Visualizar(TRelatorioBoleto &relatorio)
{
    TF_Preview preview;
    preview.setReport(relatorio.Relatorio());
    preview.resize(500, 500);
    preview.exec();
}

} // namespace dedadide
