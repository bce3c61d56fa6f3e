#pragma once
#include "Game/Sequencer/Seq.h"
