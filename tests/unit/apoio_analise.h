#pragma once

// Helpers of the analysis tests: a fixed clock, the quote hosts pointed at a local server,
// running a task to its end, and chart answers built from a few bars.

#include <qcoro/qcorotask.h>

#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "platform/cliente_http.h"
#include "platform/plataforma.h"
#include "platform/relogio.h"
#include "support/servidor_http_teste.h"

namespace lumetra::teste {

class RelogioFixo : public Relogio {
  public:
    QDateTime agora = QDateTime(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC);
    QDateTime agoraUtc() const override { return agora; }
    QDate hojeLocal() const override { return agora.toLocalTime().date(); }
};

// While it lives, the three quote hosts are the server, with a fresh HTTP client and a fixed
// clock; the previous services come back afterwards.
class AmbienteCotacoes {
  public:
    explicit AmbienteCotacoes(const QString& url) : _relogio(std::make_shared<RelogioFixo>()) {
        Plataforma p;
        p.config.cotacaoPrimarioUrl = url;
        p.config.cotacaoSecundarioUrl = url;
        p.config.cookieUrl = url;
        p.http = std::make_shared<ClienteHttp>();
        p.relogio = _relogio;
        _anterior = trocarPlataforma(std::move(p));
    }
    explicit AmbienteCotacoes(const ServidorHttpTeste& servidor)
        : AmbienteCotacoes(servidor.url()) {}
    ~AmbienteCotacoes() { trocarPlataforma(std::move(_anterior)); }
    AmbienteCotacoes(const AmbienteCotacoes&) = delete;
    AmbienteCotacoes& operator=(const AmbienteCotacoes&) = delete;

    RelogioFixo& relogio() { return *_relogio; }

  private:
    std::shared_ptr<RelogioFixo> _relogio;
    Plataforma _anterior;
};

// Runs a task to its end in a local event loop; nullopt if it did not end in time.
template <typename T>
std::optional<T> aguardar(QCoro::Task<T>&& tarefa, int limiteMs = 20000) {
    std::optional<T> fim;
    QEventLoop laco;
    QObject contexto;
    QCoro::connect(std::move(tarefa), &contexto, [&fim, &laco](T valor) {
        fim = std::move(valor);
        laco.quit();
    });
    if (!fim) {
        QTimer::singleShot(limiteMs, &laco, &QEventLoop::quit);
        laco.exec();
    }
    return fim;
}

// An answer as the HTTP client gives it, for the readers that take one directly.
inline RespostaHttp resposta(int status, const QByteArray& corpo) {
    RespostaHttp r;
    r.status = status;
    r.corpoBruto = corpo;
    r.corpo = QString::fromUtf8(corpo);
    return r;
}

inline qint64 segundosUtc(int ano, int mes, int dia, int h = 0, int min = 0, int s = 0) {
    return QDateTime(QDate(ano, mes, dia), QTime(h, min, s), Qt::UTC).toSecsSinceEpoch();
}

struct Barra {
    qint64 tempo;
    std::optional<double> maxima, minima, fechamento;
};

// {"chart":{"result":[...],"error":null}} with the bars (open = close).
inline QByteArray corpoGrafico(const std::vector<Barra>& barras) {
    using J = nlohmann::ordered_json;
    auto valor = [](const std::optional<double>& v) { return v ? J(*v) : J(); };
    J t = J::array(), o = J::array(), h = J::array(), l = J::array(), c = J::array();
    for (const Barra& b : barras) {
        t.push_back(b.tempo);
        o.push_back(valor(b.fechamento));
        h.push_back(valor(b.maxima));
        l.push_back(valor(b.minima));
        c.push_back(valor(b.fechamento));
    }
    J resultado = {{"meta", {{"symbol", "TESTE"}}},
                   {"timestamp", t},
                   {"indicators",
                    {{"quote", J::array({{{"open", o}, {"high", h}, {"low", l}, {"close", c}}})}}}};
    const J corpo = {{"chart", {{"result", J::array({resultado})}, {"error", nullptr}}}};
    return QByteArray::fromStdString(corpo.dump());
}

// `n` daily bars on weekdays from Monday 2024-01-01 13:00 UTC; close from `fechamento(i)`,
// high and low one unit around it.
inline std::vector<Barra> barrasDiarias(int n, const std::function<double(int)>& fechamento) {
    std::vector<Barra> barras;
    QDateTime dia(QDate(2024, 1, 1), QTime(13, 0), Qt::UTC);
    while (int(barras.size()) < n) {
        if (dia.date().dayOfWeek() <= 5) {
            const double c = fechamento(int(barras.size()));
            barras.push_back({dia.toSecsSinceEpoch(), c + 1, c - 1, c});
        }
        dia = dia.addDays(1);
    }
    return barras;
}

// A recorded answer of tests/fixtures/yahoo (request/response wrapper) as the server sends it.
inline Resposta respostaGravada(const QString& arquivo) {
    const auto gravacao = nlohmann::json::parse(
        ServidorHttpTeste::lerFixture(QStringLiteral("yahoo/") + arquivo).toStdString());
    const auto& r = gravacao.at("response");
    const std::string tipo = r.at("headers").value("content-type", "application/json");
    const std::string corpo =
        r.contains("bodyJson") ? r.at("bodyJson").dump() : r.at("bodyText").get<std::string>();
    return Resposta::texto(QByteArray::fromStdString(corpo), QByteArray::fromStdString(tipo),
                           r.at("status").get<int>());
}

}  // namespace lumetra::teste
