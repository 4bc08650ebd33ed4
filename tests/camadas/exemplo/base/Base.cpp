#include "base/Base.h"
#include "Base.h"
