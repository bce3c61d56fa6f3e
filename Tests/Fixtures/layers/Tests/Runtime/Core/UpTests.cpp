#include "Runtime/Core/CorePrivate.h"
#include "Runtime/Core/Up.h"
#include "Runtime/Player/Top.h"
