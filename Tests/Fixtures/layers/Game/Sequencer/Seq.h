#pragma once
#include "Game/Shared/Util.h"
