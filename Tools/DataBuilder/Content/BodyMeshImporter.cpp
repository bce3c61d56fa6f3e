/*
 * Builds a Mesh from a YAML source in one pass over a single reader object. The rig comes first,
 * because bone names, places and texture regions are looked up in it; then the bone list or the
 * one rigid bone, then the parts, which append vertices to a shared geometry, and then the blend
 * shapes, which need the vertex range of each part. The importer runs this pass twice: Describe
 * runs it without a mesh, to report errors and bring the rig's text into the content hash, and
 * Fill runs it again with the mesh to write.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Animation/AnimationBindingCache.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Serialize/TextNode.h"
#include "Tools/DataBuilder/Content/BlendShapeSource.h"
#include "Tools/DataBuilder/Content/ContentAsset.h"
#include "Tools/DataBuilder/Content/ContentImporter.h"
#include "Tools/DataBuilder/Content/SourceReads.h"
#include "Tools/DataBuilder/Text/YamlText.h"

// Meshes built around a rig's bones (".bodymesh"): the characters' bodies and clothing. The rig source it names
// holds the bones at rest (rotations identity) and the avatar texture's regions; the mesh lists its bones, in the
// skinned mesh's bone order, and its parts (tubes, balls and boxes placed from the bones), each textured from
// one region of the avatar texture and weighted to its bones by its vertices' distances from them. A mesh with
// "bone" in place of "bones" is rigid: it is placed on that bone (hats and heads).
namespace
{
constexpr float kBodyMeshPi = 3.14159265f;

struct RigBone
{
    // Empty for a bone at the top of the rig. Otherwise it names a bone listed earlier.
    std::string parent;
    // The offset from the parent. With no rest rotations, world places are plain sums of these
    // offsets.
    Vector3f local = Vector3f(0, 0, 0);
    // Relative to the bone's own place, not to the rig, so a child's `local` can be copied into it
    // unchanged.
    Vector3f tip = Vector3f(0, 0, 0);
    // Set by a tip in the source or by the first child. While it is false the tip stays zero and
    // the bone counts as a point.
    bool hasTip = false;
    Vector3f world = Vector3f(0, 0, 0);
};

// A rectangle in texture coordinates. Fields the rig leaves out keep these defaults, which span
// the whole 0 to 1 range.
struct Region
{
    float x = 0, y = 0, width = 1, height = 1;
};

// Growing vertex arrays that run in parallel: index i in positions, normals, uvs and weightBones
// is the same vertex, so vertices are added through Add and never to one array alone.
struct BodyMeshGeometry
{
    std::vector<Vector3f> positions, normals;
    std::vector<Vector2f> uvs;
    // The bones that may move a vertex, as indices into the reader's bone list. The weights
    // themselves are worked out later from distances.
    std::vector<std::vector<int>> weightBones;
    std::vector<int32_t> triangles;

    // Returns the new vertex's index, for use in Triangle and Quad.
    int32_t Add(const Vector3f& p, const Vector3f& n, float u, float v, const std::vector<int>& bones)
    {
        positions.push_back(p);
        normals.push_back(n);
        uvs.emplace_back(u, v);
        weightBones.push_back(bones);
        return int32_t(positions.size() - 1);
    }
    // Front faces wind so that the corners' cross product points out.
    void Triangle(int32_t a, int32_t b, int32_t c)
    {
        // The sum is not normalized, as just the sign of the dot product below matters. With
        // corners (0,0,0), (1,0,0), (0,1,0) the cross product is (0,0,1); if the three normals are
        // (0,0,-1) the dot is -3, and b and c are swapped.
        const Vector3f out = normals[size_t(a)] + normals[size_t(b)] + normals[size_t(c)];
        const Vector3f facing = Cross(positions[size_t(b)] - positions[size_t(a)], positions[size_t(c)] - positions[size_t(a)]);
        if (Dot(facing, out) < 0)
            std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
    }
    // The corners must follow each other around the quad, since it is split along a to c. Either
    // direction will do, because Triangle turns each half by its normals.
    void Quad(int32_t a, int32_t b, int32_t c, int32_t d)
    {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
};

// Holds the state of one read. The rig, bones and geometry pile up in its members and are not
// cleared, so a second read needs a new reader.
class BodyMeshReader
{
public:
    BodyMeshReader(ContentAsset& asset, ContentBuildContext& context) : m_Asset(asset), m_Context(context), m_Reads(asset) {}

    // A null mesh means check without writing. On false, the reasons have been added to the
    // context.
    bool Read(Mesh* mesh)
    {
        TextNode root;
        std::string error;
        if (!ParseYamlText(m_Asset.bytes, m_Asset.sourceName, root, error))
        {
            m_Context.AddErrors({error});
            return false;
        }
        if (!root.IsMapping())
            return Fail(&root, "a body mesh source is a mapping (rig, bones or bone, parts, blendShapes)");
        for (const TextNode::Entry* entry : UnknownTextKeys(root, {"rig", "bones", "bone", "parts", "blendShapes"}))
            Fail(entry->line, entry->column, "unknown key '" + entry->key + "'");
        const TextNode* rig = root.Find("rig");
        if (rig == nullptr || !rig->IsScalar())
            return Fail(&root, "a body mesh names its \"rig\"");
        if (!ReadRig(rig->value, rig))
            return false;
        // A change in the rig alone must change this asset's hash, although the mesh source stays
        // the same.
        m_Reads.FoldInto(m_Asset);
        const TextNode* bones = root.Find("bones");
        const TextNode* bone = root.Find("bone");
        // True when both keys are present or both are missing; exactly one of them has to be
        // there.
        if ((bones == nullptr) == (bone == nullptr))
            return Fail(&root, "a body mesh lists its \"bones\" or names the one \"bone\" it is rigid on");
        if (bones != nullptr)
        {
            if (!bones->IsSequence() || bones->items.empty())
                return Fail(bones, "bones is a list of the rig's bone names");
            for (const TextNode& item : bones->items)
            {
                if (!item.IsScalar() || m_Rig.count(item.value) == 0)
                    return Fail(&item, "no bone '" + item.value + "' in the rig");
                // The position in this list is the bone index that the weights, bindposes and name
                // hashes share.
                m_Bones.push_back(item.value);
            }
        }
        else
        {
            if (!bone->IsScalar() || m_Rig.count(bone->value) == 0)
                return Fail(bone, "no bone '" + bone->value + "' in the rig");
            // From here on, a non-empty name is what marks the mesh as rigid in ReadPart and Fill.
            m_RigidBone = bone->value;
        }
        const TextNode* parts = root.Find("parts");
        if (parts == nullptr || !parts->IsSequence() || parts->items.empty())
            return Fail(&root, "parts is a list of tubes, balls and boxes");
        // ReadPart's result is ignored in the loop, so that one run reports errors from several
        // parts. Comparing the error count afterwards tells whether one of them failed.
        const size_t errors = m_Context.GetErrors().size();
        std::vector<std::pair<uint32_t, uint32_t>> partVertices;
        for (const TextNode& part : parts->items)
        {
            // The range is what the part adds to the geometry. A first tube with the default 10
            // sides and 5 rings adds 5 * 11 ring vertices and 2 * 12 for its ends, giving (0, 79);
            // a box after it gives (79, 24).
            const uint32_t first = uint32_t(m_Geometry.positions.size());
            ReadPart(part);
            partVertices.emplace_back(first, uint32_t(m_Geometry.positions.size()) - first);
        }
        if (m_Context.GetErrors().size() != errors)
            return false;
        // Left until the parts are known to be sound, because a failed part adds no vertices and
        // its range would be empty.
        if (const TextNode* shapes = root.Find("blendShapes");
            shapes != nullptr && !ReadBlendShapeSource(m_Asset, m_Context, *shapes, partVertices, m_Shapes))
            return false;
        if (mesh != nullptr)
            Fill(*mesh);
        return true;
    }

private:
    // Returns false in every case, so a caller can report and leave in one statement.
    bool Fail(const TextNode* at, const std::string& message)
    {
        m_Context.Error(m_Asset, at, message);
        return false;
    }
    bool Fail(int32_t line, int32_t column, const std::string& message)
    {
        m_Context.Error(m_Asset, line, column, message);
        return false;
    }

    // The whole text has to be a number: "12cm" stops strtof at the "c" and fails. Empty text
    // needs its own test, because there strtof stops right at the terminator. `out` is written
    // even on failure, so callers must not use it then.
    bool Number(const TextNode& node, float& out)
    {
        char* end = nullptr;
        out = node.IsScalar() ? std::strtof(node.value.c_str(), &end) : 0.0f;
        if (!node.IsScalar() || node.value.empty() || end == nullptr || *end != '\0')
            return Fail(&node, "a number");
        return true;
    }

    // Components left out are zero. Keys in `extra` are passed over for the caller to read itself;
    // other unknown keys fail.
    bool Vector(const TextNode& node, Vector3f& out, std::initializer_list<const char*> extra = {})
    {
        if (!node.IsMapping())
            return Fail(&node, "a vector is a mapping of x, y and z");
        out = Vector3f(0, 0, 0);
        for (const TextNode::Entry& entry : node.entries)
        {
            float* component = entry.key == "x" ? &out.x : entry.key == "y" ? &out.y : entry.key == "z" ? &out.z : nullptr;
            if (component == nullptr)
            {
                if (std::find_if(extra.begin(), extra.end(), [&](const char* key) { return entry.key == key; }) == extra.end())
                    return Fail(entry.line, entry.column, "unknown key '" + entry.key + "'");
                continue;
            }
            if (!Number(entry.value, *component))
                return false;
        }
        return true;
    }

    // Fills m_Rig and m_Regions. Parents have to be listed before their children, which rules out
    // cycles and lets the world places be summed in a single pass.
    bool ReadRig(const std::string& path, const TextNode* at)
    {
        TextNode rig;
        std::string error;
        const ContentSourceReads::Outcome outcome = m_Reads.Read(path, rig, error);
        if (outcome == ContentSourceReads::kUnreadable)
            return Fail(at, error);
        if (outcome == ContentSourceReads::kMalformed)
        {
            // The message is added as it is, without the mesh source's place that Fail would
            // attach.
            m_Context.AddErrors({error});
            return false;
        }
        const TextNode* bones = rig.IsMapping() ? rig.Find("bones") : nullptr;
        const TextNode* regions = rig.IsMapping() ? rig.Find("regions") : nullptr;
        if (bones == nullptr || !bones->IsSequence() || regions == nullptr || !regions->IsMapping())
            return Fail(at, "the rig '" + path + "' lists its \"bones\" and its \"regions\"");
        // m_Rig iterates by name, so the source's order is kept here; the first child of a bone is
        // decided by it.
        std::vector<std::string> order;
        for (const TextNode& item : bones->items)
        {
            const TextNode* name = item.IsMapping() ? item.Find("name") : nullptr;
            if (name == nullptr || !name->IsScalar() || m_Rig.count(name->value) != 0)
                return Fail(at, "the rig '" + path + "' has a bone without a name of its own");
            RigBone bone;
            if (const TextNode* parent = item.Find("parent"))
            {
                bone.parent = parent->value;
                if (m_Rig.count(bone.parent) == 0)
                    return Fail(at, "the rig '" + path + "' names the parent '" + bone.parent + "' before it");
            }
            // A bone without a position sits on its parent.
            if (const TextNode* position = item.Find("position"); position && !Vector(*position, bone.local))
                return false;
            if (const TextNode* tip = item.Find("tip"))
            {
                if (!Vector(*tip, bone.tip))
                    return false;
                bone.hasTip = true;
            }
            // The parent's world place is final by now. A parent at (0, 1, 0) and a local offset
            // of (0, 0.5, 0) give (0, 1.5, 0).
            bone.world = bone.local + (bone.parent.empty() ? Vector3f(0, 0, 0) : m_Rig[bone.parent].world);
            m_Rig[name->value] = bone;
            order.push_back(name->value);
        }
        // A bone reaches to its tip, else to its first child.
        for (const std::string& name : order)
        {
            RigBone& bone = m_Rig[name];
            // Once the parent has a tip, later children leave it alone. With children at (0, 0.5,
            // 0) and then (0.2, 0, 0), the parent reaches to (0, 0.5, 0).
            if (!bone.parent.empty() && !m_Rig[bone.parent].hasTip)
            {
                m_Rig[bone.parent].tip = bone.local;
                m_Rig[bone.parent].hasTip = true;
            }
        }
        for (const TextNode::Entry& entry : regions->entries)
        {
            Region region;
            if (!entry.value.IsMapping())
                return Fail(&entry.value, "a region is a mapping of x, y, width and height");
            for (const TextNode::Entry& field : entry.value.entries)
            {
                float* value = field.key == "x" ? &region.x : field.key == "y" ? &region.y : field.key == "width" ? &region.width
                               : field.key == "height" ? &region.height : nullptr;
                if (value == nullptr)
                    return Fail(field.line, field.column, "unknown key '" + field.key + "'");
                if (!Number(field.value, *value))
                    return false;
            }
            m_Regions[entry.key] = region;
        }
        return true;
    }

    // A place on the rig: a bone's rest place and an offset from it.
    bool Point(const TextNode* node, const TextNode& part, const char* key, Vector3f& out)
    {
        if (node == nullptr)
            return Fail(&part, std::string("the part has no \"") + key + "\"");
        // "bone" is let through as an extra key, since it stands in the same mapping as x, y and
        // z.
        Vector3f offset;
        if (!Vector(*node, offset, {"bone"}))
            return false;
        const TextNode* bone = node->Find("bone");
        if (bone == nullptr || m_Rig.count(bone->value) == 0)
            return Fail(node, std::string("a place names a bone of the rig"));
        // The result is in rig space for rigid meshes too; Fill moves those onto their bone. A
        // bone at (0, 1, 0) with y: 0.2 gives (0, 1.2, 0).
        out = m_Rig[bone->value].world + offset;
        return true;
    }

    // Values are read and checked before a shape is built, so a part that fails leaves the
    // geometry as it was.
    bool ReadPart(const TextNode& part)
    {
        if (!part.IsMapping())
            return Fail(&part, "a part is a mapping");
        // The key list is common to the three shapes: a key that the chosen shape does not use,
        // such as "radius" on a box, is accepted and ignored.
        for (const TextNode::Entry* entry : UnknownTextKeys(part, {"shape", "region", "weights", "from", "to", "at", "radius",
                                                                  "radius2", "size", "sides", "rings", "face", "upper"}))
            return Fail(entry->line, entry->column, "unknown key '" + entry->key + "'");
        const TextNode* shape = part.Find("shape");
        const TextNode* regionName = part.Find("region");
        if (shape == nullptr || !shape->IsScalar())
            return Fail(&part, "a part names its \"shape\" (tube, ball or box)");
        if (regionName == nullptr || m_Regions.count(regionName->value) == 0)
            return Fail(regionName ? regionName : &part, "a part names a \"region\" of the rig");
        const Region region = m_Regions[regionName->value];
        // Indices into m_Bones. A part that names no weights may be moved by any bone of the mesh;
        // on a rigid mesh m_Bones is empty, and so is this.
        std::vector<int> weights;
        if (const TextNode* names = part.Find("weights"))
        {
            if (!m_RigidBone.empty())
                return Fail(names, "a rigid mesh has no weights");
            for (const TextNode& item : names->items)
            {
                const auto found = std::find(m_Bones.begin(), m_Bones.end(), item.value);
                if (found == m_Bones.end())
                    return Fail(&item, "no bone '" + item.value + "' in the mesh's bones");
                weights.push_back(int(found - m_Bones.begin()));
            }
        }
        else
            for (size_t i = 0; i < m_Bones.size(); ++i)
                weights.push_back(int(i));
        // Read as floats and cut to whole numbers when the shape is built, so 10.7 sides become
        // 10.
        float sides = 10, rings = 5;
        if (const TextNode* node = part.Find("sides"); node && !Number(*node, sides))
            return false;
        if (const TextNode* node = part.Find("rings"); node && !Number(*node, rings))
            return false;
        // The lower limits keep later divisions sound: Tube divides by rings - 1, and Ball by
        // sides / 2 when it has a face, which is 1 for 3 sides.
        if (sides < 3 || sides > 64 || rings < 2 || rings > 64)
            return Fail(&part, "sides run from 3 to 64, rings from 2 to 64");
        if (shape->value == "tube")
        {
            Vector3f from, to;
            // A negative radius2 stands for "not given" and makes the tube as wide at its end as
            // at its start.
            float radius = 0, radius2 = -1;
            if (!Point(part.Find("from"), part, "from", from) || !Point(part.Find("to"), part, "to", to))
                return false;
            if (const TextNode* node = part.Find("radius"); !node || !Number(*node, radius))
                return node ? false : Fail(&part, "a tube has a \"radius\"");
            if (const TextNode* node = part.Find("radius2"); node && !Number(*node, radius2))
                return false;
            Tube(from, to, radius, radius2 < 0 ? radius : radius2, int(sides), int(rings), region, weights);
        }
        else if (shape->value == "ball" || shape->value == "box")
        {
            Vector3f at, size;
            if (!Point(part.Find("at"), part, "at", at))
                return false;
            const TextNode* sizeNode = part.Find("size");
            if (sizeNode == nullptr || !Vector(*sizeNode, size))
                return sizeNode ? false : Fail(&part, "a ball or box has a \"size\" (its half extents)");
            if (shape->value == "ball")
            {
                // Just the exact text "true" turns the face on; other values count as off.
                const TextNode* face = part.Find("face");
                float upper = 1;
                if (const TextNode* node = part.Find("upper"); node && (!Number(*node, upper) || upper <= 0 || upper > 1))
                    return Fail(node, "upper is the share of the ball kept from its top, over 0 and at most 1");
                Ball(at, size, upper, int(sides), int(rings), region, face != nullptr && face->value == "true", weights);
            }
            else
                Box(at, size, region, weights);
        }
        else
            return Fail(shape, "no shape '" + shape->value + "' (tube, ball or box)");
        return true;
    }

    // Kept a little inside the region, so filtering never reaches the picture beside it.
    static Vector2f InRegion(const Region& region, float u, float v)
    {
        // For a region at x 0.5 with width 0.25, u = 0 lands on 0.505 and u = 1 on 0.745.
        return Vector2f(region.x + (0.02f + 0.96f * u) * region.width, region.y + (0.02f + 0.96f * v) * region.height);
    }

    // Builds the wall as rings of vertices from `from` to `to`, then two flat ends with vertices
    // of their own. The radius runs evenly from r0 to r1.
    void Tube(const Vector3f& from, const Vector3f& to, float r0, float r1, int sides, int rings, const Region& region,
              const std::vector<int>& weights)
    {
        // When both ends are the same place there is no direction, and up is taken.
        const Vector3f axis = NormalizeSafe(to - from, Vector3f(0, 1, 0));
        // The helper must not be near parallel to the axis, or the cross product below would
        // shrink towards zero. An upright tube therefore uses z.
        const Vector3f helper = std::fabs(axis.y) < 0.9f ? Vector3f(0, 1, 0) : Vector3f(0, 0, 1);
        const Vector3f u = NormalizeSafe(Cross(helper, axis), Vector3f(1, 0, 0));
        // Axis and u are unit vectors at right angles, so v has unit length without normalizing.
        const Vector3f v = Cross(axis, u);
        // Taken before the first Add: earlier parts already fill the arrays, and the wall's
        // indices count from here.
        const int32_t first = int32_t(m_Geometry.positions.size());
        for (int r = 0; r < rings; ++r)
        {
            const float t = float(r) / float(rings - 1);
            const Vector3f centre = from + (to - from) * t;
            const float radius = r0 + (r1 - r0) * t;
            // One vertex more than there are sides. The last lies on the first but carries u = 1
            // instead of 0, so the texture does not run backwards across the seam.
            for (int s = 0; s <= sides; ++s)
            {
                const float angle = 2.0f * kBodyMeshPi * float(s) / float(sides);
                // A unit vector straight away from the axis. It serves as the normal as well, for
                // tapering tubes too.
                const Vector3f out = u * std::cos(angle) + v * std::sin(angle);
                const Vector2f uv = InRegion(region, float(s) / float(sides), t);
                m_Geometry.Add(centre + out * radius, out, uv.x, uv.y, weights);
            }
        }
        for (int r = 0; r + 1 < rings; ++r)
            for (int s = 0; s < sides; ++s)
            {
                // With 10 sides a ring has 11 vertices, so a + 1 is the next one round, a + 11 the
                // one in the next ring and a + 12 the one diagonally across.
                const int32_t a = first + r * (sides + 1) + s;
                m_Geometry.Quad(a, a + 1, a + sides + 2, a + sides + 1);
            }
        // The ends, closed with fans.
        for (int end = 0; end < 2; ++end)
        {
            const Vector3f centre = end == 0 ? from : to;
            const float radius = end == 0 ? r0 : r1;
            const Vector3f normal = end == 0 ? -axis : axis;
            const Vector2f middle = InRegion(region, 0.5f, end == 0 ? 0.0f : 1.0f);
            const int32_t hub = m_Geometry.Add(centre, normal, middle.x, middle.y, weights);
            // The rim is added again because these vertices face along the axis; sharing the
            // wall's would round off the edge in the shading.
            for (int s = 0; s <= sides; ++s)
            {
                const float angle = 2.0f * kBodyMeshPi * float(s) / float(sides);
                const Vector3f out = u * std::cos(angle) + v * std::sin(angle);
                const Vector2f uv = InRegion(region, float(s) / float(sides), end == 0 ? 0.0f : 1.0f);
                m_Geometry.Add(centre + out * radius, normal, uv.x, uv.y, weights);
            }
            // The rim starts at hub + 1. The last triangle, s = sides - 1, ends on hub + 1 +
            // sides, the doubled seam vertex.
            for (int s = 0; s < sides; ++s)
                m_Geometry.Triangle(hub, hub + 1 + s, hub + 2 + s);
        }
    }

    // A ball of half extents `size`. With "face", the front half (+z, where the character looks) shows the region
    // as a picture seen from the front, and the back half takes its plain bottom corner. "upper" keeps that share of
    // it from the top down (a cap's dome).
    void Ball(const Vector3f& at, const Vector3f& size, float upper, int sides, int rings, const Region& region, bool face,
              const std::vector<int>& weights)
    {
        // The halves share no vertices, as those on the seam between them need different texture
        // coordinates for front and back.
        for (int half = 0; half < (face ? 2 : 1); ++half)
        {
            const int32_t first = int32_t(m_Geometry.positions.size());
            // An odd number of sides is rounded down per half: 7 sides give 3 columns in front and
            // 3 behind.
            const int columns = face ? sides / 2 : sides;
            for (int r = 0; r <= rings; ++r)
            {
                // The angle from the top pole. An `upper` of 0.5 ends at pi / 2, the equator; 1
                // ends at the bottom pole.
                const float polar = kBodyMeshPi * upper * float(r) / float(rings);
                for (int s = 0; s <= columns; ++s)
                {
                    // The whole way round, or the front or back half of it.
                    const float turn = face ? (float(s) / float(columns) + float(half)) * kBodyMeshPi : 2.0f * kBodyMeshPi * float(s) / float(columns);
                    // In the front half `turn` runs from 0 to pi, where its sine, and with it z,
                    // is not negative; the back half runs from pi to 2 pi.
                    const Vector3f unit(std::sin(polar) * std::cos(turn), std::cos(polar), std::sin(polar) * std::sin(turn));
                    const Vector3f p(at.x + unit.x * size.x, at.y + unit.y * size.y, at.z + unit.z * size.z);
                    // Stretching a sphere tilts its normals the other way, so they are divided by
                    // the size where positions are multiplied. For size (1, 2, 1), the unit point
                    // (0.71, 0.71, 0) moves to (0.71, 1.41, 0) and its normal becomes (0.89, 0.45,
                    // 0).
                    const Vector3f n = NormalizeSafe(Vector3f(unit.x / size.x, unit.y / size.y, unit.z / size.z), unit);
                    Vector2f uv;
                    // The top row, r = 0, takes v = 1 and the bottom row v = 0.
                    if (!face)
                        uv = InRegion(region, float(s) / float(columns), 1.0f - float(r) / float(rings));
                    else if (half == 0)
                        uv = InRegion(region, 0.5f + 0.5f * unit.x, 0.5f + 0.5f * unit.y);
                    else
                        uv = InRegion(region, 0.02f + 0.06f * (0.5f + 0.5f * unit.x), 0.02f + 0.06f * (0.5f + 0.5f * unit.y));
                    // The poles get a full row of vertices at one place, which keeps the index
                    // arithmetic below the same for each row.
                    m_Geometry.Add(p, n, uv.x, uv.y, weights);
                }
            }
            for (int r = 0; r < rings; ++r)
                for (int s = 0; s < columns; ++s)
                {
                    const int32_t a = first + r * (columns + 1) + s;
                    // The poles' quads are triangles: skip the one of zero area.
                    if (r > 0)
                        m_Geometry.Triangle(a, a + 1, a + columns + 2);
                    // The last row shrinks to a point just when the ball is whole. With `upper`
                    // below 1 it is a real ring, so both triangles are needed; the opening under
                    // it is not closed.
                    if (r + 1 < rings || upper < 1)
                        m_Geometry.Triangle(a, a + columns + 2, a + columns + 1);
                }
        }
    }

    // Gives each of the six faces four vertices of its own, 24 in all, so that normals stay flat
    // and edges sharp.
    void Box(const Vector3f& at, const Vector3f& size, const Region& region, const std::vector<int>& weights)
    {
        for (int axis = 0; axis < 3; ++axis)
            for (int sign = -1; sign <= 1; sign += 2)
            {
                Vector3f n(0, 0, 0);
                n[axis] = float(sign);
                Vector3f a(0, 0, 0), b(0, 0, 0);
                // The two axes that span the face follow in cyclic order: for axis 1 (y), a is z
                // and b is x.
                a[(axis + 1) % 3] = 1;
                b[(axis + 2) % 3] = 1;
                int32_t corners[4];
                for (int k = 0; k < 4; ++k)
                {
                    // k = 0 to 3 gives the signs (-,-), (+,-), (+,+), (-,+), a walk around the
                    // face as Quad expects.
                    const float su = (k == 1 || k == 2) ? 1.0f : -1.0f, sv = k >= 2 ? 1.0f : -1.0f;
                    // A corner of the cube from -1 to 1, which the half extents then scale; the
                    // normal needs no scaling, as it lies along one axis.
                    Vector3f p = n + a * su + b * sv;
                    p = Vector3f(at.x + p.x * size.x, at.y + p.y * size.y, at.z + p.z * size.z);
                    const Vector2f uv = InRegion(region, 0.5f + 0.5f * su, 0.5f + 0.5f * sv);
                    corners[k] = m_Geometry.Add(p, n, uv.x, uv.y, weights);
                }
                m_Geometry.Quad(corners[0], corners[1], corners[2], corners[3]);
            }
    }

    // Distance from the bone's reach, the segment from its place to its tip.
    float BoneDistance(const std::string& name, const Vector3f& p)
    {
        const RigBone& bone = m_Rig[name];
        const Vector3f a = bone.world, ab = bone.tip;
        // The squared length, which is what the projection divides by. It is zero for a bone
        // without tip or child, and then the distance is taken to the bone's place.
        const float length = Dot(ab, ab);
        // Clamping keeps the nearest point on the segment. For a bone at the origin with tip (0,
        // 1, 0) and p = (0.3, 2, 0), t is cut from 2 to 1 and the distance is about 1.04, measured
        // from the tip.
        const float t = length > 0 ? std::clamp(Dot(p - a, ab) / length, 0.0f, 1.0f) : 0.0f;
        return Magnitude(p - (a + ab * t));
    }

    // Runs after a read without errors, so there is at least one part and the uvs array, whose
    // first element is addressed below, is not empty.
    void Fill(Mesh& mesh)
    {
        BodyMeshGeometry& g = m_Geometry;
        const uint32_t count = uint32_t(g.positions.size());
        // First, so that the vertices are laid out for skinning even on a rigid mesh with blend shapes.
        mesh.GetBlendShapeData() = m_Shapes;
        // Parts are placed in rig space. A rigid mesh is shifted so that its bone is the origin:
        // with the bone at (0, 1.5, 0), a vertex at (0, 1.7, 0) becomes (0, 0.2, 0). A skinned
        // mesh stays where it is, and its bindposes do the shift. Normals are directions and need
        // none.
        std::vector<Vector3f> positions = g.positions;
        if (!m_RigidBone.empty())
            for (Vector3f& p : positions)
                p = p - m_Rig[m_RigidBone].world;
        mesh.SetVertices(positions.data(), count);
        mesh.SetNormals(g.normals.data(), count);
        mesh.SetUv(0, &g.uvs[0].x, count);
        mesh.SetTriangles(g.triangles.data(), uint32_t(g.triangles.size()), 0);
        if (m_RigidBone.empty())
        {
            // The nearer a bone, the more it moves the vertex: 1 / d^4, the four strongest kept.
            std::vector<BoneInfluence4> influences(count);
            for (uint32_t i = 0; i < count; ++i)
            {
                std::vector<std::pair<float, int>> ranked;
                for (int bone : g.weightBones[i])
                {
                    const float d = BoneDistance(m_Bones[size_t(bone)], g.positions[i]);
                    // The added 0.0004 keeps the division finite for a vertex lying on the bone.
                    // With bones at distances 0.1 and 0.2, the strengths are about 9246 and 613,
                    // which end as weights of 0.94 and 0.06.
                    const float d2 = d * d + 0.0004f;
                    ranked.emplace_back(1.0f / (d2 * d2), bone);
                }
                std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
                // A part may name fewer than four bones, and the list must not grow to four.
                ranked.resize(std::min<size_t>(ranked.size(), 4));
                // Summed after the cut, so that the weights kept add up to 1 without the dropped
                // bones.
                float total = 0;
                for (const auto& entry : ranked)
                    total += entry.first;
                BoneInfluence4& influence = influences[i];
                for (int k = 0; k < 4; ++k)
                {
                    const bool used = size_t(k) < ranked.size();
                    // Spare slots point at bone 0 with no weight, which keeps the index valid.
                    influence.weight[k] = used ? ranked[size_t(k)].first / total : 0.0f;
                    influence.boneIndex[k] = used ? ranked[size_t(k)].second : 0;
                }
            }
            mesh.SetBoneWeights(influences.data(), count);
            std::vector<Matrix4x4f> bindposes(m_Bones.size());
            // Bones rest without rotation, so the inverse of a rest pose is just the move back by
            // its world place.
            for (size_t b = 0; b < m_Bones.size(); ++b)
                bindposes[b].SetTranslate(-m_Rig[m_Bones[b]].world);
            mesh.SetBindposes(bindposes.data(), uint32_t(bindposes.size()));
            // An animator without transforms of its own finds the bones in its skeleton by these.
            std::vector<uint32_t>& hashes = mesh.GetBoneNameHashes();
            hashes.clear();
            // Pushed in the order of m_Bones, so a hash, a bindpose and a bone index agree.
            for (const std::string& bone : m_Bones)
                hashes.push_back(AnimationCRC32(BonePath(bone).c_str()));
        }
        // Comes after SetVertices because the bounds are taken from the vertices.
        mesh.RecalculateBounds();
    }

    // The bone's path from the rig's top, as the avatar names its nodes ("Base/Top").
    std::string BonePath(const std::string& bone) const
    {
        std::string path = bone;
        // Climbs from parent to parent and puts each name in front: C under B under A gives
        // "A/B/C". It ends because ReadRig accepts just parents listed earlier.
        for (auto at = m_Rig.find(bone); at != m_Rig.end() && !at->second.parent.empty();
             at = m_Rig.find(at->second.parent))
            path = at->second.parent + "/" + path;
        return path;
    }

    ContentAsset& m_Asset;
    ContentBuildContext& m_Context;
    ContentSourceReads m_Reads;
    // By name. Lookups with [] would add an empty bone for an unknown name, so names are checked
    // with count before they get that far.
    std::map<std::string, RigBone> m_Rig;
    std::map<std::string, Region> m_Regions;
    // Empty on a rigid mesh, as m_RigidBone is on a skinned one.
    std::vector<std::string> m_Bones;
    std::string m_RigidBone;
    BodyMeshGeometry m_Geometry;
    BlendShapeData m_Shapes;
};

// Keeps no state of its own; what a read gathers lives in a BodyMeshReader made for that call.
class BodyMeshImporter : public ContentImporter
{
public:
    bool Describe(ContentAsset& asset, ContentBuildContext& context) const override
    {
        // The mesh object is listed before the source is read, so the asset has its one object
        // even when the read fails. Fill relies on it being the first.
        ContentObject object;
        object.classID = Mesh::kClassID;
        object.name = asset.Stem();
        asset.objects.push_back(std::move(object));
        return BodyMeshReader(asset, context).Read(nullptr);
    }

    bool Create(ContentAsset& asset, ContentBuildContext& context) const override
    {
        return CreateSingleNamedObject(asset, context);
    }

    bool Fill(ContentAsset& asset, ContentBuildContext& context) const override
    {
        // The hash already holds the rig's text from Describe; reading it again must not fold it twice.
        const std::string hash = asset.contentHash;
        // The cast holds because Describe gave the object the Mesh class. The object must already
        // exist, so Create has to come before.
        const bool sound = BodyMeshReader(asset, context).Read(static_cast<Mesh*>(asset.objects.front().object));
        // Put back whether or not the read succeeded.
        asset.contentHash = hash;
        return sound;
    }
};
} // namespace

const ContentImporter& GetBodyMeshImporter()
{
    // Made on the first call and shared by later ones, which works because its methods are const
    // and it has no fields.
    static const BodyMeshImporter importer;
    return importer;
}
