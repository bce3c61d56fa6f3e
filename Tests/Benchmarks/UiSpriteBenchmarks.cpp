// A panel's rebuild of 1,000 sliced sprites (each sprite's fill into its geometry, the move into panel space and
// the copy into the draw call's buffers), against a plain loop writing the same nine quads a sprite the same way.
// Compare the pair of one run: the toolkit's rebuild should take at most 1.5 times the plain one.

#include <benchmark/benchmark.h>

#include <vector>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/GCHandle.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/Camera/RenderingBindings.h"
#include "Runtime/ScriptBindings/ScriptApiBindings.h"
#include "UiToolkit/UIBasicSprite.h"
#include "UiToolkit/UIGeometry.h"

namespace UiSpriteBench
{
using OrrinEngine::Color32;
using OrrinEngine::Matrix4x4;
using OrrinEngine::Rect;
using OrrinEngine::Vector2;
using OrrinEngine::Vector3;
using OrrinEngine::Vector4;

// A sliced sprite of a 32-texel atlas sprite with 6-texel borders, filled as an atlas sprite fills itself once it
// has its texture coordinates.
class BenchSprite : public UiToolkit::UIBasicSprite
{
    SCRIPT_CLASS(BenchSprite)
public:
    BenchSprite() {}
    // Registered below as the override of get_border, so the base class reads this sprite's own
    // border when it slices.
    Vector4 Border() { return border; }
    // Takes the place of OnFill through the registration below. The rectangles are handed on as
    // they are, so they must already be texture coordinates from 0 to 1.
    void FillSprite(UiToolkit::BetterList<Vector3>* verts, UiToolkit::BetterList<Vector2>* uvs,
                    UiToolkit::BetterList<Color32>* cols)
    {
        Fill(verts, uvs, cols, outer, inner);
    }

    // Border widths on the four sides. The benchmark sets them equal, so their order plays no
    // part.
    Vector4 border;
    Rect outer;
    Rect inner;
};

void Populate()
{
    // Asking for the class is what brings it into the image.
    ScriptRuntime::ClassOf<BenchSprite>();
}
SCRIPT_DEFINE_IMAGE(Image, "UiSpriteBench.dll", Populate)
} // namespace UiSpriteBench

