#include "Game/Track/Piece.h"
#include "Game/RunFlow/Hero.h"
