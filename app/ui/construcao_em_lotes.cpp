/*
 * Spreads work over turns of the event loop, so that painting and input get their chance between
 * slices. `construirEmLotes` builds an indexed list piece by piece, and `FilaLotes` shares the
 * turns among several widgets, one slice per turn. Pending steps are tied to an owner object and
 * are dropped if it is destroyed first.
 */
#include "ui/construcao_em_lotes.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <memory>

namespace lumetra {

namespace {

// Watches its parent for the first paint, then hands `passo` to the next turn and goes.
class AposPintura : public QObject {
  public:
    AposPintura(QWidget* alvo, QObject* dono, std::function<void()> passo)
        : QObject(alvo), _dono(dono), _passo(std::move(passo)) {
        alvo->installEventFilter(this);
    }

    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Paint && _passo) {
            // The filter runs before the widget handles the paint, so the step is put off to the
            // next turn, after it.
            objeto->removeEventFilter(this);
            if (_dono) naProximaVolta(_dono, std::move(_passo));
            _passo = nullptr;
            deleteLater();
        }
        return false;
    }

  private:
    QPointer<QObject> _dono;
    std::function<void()> _passo;
};

struct Construcao {
    QObject* dono;
    int total;
    int proximo = 0;
    std::function<void(int)> construirItem;
};

void construirAte(Construcao& c, int limite) {
    for (const int fim = std::min(limite, c.total); c.proximo < fim; ++c.proximo) {
        c.construirItem(c.proximo);
    }
}

void agendarLote(std::shared_ptr<Construcao> c, int porLote) {
    // The owner as context: the timer's call is dropped when the owner dies.
    QTimer::singleShot(0, c->dono, [c, porLote] {
        construirAte(*c, c->proximo + porLote);
        if (c->proximo < c->total) agendarLote(c, porLote);
    });
}

}  // namespace

void naProximaVolta(QObject* dono, std::function<void()> passo) {
    auto* timer = new QTimer(dono);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, dono, [timer, passo = std::move(passo)] {
        // Comes before the step because the step may destroy the owner, and the timer with it.
        timer->deleteLater();
        passo();
    });
    timer->start(0);
}

void aposPrimeiraPintura(QWidget* alvo, QObject* dono, std::function<void()> passo) {
    new AposPintura(alvo, dono, std::move(passo));
}

void construirEmLotes(QObject* dono, int total, std::function<void(int indice)> construirItem,
                      LotesConstrucao lotes) {
    auto c = std::make_shared<Construcao>(Construcao{dono, total, 0, std::move(construirItem)});
    construirAte(*c, lotes.imediatos);
    // With 10 items, 4 immediate and 3 per slice, items 0 to 3 are built now, 4 to 6 next turn and
    // 7 to 9 the turn after. A slice of 0 would never advance, hence the minimum of 1.
    if (c->proximo < c->total) agendarLote(std::move(c), std::max(1, lotes.porLote));
}

void FilaLotes::agendar(QWidget* dono, std::function<bool()> lote) {
    // Keeps one request per widget: a new one replaces the old and goes to the end.
    cancelar(dono);
    _pedidos.push_back({dono, std::move(lote)});
    if (_voltaAgendada) return;
    _voltaAgendada = true;
    naProximaVolta(this, [this] { executarVolta(); });
}

void FilaLotes::cancelar(QWidget* dono) {
    std::erase_if(_pedidos, [dono](const Pedido& p) { return p.dono == dono; });
}

void FilaLotes::executarVolta() {
    // Cleared first, so that a slice calling `agendar` can book the next turn; the check at the
    // end then avoids booking a second.
    _voltaAgendada = false;
    std::erase_if(_pedidos, [](const Pedido& p) { return !p.dono; });
    if (_pedidos.empty()) return;
    // The first visible widget goes ahead of hidden ones; with none visible, the front of the
    // queue is served.
    auto vez = std::find_if(_pedidos.begin(), _pedidos.end(),
                            [](const Pedido& p) { return p.dono->isVisible(); });
    if (vez == _pedidos.end()) vez = _pedidos.begin();
    // Taken out while it runs: the slice may ask again (agendar) for the same widget.
    Pedido pedido = std::move(*vez);
    _pedidos.erase(vez);
    // A slice returns true while work remains. Its request goes back to the front, unless the
    // widget is gone or the slice already queued a newer one for it.
    if (pedido.lote() && pedido.dono &&
        std::none_of(_pedidos.begin(), _pedidos.end(),
                     [&](const Pedido& p) { return p.dono == pedido.dono; })) {
        _pedidos.insert(_pedidos.begin(), std::move(pedido));
    }
    if (_pedidos.empty() || _voltaAgendada) return;
    _voltaAgendada = true;
    naProximaVolta(this, [this] { executarVolta(); });
}

}  // namespace lumetra
