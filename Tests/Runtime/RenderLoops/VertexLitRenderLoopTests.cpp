/*
 * Checks the decisions the vertex-lit loop makes about passes before drawing: whether a pass
 * draws, whether two passes can share a set-up, and in what order passes go. Each test feeds
 * hand-built values straight to one function and compares the answer with a table or an expected
 * list, so no scene, camera or device is set up. The tests share no state and can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Camera/ForwardLights.h"
#include "Runtime/RenderLoops/VertexLitRenderLoop.h"
#include "Runtime/Shaders/RuntimeShader.h"

namespace
{
// Which light modes draw with and without a lightmap, with plain and RGBM lightmaps, and that a requirement the
// quality level does not meet rejects every pass.
TEST(VertexLitPasses, LightModesByLightmap)
{
    struct Case
    {
        const char* name;
        uint32_t softVegetation;
        uint32_t requirement;
        int lightMode;
        bool lightmap;
        // Rows without a lightmap leave this false, so RGBM without a lightmap is not covered.
        bool rgbm;
        bool drawn;
    };
    // The lightmap picks the mode: none draws Vertex, a plain one VertexLM, an RGBM one
    // VertexLMRGBM, while Always draws in each case. The last two rows test the requirement: bit 1
    // against quality 0 rejects even an Always pass, and against quality 1 lets a Vertex pass
    // through.
    const Case cases[] = {
        {"always, no lightmap", 0, 0, Tintora::kLightModeAlways, false, false, true},
        {"always, lightmap", 0, 0, Tintora::kLightModeAlways, true, true, true},
        {"vertex, no lightmap", 0, 0, Tintora::kLightModeVertex, false, false, true},
        {"vertex, lightmap", 0, 0, Tintora::kLightModeVertex, true, false, false},
        {"vertex lightmap, lightmap", 0, 0, Tintora::kLightModeVertexLM, true, false, true},
        {"vertex lightmap, RGBM lightmaps", 0, 0, Tintora::kLightModeVertexLM, true, true, false},
        {"vertex lightmap, no lightmap", 0, 0, Tintora::kLightModeVertexLM, false, false, false},
        {"RGBM, RGBM lightmaps", 0, 0, Tintora::kLightModeVertexLMRGBM, true, true, true},
        {"RGBM, plain lightmaps", 0, 0, Tintora::kLightModeVertexLMRGBM, true, false, false},
        {"forward base", 0, 0, Tintora::kLightModeForwardBase, false, false, false},
        {"shadow caster", 0, 0, Tintora::kLightModeShadowCaster, false, false, false},
        {"soft vegetation required, off", 0, 1, Tintora::kLightModeAlways, false, false, false},
        {"soft vegetation required, on", 1, 1, Tintora::kLightModeVertex, false, false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShouldDrawVertexLitPass(c.softVegetation, c.requirement, c.lightMode, c.lightmap, c.rgbm), c.drawn)
            << c.name;
}

// Consecutive passes share a set-up only when everything that set-up loads is the same: equal light lists by
// content, LOD fades within 1/16, inverse scales within 1e-6.
TEST(VertexLitPasses, BatchStatesEqual)
{
    // Two lists of one (null) light each.
    std::vector<uint8_t> buffer(2 * (sizeof(VertexLitLightList) + sizeof(void*)), 0);
    // Each list is a header followed by room for one pointer, and the zero fill makes that pointer
    // null. The batch states point into this buffer, so it must not be resized while they are in
    // use.
    auto* first = reinterpret_cast<VertexLitLightList*>(buffer.data());
    first->count = 1;
    auto* second = reinterpret_cast<VertexLitLightList*>(buffer.data() + sizeof(VertexLitLightList) + sizeof(void*));
    second->count = 1;

    VertexLitBatchState base;
    base.rendererType = 1;
    base.transformType = 0;
    base.subShader = 0;
    base.pass = 0;
    base.lights = first;
    struct Case
    {
        const char* name;
        // The second list comes in as a parameter because only lambdas without captures convert to
        // a plain function pointer.
        void (*change)(VertexLitBatchState&, const VertexLitLightList* other);
        bool equal;
    };
    // The two fade rows sit on either side of 1/16 = 0.0625: 0.06 still shares a set-up, 0.07 does
    // not.
    const Case cases[] = {
        {"same", [](VertexLitBatchState&, const VertexLitLightList*) {}, true},
        {"another list, same lights", [](VertexLitBatchState& s, const VertexLitLightList* o) { s.lights = o; }, true},
        {"no list", [](VertexLitBatchState& s, const VertexLitLightList*) { s.lights = nullptr; }, false},
        {"LOD fade 0.06 apart", [](VertexLitBatchState& s, const VertexLitLightList*) { s.lodFade = 0.06f; }, true},
        {"LOD fade 0.07 apart", [](VertexLitBatchState& s, const VertexLitLightList*) { s.lodFade = 0.07f; }, false},
        {"other pass", [](VertexLitBatchState& s, const VertexLitLightList*) { s.pass = 1; }, false},
        {"other lightmap", [](VertexLitBatchState& s, const VertexLitLightList*) { s.lightmapIndex = 3; }, false},
        {"other lightmap offset",
         [](VertexLitBatchState& s, const VertexLitLightList*) { s.lightmapST[2] = 0.5f; }, false},
        {"other properties", [](VertexLitBatchState& s, const VertexLitLightList*) { s.customPropertiesHash = 7; },
         false},
        {"inverse scale apart", [](VertexLitBatchState& s, const VertexLitLightList*) { s.inverseScale = 0.01f; },
         false},
    };
    for (const Case& c : cases)
    {
        // A fresh copy for each row keeps one row's change from leaking into the next.
        VertexLitBatchState other = base;
        c.change(other, second);
        EXPECT_EQ(VertexLitBatchStatesEqual(base, other), c.equal) << c.name;
    }
}

// Opaque passes group first passes, then lightmaps, then static batches in ascending order (the forward loop's
// order is descending), then distance near first; transparent ones sort far first before those keys.
TEST(VertexLitPasses, SortOrders)
{
    struct Entry
    {
        const char* name;
        // Larger means nearer: -2 is near, -20 is far.
        float sortDistance;
        int staticBatch;
        uint16_t lightmap;
        bool firstPass;
    };
    const std::vector<Entry> table = {
        {"batch 2", -5, 2, 255, true},  {"batch 1", -9, 1, 255, true},    {"lightmap 0", -1, 0, 0, true},
        {"second pass", -1, 0, 255, false}, {"near", -2, 0, 255, true}, {"far", -20, 0, 255, true},
    };
    RenderObjectList objects;
    std::vector<VertexLitPassEntry> passes;
    for (const Entry& e : table)
    {
        RenderObject object;
        // The same queue for every object, so it cannot decide the order.
        object.queue = 2000;
        object.sortDistance = e.sortDistance;
        object.staticBatchIndex = e.staticBatch;
        object.lightmapIndex = e.lightmap;
        objects.push_back(object);
        // The object is pushed first, so size - 1 is its own index and also its row in the table,
        // which the name lookup relies on.
        passes.push_back({int32_t(objects.size() - 1), e.firstPass ? kVertexLitKeyFirstPass : 0u});
    }
    // Sorts a copy, so both calls start from the same unsorted passes.
    auto names = [&](bool opaque) {
        std::vector<VertexLitPassEntry> sorted = passes;
        SortVertexLitPasses(sorted, objects, opaque);
        std::vector<std::string> out;
        for (const VertexLitPassEntry& p : sorted)
            out.push_back(table[size_t(p.objectIndex)].name);
        return out;
    };
    // Batch 1 at -9 precedes the nearer batch 2 at -5, so the batch outranks distance; the second
    // pass comes last although nothing is nearer than its -1.
    EXPECT_EQ(names(true), (std::vector<std::string>{"lightmap 0", "near", "far", "batch 1", "batch 2", "second pass"}));
    // Distances run -20, -9, -5, -2, then two at -1, where the other keys break the tie and put
    // the first pass ahead.
    EXPECT_EQ(names(false), (std::vector<std::string>{"far", "batch 1", "batch 2", "near", "lightmap 0", "second pass"}));
}
} // namespace
