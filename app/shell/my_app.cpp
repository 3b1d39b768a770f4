#include "shell/my_app.h"

#include <QStackedLayout>

#include "shell/tela_principal.h"

namespace lumetra {

MyApp::MyApp(QWidget* parent) : QWidget(parent) {
    setObjectName("MyApp");
    setWindowTitle(QString::fromUtf8(kTitulo));
    setAutoFillBackground(true);
    _pilha = new QStackedLayout(this);
    _pilha->setContentsMargins(0, 0, 0, 0);
    _telaPrincipal = new TelaPrincipal(this);
    _pilha->addWidget(_telaPrincipal);
}

void MyApp::abrirPagina(QWidget* pagina) {
    pagina->setParent(this);
    _pilha->addWidget(pagina);
    _pilha->setCurrentWidget(pagina);
    // A page deleted by other means: the layout drops it itself; show the new top. (The layout
    // as context: while the root itself is torn down there is nothing to show.)
    connect(pagina, &QObject::destroyed, _pilha,
            [pilha = _pilha] { pilha->setCurrentIndex(pilha->count() - 1); });
}

void MyApp::fecharPagina() {
    if (_pilha->count() <= 1) return;
    QWidget* topo = _pilha->widget(_pilha->count() - 1);
    _pilha->removeWidget(topo);
    _pilha->setCurrentIndex(_pilha->count() - 1);
    emit paginaFechada(topo);
    topo->deleteLater();
}

int MyApp::paginasAbertas() const {
    return _pilha->count() - 1;
}

MyApp* MyApp::de(const QWidget* w) {
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        if (auto* raiz = qobject_cast<MyApp*>(const_cast<QWidget*>(p))) return raiz;
    }
    return nullptr;
}

}  // namespace lumetra
