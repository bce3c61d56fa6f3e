#pragma once

#include <string>

class Mesh;

// The built-in primitive shapes: "cube" (1 unit), "sphere" (diameter 1), "capsule" and "cylinder" (height 2,
// diameter 1), "plane" (10 by 10 in xz, facing up), "quad" (1 by 1 in xy, facing -z), "letter A" to
// "letter Z" (a block letter 1 high in xy). False for another name.
bool BuildPrimitiveMesh(const std::string& shape, Mesh& mesh);
