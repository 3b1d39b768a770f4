#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "analysis/geometria_velas.h"
#include "sources/fonte_velas.h"

class QLabel;

namespace lumetra {

class AreaVelas;

// The small chart of the last 30 hourly candles of a share on its detail screen, titled
// "<ticker> • Gráfico H1", with the reference entry price as a dashed line and a price tag when
// one is given. It fetches its own candles as soon as it is created; the chart area shows a
// spinner while loading, one fixed text on any failure, and the candles otherwise.
class MiniGraficoVelas : public QWidget {
    Q_OBJECT
  public:
    // `precoReferencia`: the analysis' reference entry price when the share is eligible today;
    // none (or 0) draws no line. `tempoLimiteMs` is for tests.
    explicit MiniGraficoVelas(const QString& ticker,
                              std::optional<double> precoReferencia = std::nullopt,
                              QWidget* parent = nullptr, int tempoLimiteMs = kTempoLimiteVelasMs);

    // The parent redraws the chart: another ticker fetches again; a new reference price alone
    // only repaints.
    void atualizar(const QString& ticker, std::optional<double> precoReferencia);

    const QString& ticker() const { return _ticker; }
    std::optional<double> precoReferencia() const { return _precoReferencia; }
    bool carregando() const { return _carregandoVelas; }
    const std::optional<QString>& erro() const { return _erroVelas; }
    const std::vector<Vela60m>& velas() const { return _velas; }

    // What is painted in the chart area at its present size; empty unless candles are shown.
    GeometriaVelas geometria() const;
    // The chart area (where the geometry's origin lies) in this widget's coordinates.
    QRect areaDoGrafico() const;

  signals:
    // A fetch ended and its result is on screen (candles, the empty text or the error).
    void buscaTerminada();

  private:
    QCoro::Task<> _buscarVelas60m();
    void atualizarTela();

    QString _ticker;
    std::optional<double> _precoReferencia;
    int _tempoLimiteMs;

    // State of the chart.
    std::vector<Vela60m> _velas;
    bool _carregandoVelas = true;
    std::optional<QString> _erroVelas;
    // Number of the latest fetch: an older one that ends later is dropped, so the candles of a
    // previous ticker never show under the new title.
    int _busca = 0;

    QLabel* _titulo;
    AreaVelas* _area;
};

}  // namespace lumetra
