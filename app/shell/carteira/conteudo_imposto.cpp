/*
 * Builds the tax page from the ledger, the chosen year, the stored settings and the dollar rates.
 * Nothing is updated in place: a change of year, settings or rates ends in montar, which works the
 * year out again and swaps the whole body widget. Class choices and opening losses are written to
 * the store first and come back through carregarAjustes, so the page shows what was really stored.
 * Missing dollar rates take a side trip: montar starts buscarCotacoes, which calls montar again
 * once they arrive. The coroutines keep a QPointer to the page and check it after waiting, since
 * the page may be destroyed meanwhile.
 */
#include "shell/carteira/conteudo_imposto.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <memory>

#include "platform/ticker.h"
#include "portfolio/carteira_storage.h"
#include "portfolio/exportacao_csv.h"
#include "sources/fonte_ptax.h"
#include "tax/classe_ticker.h"
#include "tax/imposto_exterior.h"
#include "tax/imposto_mensal.h"
#include "tax/relatorio_imposto.h"
#include "ui/barra_mensagem.h"
#include "ui/botao_dourado.h"
#include "ui/caixa_arredondada.h"
#include "ui/cores.h"
#include "ui/dialogo_sobreposto.h"
#include "ui/estilos.h"
#include "ui/tema.h"

namespace lumetra {

namespace {

using imposto::textoReais;

const QString kApoio =
    QStringLiteral("Cálculo de apoio: confira com sua corretora e com a Receita antes de pagar.");

// The readings of the law the working out takes where the law leaves room.
const QString kLeituras = QStringLiteral(
    "Leituras usadas: prejuízo com ações em mês isento é levado para compensar depois; o IRRF "
    "sem valor na nota é estimado por corretora (0,005% das vendas comuns do mês quando passa de "
    "R$ 1.00; 1% do resultado positivo de day trade de cada dia); o IRRF que sobra é "
    "descontado nos meses seguintes do mesmo ano e vai para a declaração anual em dezembro; "
    "código sem classe conhecida é tratado como Unit/ETF, sem isenção.");

// Takes a month from 1 to 12; anything else would read outside the table. Month 3 reads entry 2,
// "março".
QString nomeMes(int mes) {
    static const char* const kNomes[] = {"janeiro", "fevereiro", "março",    "abril",
                                         "maio",    "junho",     "julho",    "agosto",
                                         "setembro", "outubro",  "novembro", "dezembro"};
    // The table holds UTF-8 bytes, so the conversion has to say so or the "ç" would come out
    // wrong.
    return QString::fromUtf8(kNomes[mes - 1]);
}

// Day first, so 5 March 2025 becomes "05/03/2025"; an invalid date gives an empty text.
QString textoData(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// The card gets a QVBoxLayout, which linha fills and the settings card casts back to. The card is
// a child of parent but not yet in its layout: the caller adds it, and the moment it does so sets
// the card's place on the page.
CaixaArredondada* caixa(QWidget* parent, const char* nome, QRgb borda = cores::kBordaCard) {
    auto* c = new CaixaArredondada(parent);
    c->setObjectName(nome);
    c->definirFundo(QColor::fromRgba(cores::kFundoCard));
    c->definirBorda(QColor::fromRgba(borda), 1);
    c->definirRaio(estilos::raio::kCard);
    auto* l = new QVBoxLayout(c);
    l->setContentsMargins(14, 12, 14, 12);
    l->setSpacing(6);
    return c;
}

// Appends to whatever layout the container has, so the order of the calls is the order on screen,
// and a container without a layout would crash. It serves the cards as well as the body itself.
// The label is returned for callers whose object name is set afterwards.
QLabel* linha(QWidget* caixa, const QString& texto, const estilos::Texto& estilo,
              const char* nome = nullptr) {
    QLabel* r = tema::rotulo(texto, estilo, caixa);
    r->setWordWrap(true);
    if (nome) r->setObjectName(nome);
    caixa->layout()->addWidget(r);
    return r;
}

// A month row: sales and the exemption, the three results, the losses carried, the taxes and
// withholding, then what is paid.
QString textoMes(const imposto::MesImposto& m) {
    QStringList l;
    l << QStringLiteral("Vendas de ações %1 (%2)")
             .arg(textoReais(m.vendasAcoes),
                  m.dentroDoLimite() ? QStringLiteral("isentas") : QStringLiteral("tributáveis"));
    l << QStringLiteral("Resultados: comum %1 · day trade %2 · FII %3")
             .arg(textoReais(m.resultadoComum), textoReais(m.resultadoDayTrade),
                  textoReais(m.resultadoFii));
    if (m.isento.positivo()) l << QStringLiteral("Lucro isento: %1").arg(textoReais(m.isento));
    l << QStringLiteral("Prejuízos a compensar: comum %1 · day trade %2 · FII %3")
             .arg(textoReais(m.prejuizoComum), textoReais(m.prejuizoDayTrade),
                  textoReais(m.prejuizoFii));
    l << QStringLiteral("Imposto %1 (comum %2 · day trade %3 · FII %4) · IRRF %5")
             .arg(textoReais(m.impostos()), textoReais(m.impostoComum),
                  textoReais(m.impostoDayTrade), textoReais(m.impostoFii), textoReais(m.irrf));
    // One of three endings: a DARF to pay, a sum too small to pay that is carried on, or nothing.
    // The working out has already decided which; no amount is compared here with the R$ 10.00 in
    // the text, so a changed minimum has to be changed in both places.
    if (m.darf)
        l << QStringLiteral("DARF %1 %2, vence em %3")
                 .arg(imposto::kCodigoDarf, textoReais(m.darf->valor), textoData(m.darf->vencimento));
    else if (m.acumulado.positivo())
        l << QStringLiteral("abaixo de R$ 10.00: acumula para o próximo mês (%1 acumulado)")
                 .arg(textoReais(m.acumulado));
    else
        l << QStringLiteral("Nada a pagar");
    // The month is a single label with line breaks, so its whole text can be read from one widget.
    return l.join(QLatin1Char('\n'));
}

// The settings' change, made in a plain function so that no capturing lambda lives in a
// coroutine's frame.
QCoro::Task<bool> gravarClasse(const QString& ticker, std::optional<ClasseAtivo> classe) {
    // No class means removing the entry, which hands the ticker back to the class its code
    // suggests; a new class replaces the former one. Both values are captured by copy because the
    // change may run after this function has returned and its reference parameter is gone.
    return CarteiraStorage::alterarAjustesImposto([ticker, classe](AjustesImposto& a) {
        if (classe)
            a.classes.insert(ticker, *classe);
        else
            a.classes.remove(ticker);
    });
}

// The four losses go in as one change, which leaves the ticker classes as they are. All parameters
// have the same type, so a swapped pair would still compile: keep the order in step with
// salvarPrejuizos.
QCoro::Task<bool> gravarPrejuizos(Decimal comum, Decimal dayTrade, Decimal fii, Decimal exterior) {
    return CarteiraStorage::alterarAjustesImposto(
        [comum, dayTrade, fii, exterior](AjustesImposto& a) {
            a.prejuizoComum = comum;
            a.prejuizoDayTrade = dayTrade;
            a.prejuizoFii = fii;
            a.prejuizoExterior = exterior;
        });
}

QString textoDolares(Montante valor) {
    return QStringLiteral("U$ ") + valor.textoFixo(2);
}

// Tells whether the year needs the US card and its rates. Earlier years count, since shares bought
// then may still be held: a US purchase of 2023 makes this true for 2025, while one dated 2026
// does not. A line without a date counts for whichever year is asked.
bool temLinhaExterior(const QList<Lancamento>& lancamentos, int ano) {
    for (const Lancamento& l : lancamentos)
        if (!_isB3(l.ticker) && (!l.data || l.data->year() <= ano)) return true;
    return false;
}

}  // namespace

// Today's date is fixed here for the life of the page: it decides the current month, the overdue
// DARFs and the newest year offered. The body is not built here directly but by the montar at the
// end of carregarAjustes, once the settings are known.
ConteudoImposto::ConteudoImposto(const QList<Lancamento>& lancamentos, const QDate& hoje,
                                 QWidget* parent)
    : QWidget(parent), _lancamentos(lancamentos), _hoje(hoje), _ano(hoje.year()) {
    setObjectName("conteudoImposto");
    _coluna = new QVBoxLayout(this);
    _coluna->setContentsMargins(0, 0, 0, 0);
    _coluna->setSpacing(12);
    // The page's minimum size follows its content, so a body that grows after a rebuild is not
    // squeezed.
    _coluna->setSizeConstraint(QLayout::SetMinimumSize);

    auto* topo = new QHBoxLayout();
    topo->addWidget(tema::rotulo(QStringLiteral("Ano"), estilos::kRotuloCampo, this));
    _seletorAno = new QComboBox(this);
    _seletorAno->setObjectName("seletorAnoImposto");
    _seletorAno->setToolTip(QStringLiteral("O ano calculado"));
    // Starts from this year and only moves back, so an empty ledger offers this year alone and a
    // line dated ahead adds none. With today in 2025 and a first purchase in 2022 the list is
    // 2025, 2024, 2023, 2022, quiet years included.
    int primeiro = hoje.year();
    for (const Lancamento& l : lancamentos)
        // A US dividend is a year of the annual return too.
        if ((l.ehFill() || l.tipo == TipoLancamento::Dividendo) && l.data)
            primeiro = std::min(primeiro, l.data->year());
    // Newest first, so the item selected at the start is the year already in _ano. The number kept
    // as item data is what definirAno searches for.
    for (int a = hoje.year(); a >= primeiro; --a) _seletorAno->addItem(QString::number(a), a);
    topo->addWidget(_seletorAno);
    topo->addStretch();
    auto* csv = new BotaoContornoDourado(QStringLiteral("Exportar CSV do ano"), this);
    csv->setObjectName("botaoCsvImposto");
    csv->setToolTip(QStringLiteral("Salvar os doze meses do ano numa planilha (CSV)"));
    // The click does not wait for the export: the task runs on, tied to this page, with nothing
    // left to do when it ends.
    connect(csv, &QPushButton::clicked, this, [this] { QCoro::connect(salvarCsv(), this, [] {}); });
    topo->addWidget(csv);
    _coluna->addLayout(topo);
    // Connected after the list is filled, so the first item becoming current does not call
    // definirAno.
    connect(_seletorAno, &QComboBox::currentIndexChanged, this,
            [this](int i) { definirAno(_seletorAno->itemData(i).toInt()); });

    // The store answers at once: the page is built before the constructor returns.
    QCoro::connect(carregarAjustes(), this, [] {});
}

// Called by the selector and by other code alike. _ano is set before the selector is moved, so the
// signal that move sends comes back here, finds the year unchanged and returns; montar then runs
// once. A year missing from the list is still shown, with the selector left where it was.
void ConteudoImposto::definirAno(int ano) {
    if (ano == _ano) return;
    _ano = ano;
    const int i = _seletorAno->findData(ano);
    if (i >= 0 && i != _seletorAno->currentIndex()) _seletorAno->setCurrentIndex(i);
    montar();
}

QCoro::Task<> ConteudoImposto::carregarAjustes() {
    QPointer<ConteudoImposto> self(this);
    QCoro::Task<AjustesImposto> leitura = CarteiraStorage::carregarAjustesImposto();
    AjustesImposto ajustes = co_await leitura;
    // The page may have been closed during the read; from here on members are touched, so the
    // check has to come first.
    if (!self) co_return;
    _ajustes = std::move(ajustes);
    montar();
}

// Replaces the body with a new one. The inputs with no on-screen copy, such as the settings, must
// be up to date before the call, and atualizado is emitted once the new body is in place.
void ConteudoImposto::montar() {
    // _anoCotacoes holds the last year asked for, even if the fetch failed; without it a failed
    // fetch, which ends by calling montar, would start itself again without end. One fetch runs at
    // a time: if the reader moves from 2025 to 2024 during a fetch, the page is built without the
    // 2024 rates, and the montar that ends the 2025 fetch sees the difference and asks for 2024.
    if (_anoCotacoes != _ano && !_buscandoCotacoes && temLinhaExterior(_lancamentos, _ano)) {
        QCoro::connect(buscarCotacoes(), this, [] {});
        // Answered from the cache at once: the page was built with the rates.
        if (!_buscandoCotacoes) return;
    }
    // The whole ledger is handed over, not just the year's lines, because losses and holdings
    // carry over from earlier years.
    const imposto::ApuracaoAnual ano = imposto::apurarAno(_lancamentos, _ano, _ajustes);
    if (_corpo) {
        _coluna->removeWidget(_corpo);
        // Deletion waits for the event loop, so the old body is hidden now or both would be on
        // screen for a moment.
        _corpo->hide();
        // Later: a control of the old body may be the one whose signal is being handled.
        _corpo->deleteLater();
    }
    _corpo = new QWidget(this);
    _corpo->setObjectName("corpoImposto");
    auto* l = new QVBoxLayout(_corpo);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);

