#include <gtest/gtest.h>

#include <vector>

#include "Runtime/RenderLoops/ForwardRenderLoop.h"
#include "Runtime/RenderLoops/RenderLoopDispatch.h"
#include "Runtime/Shaders/RuntimeShader.h"

namespace
{
struct Entry
{
    const char* name;
    int16_t queue;
    float sortDistance;
    int16_t sortingLayer;
    int16_t sortingOrder;
    bool firstPass;
    int pass;
};

// The passes of the entries (one render object each, in table order), sorted; the names in draw order.
std::vector<std::string> Sorted(const std::vector<Entry>& table, bool opaque)
{
    RenderObjectList objects;
    std::vector<ForwardPassEntry> passes;
    for (const Entry& e : table)
    {
        RenderObject object;
        object.queue = e.queue;
        object.sortDistance = e.sortDistance;
        object.sortingLayer = e.sortingLayer;
        object.sortingOrder = e.sortingOrder;
        objects.push_back(object);
        passes.push_back({int32_t(objects.size() - 1),
                          uint32_t(e.pass) | (e.firstPass ? kForwardKeyFirstPass : 0u) | kForwardKeyMultiPass});
    }
    SortForwardPasses(passes, objects, opaque);
    std::vector<std::string> names;
    for (const ForwardPassEntry& p : passes)
        names.push_back(table[size_t(p.objectIndex)].name);
    return names;
}

using Names = std::vector<std::string>;

// Opaque objects draw near to far (larger sort distance is nearer), after lower queues and sorting layers and
// orders; transparent ones far to near within the same keys.
TEST(ForwardSortOrder, OpaqueNearFirstTransparentFarFirstByLayerOrderAndQueue)
{
    struct Case
    {
        const char* what;
        bool opaque;
        std::vector<Entry> entries;
        Names expected;
    };
    const Case cases[] = {
        {"opaque, near first", true,
         {{"far", 2000, -100, 0, 0, true, 0}, {"near", 2000, -1, 0, 0, true, 0}, {"middle", 2000, -10, 0, 0, true, 0}},
         {"near", "middle", "far"}},
        {"transparent, far first", false,
         {{"near", 3000, -1, 0, 0, true, 0}, {"far", 3000, -100, 0, 0, true, 0}, {"middle", 3000, -10, 0, 0, true, 0}},
         {"far", "middle", "near"}},
        {"queues before distance", true,
         {{"alphatest near", 2450, -1, 0, 0, true, 0}, {"geometry far", 2000, -100, 0, 0, true, 0},
          {"background", 1000, -50, 0, 0, true, 0}},
         {"background", "geometry far", "alphatest near"}},
        {"transparent queues before distance", false,
         {{"overlay far", 4000, -100, 0, 0, true, 0}, {"transparent near", 3000, -1, 0, 0, true, 0}},
         {"transparent near", "overlay far"}},
        {"sorting layer, then order, before queue", false,
         {{"layer 1", 2000, -100, 1, 0, true, 0}, {"layer 0 order 2", 3000, -1, 0, 2, true, 0},
          {"layer 0 order -1", 4000, -1, 0, -1, true, 0}},
         {"layer 0 order -1", "layer 0 order 2", "layer 1"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sorted(c.entries, c.opaque), c.expected) << c.what;
}

// With two passes per object, opaque draws every first pass of a queue before any second pass; transparent
// keeps each object's passes together, far object first.
TEST(ForwardSortOrder, SecondPassesAfterAllFirstPassesOnlyWhenOpaque)
{
    const std::vector<Entry> table = {
        {"near base", 2000, -1, 0, 0, true, 0},
        {"near add", 2000, -1, 0, 0, false, 1},
        {"far base", 2000, -9, 0, 0, true, 0},
        {"far add", 2000, -9, 0, 0, false, 1},
    };
    EXPECT_EQ(Sorted(table, true), (Names{"near base", "far base", "near add", "far add"}));
    EXPECT_EQ(Sorted(table, false), (Names{"far base", "far add", "near base", "near add"}));
}

// Which pass light modes draw, for the forward sub-shader and the vertex-lit fallback.
TEST(ForwardPasses, LightModesAcceptedPerSubShaderKind)
{
    using namespace Tintora;
    struct Case
    {
        int lightMode;
        bool lightmapped, rgbm, fallback, additional;
        uint32_t required;
        bool drawn;
    };
    const Case cases[] = {
        {kLightModeAlways, false, false, false, false, 0, true},
        {kLightModeForwardBase, false, false, false, false, 0, true},
        {kLightModeForwardAdd, false, false, false, false, 0, false},
        {kLightModeForwardAdd, false, false, false, true, 0, true},
        {kLightModeVertex, false, false, false, false, 0, false},
        {kLightModeShadowCaster, false, false, false, false, 0, false},
        {kLightModeVertex, false, false, true, false, 0, true},
        {kLightModeVertex, true, false, true, false, 0, false},
        {kLightModeVertexLM, true, false, true, false, 0, true},
        {kLightModeVertexLM, true, true, true, false, 0, false},
        {kLightModeVertexLMRGBM, true, true, true, false, 0, true},
        {kLightModeForwardBase, false, false, true, false, 0, false},
        // Soft vegetation (bit 0) is off below: a pass that needs it is left out, any other bit never passes.
        {kLightModeForwardBase, false, false, false, false, 1, false},
        {kLightModeForwardBase, false, false, false, false, 2, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShouldDrawForwardPass(0, c.required, c.lightMode, c.lightmapped, c.rgbm, c.fallback, c.additional),
                  c.drawn)
            << "light mode " << c.lightMode << " lightmapped " << c.lightmapped << " fallback " << c.fallback
            << " required " << c.required;
    EXPECT_TRUE(ShouldDrawForwardPass(1, 1, kLightModeForwardBase, false, false, false, false));
}

// The attenuation ramp falls from 1 to 0 and is 0 past the range.
TEST(ForwardPasses, AttenuationFormulas)
{
    EXPECT_FLOAT_EQ(LightAttenuationFactor(5.0f), 1.0f);
    EXPECT_FLOAT_EQ(LightAttenuationRamp(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(LightAttenuationRamp(0.5f), 1.0f / 13.5f);
    EXPECT_FLOAT_EQ(LightAttenuationRamp(0.82f), (1.0f / 21.5f) * 0.5f);
    EXPECT_FLOAT_EQ(LightAttenuationRamp(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(LightAttenuationRamp(1.5f), 0.0f);
}
} // namespace
