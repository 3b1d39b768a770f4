// How the portfolio tab grows with the journal, for scripts/medir: for 10, 100 and 1000 open
// positions (each its own ticker, with two buys and a partial sale in the ledger) it reads the
// journal (worked out from its ledger), builds the tab and shows it (the first screenful at once, the
// other cards over the next turns of the event loop), then runs one full price
// refresh against a local HTTP server on loopback that answers every chart at once. Prints the
// time of each and the longest gap of the UI thread's event loop (the tab rebuilds its cards
// when the prices arrive). The store is a temporary SQLite file.
//
// Usage: crescimento_carteira [N ...]   (default 10 100 1000)
#include <qcoro/qcorotask.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <cstdio>

#include "platform/armazenamento.h"
#include "platform/cliente_http.h"
#include "platform/plataforma.h"
#include "portfolio/carteira_storage.h"
#include "portfolio/cotacoes_locais.h"
#include "portfolio/estado_carteira.h"
#include "shell/carteira/aba_carteira.h"
#include "shell/carteira/card_posicao.h"
#include "support/servidor_http_teste.h"
#include "support/sonda_laco.h"
#include "ui/animacoes.h"
#include "ui/tema.h"

namespace {

using lumetra::teste::Resposta;
using lumetra::teste::ServidorHttpTeste;
using lumetra::teste::SondaLaco;

void medir(int n, ServidorHttpTeste& servidor) {
    QTemporaryDir dados;
    lumetra::Plataforma p;
    p.config.cotacaoPrimarioUrl = p.config.cotacaoSecundarioUrl = p.config.cookieUrl =
        servidor.url();
    p.http = std::make_shared<lumetra::ClienteHttp>();
    p.armazenamento = std::make_shared<lumetra::ArmazenamentoChaveValor>(
        QDir(dados.path()).filePath(QStringLiteral("dados.sqlite")));
    lumetra::trocarPlataforma(p);

    // Each position with its fills: two buys and a partial sale, with costs.
    lumetra::Diario diario;
    qint64 id = 0;
    for (int i = 0; i < n; ++i) {
        const QString ticker = QStringLiteral("T%1.SA").arg(i, 4, 10, QChar('0'));
        diario.carteira.append(lumetra::AtivoCarteira(ticker, 10, 100, 9, 12).comId(i + 1));
        for (int k = 0; k < 3; ++k) {
            lumetra::Lancamento l;
            l.id = ++id;
            l.posicao = i + 1;
            l.ticker = ticker;
            l.tipo = k < 2 ? lumetra::TipoLancamento::Compra : lumetra::TipoLancamento::Venda;
            l.data = QDate(2026, 3, 2 + k);
            l.quantidade = lumetra::Decimal::inteiro(k < 2 ? 100 : 50);
            l.preco = lumetra::Decimal::inteiro(10 + k);
            l.custos = lumetra::Decimal::inteiro(5);
            diario.lancamentos.append(l);
        }
    }
    QCoro::waitFor(lumetra::CarteiraStorage::substituirDiario(diario));
    lumetra::EstadoCarteira estado;
    QElapsedTimer leitura;
    leitura.start();
    QCoro::waitFor(estado.recarregar());
    const double leituraMs = leitura.nsecsElapsed() / 1e6;

    QWidget janela;
    auto* l = new QVBoxLayout(&janela);
    l->setContentsMargins(0, 0, 0, 0);
    janela.resize(1280, 720);
    janela.show();
    QApplication::processEvents();

    // Building the tab: the first screenful in one synchronous step, the other cards over the
    // next turns of the loop; the probe gives the longest gap while they are built.
    SondaLaco sondaConstrucao;
    sondaConstrucao.iniciar();
    QElapsedTimer relogio;
    relogio.start();
    auto* aba = new lumetra::AbaCarteira(&estado, &janela);
    l->addWidget(aba);
    aba->show();
    QApplication::processEvents();
    const double primeiraTelaMs = relogio.nsecsElapsed() / 1e6;
    while (aba->findChildren<lumetra::CardPosicao*>().size() < n) {
        QApplication::processEvents();
    }
    const double construcaoMs = relogio.nsecsElapsed() / 1e6;
    sondaConstrucao.parar();

    SondaLaco sonda;
    sonda.iniciar();
    relogio.restart();
    QEventLoop laco;
    QCoro::connect(lumetra::atualizarCotacoesLocais(&estado), &laco, [&laco](bool) {
        // Let the tab's rebuild after the new prices run inside the measurement.
        QTimer::singleShot(0, &laco, &QEventLoop::quit);
    });
    laco.exec();
    const double atualizacaoMs = relogio.nsecsElapsed() / 1e6;
    sonda.parar();
    std::printf(
        "%5d positions (3 fills each)  journal read and worked out %6.1f ms  build tab: first "
        "screen %7.1f ms, all cards %7.1f ms, longest UI gap "
        "%6.1f ms  | price refresh %7.1f ms (%lld prices), longest UI gap %6.1f ms, gaps over "
        "50 ms: %lld\n",
        n, leituraMs, primeiraTelaMs, construcaoMs, sondaConstrucao.maiorLacunaMs(), atualizacaoMs,
        static_cast<long long>(estado.cotacoes().size()), sonda.maiorLacunaMs(),
        static_cast<long long>(sonda.lacunasAcimaDe(50)));
    std::fflush(stdout);
    delete aba;
    lumetra::trocarPlataforma(lumetra::Plataforma{});
}

}  // namespace

int main(int argc, char** argv) {
    QApplication aplicacao(argc, argv);
    lumetra::animacoes::definirAtivas(false);
    lumetra::tema::aplicar(aplicacao);
    QList<int> tamanhos;
    for (int i = 1; i < argc; ++i) tamanhos << std::atoi(argv[i]);
    if (tamanhos.isEmpty()) tamanhos = {10, 100, 1000};

    ServidorHttpTeste servidor;
    servidor.responderPadrao(Resposta::json(
        R"({"chart":{"result":[{"indicators":{"quote":[{"close":[10.2,10.5,null]}]}}],"error":null}})"));
    for (int n : tamanhos) medir(n, servidor);
    return 0;
}
