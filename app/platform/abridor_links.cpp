#include "platform/abridor_links.h"
