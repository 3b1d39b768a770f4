/*
 * Lays out the legal notice on the overlay's panel: a title row, two paragraphs and two buttons.
 * Both buttons end the dialog with a result code, but only agreement also emits `aceito`, so a
 * listener of that signal alone hears nothing when the user postpones.
 */
#include "shell/principal/dialogo_aviso_legal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/botao_dourado.h"
#include "ui/caixa_arredondada.h"
#include "ui/cores.h"
#include "ui/icones.h"
#include "ui/tema.h"

namespace lumetra {

DialogoAvisoLegal::DialogoAvisoLegal(QWidget* janela) : DialogoSobreposto(janela) {
    setObjectName("dialogoAvisoLegal");
    // Leaving the notice takes a deliberate choice, so closing from outside the panel is turned
    // off.
    definirFechavelPorFora(false);

    auto* l = new QVBoxLayout(painel());
    l->setContentsMargins(24, 24, 24, 20);
    l->setSpacing(0);

    auto* titulo = new QHBoxLayout();
    titulo->setSpacing(10);
    titulo->addWidget(icones::rotulo(icones::Icone::Escudo, 26, cores::kOuro, painel()));
    auto* textoTitulo =
        tema::rotulo(QStringLiteral("Aviso Legal"), estilos::kTituloDialogo, painel());
    textoTitulo->setObjectName("tituloAviso");
    titulo->addWidget(textoTitulo);
    titulo->addStretch();
    l->addLayout(titulo);
    l->addSpacing(16);

    const QString p1 = QStringLiteral(
        "Este aplicativo não emite recomendações de compra ou venda de ativos. Os sinais exibidos "
        "são baseados estritamente em modelos matemáticos e dados públicos de mercado.");
    const QString p2 = QStringLiteral(
        "O usuário assume total responsabilidade pelas suas decisões financeiras e gestão de "
        "risco.");
    // Created empty so that the rich-text format and word wrap are set before the markup arrives.
    auto* conteudo = tema::rotulo(QString(), estilos::kCorpoDialogo, painel());
    conteudo->setObjectName("textoAviso");
    conteudo->setTextFormat(Qt::RichText);
    conteudo->setWordWrap(true);
    // The line height is given as a style, which needs rich text. Escaping keeps any `<` or `&` in
    // the paragraphs as plain characters, and the `%` in "145%" stays literal because no digit
    // follows it.
    conteudo->setText(QStringLiteral("<div style=\"line-height: 145%;\">%1<br><br>%2</div>")
                          .arg(p1.toHtmlEscaped(), p2.toHtmlEscaped()));
    // Assistive tools get the same two paragraphs without the markup, parted by a blank line.
    conteudo->setAccessibleDescription(p1 + QStringLiteral("\n\n") + p2);
    l->addWidget(conteudo);
    l->addSpacing(20);

    auto* botoes = new QHBoxLayout();
    botoes->setSpacing(8);
    botoes->addStretch();
    auto* depois = new BotaoTexto(QStringLiteral("Depois"), painel());
    depois->setObjectName("botaoDepois");
    // Postponing reports `Rejected` and emits nothing else from here.
    connect(depois, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    botoes->addWidget(depois);
    auto* concordo = new BotaoDourado(QStringLiteral("Concordo e Assumo"), 800, 10, painel());
    concordo->setObjectName("botaoConcordo");
    concordo->setDefault(true);
    // Closed first, then announced: whatever the acceptance starts (the scan, the alert pop-up)
    // happens with the disclaimer off the screen.
    connect(concordo, &QPushButton::clicked, this, [this] {
        done(QDialog::Accepted);
        emit aceito();
    });
    botoes->addWidget(concordo);
    l->addLayout(botoes);
}

}  // namespace lumetra
