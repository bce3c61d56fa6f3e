#pragma once

#include <string>

class DataBuild;
class Object;
class ResourceManager;

// Assets that scripts load by path: they live in "resources.assets"; the resource manager in "mainData"
// lists them under their lower-case paths.
constexpr const char kResourcesFile[] = "resources.assets";

// Stores the object in the resources file and lists it in the manager under the path (lower-cased here).
void AddResource(DataBuild& build, ResourceManager& manager, const std::string& path, Object& object);
