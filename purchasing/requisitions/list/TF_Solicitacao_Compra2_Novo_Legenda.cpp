#include "purchasing/requisitions/list/TF_Solicitacao_Compra2_Novo_Legenda.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>

TF_Solicitacao_Compra2_Novo_Legenda::TF_Solicitacao_Compra2_Novo_Legenda(QWidget *parent) : TF_Single_Form(parent)
{
    setObjectName(QStringLiteral("F_Solicitacao_Compra2_Novo_Legenda"));
    setWindowTitle(QStringLiteral("Legenda"));
    const std::pair<QColor, const char *> cores[] = {
        {QColor(128, 0, 128), "Aguardando Aprovação"},
        {QColor(0, 128, 0), "Aprovadas"},
        {QColor(255, 0, 0), "Não Aprovadas"},
        {QColor(0, 0, 255), "Em Compra"},
        {QColor(0, 0, 0), "Compradas"},
        {QColor(192, 192, 192), "Baixadas"},
    };
    auto *grade = new QGridLayout(body());
    int linha = 0;
    for (const auto &[cor, texto] : cores) {
        auto *quadrado = new QFrame(body());
        quadrado->setFixedSize(16, 16);
        quadrado->setFrameShape(QFrame::Box);
        quadrado->setAutoFillBackground(true);
        QPalette p = quadrado->palette();
        p.setColor(QPalette::Window, cor);
        quadrado->setPalette(p);
        grade->addWidget(quadrado, linha, 0);
        grade->addWidget(new QLabel(QString::fromUtf8(texto), body()), linha++, 1);
    }
    grade->setColumnStretch(1, 1);
}