SCRIPT_DEFINE_CLASS(UiSpriteBench::BenchSprite, UiToolkit::UIBasicSprite, "", "BenchSprite", UiSpriteBench::Image)
{
    using Self = UiSpriteBench::BenchSprite;
    SCRIPT_FIELD(border, ScriptRuntime::kFieldPublic | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(outer, ScriptRuntime::kFieldPublic | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(inner, ScriptRuntime::kFieldPublic | ScriptRuntime::kFieldNotSerialized);
    // The C++ names differ from the script names, so these two lines are what connects them: a
    // call of OnFill on a BenchSprite ends in FillSprite. Without them the base class's own
    // versions would run.
    builder.Override<&Self::Border>("get_border");
    builder.Override<&Self::FillSprite>("OnFill");
}

namespace UiSpriteBench
{
namespace
{
constexpr int kSprites = 1000;
// Used both as texels in the atlas and as units in the panel, so the corners are drawn at one
// texel a unit.
constexpr float kBorder = 6.0f;
constexpr float kAtlasSize = 256.0f;

template <class T>
using List = UiToolkit::BetterList<T>;

// The sprites in a grid of 40 x 25, each with its place in the panel, and the draw call's buffers; held by
// collector handles.
struct Panel
{
    // The sprites are reached through this one handle: the array keeps its elements alive for the
    // collector. toPanel holds plain values and runs parallel to it by index.
    ScriptRuntime::StrongRef<ScriptRuntime::ArrayOf<BenchSprite*>> sprites;
    std::vector<Matrix4x4> toPanel;
    ScriptRuntime::StrongRef<List<Vector3>> verts;
    ScriptRuntime::StrongRef<List<Vector2>> uvs;
    ScriptRuntime::StrongRef<List<Color32>> cols;
};

// Builds the shared input once. The runtime starts before the bindings, and both come before the
// first script object. The panel is not deleted, so its handles are not released during exit.
Panel& Shared()
{
    static Panel* s_Panel = []
    {
        ScriptRuntime::Initialize();
        RegisterMathBindings();
        RegisterRenderingBindings();
        auto* panel = new Panel;
        panel->sprites.Reset(ScriptRuntime::ArrayOf<BenchSprite*>::New(kSprites));
        for (int i = 0; i < kSprites; ++i)
        {
            BenchSprite* sprite = ScriptRuntime::New<BenchSprite>();
            (*panel->sprites.Get())[i] = sprite;
            sprite->mType = UiToolkit::SpriteType::Sliced;
            // Sizes run from 40 x 24 to 46 x 28, above the 12 units two borders take, so the
            // middle slice keeps a positive size.
            sprite->mWidth = 40 + i % 7;
            sprite->mHeight = 24 + i % 5;
            sprite->mColor = OrrinEngine::Color(1.0f, 0.8f, 0.4f, 1.0f);
            sprite->border = Vector4(kBorder, kBorder, kBorder, kBorder);
            // The atlas holds 8 x 8 cells of 32 texels, and the choice repeats after 64 sprites.
            // Sprite 10 takes the cell at x = 64, y = 32, so outer begins at (0.25, 0.125) and is
            // 0.125 wide.
            const float x = float(i % 8) * 32.0f, y = float(i / 8 % 8) * 32.0f;
            sprite->outer = Rect(x / kAtlasSize, y / kAtlasSize, 32.0f / kAtlasSize, 32.0f / kAtlasSize);
            // Six texels in from each side leaves 32 - 12 = 20 texels, or 20 / 256 = 0.078125.
            sprite->inner = Rect((x + kBorder) / kAtlasSize, (y + kBorder) / kAtlasSize,
                                 (32.0f - 2.0f * kBorder) / kAtlasSize, (32.0f - 2.0f * kBorder) / kAtlasSize);
            // Sprite 41 sits at (50, 30). A place of 50 x 30 is larger than the largest sprite, so
            // neighbours don't overlap.
            panel->toPanel.push_back(Matrix4x4::TRS(Vector3(float(i % 40) * 50.0f, float(i / 40) * 30.0f, 0.0f),
                                                    OrrinEngine::Quaternion::get_identity(),
                                                    Vector3(1.0f, 1.0f, 1.0f)));
        }
        panel->verts.Reset(ScriptRuntime::New<List<Vector3>>());
        panel->uvs.Reset(ScriptRuntime::New<List<Vector2>>());
        panel->cols.Reset(ScriptRuntime::New<List<Color32>>());
        return panel;
    }();
    return *s_Panel;
}

void BM_ToolkitRebuildSlicedSprites(benchmark::State& state)
{
    Panel& panel = Shared();
    ScriptRuntime::ArrayOf<BenchSprite*>& sprites = *panel.sprites.Get();
    List<Vector3>* verts = panel.verts.Get();
    List<Vector2>* uvs = panel.uvs.Get();
    List<Color32>* cols = panel.cols.Get();
    for (auto _ : state)
    {
        // Emptied at the start of an iteration and not after it, so the last rebuild stays in the
        // shared buffers for the plain loop to check itself against.
        verts->Clear();
        uvs->Clear();
        cols->Clear();
        for (int32_t i = 0; i < kSprites; ++i)
        {
            BenchSprite* sprite = sprites[i];
            UiToolkit::UIGeometry* g = sprite->geometry;
            // The order matters: the sprite's geometry is emptied, filled in the sprite's own
            // space, moved into the panel's, and then copied out.
            g->Clear();
            sprite->OnFill(g->verts, g->uvs, g->cols);
            g->ApplyTransform(panel.toPanel[size_t(i)]);
            g->WriteToBuffers(verts, uvs, cols, nullptr, nullptr);
        }
        benchmark::DoNotOptimize(verts->buffer->Data());
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}
// Registered ahead of the plain loop because benchmarks run in the order of registration, and that
// one needs the buffers filled here.
BENCHMARK(BM_ToolkitRebuildSlicedSprites)->Unit(benchmark::kMicrosecond);

// The same quads from the same inputs: each sprite's slice lines and texture coordinates, nine quads into its own
// vectors, moved by its matrix and appended to the buffers.
void BM_PlainLoopSlicedQuads(benchmark::State& state)
{
    Panel& panel = Shared();
    ScriptRuntime::ArrayOf<BenchSprite*>& sprites = *panel.sprites.Get();
    // verts holds a sprite's corners in its own space and moved the same corners in the panel's.
    // One is kept for each sprite across iterations, so the vectors' memory is reused.
    struct Plain
    {
        std::vector<Vector3> verts, moved;
        std::vector<Vector2> uvs;
        std::vector<Color32> cols;
    };
    std::vector<Plain> geometry(kSprites);
    std::vector<Vector3> verts;
    std::vector<Vector2> uvs;
    std::vector<Color32> cols;
    // The sprites' colour in bytes: 0.8 * 255 = 204 and 0.4 * 255 = 102. It has to follow mColor
    // in Shared.
    const Color32 colour(255, 204, 102, 255);
    for (auto _ : state)
    {
        verts.clear();
        uvs.clear();
        cols.clear();
        for (int32_t i = 0; i < kSprites; ++i)
        {
            BenchSprite* sprite = sprites[i];
            Plain& g = geometry[size_t(i)];
            g.verts.clear();
            g.uvs.clear();
            g.cols.clear();
            const float w = float(sprite->mWidth), h = float(sprite->mHeight);
            // The slice lines lie around the sprite's centre: a width of 40 gives -20, -14, 14 and
            // 20.
            const float px[4] = {-0.5f * w, -0.5f * w + kBorder, 0.5f * w - kBorder, 0.5f * w};
            const float py[4] = {-0.5f * h, -0.5f * h + kBorder, 0.5f * h - kBorder, 0.5f * h};
            const Rect& o = sprite->outer;
            const Rect& n = sprite->inner;
            // A Rect stores its minimum and its size, so the far lines are sums. For sprite 0 they
            // are 0, 6, 26 and 32 texels, each divided by 256.
            const float tx[4] = {o.m_XMin, n.m_XMin, n.m_XMin + n.m_Width, o.m_XMin + o.m_Width};
            const float ty[4] = {o.m_YMin, n.m_YMin, n.m_YMin + n.m_Height, o.m_YMin + o.m_Height};
            // Column by column, and upward in y within a column. The comparison below goes index
            // by index, so this order and that of the corners must match the toolkit's fill. Nine
            // quads make 36 vertices a sprite, 36,000 in all.
            for (int x = 0; x < 3; ++x)
                for (int y = 0; y < 3; ++y)
                {
                    g.verts.insert(g.verts.end(),
                                   {Vector3(px[x], py[y], 0.0f), Vector3(px[x], py[y + 1], 0.0f),
                                    Vector3(px[x + 1], py[y + 1], 0.0f), Vector3(px[x + 1], py[y], 0.0f)});
                    g.uvs.insert(g.uvs.end(), {Vector2(tx[x], ty[y]), Vector2(tx[x], ty[y + 1]),
                                               Vector2(tx[x + 1], ty[y + 1]), Vector2(tx[x + 1], ty[y])});
                    g.cols.insert(g.cols.end(), 4, colour);
                }
            const Matrix4x4& m = panel.toPanel[size_t(i)];
            g.moved.resize(g.verts.size());
            for (size_t k = 0; k < g.verts.size(); ++k)
            {
                const Vector3 v = g.verts[k];
                // The three upper rows are enough because the matrices hold a move, a rotation and
                // a scale, with no perspective. The fourth column is the sprite's place in the
                // panel.
                g.moved[k] = Vector3(m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03,
                                     m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13,
                                     m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23);
            }
            verts.insert(verts.end(), g.moved.begin(), g.moved.end());
            uvs.insert(uvs.end(), g.uvs.begin(), g.uvs.end());
            cols.insert(cols.end(), g.cols.begin(), g.cols.end());
        }
        benchmark::DoNotOptimize(verts.data());
    }
    // The toolkit's rebuild ran first and left its buffers: the pair compares only if both wrote the same.
    List<Vector3>& built = *panel.verts.Get();
    List<Vector2>& builtUVs = *panel.uvs.Get();
    // The count is compared first, so the loop doesn't index past the toolkit's vertices, and it
    // stops at the first difference. If a filter runs this benchmark alone, the toolkit's list is
    // empty against 36,000 vertices and the run is reported as an error.
    bool same = built.size == int32_t(verts.size());
    for (size_t k = 0; same && k < verts.size(); ++k)
        same = built[int32_t(k)] == verts[k] && builtUVs[int32_t(k)] == uvs[k];
    if (!same)
        state.SkipWithError("the plain loop wrote other quads than the toolkit");
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_PlainLoopSlicedQuads)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace UiSpriteBench

BENCHMARK_MAIN();
