#include "portfolio/importacao_lancamentos.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <functional>
#include <numeric>
#include <vector>

#include "portfolio/apuracao.h"
#include "portfolio/razao.h"
#include "portfolio/textos_diario.h"

namespace lumetra::importacao {

namespace {

const QString kMotivo = QStringLiteral("MANUAL");
const QString kDisciplina = QStringLiteral("Segui o plano");

// The trade without its identity: equal keys, mesmoNegocio.
QByteArray chaveNegocio(Lancamento l) {
    l.id = 0;
    l.posicao = 0;
    return QByteArray::fromStdString(l.toJson().dump());
}

QString comoClausula(QString frase) {
    if (frase.endsWith(QLatin1Char('.'))) frase.chop(1);
    if (!frase.isEmpty()) frase[0] = frase[0].toLower();
    return frase;
}

// Works the new rows into a copy of the journal, in the order they apply.
class Arquivamento {
  public:
    using Recusar = std::function<void(qsizetype, const QString&)>;
    Arquivamento(Diario& d, QList<Lancamento>& novas, Recusar recusar)
        : _d(d), _novas(novas), _recusar(std::move(recusar)) {
        for (const Lancamento& l : _d.lancamentos)
            if (l.ehEvento()) _comEventos.insert(l.ticker);
        for (const Lancamento& l : _novas)
            if (l.ehEvento()) _comEventos.insert(l.ticker);
        _ultima = razao::maioresIdentidades(_d).posicao;
        for (const Lancamento& l : _d.lancamentos)
            if (l.ehFill()) somar(l, _liquido[l.posicao]);
    }

    void arquivar() {
        std::vector<qsizetype> ordem(static_cast<size_t>(_novas.size()));
        std::iota(ordem.begin(), ordem.end(), 0);
        std::stable_sort(ordem.begin(), ordem.end(), [this](qsizetype a, qsizetype b) {
            const Lancamento& x = _novas[a];
            const Lancamento& y = _novas[b];
            if (x.data != y.data) return !x.data || (y.data && *x.data < *y.data);
            return x.ehEvento() && !y.ehEvento();
        });
        size_t inicio = 0;
        while (inicio < ordem.size()) {
            // One day's rows; without a date each row is a day of its own.
            const std::optional<QDate> data = _novas[ordem[inicio]].data;
            size_t fim = inicio + 1;
            while (data && fim < ordem.size() && _novas[ordem[fim]].data == data) ++fim;
            QSet<QString> compradosNoDia;
            for (size_t k = inicio; k < fim; ++k) {
                const Lancamento& l = _novas[ordem[k]];
                if (l.tipo == TipoLancamento::Compra) compradosNoDia.insert(l.ticker);
            }
            QSet<qint64> vendidas;
            for (size_t k = inicio; k < fim; ++k) {
                const qsizetype i = ordem[k];
                _feitas.insert(i);
                if (!_novas[i].ehFill()) continue;
                const qint64 p = arquivarFill(i, compradosNoDia.contains(_novas[i].ticker));
                if (_novas[i].tipo == TipoLancamento::Venda && p != 0) vendidas.insert(p);
            }
            // What a day's sales left is known once the day's buys are in (a day trade may start
            // with the sale).
            for (qint64 p : std::as_const(vendidas)) fecharSeVazia(p);
            inicio = fim;
        }
    }

    // The plan of the positions the file opened and left open: stop and target from the average.
    void planejarCriadas() {
        QSet<QString> tickers;
        for (const AtivoCarteira& a : std::as_const(_d.carteira))
            if (_criadas.contains(a.id())) tickers.insert(a.ticker());
        QHash<qint64, Apuracao> apuracoes;
        for (const QString& t : tickers)
            apuracoes.insert(razao::apurarPosicoes(razao::linhasDoTicker(_d.lancamentos, t)));
        for (AtivoCarteira& a : _d.carteira) {
            if (!_criadas.contains(a.id())) continue;
            const Apuracao ap = apuracoes.value(a.id());
            const Montante medio = ap.precoMedio();
            a = AtivoCarteira(a.ticker(), medio.paraReal(), ap.quantidade.paraReal(),
                              medio.proporcao(95, 100).paraReal(),
                              medio.proporcao(110, 100).paraReal())
                    .comId(a.id());
        }
    }

