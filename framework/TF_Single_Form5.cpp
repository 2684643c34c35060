#include "framework/TF_Single_Form5.h"

#include "framework/EnterAsTab.h"

#include <QStyle>
#include <QToolButton>

TF_Single_Form5::TF_Single_Form5(QWidget *parent) : TF_Global_Form5(parent)
{
    const SingleWindow w = makeSingleWindow("Fechar a tela", "&Sair", MemoEnter::KeepsEnter);
    B_Sair = w.B_Sair;
    PopupMenu3 = w.PopupMenu3;
    Sair1 = w.Sair1;
    B_Sair->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
}
