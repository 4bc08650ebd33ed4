#include "meio/b/B.h"
