#include <objbase.h>

#include <thread>

#include "casos.h"
#include "verificacao.h"
#include "win32/com.h"

void casosCom() {
    teste::secao("COM: apartamento de uma thread enquanto o objeto vive");
    // A thread of its own, so that nothing else has touched its apartment.
    std::thread([] {
        {
            lumetra::win32::ApartamentoCom com;
            VERIFICAR(com.iniciado());
            APTTYPE tipo{};
            APTTYPEQUALIFIER qualificador{};
            // The first single-threaded apartment of a process is its main one.
            VERIFICAR(SUCCEEDED(CoGetApartmentType(&tipo, &qualificador)) &&
                      (tipo == APTTYPE_STA || tipo == APTTYPE_MAINSTA));
            // Asking for a multi-threaded apartment now is refused.
            VERIFICAR_IGUAL(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
        }
        // Uninitialised on destruction: the thread is free to choose again.
        const HRESULT depois = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        VERIFICAR_IGUAL(depois, S_OK);
        if (SUCCEEDED(depois)) CoUninitialize();
    }).join();
}
