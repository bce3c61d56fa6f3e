#include "Game/Track/Piece.h"
#include "Game/Shared/Util.h"
#include "Game/RunFlow/Hero.h"
