#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Math/Vector3.h"

// Removes exact duplicate positions (bit-for-bit equal floats compare as floats). remap receives each
// vertex's new index; when something was dropped, vertices shrink and every index is remapped and the
// answer is true. False leaves vertices and indices as they were.
bool WeldVertices(std::vector<Vector3f>& vertices, std::vector<uint16_t>& remap, std::vector<uint16_t>& indices);
