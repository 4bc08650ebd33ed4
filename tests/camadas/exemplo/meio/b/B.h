#pragma once
#include "tests/support/Apoio.h"
