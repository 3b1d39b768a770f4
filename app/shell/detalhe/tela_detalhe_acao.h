#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>
#include <optional>

#include "sources/analise_completa.h"

class QScrollArea;
class QLabel;
class QVBoxLayout;

namespace lumetra {

class BannerDestaque;
class BotaoIcone;
class CardCabecalho;
class CardConclusao;
class CardDividendos;
class CardHistoricoSinal;
class CardTendencia;
class CardVeredito;
class EstadoCarteira;
class GradeIndicadores;
class MiniGraficoVelas;
class PilhaPaginas;

// Full page of one share, opened over the main screen with its symbol. It runs one whole analysis
// (`analisarAtivo`) and shows the loading state, the error alone, or the whole analysis: trend,
// today's verdict, the hourly candle chart, the add button, the signal's replayed history, the
// highlight banner, the fundamental grid and verdict and the dividend card. From the title bar
// the user marks a favourite, shares the analysis and runs it again (F5); the back control (Esc)
// returns to the main screen.
class TelaDetalheAcao : public QWidget {
    Q_OBJECT
  public:
    // `estado` is the shared journal (favourites, positions); it outlives the screen.
    TelaDetalheAcao(const QString& simbolo, EstadoCarteira* estado, QWidget* parent = nullptr);

    const QString& simbolo() const { return _simbolo; }

    // State, read by tests.
    bool carregando() const { return _carregando; }
    bool favorito() const { return _favorito; }
    const ResultadoAnalise& analise() const { return _analise; }
    // The hourly chart of the analysis shown; none while loading, on error or without a signal.
    MiniGraficoVelas* grafico() const { return _grafico; }

    // Operations, started without waiting by the controls (tests may await them).
    QCoro::Task<> _carregarAnaliseCompleta();
    QCoro::Task<> _checarFavorito();
    QCoro::Task<> _alternarFavorito();
    QCoro::Task<> _adicionarNaCarteira();
    void _compartilharSinal();

    // Back control: asks the root to leave the page.
    void fechar();

  signals:
    void fechamentoSolicitado();

  private:
    QWidget* construirBarraTitulo();
    QWidget* construirCarregando();
    QWidget* construirErro();
    QScrollArea* construirAnalise();
    void construirProximoBloco();
    void construirBlocosRestantes();
    void construirBloco(int indice);
    void iniciar(QCoro::Task<> tarefa);
    void atualizarTela();
    void preencherBlocos();
    void mostrarAnaliseRecebida();
    void trocarGrafico();
    void recarregarSePossivel();

    const QString _simbolo;
    EstadoCarteira* _estado;

    // State.
    bool _carregando = true;
    bool _favorito = false;
    ResultadoAnalise _analise;
    bool _estrelaDesenhada = false;  // the star the favourite button shows (built empty)
    // The blocks already show `_analise`.
    bool _blocosPreenchidos = false;
    // An analysis that has ended, until its turn to be shown.
    std::optional<ResultadoAnalise> _analiseRecebida;

    // Widgets.
    BotaoIcone* _botaoFavorito = nullptr;
    BotaoIcone* _botaoCompartilhar = nullptr;
    BotaoIcone* _botaoAtualizar = nullptr;
    PilhaPaginas* _corpo = nullptr;
    QWidget* _vistaCarregando = nullptr;
    QWidget* _vistaErro = nullptr;
    QLabel* _textoErro = nullptr;
    QScrollArea* _vistaAnalise = nullptr;
    // The analysis' blocks, built in page order (construirBloco).
    static constexpr int kTotalBlocos = 8;
    int _blocosConstruidos = 0;
    QWidget* _colunaAnalise = nullptr;
    QVBoxLayout* _layoutAnalise = nullptr;
    CardCabecalho* _cabecalho = nullptr;
    QWidget* _blocosSinal = nullptr;
    CardTendencia* _tendencia = nullptr;
    CardVeredito* _veredito = nullptr;
    QVBoxLayout* _layoutSinal = nullptr;
    CardHistoricoSinal* _historico = nullptr;
    MiniGraficoVelas* _grafico = nullptr;
    BannerDestaque* _banner = nullptr;
    GradeIndicadores* _grade = nullptr;
    CardConclusao* _conclusao = nullptr;
    CardDividendos* _dividendos = nullptr;
};

}  // namespace lumetra
