#include "portfolio/estado_carteira.h"

#include <QPointer>

#include "portfolio/alertas.h"
#include "portfolio/carteira_storage.h"

namespace lumetra {

EstadoCarteira::EstadoCarteira(QObject* parent) : QObject(parent) {}

int EstadoCarteira::totalAlertas() const {
    return lumetra::totalAlertas(_carteira, _cotacoes);
}

QCoro::Task<> EstadoCarteira::recarregar() {
    QPointer<EstadoCarteira> self(this);
    QList<AtivoCarteira> carteira = co_await CarteiraStorage::carregarCarteira();
    if (!self) co_return;
    QList<OperacaoHistorico> historico = co_await CarteiraStorage::carregarHistorico();
    if (!self) co_return;
    QStringList favoritos = co_await CarteiraStorage::carregarFavoritos();
    if (!self) co_return;
    // The three lists change together, so no reader sees a position both open and closed.
    _carteira = std::move(carteira);
    _historico = std::move(historico);
    _favoritos = std::move(favoritos);
    emit listasMudaram();
}

void EstadoCarteira::definirCotacoes(QHash<QString, double> cotacoes) {
    _cotacoes = std::move(cotacoes);
    emit cotacoesMudaram();
}

void EstadoCarteira::definirCarregandoCotacoes(bool carregando) {
    if (_carregandoCotacoes == carregando) return;
    _carregandoCotacoes = carregando;
    emit carregandoCotacoesMudou(carregando);
}

}  // namespace lumetra
