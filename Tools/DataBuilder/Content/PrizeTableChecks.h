#pragma once

#include <string>
#include <vector>

class Object;

// The mystery boxes' prize table of a built scene: a rarity list, or a rarity's prizes, whose weights sum to
// nothing can never be drawn from, so each one is a message.
std::vector<std::string> CheckPrizeTable(Object& object);
