#pragma once
#include "Game/Track/Objects/Coin.h"
