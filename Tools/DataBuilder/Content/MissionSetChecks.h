#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Object;

// The hero's maximum score multiplier when the object is the hero controller, else -1.
int32_t MaxScoreMultiplierOf(Object& object);

// The mission sets of a built scene: past the maximum multiplier M the levels cycle through the sets from M on,
// so there must be more sets than M, and every set must hold its three missions.
std::vector<std::string> CheckMissionSets(Object& object, int32_t maxScoreMultiplier);
