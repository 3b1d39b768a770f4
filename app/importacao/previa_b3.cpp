#include "importacao/previa_b3.h"

#include <QHash>
#include <algorithm>
#include <numeric>

#include "importacao/celulas_b3.h"
#include "portfolio/razao.h"

namespace lumetra::previa_b3 {

namespace {

using extrato_b3::Evento;
using extrato_b3::Movimento;
using extrato_b3::textoData;

QString textoNumero(const std::optional<Decimal>& d) {
    return d ? d->texto() : QString();
}

// Same date, ticker, side, quantity, price, broker (and ratio): the same trade or event. A bonus's
// cost is left out, since the file has none and the journal's may have been given since.
QString chaveExata(const Lancamento& l) {
    return QStringList{nomeTipo(l.tipo),
                       l.data ? l.data->toString(Qt::ISODate) : QString(),
                       l.ticker,
                       textoNumero(l.quantidade),
                       l.tipo == TipoLancamento::Bonificacao ? QString() : textoNumero(l.preco),
                       l.corretora,
                       QString::number(l.fatorNovas),
                       QString::number(l.fatorAntigas)}
        .join(QLatin1Char('|'));
}

// Same date, ticker, side and quantity: a trade typed by hand at another price or broker.
QString chaveFrouxa(const Lancamento& l) {
    return QStringList{nomeTipo(l.tipo), l.data ? l.data->toString(Qt::ISODate) : QString(),
                       l.ticker, textoNumero(l.quantidade)}
        .join(QLatin1Char('|'));
}

// Matches the files' lines with the journal's, each journal line standing for one file line.
class Conferencia {
  public:
    Conferencia(const QList<Lancamento>& diario, const Escolhas& escolhas)
        : _diario(diario), _escolhas(escolhas) {
        for (qsizetype i = 0; i < diario.size(); ++i) {
            _exatas[chaveExata(diario.at(i))] << i;
            _frouxas[chaveFrouxa(diario.at(i))] << i;
        }
    }

    // Exact matches only (the whole of a file is matched exactly before any loose match).
    bool noDiario(const Lancamento& l) { return tomar(_exatas, chaveExata(l)).has_value(); }

    LinhaPrevia classificar(const Lancamento& l, const Origem& o, bool exataJaTentada) {
        LinhaPrevia p;
        p.lancamento = l;
        p.origem = o;
        if (!exataJaTentada && noDiario(l)) {
            p.situacao = Situacao::NoDiario;
        } else if (const std::optional<qsizetype> j = tomar(_frouxas, chaveFrouxa(l))) {
            p.situacao = Situacao::PossivelDuplicata;
            p.parecida = _diario.at(*j);
            p.marcada = _escolhas.duplicatasMarcadas.contains(o.chave());
        }
        return p;
    }

  private:
    std::optional<qsizetype> tomar(const QHash<QString, QList<qsizetype>>& mapa,
                                   const QString& chave) {
        const auto it = mapa.constFind(chave);
        if (it == mapa.cend()) return std::nullopt;
        for (qsizetype j : std::as_const(*it)) {
            if (_usadas.contains(j)) continue;
            _usadas.insert(j);
            return j;
        }
        return std::nullopt;
    }

