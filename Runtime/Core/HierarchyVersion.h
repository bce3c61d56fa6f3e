#pragma once

#include <cstdint>

// A count that moves whenever a hierarchy of game objects changes shape: a parent or a sibling order, a
// component added or removed, a game object activated or deactivated, a behaviour given its script. A caller
// that keeps what a hierarchy query answered compares the count to know that the answer still holds.
uint32_t GetHierarchyVersion();
void BumpHierarchyVersion();
