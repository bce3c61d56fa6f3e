#pragma once
#include "Game/Splines/Spline.h"
#include "Game/Track/Objects/Coin.h"