    const QList<Lancamento>& _diario;
    const Escolhas& _escolhas;
    QHash<QString, QList<qsizetype>> _exatas;
    QHash<QString, QList<qsizetype>> _frouxas;
    QSet<qsizetype> _usadas;
};

// One thing that happens to a ticker's holding, in the order the ledger applies it.
struct Passo {
    std::optional<QDate> data;
    int ordem = 0;         // events before fills on a date
    qint64 sequencia = 0;  // the journal's lines first, in the ledger's order; then the files'
    const Lancamento* diario = nullptr;    // a journal line
    qsizetype nova = -1;                   // or a file's trade (index in Previa::linhas)
    const Movimento* movimento = nullptr;  // or a custody movement
    QString arquivo;
};

bool antes(const Passo& a, const Passo& b) {
    if (a.data != b.data) return !a.data || (b.data && *a.data < *b.data);
    if (a.ordem != b.ordem) return a.ordem < b.ordem;
    return a.sequencia < b.sequencia;
}

// The ratio new:old of two holdings, as the smallest whole numbers.
std::pair<qint64, qint64> proporcao(Decimal novas, Decimal antigas) {
    const qint64 d = std::gcd(novas.unidades(), antigas.unidades());
    return {novas.unidades() / d, antigas.unidades() / d};
}

Decimal inteiroAcima(Decimal d) {
    return d.ehInteiro() ? d : d.parteInteira() + Decimal::inteiro(1);
}

// A sum of money over a quantity, as a unit price at 8 decimals (halves away from zero).
Decimal precoUnitario(Decimal valor, Decimal quantidade) {
    return *Decimal::ler(Montante::de(valor).porUnidade(quantidade).textoFixo(Decimal::kCasas));
}

// Works one ticker's holding through its journal lines, the files' trades and its movements:
// what each movement adds to the ledger, and the sales of more than is held.
class Percurso {
  public:
    // `fracoesDoDia`: the fractions of the ticker taken out on each date, which belong to that
    // date's event.
    Percurso(Previa& p, Conferencia& c, const Escolhas& e, const QString& ticker,
             QHash<QDate, Decimal> fracoesDoDia)
        : _p(p), _c(c), _e(e), _ticker(ticker), _fracoesDoDia(std::move(fracoesDoDia)) {}

    // The files' sales that found fewer shares than they sold.
    const QList<Origem>& vendasSemSaldo() const { return _vendasSemSaldo; }

    // `abertura`: the opening balance on the day before the files' first date. Returns what the
    // sales lacked beyond it (in shares on that day); with `registrar`, the movements' lines and
    // problems go into the preview.
    Decimal percorrer(QList<Passo> passos, Decimal abertura, bool registrar) {
        _registrar = registrar;
        _h = Decimal();
        _falta = Decimal();
        _fracoes.clear();
        std::stable_sort(passos.begin(), passos.end(), antes);
        const std::optional<QDate> diaAbertura =
            _p.primeiraData ? std::optional<QDate>(_p.primeiraData->addDays(-1)) : std::nullopt;
        bool aberto = abertura.ehZero();
        qsizetype i = 0;
        while (i < passos.size()) {
            qsizetype fim = i + 1;
            while (passos[i].data && fim < passos.size() && passos[fim].data == passos[i].data)
                ++fim;
            if (!aberto && passos[i].data && diaAbertura && *passos[i].data > *diaAbertura) {
                _h += abertura;
                aberto = true;
            }
            dia(passos, i, fim);
            i = fim;
        }
        if (!aberto) _h += abertura;
        return _falta;
    }

  private:
    struct Fill {
        bool compra = true;
        Decimal quantidade;
        QString corretora;
        std::optional<Origem> origem;  // a file's sale
    };

    void dia(const QList<Passo>& passos, qsizetype i, qsizetype fim) {
        QList<Fill> fills;
        for (qsizetype k = i; k < fim; ++k) {
            const Passo& s = passos[k];
            if (s.diario) {
                const Lancamento& l = *s.diario;
                if (l.ehFill())
                    fills << Fill{l.tipo == TipoLancamento::Compra,
                                  l.quantidade.value_or(Decimal()), l.corretora, std::nullopt};
                else
                    eventoDoDiario(l);
            } else if (s.nova >= 0) {
                const LinhaPrevia& n = _p.linhas.at(s.nova);
                fills << Fill{n.lancamento.tipo == TipoLancamento::Compra, *n.lancamento.quantidade,
                              n.lancamento.corretora, n.origem};
            } else if (const std::optional<Fill> f = movimento(*s.movimento, s.arquivo)) {
                fills << *f;
            }
        }
        if (fills.size() == 1) {
            aplicar(fills.first(), fills.first().quantidade);
            return;
        }
        // A day's buys and sales at one broker pair off first and move no share.
        QHash<QString, Decimal> compras, vendas;
        for (const Fill& f : std::as_const(fills))
            (f.compra ? compras : vendas)[f.corretora] += f.quantidade;
        QHash<QString, Decimal> parCompra, parVenda;
        for (auto it = compras.cbegin(); it != compras.cend(); ++it) {
            const Decimal par = std::min(*it, vendas.value(it.key()));
            parCompra[it.key()] = par;
            parVenda[it.key()] = par;
        }
        for (const Fill& f : std::as_const(fills)) {
            Decimal& par = (f.compra ? parCompra : parVenda)[f.corretora];
            const Decimal pareada = std::min(par, f.quantidade);
            par -= pareada;
            aplicar(f, f.quantidade - pareada);
        }
    }

