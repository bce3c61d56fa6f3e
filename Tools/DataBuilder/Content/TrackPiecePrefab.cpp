/*
 * Writes a track piece as YAML object source text and lists, beside it, the object paths that
 * later build steps need. The constructor names the meshes and samples the poses; Write then emits
 * the piece's object and its reference as two roots and hands over the result. Objects refer to
 * one another by path, so a name written in one method must match the path composed in another.
 * Splines and posts are recorded as they are written, which keeps the lists in step with the text.
 */
#include "Tools/DataBuilder/Content/TrackPiecePrefab.h"

#include <cstdio>

#include "Tools/DataBuilder/Content/TrackBoardMesh.h"
#include "Tools/DataBuilder/Content/TrackPieceGuides.h"
#include "Tools/DataBuilder/Content/TrackPieceSource.h"

namespace
{
constexpr int kTrackPieceLayer = 10;
// Spline detail: WriteSpline takes the lower value where the course is straight, and the path of a
// dynamic piece uses the higher.
constexpr int kStraightGranularity = 3;
constexpr int kCurvedGranularity = 8;
// Enumeration values of the spline settings, as the script fields store them.
constexpr int kLinearInterpolation = 0;
constexpr int kCatmullRomInterpolation = 1;
constexpr int kControlPointOrientation = 2;

// The script paths are written without quotes, some of them inside flow mappings, so they must
// stay free of commas and braces.
const char kStaticTrackScript[] = "Scripts/Track/StaticTrack.script";
const char kStaticTrackRefScript[] = "Scripts/Track/StaticTrackRef.script";
const char kDynamicTrackScript[] = "Scripts/Track/DynamicTrack.script";
const char kDynamicTrackRefScript[] = "Scripts/Track/DynamicTrackRef.script";
const char kDynamicTrackSplineScript[] = "Scripts/Track/DynamicTrackSpline.script";
const char kTrackRefSplineScript[] = "Scripts/Track/TrackRefSpline.script";
const char kConnectionPointScript[] = "Scripts/Track/TrackConnectionPoint.script";
const char kRefConnectionPointScript[] = "Scripts/Track/TrackRefConnectionPoint.script";
const char kControlPointScript[] = "Scripts/Splines/BendySplineSegment.script";
const char kBoardPostMesh[] = "BuiltinResources/Cube.primitive";
const char kBoardPostMaterial[] = "Materials/Fence.asset";

// Nine significant digits are enough for a float to read back as the same value; 0.1f is written
// as 0.100000001.
std::string Number(float value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.9g", double(value));
    return text;
}

std::string VectorText(const Vector3f& v)
{
    return "{x: " + Number(v.x) + ", y: " + Number(v.y) + ", z: " + Number(v.z) + "}";
}

std::string QuaternionText(const Quaternionf& q)
{
    return "{x: " + Number(q.x) + ", y: " + Number(q.y) + ", z: " + Number(q.z) + ", w: " + Number(q.w) + "}";
}

// Names come from file names, so any text: quoted, they cannot end a flow or start a comment.
std::string Quoted(const std::string& text)
{
    std::string quoted = "\"";
    for (char c : text)
    {
        // Both characters would be read as syntax inside double quotes: a"b becomes a\"b, and a
        // backslash is doubled.
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// Builds the text from top to bottom in m_Text, so the order of the Write calls is the order of
// the document, and an object's children must be written while its list is still the open one. It
// serves for a single prefab, as Write moves the result out.
class TrackPrefabWriter
{
public:
    TrackPrefabWriter(const TrackPieceSource& piece, const std::vector<TrackGuideSpline>& splines,
                      const std::string& assetPath, const std::string& stem)
        : m_Piece(piece), m_Splines(splines), m_AssetPath(assetPath), m_Stem(stem)
    {
        m_Reference = stem + " Reference";
        m_Prefab.referencePath = m_Reference;
        m_Prefab.meshPath = stem + " Board";
        // With the stem Bend the mesh of the first strip is called Bend Guide Align. The importer
        // makes a mesh under this name and fills it from the strip paired with it.
        for (const TrackGuideStrip& strip : MakeTrackGuideStrips(piece))
            m_Prefab.guides.emplace_back(stem + " Guide " + strip.name, strip);
        const int count = TrackPieceControlPointCount(piece);
        // Spread evenly from 0 to 1, both included; of these poses the first and the last are
        // used, for the connection points. Needs a count of at least two.
        for (int i = 0; i < count; ++i)
            m_Poses.push_back(TrackPieceAlignmentAt(piece, float(i) / float(count - 1)));
        if (piece.dynamic)
        {
            const int points = TrackPiecePathControlPointCount(piece);
            for (int i = 0; i < points; ++i)
                m_PathPoses.push_back(TrackPiecePathAt(piece, float(i) / float(points - 1)));
        }
    }

    // The box goes into the collider and nowhere else, so a caller that wants just the names and
    // lists can pass an empty one, as the importer does when it fills the asset.
    TrackPiecePrefab Write(const AABB& board)
    {
        Line(0, "# Made by the data builder from " + m_Stem + ".trackpiece.");
        Line(0, "gameObjects:");
        WritePiece(board);
        WriteReference();
        m_Prefab.text = std::move(m_Text);
        return std::move(m_Prefab);
    }

private:
    // Two spaces a level, the width of the dash and space that open a list item. The keys of an
    // item therefore go one level below its dash: name at level 1 lines up with fields at level 2.
    void Line(int depth, const std::string& text) { m_Text += std::string(size_t(depth) * 2, ' ') + text + "\n"; }

    // An object path ending in a colon and a class picks that component, as in Bend
    // Reference:ScriptBehaviour. Asset path A and object Bend Board give !ref "A#Bend Board".
    std::string Ref(const std::string& objectPath) const { return "!ref " + Quoted(m_AssetPath + "#" + objectPath); }
    std::string RefList(const std::vector<std::string>& objectPaths) const
    {
        std::string text = "{Array: [";
        for (size_t i = 0; i < objectPaths.size(); ++i)
            text += (i > 0 ? ", " : "") + Ref(objectPaths[i]);
        return text + "]}";
    }

    void WritePiece(const AABB& board)
    {
        const std::string points = m_Stem + "/Connection Points";
        const bool dynamic = m_Piece.dynamic;
        // A bent piece's points are its path's ends.
        const std::vector<TrackPiecePose>& ends = dynamic ? m_PathPoses : m_Poses;
        Line(1, "- name: " + Quoted(m_Stem));
        Line(2, "fields: {m_Layer: " + std::to_string(kTrackPieceLayer) + "}");
        Line(2, "components:");
        Line(3, "- {class: MeshFilter, fields: {m_Mesh: " + Ref(m_Prefab.meshPath) + "}}");
        Line(3, "- {class: MeshRenderer, fields: {m_Materials: [!ref " + Quoted(m_Piece.material) + "]}}");
        // The box keeps half-sizes, and the collider takes the full size: an extent of 3 becomes
        // 6.
        Line(3, "- {class: BoxCollider, fields: {m_Center: " + VectorText(board.GetCenter()) +
                    ", m_Size: " + VectorText(board.GetExtent() * 2.0f) + "}}");
        Line(3, "- class: ScriptBehaviour");
        Line(4, "fields:");
        Line(5, std::string("m_Script: !ref ") + (dynamic ? kDynamicTrackScript : kStaticTrackScript));
        Line(5, "categories: " + std::to_string(m_Piece.categories));
        if (dynamic)
        {
            // Names an object that WritePath writes further down; the two must change together.
            Line(5, "dynamicPath: " + Ref(m_Stem + "/DynamicTrackSpline:ScriptBehaviour"));
            // The path is authored whole: a piece laid in the chain keeps its shape and its built instance when
            // it is joined to its neighbours.
            Line(5, "_staticMode: 1");
        }
        Line(5, "_refTrack: " + Ref(m_Reference + ":ScriptBehaviour"));
        Line(5, "inputConnections: " + RefList({points + "/Input 0:ScriptBehaviour"}));
        Line(5, "outputConnections: " + RefList({points + "/Output 0:ScriptBehaviour"}));
        Line(5, "_connectionsGroup: " + Ref(points + ":Transform"));
        for (const char* layers : {"baseMeshLayers", "decorationLayers", "laneItemLayers"})
            Line(5, std::string(layers) + ": {Array: []}");
        Line(2, "children:");
        Line(3, "- name: Connection Points");
        Line(4, "children:");
        // The loop value is also the direction stored in the script: 0 for the input at the first
        // pose, 1 for the output at the last.
        for (int direction = 0; direction < 2; ++direction)
        {
            const TrackPiecePose& pose = direction == 0 ? ends.front() : ends.back();
            Line(5, std::string("- name: ") + (direction == 0 ? "Input 0" : "Output 0"));
            Line(6, "components:");
            Line(7, "- {class: Transform, fields: {m_LocalPosition: " + VectorText(pose.position) +
                        ", m_LocalRotation: " + QuaternionText(pose.rotation) + "}}");
            Line(7, std::string("- {class: ScriptBehaviour, fields: {m_Script: !ref ") + kConnectionPointScript +
                        ", parentTrack: " + Ref(m_Stem + ":ScriptBehaviour") + ", _connectionId: 0, direction: " +
                        std::to_string(direction) + "}}");
        }
        // Written here because the piece's list of children is still open; after the reference
        // begins they would belong to it.
        if (dynamic)
        {
            WritePath();
            WritePosts();
        }
    }

    // White posts along a bent board's edges mark the curve ahead; scenery, without collision. Where they stand
    // is known once the piece is filled.
    void WritePosts()
    {
        // Has to equal the number of poses the importer later gets for the posts, or it refuses
        // the piece. At zero the group is left out and the list of posts stays empty.
        const int posts = BentTrackBoardPostCount(m_Piece);
        if (posts == 0)
            return;
        const std::string scale =
            VectorText(Vector3f(kTrackBoardPostWidth, kTrackBoardPostHeight, kTrackBoardPostWidth));
        Line(3, "- name: Edge Posts");
        Line(4, "children:");
        for (int i = 0; i < posts; ++i)
        {
            const std::string name = "Post " + ControlPointNumber(i);
            m_Prefab.posts.push_back(m_Stem + "/Edge Posts/" + name);
            Line(5, "- name: " + name);
            Line(6, "components:");
            // The transform carries the scale alone; PlacePosts sets position and rotation later
            // through the recorded path.
            Line(7, "- {class: Transform, fields: {m_LocalScale: " + scale + "}}");
            Line(7, "- {class: MeshFilter, fields: {m_Mesh: !ref " + Quoted(kBoardPostMesh) + "}}");
            Line(7, "- {class: MeshRenderer, fields: {m_Materials: [!ref " + Quoted(kBoardPostMaterial) + "]}}");
        }
    }

    // The path the reference's splines are bent along, as the piece's own spline.
    void WritePath()
    {
        Line(3, "- name: DynamicTrackSpline");
        Line(4, "components:");
        Line(5, "- class: ScriptBehaviour");
        Line(6, "fields:");
        Line(7, std::string("m_Script: !ref ") + kDynamicTrackSplineScript);
        Line(7, "Interpolation: " + std::to_string(kCatmullRomInterpolation));
        Line(7, "Orientation: " + std::to_string(kControlPointOrientation));
        Line(7, "Granularity: " + std::to_string(kCurvedGranularity));
        Line(7, "owner: " + Ref(m_Stem + ":ScriptBehaviour"));
        Line(4, "children:");
        // These control points get their rotation along with their position; those of the
        // reference's splines are written unrotated and take their poses later.
        for (size_t i = 0; i < m_PathPoses.size(); ++i)
        {
            Line(5, "- name: CP" + ControlPointNumber(int(i)));
            Line(6, "components:");
            Line(7, "- {class: Transform, fields: {m_LocalPosition: " + VectorText(m_PathPoses[i].position) +
                        ", m_LocalRotation: " + QuaternionText(m_PathPoses[i].rotation) + "}}");
            Line(7, std::string("- {class: ScriptBehaviour, fields: {m_Script: !ref ") + kControlPointScript + "}}");
        }
    }

    // Object paths cannot hold ':', so a spline's object is named without them until the importer renames it.
    std::string SplinePath(const TrackGuideSpline& spline) const
    {
        // Lane I:A0 O:A0 becomes Lane IA0 OA0; the lane numbers keep the shortened names distinct.
        std::string name;
        for (char c : spline.name)
            if (c != ':')
                name += c;
        return m_Reference + "/Splines/" + (spline.alignment ? "Alignment/" : "Lane Splines/") + name;
    }

    void WriteGuides()
    {
        Line(3, "- name: SplineGuides");
        Line(4, "children:");
        // Both groups are written whatever they hold, since the reference's fields point at each.
        // Within a group the strips keep their order, which for lanes runs from left to right.
        for (bool alignment : {true, false})
        {
            Line(5, std::string("- name: ") + (alignment ? "Alignment" : "Lanes"));
            Line(6, "children:");
            for (const auto& [meshPath, strip] : m_Prefab.guides)
                if (strip.alignment == alignment)
                {
                    Line(7, "- name: " + Quoted(strip.name));
                    Line(8, "components:");
                    // A mesh filter without a renderer: the strip can be read as a guide but is
                    // not drawn.
                    Line(9, "- {class: MeshFilter, fields: {m_Mesh: " + Ref(meshPath) + "}}");
                }
        }
    }

    void WriteReference()
    {
        const std::string splines = m_Reference + "/Splines";
        const std::string guides = m_Reference + "/SplineGuides";
        const std::string points = m_Reference + "/Connection Points";
        std::string alignmentPath;
        std::vector<std::string> lanePaths;
        size_t lastControlPoint = 0;
        for (const TrackGuideSpline& spline : m_Splines)
        {
            // The first alignment spline supplies the last control point's index for the lanes
            // too, so all splines need the same number of points, as the plan gives them. Five
            // points give index 4.
            if (spline.alignment && alignmentPath.empty())
            {
                alignmentPath = SplinePath(spline);
                lastControlPoint = spline.controlPoints.size() - 1;
            }
            else if (!spline.alignment)
                lanePaths.push_back(SplinePath(spline));
        }

        Line(1, "- name: " + Quoted(m_Reference));
        Line(2, "components:");
        Line(3, "- class: ScriptBehaviour");
        Line(4, "fields:");
        Line(5, std::string("m_Script: !ref ") + (m_Piece.dynamic ? kDynamicTrackRefScript : kStaticTrackRefScript));
        Line(5, "_splineGuideGroup: " + Ref(guides + ":Transform"));
        Line(5, "_alignmentSplineGuideGroup: " + Ref(guides + "/Alignment:Transform"));
        Line(5, "_laneSplineGuideGroup: " + Ref(guides + "/Lanes:Transform"));
        Line(5, "_splineGroup: " + Ref(splines + ":Transform"));
        Line(5, "_alignmentSplineGroup: " + Ref(splines + "/Alignment:Transform"));
        Line(5, "_laneSplineGroup: " + Ref(splines + "/Lane Splines:Transform"));
        Line(5, "_refConnectionGroup: " + Ref(points + ":Transform"));
        Line(5, "inputs: " + RefList({points + "/Input 0:ScriptBehaviour"}));
        Line(5, "outputs: " + RefList({points + "/Output 0:ScriptBehaviour"}));
        Line(2, "children:");
        WriteGuides();
        Line(3, "- name: Splines");
        Line(4, "children:");
        for (bool alignment : {true, false})
        {
            Line(5, std::string("- name: ") + (alignment ? "Alignment" : "Lane Splines"));
            Line(6, "children:");
            for (const TrackGuideSpline& spline : m_Splines)
                if (spline.alignment == alignment)
                {
                    WriteSpline(7, SplinePath(spline), spline);
                    m_Prefab.splines.emplace_back(SplinePath(spline), spline);
                }
        }

        Line(3, "- name: Connection Points");
        Line(4, "children:");
        const std::string last = "CP" + ControlPointNumber(int(lastControlPoint));
        for (int direction = 0; direction < 2; ++direction)
        {
            // The input binds to the first control point of the alignment and of each lane, the
            // output to the last; with five points that is CP004.
            const std::string cp = direction == 0 ? "/CP000:ScriptBehaviour" : "/" + last + ":ScriptBehaviour";
            std::vector<std::string> lanes;
            for (const std::string& lane : lanePaths)
                lanes.push_back(lane + cp);
            const TrackPiecePose& pose = direction == 0 ? m_Poses.front() : m_Poses.back();
            Line(5, std::string("- name: ") + (direction == 0 ? "Input 0" : "Output 0"));
            Line(6, "components:");
            Line(7, "- {class: Transform, fields: {m_LocalPosition: " + VectorText(pose.position) + "}}");
            Line(7, "- class: ScriptBehaviour");
            Line(8, "fields:");
            Line(9, std::string("m_Script: !ref ") + kRefConnectionPointScript);
            Line(9, "connectionId: 0");
            Line(9, "direction: " + std::to_string(direction));
            Line(9, "alignmentSplineCP: " + Ref(alignmentPath + cp));
            Line(9, "laneCPs: " + RefList(lanes));
            Line(9, "owner: " + Ref(m_Reference + ":ScriptBehaviour"));
        }
    }

    // Three digits at least, as ControlPointName in the guides' code expects when it looks the
    // points up; a different width here would leave them unfound.
    static std::string ControlPointNumber(int i)
    {
        char text[16];
        std::snprintf(text, sizeof(text), "%03d", i);
        return text;
    }

    // The spline as planned from its guide; its interpolation and detail are the piece's own.
    void WriteSpline(int depth, const std::string& path, const TrackGuideSpline& spline)
    {
        // A bent piece's splines are laid along its path as curves.
        const bool straight = TrackPieceIsStraight(m_Piece) && !m_Piece.dynamic;
        // Keeps the name with its colons for the importer, which sets it once the objects exist.
        m_Prefab.renames.emplace_back(path, spline.name);
        Line(depth, "- name: " + Quoted(path.substr(path.find_last_of('/') + 1)));
        Line(depth + 1, "components:");
        Line(depth + 2, "- class: ScriptBehaviour");
        Line(depth + 3, "fields:");
        Line(depth + 4, std::string("m_Script: !ref ") + kTrackRefSplineScript);
        Line(depth + 4, "Interpolation: " + std::to_string(straight ? kLinearInterpolation : kCatmullRomInterpolation));
        Line(depth + 4, "Orientation: " + std::to_string(kControlPointOrientation));
        Line(depth + 4, "Granularity: " + std::to_string(straight ? kStraightGranularity : kCurvedGranularity));
        Line(depth + 4, "owner: " + Ref(m_Reference + ":ScriptBehaviour"));
        Line(depth + 1, "children:");
        // Planned poses: a place on the guide's edge but no rotation, until MakeTrackGuideSplines
        // puts in what the reference made.
        for (size_t i = 0; i < spline.controlPoints.size(); ++i)
        {
            Line(depth + 2, "- name: CP" + ControlPointNumber(int(i)));
            Line(depth + 3, "components:");
            Line(depth + 4, "- {class: Transform, fields: {m_LocalPosition: " +
                                VectorText(spline.controlPoints[i].position) +
                                ", m_LocalRotation: " + QuaternionText(spline.controlPoints[i].rotation) + "}}");
            Line(depth + 4, std::string("- {class: ScriptBehaviour, fields: {m_Script: !ref ") + kControlPointScript + "}}");
        }
    }

    // Held by reference, so the caller's piece and splines must outlive the writer; the function
    // below uses it within one expression.
    const TrackPieceSource& m_Piece;
    const std::vector<TrackGuideSpline>& m_Splines;
    std::string m_AssetPath;
    std::string m_Stem;
    std::string m_Reference;
    std::vector<TrackPiecePose> m_Poses;
    std::vector<TrackPiecePose> m_PathPoses;
    TrackPiecePrefab m_Prefab;
    std::string m_Text;
};
} // namespace

// The paths follow from the piece, the splines and the stem, not from the box. The importer
// depends on this: it describes the asset from one result and finds the objects again with a
// second, made when filling.
TrackPiecePrefab MakeTrackPiecePrefab(const TrackPieceSource& piece, const std::vector<TrackGuideSpline>& splines,
                                      const std::string& assetPath, const std::string& stem, const AABB& board)
{
    return TrackPrefabWriter(piece, splines, assetPath, stem).Write(board);
}
