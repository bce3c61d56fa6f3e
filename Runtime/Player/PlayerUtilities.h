#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Math/Vector3.h"

class Object;
namespace Orrin
{
class GameObject;
}

// Primitive kinds of CreatePrimitive.
enum PrimitiveType
{
    kPrimitiveSphere = 0,
    kPrimitiveCapsule = 1,
    kPrimitiveCylinder = 2,
    kPrimitiveCube = 3,
    kPrimitivePlane = 4,
    kPrimitiveQuad = 5,
};

// A game object named after the kind with a mesh filter, a collider and a renderer using the built-in mesh
// and default material. Null for other kinds, and, while the mesh and collider classes are not part of the
// engine, null with an error naming the missing resource.
Orrin::GameObject* CreatePrimitive(int type);

// Removes exact duplicate positions (bit-for-bit equal floats compare as floats). remap receives each
// vertex's new index; when something was dropped, vertices shrink and every index is remapped and the
// answer is true. False leaves vertices and indices as they were.
bool WeldVertices(std::vector<Vector3f>& vertices, std::vector<uint16_t>& remap, std::vector<uint16_t>& indices);

// The loaded object of the ID, else the one its data file holds, else null.
Object* ResolvePPtr(int instanceID);
