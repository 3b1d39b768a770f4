#pragma once

#include <qcoro/qcorotask.h>

#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "portfolio/estado_carteira.h"
#include "scan/busca_empresas.h"
#include "scan/estado_varredura.h"

class QLabel;
class QHBoxLayout;
class QVBoxLayout;

namespace lumetra {

class AbaCarteira;
class BarraAbas;
class BotaoGradiente;
class BotaoIcone;
class CardAcao;
class CampoTexto;
class FilaLotes;
class LinhaEdicao;
class PaginaMercado;
class PilhaPaginas;

// The home screen: header bar, search panel with quick-access chips, and the tabs B3, NASDAQ and
// CARTEIRA. Its fields are the state of the whole run; after every change `atualizarTela` brings
// the widgets in line with them.
class TelaPrincipal : public QWidget {
    Q_OBJECT
  public:
    static inline const QStringList _sugestoesRapidas = {
        QStringLiteral("CMIN3"), QStringLiteral("PETR4"), QStringLiteral("AAPL"),
        QStringLiteral("NVDA")};

    // At once, or a part at each turn of the event loop (the program's start: no turn holds the
    // window for a frame); `construida` says when what the first frame shows is built. Step by
    // step, the pages out of sight (NASDAQ, CARTEIRA) follow once the disclaimer is open, or when
    // their tab is chosen.
    enum class Construcao { Imediata, EmEtapas };

    // `estado` is the journal shared with the other screens, `varredura` the market lists; both
    // outlive this screen.
    TelaPrincipal(EstadoCarteira* estado, EstadoVarredura* varredura, QWidget* parent = nullptr,
                  Construcao construcao = Construcao::Imediata);
    ~TelaPrincipal() override;

    // Operations (started without waiting by the controls; tests may await them).
    QCoro::Task<> _carregarDadosLocais();
    QCoro::Task<> _atualizarCotacoesLocais(bool verificarAlertas = true);
    // The lists: from the scan service, or computed here. `pedidoDoUsuario` (the refresh
    // controls) starts a scan of this computer even when the stored one is current.
    QCoro::Task<> _buscarVarreduraNaNuvem(bool pedidoDoUsuario = true);
    QCoro::Task<> _exibirAvisoLegalInicial();
    QCoro::Task<> _abrirAnaliseUnica(QString texto);
    void _mostrarSeletorEmpresas(const QString& termo, const QList<ResultadoEmpresa>& resultados);
    void _navegarParaDetalhe(const QString& ticker);
    // The close dialog of the position at that portfolio index (alert pop-up, position cards).
    QCoro::Task<> _abrirDialogEncerrarPosicao(int indice);
    // The detail screen opened from here was closed: reload the journal.
    void aoVoltarDoDetalhe();
    int _totalAlertasCarteira() const;
    // Switches to the portfolio tab (an alert notification was activated).
    void mostrarCarteira();

    // Read access to the state, for the screens opened from here and for tests.
    bool avisoAceito() const { return _avisoAceito; }
    bool popupAlertasExibido() const { return _popupAlertasExibido; }
    bool carregandoVarredura() const { return _varredura->carregando(); }
    bool analisando() const { return _analisando; }
    const std::optional<QString>& erroVarredura() const { return _varredura->erro(); }
    EstadoVarredura* varredura() const { return _varredura; }
    EstadoCarteira* estado() const { return _estado; }
    const QList<AtivoCarteira>& carteira() const { return _estado->carteira(); }
    const QList<OperacaoHistorico>& historico() const { return _estado->historico(); }
    const QStringList& favoritos() const { return _estado->favoritos(); }
    QString textoBusca() const;

    // Applies the state to the widgets (the screen's build).
    void atualizarTela();

    bool estaConstruida() const { return _construida; }
    // Every card of both market lists is built (the hidden page's come a slice at a time).
    bool listasCompletas() const;

  signals:
    // Built step by step: what the first frame shows is built.
    void construida();
    // The user asked for the detail screen of `ticker`; the root opens it.
    void detalheSolicitado(const QString& ticker);
    // "Encerrar" on the alert pop-up: close the position at that portfolio index.
    void encerramentoSolicitado(int indice);
    // The header's button of the background alerts: the root opens their menu under `botao`.
    void menuSegundoPlanoSolicitado(QWidget* botao);

  protected:
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

  private:
    static constexpr int kEtapas = 4;
    void construirEtapa(int etapa);
    void construirEtapaSeguinte(int etapa);
    void construirAbasEPaginas();
    PaginaMercado* construirPaginaMercado(const QString& nome);
    void construirPaginasOcultas();
    void construirPaginaNasdaq();
    void completarAposAbertura();
    void ligarEstado();
    QWidget* construirCabecalho();
    QWidget* construirPainelBusca();
    void _construirListaMercado(PaginaMercado* pagina, const MercadoVarredura& mercado);
    CardAcao* _construirCardAcao(bool apta, const QString& ticker, double atual,
                                 std::optional<double> comprarEm,
                                 const std::optional<ResumoSinal>& historico);
    void atualizarChips();
    void atualizarBadges();
    void atualizarPaginasMercado();
    AbaCarteira* _construirAbaCarteira();
    void _aceitarAvisoLegal();
    void _verificarPopupAlertasCarteira();
    QCoro::Task<> _mostrarPopupAlertas(QList<int> indices);
    void aoRecarregarListas();
    void aoMudarVarredura();
    void aoAvancarVarredura();
    void iniciar(QCoro::Task<> tarefa);
    void atualizarPaginaAtual();

    // State.
    bool _avisoAceito = false;
    bool _analisando = false;
    // The market lists and how they are coming.
    EstadoVarredura* _varredura;
    // Positions, history, favourites and live prices.
    EstadoCarteira* _estado;
    bool _popupAlertasExibido = false;

    // Which scan state the market pages show, so that other changes don't rebuild them.
    int _revisaoVarredura = 0;
    int _revisaoDesenhada = -1;
    QStringList _chipsDesenhados;
    bool _chipsFavoritos = false;
    bool _primeiroQuadro = true;
    bool _construida = false;
    bool _emEtapas = false;
    bool _avisoAposPintura = false;  // the disclaimer waits for the screen's first paint

    // Widgets.
    QVBoxLayout* _layout = nullptr;
    CampoTexto* _campoBusca = nullptr;
    LinhaEdicao* _buscaController = nullptr;
    BotaoGradiente* _botaoAnalisar = nullptr;
    BotaoIcone* _botaoAtualizar = nullptr;
    QHBoxLayout* _faixaChips = nullptr;
    BarraAbas* _tabController = nullptr;
    PilhaPaginas* _paginas = nullptr;
    PaginaMercado* _paginaB3 = nullptr;
    PaginaMercado* _paginaNasdaq = nullptr;
    FilaLotes* _filaListas = nullptr;
    AbaCarteira* _paginaCarteira = nullptr;
};

}  // namespace lumetra
