/*
 * Turns the text of a clip set into a document of AnimationClip objects and leaves the making of
 * those objects to the object source importer. ClipSetReader checks the text and fills a
 * ClipSetSource; ClipSetDocument walks its sets and their moves, and ClipSetClip writes one clip
 * for each pair, asking ClipSetValue for a bone's pose at a key. The importer has no state of its
 * own: Describe stores the document in the asset, so it has to run before Create and Fill, which
 * work from that asset.
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Runtime/Math/QuaternionMath.h"
#include "Runtime/Serialize/TextNode.h"
#include "Tools/DataBuilder/Content/ContentAsset.h"
#include "Tools/DataBuilder/Content/ContentImporter.h"
#include "Tools/DataBuilder/Text/YamlText.h"

// A ".clipset" source becomes the legacy clips of a rig, one for every "{Set}_{Move}" its sets ask for. The source
// names the rig's bones with their rest pose ("rest"), poses that move some of them ("poses"), moves keyed over
// time by pose ("moves") and sets, each a base pose under its moves and the moves it plays ("sets"), a move given
// as {clip: move} playing under another clip name. A bone a key
// leaves alone takes its set's pose, else its rest; every clip keys every rest bone's position and rotation, so a
// clip never leaves a bone where the one before put it. Rotations are Euler angles in degrees.
namespace
{
// The flags tell a value that was given from one left at zero, so a pose can move a bone and leave
// its rotation to the pose beneath. For the rest pose they are not consulted: what it omits is
// zero.
struct ClipSetChannel
{
    bool hasPosition = false;
    bool hasRotation = false;
    Vector3f position = Vector3f::zero;
    Vector3f rotation = Vector3f::zero;
};
using ClipSetPose = std::map<std::string, ClipSetChannel>;

// An empty pose name, or "rest" when no pose is declared under that name, overrides nothing, so
// the key shows the set's pose where there is one and the rest elsewhere.
struct ClipSetKey
{
    float time = 0;
    std::string pose;
};

struct ClipSetMove
{
    int32_t wrap = 1;
    std::vector<ClipSetKey> keys;
};

// The maps sort by name, so the bones are also kept as a list: it holds the order of the rest
// mapping, which is the order the curves are written in.
struct ClipSetSource
{
    float sampleRate = 30;
    std::vector<std::string> bones;
    ClipSetPose rest;
    std::map<std::string, ClipSetPose> poses;
    std::map<std::string, ClipSetMove> moves;
    // Set name, its pose ("" for the rest) and its clips (the name after the set's, the move), in source order.
    std::vector<std::pair<std::string, std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>> sets;
};

// Reading goes on after most errors, so one build reports as many as it can; m_Failed remembers
// them and makes Read return false, and what was gathered by then must not be used.
class ClipSetReader
{
public:
    ClipSetReader(const ContentAsset& asset, ContentBuildContext& context) : m_Asset(asset), m_Context(context) {}

    bool Read(ClipSetSource& out)
    {
        TextNode root;
        std::string error;
        if (!ParseYamlText(m_Asset.bytes, m_Asset.sourceName, root, error))
        {
            m_Context.AddErrors({error});
            return false;
        }
        if (!root.IsMapping())
            return Fail(root, "a clip set is a mapping (sampleRate, rest, poses, moves, sets)");
        // Names are checked against what has been read so far, so the order of the sections
        // matters: 'rest' before 'poses', 'poses' before 'moves' and 'sets', and 'moves' before
        // 'sets'. A pose read before the rest would have its bones refused as unknown.
        for (const TextNode::Entry& entry : root.entries)
        {
            if (entry.key == "sampleRate")
                Number(entry.value, out.sampleRate);
            else if (entry.key == "rest")
                ReadRest(entry.value, out);
            else if (entry.key == "poses")
                ReadPoses(entry.value, out);
            else if (entry.key == "moves")
                ReadMoves(entry.value, out);
            else if (entry.key == "sets")
                ReadSets(entry.value, out);
            else
                m_Context.Error(m_Asset, entry.line, entry.column, "unknown key '" + entry.key + "'");
        }
        // Skipped after an earlier failure, since a broken 'rest' would otherwise be reported a
        // second time as a missing one.
        if (!m_Failed && out.bones.empty())
            Fail(root, "a clip set names its bones under 'rest'");
        if (!m_Failed && out.sets.empty())
            Fail(root, "a clip set has at least one set");
        // Needs no such guard: a rate that did not parse leaves the default 30, which passes. 0 is
        // refused and 240 is accepted.
        if (!(out.sampleRate > 0 && out.sampleRate <= 240))
            Fail(root, "the sample rate is above 0 and at most 240");
        return !m_Failed;
    }

private:
    // Returns false so that a caller can report and leave in one statement, or use it as the last
    // operand of a condition as KnownPose does.
    bool Fail(const TextNode& at, const std::string& message)
    {
        m_Context.Error(m_Asset, &at, message);
        m_Failed = true;
        return false;
    }

    // Accepts a scalar only when strtof consumes the whole text: "1.5s" stops at the 's' and is
    // refused, as are "inf", "nan" and a value too large for a float. On failure 'out' keeps what
    // it held, which is how defaults survive.
    bool Number(const TextNode& node, float& out)
    {
        char* end = nullptr;
        const std::string& text = node.value;
        // 'end' stays null when strtof is not called, and the test below relies on that to refuse
        // an empty text, a list or a mapping.
        const float value = node.IsScalar() && !text.empty() ? std::strtof(text.c_str(), &end) : NAN;
        if (end == nullptr || *end != '\0' || !std::isfinite(value))
            return Fail(node, "'" + text + "' is not a number");
        out = value;
        return true;
    }

    // Axes that are not given keep their value, so {y: 90} over a zero vector gives (0, 90, 0).
    void Vector(const TextNode& node, Vector3f& out)
    {
        if (!node.IsMapping())
        {
            Fail(node, "a vector is a mapping of x, y and z");
            return;
        }
        for (const TextNode::Entry& entry : node.entries)
        {
            const int axis = entry.key == "x" ? 0 : entry.key == "y" ? 1 : entry.key == "z" ? 2 : -1;
            if (axis < 0)
                m_Context.Error(m_Asset, entry.line, entry.column, "unknown axis '" + entry.key + "'"), m_Failed = true;
            else
                Number(entry.value, out[axis]);
        }
    }

    // With 'rest' true the mapping defines the bones, so no name is checked and 'source' is not
    // consulted; otherwise a bone the rest pose lacks is an error and is left out.
    ClipSetPose Pose(const TextNode& node, const ClipSetSource& source, bool rest)
    {
        ClipSetPose pose;
        if (!node.IsMapping())
        {
            Fail(node, "a pose is a mapping of bone paths");
            return pose;
        }
        for (const TextNode::Entry& bone : node.entries)
        {
            if (!rest && source.rest.count(bone.key) == 0)
            {
                m_Context.Error(m_Asset, bone.line, bone.column, "'" + bone.key + "' is not a bone of the rest pose");
                m_Failed = true;
                continue;
            }
            // The entry is made before the value is looked at, so a bone written with no value
            // still exists. In the rest pose that declares a bone at zero position and rotation,
            // which ClipSetValue must be able to find.
            ClipSetChannel& channel = pose[bone.key];
            if (bone.value.IsNull())
                continue;
            if (!bone.value.IsMapping())
            {
                Fail(bone.value, "a bone's pose is a mapping (position, rotation)");
                continue;
            }
            for (const TextNode::Entry& entry : bone.value.entries)
            {
                if (entry.key == "position")
                    channel.hasPosition = true, Vector(entry.value, channel.position);
                else if (entry.key == "rotation")
                    channel.hasRotation = true, Vector(entry.value, channel.rotation);
                else
                    m_Context.Error(m_Asset, entry.line, entry.column, "unknown key '" + entry.key + "'"), m_Failed = true;
            }
        }
        return pose;
    }

    // Fills the map and the list from the same mapping, so each name in 'bones' has an entry in
    // 'rest'; ClipSetValue looks bones up with at() and would throw without that.
    void ReadRest(const TextNode& node, ClipSetSource& out)
    {
        out.rest = Pose(node, out, true);
        if (node.IsMapping())
            for (const TextNode::Entry& bone : node.entries)
                out.bones.push_back(bone.key);
    }

    void ReadPoses(const TextNode& node, ClipSetSource& out)
    {
        if (!node.IsMapping())
        {
            Fail(node, "'poses' is a mapping of pose names");
            return;
        }
        // A pose with errors is stored all the same, so keys and sets that name it do not add an
        // error about an unknown pose.
        for (const TextNode::Entry& entry : node.entries)
            out.poses[entry.key] = Pose(entry.value, out, false);
    }

    // The empty name and "rest" pass without being declared under 'poses'.
    bool KnownPose(const TextNode& at, const std::string& name, const ClipSetSource& source)
    {
        return name.empty() || name == "rest" || source.poses.count(name) != 0 ||
               Fail(at, "no pose named '" + name + "'");
    }

    void ReadMoves(const TextNode& node, ClipSetSource& out)
    {
        if (!node.IsMapping())
        {
            Fail(node, "'moves' is a mapping of move names");
            return;
        }
        for (const TextNode::Entry& entry : node.entries)
        {
            ClipSetMove move;
            const TextNode* keys = entry.value.IsMapping() ? entry.value.Find("keys") : nullptr;
            // A non-empty list is required here, so a stored move was written with at least one
            // key; a move refused here is not stored, and a set that names it reports that too.
            if (keys == nullptr || !keys->IsSequence() || keys->items.empty())
            {
                Fail(entry.value, "a move is a mapping with 'keys', a list of [time, pose]");
                continue;
            }
            // The value is known to be a mapping by now, because 'keys' was found in it. Without a
            // 'wrap' the move keeps the default 1, the same as Once.
            if (const TextNode* wrap = entry.value.Find("wrap"))
            {
                static const std::map<std::string, int32_t> kWraps = {{"Once", 1}, {"Loop", 2}, {"PingPong", 4},
                                                                       {"ClampForever", 8}};
                const auto found = kWraps.find(wrap->value);
                if (found == kWraps.end())
                    Fail(*wrap, "the wrap is Once, Loop, PingPong or ClampForever");
                else
                    move.wrap = found->second;
            }
            for (const TextNode::Entry& key : entry.value.entries)
                if (key.key != "keys" && key.key != "wrap")
                    m_Context.Error(m_Asset, key.line, key.column, "unknown key '" + key.key + "'"), m_Failed = true;
            for (const TextNode& item : keys->items)
            {
                ClipSetKey key;
                // The size is tested before the items are indexed, and the time is parsed as part
                // of the condition, so a key with a bad time is dropped and the next one is
                // compared with the last key kept.
                if (!item.IsSequence() || item.items.size() != 2 || !Number(item.items[0], key.time))
                {
                    Fail(item, "a key is [time, pose]");
                    continue;
                }
                key.pose = item.items[1].value;
                // Times must strictly rise: 0, 0.5, 0.5 fails at the third key, as two keys at one
                // time would leave the value there ambiguous.
                if (!move.keys.empty() && !(key.time > move.keys.back().time))
                    Fail(item, "key times rise");
                if (key.time < 0)
                    Fail(item, "key times start at 0 or later");
                KnownPose(item.items[1], key.pose, out);
                move.keys.push_back(key);
            }
            out.moves[entry.key] = move;
        }
    }

    void ReadSets(const TextNode& node, ClipSetSource& out)
    {
        if (!node.IsMapping())
        {
            Fail(node, "'sets' is a mapping of set names");
            return;
        }
        for (const TextNode::Entry& entry : node.entries)
        {
            std::string pose;
            std::vector<std::pair<std::string, std::string>> moves;
            const TextNode* list = entry.value.IsMapping() ? entry.value.Find("moves") : nullptr;
            if (list == nullptr || !list->IsSequence())
            {
                Fail(entry.value, "a set is a mapping with 'moves', a list of move names");
                continue;
            }
            // The pose is taken before the moves are walked and stored once for the set, so it
            // applies to all of the set's moves wherever 'pose' stands in the mapping.
            for (const TextNode::Entry& key : entry.value.entries)
                if (key.key == "pose")
                    pose = key.value.value, KnownPose(key.value, pose, out);
                else if (key.key != "moves")
                    m_Context.Error(m_Asset, key.line, key.column, "unknown key '" + key.key + "'"), m_Failed = true;
            for (const TextNode& item : list->items)
            {
                // In a set "Hero", the item {Run: Jog} makes the clip "Hero_Run" from the move
                // "Jog", while a plain "Jog" makes "Hero_Jog". A mapping of two or more entries is
                // not a renaming and fails the scalar test below.
                const bool renamed = item.IsMapping() && item.entries.size() == 1;
                const TextNode& move = renamed ? item.entries.front().value : item;
                if (!move.IsScalar())
                    Fail(item, "a set's move is a move name or {clip name: move name}");
                else if (out.moves.count(move.value) == 0)
                    Fail(move, "no move named '" + move.value + "'");
                // Added even when the move is unknown; that failure makes Read return false, so
                // the at() lookup in ClipSetDocument does not meet the name.
                moves.push_back({renamed ? item.entries.front().key : move.value, move.value});
            }
            out.sets.push_back({entry.key, {pose, moves}});
        }
    }

    // Both are references, so the asset and the context must outlive the reader.
    const ContentAsset& m_Asset;
    ContentBuildContext& m_Context;
    bool m_Failed = false;
};

// Writes six significant digits. Magnitudes below 1e-7 become a plain "0", so rounding residue
// from the trigonometry, such as -4.37e-08, and negative zero do not reach the document.
std::string ClipSetNumber(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", double(std::fabs(value) < 1e-7f ? 0.0f : value));
    return text;
}

void ClipSetVector(TextNode& node, std::initializer_list<std::pair<const char*, float>> values)
{
    for (const auto& [name, value] : values)
        node.Add(name) = TextNode::MakeScalar(ClipSetNumber(value));
}

// Null when no pose has that name or the pose leaves the bone alone. The pointer leads into
// 'source', which must stay unchanged while it is used.
const ClipSetChannel* ClipSetFind(const ClipSetSource& source, const std::string& pose, const std::string& bone)
{
    const auto found = source.poses.find(pose);
    if (found == source.poses.end())
        return nullptr;
    const auto channel = found->second.find(bone);
    return channel != found->second.end() ? &channel->second : nullptr;
}

// The bone's position and rotation at a key: the key's pose, else the set's pose, else the rest.
void ClipSetValue(const ClipSetSource& source, const std::string& setPose, const std::string& keyPose,
                  const std::string& bone, Vector3f& position, Vector3f& rotation)
{
    const ClipSetChannel& rest = source.rest.at(bone);
    position = rest.position;
    rotation = rest.rotation;
    // The key's pose comes last so that it wins, separately for position and rotation. With a rest
    // position y of 1, a set pose giving only rotation x 20 and a key pose giving only position y
    // 0.8, the bone gets y 0.8 and rotation x 20.
    for (const std::string* name : {&setPose, &keyPose})
        if (const ClipSetChannel* channel = ClipSetFind(source, *name, bone))
        {
            if (channel->hasPosition)
                position = channel->position;
            if (channel->hasRotation)
                rotation = channel->rotation;
        }
}

// Writes a position curve and a rotation curve for each bone with a key in both for each key of
// the move: 10 bones and 3 keys give 20 curves of 3 keys.
TextNode ClipSetClip(const ClipSetSource& source, const std::string& name, const std::string& setPose,
                     const ClipSetMove& move)
{
    TextNode clip;
    clip.Add("class") = TextNode::MakeScalar("AnimationClip");
    clip.Add("name") = TextNode::MakeScalar(name);
    // Added after the class and the name, because the reference is used to the end and another key
    // added to 'clip' could invalidate it.
    TextNode& fields = clip.Add("fields");
    fields.Add("m_AnimationType") = TextNode::MakeScalar("1");
    fields.Add("m_SampleRate") = TextNode::MakeScalar(ClipSetNumber(source.sampleRate));
    fields.Add("m_WrapMode") = TextNode::MakeScalar(std::to_string(move.wrap));
    // Built apart and added last: a reference into a mapping's entries does not survive the next key added.
    TextNode positions, rotations;
    for (const std::string& bone : source.bones)
    {
        TextNode& positionCurve = positions.Append();
        positionCurve.Add("path") = TextNode::MakeScalar(bone);
        // The path is added first for the same reason: the key list's reference stays in use
        // through the loop over the keys, and nothing more is added to the curve's own mapping.
        TextNode& positionKeys = positionCurve.Add("curve").Add("m_Curve");
        TextNode& rotationCurve = rotations.Append();
        rotationCurve.Add("path") = TextNode::MakeScalar(bone);
        TextNode& rotationKeys = rotationCurve.Add("curve").Add("m_Curve");
        // Starts again at the identity for each bone, so a first key ends up with w of 0 or more.
        // A quaternion and its negation are the same rotation, but interpolating between opposite
        // signs goes the long way round: keys at 0 and 350 degrees about y turn back by 10 instead
        // of forward by 350.
        Quaternionf previous(0, 0, 0, 1);
        for (const ClipSetKey& key : move.keys)
        {
            Vector3f position, rotation;
            ClipSetValue(source, setPose, key.pose, bone, position, rotation);
            TextNode& p = positionKeys.Append();
            p.Add("time") = TextNode::MakeScalar(ClipSetNumber(key.time));
            ClipSetVector(p.Add("value"), {{"x", position.x}, {"y", position.y}, {"z", position.z}});
            constexpr float kRadians = 3.14159265358979f / 180.0f;
            Quaternionf q = EulerToQuaternion(rotation * kRadians);
            // Neighbouring keys in one hemisphere, so the curve turns the short way.
            if (Dot(q, previous) < 0)
                q = Quaternionf(-q.x, -q.y, -q.z, -q.w);
            // Keeps the sign already corrected, so each key is matched to its neighbour as written
            // and not as computed.
            previous = q;
            TextNode& r = rotationKeys.Append();
            r.Add("time") = TextNode::MakeScalar(ClipSetNumber(key.time));
            ClipSetVector(r.Add("value"), {{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}});
        }
    }
    fields.Add("m_PositionCurves") = std::move(positions);
    fields.Add("m_RotationCurves") = std::move(rotations);
    return clip;
}

// The object source the clip set stands for: one clip per set and move, in source order.
bool ClipSetDocument(const ContentAsset& asset, ContentBuildContext& context, TextNode& document)
{
    ClipSetSource source;
    if (!ClipSetReader(asset, context).Read(source))
        return false;
    // Starts from an empty node, so nothing the asset's document held before is mixed with the
    // clips.
    document = TextNode();
    TextNode& objects = document.Add("objects");
    // Shared by all sets, because different pairs can join into one name: set "A" with clip "B_C"
    // and set "A_B" with clip "C" both give "A_B_C".
    std::set<std::string> names;
    for (const auto& [set, entry] : source.sets)
        for (const auto& [clip, move] : entry.second)
        {
            const std::string name = set + "_" + clip;
            if (!names.insert(name).second)
            {
                // The parsed source keeps no positions for its sets, so the message points at the
                // start of the file.
                context.Error(asset, 1, 1, "the clip '" + name + "' is asked for twice");
                return false;
            }
            objects.Append() = ClipSetClip(source, name, entry.first, source.moves.at(move));
        }
    return true;
}

class ClipSetImporter : public ContentImporter
{
public:
    // The clips go into the asset's own document because the described objects point at their
    // fields inside it; it has to stay in place and unchanged for as long as those objects are
    // used.
    bool Describe(ContentAsset& asset, ContentBuildContext& context) const override
    {
        if (!ClipSetDocument(asset, context, asset.document))
            return false;
        // The context may already hold errors, so success means that describing the objects added
        // none, not that the list is empty.
        const size_t errors = context.GetErrors().size();
        DescribeObjectDocument(asset, context);
        return context.GetErrors().size() == errors;
    }
    // From here on a clip set is handled like a written object source, working from what Describe
    // left in the asset.
    bool Create(ContentAsset& asset, ContentBuildContext& context) const override
    {
        return GetObjectSourceImporter().Create(asset, context);
    }
    bool Fill(ContentAsset& asset, ContentBuildContext& context) const override
    {
        return GetObjectSourceImporter().Fill(asset, context);
    }
};
} // namespace

const ContentImporter& GetClipSetImporter()
{
    // Built on the first call and kept until the program ends, so assets can hold a pointer to it;
    // one instance serves them all because it has no fields.
    static const ClipSetImporter importer;
    return importer;
}
