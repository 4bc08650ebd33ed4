#include "base/Base.h"
// #include "topo/T.h" in a comment is no include
#include "meio/b/B.h"
#include "topo/T.h"
#include <rede/rede.h>
  #  include "../b/B.h"
#include <vector>