    if (!ano.avisos.isEmpty()) {
        auto* c = caixa(_corpo, "avisosImposto", cores::kMensagemAviso);
        linha(c, QStringLiteral("AVISOS"), estilos::kTituloSecao.comCor(cores::kMensagemAviso));
        for (const QString& a : ano.avisos) linha(c, QStringLiteral("• ") + a, estilos::kLegenda);
        l->addWidget(c);
    }

    // Only the year in progress has a current month; past years go straight to their DARFs.
    if (_ano == _hoje.year()) {
        // The months are stored from index 0, so March, month 3, is at position 2.
        const imposto::MesImposto& m = ano.meses.at(_hoje.month() - 1);
        auto* c = caixa(_corpo, "cartaoMesAtual", cores::kOuro);
        linha(c,
              QStringLiteral("Vendas de ações em %1: %2 de %3 isentos")
                  .arg(nomeMes(m.mes), textoReais(m.vendasAcoes),
                       textoReais(imposto::kLimiteIsencao)),
              estilos::kValorResumo, "textoMesAtual");
        // The subtraction is made only within the limit, so the room left is not shown as a
        // negative sum. With a limit of 20000.00, sales of 12500.00 leave 7500.00.
        linha(c,
              m.dentroDoLimite()
                  ? QStringLiteral("Ainda cabem %1 de vendas de ações isentas neste mês.")
                        .arg(textoReais(imposto::kLimiteIsencao - m.vendasAcoes))
                  : QStringLiteral("O limite passou: o lucro com ações do mês é tributável."),
              estilos::kLegenda);
        l->addWidget(c);
    }

