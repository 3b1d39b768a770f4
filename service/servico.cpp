/*
 * Joins the scan engine to the HTTP side. The engine's mudou signal leads to atualizarResposta,
 * which rebuilds the JSON, compares it with what was last published and, when something differs,
 * hands a new RespostaPublicada to the server if there is one. The server is created on demand, so
 * a single scan can run without it.
 */
#include "servico.h"

#include "platform/plataforma.h"
#include "registro.h"
#include "scan/listas.h"
#include "servidor_sinais.h"

namespace lumetra::servico {

namespace {

ConfiguracaoVarredura configuracaoVarredura(const ConfiguracaoServico& c) {
    ConfiguracaoVarredura v;
    v.universoB3 = c.universoB3;
    v.universoNasdaq = c.universoNasdaq;
    // Filled by position, so the order here must match what the type expects.
    v.parametros = {c.concorrencia, c.taxa, c.tentativas, c.esperaMs, c.tempoLimiteMs};
    v.falhasMaxPercentual = c.falhasMaxPercentual;
    v.horaB3 = c.horaB3;
    v.horaNasdaq = c.horaNasdaq;
    v.repetirAposFalhaMin = c.repetirAposFalhaMin;
    v.banco = c.banco;
    return v;
}

}  // namespace

Servico::Servico(ConfiguracaoServico config, QObject* parent)
    : QObject(parent),
      _config(std::move(config)),
      _motor(new MotorVarredura(configuracaoVarredura(_config), &registrar, this)) {
    connect(_motor, &MotorVarredura::mudou, this, &Servico::atualizarResposta);
    connect(_motor, &MotorVarredura::varreduraTerminada, this, &Servico::varreduraTerminada);
    // Publishes what the engine already holds, since a change signalled inside its constructor
    // would precede the connect above.
    atualizarResposta();
}

Servico::~Servico() = default;

ServidorSinais* Servico::servidor() {
    if (!_servidor) {
        LimitesServidor limites;
        limites.conexoesMax = _config.conexoesMax;
        limites.tempoConexaoMs = _config.tempoConexaoS * 1000;
        limites.cache = {_config.cacheMinimoS, _config.cacheMaximoS};
        _servidor = new ServidorSinais(_config.chave, limites, this);
        // Answers published before the server existed never reached it, so it gets the current one
        // here.
        _servidor->definirResposta(_publicada);
    }
    return _servidor;
}

void Servico::iniciar() {
    _motor->iniciar();
}

QCoro::Task<bool> Servico::varrerUmaVez() {
    return _motor->varrerUmaVez();
}

void Servico::atualizarResposta() {
    const QByteArray resposta = respostaJson(_motor->atualizadoEm(), _motor->bloco(Bolsa::B3),
                                             _motor->bloco(Bolsa::Nasdaq));
    // Both times are compared along with the bytes, because the published object carries values
    // derived from them.
    const std::optional<QDateTime> fim = _motor->fimDaVarredura();
    const std::optional<QDateTime> proxima = _motor->proximaVarredura();
    // Progress steps of a scan that does not change the answer build nothing.
    if (_publicada && resposta == _resposta && fim == _fimPublicado && proxima == _proximaPublicada)
        return;
    _resposta = resposta;
    _fimPublicado = fim;
    _proximaPublicada = proxima;
    // The next scan's time goes to the serving side in the system clock, which its cache
    // headers are computed against.
    std::optional<qint64> proximaNoRelogio;
    // With the platform clock at 10:00 and the scan due at 10:30, this gives the system's now plus
    // 1800 seconds, even if the two clocks differ.
    if (proxima)
        proximaNoRelogio =
            QDateTime::currentSecsSinceEpoch() + plataforma().relogio->agoraUtc().secsTo(*proxima);
    _publicada = RespostaPublicada::criar(resposta, fim, proximaNoRelogio);
    if (_servidor) _servidor->definirResposta(_publicada);
}

}  // namespace lumetra::servico
