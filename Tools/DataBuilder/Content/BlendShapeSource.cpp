/*
 * Turns a text description of blend shapes into flat arrays of channels, shapes, full weights and
 * vertex offsets. Reading goes down one level at a time, from channel to frame to move, and each
 * level appends to the shared output; a channel points at its run of shapes, and a shape at its
 * run of vertices. Those runs are found from array sizes, so entries must be appended in reading
 * order. The first error is reported at its node and ends the read.
 */
#include "Tools/DataBuilder/Content/BlendShapeSource.h"

#include <zlib.h>

#include <cstdlib>
#include <set>
#include <string>

#include "Runtime/Filters/Mesh/MeshTypes.h"
#include "Runtime/Serialize/TextNode.h"
#include "Tools/DataBuilder/Content/ContentImporter.h"
#include "Tools/DataBuilder/Content/SourceReads.h"

namespace
{
class BlendShapeReader
{
public:
    BlendShapeReader(const ContentAsset& asset, ContentBuildContext& context,
                     const std::vector<std::pair<uint32_t, uint32_t>>& parts)
        : m_Asset(asset), m_Context(context), m_Parts(parts)
    {
    }

    // The set of names spans the whole list, so a duplicate is caught wherever it stands. On
    // false, the output may still hold what was read before the error.
    bool Read(const TextNode& node, BlendShapeData& out)
    {
        if (!node.IsSequence() || node.items.empty())
            return Fail(&node, "blendShapes is a list of channels, each a name and its frames");
        std::set<std::string> names;
        for (const TextNode& channel : node.items)
            if (!ReadChannel(channel, names, out))
                return false;
        return true;
    }

private:
    // Returns false in every case, so a caller can report and leave in one statement.
    bool Fail(const TextNode* at, const std::string& message)
    {
        m_Context.Error(m_Asset, at, message);
        return false;
    }

    bool Number(const TextNode& node, double& out)
    {
        char* end = nullptr;
        out = node.IsScalar() ? std::strtod(node.value.c_str(), &end) : 0.0;
        // The whole text must be used up: "1.5x" stops at the x and is refused. Empty text needs
        // its own test, because strtod would stop at the terminator and it would pass as 0.
        if (!node.IsScalar() || node.value.empty() || end == nullptr || *end != '\0')
            return Fail(&node, "a number");
        return true;
    }

    // A missing node is valid and means a zero offset, and so does each component left out: a
    // mapping of only y: 2 gives (0, 2, 0).
    bool Vector(const TextNode* node, Vector3f& out)
    {
        out = Vector3f(0, 0, 0);
        if (node == nullptr)
            return true;
        if (!node->IsMapping())
            return Fail(node, "an offset is a mapping of x, y and z");
        for (const TextNode::Entry& entry : node->entries)
        {
            float* component = entry.key == "x" ? &out.x : entry.key == "y" ? &out.y : entry.key == "z" ? &out.z : nullptr;
            double value = 0;
            if (component == nullptr)
                return Fail(&entry.value, "unknown key '" + entry.key + "'");
            if (!Number(entry.value, value))
                return false;
            *component = float(value);
        }
        return true;
    }

