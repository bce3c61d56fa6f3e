#pragma once

#include <string>
#include <vector>

struct ContentAsset;
class ContentBuildContext;
struct TextNode;

// The materials a renderer's source gives it, as one text: the renderers of a static hierarchy with the same text
// share one combined mesh.
std::string StaticBatchMaterialsKey(const TextNode* rendererFields);

// Declares the combined meshes of the static hierarchy whose top game object is at `root` among the asset's
// objects: one mesh object per material group of its mesh renderers, named after the hierarchy.
void DeclareStaticBatches(ContentAsset& asset, int root, ContentBuildContext& context);

// Fills the declared meshes: the meshes of each group's enabled, active renderers, moved into the space of the
// hierarchy's top transform, one sub-mesh per renderer and material. Each renderer then draws its sub-meshes of
// the combined mesh under the top transform. Runs after the occlusion bake, which reads the renderers' own meshes.
void CombineStaticBatches(const std::vector<ContentAsset*>& assets, ContentBuildContext& context);
