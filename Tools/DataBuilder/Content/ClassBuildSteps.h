#pragma once

#include <string>
#include <utility>
#include <vector>

class Object;

// What some classes need in a build once their fields are read, before objects read after them use them: the
// script manager opens its assemblies (so scripts find their classes), a script registers with it and builds
// its class cache (so behaviours of it are written with their instances' fields). Stands in for the awake a
// loaded object gets in the player.
void CompleteBuiltObject(Object& object);

// The fields the manifest decides: the level list of the build settings, the resource manager's path table
// and dependencies, and the script mapper's shaders.
struct ManifestFields
{
    // The scenes' content paths, in level order.
    std::vector<std::string> levelPaths;
    // Lower-case resource path and the instance ID of its object.
    std::vector<std::pair<std::string, int>> resources;
    // An object and the objects loaded with it.
    std::vector<std::pair<int, std::vector<int>>> dependencies;
    // Every shader the data holds, built-in and content: the script mapper's name table.
    std::vector<int> shaders;
};
// True when the object is of a class whose fields the manifest decides (and sets them).
bool ApplyManifestFields(Object& object, const ManifestFields& fields);
// The layout hash of every concrete native class with one layout, by class ID: what asset bundles are
// checked against.
std::vector<std::pair<int32_t, uint32_t>> CollectRuntimeClassHashes();
// Whether objects of the class take fields from the manifest.
bool TakesManifestFields(int classID);