    // DARFs of the year: due ones and overdue ones.
    {
        auto* c = caixa(_corpo, "darfsImposto");
        linha(c, QStringLiteral("DARFs DO ANO"), estilos::kTituloSecao);
        bool algum = false;
        for (const imposto::MesImposto& m : ano.meses) {
            if (!m.darf) continue;
            algum = true;
            // The due day itself is still on time: a DARF due on 31/03 turns overdue on 01/04. The
            // page has no record of payments, which is why the overdue text says "Se não foi
            // pago".
            const bool vencido = m.darf->vencimento < _hoje;
            // The month is padded to two digits, so March 2025 reads "03/2025".
            linha(c,
                  vencido ? QStringLiteral("%1/%2: %3, venceu em %4. Se não foi pago, calcule "
                                           "multa e juros no Sicalc da Receita.")
                                .arg(m.mes, 2, 10, QLatin1Char('0'))
                                .arg(m.ano)
                                .arg(textoReais(m.darf->valor), textoData(m.darf->vencimento))
                          : QStringLiteral("%1/%2: %3, código %4, vence em %5.")
                                .arg(m.mes, 2, 10, QLatin1Char('0'))
                                .arg(m.ano)
                                .arg(textoReais(m.darf->valor), imposto::kCodigoDarf,
                                     textoData(m.darf->vencimento)),
                  vencido ? estilos::kLegenda.comCor(cores::kPerda) : estilos::kLegenda);
        }
        if (!algum) linha(c, QStringLiteral("Nenhum DARF a pagar neste ano."), estilos::kLegenda);
        l->addWidget(c);
    }

