#include "Runtime/Core/Up.h"
#include "Runtime/Player/Top.h"
