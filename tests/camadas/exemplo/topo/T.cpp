#include "topo/T.h"