    for (const imposto::MesImposto& m : ano.meses) {
        auto* c = caixa(_corpo, "");
        // Named by number, from "mesImposto1" on, so a month's card can be found without reading
        // its title. The name is made at run time, hence set after caixa, which takes a plain C
        // string.
        c->setObjectName(QStringLiteral("mesImposto%1").arg(m.mes));
        QString titulo = nomeMes(m.mes);
        // The names are stored in lower case for use inside sentences; as a title "março" becomes
        // "Março". Indexing the first letter relies on the name not being empty, which holds for
        // months 1 to 12.
        titulo[0] = titulo[0].toUpper();
        linha(c, QStringLiteral("%1 de %2").arg(titulo).arg(m.ano), estilos::kTituloSecao);
        linha(c, textoMes(m), estilos::kLegenda)->setObjectName("textoMes");
        l->addWidget(c);
    }

    {
        // These figures cover the B3 side; US holdings and their tax are in the card
        // montarExterior adds.
        auto* c = caixa(_corpo, "resumoAnualImposto");
        linha(c, QStringLiteral("DECLARAÇÃO ANUAL"), estilos::kTituloSecao);
        linha(c,
              QStringLiteral("Rendimento isento (lucro com ações em meses de até R$ 20000.00 de "
                             "vendas): %1")
                  .arg(textoReais(ano.rendimentoIsento)),
              estilos::kLegenda, "rendimentoIsento");
        linha(c,
              QStringLiteral("IRRF a compensar na declaração anual: %1")
                  .arg(textoReais(ano.irrfDeclaracao())),
              estilos::kLegenda);
        linha(c, QStringLiteral("Bens e direitos em 31/12/%1:").arg(_ano), estilos::kRotuloCampo);
        if (ano.bens.isEmpty()) linha(c, QStringLiteral("nenhum ativo da B3"), estilos::kLegenda);
        for (const imposto::BemFimDoAno& b : ano.bens)
            linha(c,
                  QStringLiteral("%1 (%2): %3, custo total %4")
                      .arg(codigoSemSufixo(b.ticker), textoClasse(b.classe), b.quantidade.texto(),
                           textoReais(b.custoTotal)),
                  estilos::kLegenda);
        l->addWidget(c);
    }

