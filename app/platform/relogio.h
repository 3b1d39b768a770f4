#pragma once

#include <QDate>
#include <QDateTime>

namespace lumetra {

// Injectable clock: tests hand in a fixed one.
class Relogio {
  public:
    virtual ~Relogio() = default;
    virtual QDateTime agoraUtc() const;
    virtual QDate hojeLocal() const;
};

}  // namespace lumetra
