#pragma once

#include <qcoro/qcorotask.h>

#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "portfolio/ativo_carteira.h"
#include "portfolio/operacao_historico.h"
#include "shell/busca_empresas.h"

class QLabel;
class QHBoxLayout;
class QStackedWidget;

namespace lumetra {

class BarraAbas;
class BotaoGradiente;
class BotaoIcone;
class CampoTexto;
class LinhaEdicao;
class PaginaMercado;

// The home screen: header bar, search panel with quick-access chips, and the tabs B3, NASDAQ and
// CARTEIRA. Its fields are the state of the whole run; after every change `atualizarTela` brings
// the widgets in line with them.
class TelaPrincipal : public QWidget {
    Q_OBJECT
  public:
    using ItemVarredura = nlohmann::json;

    static inline const QStringList _sugestoesRapidas = {
        QStringLiteral("CMIN3"), QStringLiteral("PETR4"), QStringLiteral("AAPL"),
        QStringLiteral("NVDA")};

    explicit TelaPrincipal(QWidget* parent = nullptr);
    ~TelaPrincipal() override;

    // Operations (started without waiting by the controls; tests may await them).
    QCoro::Task<> _carregarDadosLocais();
    QCoro::Task<> _buscarVarreduraNaNuvem();
    QCoro::Task<> _exibirAvisoLegalInicial();
    QCoro::Task<> _abrirAnaliseUnica(QString texto);
    void _mostrarSeletorEmpresas(const QString& termo, const QList<ResultadoEmpresa>& resultados);
    void _navegarParaDetalhe(const QString& ticker);
    int _totalAlertasCarteira() const;

    // Read access to the state, for the screens opened from here and for tests.
    bool avisoAceito() const { return _avisoAceito; }
    bool carregandoVarredura() const { return _carregandoVarredura; }
    bool analisando() const { return _analisando; }
    const std::optional<QString>& erroVarredura() const { return _erroVarredura; }
    const QList<AtivoCarteira>& carteira() const { return _carteira; }
    const QList<OperacaoHistorico>& historico() const { return _historico; }
    const QStringList& favoritos() const { return _favoritos; }
    QString textoBusca() const;

    // Applies the state to the widgets (the screen's build).
    void atualizarTela();

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    QWidget* construirCabecalho();
    QWidget* construirPainelBusca();
    void _construirListaMercado(PaginaMercado* pagina, const std::vector<ItemVarredura>& aptas,
                                const std::vector<ItemVarredura>& observacao, int total);
    QWidget* _construirCardAcao(bool apta, const QString& ticker, double atual,
                                std::optional<double> comprarEm);
    void atualizarChips();
    void atualizarBadges();
    void atualizarPaginasMercado();
    void _aceitarAvisoLegal();
    void _verificarPopupAlertasCarteira();
    void iniciar(QCoro::Task<> tarefa);
    void atualizarPaginaAtual();

    // State.
    bool _avisoAceito = false;
    bool _carregandoVarredura = false;
    bool _analisando = false;
    std::optional<QString> _erroVarredura;
    QString _atualizadoEm;
    int _totalB3 = 0;
    std::vector<ItemVarredura> _aptasB3;
    std::vector<ItemVarredura> _observacaoB3;
    int _totalNasdaq = 0;
    std::vector<ItemVarredura> _aptasNasdaq;
    std::vector<ItemVarredura> _observacaoNasdaq;
    QList<AtivoCarteira> _carteira;
    QList<OperacaoHistorico> _historico;
    QStringList _favoritos;
    // Live prices and the portfolio tab's side; the live quote refresh and the portfolio tab fill
    // them (until then no price is known, so no position can be in alert).
    QHash<QString, double> _cotacoes;
    bool _carregandoCotacoes = false;
    bool _mostrarHistorico = false;
    bool _popupAlertasExibido = false;

    // Which scan state the market pages show, so that other changes don't rebuild them.
    int _revisaoVarredura = 0;
    int _revisaoDesenhada = -1;
    QStringList _chipsDesenhados;
    bool _chipsFavoritos = false;
    bool _primeiroQuadro = true;

    // Widgets.
    CampoTexto* _campoBusca = nullptr;
    LinhaEdicao* _buscaController = nullptr;
    BotaoGradiente* _botaoAnalisar = nullptr;
    BotaoIcone* _botaoAtualizar = nullptr;
    QHBoxLayout* _faixaChips = nullptr;
    BarraAbas* _tabController = nullptr;
    QStackedWidget* _paginas = nullptr;
    PaginaMercado* _paginaB3 = nullptr;
    PaginaMercado* _paginaNasdaq = nullptr;
    QWidget* _paginaCarteira = nullptr;
};

}  // namespace lumetra
