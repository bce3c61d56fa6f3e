#pragma once
#include "Runtime/Core/Up.h"