  private:
    // Files a fill under its position; the position, or 0 when there is none to sell from. A
    // sale opens one when the same day has a buy of the ticker.
    qint64 arquivarFill(qsizetype i, bool compraNoDia) {
        Lancamento& l = _novas[i];
        const auto aberta =
            std::find_if(_d.carteira.cbegin(), _d.carteira.cend(),
                         [&](const AtivoCarteira& a) { return a.ticker() == l.ticker; });
        if (aberta != _d.carteira.cend()) {
            l.posicao = aberta->id();
        } else if (l.tipo == TipoLancamento::Compra || compraNoDia) {
            l.posicao = ++_ultima;
            _criadas.insert(l.posicao);
            _d.carteira.prepend(AtivoCarteira(l.ticker, 0, 0, 0, 0).comId(l.posicao));
        } else {
            _recusar(i,
                     QStringLiteral("não há posição aberta de %1 para esta venda").arg(l.ticker));
            return 0;
        }
        somar(l, _liquido[l.posicao]);
        if (l.tipo == TipoLancamento::Venda) {
            const QString data =
                l.data ? l.data->toString(QStringLiteral("dd/MM/yyyy")) : QString();
            // The entry price is worked out from the ledger when the journal is made whole.
            _d.historico.prepend(OperacaoHistorico(l.ticker, 0, l.preco->paraReal(),
                                                   l.quantidade->paraReal(), kMotivo, kDisciplina,
                                                   data)
                                     .comVinculo(l.posicao, l.id));
        }
        return l.posicao;
    }

    void fecharSeVazia(qint64 posicao) {
        const auto it = std::find_if(_d.carteira.cbegin(), _d.carteira.cend(),
                                     [&](const AtivoCarteira& a) { return a.id() == posicao; });
        if (it == _d.carteira.cend()) return;
        const QString ticker = it->ticker();
        // Without events a position holds what its buys brought less what its sales took (pairing
        // within a day moves no share): no need to work the ledger out at every sale.
        Decimal quantidade = _liquido.value(posicao);
        if (_comEventos.contains(ticker)) {
            QList<Lancamento> linhas = razao::linhasDoTicker(_d.lancamentos, ticker);
            for (qsizetype i = 0; i < _novas.size(); ++i)
                if (_feitas.contains(i) && _novas[i].ticker == ticker) linhas << _novas[i];
            const Apuracao a = razao::apurarPosicoes(linhas).value(posicao);
            if (!a.erros.isEmpty()) return;
            quantidade = a.quantidade;
        }
        if (quantidade.ehZero()) _d.carteira.erase(it);
    }

    static void somar(const Lancamento& l, Decimal& quantidade) {
        if (!l.ehFill() || !l.quantidade) return;
        if (l.tipo == TipoLancamento::Compra)
            quantidade += *l.quantidade;
        else
            quantidade -= *l.quantidade;
    }

    Diario& _d;
    QList<Lancamento>& _novas;
    Recusar _recusar;
    QSet<QString> _comEventos;
    QSet<qint64> _criadas;
    QSet<qsizetype> _feitas;          // rows filed so far
    QHash<qint64, Decimal> _liquido;  // each position's buys less its sales
    qint64 _ultima = 0;
};

}  // namespace

Resultado importar(Diario& diario, const QList<Lancamento>& linhas, const QDate& hoje,
                   const QList<int>& linhasNoArquivo, bool pularRepetidos) {
    Resultado r;
    // Every problem by the line of its row, listed in the file's order; one per row.
    QList<std::pair<qsizetype, QString>> problemas;
    QSet<qsizetype> recusadas;
    const auto recusar = [&](qsizetype i, const QString& motivo) {
        if (recusadas.contains(i)) return;
        recusadas.insert(i);
        problemas.append({i, motivo});
    };

    // Each journal line stands for one identical row.
    QHash<QByteArray, qsizetype> noDiario;
    if (pularRepetidos)
        for (const Lancamento& l : std::as_const(diario.lancamentos)) ++noDiario[chaveNegocio(l)];
    QList<Lancamento> novas;
    QList<qsizetype> origem;  // the row of each new line
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const Lancamento& l = linhas.at(i);
        if (const auto recusa = razao::conferir(l, hoje)) {
            recusar(i, comoClausula(*recusa));
            continue;
        }
        auto it = pularRepetidos ? noDiario.find(chaveNegocio(l)) : noDiario.end();
        if (it != noDiario.end() && *it > 0) {
            --*it;
            ++r.repetidos;
            continue;
        }
        novas << l;
        origem << i;
    }

