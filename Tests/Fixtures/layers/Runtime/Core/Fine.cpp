#include "Up.h"
#include "../Core/CorePrivate.h"
#include <vector>
#include "NotInTheTree.inc"
