/*
 * Builds the common parts of the portfolio dialogs: a header with icon and title, a scrolling
 * body, labelled inputs, rows of inputs and text lines. montarDialogo comes first and returns the
 * layouts and the parent widget that the other helpers are then given. Widgets and layouts end up
 * owned by the Qt parent they are placed in, so callers only borrow the returned pointers.
 */
#include "shell/carteira/campos_formulario.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/campo_texto.h"
#include "ui/cores.h"
#include "ui/rolagem_ajustada.h"
#include "ui/tema.h"

namespace lumetra::campos_formulario {

QLineEdit* campo(QBoxLayout* destino, QWidget* parent, const QString& rotulo, const char* nome,
                 const estilos::Texto& estilo, const QString& dica, int esticar) {
    QLineEdit* linha = campoRotulado(parent, rotulo, nome, estilo, dica, kAlturaCampo);
    // The input sits two levels inside the block that also holds its label, so the grandparent is
    // what goes into the layout. rotuloDoCampo climbs the same two levels, and both depend on that
    // nesting.
    destino->addWidget(linha->parentWidget()->parentWidget(), esticar);
    return linha;
}

// Finds the label by its buddy link rather than by position, and returns null when no label in the
// block points to this input.
QLabel* rotuloDoCampo(QLineEdit* campo) {
    for (QLabel* r : campo->parentWidget()->parentWidget()->findChildren<QLabel*>())
        if (r->buddy() == campo) return r;
    return nullptr;
}

QHBoxLayout* linhaDeCampos(QBoxLayout* destino) {
    auto* l = new QHBoxLayout();
    l->setSpacing(12);
    destino->addLayout(l);
    return l;
}

Esqueleto montarDialogo(QWidget* painel, icones::Icone icone, const QString& titulo,
                        const char* nomeTitulo) {
    auto* l = new QVBoxLayout(painel);
    l->setContentsMargins(24, 22, 24, 18);
    l->setSpacing(0);
    auto* cabecalho = new QHBoxLayout();
    cabecalho->setSpacing(10);
    cabecalho->addWidget(icones::rotulo(icone, 24, cores::kOuro, painel));
    auto* texto = tema::rotulo(titulo, estilos::kTituloDialogo, painel);
    texto->setObjectName(QString::fromLatin1(nomeTitulo));
    cabecalho->addWidget(texto, 1);
    l->addLayout(cabecalho);
    l->addSpacing(18);

    auto* rolagem = new RolagemAjustada(painel);
    auto* conteudo = new QWidget();
    auto* c = new QVBoxLayout(conteudo);
    // Room on the right for the scroll bar when it shows.
    c->setContentsMargins(0, 0, 4, 0);
    c->setSpacing(14);
    rolagem->definirConteudo(conteudo);
    // The body alone has a stretch factor, so it takes the spare height while the header keeps its
    // own.
    l->addWidget(rolagem, 1);
    l->addSpacing(18);
    // `l` is the outer layout, where whatever is added lands below the scrolling body; `c` is the
    // layout inside it, and `conteudo` the parent for its widgets.
    return {l, c, conteudo};
}

// The line starts empty and wraps; the caller sets its text through the returned label.
QLabel* linhaInformativa(QBoxLayout* destino, QWidget* parent, const char* nome,
                         const estilos::Texto& estilo) {
    auto* r = tema::rotulo(QString(), estilo, parent);
    r->setObjectName(QString::fromLatin1(nome));
    r->setWordWrap(true);
    destino->addWidget(r);
    return r;
}

}  // namespace lumetra::campos_formulario
