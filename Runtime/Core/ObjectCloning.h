#pragma once

#include "Runtime/Core/RemapTables.h"

class Object;
class Transform;
struct Vector3f;
struct Quaternionf;
namespace Orrin
{
class GameObject;
}

// Run-time copies of objects: a single asset-like object, or a game object with its components and all its
// descendants. Clones are filled through the sources' own binary transfers in memory, then their references
// into the copied set are redirected to the copies. Main thread only.

// The clone, named after the source with "(Clone)" appended and awoken; the source is not null.
Object* CloneObject(Object& source);
// As CloneObject, with the clone's transform placed at the world position and rotation before any clone
// wakes; null when nothing could be cloned.
Object* InstantiateObject(Object& source, const Vector3f& position, const Quaternionf& rotation);

// Creates and fills the clones; answers the clone of the source. Nothing is awoken.
Object* CloneObjectImpl(Object& source, TempRemapTable& table);
// Creates the empty clones and fills the table, sorted by source ID.
void CreateClones(Object& source, TempRemapTable& table);
// The clone of the transform (null when none is given); the clone of the root has no parent.
Transform* CloneGameObjectHierarchy(Orrin::GameObject& gameObject, Transform* transform, TempRemapTable& table);
// A new registered object of the source's class with default values only; null when the class cannot be
// produced.
Object* CreateShallowClone(Object& object);
// Clears every clone's hide flags and wakes them together with awake mode 4.
void AwakeClonedObjects(const TempRemapTable& table);

// The script bridge gives a shallow clone of a script component its source's script, so the fields can be read.
using CloneScriptHook = void (*)(Object& source, Object& clone);
void SetCloneScriptHook(CloneScriptHook hook);
