#pragma once

#include <memory>

class QThread;

// The bundled fonts, registered once per process. Registering the first font also brings up the
// system's font configuration (fontconfig on Linux: its files parsed, its cache opened), most of
// what the fonts cost at start-up; the program does both beside the window's thread.
namespace lumetra::fontes {

// Registers the bundled fonts. The first call does it; any other, on whichever thread, waits
// until it is done.
void registrar();

// Registers the bundled fonts on a thread of its own from its construction, so that the window's
// thread goes on making the window and opening the store meanwhile; whoever needs the fonts first
// (tema::aplicar) waits for it through registrar(). Made while the application object exists, and
// destroyed before it goes: the object waits for its thread.
class RegistroEmParalelo {
  public:
    RegistroEmParalelo();
    ~RegistroEmParalelo();
    RegistroEmParalelo(const RegistroEmParalelo&) = delete;
    RegistroEmParalelo& operator=(const RegistroEmParalelo&) = delete;

  private:
    std::unique_ptr<QThread> _thread;
};

}  // namespace lumetra::fontes
