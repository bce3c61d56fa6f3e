#pragma once

#include <vector>

// Which components a component class needs beside it on its game object, which it cannot share a game object
// with, and which classes may occur more than once. The rules are rows of class names expanded over the class
// registry on the first query (all classes are registered at start-up, before any component is added).
// Main thread only.

// Ascending class IDs, no duplicates; empty when no rule applies.
const std::vector<int>& GetRequiredComponentClasses(int classID);
// The same shape. Only the class of a row is expanded to its derived classes: users test derivation from the
// listed classes themselves.
const std::vector<int>& GetConflictingComponentClasses(int classID);
// Exact classes only: a class derived from one in the set is not itself allowed twice.
bool AllowsMultipleComponents(int classID);

// Returns at once once built.
void BuildComponentRules();
// Module shutdown: empties the tables, so that the next start-up builds them from its own registry.
void CleanupComponentRules();
