#include "scan/estado_varredura.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <stdexcept>

#include "platform/plataforma.h"
#include "scan/agenda_varredura.h"
#include "scan/varredura.h"

namespace lumetra {

namespace {

constexpr int kPassoMs = 250;
constexpr auto kArquivoCache = "varredura.sqlite";
// Beside the journal, not in the cache: the record of what was published cannot be made again.
constexpr auto kArquivoPublicados = "sinais_publicados.sqlite";

QString mensagemDescartadaSemListas() {
    return QStringLiteral(
        "Não foi possível concluir a varredura: o serviço de cotações falhou em muitas ações. "
        "Tente novamente mais tarde.");
}

QString mensagemDescartada(const QDateTime& anterior) {
    return QStringLiteral(
               "A varredura de agora não foi concluída (falhas no serviço de cotações); "
               "mostrando a de %1.")
        .arg(textoAtualizadoEm(anterior));
}

}  // namespace

ConfiguracaoVarredura configuracaoVarreduraLocal(const Configuracao& config) {
    ConfiguracaoVarredura v;
    v.universoB3 = config.universoB3;
    v.universoNasdaq = config.universoNasdaq;
    v.banco = QDir(config.pastaCache).filePath(QLatin1String(kArquivoCache));
    v.bancoPublicados = QDir(config.pastaDados).filePath(QLatin1String(kArquivoPublicados));
    return v;
}

EstadoVarredura::EstadoVarredura(QObject* parent)
    : QObject(parent),
      _local(plataforma().config.varreduraUrl.isEmpty()),
      _passo(new QTimer(this)) {
    _passo->setSingleShot(true);
    _passo->setInterval(kPassoMs);
    connect(_passo, &QTimer::timeout, this, [this] {
        const MercadoVarredura b3 = _resultado.b3, nasdaq = _resultado.nasdaq;
        lerDoMotor();
        // A step that listed nothing new only moves the progress (and the count of shares
        // judged): no list is redrawn for it.
        const auto mesmasListas = [](const MercadoVarredura& a, const MercadoVarredura& b) {
            return a.aptas == b.aptas && a.observacao == b.observacao;
        };
        if (mesmasListas(_resultado.b3, b3) && mesmasListas(_resultado.nasdaq, nasdaq))
            emit andamentoMudou();
        else
            emit mudou();
    });
}

EstadoVarredura::EstadoVarredura(ConfiguracaoVarredura local, QObject* parent)
    : EstadoVarredura(parent) {
    _configLocal = std::move(local);
}

EstadoVarredura::~EstadoVarredura() = default;

bool EstadoVarredura::carregando() const {
    return _requisicoes > 0 || (_motor && _motor->emAndamento());
}

std::optional<std::pair<int, int>> EstadoVarredura::andamento() const {
    if (!_motor || !_motor->emAndamento()) return std::nullopt;
    return std::pair(_motor->feitos(), _motor->total());
}

QCoro::Task<> EstadoVarredura::atualizar(bool pedidoDoUsuario) {
    if (_local) {
        varrerLocalmente(pedidoDoUsuario);
        co_return;
    }
    co_await buscarNoServico();
}

void EstadoVarredura::calcularNesteComputador() {
    _local = true;
    _erro.reset();
    _semConexao = false;
    varrerLocalmente(true);
}

QCoro::Task<> EstadoVarredura::buscarNoServico() {
    QPointer<EstadoVarredura> vivo(this);
    ++_requisicoes;
    _erro.reset();
    _semConexao = false;
    emit mudou();

    RespostaVarredura resposta = co_await buscarVarredura();
    if (!vivo) co_return;
    --_requisicoes;
    // The user switched to this computer's scan meanwhile: that one owns the lists now.
    if (_local) co_return;
    if (resposta.ok()) {
        _resultado = std::move(*resposta.resultado);
    } else {
        _erro = resposta.erro;
        _semConexao = resposta.semConexao;
    }
    // The first request to end clears the loading state (several may overlap).
    _requisicoes = 0;
    emit mudou();
}

// The stored scan's files, or one in memory when a folder cannot be written (the lists are then
// computed again at the next start, and the published signals are kept for this run only).
bool EstadoVarredura::prepararMotor() {
    if (_motor) return true;
    ConfiguracaoVarredura config =
        _configLocal.value_or(configuracaoVarreduraLocal(plataforma().config));
    QDir().mkpath(QFileInfo(config.banco).absolutePath());
    if (!config.bancoPublicados.isEmpty())
        QDir().mkpath(QFileInfo(config.bancoPublicados).absolutePath());
    try {
        _motor = new MotorVarredura(config, {}, this);
    } catch (const std::runtime_error& e) {
        qWarning("Varredura: %s; a lista calculada não será guardada", e.what());
        config.banco = QStringLiteral(":memory:");
        config.bancoPublicados.clear();
        try {
            _motor = new MotorVarredura(config, {}, this);
        } catch (const std::runtime_error&) {
            _erro = mensagemDescartadaSemListas();
            return false;
        }
    }
    connect(_motor, &MotorVarredura::mudou, this, &EstadoVarredura::aoMotorMudar);
    connect(_motor, &MotorVarredura::varreduraTerminada, this,
            &EstadoVarredura::aoTerminarVarredura);
    return true;
}

void EstadoVarredura::varrerLocalmente(bool pedidoDoUsuario) {
    if (!prepararMotor()) {
        emit mudou();
        return;
    }
    if (!_motor->emAndamento()) {
        _erro.reset();
        _aviso.clear();
        if (pedidoDoUsuario)
            _motor->iniciar();
        else
            _motor->iniciarDesatualizadas();
    }
    lerDoMotor();
    emit mudou();
}

void EstadoVarredura::lerArmazenadas() {
    if (!_local) return;
    // A store that cannot be opened says so when the lists are asked for, not now.
    const std::optional<QString> erro = _erro;
    if (!prepararMotor()) _erro = erro;
}

void EstadoVarredura::lerDoMotor() {
    _resultado.atualizadoEm = _motor->atualizadoEm();
    for (Bolsa bolsa : kBolsas) {
        if (const auto& bloco = _motor->bloco(bolsa)) {
            _resultado.mercado(bolsa) = *bloco;
        } else if (auto parcial = _motor->blocoParcial(bolsa)) {
            _resultado.mercado(bolsa) = std::move(*parcial);
        } else {
            _resultado.mercado(bolsa) = {};
        }
    }
}

void EstadoVarredura::aoMotorMudar() {
    // A start or an end shows at once; the steps between, a few times a second.
    if (!_motor->emAndamento() || _motor->feitos() == 0) {
        _passo->stop();
        lerDoMotor();
        emit mudou();
    } else if (!_passo->isActive()) {
        _passo->start();
    }
}

void EstadoVarredura::aoTerminarVarredura(Bolsa bolsa, bool completa) {
    if (completa) return;
    if (const auto& anterior = _motor->bloco(bolsa))
        _aviso = mensagemDescartada(anterior->concluidaEm);
    else
        _erro = mensagemDescartadaSemListas();
}

}  // namespace lumetra
