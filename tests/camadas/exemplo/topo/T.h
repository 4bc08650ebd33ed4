#pragma once
#include "meio/a/A.h"
#include "base/Base.h"
#include "meio/b/B.h"
