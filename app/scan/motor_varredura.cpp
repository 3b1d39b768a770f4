/*
 * Runs the market scans one batch at a time and keeps the latest accepted block of each market in
 * memory and in the store. Requests from timers or callers pass through agendar into a queue that
 * processarFila empties; varrer reads the symbols, awaits one sweep over all the markets of the
 * batch, then accepts or drops each market on its own and sets its next timer. Published signals
 * are kept beside the blocks and are updated even when a scan is dropped. The coroutines hold a
 * QPointer to the engine and stop touching members once it is gone.
 */
#include "scan/motor_varredura.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimeZone>
#include <algorithm>

#include "platform/plataforma.h"
#include "platform/rastro_inicio.h"
#include "scan/agenda_varredura.h"
#include "scan/repositorio_varredura.h"
#include "scan/universo.h"

namespace lumetra {

namespace {

constexpr int kLinhaACada = 100;  // a progress line per hundred symbols

// Slot of the market in the per-market arrays (blocks, published signals, ranges, dropped-scan
// reasons, timers and next runs).
size_t indice(Bolsa bolsa) {
    return bolsa == Bolsa::B3 ? 0 : 1;
}

QDateTime agora() {
    return plataforma().relogio->agoraUtc();
}

}  // namespace

ContagemVarredura ContagemVarredura::de(const std::vector<AvaliacaoSimbolo>& avaliacoes) {
    ContagemVarredura c;
    c.simbolos = int(avaliacoes.size());
    for (const AvaliacaoSimbolo& a : avaliacoes) {
        // Counted apart from the switch, so it overlaps the lists: analysed symbols are the
        // eligible, the watched and the neutral ones together.
        if (a.analisada()) ++c.analisadas;
        switch (a.situacao) {
            case Situacao::Apta:
                ++c.aptas;
                break;
            case Situacao::Observacao:
                ++c.observacao;
                break;
            case Situacao::Neutra:
                break;
            case Situacao::HistoricoCurto:
                ++c.historicoCurto;
                break;
            case Situacao::NaoEncontrado:
                ++c.naoEncontrados;
                break;
            case Situacao::Falha:
                ++c.falhas;
                break;
        }
    }
    return c;
}

bool ContagemVarredura::completa(int falhasMaxPercentual) const {
    // Multiplied across in 64 bits rather than divided, so no fraction is lost: with a limit of
    // 10% and 500 symbols, 50 failures pass (5000 <= 5000) and 51 do not. Short histories and
    // unknown symbols are not failures, but a scan that judged nothing is refused whatever the
    // limit.
    return analisadas > 0 && qint64(falhas) * 100 <= qint64(falhasMaxPercentual) * simbolos;
}

MotorVarredura::MotorVarredura(ConfiguracaoVarredura config, Registro registro, QObject* parent)
    : QObject(parent),
      _config(std::move(config)),
      _registro(std::move(registro)),
      _repositorio(std::make_unique<RepositorioVarredura>(_config.banco)),
      _varredor(new Varredor(_config.parametros, this)) {
    // A second store is opened only for a different, non-empty path; otherwise the scan's own
    // store holds the published signals too.
    if (!_config.bancoPublicados.isEmpty() && _config.bancoPublicados != _config.banco)
        _repositorioPublicados = std::make_unique<RepositorioVarredura>(_config.bancoPublicados);
    rastro::marcar("scan cache and published signals opened");
    RepositorioVarredura& repositorioPublicados =
        _repositorioPublicados ? *_repositorioPublicados : *_repositorio;
    for (Bolsa bolsa : kBolsas) {
        _blocos[indice(bolsa)] = _repositorio->ler(bolsa);
        _publicados[indice(bolsa)] = repositorioPublicados.lerPublicados(bolsa);
        // The block's record is rebuilt from the published signals, because a dropped scan can
        // update them without rewriting the stored block.
        if (auto& bloco = _blocos[indice(bolsa)])
            bloco->publicados = registroPublicados(_publicados[indice(bolsa)]);
        QTimer* timer = new QTimer(this);
        timer->setSingleShot(true);
        timer->setTimerType(Qt::VeryCoarseTimer);
        // A timer queues only its own market. It is single-shot, and programar arms it again once
        // that market's scan has ended.
        connect(timer, &QTimer::timeout, this, [this, bolsa] { agendar({bolsa}); });
        _timers[indice(bolsa)] = timer;
    }
    rastro::marcar("stored scan and published signals decoded");
    connect(_varredor, &Varredor::avancou, this, [this](int feitos, int total) {
        _feitos = feitos;
        if (feitos % kLinhaACada == 0 && feitos < total)
            registrar(QStringLiteral("Varredura: %1 de %2 símbolos").arg(feitos).arg(total));
        emit mudou();
    });
}

MotorVarredura::~MotorVarredura() = default;

const std::optional<BlocoMercado>& MotorVarredura::bloco(Bolsa bolsa) const {
    return _blocos[indice(bolsa)];
}

// Lists from the symbols done so far, only for a market in its first scan; once a block exists,
// that block is what gets shown.
std::optional<BlocoMercado> MotorVarredura::blocoParcial(Bolsa bolsa) const {
    if (!_emAndamento.contains(bolsa) || _blocos[indice(bolsa)]) return std::nullopt;
    const auto [inicio, quantos] = _faixas[indice(bolsa)];
    const std::vector<AvaliacaoSimbolo>& parciais = _varredor->parciais();
    // The range is set before the sweep begins, so a listener called at that moment may find fewer
    // results than the range covers.
    if (inicio + quantos > qsizetype(parciais.size())) return std::nullopt;
    const std::vector<AvaliacaoSimbolo> parte(parciais.begin() + inicio,
                                              parciais.begin() + inicio + quantos);
    BlocoMercado bloco = montarBloco(parte, agora());
    // The market's record speaks of every share judged today: it waits for the whole scan.
    bloco.historico.reset();
    return bloco;
}

QString MotorVarredura::descarte(Bolsa bolsa) const {
    return _descartes[indice(bolsa)];
}

// Out of date means there is no block, or it was finished before the latest daily run that was
// due. A block finished at 17:50 is stale once an 18:00 run has passed. Without a valid earlier
// run, an existing block counts as current.
bool MotorVarredura::desatualizada(Bolsa bolsa) const {
    const auto& b = _blocos[indice(bolsa)];
    if (!b) return true;
    const Horario horario = bolsa == Bolsa::B3
                                ? Horario{_config.horaB3, QTimeZone("America/Sao_Paulo")}
                                : Horario{_config.horaNasdaq, QTimeZone("America/New_York")};
    const QDateTime anterior = execucaoAnterior(agora(), horario);
    return anterior.isValid() && b->concluidaEm < anterior;
}

void MotorVarredura::iniciar() {
    agendar({Bolsa::B3, Bolsa::Nasdaq});
}

void MotorVarredura::iniciarDesatualizadas() {
    QList<Bolsa> bolsas;
    for (Bolsa bolsa : kBolsas) {
        // An out-of-date market needs no timer here, as the end of its scan sets one; a current
        // market would otherwise never be scheduled.
        if (desatualizada(bolsa))
            bolsas.append(bolsa);
        else
            programar(bolsa);
    }
    agendar(bolsas);
}

QCoro::Task<bool> MotorVarredura::varrerUmaVez() {
    QPointer<MotorVarredura> vivo(this);
    // Named first: GCC 12 cannot take a braced list straight into an awaited call.
    QList<Bolsa> todas = {Bolsa::B3, Bolsa::Nasdaq};
    // Goes straight to varrer, not through the queue, and shares _emAndamento, _faixas and the
    // progress counters with it, so no queued scan may be running. The result is true only if at
    // least one market was scanned and none was dropped.
    const bool completa = co_await varrer(std::move(todas));
    if (!vivo) co_return false;
    co_return completa;
}

// Queues what remains of the request as one batch. If B3 is being scanned and both markets are
// asked for, only Nasdaq is added.
void MotorVarredura::agendar(QList<Bolsa> bolsas) {
    // A market already waiting for its turn, or being scanned, is not queued twice.
    for (const QList<Bolsa>& pendente : std::as_const(_fila))
        for (Bolsa b : pendente) bolsas.removeAll(b);
    for (Bolsa b : std::as_const(_emAndamento)) bolsas.removeAll(b);
    if (bolsas.isEmpty()) return;
    _fila.append(bolsas);
    // A running processarFila picks up the new batch by itself; starting a second one would run
    // two scans over the same state.
    if (!_processando) QCoro::connect(processarFila(), this, [] {});
}

QCoro::Task<void> MotorVarredura::processarFila() {
    QPointer<MotorVarredura> vivo(this);
    _processando = true;
    // Checked again after each scan, so batches added during the wait are run before the flag is
    // cleared.
    while (!_fila.isEmpty()) {
        const QList<Bolsa> bolsas = _fila.takeFirst();
        co_await varrer(bolsas);
        if (!vivo) co_return;
    }
    _processando = false;
}

const QString& MotorVarredura::universo(Bolsa bolsa) const {
    return bolsa == Bolsa::B3 ? _config.universoB3 : _config.universoNasdaq;
}

QCoro::Task<bool> MotorVarredura::varrer(QList<Bolsa> bolsas) {
    QPointer<MotorVarredura> vivo(this);
    // Universe files are read at each scan, so an edited file counts from the next one.
    QStringList simbolos;
    std::vector<std::pair<Bolsa, qsizetype>> partes;  // market and its number of symbols
    for (Bolsa bolsa : bolsas) {
        const Universo lido = lerArquivoUniverso(universo(bolsa), bolsa);
        for (const QString& aviso : lido.avisos)
            registrar(QStringLiteral("Universo %1: %2").arg(nomeBolsa(bolsa), aviso));
        if (lido.simbolos.isEmpty()) {
            // A market left out on purpose (or by a broken file, warned above) keeps whatever
            // was stored for it.
            registrar(
                QStringLiteral("Universo %1 vazio: mercado não varrido").arg(nomeBolsa(bolsa)));
            // Still scheduled, so that a file filled in later is read at the next daily run.
            programar(bolsa);
            continue;
        }
        // Taken before the symbols are appended, so the current size is the market's offset.
        // Markets of 3 and 5 symbols get {0, 3} and {3, 5}.
        _faixas[indice(bolsa)] = {simbolos.size(), lido.simbolos.size()};
        simbolos += lido.simbolos;
        partes.emplace_back(bolsa, lido.simbolos.size());
    }
    rastro::marcar("universe read");

    if (partes.empty()) co_return false;
    _emAndamento.clear();
    for (const auto& parte : partes) _emAndamento.append(parte.first);
    _feitos = 0;
    _total = int(simbolos.size());
    emit mudou();
    // A slot connected to the signal may have deleted the engine.
    if (!vivo) co_return false;
    QElapsedTimer duracao;
    duracao.start();
    const int requisicoesAntes = _varredor->requisicoes();

    // The published signals still waiting for their exit are followed on this scan's charts.
    QHash<QString, std::vector<SinalPublicado>> aSeguir;
    // Grouped by ticker, as one share can have several signals waiting. Those already final are
    // left out and keep their stored outcome.
    for (const auto& parte : partes)
        for (const SinalPublicado& p : _publicados[indice(parte.first)])
            if (!p.final()) aSeguir[p.ticker].push_back(p);

    std::vector<AvaliacaoSimbolo> avaliacoes = co_await _varredor->varrer(simbolos, aSeguir);
    if (!vivo) co_return false;
    const QDateTime fim = agora();
    const double segundos = double(duracao.elapsed()) / 1000.0;
    const int requisicoes = _varredor->requisicoes() - requisicoesAntes;

    bool todasCompletas = true;
    auto inicio = avaliacoes.begin();
    for (const auto& [bolsa, quantos] : partes) {
        // The results are cut by position, which relies on the sweep returning one evaluation per
        // symbol in the order given.
        const std::vector<AvaliacaoSimbolo> parte(inicio, inicio + quantos);
        inicio += quantos;
        const ContagemVarredura c = ContagemVarredura::de(parte);
        const QString numeros = QStringLiteral(
                                    "%1 símbolos, %2 analisados, %3 aptas, %4 em observação, "
                                    "%5 com histórico curto, %6 não encontrados, %7 falhas")
                                    .arg(c.simbolos)
                                    .arg(c.analisadas)
                                    .arg(c.aptas)
                                    .arg(c.observacao)
                                    .arg(c.historicoCurto)
                                    .arg(c.naoEncontrados)
                                    .arg(c.falhas);
        const bool completa = c.completa(_config.falhasMaxPercentual);
        // Must come before the block is built, which takes its record from the updated
        // _publicados.
        registrarPublicados(bolsa, parte, completa);
        if (completa) {
            BlocoMercado bloco = montarBloco(parte, fim);
            bloco.publicados = registroPublicados(_publicados[indice(bolsa)]);
            if (!_repositorio->gravar(bolsa, bloco))
                registrar(QStringLiteral("Varredura %1: não foi possível gravar em %2; servida "
                                         "só até o serviço parar")
                              .arg(nomeBolsa(bolsa), _config.banco));
            // Replaced even when the write failed, so the new lists are served from memory.
            _blocos[indice(bolsa)] = std::move(bloco);
            _descartes[indice(bolsa)].clear();
            registrar(QStringLiteral("Varredura %1 concluída: %2").arg(nomeBolsa(bolsa), numeros));
        } else {
            todasCompletas = false;
            const auto& anterior = _blocos[indice(bolsa)];
            const QString motivo =
                c.analisadas == 0
                    ? QStringLiteral("nenhum símbolo analisado")
                    : QStringLiteral("falhas acima de %1%").arg(_config.falhasMaxPercentual);
            // The earlier block stays in place; only the reason for the drop is kept, for descarte
            // to report.
            _descartes[indice(bolsa)] = motivo;
            registrar(QStringLiteral("Varredura %1 descartada (%2): %3; %4")
                          .arg(nomeBolsa(bolsa), motivo, numeros,
                               anterior ? QStringLiteral("mantida a de %1")
                                              .arg(textoAtualizadoEm(anterior->concluidaEm))
                                        : QStringLiteral("nenhuma varredura anterior")));
        }
        // A complete scan waits for the next daily run, while a dropped one may be retried sooner.
        programar(bolsa,
                  completa ? std::nullopt
                           : std::optional(fim.addSecs(qint64(_config.repetirAposFalhaMin) * 60)));
        emit varreduraTerminada(bolsa, completa);
        if (!vivo) co_return false;
    }
    registrar(QStringLiteral("Varredura terminada em %1 s: %2 símbolos, %3 requisições")
                  .arg(segundos, 0, 'f', 1)
                  .arg(avaliacoes.size())
                  .arg(requisicoes));
    // Cleared before the signal, so listeners already see the scan as ended.
    _emAndamento.clear();
    emit mudou();
    co_return todasCompletas;
}

void MotorVarredura::registrarPublicados(Bolsa bolsa, const std::vector<AvaliacaoSimbolo>& parte,
                                         bool completa) {
    std::vector<SinalPublicado>& publicados = _publicados[indice(bolsa)];
    const std::vector<SinalPublicado> antes = publicados;
    // Open signals are brought up to date first, whether or not the scan is accepted. New ones are
    // added only from a complete scan, so a dropped scan publishes nothing.
    for (const AvaliacaoSimbolo& a : parte) atualizarPublicados(publicados, a.seguidos);
    if (completa)
        for (const AvaliacaoSimbolo& a : parte)
            if (a.situacao == Situacao::Apta)
                acrescentarPublicado(publicados, dataDaBarra(a.tempoUltimaBarra), a.ticker,
                                     a.comprarEm);
    // On a dropped scan this refreshes the older block still being shown; on a complete one varrer
    // replaces the block right after.
    if (auto& bloco = _blocos[indice(bolsa)]) bloco->publicados = registroPublicados(publicados);
    // Compared with the copy taken at the start, to skip the write when nothing changed.
    if (publicados == antes) return;
    RepositorioVarredura& repositorio =
        _repositorioPublicados ? *_repositorioPublicados : *_repositorio;
    if (!repositorio.gravarPublicados(bolsa, publicados))
        registrar(QStringLiteral("Varredura %1: não foi possível gravar os sinais publicados")
                      .arg(nomeBolsa(bolsa)));
}

// The next daily run of the market, or `antes` when that comes first (a retry after a dropped
// scan).
void MotorVarredura::programar(Bolsa bolsa, std::optional<QDateTime> antes) {
    const Horario horario = bolsa == Bolsa::B3
                                ? Horario{_config.horaB3, QTimeZone("America/Sao_Paulo")}
                                : Horario{_config.horaNasdaq, QTimeZone("America/New_York")};
    const QDateTime agoraUtc = agora();
    QDateTime quando = proximaExecucao(agoraUtc, horario);
    // The earlier time wins: a retry due at 18:20 gives way to a daily run at 18:00. Without a
    // valid daily run the retry stands alone.
    if (antes && (!quando.isValid() || *antes < quando)) quando = *antes;
    _proximas[indice(bolsa)] = quando.isValid() ? std::optional(quando) : std::nullopt;
    if (!quando.isValid()) return;
    // A time already past becomes zero, which fires as soon as the event loop runs. Starting an
    // active timer replaces its earlier deadline.
    const qint64 ms = std::max<qint64>(0, agoraUtc.msecsTo(quando));
    _timers[indice(bolsa)]->start(std::chrono::milliseconds(ms));
}

bool MotorVarredura::primeiraEmAndamento() const {
    return std::any_of(_emAndamento.begin(), _emAndamento.end(),
                       [this](Bolsa b) { return !_blocos[indice(b)]; });
}

std::optional<QDateTime> MotorVarredura::fimDaVarredura() const {
    // While a market is in its first scan no finish time is given, even if the other market has
    // one, so atualizadoEm shows progress instead.
    if (primeiraEmAndamento()) return std::nullopt;
    std::optional<QDateTime> ultima;
    // The newest finish among the markets is reported, so an older block of the other market does
    // not show in it.
    for (const auto& bloco : _blocos)
        if (bloco && (!ultima || bloco->concluidaEm > *ultima)) ultima = bloco->concluidaEm;
    return ultima;
}

std::optional<QDateTime> MotorVarredura::proximaVarredura() const {
    std::optional<QDateTime> proxima;
    for (const auto& p : _proximas)
        if (p && (!proxima || *p < *proxima)) proxima = p;
    return proxima;
}

QString MotorVarredura::atualizadoEm() const {
    if (primeiraEmAndamento()) return textoAndamento(_feitos, _total);
    if (const auto fim = fimDaVarredura()) return textoAtualizadoEm(*fim);
    return QStringLiteral("Nenhuma varredura concluída");
}

void MotorVarredura::registrar(const QString& linha) const {
    if (_registro) _registro(linha);
}

}  // namespace lumetra
