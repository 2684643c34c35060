#include "framework/TF_Relatorio_Default5.h"

TF_Relatorio_Default5::TF_Relatorio_Default5()
{
    report().printIfEmpty = true;
}
