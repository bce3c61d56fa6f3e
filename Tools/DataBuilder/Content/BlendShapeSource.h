#pragma once

#include <cstdint>
#include <utility>
#include <vector>

struct BlendShapeData;
struct ContentAsset;
class ContentBuildContext;
class TextNode;

// A mesh source's "blendShapes": named channels, each a list of frames of a full weight (above zero, rising from
// frame to frame) and the offsets by which the frame moves the vertices of parts of the mesh:
//   blendShapes:
//     - name: Stretch
//       frames:
//         - weight: 100
//           moves: [{part: 1, vertex: {y: 0.3}, normal: {x: 0.1}, tangent: {z: 0.1}}]
// A move's "part" indexes the parts the source lists; every vertex of that part takes the move's offsets.
// `parts` holds each part's vertex range (first, count). False with the errors at their places in the source.
bool ReadBlendShapeSource(const ContentAsset& asset, ContentBuildContext& context, const TextNode& node,
                          const std::vector<std::pair<uint32_t, uint32_t>>& parts, BlendShapeData& out);
