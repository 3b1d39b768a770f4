#include "servidor_sinais.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>

#include "chave_acesso.h"

namespace lumetra::servico {

namespace {

using Status = QHttpServerResponder::StatusCode;

constexpr char kTipoJson[] = "application/json; charset=utf-8";

void responder(QHttpServerResponder& r, Status status, const QByteArray& corpo) {
    r.write(corpo, {{"Content-Type", kTipoJson}, {"Cache-Control", "no-store"}}, status);
}

// Header lookup by case-insensitive name: clients spell header names as they like.
QByteArray cabecalho(const QHttpServerRequest& requisicao, const QByteArray& nome) {
    for (const auto& [chave, valor] : requisicao.headers())
        if (chave.compare(nome, Qt::CaseInsensitive) == 0) return valor;
    return {};
}

}  // namespace

ServidorSinais::ServidorSinais(QByteArray chave, QObject* parent)
    : QAbstractHttpServer(parent), _chave(std::move(chave)) {}

bool ServidorSinais::handleRequest(const QHttpServerRequest& requisicao, QTcpSocket* socket) {
    QHttpServerResponder r = makeResponder(requisicao, socket);
    if (requisicao.url().path() != QLatin1String(kCaminhoSinais)) {
        responder(r, Status::NotFound, R"({"erro":"não encontrado"})");
    } else if (requisicao.method() != QHttpServerRequest::Method::Get) {
        r.write(R"({"erro":"método não permitido"})",
                {{"Content-Type", kTipoJson}, {"Allow", "GET"}, {"Cache-Control", "no-store"}},
                Status::MethodNotAllowed);
    } else if (!chaveConfere(cabecalho(requisicao, "X-API-KEY"), _chave)) {
        responder(r, Status::Unauthorized, R"({"erro":"chave de acesso ausente ou inválida"})");
    } else {
        responder(r, Status::Ok, _corpo);
    }
    return true;
}

void ServidorSinais::missingHandler(const QHttpServerRequest& requisicao, QTcpSocket* socket) {
    QHttpServerResponder r = makeResponder(requisicao, socket);
    responder(r, Status::NotFound, R"({"erro":"não encontrado"})");
}

}  // namespace lumetra::servico
