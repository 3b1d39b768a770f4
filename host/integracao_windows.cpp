/*
 * Prepares the process and the native window through Win32 calls. The process part has to run
 * before Qt starts, the window part once the window can give a native handle. Position and title
 * bar theme are applied once, and a message filter left behind keeps the theme current.
 */
#include "integracao_windows.h"

#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include "janela_host.h"
#include "win32/console.h"
#include "win32/geometria_dpi.h"
#include "win32/tema_barra_titulo.h"

namespace lumetra::host::windows {

namespace {

// Lives as a child of the window and stops filtering when the window goes.
class FiltroColorizacao : public QObject, public QAbstractNativeEventFilter {
  public:
    FiltroColorizacao(QObject* janela, HWND handle) : QObject(janela), _handle(handle) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~FiltroColorizacao() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& tipo, void* mensagem, qintptr*) override {
        // Qt gives this tag to messages whose pointer is a Windows MSG, so the cast below holds
        // only inside this test.
        if (tipo == "windows_generic_MSG") {
            win32::tratarMudancaDeColorizacao(_handle, *static_cast<const MSG*>(mensagem));
        }
        return false;  // Qt handles the message as well
    }

  private:
    HWND _handle;
};

}  // namespace

PreparacaoProcesso::PreparacaoProcesso() {
    win32::prepararConsole(IsDebuggerPresent() != FALSE);
    // Emplaced in the body rather than initialised as a member, so that COM starts after the
    // console is ready.
    _com.emplace();
}

void prepararJanelaNativa(JanelaHost& janela, const QRect& logico) {
    auto handle = reinterpret_cast<HWND>(janela.winId());
    win32::posicionarJanela(handle, {logico.x(), logico.y(), logico.width(), logico.height()});
    win32::aplicarTemaBarraTitulo(handle);
    // The window owns the filter as its parent, so nothing here deletes it.
    new FiltroColorizacao(&janela, handle);
}

}  // namespace lumetra::host::windows
