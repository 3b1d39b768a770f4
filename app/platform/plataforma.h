#pragma once

#include <memory>

#include "platform/abridor_links.h"
#include "platform/area_transferencia.h"
#include "platform/configuracao.h"
#include "platform/relogio.h"

namespace lumetra {

class ClienteHttp;
class ArmazenamentoChaveValor;

// The platform services the application uses. The entry fills them at start-up (each creation
// guarded on its own); tests replace any of them with their own.
struct Plataforma {
    Configuracao config = Configuracao::padrao();
    std::shared_ptr<ClienteHttp> http;
    // Null when the store could not be opened: reads give nothing, writes are dropped.
    std::shared_ptr<ArmazenamentoChaveValor> armazenamento;
    std::shared_ptr<Relogio> relogio = std::make_shared<Relogio>();
    std::shared_ptr<AbridorLinks> links = std::make_shared<AbridorLinks>();
    std::shared_ptr<AreaTransferencia> areaTransferencia = std::make_shared<AreaTransferencia>();
};

// The process-wide services.
Plataforma& plataforma();

// Replaces the process-wide services (tests) and gives back the previous ones.
Plataforma trocarPlataforma(Plataforma nova);

}  // namespace lumetra
