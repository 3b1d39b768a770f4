#pragma once

#include <QString>

namespace lumetra {

// The clipboard as plain text. The base class keeps the text in memory (command-line tools have
// no system clipboard); the desktop's clipboard lives with the screens, tests may hand in their
// own.
class AreaTransferencia {
  public:
    virtual ~AreaTransferencia() = default;
    virtual void definirTexto(const QString& texto) { _texto = texto; }
    virtual QString texto() const { return _texto; }

  private:
    QString _texto;
};

}  // namespace lumetra
