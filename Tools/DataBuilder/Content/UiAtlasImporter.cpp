/*
 * Turns a text description of simple shapes into one packed RGBA texture and into the object text
 * that lists each sprite's rectangle. ReadAtlas is the common path: it parses the YAML, has
 * SourceParser fill an AtlasSource with checked values, then has Pack place the sprites and choose
 * the texture size. WriteDocument passes the result to ObjectText, while Draw rasterises it
 * through DrawAtlas, DrawSprite and ShapeDistance. Both read the source afresh and share no data,
 * so parsing and packing must give the same result each time, or the listed rectangles would miss
 * the drawn shapes.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "Runtime/Image/Image.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/TextNode.h"
#include "Tools/DataBuilder/Content/ContentAsset.h"
#include "Tools/DataBuilder/Content/ContentImporter.h"
#include "Tools/DataBuilder/Text/YamlText.h"

// A shape atlas source (".uiatlas") draws the toolkit's plain shapes (boxes, bars, circles, arrows, ticks and
// icons, each with an optional outline and a nine-slice border) and packs them into one texture. It becomes a
// prefab-like asset: the texture ("Texture"), a material on it ("Material") and a game object named after the
// file whose UIAtlas behaviour lists every sprite in pixels. The source is a mapping:
//   premultiplied: colours stored multiplied by their alpha, drawn with the premultiplied shader (default false)
//   pixelSize: the atlas's pixel size (default 1)
//   padding: empty texels between sprites (default 2)
//   shader, script: content paths of the material's shader and of the atlas script
//   sprites: a list of {name, shape, width, height, radius, line, fill, stroke, border, padding, direction, glyph,
//            rotation}, rotation turning the shape counter-clockwise by that many degrees (the frames of a spinner)
// Colours are {r, g, b, a} from 0 to 1; border and padding are one number or [left, bottom, right, top].
namespace
{
constexpr const char kDefaultShader[] = "Shaders/UI/Unlit-Transparent-Colored.shader";
constexpr const char kPremultipliedShader[] = "Shaders/UI/Unlit-Premultiplied-Colored.shader";
constexpr const char kDefaultScript[] = "Scripts/UI/UIAtlas.script";
// Largest side Pack tries. A sprite of kMaxSpriteSize with the widest atlas padding takes 1024 + 2
// * 16 = 1056 texels, so one sprite alone fits whatever its size.
constexpr int kMaxAtlasSize = 2048;
constexpr int kMaxSpriteSize = 1024;
// Samples per texel along each axis for the coverage of a shape's edge.
constexpr int kSamples = 4;

struct Colour
{
    float r = 1, g = 1, b = 1, a = 1;
};

enum class Shape
{
    kBox,
    kBar,
    kCircle,
    kArrow,
    kTick,
    kIcon,
};

// One sprite as read from the source, with the defaults for keys it leaves out. Keys that do not
// concern the shape are still checked but have no effect: radius matters to a box, direction to an
// arrow and glyph to an icon.
struct SpriteSource
{
    std::string name;
    Shape shape = Shape::kBox;
    int width = 32;
    int height = 32;
    float radius = 0;
    // Zero means no outline on a filled shape, but an automatic stroke width on a tick, cross or
    // plus; DrawSprite makes that choice.
    float line = 0;
    Colour fill;
    Colour stroke = {0.25f, 0.25f, 0.25f, 1.0f};
    // Tells an explicit border of 0 from a missing one, which DefaultBorder fills in.
    bool borderGiven = false;
    // Sides run left, bottom, right, top, here and in padding; ObjectText relies on these indices.
    int border[4] = {0, 0, 0, 0};
    // Written to the sprite list and nothing else. The gaps between sprites in the texture come
    // from AtlasSource::padding.
    int padding[4] = {0, 0, 0, 0};
    std::string direction = "right";
    std::string glyph = "star";
    float rotation = 0;
    const TextNode* at = nullptr;
    // Where packing put it, y from the top of the texture.
    int x = 0;
    int y = 0;
};

struct AtlasSource
{
    bool premultiplied = false;
    float pixelSize = 1;
    int padding = 2;
    // Stays empty until the whole mapping is read, as the default depends on `premultiplied`.
    std::string shader;
    std::string script = kDefaultScript;
    std::vector<SpriteSource> sprites;
    // Set by Pack once the sprites fit; both sides are then the same power of two.
    int width = 0;
    int height = 0;
};

// Reads the YAML tree into an AtlasSource. A bad value is reported through Fail and replaced by a
// usable one, so reading goes on and one run can report several mistakes; m_Failed remembers them
// for the result of Parse. The flag is not reset, so each source needs a new parser.
class SourceParser
{
public:
    SourceParser(ContentAsset& asset, ContentBuildContext& context) : m_Asset(asset), m_Context(context) {}

    bool Parse(const TextNode& root, AtlasSource& out)
    {
        if (!root.IsMapping())
            return Fail(&root, "a shape atlas is a mapping with its 'sprites'");
        for (const TextNode::Entry& entry : root.entries)
        {
            const TextNode& v = entry.value;
            if (entry.key == "premultiplied")
                out.premultiplied = Bool(v);
            else if (entry.key == "pixelSize")
                out.pixelSize = Number(v, 0.25f, 4.0f);
            else if (entry.key == "padding")
                out.padding = int(Number(v, 0, 16));
            else if (entry.key == "shader")
                out.shader = Text(v);
            else if (entry.key == "script")
                out.script = Text(v);
            else if (entry.key == "sprites")
            {
                if (!v.IsSequence() || v.items.empty())
                    Fail(&v, "'sprites' is a list of one sprite or more");
                else
                    for (const TextNode& item : v.items)
                        ParseSprite(item, out);
            }
            else
                m_Context.Error(m_Asset, entry.line, entry.column, "unknown key '" + entry.key + "'");
        }
        // Chosen after the loop because keys may come in any order: `premultiplied` may follow
        // `shader` or stand without it. A shader named in the source wins over both defaults.
        if (out.shader.empty())
            out.shader = out.premultiplied ? kPremultipliedShader : kDefaultShader;
        return !m_Failed;
    }

private:
    // Reads one sprite and appends it to the atlas. The steps after the loop depend on their
    // order: the bar's default height, then the default border taken from the final size, then the
    // check of the border against that size.
    void ParseSprite(const TextNode& node, AtlasSource& atlas)
    {
        SpriteSource sprite;
        sprite.at = &node;
        if (!node.IsMapping())
        {
            Fail(&node, "a sprite is a mapping with its 'name' and 'shape'");
            return;
        }
        // Needed for bars, whose default height is 16 instead of 32. It is applied after the loop,
        // since `shape` may come after `height`.
        bool heightGiven = false;
        for (const TextNode::Entry& entry : node.entries)
        {
            const TextNode& v = entry.value;
            if (entry.key == "name")
                sprite.name = Text(v);
            else if (entry.key == "shape")
            {
                static const std::pair<const char*, Shape> kShapes[] = {
                    {"box", Shape::kBox},     {"bar", Shape::kBar},   {"circle", Shape::kCircle},
                    {"arrow", Shape::kArrow}, {"tick", Shape::kTick}, {"icon", Shape::kIcon}};
                const std::string text = Text(v);
                const auto* found = std::find_if(std::begin(kShapes), std::end(kShapes),
                                                 [&text](const auto& s) { return text == s.first; });
                if (found == std::end(kShapes))
                    Fail(&v, "unknown shape '" + text + "' (box, bar, circle, arrow, tick or icon)");
                else
                    sprite.shape = found->second;
            }
            else if (entry.key == "width" || entry.key == "height")
            {
                (entry.key == "width" ? sprite.width : sprite.height) = int(Number(v, 1, kMaxSpriteSize));
                heightGiven = heightGiven || entry.key == "height";
            }
            else if (entry.key == "radius")
                sprite.radius = Number(v, 0, kMaxSpriteSize);
            else if (entry.key == "line")
                sprite.line = Number(v, 0, kMaxSpriteSize);
            else if (entry.key == "fill" || entry.key == "stroke")
                (entry.key == "fill" ? sprite.fill : sprite.stroke) = ColourOf(v);
            else if (entry.key == "border")
            {
                Sides(v, sprite.border);
                sprite.borderGiven = true;
            }
            else if (entry.key == "padding")
                Sides(v, sprite.padding);
            else if (entry.key == "direction")
            {
                sprite.direction = Text(v);
                if (sprite.direction != "left" && sprite.direction != "right" && sprite.direction != "up" &&
                    sprite.direction != "down")
                    Fail(&v, "an arrow points left, right, up or down");
            }
            else if (entry.key == "rotation")
                sprite.rotation = Number(v, -360, 360);
            else if (entry.key == "glyph")
            {
                sprite.glyph = Text(v);
                if (sprite.glyph != "star" && sprite.glyph != "cross" && sprite.glyph != "plus" &&
                    sprite.glyph != "pause" && sprite.glyph != "play" && sprite.glyph != "heart")
                    Fail(&v, "unknown glyph '" + sprite.glyph + "' (star, cross, plus, pause, play or heart)");
            }
            else
                m_Context.Error(m_Asset, entry.line, entry.column, "unknown key '" + entry.key + "'");
        }
        // ObjectText writes the name between single quotes inside a flow mapping, so a quote in it
        // would end the string early.
        if (sprite.name.empty() || sprite.name.find_first_of("/:#{}[],\"'") != std::string::npos)
            Fail(&node, "a sprite needs a 'name' of letters, digits, spaces or '-' and '_'");
        // The sprite is not in the list yet, so this compares it with the earlier ones and not
        // with itself.
        for (const SpriteSource& other : atlas.sprites)
            if (other.name == sprite.name)
                Fail(&node, "a second sprite is named '" + sprite.name + "'");
        if (!heightGiven && sprite.shape == Shape::kBar)
            sprite.height = 16;
        if (!sprite.borderGiven)
            DefaultBorder(sprite);
        // Left plus right and bottom plus top may equal the sprite's size but not exceed it.
        // Default borders pass, being capped at half of each side.
        if (sprite.border[0] + sprite.border[2] > sprite.width || sprite.border[1] + sprite.border[3] > sprite.height)
            Fail(&node, "the border of '" + sprite.name + "' is wider than the sprite");
        // Added even after an error, so that later sprites are still checked against its name;
        // Parse returns false then and the atlas goes no further.
        atlas.sprites.push_back(std::move(sprite));
    }

    // Boxes and bars stretch between their rounded corners; the other shapes are drawn whole.
    static void DefaultBorder(SpriteSource& sprite)
    {
        float corner = 0;
        if (sprite.shape == Shape::kBox)
            corner = std::max(sprite.radius, sprite.line);
        else if (sprite.shape == Shape::kBar)
            corner = 0.5f * float(std::min(sprite.width, sprite.height));
        if (corner <= 0)
            return;
        // One texel more than the corner keeps its softened edge out of the stretched middle. A
        // box of radius 8 gets 9; a 32 x 16 bar has corner 8 and b = 9, giving 9 at left and right
        // but 8 at top and bottom, where half the height is the cap.
        const int b = int(std::ceil(corner)) + 1;
        const int x = std::min(b, sprite.width / 2);
        const int y = std::min(b, sprite.height / 2);
        sprite.border[0] = sprite.border[2] = x;
        sprite.border[1] = sprite.border[3] = y;
    }

    // Reports the error and marks the parse as failed. It returns false so that Parse can report
    // and leave in one statement.
    bool Fail(const TextNode* at, const std::string& message)
    {
        m_Context.Error(m_Asset, at, message);
        m_Failed = true;
        return false;
    }
    // The node's text, or an empty string after an error if it is no scalar or carries a tag.
    // Number and Bool read their values through it.
    std::string Text(const TextNode& node)
    {
        if (!node.IsScalar() || !node.tag.empty())
        {
            Fail(&node, "text expected");
            return std::string();
        }
        return node.value;
    }
    // Reads a number within [low, high], both ends included. Callers that need whole numbers cast
    // the result, which cuts the fraction: a width of 12.7 becomes 12.
    float Number(const TextNode& node, float low, float high)
    {
        const std::string text = Text(node);
        char* end = nullptr;
        const float value = std::strtof(text.c_str(), &end);
        // The whole text must be used up, so "12px" fails. The range test is written as a negated
        // "inside" because strtof accepts "nan", for which every comparison is false.
        if (text.empty() || end == nullptr || *end != '\0' || !(value >= low && value <= high))
        {
            std::ostringstream message;
            message << "a number from " << low << " to " << high << " expected";
            Fail(&node, message.str());
            // A value within the range lets the caller carry on, for example with a width of 1
            // rather than 0.
            return low;
        }
        return value;
    }
    bool Bool(const TextNode& node)
    {
        const std::string text = Text(node);
        if (text == "true" || text == "1")
            return true;
        if (text != "false" && text != "0")
            Fail(&node, "true or false expected");
        return false;
    }
    Colour ColourOf(const TextNode& node)
    {
        // Channels left out are 1, whatever the sprite's own default: a stroke of {a: 0.5} is
        // half-transparent white, not dark grey.
        Colour c;
        if (!node.IsMapping())
        {
            Fail(&node, "a colour is {r, g, b, a}");
            return c;
        }
        for (const TextNode::Entry& entry : node.entries)
        {
            float* channel = entry.key == "r"   ? &c.r
                             : entry.key == "g" ? &c.g
                             : entry.key == "b" ? &c.b
                             : entry.key == "a" ? &c.a
                                                : nullptr;
            if (channel == nullptr)
                m_Context.Error(m_Asset, entry.line, entry.column, "a colour has r, g, b and a");
            else
                *channel = Number(entry.value, 0, 1);
        }
        return c;
    }
    // Fills all four sides from one number, or each from a list in the order left, bottom, right,
    // top. If the node is neither, the array keeps what it held.
    void Sides(const TextNode& node, int (&sides)[4])
    {
        if (node.IsScalar())
        {
            const int all = int(Number(node, 0, kMaxSpriteSize));
            std::fill(std::begin(sides), std::end(sides), all);
            return;
        }
        if (!node.IsSequence() || node.items.size() != 4)
        {
            Fail(&node, "one number or [left, bottom, right, top]");
            return;
        }
        for (size_t i = 0; i < 4; ++i)
            sides[i] = int(Number(node.items[i], 0, kMaxSpriteSize));
    }

    ContentAsset& m_Asset;
    ContentBuildContext& m_Context;
    bool m_Failed = false;
};

// Shelves in order of decreasing height, in the smallest power-of-two texture that holds them.
bool Pack(AtlasSource& atlas)
{
    // Sorting pointers leaves the sprites themselves in source order, which is the order
    // ObjectText lists them in. The pointers hold because the vector does not grow here.
    std::vector<SpriteSource*> order;
    for (SpriteSource& sprite : atlas.sprites)
        order.push_back(&sprite);
    // Tallest first, so the first sprite of a shelf sets its height and little is lost above lower
    // neighbours. The stable sort keeps equal heights in source order, so every run places them
    // alike.
    std::stable_sort(order.begin(), order.end(),
                     [](const SpriteSource* a, const SpriteSource* b) { return a->height > b->height; });
    // Tries each size from scratch; positions left by a failed try are overwritten by the next.
    // Two 32 x 32 sprites with padding 2 fail at 32 (2 + 32 + 2 = 36) and at 64, where the second
    // shelf would end at 36 + 32 + 2 = 70, and fit at 128 at x = 2 and x = 36.
    for (int size = 32; size <= kMaxAtlasSize; size *= 2)
    {
        int x = atlas.padding;
        int y = atlas.padding;
        int shelf = 0;
        bool fits = true;
        for (SpriteSource* sprite : order)
        {
            if (x + sprite->width + atlas.padding > size)
            {
                x = atlas.padding;
                y += shelf + atlas.padding;
                shelf = 0;
            }
            // Tested again after the move to a new shelf: a sprite may be too wide for an empty
            // shelf, or the shelves may have run past the bottom.
            if (x + sprite->width + atlas.padding > size || y + sprite->height + atlas.padding > size)
            {
                fits = false;
                break;
            }
            sprite->x = x;
            sprite->y = y;
            x += sprite->width + atlas.padding;
            shelf = std::max(shelf, sprite->height);
        }
        if (fits)
        {
            atlas.width = atlas.height = size;
            return true;
        }
    }
    return false;
}

struct Point
{
    float x, y;
};

float Length(float x, float y)
{
    return std::sqrt(x * x + y * y);
}

// Distance from p to the nearest point of the segment: p is projected onto the line and t is
// clamped so that the ends count as nearest beyond them. The points a and b must differ, or the
// division is 0 / 0.
float SegmentDistance(Point p, Point a, Point b)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return Length(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// Signed distance to a closed polygon: negative inside (even-odd rule).
float PolygonDistance(Point p, const std::vector<Point>& poly)
{
    float d = 1e9f;
    bool inside = false;
    // j trails i by one and starts at the last corner, so the closing edge is included without
    // repeating the first point.
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
    {
        d = std::min(d, SegmentDistance(p, poly[j], poly[i]));
        // Counts the edges crossed by a ray from p towards greater x; an odd count means inside.
        // Testing one end with > and the other with its opposite counts a shared corner once and
        // skips level edges, whose height difference would be a zero divisor below.
        if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
            p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            inside = !inside;
    }
    return inside ? -d : d;
}

// Signed distance to a box centred on the origin. The box is shrunk by the radius, measured, and
// grown again. With half sizes 16 and 8 and radius 4, the point (16, 0) gives qx = 4 and qy = -4,
// so 4 + 0 - 4 = 0, on the edge; the centre gives 0 - 4 - 4 = -8.
float RoundedBoxDistance(Point p, float halfW, float halfH, float radius)
{
    // A radius beyond half the shorter side would make the inner box negative; capped, the ends
    // become half circles, which is how a bar is drawn.
    radius = std::min(radius, std::min(halfW, halfH));
    const float qx = std::fabs(p.x) - halfW + radius;
    const float qy = std::fabs(p.y) - halfH + radius;
    return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// The shape's signed distance at p, in texels from the sprite's centre, y up; `stroked` shapes are lines.
float ShapeDistance(const SpriteSource& s, Point p, bool& stroked)
{
    const float hw = 0.5f * float(s.width);
    const float hh = 0.5f * float(s.height);
    const float m = std::min(hw, hh);
    stroked = false;
    switch (s.shape)
    {
    case Shape::kBox:
        return RoundedBoxDistance(p, hw, hh, s.radius);
    case Shape::kBar:
        return RoundedBoxDistance(p, hw, hh, m);
    case Shape::kCircle:
        // An ellipse if the sides differ: zero lies on its edge, and depth is counted in texels of
        // the shorter half side.
        return Length(p.x / hw, p.y / hh) * m - m;
    case Shape::kArrow:
    {
        // The sample is turned into the frame of an arrow pointing right, so one triangle serves
        // all four directions. The ratios swap the half sides: in a 16 x 32 half-size sprite
        // pointing up, p = (0, 25.6) becomes q.x = 25.6 * 16 / 32 = 12.8, the tip at 0.8 * 16.
        Point q = p;
        if (s.direction == "left")
            q = {-p.x, p.y};
        else if (s.direction == "up")
            q = {p.y * hw / hh, -p.x * hh / hw};
        else if (s.direction == "down")
            q = {-p.y * hw / hh, p.x * hh / hw};
        return PolygonDistance(q, {{-hw * 0.7f, -hh * 0.8f}, {-hw * 0.7f, hh * 0.8f}, {hw * 0.8f, 0.0f}});
    }
    case Shape::kTick:
    {
        // For lines the result is the unsigned distance to the centre line; DrawSprite compares it
        // with half the stroke width instead of looking for a negative value.
        stroked = true;
        const Point a{-hw * 0.65f, 0.0f};
        const Point b{-hw * 0.2f, -hh * 0.5f};
        const Point c{hw * 0.7f, hh * 0.55f};
        return std::min(SegmentDistance(p, a, b), SegmentDistance(p, b, c));
    }
    case Shape::kIcon:
        break;
    }
    if (s.glyph == "star")
    {
        // Ten corners in steps of 36 degrees, starting straight up, alternate between the outer
        // radius 0.95 m and the inner 0.4 m, which gives five points.
        std::vector<Point> star;
        for (int i = 0; i < 10; ++i)
        {
            const float angle = 1.5707964f + float(i) * 0.62831855f;
            const float r = (i % 2 == 0 ? 0.95f : 0.4f) * m;
            star.push_back({r * std::cos(angle), r * std::sin(angle)});
        }
        return PolygonDistance(p, star);
    }
    if (s.glyph == "cross" || s.glyph == "plus")
    {
        stroked = true;
        const float r = 0.7f * m;
        if (s.glyph == "plus")
            return std::min(SegmentDistance(p, {-r, 0}, {r, 0}), SegmentDistance(p, {0, -r}, {0, r}));
        // The diagonals end at 0.56 m on each axis, about 0.79 m from the centre, so the cross
        // stays close in size to the plus with its arms of 0.7 m.
        const float d = r * 0.8f;
        return std::min(SegmentDistance(p, {-d, -d}, {d, d}), SegmentDistance(p, {-d, d}, {d, -d}));
    }
    // The smaller of two distances joins two shapes, here bars centred 0.3 m to either side; the
    // heart below is joined the same way.
    if (s.glyph == "pause")
        return std::min(RoundedBoxDistance({p.x + 0.3f * m, p.y}, 0.15f * m, 0.7f * m, 0.05f * m),
                        RoundedBoxDistance({p.x - 0.3f * m, p.y}, 0.15f * m, 0.7f * m, 0.05f * m));
    if (s.glyph == "play")
        return PolygonDistance(p, {{-0.55f * m, -0.75f * m}, {-0.55f * m, 0.75f * m}, {0.75f * m, 0.0f}});
    // A heart: two discs over a point.
    const float r = 0.42f * m;
    const float lobes =
        std::min(Length(p.x + 0.38f * m, p.y - 0.25f * m), Length(p.x - 0.38f * m, p.y - 0.25f * m)) - r;
    const float point = PolygonDistance(p, {{-0.78f * m, 0.12f * m}, {0.78f * m, 0.12f * m}, {0.0f, -0.85f * m}});
    return std::min(lobes, point);
}

// Fill inside the shape, the outline over its last `line` texels (a line shape is all outline).
void DrawSprite(const SpriteSource& s, std::vector<float>& rgba)
{
    // Clears and resizes the buffer, which DrawAtlas reuses from sprite to sprite. Row 0 is the
    // sprite's top, and colours are not multiplied by alpha here.
    rgba.assign(size_t(s.width) * size_t(s.height) * 4, 0.0f);
    // Turning the samples clockwise turns the shape counter-clockwise. The sprite's rectangle does
    // not turn with it, so parts of the shape carried past its edge are cut off.
    const float turn = -s.rotation * 0.017453292f;
    const float cosTurn = std::cos(turn);
    const float sinTurn = std::sin(turn);
    // Used for line shapes. Without `line` it is 12% of the shorter side and at least 2: 3.84 for
    // a 32 x 32 tick, 2 for a 16 x 16 one.
    const float strokeWidth = s.line > 0 ? s.line : std::max(2.0f, 0.12f * float(std::min(s.width, s.height)));
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
        {
            float fillCover = 0;
            float lineCover = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                {
                    // Samples sit at 0.125, 0.375, 0.625 and 0.875 of a texel, measured from the
                    // centre with y turned upwards: the first sample of a 32 x 32 sprite is
                    // (-15.875, 15.875).
                    const Point q{float(x) + (float(sx) + 0.5f) / kSamples - 0.5f * float(s.width),
                                  0.5f * float(s.height) - (float(y) + (float(sy) + 0.5f) / kSamples)};
                    // The sample turned back by the shape's rotation.
                    const Point p{q.x * cosTurn - q.y * sinTurn, q.x * sinTurn + q.y * cosTurn};
                    bool stroked = false;
                    const float d = ShapeDistance(s, p, stroked);
                    if (stroked)
                        lineCover += d <= 0.5f * strokeWidth ? 1.0f : 0.0f;
                    else if (d <= 0)
                    {
                        // The outline lies inside the shape, so a thicker line does not enlarge
                        // it. Each sample counts as line or fill and not both, which keeps the two
                        // covers together at 1 or less.
                        if (s.line > 0 && d > -s.line)
                            lineCover += 1.0f;
                        else
                            fillCover += 1.0f;
                    }
                }
            fillCover /= float(kSamples * kSamples);
            lineCover /= float(kSamples * kSamples);
            // A line shape draws in its fill colour; an outline in the stroke colour over the fill.
            const bool lineShape =
                s.shape == Shape::kTick || (s.shape == Shape::kIcon && (s.glyph == "cross" || s.glyph == "plus"));
            // The test above must name the same shapes for which ShapeDistance sets `stroked`; a
            // new line glyph has to be added in both places, or it would take the stroke colour.
            const Colour& lc = lineShape ? s.fill : s.stroke;
            const float fa = s.fill.a * fillCover;
            const float la = lc.a * lineCover;
            const float a = fa + la;
            float* out = &rgba[(size_t(y) * size_t(s.width) + size_t(x)) * 4];
            // Colours are averaged by their share of alpha: 8 of 16 samples in an opaque line and
            // 8 in an opaque fill give an even mix at alpha 1. Dividing by a undoes the weighting,
            // so an edge texel keeps its full colour and a lower alpha.
            if (a > 0)
            {
                out[0] = (s.fill.r * fa + lc.r * la) / a;
                out[1] = (s.fill.g * fa + lc.g * la) / a;
                out[2] = (s.fill.b * fa + lc.b * la) / a;
            }
            else
            {
                // Transparent texels keep the fill colour, so filtering at the edge does not darken it.
                out[0] = s.fill.r;
                out[1] = s.fill.g;
                out[2] = s.fill.b;
            }
            out[3] = std::min(a, 1.0f);
        }
}

// Maps 0..1 to 0..255, rounding to the nearest: 0.5 gives 127.5 and so 128.
uint8_t Byte(float v)
{
    return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// The texture's image, bottom row first as images are stored.
void DrawAtlas(const AtlasSource& atlas, Image& image)
{
    image.SetImageSize(atlas.width, atlas.height, TextureFormat::RGBA32);
    // Clears the gaps between sprites and the unused space, which the loop below does not write.
    for (int y = 0; y < atlas.height; ++y)
        std::memset(image.GetRowPtr(y), 0, size_t(atlas.width) * 4);
    std::vector<float> rgba;
    for (const SpriteSource& s : atlas.sprites)
    {
        DrawSprite(s, rgba);
        for (int y = 0; y < s.height; ++y)
        {
            // Packing counts y from the top while image rows count from the bottom: in an atlas 64
            // high, the top row of a sprite at y = 2 goes to row 64 - 1 - 2 = 61.
            uint8_t* row = image.GetRowPtr(atlas.height - 1 - (s.y + y)) + size_t(s.x) * 4;
            for (int x = 0; x < s.width; ++x)
            {
                const float* in = &rgba[(size_t(y) * size_t(s.width) + size_t(x)) * 4];
                // Alpha itself is stored unchanged. Half-transparent white becomes 128 in all four
                // channels when premultiplied, otherwise 255, 255, 255, 128.
                const float k = atlas.premultiplied ? in[3] : 1.0f;
                row[4 * x + 0] = Byte(in[0] * k);
                row[4 * x + 1] = Byte(in[1] * k);
                row[4 * x + 2] = Byte(in[2] * k);
                row[4 * x + 3] = Byte(in[3]);
            }
        }
    }
}

// The objects as an object source: the material and the atlas's game object with its sprite list.
std::string ObjectText(const ContentAsset& asset, const AtlasSource& atlas)
{
    // The text is YAML that continues what DocumentHead wrote, so the leading spaces of the lines
    // added here carry meaning.
    std::ostringstream out;
    out << DrawnTextureImporter::DocumentHead(asset, atlas.shader, atlas.script)
        << "          material: !ref '#Material'\n"
           "          mPixelSize: "
        << atlas.pixelSize << "\n          mSprites: {Array: [";
    for (size_t i = 0; i < atlas.sprites.size(); ++i)
    {
        const SpriteSource& s = atlas.sprites[i];
        out << (i == 0 ? "" : ", ") << "{name: '" << s.name << "', x: " << s.x << ", y: " << s.y
            << ", width: " << s.width << ", height: " << s.height << ", borderLeft: " << s.border[0]
            << ", borderRight: " << s.border[2] << ", borderTop: " << s.border[3] << ", borderBottom: " << s.border[1]
            << ", paddingLeft: " << s.padding[0] << ", paddingRight: " << s.padding[2]
            << ", paddingTop: " << s.padding[3] << ", paddingBottom: " << s.padding[1] << "}";
    }
    out << "]}\n";
    return out.str();
}

// Parses, checks and packs the source. On false an error has been reported and the atlas may be
// half filled, so callers must drop it; on true every sprite has its place and the texture its
// size.
bool ReadAtlas(ContentAsset& asset, ContentBuildContext& context, AtlasSource& atlas)
{
    TextNode root;
    std::string error;
    if (!ParseYamlText(asset.bytes, asset.sourceName, root, error))
    {
        context.AddErrors({error});
        return false;
    }
    if (!SourceParser(asset, context).Parse(root, atlas))
        return false;
    if (!Pack(atlas))
    {
        context.Error(asset, &root,
                      "the sprites do not fit a texture of " + std::to_string(kMaxAtlasSize) + " texels a side");
        return false;
    }
    return true;
}

// Keeps nothing between calls: both methods are const and build their own AtlasSource, so neither
// depends on the other having run.
class UiAtlasImporter : public DrawnTextureImporter
{
protected:
    bool WriteDocument(ContentAsset& asset, ContentBuildContext& context, std::string& text) const override
    {
        if (!asset.importSettingsBytes.empty())
            context.Error(asset, nullptr, "a shape atlas takes no import settings");
        AtlasSource atlas;
        if (!ReadAtlas(asset, context, atlas))
            return false;
        text = ObjectText(asset, atlas);
        return true;
    }

    bool Draw(ContentAsset& asset, ContentBuildContext& context, Image& picture) const override
    {
        AtlasSource atlas;
        if (!ReadAtlas(asset, context, atlas))
            return false;
        DrawAtlas(atlas, picture);
        return true;
    }
};
} // namespace

const ContentImporter& GetUiAtlasImporter()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const UiAtlasImporter importer;
    return importer;
}
