#pragma once
#include "Game/GameImage.h"
