#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Math/VertexWelding.h"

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

// A game object named after the kind with a mesh filter holding the built-in mesh, a collider fitted to it and a
// renderer with the default material. Null for other kinds, and null with an error naming the resource when the
// mesh classes or the built-in mesh are missing.
Orrin::GameObject* CreatePrimitive(int type);

// The loaded object of the ID, else the one its data file holds, else null.
Object* ResolvePPtr(int instanceID);
