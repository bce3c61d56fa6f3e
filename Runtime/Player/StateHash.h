#pragma once

#include <string>

// A digest of the simulation state, so that two runs of the same data and input can be compared: every scene
// game object and each of its components (transforms, active and enabled flags, script fields) as the
// serializer writes them, with the particles of each particle system, in instance-ID order, then the time
// manager's clocks. Independent of the number of worker threads; 32 lowercase hexadecimal digits. Main thread
// only.
std::string ComputeStateHash();
