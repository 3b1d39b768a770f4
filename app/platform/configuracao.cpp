#include "platform/configuracao.h"
