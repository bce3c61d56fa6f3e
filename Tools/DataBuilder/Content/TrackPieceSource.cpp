/*
 * Turns a YAML mapping into a checked TrackPieceSource, then computes the piece's shape from it.
 * The reader first stores the values in whatever order the keys come, then checks them against
 * each other, since lanes depend on the spacing and the turn check depends on the lanes. The
 * functions after it keep no state and do not check again: they divide by the length and take the
 * first and last lane, so they need a piece that was read successfully. Poses come from a fraction
 * t between 0 and 1.
 */
#include "Tools/DataBuilder/Content/TrackPieceSource.h"

#include <algorithm>
#include <cmath>

#include "Game/Track/Pieces/StaticTrackRef.h"
#include "Game/Track/Pieces/TrackCategory.h"
#include "Game/Track/Pieces/TrackRefConnectionPoint.h"
#include "Runtime/Math/QuaternionMath.h"
#include "Runtime/Serialize/TextNode.h"
#include "Runtime/Serialize/TransferFunctions/TextReadTransfer.h"
#include "Tools/DataBuilder/Content/ContentAsset.h"
#include "Tools/DataBuilder/Content/ContentImporter.h"
#include "Tools/DataBuilder/Content/ContentReferences.h"
#include "Tools/DataBuilder/Text/YamlText.h"

namespace
{
constexpr double kTrackPiecePi = 3.14159265358979323846;
// The error texts spell out this limit and the length limit below as plain numbers, so a change
// here has to be made there too.
constexpr int kMostLanes = 8;
constexpr float kLongestPiece = 1000.0f;
// Two lanes closer than this are one lane twice.
constexpr float kDistinctLanes = 0.01f;
// Neighbouring gaps must agree as the connection test between pieces wants them to.
constexpr float kSpacingMargin = 0.005f;

// Ties the spelling a source uses to its flag; the table below is generated from the enum's own
// list, so a new category becomes readable without an edit here.
struct TrackCategoryName
{
    const char* name;
    Game::TrackCategory value;
};
#define GRUM_TRACK_CATEGORY_NAME(name, value) {#name, Game::TrackCategory::name},
constexpr TrackCategoryName kTrackCategoryNames[] = {GRUM_ENUM_TrackCategory(GRUM_TRACK_CATEGORY_NAME)};
#undef GRUM_TRACK_CATEGORY_NAME

// Reads one source into one piece. Errors are reported as they are found and reading mostly
// carries on, so one build can show several; m_Failed remembers that there was one.
class TrackPieceReader
{
public:
    TrackPieceReader(const ContentAsset& asset, ContentBuildContext& context) : m_Asset(asset), m_Context(context) {}

    bool Read(const TextNode& root, TrackPieceSource& piece)
    {
        if (!root.IsMapping())
        {
            Error(root, "a track piece is a mapping (length, lanes, spacing, heading, slope, categories, material)");
            return false;
        }
        // Kept aside until the loop is over: a lane count is laid out with the spacing, and that
        // key may come after this one.
        const TextNode* lanes = nullptr;
        for (const TextNode::Entry& entry : root.entries)
        {
            if (entry.key == "length")
                Number(entry.value, piece.length);
            else if (entry.key == "lanes")
                lanes = &entry.value;
            else if (entry.key == "spacing")
                Number(entry.value, piece.spacing);
            else if (entry.key == "heading")
                Number(entry.value, piece.heading);
            else if (entry.key == "slope")
                Number(entry.value, piece.slope);
            else if (entry.key == "categories")
                Categories(entry.value, piece.categories);
            else if (entry.key == "material")
                Material(entry.value, piece.material);
            else if (entry.key == "dynamic")
                Flag(entry.value, piece.dynamic);
            else if (entry.key == "shift")
                Number(entry.value, piece.shift);
            else
                m_Context.Error(m_Asset, entry.line, entry.column, "unknown key '" + entry.key + "'");
        }
        // The range checks below compare values with each other, so they wait until each value
        // could be read.
        if (m_Failed)
            return false;
        if (root.Find("length") == nullptr)
            Error(root, "a track piece needs its 'length'");
        else if (!(piece.length > 0.0f && piece.length <= kLongestPiece))
            Error(*root.Find("length"), "the length is more than 0 and at most 1000 metres");
        if (const TextNode* spacing = root.Find("spacing"); spacing != nullptr && !(piece.spacing > 0.0f))
            Error(*spacing, "the spacing is more than 0 metres");
        // Lanes are skipped once the length or spacing was refused, because a count would be laid
        // out with a bad spacing.
        if (lanes == nullptr)
            Error(root, "a track piece needs its 'lanes'");
        else if (!m_Failed)
            Lanes(*lanes, piece);
        // Comes after Lanes, which fills the offsets and may replace the spacing; the turn check
        // uses both.
        if (const TextNode* heading = root.Find("heading"))
            Heading(*heading, piece);
        if (const TextNode* slope = root.Find("slope"); slope != nullptr && !(std::fabs(piece.slope) <= piece.length))
            Error(*slope, "the slope climbs at most the piece's length");
        Dynamic(root, piece);
        return !m_Failed;
    }

private:
    void Error(const TextNode& at, const std::string& message)
    {
        m_Context.Error(m_Asset, &at, message);
        m_Failed = true;
    }

