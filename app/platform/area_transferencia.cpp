#include "platform/area_transferencia.h"
