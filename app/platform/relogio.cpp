/*
 * Answers from the system clock: the instant in UTC, the date in local time.
 */
#include "platform/relogio.h"

namespace lumetra {

QDateTime Relogio::agoraUtc() const {
    return QDateTime::currentDateTimeUtc();
}

QDate Relogio::hojeLocal() const {
    return QDate::currentDate();
}

}  // namespace lumetra
