/*
 * Turns a set of days into the dollar rates that cover them, asking the bank only for what the
 * cache file lacks. The fetch at the end reads the cache, works out one period per calendar year
 * not covered far enough, and for each sends a request, reads the answer and merges it into the
 * cached table. An answer is taken whole or refused whole, and so is the cache file, so a
 * half-read table does not reach the merge. The cache is written once after the loop, before its
 * table is moved into the result.
 */
#include "sources/fonte_ptax.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cmath>

#include "platform/plataforma.h"
#include "sources/cliente_cotacoes.h"
#include "sources/leitura_json.h"

namespace lumetra {

using imposto::CotacaoPtax;
using imposto::TabelaPtax;
using leitura::FalhaLeitura;
using leitura::Json;

namespace {

// Anything above this is not a price of the dollar in reais.
constexpr double kCotacaoMaxima = 1000.0;

// The query wants the month first: 5 March 2024 goes out as 03-05-2024, not in the ISO order used
// in the cache file.
QString dataConsulta(const QDate& d) {
    return d.toString(QStringLiteral("MM-dd-yyyy"));
}

// A rate as its exact decimal: the JSON number's shortest round-trip text, which is the four
// decimals the bank publishes.
Decimal lerCotacao(const Json& entrada, std::string_view chave) {
    const Json* valor = leitura::campo(entrada, chave);
    if (!valor) throw FalhaLeitura("uma cotação sem " + std::string(chave));
    const double x = leitura::numero(*valor);
    // Zero, negative and non-finite values are refused along with those above the ceiling; exactly
    // 1000 still passes.
    if (!std::isfinite(x) || x <= 0 || x > kCotacaoMaxima)
        throw FalhaLeitura("uma cotação fora do razoável");
    // The conversion can give nothing, and its result is tested for being positive once more,
    // because the exact decimal is what gets stored, not the real checked above.
    const auto d = Decimal::deReal(x);
    if (!d || !d->positivo()) throw FalhaLeitura("uma cotação fora do razoável");
    return *d;
}

QString mensagemFalha(const RespostaHttp& r) {
    // Nenhuma leaves the switch for the last sentence, which is right only for an answer that came
    // with a status other than 200: 503 ends in "código 503".
    switch (r.falha) {
        case RespostaHttp::Falha::Nenhuma:
            break;
        case RespostaHttp::Falha::TempoEsgotado:
            return QStringLiteral("O Banco Central não respondeu a tempo.");
        case RespostaHttp::Falha::Excessiva:
            return QStringLiteral("A resposta do Banco Central é grande demais para cotações.");
        case RespostaHttp::Falha::Recusada:
            return QStringLiteral("O endereço do Banco Central configurado foi recusado.");
        case RespostaHttp::Falha::Conexao:
            return QStringLiteral("Sem conexão com o Banco Central.");
    }
    return QStringLiteral("O Banco Central respondeu com o código %1.").arg(r.status);
}

}  // namespace

RequisicaoHttp requisicaoPtax(const QDate& inicio, const QDate& fim) {
    RequisicaoHttp r;
    // The call to arg binds tighter than the plus, so only the literal is searched for %1 and %2;
    // a percent sign in the configured address is left alone. Both dates go in by a single call,
    // in one pass.
    r.url = plataforma().config.bcbUrl +
            QStringLiteral("/olinda/servico/PTAX/versao/v1/odata/"
                           "CotacaoDolarPeriodo(dataInicial=@dataInicial,dataFinalCotacao="
                           "@dataFinalCotacao)?@dataInicial='%1'&@dataFinalCotacao='%2'"
                           "&$format=json")
                .arg(dataConsulta(inicio), dataConsulta(fim));
    r.cabecalhos = {{"Accept", "application/json"}};
    r.tempoLimiteMs = kTempoLimitePtaxMs;
    r.tamanhoMaximo = kTamanhoMaximoPtax;
    return r;
}

LeituraPtax lerRespostaPtax(const RespostaHttp& resposta) {
    LeituraPtax r;
    if (!resposta.respondeu() || resposta.status != 200) {
        r.erro = mensagemFalha(resposta);
        return r;
    }
    try {
        const Json corpo = leitura::analisar(resposta.corpo);
        if (!corpo.is_object()) throw FalhaLeitura("não é um objeto");
        const Json* lista = leitura::campoLista(corpo, "value");
        if (!lista) throw FalhaLeitura("falta a lista de cotações");
        // An empty list is a valid answer: the loop does nothing, the error stays empty and the
        // caller marks the period as covered.
        for (const Json& entrada : *lista) {
            if (!entrada.is_object()) throw FalhaLeitura("uma cotação não é um objeto");
            const auto quando = leitura::textoOpcional(entrada, "dataHoraCotacao");
            // Only the date part counts: "2024-03-05 13:09:00" is cut to "2024-03-05". A missing
            // field gives a null date, so it is refused by the same test as an unreadable one.
            const QDate dia = quando ? QDate::fromString(quando->left(10), Qt::ISODate) : QDate();
            if (!dia.isValid()) throw FalhaLeitura("uma cotação sem data legível");
            // A day's closing rate is its last one.
            r.tabela.definir(dia, {lerCotacao(entrada, "cotacaoCompra"),
                                   lerCotacao(entrada, "cotacaoVenda")});
        }
    } catch (const std::exception& e) {
        // Entries before the faulty one are already in the table, so it is emptied to keep the
        // answer refused as a whole.
        r.tabela = TabelaPtax();
        r.erro = QStringLiteral("O Banco Central respondeu algo que não são cotações (%1).")
                     .arg(QString::fromUtf8(e.what()));
    }
    return r;
}

CachePtax lerCachePtax(const QString& caminho) {
    CachePtax c;
    QFile f(caminho);
    // The file gathers several years, so its limit is eight times that of one answer: 8 × 2 MiB =
    // 16 MiB.
    if (!f.open(QIODevice::ReadOnly) || f.size() > kTamanhoMaximoPtax * 8) return c;
    try {
        const Json j = leitura::analisar(QString::fromUtf8(f.readAll()));
        const Json* anos = leitura::campoObjeto(j, "anos");
        const Json* dias = leitura::campoObjeto(j, "cotacoes");
        if (!anos || !dias) return {};
        for (const auto& [ano, ate] : anos->items()) {
            const QDate d = ate.is_string()
                                ? QDate::fromString(QString::fromStdString(ate.get<std::string>()),
                                                    Qt::ISODate)
                                : QDate();
            // Returning a fresh cache instead of `c` drops the years already read. Keeping a year
            // as covered without its rates would stop them from being asked for again.
            if (!d.isValid()) return {};
            // A key that does not start with a number makes stoi throw, which the catch below
            // turns into an empty cache.
            c.cobertos.insert(std::stoi(ano), d);
        }
        for (const auto& [dia, par] : dias->items()) {
            const QDate d = QDate::fromString(QString::fromStdString(dia), Qt::ISODate);
            // Each day holds the pair buying rate, selling rate, in that order, as texts. JSON
            // numbers are refused here, since the writer stores decimal texts to bring back the
            // exact value.
            if (!d.isValid() || !par.is_array() || par.size() != 2 || !par[0].is_string() ||
                !par[1].is_string())
                return {};
            const auto compra = Decimal::ler(QString::fromStdString(par[0].get<std::string>()));
            const auto venda = Decimal::ler(QString::fromStdString(par[1].get<std::string>()));
            if (!compra || !venda || !compra->positivo() || !venda->positivo()) return {};
            c.tabela.definir(d, {*compra, *venda});
        }
    } catch (const std::exception&) {
        return {};
    }
    return c;
}

bool gravarCachePtax(const QString& caminho, const CachePtax& cache) {
    // Written by hand: dates in order, rates as exact decimal texts.
    QByteArray s = "{\"anos\": {";
    // The flag puts the comma before every item but the first, as JSON allows none after the last.
    // It is set again before the second object.
    bool primeiro = true;
    for (auto it = cache.cobertos.cbegin(); it != cache.cobertos.cend(); ++it) {
        s += (primeiro ? "\"" : ", \"") + QByteArray::number(it.key()) + "\": \"" +
             it.value().toString(Qt::ISODate).toLatin1() + "\"";
        primeiro = false;
    }
    s += "},\n\"cotacoes\": {";
    primeiro = true;
    for (const auto& [dia, c] : cache.tabela.dias()) {
        s += (primeiro ? "\n\"" : ",\n\"") + dia.toString(Qt::ISODate).toLatin1() + "\": [\"" +
             c.compra.texto().toLatin1() + "\", \"" + c.venda.texto().toLatin1() + "\"]";
        primeiro = false;
    }
    s += "}}\n";
    // QSaveFile does not create folders, so the path must exist before it is opened.
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QSaveFile f(caminho);
    // QSaveFile writes to a temporary file and replaces the old one only on commit. A failed open
    // or short write stops the chain before that, leaving the previous cache in place.
    return f.open(QIODevice::WriteOnly) && f.write(s) == s.size() && f.commit();
}

QString caminhoCachePtax() {
    return QDir(plataforma().config.pastaCache).filePath(QStringLiteral("ptax.json"));
}

QList<std::pair<QDate, QDate>> periodosFaltantes(const QList<QDate>& datas,
                                                 const QMap<int, QDate>& cobertos,
                                                 const QDate& hoje) {
    // Only the latest wanted day of each year matters, because coverage is a single "up to" date.
    // For a year not yet in the map, value() gives a null date, which sorts before any valid one.
    // Days after `hoje` are ignored.
    QMap<int, QDate> ultimoPorAno;
    for (const QDate& d : datas)
        if (d.isValid() && d <= hoje && ultimoPorAno.value(d.year()) < d)
            ultimoPorAno[d.year()] = d;
    QList<std::pair<QDate, QDate>> r;
    for (auto it = ultimoPorAno.cbegin(); it != ultimoPorAno.cend(); ++it) {
        const auto coberto = cobertos.constFind(it.key());
        if (coberto != cobertos.cend() && *coberto >= it.value()) continue;
        // The period starts in the previous December so that the first days of January, which may
        // have no rate of their own, can look back to one.
        const QDate inicio = QDate(it.key(), 1, 1).addDays(-imposto::kDiasAtrasPtax);
        // The whole year is asked for, not just up to the wanted day, so later lookups in it need
        // no request. With `hoje` 2024-05-10, a day in 2023 not covered gives 2022-12-22 to
        // 2023-12-31, and 2024-05-10 gives 2023-12-22 to 2024-05-10. The end falls in the year of
        // the key, which the caller relies on when it records coverage by `fim.year()`.
        r.append({inicio, std::min(QDate(it.key(), 12, 31), hoje)});
    }
    return r;
}

// The parameters are taken by value because the coroutine suspends at each request and the
// caller's own objects may be gone when it resumes.
QCoro::Task<ResultadoPtax> obterCotacoesPtax(QList<QDate> datas, QDate hoje) {
    const QString caminho = caminhoCachePtax();
    CachePtax cache = lerCachePtax(caminho);
    ResultadoPtax r;
    bool mudou = false;
    // The list is complete before the first request, so changing the coverage inside the loop does
    // not disturb it.
    for (const auto& [inicio, fim] : periodosFaltantes(datas, cache.cobertos, hoje)) {
        const RespostaHttp resposta = co_await enviarRequisicao(requisicaoPtax(inicio, fim));
        const LeituraPtax lida = lerRespostaPtax(resposta);
        if (!lida.ok()) {
            r.erro = lida.erro;
            // Periods merged before the failure stay in the cache and are still written and
            // returned.
            break;
        }
        cache.tabela.juntar(lida.tabela);
        // Today's rate comes out in the afternoon: a period up to today is asked again later.
        cache.cobertos[fim.year()] = fim == hoje ? hoje.addDays(-1) : fim;
        mudou = true;
    }
    // This must come before the table is moved out below. The outcome of the write is not
    // reported: the rates are returned either way.
    if (mudou) gravarCachePtax(caminho, cache);
    r.tabela = std::move(cache.tabela);
    co_return r;
}

}  // namespace lumetra
