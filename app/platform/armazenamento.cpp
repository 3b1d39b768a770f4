#include "platform/armazenamento.h"