    const auto textos = [&] {
        std::stable_sort(problemas.begin(), problemas.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        r.recusas = problemas;
        QStringList t;
        for (const auto& [i, motivo] : std::as_const(problemas)) {
            const int linha = i < linhasNoArquivo.size() ? linhasNoArquivo.at(i) : int(i) + 2;
            t << QStringLiteral("linha %1: %2").arg(linha).arg(motivo);
        }
        return t;
    };
    if (!problemas.isEmpty()) {
        r.problemas = textos();
        return r;
    }
    // Every row was there already: nothing to file or to check against the rules.
    if (novas.isEmpty()) return r;

    const qint64 primeiroId = razao::maioresIdentidades(diario).lancamento + 1;
    QHash<qint64, qsizetype> linhaDoId;
    for (qsizetype k = 0; k < novas.size(); ++k) {
        novas[k].id = primeiroId + k;
        novas[k].posicao = 0;
        linhaDoId.insert(novas[k].id, origem[k]);
    }

    Diario novo = diario;
    Arquivamento arquivamento(
        novo, novas, [&](qsizetype k, const QString& motivo) { recusar(origem[k], motivo); });
    arquivamento.arquivar();
    // A row already refused is left out, so that it is not blamed on the lines after it.
    for (qsizetype k = 0; k < novas.size(); ++k)
        if (!recusadas.contains(origem[k])) novo.lancamentos.append(novas[k]);
    arquivamento.planejarCriadas();

    // The rules' refusals, named by the rows that caused them.
    const QList<ErroLancamento> antes = [&] {
        Diario copia = diario;
        return razao::completar(copia);
    }();
    const QList<ErroLancamento> depois = [&] {
        Diario copia = novo;
        return razao::completar(copia);
    }();
    QStringList outros;  // not of a row of the file
    for (const ErroLancamento& e : depois) {
        if (antes.contains(e)) continue;
        const auto linha = linhaDoId.constFind(e.lancamento);
        if (linha != linhaDoId.cend())
            recusar(*linha, comoClausula(e.mensagem));
        else if (!outros.contains(e.mensagem))
            outros << e.mensagem;
    }
    if (!problemas.isEmpty() || !outros.isEmpty()) {
        r.problemas = textos() + outros;
        return r;
    }

    if (const auto recusa = razao::aplicar(diario, [&](Diario& d) -> razao::Resposta {
            d = novo;
            return std::nullopt;
        })) {
        r.problemas = recusa->split(QLatin1Char('\n'));
        return r;
    }
    r.adicionados = novas.size();
    return r;
}

QString mensagemImportado(const Resultado& resultado) {
    const qsizetype n = resultado.adicionados;
    const qsizetype m = resultado.repetidos;
    return QStringLiteral("%1 %2, %3 %4 no diário.")
        .arg(contagemLancamentos(n),
             n == 1 ? QStringLiteral("importado") : QStringLiteral("importados"))
        .arg(m)
        .arg(m == 1 ? QStringLiteral("já estava") : QStringLiteral("já estavam"));
}

QString mensagemRecusa(const QStringList& problemas, qsizetype maximo) {
    const qsizetype n = problemas.size();
    QString t = QStringLiteral("Nada foi importado: o arquivo tem %1 %2.")
                    .arg(n)
                    .arg(n == 1 ? QStringLiteral("problema") : QStringLiteral("problemas"));
    const qsizetype mostrados = maximo < 0 ? n : std::min(n, maximo);
    for (qsizetype i = 0; i < mostrados; ++i) t += QLatin1Char('\n') + problemas.at(i);
    if (mostrados < n) {
        const qsizetype resto = n - mostrados;
        t += QStringLiteral("\ne mais %1 %2")
                 .arg(resto)
                 .arg(resto == 1 ? QStringLiteral("problema") : QStringLiteral("problemas"));
    }
    return t;
}

QString mensagemRecusa(const csv::LeituraLancamentos& lida, qsizetype maximo) {
    if (!lida.erro.isEmpty()) return QStringLiteral("Nada foi importado. %1").arg(lida.erro);
    return mensagemRecusa(lida.mensagens(), maximo);
}

}  // namespace lumetra::importacao