    // Adds its own card to the body's layout, so the place of this call puts it between the annual
    // summary and the settings. Without US lines up to the year it adds nothing.
    montarExterior(_corpo);

    // The settings: each ticker's class, the opening losses.
    {
        auto* c = caixa(_corpo, "ajustesImposto");
        linha(c, QStringLiteral("CLASSES DOS ATIVOS"), estilos::kTituloSecao);
        // Bought or sold tickers of the whole ledger, not of the chosen year, since a class
        // belongs to the ticker and holds for all years. Each appears once, in alphabetical order.
        QStringList tickers;
        for (const Lancamento& x : _lancamentos)
            if (x.ehFill() && _isB3(x.ticker) && !tickers.contains(x.ticker)) tickers << x.ticker;
        tickers.sort();
        for (const QString& t : tickers) {
            auto* fila = new QHBoxLayout();
            fila->addWidget(tema::rotulo(codigoSemSufixo(t), estilos::kValorLinha, c));
            auto* escolha = new QComboBox(c);
            escolha->setObjectName(QStringLiteral("classe_%1").arg(codigoSemSufixo(t)));
            escolha->setToolTip(
                QStringLiteral("Classe de %1 para o imposto: só ações têm a isenção de "
                               "R$ 20000.00; FII tem conta própria")
                    .arg(codigoSemSufixo(t)));
            // The first entry stands for no choice of the user's and shows what the code alone
            // suggests, or "desconhecida" when it suggests nothing.
            const auto pelo = classePeloCodigo(t);
            escolha->addItem(QStringLiteral("Pelo código (%1)")
                                 .arg(pelo ? textoClasse(*pelo) : QStringLiteral("desconhecida")),
                             QString());
            // The visible text is for reading; the class name kept as data is what is searched for
            // below and turned back into a class on a choice.
            for (ClasseAtivo k : {ClasseAtivo::Acao, ClasseAtivo::UnitEtf, ClasseAtivo::Bdr,
                                  ClasseAtivo::Fii})
                escolha->addItem(textoClasse(k), nomeClasse(k));
            // Without a stored choice the box stays on its first entry, "Pelo código".
            if (const auto it = _ajustes.classes.constFind(t); it != _ajustes.classes.cend())
                escolha->setCurrentIndex(escolha->findData(nomeClasse(*it)));
            // activated fires for the user's choices only, so the setCurrentIndex above does not
            // save anything. The ticker is copied into the lambda because the loop's variable is
            // gone by the time of the click.
            connect(escolha, &QComboBox::activated, this, [this, escolha, t](int i) {
                const QString nome = escolha->itemData(i).toString();
                QCoro::connect(definirClasse(t, classeDeNome(nome)), this, [] {});
            });
            fila->addWidget(escolha, 1);
            // addLayout belongs to the box layout, not to QLayout; the cast holds because caixa
            // makes a QVBoxLayout.
            static_cast<QVBoxLayout*>(c->layout())->addLayout(fila);
        }
        linha(c, QStringLiteral("PREJUÍZOS ANTERIORES AO DIÁRIO"), estilos::kTituloSecao);
        auto* fila = new QHBoxLayout();
        // The object names are also the keys salvarPrejuizos uses to find the fields: a name
        // changed only here would make saving stop with the invalid number message.
        const auto campoPrejuizo = [&](const char* nome, const QString& rotulo, Decimal valor) {
            fila->addWidget(tema::rotulo(rotulo, estilos::kRotuloCampo, c));
            auto* e = new QLineEdit(valor.texto(), c);
            e->setObjectName(nome);
            e->setToolTip(QStringLiteral("Prejuízo a compensar (%1) de antes do primeiro mês do "
                                         "diário, em reais")
                              .arg(rotulo.toLower()));
            fila->addWidget(e, 1);
        };
        campoPrejuizo("prejuizoComum", QStringLiteral("Comum"), _ajustes.prejuizoComum);
        campoPrejuizo("prejuizoDayTrade", QStringLiteral("Day trade"), _ajustes.prejuizoDayTrade);
        campoPrejuizo("prejuizoFii", QStringLiteral("FII"), _ajustes.prejuizoFii);
        campoPrejuizo("prejuizoExterior", QStringLiteral("Exterior"), _ajustes.prejuizoExterior);
        auto* salvar = new BotaoContornoDourado(QStringLiteral("Salvar"), c);
        salvar->setObjectName("botaoSalvarPrejuizos");
        salvar->setToolTip(QStringLiteral("Guardar os prejuízos anteriores no diário"));
        connect(salvar, &QPushButton::clicked, this,
                [this] { QCoro::connect(salvarPrejuizos(), this, [] {}); });
        fila->addWidget(salvar);
        static_cast<QVBoxLayout*>(c->layout())->addLayout(fila);
        l->addWidget(c);
    }