    // Takes plain scalars only: a quoted "3" or a tagged value is refused, although its text could
    // be read as a number.
    bool Number(const TextNode& node, float& out)
    {
        if (!node.IsScalar() || !node.tag.empty() || node.quoted)
        {
            Error(node, "expected a number");
            return false;
        }
        TextReadTransfer reader(node, m_Asset.sourceName, nullptr);
        reader.TransferBasicData(out);
        // Infinity and NaN are refused here because later limits would miss some of them: NaN >
        // 180 is false, for example.
        if (reader.HasErrors() || !std::isfinite(out))
        {
            Error(node, "expected a number");
            return false;
        }
        return true;
    }

    void Flag(const TextNode& node, bool& out)
    {
        if (!node.IsScalar() || (node.value != "true" && node.value != "false"))
            Error(node, "expected true or false");
        else
            out = node.value == "true";
    }

    // A bent piece's shape is its path: it neither turns nor climbs, and only it shifts.
    void Dynamic(const TextNode& root, const TrackPieceSource& piece)
    {
        if (m_Failed)
            return;
        const TextNode* shift = root.Find("shift");
        if (!piece.dynamic)
        {
            if (shift != nullptr)
                Error(*shift, "only a dynamic piece shifts");
            return;
        }
        // The mere presence of the key is refused, even with a value of 0, so an accepted dynamic
        // piece keeps both at their default of 0.
        for (const char* key : {"heading", "slope"})
            if (const TextNode* node = root.Find(key))
                Error(*node, std::string("a dynamic piece takes its shape from its path, not from '") + key + "'");
        // A piece 20 m long may shift up to 10 m to either side. At that limit the path is
        // steepest halfway, at 0.75 m sideways per metre forward, about 37 degrees.
        if (shift != nullptr && !(std::fabs(piece.shift) <= 0.5f * piece.length))
            Error(*shift, "the shift is at most half the piece's length either way");
    }

    // Names must match exactly, including case. The flags are combined with OR, so a repeated name
    // changes nothing, and each bad name gets its own error.
    void Categories(const TextNode& node, int32_t& out)
    {
        if (!node.IsSequence())
        {
            Error(node, "categories are a list of names");
            return;
        }
        for (const TextNode& item : node.items)
        {
            const auto* found = std::find_if(std::begin(kTrackCategoryNames), std::end(kTrackCategoryNames),
                                             [&](const TrackCategoryName& c) { return item.value == c.name; });
            if (!item.IsScalar() || found == std::end(kTrackCategoryNames))
                Error(item, "no track category '" + item.value + "' (Start, Random, RandomBridge, ManuallyAdded)");
            else
                out |= static_cast<int32_t>(found->value);
        }
    }

    void Material(const TextNode& node, std::string& out)
    {
        if (!node.IsScalar() || !node.tag.empty() || !IsContentPath(node.value))
            Error(node, "the material is a path inside the content folder");
        else
            out = node.value;
    }

