#include "topo/T.h"
#include "../T.h"
