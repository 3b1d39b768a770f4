/*
 * Holds the journal and prices in memory and signals each replacement. recarregar swaps the stored
 * lists in from CarteiraStorage, while prices and the loading flag arrive through their setters.
 */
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
    // The object can be destroyed while the coroutine is suspended; the guarded pointer then turns
    // null and no member is touched.
    QPointer<EstadoCarteira> self(this);
    Diario diario = co_await CarteiraStorage::carregarDiarioCompleto();
    if (!self) co_return;
    // The lists change together, so no reader sees a position both open and closed.
    _carteira = std::move(diario.carteira);
    _historico = std::move(diario.historico);
    _favoritos = std::move(diario.favoritos);
    _lancamentos = std::move(diario.lancamentos);
    emit listasMudaram();
}

void EstadoCarteira::definirCotacoes(QHash<QString, double> cotacoes) {
    _cotacoes = std::move(cotacoes);
    emit cotacoesMudaram();
}

void EstadoCarteira::definirCarregandoCotacoes(bool carregando) {
    // An unchanged flag emits nothing, so listeners hear only real transitions.
    if (_carregandoCotacoes == carregando) return;
    _carregandoCotacoes = carregando;
    emit carregandoCotacoesMudou(carregando);
}

}  // namespace lumetra
