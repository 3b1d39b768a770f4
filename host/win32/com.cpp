#include "win32/com.h"

#include <objbase.h>

namespace lumetra::win32 {

// S_FALSE (already initialised the same way) still has to be balanced by an uninitialise.
ApartamentoCom::ApartamentoCom()
    : _iniciado(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}

ApartamentoCom::~ApartamentoCom() {
    if (_iniciado) CoUninitialize();
}

}  // namespace lumetra::win32