    bool ReadChannel(const TextNode& channel, std::set<std::string>& names, BlendShapeData& out)
    {
        if (!channel.IsMapping())
            return Fail(&channel, "a blend-shape channel is a mapping of its name and frames");
        // The loop body returns, so only the first unknown key is reported.
        for (const TextNode::Entry* entry : UnknownTextKeys(channel, {"name", "frames"}))
            return Fail(&entry->value, "unknown key '" + entry->key + "'");
        const TextNode* name = channel.Find("name");
        if (name == nullptr || !name->IsScalar() || name->value.empty())
            return Fail(&channel, "a blend-shape channel has a name");
        // Animation curves find a channel by its name's hash: two of one name would hide the second.
        if (!names.insert(name->value).second)
            return Fail(name, "a second blend-shape channel named '" + name->value + "'");
        const TextNode* frames = channel.Find("frames");
        if (frames == nullptr || !frames->IsSequence() || frames->items.empty())
            return Fail(&channel, "a blend-shape channel lists its frames");
        MeshBlendShapeChannel record;
        record.name = name->value;
        record.nameHash = uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(record.name.data()), uInt(record.name.size())));
        // The run starts at the current end of the shapes. After a channel of 2 frames, the next
        // one starts at 2. The count can be set in advance because each frame that reads well adds
        // exactly one shape.
        record.frameIndex = int32_t(out.shapes.size());
        record.frameCount = int32_t(frames->items.size());
        // Starts again at zero for each channel, so weights need to rise only within their own
        // channel.
        double previous = 0;
        for (const TextNode& frame : frames->items)
            if (!ReadFrame(frame, previous, out))
                return false;
        out.channels.push_back(std::move(record));
        return true;
    }

    // The skinning blends between frames by their full weights: a weight at or below the one before has no span.
    bool ReadFrame(const TextNode& frame, double& previous, BlendShapeData& out)
    {
        if (!frame.IsMapping())
            return Fail(&frame, "a blend-shape frame is a mapping of its weight and moves");
        for (const TextNode::Entry* entry : UnknownTextKeys(frame, {"weight", "moves"}))
            return Fail(&entry->value, "unknown key '" + entry->key + "'");
        const TextNode* weight = frame.Find("weight");
        double full = 0;
        if (weight == nullptr)
            return Fail(&frame, "a blend-shape frame has its full \"weight\"");
        if (!Number(*weight, full))
            return false;
        // Written as a negated comparison so that a "nan", which strtod accepts, is refused too.
        // Weights of 50 then 100 pass; 50 then 50 does not.
        if (!(full > previous))
            return Fail(weight, "a frame's full weight is above zero and above the frame before it");
        previous = full;
        const TextNode* moves = frame.Find("moves");
        if (moves == nullptr || !moves->IsSequence() || moves->items.empty())
            return Fail(&frame, "a blend-shape frame lists the parts it moves");
        MeshBlendShape shape;
        // Marks where this frame's vertices begin. If 12 are stored now and 20 after the moves,
        // the shape covers 8 vertices from 12.
        shape.firstVertex = uint32_t(out.vertices.size());
        std::set<long> moved;
        for (const TextNode& move : moves->items)
            if (!ReadMove(move, moved, shape, out))
                return false;
        shape.vertexCount = uint32_t(out.vertices.size()) - shape.firstVertex;
        out.shapes.push_back(shape);
        // Pushed together with the shape, so a shape and its full weight share one index.
        out.fullWeights.push_back(float(full));
        return true;
    }

    // Spreads one set of offsets over all vertices of a part, so a part moves as a whole.
    bool ReadMove(const TextNode& move, std::set<long>& moved, MeshBlendShape& shape, BlendShapeData& out)
    {
        if (!move.IsMapping())
            return Fail(&move, "a move is a mapping of a part and its offsets");
        for (const TextNode::Entry* entry : UnknownTextKeys(move, {"part", "vertex", "normal", "tangent"}))
            return Fail(&entry->value, "unknown key '" + entry->key + "'");
        const TextNode* part = move.Find("part");
        char* end = nullptr;
        const long index = part != nullptr && part->IsScalar() ? std::strtol(part->value.c_str(), &end, 10) : -1;
        // With 3 parts, "0" to "2" are accepted, while "3", "-1", "2x" and empty text are refused.
        // The range test comes before the index is used on the parts.
        if (part == nullptr || end == nullptr || *end != '\0' || part->value.empty() || index < 0 ||
            size_t(index) >= m_Parts.size())
            return Fail(part != nullptr ? part : &move,
                        "a move names a part by its place in the parts, from 0 to " + std::to_string(m_Parts.size() - 1));
        // One offset per vertex and frame: a second move of the part would be added to the first unseen.
        if (!moved.insert(index).second)
            return Fail(part, "the frame moves part " + std::to_string(index) + " twice");
        BlendShapeVertex offsets;
        if (!Vector(move.Find("vertex"), offsets.vertex) || !Vector(move.Find("normal"), offsets.normal) ||
            !Vector(move.Find("tangent"), offsets.tangent))
            return false;
        // One move that names the key sets the flag for the whole frame, even if its offset is
        // zero; later moves without the key do not clear it.
        shape.hasNormals = shape.hasNormals || move.Find("normal") != nullptr;
        shape.hasTangents = shape.hasTangents || move.Find("tangent") != nullptr;
        // Each part is a first vertex and a count: (8, 4) writes offsets for vertices 8 to 11.
        const auto [first, count] = m_Parts[size_t(index)];
        for (uint32_t v = first; v < first + count; ++v)
        {
            offsets.index = v;
            out.vertices.push_back(offsets);
        }
        return true;
    }

    // These are references, so the asset, context and parts must outlive the reader.
    const ContentAsset& m_Asset;
    ContentBuildContext& m_Context;
    const std::vector<std::pair<uint32_t, uint32_t>>& m_Parts;
};
} // namespace

bool ReadBlendShapeSource(const ContentAsset& asset, ContentBuildContext& context, const TextNode& node,
                          const std::vector<std::pair<uint32_t, uint32_t>>& parts, BlendShapeData& out)
{
    // Cleared first because the reader only appends and takes its start indices from the current
    // sizes.
    out.Clear();
    return BlendShapeReader(asset, context, parts).Read(node, out);
}
