#include "shell/varredura.h"
