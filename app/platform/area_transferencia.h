#pragma once

#include <QString>

namespace lumetra {

// The system clipboard as plain text; tests hand in their own or read the real one.
class AreaTransferencia {
public:
    virtual ~AreaTransferencia() = default;
    virtual void definirTexto(const QString& texto);
    virtual QString texto() const;
};

}  // namespace lumetra
