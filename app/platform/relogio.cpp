#include "platform/relogio.h"