    // What of a fill was not paired within its day moves the holding; a sale of more than is
    // held counts what it lacked.
    void aplicar(const Fill& f, Decimal resto) {
        if (f.compra) {
            _h += resto;
        } else if (resto > _h) {
            _falta += resto - _h;
            if (f.origem) _vendasSemSaldo << *f.origem;
            _h = Decimal();
        } else {
            _h -= resto;
        }
    }

    void eventoDoDiario(const Lancamento& l) {
        switch (l.tipo) {
            case TipoLancamento::Desdobramento:
            case TipoLancamento::Grupamento:
                if (l.fatorNovas > 0 && l.fatorAntigas > 0)
                    _h = _h.proporcaoTruncada(l.fatorNovas, l.fatorAntigas);
                return;
            case TipoLancamento::Bonificacao:
                _h += l.quantidade.value_or(Decimal());
                return;
            default:
                return;
        }
    }

    void problema(const QString& arquivo, const Movimento& m, const QString& coluna,
                  const QString& motivo) {
        if (_registrar) _p.problemas.append({arquivo, {m.linha, coluna, motivo}});
    }

    // Puts a movement's line in the preview; whether it is imported.
    bool registrar(const Lancamento& l, const Movimento& m, const QString& arquivo) {
        const LinhaPrevia linha = _c.classificar(l, Origem{arquivo, m.linha}, false);
        if (_registrar) _p.linhas.append(linha);
        return linha.importada();
    }

    Lancamento base(TipoLancamento tipo, const Movimento& m) const {
        Lancamento l;
        l.tipo = tipo;
        l.ticker = _ticker;
        l.data = m.data;
        return l;
    }

    // What the day's fractions add to an event's shares (they are then sold at auction).
    Decimal fracaoDoDia(const Movimento& m) const { return _fracoesDoDia.value(m.data); }

