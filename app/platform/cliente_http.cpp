#include "platform/cliente_http.h"
