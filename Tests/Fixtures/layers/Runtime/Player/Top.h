#pragma once
#include "Runtime/Core/Up.h"
#include "../Core/CorePrivate.h"