    std::optional<Fill> movimento(const Movimento& m, const QString& arquivo) {
        switch (m.evento) {
            case Evento::Fracao:
                _fracoes << *m.quantidade;
                return std::nullopt;
            case Evento::Desdobro:
            case Evento::Grupamento: {
                const bool desdobro = m.evento == Evento::Desdobro;
                const Decimal antes = _h;
                const Decimal depois =
                    (desdobro ? antes + *m.quantidade : *m.quantidade) + fracaoDoDia(m);
                if (!antes.positivo()) {
                    problema(arquivo, m, QString(),
                             QStringLiteral("sem ações de %1 antes de %2: a proporção do %3 não "
                                            "pode ser calculada")
                                 .arg(_ticker, textoData(m.data),
                                      desdobro ? QStringLiteral("desdobro")
                                               : QStringLiteral("grupamento")));
                    return std::nullopt;
                }
                if (!desdobro && depois >= antes) {
                    problema(arquivo, m, QStringLiteral("Quantidade"),
                             QStringLiteral("o grupamento deixa %1 ações de %2, que tinha %3")
                                 .arg(depois.texto(), _ticker, antes.texto()));
                    return std::nullopt;
                }
                Lancamento l =
                    base(desdobro ? TipoLancamento::Desdobramento : TipoLancamento::Grupamento, m);
                std::tie(l.fatorNovas, l.fatorAntigas) = proporcao(depois, antes);
                if (registrar(l, m, arquivo)) _h = depois;
                return std::nullopt;
            }
            case Evento::Bonificacao: {
                Lancamento l = base(TipoLancamento::Bonificacao, m);
                l.quantidade = *m.quantidade + fracaoDoDia(m);
                const auto custo = _e.custoBonificacao.constFind(Origem{arquivo, m.linha}.chave());
                if (custo != _e.custoBonificacao.cend()) l.preco = *custo;
                if (registrar(l, m, arquivo)) _h += *l.quantidade;
                return std::nullopt;
            }
            case Evento::LeilaoFracao: {
                Decimal quantidade;
                if (m.quantidade) {
                    quantidade = *m.quantidade;
                } else if (!_fracoes.isEmpty()) {
                    quantidade = _fracoes.takeFirst();
                } else {
                    problema(arquivo, m, QStringLiteral("Quantidade"),
                             QStringLiteral("o leilão não diz a quantidade da fração, e não há "
                                            "fração de %1 no arquivo antes dele")
                                 .arg(_ticker));
                    return std::nullopt;
                }
                Lancamento l = base(TipoLancamento::Venda, m);
                l.quantidade = quantidade;
                l.preco = precoUnitario(*m.valor, quantidade);
                l.corretora = m.corretora;
                l.observacao = m.nome;
                if (!registrar(l, m, arquivo)) return std::nullopt;
                return Fill{false, quantidade, m.corretora, Origem{arquivo, m.linha}};
            }
            case Evento::Rendimento: {
                Lancamento l = base(TipoLancamento::Dividendo, m);
                l.preco = *m.valor;
                l.corretora = m.corretora;
                l.observacao = m.nome;
                registrar(l, m, arquivo);
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

    Previa& _p;
    Conferencia& _c;
    const Escolhas& _e;
    QString _ticker;
    QHash<QDate, Decimal> _fracoesDoDia;
    QList<Origem> _vendasSemSaldo;
    bool _registrar = false;
    Decimal _h;
    Decimal _falta;
    QList<Decimal> _fracoes;  // fractions awaiting their auction, oldest first
};

// The rows the journal's rules refused, as bad lines of their files; a refusal of no row is an
// error of the import as a whole.
void anotarRecusas(Previa& p, const importacao::Resultado& r, const QList<Origem>& origens) {
    for (const auto& [i, motivo] : r.recusas)
        p.problemas.append({origens.at(i).arquivo, {origens.at(i).linha, QString(), motivo}});
    if (r.recusas.isEmpty() && !r.aceito()) p.erros << r.problemas;
}

}  // namespace

QString Problema::texto() const {
    return QStringLiteral("%1, %2").arg(arquivo, problema.texto());
}

QString NaoImportado::texto() const {
    QStringList numeros;
    for (int l : linhas.linhas) numeros << QString::number(l);
    const qsizetype n = linhas.linhas.size();
    return QStringLiteral("%1: %2 — %3 %4 (%5)")
        .arg(arquivo, linhas.motivo)
        .arg(n)
        .arg(n == 1 ? QStringLiteral("linha") : QStringLiteral("linhas"),
             numeros.join(QStringLiteral(", ")));
}

qsizetype Previa::contar(Situacao s) const {
    return std::count_if(linhas.cbegin(), linhas.cend(),
                         [s](const LinhaPrevia& l) { return l.situacao == s; });
}

qsizetype Previa::aImportar() const {
    return std::count_if(saldos.cbegin(), saldos.cend(),
                         [](const SaldoInicial& s) { return s.precoMedio.has_value(); }) +
           std::count_if(linhas.cbegin(), linhas.cend(),
                         [](const LinhaPrevia& l) { return l.importada(); });
}

qsizetype Previa::bonificacoesSemCusto() const {
    return std::count_if(linhas.cbegin(), linhas.cend(), [](const LinhaPrevia& l) {
        return l.importada() && l.lancamento.tipo == TipoLancamento::Bonificacao &&
               !l.lancamento.preco;
    });
}

bool Previa::podeImportar() const {
    return impedimento().isEmpty();
}

QString Previa::impedimento() const {
    if (!erros.isEmpty()) return erros.join(QLatin1Char('\n'));
    if (!problemas.isEmpty())
        return QStringLiteral(
            "Nada pode ser importado enquanto houver linhas com problema: "
            "corrija-as na planilha e importe de novo.");
    for (const SaldoInicial& s : saldos)
        if (!s.precoMedio)
            return QStringLiteral(
                       "Informe o preço médio do saldo inicial de %1, ou importe antes "
                       "um extrato que comece antes das vendas.")
                .arg(s.ticker);
    if (aImportar() == 0) return QStringLiteral("Nada a importar: tudo já está no diário.");
    return QString();
}

QList<Lancamento> Previa::lancamentos() const {
    QList<Lancamento> r;
    for (const SaldoInicial& s : saldos) {
        if (!s.precoMedio) continue;
        Lancamento l;
        l.tipo = TipoLancamento::Compra;
        l.ticker = s.ticker;
        l.data = s.data;
        l.quantidade = s.quantidade;
        l.preco = s.precoMedio;
        l.custos = Decimal();
        l.observacao = kNotaSaldoInicial;
        r << l;
    }
    for (const LinhaPrevia& l : linhas)
        if (l.importada()) r << l.lancamento;
    return r;
}

QList<Origem> Previa::origens() const {
    QList<Origem> r;
    for (const SaldoInicial& s : saldos)
        if (s.precoMedio) r << Origem{QStringLiteral("saldo inicial de %1").arg(s.ticker), 0};
    for (const LinhaPrevia& l : linhas)
        if (l.importada()) r << l.origem;
    return r;
}

Previa montar(const Diario& diario, const QList<ArquivoLido>& arquivos, const Escolhas& escolhas,
              const QDate& hoje, bool ensaiar) {
    Previa p;
    for (const ArquivoLido& a : arquivos) {
        const extrato_b3::Extrato& e = a.extrato;
        if (!e.ok()) {
            p.erros << QStringLiteral("%1: %2").arg(a.nome, e.erro);
            continue;
        }
        for (const extrato_b3::Problema& pr : e.problemas) p.problemas.append({a.nome, pr});
        for (const extrato_b3::NaoImportado& n : e.naoImportados)
            p.naoImportados.append({a.nome, n});
        if (e.primeiraData && (!p.primeiraData || *e.primeiraData < *p.primeiraData))
            p.primeiraData = e.primeiraData;
    }
    if (!p.erros.isEmpty()) return p;

    Conferencia conferencia(diario.lancamentos, escolhas);
    // The trades: every exact match first, so that a typed trade is never taken for a possible
    // duplicate of one row while another row is that very trade.
    QList<Lancamento> negocios;
    QList<Origem> origens;
    for (const ArquivoLido& a : arquivos)
        for (const extrato_b3::Negocio& n : a.extrato.negocios) {
            Lancamento l;
            l.tipo = n.tipo;
            l.data = n.data;
            l.ticker = n.ticker;
            l.quantidade = n.quantidade;
            l.preco = n.preco;
            l.corretora = n.corretora;
            negocios << l;
            origens << Origem{a.nome, n.linha};
        }
    QList<bool> exatas;
    for (const Lancamento& l : std::as_const(negocios)) exatas << conferencia.noDiario(l);
    for (qsizetype i = 0; i < negocios.size(); ++i) {
        if (exatas[i]) {
            LinhaPrevia l;
            l.lancamento = negocios[i];
            l.origem = origens[i];
            l.situacao = Situacao::NoDiario;
            p.linhas << l;
        } else {
            p.linhas << conferencia.classificar(negocios[i], origens[i], true);
        }
    }

    // Each ticker's holding through time: the movements' lines and the sales without shares.
    QStringList tickers;
    QHash<QString, QList<Passo>> passos;
    qint64 sequencia = 0;
    for (const Lancamento& l : diario.lancamentos)
        passos[l.ticker] << Passo{l.data, l.ehEvento() ? 1 : 2, sequencia++, &l, -1, nullptr, {}};
    for (qsizetype i = 0; i < p.linhas.size(); ++i) {
        const LinhaPrevia& l = p.linhas.at(i);
        if (!tickers.contains(l.lancamento.ticker)) tickers << l.lancamento.ticker;
        if (l.importada())
            passos[l.lancamento.ticker]
                << Passo{l.lancamento.data, 2, sequencia++, nullptr, i, nullptr, {}};
    }
    QHash<QString, QHash<QDate, Decimal>> fracoes;
    for (const ArquivoLido& a : arquivos)
        for (const Movimento& m : a.extrato.movimentos) {
            if (!tickers.contains(m.ticker)) tickers << m.ticker;
            // Movements from the file go before the journal's events of their date, so that a
            // split already in the journal is worked out from the holding before it.
            const int ordem = m.evento == Evento::LeilaoFracao ? 2 : 0;
            passos[m.ticker] << Passo{m.data, ordem, sequencia++, nullptr, -1, &m, a.nome};
            if (m.evento == Evento::Fracao) fracoes[m.ticker][m.data] += *m.quantidade;
        }

    const qsizetype trades = p.linhas.size();
    for (const QString& ticker : std::as_const(tickers)) {
        // First what the sales lack with no opening balance, then the preview with it.
        Conferencia copia = conferencia;
        Percurso ensaio(p, copia, escolhas, ticker, fracoes.value(ticker));
        const Decimal falta =
            inteiroAcima(ensaio.percorrer(passos.value(ticker), Decimal(), false));
        Percurso(p, conferencia, escolhas, ticker, fracoes.value(ticker))
            .percorrer(passos.value(ticker), falta, true);
        if (falta.positivo() && p.primeiraData) {
            const auto preco = escolhas.precoSaldoInicial.constFind(ticker);
            p.saldos.append({ticker, p.primeiraData->addDays(-1), falta,
                             preco != escolhas.precoSaldoInicial.cend()
                                 ? std::optional<Decimal>(*preco)
                                 : std::nullopt,
                             ensaio.vendasSemSaldo()});
        }
    }
    // The movements' lines in the files' order, after the trades.
    QHash<QString, qsizetype> ordemArquivo;
    for (qsizetype i = 0; i < arquivos.size(); ++i) ordemArquivo.insert(arquivos[i].nome, i);
    std::stable_sort(p.linhas.begin() + trades, p.linhas.end(),
                     [&](const LinhaPrevia& a, const LinhaPrevia& b) {
                         const qsizetype ia = ordemArquivo.value(a.origem.arquivo);
                         const qsizetype ib = ordemArquivo.value(b.origem.arquivo);
                         return ia != ib ? ia < ib : a.origem.linha < b.origem.linha;
                     });

    // What the journal's own rules say of the lines, as the write will put them in (an opening
    // balance without its cost counted at zero, so that its sales are not named twice).
    if (ensaiar && p.problemas.isEmpty()) {
        Previa comCustos = p;
        for (SaldoInicial& s : comCustos.saldos) s.precoMedio = s.precoMedio.value_or(Decimal());
        Diario copia = diario;
        const importacao::Resultado r =
            importacao::importar(copia, comCustos.lancamentos(), hoje, {}, false);
        anotarRecusas(p, r, comCustos.origens());
    }
    return p;
}

importacao::Resultado importar(Diario& diario, const QList<ArquivoLido>& arquivos,
                               const Escolhas& escolhas, const QDate& hoje) {
    // The rules are checked by the write itself: no rehearsal first.
    Previa p = montar(diario, arquivos, escolhas, hoje, false);
    if (!p.podeImportar()) {
        importacao::Resultado r;
        r.repetidos = p.contar(Situacao::NoDiario);
        for (const Problema& pr : p.problemas) r.problemas << pr.texto();
        if (r.problemas.isEmpty()) r.problemas << p.impedimento();
        return r;
    }
    importacao::Resultado r = importacao::importar(diario, p.lancamentos(), hoje, {}, false);
    r.repetidos = p.contar(Situacao::NoDiario);
    if (!r.aceito()) {
        anotarRecusas(p, r, p.origens());
        r.problemas.clear();
        for (const Problema& pr : std::as_const(p.problemas)) r.problemas << pr.texto();
        r.problemas << p.erros;
    }
    return r;
}

}  // namespace lumetra::previa_b3
