#pragma once

#include <vector>

struct ContentAsset;
class ContentBuildContext;
class Transform;

// Built objects are not awake, so their activity is read from the stored flags up the hierarchy.
bool ActiveAsStored(const Transform& transform);

// Bakes the occlusion data of every scene settings object among the assets from its static renderer list: each
// renderer's world box, and as occluders the boxes that fill the inside of those whose mesh is a closed convex
// solid drawn opaque. A listed object that is not a mesh renderer with a mesh is an error at the settings.
void BakeOcclusionData(const std::vector<ContentAsset*>& assets, ContentBuildContext& context);
