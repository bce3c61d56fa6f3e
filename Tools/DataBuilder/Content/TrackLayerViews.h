#pragma once

#include <functional>
#include <string>
#include <vector>

class Object;
struct ContentAsset;
class ContentBuildContext;

// Once every object is filled: each track layer's records take their distance along the layer, their offset
// from their spline and their pooling range from the layer's own views, as the authoring tools write them, the
// models measured in every theme folder that holds them. The records' authored places stay as they are.
// `mainObject` gives the main object of a built asset by its content path, or null.
void RefreshTrackLayerRecords(const std::vector<ContentAsset*>& assets, ContentBuildContext& context,
                              const std::function<Object*(const std::string& contentPath)>& mainObject,
                              const std::vector<std::string>& themes);
