#pragma once
#include "Runtime/Player/Top.h"