    linha(_corpo, kLeituras, estilos::kDica, "leiturasImposto");
    linha(_corpo, kApoio, estilos::kAvisoVarredura, "apoioImposto");

    _coluna->addWidget(_corpo);
    // Shown explicitly, as a child made when its parent is already on screen starts out hidden.
    _corpo->show();
    // Sent last, when the new body can already be searched. If the rates came at once, the inner
    // montar sent it and the outer one returned early, so listeners hear of one rebuild, not two.
    emit atualizado();
}

void ConteudoImposto::montarExterior(QWidget* corpo) {
    if (!temLinhaExterior(_lancamentos, _ano)) return;

    // Works with whatever rates have come so far, so the card appears during a fetch and after a
    // failed one. Of the opening losses only the foreign one enters here; the three B3 losses stay
    // out.
    const imposto::ApuracaoExterior e =
        imposto::apurarExterior(_lancamentos, _ano, _cotacoes, _ajustes.prejuizoExterior);
    auto* c = caixa(corpo, "exteriorImposto");
    linha(c, QStringLiteral("EXTERIOR (ANUAL)"), estilos::kTituloSecao);
    if (_buscandoCotacoes)
        linha(c, QStringLiteral("Buscando as cotações do dólar (PTAX) no Banco Central…"),
              estilos::kLegenda.comCor(cores::kOuro), "buscandoCotacoes");
    if (!_erroCotacoes.isEmpty())
        linha(c,
              QStringLiteral("Não foi possível obter as cotações do dólar: %1 Os negócios sem "
                             "cotação ficam de fora.")
                  .arg(_erroCotacoes),
              estilos::kLegenda.comCor(cores::kPerda), "erroCotacoes");
    // Held back during a fetch: a missing rate may be about to arrive, and warning of it now would
    // be premature.
    if (!_buscandoCotacoes)
        for (const QString& a : e.avisos)
            linha(c, QStringLiteral("• ") + a, estilos::kLegenda.comCor(cores::kMensagemAviso));
    for (const imposto::AtivoExterior& a : e.ativos)
        linha(c,
              QStringLiteral("%1: resultado %2 (%3) · dividendos %4 (%5) · imposto pago nos EUA %6")
                  .arg(a.ticker, textoReais(a.resultado), textoDolares(a.resultadoDolares),
                       textoReais(a.dividendos), textoDolares(a.dividendosDolares),
                       textoReais(a.impostoPago)),
              estilos::kLegenda);
    linha(c,
          QStringLiteral("Ganhos %1 · dividendos %2 · prejuízo anterior %3 · base %4")
              .arg(textoReais(e.ganhos), textoReais(e.dividendos), textoReais(e.prejuizoAnterior),
                   textoReais(e.base)),
          estilos::kLegenda);
    linha(c,
          QStringLiteral("Imposto (15%) %1 · crédito do imposto pago nos EUA %2 (pago %3)")
              .arg(textoReais(e.imposto), textoReais(e.credito),
                   textoReais(e.impostoPagoExterior)),
          estilos::kLegenda);
    linha(c, QStringLiteral("A pagar com a declaração anual: %1").arg(textoReais(e.devido)),
          estilos::kValorLinha, "devidoExterior");
    linha(c,
          QStringLiteral("Prejuízo a compensar nos próximos anos: %1")
              .arg(textoReais(e.prejuizoCompensar)),
          estilos::kLegenda, "prejuizoExteriorCompensar");
    linha(c, QStringLiteral("Bens no exterior em 31/12/%1:").arg(_ano), estilos::kRotuloCampo);
    if (e.bens.isEmpty()) linha(c, QStringLiteral("nenhuma ação dos EUA"), estilos::kLegenda);
    for (const imposto::BemExterior& b : e.bens)
        linha(c,
              QStringLiteral("%1: %2, custo %3 (%4)")
                  .arg(b.ticker, b.quantidade.texto(), textoReais(b.custoReais),
                       textoDolares(b.custoDolares)),
              estilos::kLegenda);
    linha(c, imposto::kRegraCambio, estilos::kDica, "regraCambio");
    corpo->layout()->addWidget(c);
}

QCoro::Task<> ConteudoImposto::buscarCotacoes() {
    QPointer<ConteudoImposto> self(this);
    // Year and flag are set before anything can wait, because montar reads the flag as soon as
    // this call returns to it and uses it to tell a finished fetch from a pending one.
    _anoCotacoes = _ano;
    _buscandoCotacoes = true;
    QCoro::Task<ResultadoPtax> busca =
        obterCotacoesPtax(imposto::datasNecessarias(_lancamentos, _ano), _hoje);
    ResultadoPtax r = co_await busca;
    if (!self) co_return;
    // Cleared before montar below, or the new page would still say that the rates are being
    // fetched.
    _buscandoCotacoes = false;
    // Joined to the rates already held instead of replacing them, so a visit to another year does
    // not drop the earlier ones.
    _cotacoes.juntar(r.tabela);
    // Taken over even when empty, which clears the message of an earlier failure.
    _erroCotacoes = r.erro;
    montar();
}

// The parameters are taken by value because the coroutine outlives the click handler that started
// it.
QCoro::Task<> ConteudoImposto::definirClasse(QString ticker, std::optional<ClasseAtivo> classe) {
    QPointer<ConteudoImposto> self(this);
    QCoro::Task<bool> gravacao = gravarClasse(ticker, classe);
    const bool ok = co_await gravacao;
    if (!self) co_return;
    if (!ok) BarraMensagem::mostrar(this, QStringLiteral("Não foi possível gravar a classe."),
                                    cores::kMensagemFalha);
    // Read again after a failure too: the rebuild puts the box back on the class that is really
    // stored.
    co_await carregarAjustes();
}

// Checks all four fields before writing, so one bad number leaves the stored losses untouched.
QCoro::Task<> ConteudoImposto::salvarPrejuizos() {
    QPointer<ConteudoImposto> self(this);
    // Values and names share their index, and the call below passes them in that order: index 2 is
    // the FII loss.
    Decimal valores[4];
    const char* nomes[4] = {"prejuizoComum", "prejuizoDayTrade", "prejuizoFii",
                            "prejuizoExterior"};
    for (int i = 0; i < 4; ++i) {
        // Searched in the current body only, as an old one waiting for deletion may still hold
        // fields of the same names.
        auto* e = _corpo->findChild<QLineEdit*>(nomes[i]);
        const auto d = e ? Decimal::ler(e->text()) : std::nullopt;
        // A loss is typed as a positive amount: 1500 for a loss of R$ 1500. Zero means none; a
        // minus sign is refused.
        if (!d || d->negativo()) {
            BarraMensagem::mostrar(
                this, QStringLiteral("Prejuízo inválido: use um número de reais, zero ou mais."),
                cores::kMensagemAviso);
            co_return;
        }
        valores[i] = *d;
    }
    QCoro::Task<bool> gravacao = gravarPrejuizos(valores[0], valores[1], valores[2], valores[3]);
    const bool ok = co_await gravacao;
    if (!self) co_return;
    if (!ok)
        BarraMensagem::mostrar(this, QStringLiteral("Não foi possível gravar os prejuízos."),
                               cores::kMensagemFalha);
    co_await carregarAjustes();
}

QCoro::Task<std::optional<QString>> ConteudoImposto::escolher(QString sugestao) {
    // A choice set through definirEscolha answers in place of the dialog, cancelling included.
    if (_escolha) co_return _escolha(sugestao);
    QPointer<ConteudoImposto> self(this);
    // Window-modal: the window keeps painting meanwhile.
    auto* dialogo = new QFileDialog(window());
    dialogo->setObjectName("dialogoArquivoImposto");
    dialogo->setWindowTitle(QStringLiteral("Exportar o imposto do ano"));
    dialogo->setAcceptMode(QFileDialog::AcceptSave);
    dialogo->setDefaultSuffix(QStringLiteral("csv"));
    dialogo->setNameFilter(QStringLiteral("Planilha (*.csv)"));
    dialogo->setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialogo->selectFile(sugestao);
    // The slot and this coroutine share the text, so it can be read after the wait without asking
    // the dialog for it.
    auto escolhido = std::make_shared<QString>();
    connect(dialogo, &QFileDialog::fileSelected, dialogo,
            [escolhido](const QString& f) { *escolhido = f; });
    const int r = co_await abrirEEsperar(dialogo);
    // Cancelling, an empty name and a page closed meanwhile all give nullopt, so the caller has
    // one case to handle.
    if (!self || r != QDialog::Accepted || escolhido->isEmpty()) co_return std::nullopt;
    co_return *escolhido;
}

QCoro::Task<> ConteudoImposto::salvarCsv() {
    QPointer<ConteudoImposto> self(this);
    const QString sugestao = imposto::nomeArquivoCsv(_ano);
    const std::optional<QString> caminho = co_await escolher(sugestao);
    if (!self || !caminho) co_return;
    // A dozen rows: written here, at once.
    const QByteArray bytes =
        csv::bytesArquivo(imposto::tabelaCsv(imposto::apurarAno(_lancamentos, _ano, _ajustes)));
    QSaveFile f(*caminho);
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failure at any
    // step leaves an existing file as it was. A short write counts as a failure and skips the
    // commit.
    const bool ok = f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
    // The path is filled in last, so a "%1" inside it is not taken for a place to fill.
    BarraMensagem::mostrar(this,
                           ok ? QStringLiteral("Imposto de %1 salvo em %2.").arg(_ano).arg(*caminho)
                              : QStringLiteral("Não foi possível gravar %1.").arg(*caminho),
                           ok ? cores::kMensagemSucesso : cores::kMensagemFalha);
}

}  // namespace lumetra
