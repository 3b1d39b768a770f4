#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QWidget;

namespace lumetra {

// A long list of widgets built without freezing the window: the first `imediatos` items at once
// (a screenful, so what the user sees is whole from the first frame), the rest `porLote` at each
// turn of the event loop, in order. Nothing more is built once `dono` is gone.
struct LotesConstrucao {
    int imediatos = 20;
    int porLote = 10;
};

void construirEmLotes(QObject* dono, int total, std::function<void(int indice)> construirItem,
                      LotesConstrucao lotes = {});

// Runs `passo` once the events waiting now, paints and input included, have been handled: a
// zero-time timer, which the event loop serves after its posted events, where a queued call would
// run in the very next pass, the window getting no turn in between. Dropped when `dono` is gone.
void naProximaVolta(QObject* dono, std::function<void()> passo);

// Runs `passo` in the turn after `alvo` is first painted (see naProximaVolta): work that must not
// hold back a window's or a dialog's first frame. Dropped when `dono` is gone, or `alvo` goes
// away unpainted.
void aposPrimeiraPintura(QWidget* alvo, QObject* dono, std::function<void()> passo);

// The work of several widgets, each built a slice at a time, with one slice in all at each turn
// of the event loop: two lists filled at once never add up to one long turn. A widget on the
// screen goes first, then the hidden ones in the order they asked.
class FilaLotes : public QObject {
  public:
    explicit FilaLotes(QObject* parent = nullptr) : QObject(parent) {}

    // `lote` builds one slice of `dono`'s work and says whether any is left. A second request of
    // the same widget replaces its first; nothing more is built once `dono` is gone.
    void agendar(QWidget* dono, std::function<bool()> lote);
    void cancelar(QWidget* dono);
    bool vazia() const { return _pedidos.empty(); }

  private:
    void executarVolta();

    struct Pedido {
        QPointer<QWidget> dono;
        std::function<bool()> lote;
    };
    std::vector<Pedido> _pedidos;
    bool _voltaAgendada = false;
};

}  // namespace lumetra
