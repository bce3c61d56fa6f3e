#pragma once

#include <set>

class Object;

// Adds the object and everything it references, directly or through other objects (its hierarchy, its
// assets), to the set. References to objects that are not loaded are added but not followed.
void CollectReferencedIDs(Object& object, std::set<int>& ids);
