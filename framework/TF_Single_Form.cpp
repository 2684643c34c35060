#include "framework/TF_Single_Form.h"

#include "framework/EnterAsTab.h"

TF_Single_Form::TF_Single_Form(QWidget *parent) : TF_Global_Form(parent)
{
    const SingleWindow w = makeSingleWindow("Cerra la pantalla", "&Salir", MemoEnter::MovesOn);
    B_Sair = w.B_Sair;
    PopupMenu3 = w.PopupMenu3;
    Sair1 = w.Sair1;
}