    // Fills the lanes from a count or from a list of offsets. Both ways append, so the piece must
    // arrive with no lanes.
    void Lanes(const TextNode& node, TrackPieceSource& piece)
    {
        if (node.IsScalar())
        {
            float count = 0.0f;
            if (!Number(node, count))
                return;
            // The count is read as a float, so a fraction such as 2.5 has to be turned away before
            // the cast would cut it to 2.
            if (count != std::floor(count) || count < 1.0f || count > float(kMostLanes))
            {
                Error(node, "a lane count is a whole number from 1 to 8");
                return;
            }
            // Centres the row on x = 0: three lanes at spacing 3 give -3, 0 and 3, and two give
            // -1.5 and 1.5.
            for (int i = 0; i < int(count); ++i)
                piece.lanes.push_back((float(i) - (count - 1.0f) * 0.5f) * piece.spacing);
            return;
        }
        if (!node.IsSequence() || node.items.empty() || node.items.size() > size_t(kMostLanes))
        {
            Error(node, "lanes are a count or a list of 1 to 8 x offsets");
            return;
        }
        for (const TextNode& item : node.items)
        {
            float x = 0.0f;
            if (!Number(item, x))
                return;
            piece.lanes.push_back(x);
        }
        // Connection points expect their lanes from left to right, each its own spline, evenly spaced.
        for (size_t i = 1; i < piece.lanes.size(); ++i)
        {
            // The near-zero test comes first and ignores the sign, so a gap of -0.005 is reported
            // as a repeated lane and not as a wrong order. Even spacing can only be judged from
            // the third lane on, when there is an earlier gap to compare with.
            const float gap = piece.lanes[i] - piece.lanes[i - 1];
            if (std::fabs(gap) < kDistinctLanes)
                Error(node.items[i], "two lanes at the same x");
            else if (gap < 0.0f)
                Error(node.items[i], "lanes run left to right: each x is greater than the one before");
            else if (i >= 2 && !Game::TrackRefConnectionPoint::Approximately(gap, piece.lanes[i - 1] - piece.lanes[i - 2],
                                                                            kSpacingMargin))
                Error(node.items[i], "lanes are evenly spaced: this gap differs from the one before by more than 0.005");
            if (m_Failed)
                return;
        }
        // The first gap of a list overrides any spacing in the source: lanes 0, 4, 8 give 4, and
        // the board becomes 12 wide. A single lane has no gap, so it keeps the spacing read or the
        // default.
        if (piece.lanes.size() >= 2)
            piece.spacing = piece.lanes[1] - piece.lanes[0];
    }

    // The emptiness test matters because this also runs after the lanes were missing or refused,
    // and the first and last lane are read below.
    void Heading(const TextNode& node, const TrackPieceSource& piece)
    {
        if (!Game::StaticTrackRef::IsHeadingOnIncrement(piece.heading))
            Error(node, "the heading turns in steps of 45 degrees");
        else if (std::fabs(piece.heading) > 180.0f)
            Error(node, "the heading turns at most 180 degrees either way");
        else if (piece.heading != 0.0f && !piece.lanes.empty())
        {
            // The lanes on the inside of the turn must not cross the turn's centre.
            const double radius = double(piece.length) / (std::fabs(double(piece.heading)) * kTrackPiecePi / 180.0);
            // Distance from the alignment to the innermost lane, positive towards the centre: the
            // rightmost lane in a right turn, the leftmost with its sign flipped in a left turn.
            const double inside = piece.heading > 0.0f ? piece.lanes.back() : -piece.lanes.front();
            // Half a spacing reaches from that lane to the board's edge. With lanes -3, 0, 3 the
            // edge is at 4.5; a 90-degree turn over 6 m has a radius of about 3.8 and is refused,
            // while 15.7 m gives 10 and passes.
            if (inside + 0.5 * double(piece.spacing) >= radius)
                Error(node, "the piece is too short for this turn: its inner edge would fold over");
        }
    }

    const ContentAsset& m_Asset;
    ContentBuildContext& m_Context;
    // Set by Error and never cleared, so a reader serves for one source.
    bool m_Failed = false;
};
} // namespace

// Expects a freshly made piece: lanes are appended, categories are added to what is there, and
// absent keys leave the defaults standing. After a false return the piece may be partly filled.
bool ReadTrackPieceSource(const ContentAsset& asset, ContentBuildContext& context, TrackPieceSource& piece)
{
    TextNode root;
    std::string error;
    if (!ParseYamlText(asset.bytes, asset.sourceName, root, error))
    {
        context.AddErrors({error});
        return false;
    }
    if (!asset.importSettingsBytes.empty())
    {
        context.Error(asset, nullptr, "a track piece takes no import settings");
        return false;
    }
    return TrackPieceReader(asset, context).Read(root, piece);
}

// Shift plays no part: a dynamic piece counts as straight here even when its path bends.
bool TrackPieceIsStraight(const TrackPieceSource& piece)
{
    return piece.heading == 0.0f && piece.slope == 0.0f;
}

