#pragma once
#include <rede/rede.h>
