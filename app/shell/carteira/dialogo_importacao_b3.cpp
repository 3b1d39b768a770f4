/*
 * Shows what importing B3 extracts would add to the journal, takes the user's choices and hands
 * them back; the journal is not written here. The constructor draws a ready-made preview and
 * builds the choice controls once. A control changes _escolhas and calls recalcular, which works
 * out a new preview on a pool thread and, if no later choice was made meanwhile, stores it in
 * _previa and calls mostrar to rebuild the lists. _geracao and _geracaoVista tie the button to a
 * preview that matches the choices. abrirDialogImportacaoB3 collects the choices on acceptance.
 */
#include "shell/carteira/dialogo_importacao_b3.h"

#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "importacao/celulas_b3.h"
#include "importacao/textos_previa_b3.h"
#include "platform/segundo_plano.h"
#include "portfolio/textos_diario.h"
#include "shell/carteira/campos_formulario.h"
#include "ui/botao_dourado.h"
#include "ui/chip.h"
#include "ui/cores.h"
#include "ui/tema.h"

namespace lumetra {

namespace {

using previa_b3::LinhaPrevia;
using previa_b3::Situacao;

constexpr int kLarguraMaxima = 720;
// A long extract shows this many lines per ticker and this many bad lines; the rest are counted.
constexpr qsizetype kLinhasPorTicker = 12;
constexpr qsizetype kProblemasNaTela = 30;

QLabel* secao(QVBoxLayout* destino, QWidget* parent, const QString& titulo) {
    auto* r = tema::rotulo(titulo, estilos::kTituloSecao, parent);
    destino->addWidget(r);
    return r;
}

QLabel* texto(QVBoxLayout* destino, QWidget* parent, const QString& t,
              const estilos::Texto& estilo = estilos::kDetalheCard) {
    auto* r = tema::rotulo(t, estilo, parent);
    r->setWordWrap(true);
    r->setTextInteractionFlags(Qt::TextSelectableByMouse);
    destino->addWidget(r);
    return r;
}

// Lines one under the other; past `maximo`, "e mais N".
QString lista(const QStringList& linhas, qsizetype maximo) {
    // With a limit of 12, 15 lines give the first 12 and "e mais 3"; exactly 12 give no extra
    // line.
    QStringList t = linhas.mid(0, maximo);
    if (linhas.size() > maximo) t << QStringLiteral("e mais %1").arg(linhas.size() - maximo);
    return t.join(QLatin1Char('\n'));
}

// A price typed in a field: above zero, as the dialogs read it; nullopt otherwise.
std::optional<Decimal> precoDigitado(const QString& t) {
    const std::optional<Decimal> d = Decimal::ler(t.trimmed());
    if (!d || !d->positivo()) return std::nullopt;
    return d;
}

}  // namespace

// The arguments are taken by value and moved into the closure, so the job has its own handles and
// does not depend on the dialog, which may change its choices or be destroyed before the job ends.
QFuture<previa_b3::Previa> montarEmSegundoPlano(Diario diario,
                                                QList<previa_b3::ArquivoLido> arquivos,
                                                previa_b3::Escolhas escolhas, QDate hoje) {
    return emSegundoPlano<previa_b3::Previa>(
        [diario = std::move(diario), arquivos = std::move(arquivos), escolhas = std::move(escolhas),
         hoje] { return previa_b3::montar(diario, arquivos, escolhas, hoje); });
}

DialogoImportacaoB3::DialogoImportacaoB3(QWidget* janela, Diario diario,
                                         QList<previa_b3::ArquivoLido> arquivos,
                                         previa_b3::Previa previa, QDate hoje)
    : DialogoSobreposto(janela, kLarguraMaxima),
      _diario(std::move(diario)),
      _arquivos(std::move(arquivos)),
      _hoje(hoje),
      _previa(std::move(previa)) {
    setObjectName("dialogoImportacaoB3");
    const QString titulo = QStringLiteral("Importar da B3");
    setAccessibleName(titulo);
    const auto e = campos_formulario::montarDialogo(painel(), icones::Icone::Pasta, titulo,
                                                    "tituloImportacaoB3");
    QStringList nomes;
    for (const previa_b3::ArquivoLido& a : _arquivos)
        nomes << (a.extrato.ok()
                      ? QStringLiteral("%1 (%2)").arg(a.nome, extrato_b3::nomeTipo(a.extrato.tipo))
                      : a.nome);
    texto(e.campos, e.conteudo, nomes.join(QStringLiteral(" • ")))->setObjectName("arquivosB3");
    _resumo = texto(e.campos, e.conteudo, QString(), estilos::kCorpoDialogo);
    _resumo->setObjectName("resumoImportacaoB3");

    // Built once, from the preview without choices. Later previews replace the contents of
    // _detalhes and leave these controls alone, so typed prices, chosen chips and the cursor
    // survive a recalculation.
    montarEscolhas(e.campos, e.conteudo);

    _detalhes = new QWidget(e.conteudo);
    _linhasDetalhes = new QVBoxLayout(_detalhes);
    _linhasDetalhes->setContentsMargins(0, 0, 0, 0);
    _linhasDetalhes->setSpacing(8);
    e.campos->addWidget(_detalhes);
    e.campos->addStretch();

    _impedimento =
        texto(e.painel, painel(), QString(), estilos::kDetalheCard.comCor(cores::kMensagemAviso));
    _impedimento->setObjectName("impedimentoImportacaoB3");
    e.painel->addSpacing(8);
    _importar = adicionarBotoesConfirmacao(
        e.painel, QStringLiteral("Fechar sem importar nada (Esc)"), QStringLiteral("IMPORTAR"),
        QStringLiteral("Gravar no diário as linhas a importar, de uma vez (Enter)"));
    _importar->setObjectName("botaoImportarB3");
    connect(_importar, &QPushButton::clicked, this, [this] {
        // Acceptance needs a preview of the latest choices that can also be imported; a press that
        // arrives during a recalculation does nothing.
        if (_geracaoVista == _geracao && _previa.podeImportar()) accept();
    });
    mostrar();
}

QRect DialogoImportacaoB3::geometriaPainel(const QRect& area) const {
    return geometriaLimitadaAJanela(area);
}

// `escolha` points into _escolhas, so it lives as long as the dialog that owns the connection.
// Typing 10 passes through "1" and "10": 1 is stored, then replaced by 10, and both steps start a
// recalculation, of which the later one counts.
void DialogoImportacaoB3::campoDePreco(QVBoxLayout* destino, QWidget* parent, const CampoPreco& c,
                                       QHash<QString, Decimal>* escolha, const QString& chave) {
    QLineEdit* campo =
        campos_formulario::campo(destino, parent, c.rotulo, c.nome, estilos::kCampoValor, c.dica);
    campo->setPlaceholderText(c.exemplo);
    connect(campo, &QLineEdit::textChanged, this, [this, escolha, chave](const QString& t) {
        if (const auto d = precoDigitado(t))
            escolha->insert(chave, *d);
        else
            escolha->remove(chave);
        recalcular();
    });
}

void DialogoImportacaoB3::montarEscolhas(QVBoxLayout* destino, QWidget* parent) {
    if (!_previa.saldos.isEmpty()) {
        secao(destino, parent, QStringLiteral("SALDO INICIAL"));
        for (const previa_b3::SaldoInicial& s : _previa.saldos) {
            texto(destino, parent, textos_previa_b3::textoSaldo(s));
            campoDePreco(destino, parent,
                         {QStringLiteral("Preço médio de %1 em %2 (R$)")
                              .arg(s.ticker, extrato_b3::textoData(s.data)),
                          "campoPrecoSaldoInicial",
                          QStringLiteral("O preço médio das ações que havia antes do extrato (o "
                                         "do informe da corretora ou da declaração)"),
                          QStringLiteral("0,00")},
                         &_escolhas.precoSaldoInicial, s.ticker);
        }
    }
    // The heading is added at the first match, so an extract without bonus shares gets no empty
    // section.
    bool tituloBonus = false;
    for (const LinhaPrevia& l : std::as_const(_previa.linhas)) {
        if (!l.importada() || l.lancamento.tipo != TipoLancamento::Bonificacao) continue;
        if (!tituloBonus) {
            secao(destino, parent, QStringLiteral("BONIFICAÇÕES"));
            texto(destino, parent,
                  QStringLiteral("O extrato não traz o custo das ações bonificadas: informe o "
                                 "valor por ação que a empresa atribuiu, ou deixe em branco para "
                                 "informar depois (até lá, custo zero)."));
            tituloBonus = true;
        }
        // The key is the line's origin, not the ticker, so two bonuses of the same share can have
        // different costs. The text relies on an imported bonus having both a quantity and a date.
        campoDePreco(destino, parent,
                     {QStringLiteral("Custo por ação: %1 ações de %2 em %3 (R$)")
                          .arg(l.lancamento.quantidade->texto(), l.lancamento.ticker,
                               extrato_b3::textoData(*l.lancamento.data)),
                      "campoCustoBonificacao",
                      QStringLiteral("Custo atribuído por ação bonificada, do aviso aos "
                                     "acionistas"),
                      QStringLiteral("custo a informar")},
                     &_escolhas.custoBonificacao, l.origem.chave());
    }
    bool tituloDuplicatas = false;
    for (const LinhaPrevia& l : std::as_const(_previa.linhas)) {
        // Relies on a line in this situation carrying in `parecida` the journal entry it
        // resembles, which is dereferenced below.
        if (l.situacao != Situacao::PossivelDuplicata) continue;
        if (!tituloDuplicatas) {
            secao(destino, parent, QStringLiteral("POSSÍVEIS DUPLICATAS"));
            texto(destino, parent,
                  QStringLiteral("Negócios do extrato com a mesma data, ação, lado e quantidade "
                                 "de um lançamento já digitado, mas outro preço ou corretora. "
                                 "Ficam de fora, a menos que você escolha importar também."));
            tituloDuplicatas = true;
        }
        auto* linha = new QHBoxLayout();
        linha->setSpacing(12);
        auto* t = tema::rotulo(QStringLiteral("%1, linha %2: %3\nNo diário: %4")
                                   .arg(l.origem.arquivo)
                                   .arg(l.origem.linha)
                                   .arg(textos_previa_b3::textoLinha(l.lancamento),
                                        textos_previa_b3::textoLinha(*l.parecida)),
                               estilos::kDetalheCard, parent);
        t->setWordWrap(true);
        linha->addWidget(t, 1);
        auto* chip = new ChipOpcao(QStringLiteral("Importar também"), parent);
        chip->setObjectName("chipImportarDuplicata");
        chip->setToolTip(QStringLiteral("Importar esta linha mesmo assim: é outro negócio"));
        // Copied for the closure: `l` refers into _previa.linhas, which the next recalculation
        // replaces.
        const QString chave = l.origem.chave();
        connect(chip, &ChipOpcao::clicado, this, [this, chip, chave] {
            chip->definirEscolhido(!chip->escolhido());
            if (chip->escolhido())
                _escolhas.duplicatasMarcadas.insert(chave);
            else
                _escolhas.duplicatasMarcadas.remove(chave);
            recalcular();
        });
        linha->addWidget(chip, 0, Qt::AlignTop);
        destino->addLayout(linha);
    }
}

// Choices made in quick succession start one job each, and the jobs may finish in another order.
// If request 4 ends after request 5 was made, its number differs from _geracao and its result is
// dropped; 5 is then the one shown.
void DialogoImportacaoB3::recalcular() {
    const int geracao = ++_geracao;
    // Nothing to confirm until the preview matches the choices.
    _importar->setEnabled(false);
    // A child of the dialog, so that destroying the dialog also removes the watcher and its
    // callback.
    auto* vigia = new QFutureWatcher<previa_b3::Previa>(this);
    connect(vigia, &QFutureWatcherBase::finished, this, [this, vigia, geracao] {
        // Deferred because this runs inside the watcher's own signal, and the watcher still has to
        // supply the result below.
        vigia->deleteLater();
        if (geracao != _geracao) return;
        _previa = vigia->result();
        _geracaoVista = geracao;
        mostrar();
    });
    // Set after finished is connected, so that a job that ends at once is still noticed.
    vigia->setFuture(montarEmSegundoPlano(_diario, _arquivos, _escolhas, _hoje));
}

void DialogoImportacaoB3::mostrar() {
    const previa_b3::Previa& p = _previa;
    _resumo->setText(p.erros.isEmpty() ? textos_previa_b3::resumo(p)
                                       : QStringLiteral("Nada pode ser importado."));
    // takeAt hands over the layout item, which is deleted here; the widget it holds is a separate
    // object and goes through deleteLater.
    while (QLayoutItem* item = _linhasDetalhes->takeAt(0)) {
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
    QVBoxLayout* l = _linhasDetalhes;
    QWidget* w = _detalhes;
    if (!p.erros.isEmpty()) {
        texto(l, w, p.erros.join(QLatin1Char('\n')),
              estilos::kCorpoDialogo.comCor(cores::kMensagemAviso))
            ->setObjectName("errosImportacaoB3");
    }
    if (!p.problemas.isEmpty()) {
        secao(l, w, QStringLiteral("LINHAS COM PROBLEMA (%1)").arg(p.problemas.size()));
        QStringList t;
        for (const previa_b3::Problema& pr : p.problemas) t << pr.texto();
        texto(l, w, lista(t, kProblemasNaTela), estilos::kDetalheCard.comCor(cores::kMensagemAviso))
            ->setObjectName("problemasImportacaoB3");
    }
    // QMap puts the tickers in sorted order; within a ticker the lines keep the order of
    // p.lancamentos().
    QMap<QString, QStringList> porTicker;
    for (const Lancamento& lanc : p.lancamentos())
        porTicker[lanc.ticker] << textos_previa_b3::textoLinha(lanc);
    if (!porTicker.isEmpty()) {
        secao(l, w, QStringLiteral("A IMPORTAR"));
        if (std::any_of(p.linhas.cbegin(), p.linhas.cend(), [](const LinhaPrevia& x) {
                return x.importada() && x.lancamento.ehFill();
            }))
            texto(l, w, textos_previa_b3::kSemCustos);
        for (auto it = porTicker.cbegin(); it != porTicker.cend(); ++it) {
            // The count covers the ticker's whole list: with 15 entries the heading counts 15, and
            // 12 lines are shown before "e mais 3".
            auto* cab = tema::rotulo(
                QStringLiteral("%1 • %2").arg(it.key(), contagemLancamentos(it->size())),
                estilos::kTickerCard, w);
            cab->setObjectName("tickerImportacaoB3");
            l->addWidget(cab);
            texto(l, w, lista(*it, kLinhasPorTicker))->setObjectName("linhasImportacaoB3");
        }
    }
    if (!p.naoImportados.isEmpty()) {
        secao(l, w, QStringLiteral("NÃO IMPORTADO"));
        QStringList t;
        for (const previa_b3::NaoImportado& n : p.naoImportados) t << n.texto();
        texto(l, w, t.join(QLatin1Char('\n')))->setObjectName("naoImportadosB3");
    }
    const QString impedimento = p.impedimento();
    _impedimento->setText(impedimento);
    _impedimento->setVisible(!impedimento.isEmpty());
    // One text drives both controls: when empty it hides the label and enables the button, so a
    // button disabled here comes with its reason.
    _importar->setEnabled(impedimento.isEmpty());
    posicionar();
}

namespace {

// Reads the shared value and not the dialog, which may no longer exist when the wait ends. The
// pointer, held as a parameter, keeps the value alive in the coroutine's frame.
QCoro::Task<std::optional<previa_b3::Escolhas>> esperarEscolhas(
    QDialog* dialogo, std::shared_ptr<std::optional<previa_b3::Escolhas>> escolhas) {
    co_await abrirEEsperar(dialogo);
    co_return *escolhas;
}

}  // namespace

// A plain function: the connection's closure is built outside any coroutine frame.
QCoro::Task<std::optional<previa_b3::Escolhas>> abrirDialogImportacaoB3(
    QWidget* janela, Diario diario, QList<previa_b3::ArquivoLido> arquivos,
    previa_b3::Previa previa, QDate hoje) {
    auto* dialogo = new DialogoImportacaoB3(janela, std::move(diario), std::move(arquivos),
                                            std::move(previa), hoje);
    // Starts as nullopt and is filled when the dialog is accepted; cancelling leaves it empty.
    auto escolhas = std::make_shared<std::optional<previa_b3::Escolhas>>();
    // Connected before esperarEscolhas opens the dialog, and the choices are copied out while the
    // dialog still exists.
    QObject::connect(dialogo, &QDialog::accepted, dialogo,
                     [escolhas, dialogo] { *escolhas = dialogo->escolhas(); });
    return esperarEscolhas(dialogo, escolhas);
}

}  // namespace lumetra
