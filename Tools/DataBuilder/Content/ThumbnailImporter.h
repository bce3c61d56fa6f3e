#pragma once

#include <functional>
#include <string>
#include <vector>

struct ContentAsset;
class ContentBuildContext;
class ContentImporter;
class Object;

// Pictures the builder draws of models (".thumbnail" sources): the showroom's thumbnails.
const ContentImporter& GetThumbnailImporter();

// Draws every thumbnail among the assets once all objects are filled, since a thumbnail reads the filled
// models, meshes, materials and textures it names; mainObjectOf gives an asset's main object by path.
void RenderThumbnails(const std::vector<ContentAsset*>& assets, ContentBuildContext& context,
                      const std::function<Object*(const std::string&)>& mainObjectOf);
