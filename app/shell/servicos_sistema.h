#pragma once

#include "platform/abridor_links.h"
#include "platform/area_transferencia.h"

namespace lumetra {

// The desktop's link opener: web links only, handed to the system's default handler.
class AbridorLinksSistema : public AbridorLinks {
  public:
    bool abrir(const QUrl& url) override;
};

// The system clipboard; without a GUI application writes are dropped.
class AreaTransferenciaSistema : public AreaTransferencia {
  public:
    void definirTexto(const QString& texto) override;
    QString texto() const override;
};

}  // namespace lumetra
