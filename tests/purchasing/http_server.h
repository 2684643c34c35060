#pragma once
// A small HTTP server on the loopback address, in the test's own thread: it
// records each request and answers it with the bytes the test chose, or
// not at all (an empty answer keeps the connection open, silent).

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>
#include <vector>

namespace test_http {

struct Pedido {
    QByteArray linha; // "GET /token/42 HTTP/1.1"
    QHash<QByteArray, QByteArray> cabecalhos; // names in lower case
};

class Servidor {
public:
    Servidor()
    {
        servidor_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&servidor_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *s = servidor_.nextPendingConnection())
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { le(s); });
        });
    }

    // What to answer: the raw response bytes.
    QByteArray resposta;
    std::vector<Pedido> pedidos;

    QString url(const QString &caminho) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(servidor_.serverPort()).arg(caminho);
    }

    static QByteArray http(int status, const QByteArray &corpo, const QByteArray &extra = {})
    {
        return "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: text/html\r\nContent-Length: " +
               QByteArray::number(corpo.size()) + "\r\nConnection: close\r\n" + extra + "\r\n" + corpo;
    }

private:
    QTcpServer servidor_;
    QHash<QTcpSocket *, QByteArray> recebido_;

    void le(QTcpSocket *s)
    {
        QByteArray &dados = recebido_[s];
        dados += s->readAll();
        const qsizetype fim = dados.indexOf("\r\n\r\n");
        if (fim < 0)
            return;
        Pedido p;
        const QList<QByteArray> linhas = dados.left(fim).split('\n');
        p.linha = linhas.value(0).trimmed();
        for (qsizetype i = 1; i < linhas.size(); ++i) {
            const qsizetype doisPontos = linhas[i].indexOf(':');
            if (doisPontos > 0)
                p.cabecalhos.insert(linhas[i].left(doisPontos).trimmed().toLower(),
                                    linhas[i].mid(doisPontos + 1).trimmed());
        }
        pedidos.push_back(p);
        dados.clear();
        if (resposta.isEmpty())
            return;
        s->write(resposta);
        s->disconnectFromHost();
    }
};

} // namespace test_http
