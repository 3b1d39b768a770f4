#pragma once

// Shared set-up of the screen tests: a fresh store in a temporary folder, the local HTTP server
// as scan service, and the application root in a 1280 × 720 window on the offscreen platform.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QVBoxLayout>
#include <memory>

#include "platform/abridor_links.h"
#include "platform/armazenamento.h"
#include "platform/cliente_http.h"
#include "platform/plataforma.h"
#include "shell/my_app.h"
#include "shell/principal/tela_principal.h"
#include "support/servidor_http_teste.h"
#include "ui/animacoes.h"
#include "ui/tema.h"

namespace lumetra::teste {

inline constexpr const char* kCaminhoVarredura = "/api_app/api_sinais.php";

struct AmbienteTela {
    QTemporaryDir dados;
    ServidorHttpTeste servidor;
    std::unique_ptr<QWidget> janela;
    MyApp* raiz = nullptr;

    AmbienteTela() {
        animacoes::definirAtivas(false);
        tema::aplicar(*qApp);
        Plataforma p;
        p.config.varreduraUrl = servidor.url();
        p.config.varreduraChave = QStringLiteral("chave-secreta-de-teste");
        p.config.cotacaoPrimarioUrl = servidor.url();
        p.config.cotacaoSecundarioUrl = servidor.url();
        p.config.cookieUrl = servidor.url();
        p.http = std::make_shared<ClienteHttp>();
        p.armazenamento = std::make_shared<ArmazenamentoChaveValor>(
            dados.filePath(QStringLiteral("dados.sqlite")));
        // The program's own scan keeps its lists here, never in the user's cache.
        p.config.pastaCache = dados.filePath(QStringLiteral("cache"));
        trocarPlataforma(std::move(p));
    }

    ~AmbienteTela() {
        janela.reset();
        trocarPlataforma(Plataforma{});
    }

    // Builds and shows the application; the disclaimer opens right after the first frame.
    void abrir() {
        janela = std::make_unique<QWidget>();
        auto* l = new QVBoxLayout(janela.get());
        l->setContentsMargins(0, 0, 0, 0);
        raiz = new MyApp(janela.get());
        l->addWidget(raiz);
        janela->resize(1280, 720);
        janela->show();
        janela->activateWindow();
        if (!QTest::qWaitForWindowActive(janela.get())) qWarning("window not active");
    }

    // As the program starts: built a step a turn; the window is shown by the caller once what
    // the first frame shows is built (`construido`), as the host does.
    void montarEmEtapas() {
        janela = std::make_unique<QWidget>();
        auto* l = new QVBoxLayout(janela.get());
        l->setContentsMargins(0, 0, 0, 0);
        raiz = new MyApp(janela.get(), /*emEtapas=*/true);
        l->addWidget(raiz);
        janela->resize(1280, 720);
    }

    TelaPrincipal* tela() const { return raiz->telaPrincipal(); }

    template <typename T = QWidget>
    T* achar(const char* nome) const {
        return raiz->findChild<T*>(QString::fromLatin1(nome));
    }
};

inline QDialog* dialogoAberto() {
    return qobject_cast<QDialog*>(QApplication::activeModalWidget());
}

// Clicks the visible widget of that name inside `raiz`.
inline bool clicar(QWidget* raiz, const char* nome) {
    for (QWidget* w : raiz->findChildren<QWidget*>(QString::fromLatin1(nome))) {
        if (w->isVisible()) {
            QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
            return true;
        }
    }
    return false;
}

// Records the links it is asked to open.
class AbridorGravador : public AbridorLinks {
  public:
    bool podeAbrirLinks = true;
    QList<QUrl> abertos;
    bool podeAbrir(const QUrl&) const override { return podeAbrirLinks; }
    bool abrir(const QUrl& url) override {
        abertos << url;
        return true;
    }
};

// Text of the label named `nome` under `raiz`, or "<nome ausente>".
inline QString texto(QWidget* raiz, const char* nome) {
    auto* l = raiz->findChild<QLabel*>(QString::fromLatin1(nome));
    return l ? l->text() : QStringLiteral("<%1 ausente>").arg(QString::fromLatin1(nome));
}

}  // namespace lumetra::teste
