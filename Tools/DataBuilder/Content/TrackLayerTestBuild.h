#pragma once

#include <string>
#include <vector>

struct ContentAsset;
class ContentBuildContext;

// Once the resource table is filled: every track layer is built on a live copy of the piece made from its
// reference, by the piece's own authoring build for the layer's kind (base meshes, decorations, lane items),
// with the models the layer's preview themes hold in this build. What the views cannot take, and what the
// layer's records and the models and collisions they took refuse in their own checks, is refused at the layer.
// Each dynamic piece is then joined between copies of a fixed piece and refused where its path does not meet them
// once they have eased it onto their poses (TrackPieceJoins.h).
// The copies go again; the built data is not touched. Without a resource table there is nothing to load from and
// nothing is built.
void TestBuildTrackLayers(const std::vector<ContentAsset*>& assets, ContentBuildContext& context,
                          const std::vector<std::string>& themes);
