#include "platform/formatacao.h"
