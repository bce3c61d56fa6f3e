#pragma once
#include "Game/Track/Piece.h"