TrackPiecePose TrackPieceAlignmentAt(const TrackPieceSource& piece, float t)
{
    const double s = double(t);
    const double length = double(piece.length);
    const double turn = double(piece.heading) * kTrackPiecePi / 180.0;
    double x = 0.0;
    double z = length * s;
    // A zero turn has no finite radius, so the straight values above stand. Otherwise the radius
    // carries the turn's sign, which sends a left turn to negative x while z still grows. A
    // 90-degree turn over 15.7 m has radius 10 and ends near (10, 0, 10).
    if (turn != 0.0)
    {
        const double radius = length / turn;
        x = radius * (1.0 - std::cos(turn * s));
        z = radius * std::sin(turn * s);
    }
    // A smooth step: level at both ends, so pieces meet without a kink in the climb.
    const double y = double(piece.slope) * s * s * (3.0 - 2.0 * s);
    // The climb's derivative per metre of horizontal length. Climbing 4 m over 20 m gives 0.3
    // halfway, a pitch of about -16.7 degrees; the negative sign tips +z upwards.
    const double rise = double(piece.slope) * 6.0 * s * (1.0 - s) / length;
    const double pitch = -std::atan(rise);
    TrackPiecePose pose;
    pose.position = Vector3f(float(x), float(y), float(z));
    pose.rotation = EulerToQuaternion(Vector3f(float(pitch), float(turn * s), 0.0f));
    // The ends lie exactly on their steps; the quaternion of a whole step of 45 degrees carries no drift.
    if (t == 0.0f)
        pose.rotation = Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
    return pose;
}

Vector3f TrackPieceOffset(const TrackPiecePose& pose, float x)
{
    // Flattening the direction and normalizing it again keeps x a horizontal distance, so lanes
    // stay at their spacing seen from above and at the height of the pose.
    Vector3f right = RotateVectorByQuat(pose.rotation, Vector3f(1.0f, 0.0f, 0.0f));
    right.y = 0.0f;
    return pose.position + Normalize(right) * x;
}

TrackPiecePose TrackPiecePathAt(const TrackPieceSource& piece, float t)
{
    // A smooth step sideways: square to the input at both ends.
    const double s = double(t);
    const double length = double(piece.length);
    const double x = double(piece.shift) * s * s * (3.0 - 2.0 * s);
    // Sideways metres per metre forward; its arctangent is the yaw that turns +z along the path.
    // It is 0 at both ends, which is why the identity can be set there outright.
    const double slope = double(piece.shift) * 6.0 * s * (1.0 - s) / length;
    TrackPiecePose pose;
    pose.position = Vector3f(float(x), 0.0f, float(length * s));
    pose.rotation = EulerToQuaternion(Vector3f(0.0f, float(std::atan(slope)), 0.0f));
    if (t == 0.0f || t == 1.0f)
        pose.rotation = Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
    return pose;
}

// The added one turns gaps into points: 12 m needs three gaps and gets four points, while 5 m
// would get two and is raised to three.
int TrackPiecePathControlPointCount(const TrackPieceSource& piece)
{
    // A point every 5 m, at least the two ends and a middle.
    return std::max(3, 1 + int(std::ceil(piece.length / 5.0f)));
}

int TrackPieceControlPointCount(const TrackPieceSource& piece)
{
    // A bent piece's reference runs straight, but it needs more than its ends for the bend to be laid out.
    if (piece.dynamic)
        return 5;
    if (TrackPieceIsStraight(piece))
        return 2;
    // One every 15 degrees of the turn and every 10 metres of a climb, and at least a middle one.
    const int forTurn = int(std::ceil(std::fabs(piece.heading) / 15.0f));
    const int forClimb = piece.slope != 0.0f ? int(std::ceil(piece.length / 10.0f)) : 0;
    // The largest number of gaps wins, plus one for the closing point. A 90-degree turn climbing
    // over 25 m asks for 6 and 3, so it gets 7 points.
    return 1 + std::max({2, forTurn, forClimb});
}

// Half a spacing lies outside each outer lane: -3, 0, 3 at spacing 3 gives 9, and a single lane
// gives just its spacing.
float TrackPieceBoardWidth(const TrackPieceSource& piece)
{
    return piece.lanes.back() - piece.lanes.front() + piece.spacing;
}

// Listed lanes need not be centred on x = 0: lanes at 0 and 3 put the middle at 1.5.
float TrackPieceBoardMiddle(const TrackPieceSource& piece)
{
    return 0.5f * (piece.lanes.front() + piece.lanes.back());
}
