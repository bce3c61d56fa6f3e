#pragma once

#include <string>
#include <vector>

class Object;

// The mystery boxes' prize table of a built scene: a rarity list, or a rarity's prizes, whose weights sum to
// nothing can never be drawn from, so each one is a message.
std::vector<std::string> CheckPrizeTable(Object& object);

// The playable characters' names when the object is a scene's character manager; empty otherwise.
std::vector<std::string> PrizeCharacterNamesOf(Object& object);

// The prize scenes the box and hunt pages reach by name: the hero's cutscene object holds "Mystery_Box",
// "Grum_Token" and "OpenEffect", and every token prize's model holds a "Token_{name}" child for each of the
// characters, since the page shows only the current character's one.
std::vector<std::string> CheckPrizeScenes(Object& object, const std::vector<std::string>& characters);
