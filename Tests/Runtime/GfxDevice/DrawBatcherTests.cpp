/*
 * Drives DrawBatcher with fake renderers whose callbacks append text to g_Drawn instead of
 * drawing, so a test can compare the exact order and grouping of the draws. The batcher learns a
 * renderer's type and mode through the callback table and then goes through the single, mesh,
 * sprite or particle callback. The fixture installs the device and the table before each test and
 * removes them afterwards. Lists compared before Flush show what was forced out early.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/GfxDevice/DrawBatcher.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/GfxDevice/VertexChannelMap.h"

// Has to stay outside the unnamed namespace: the batcher's callbacks name a global BaseRenderer,
// and one declared inside would be a different type that the lambdas below do not match.
class BaseRenderer
{
public:
    int type;
    int renderMode;
    std::string name;
};

namespace
{
std::vector<std::string> g_Drawn;

// Entries go by position: type, render mode, single draw, then mesh, sprite and particle batches.
// The last three have the same signature, so swapping them would still compile.
const DrawBatcherRenderers kRenderers = {
    [](const BaseRenderer& r) { return r.type; },
    [](const BaseRenderer& r) { return r.renderMode; },
    [](BaseRenderer& r, int, const VertexChannelMap&) { g_Drawn.push_back(r.name); },
    [](BatchInstance* instances, size_t count, const VertexChannelMap&)
    {
        std::string run = "mesh batch:";
        for (size_t i = 0; i < count; ++i)
            run += " " + instances[i].renderer->name;
        g_Drawn.push_back(run);
    },
    [](BatchInstance*, size_t count, const VertexChannelMap&)
    { g_Drawn.push_back("sprite batch of " + std::to_string(count)); },
    [](BatchInstance*, size_t count, const VertexChannelMap&)
    { g_Drawn.push_back("particle batch of " + std::to_string(count)); },
};

class DrawBatcherTest : public testing::Test
{
protected:
    DrawBatcherTest()
    {
        SetGfxDevice(&device);
        SetDrawBatcherRenderers(&kRenderers);
        g_Drawn.clear();
        passA.Bind(0, kShaderInputVertex);
        passB.Bind(0, kShaderInputVertex);
        // Has no binding to kShaderInputVertex, which makes it the map that reads no positions.
        passWithoutPositions.Bind(1, kShaderInputNormal);
    }
    ~DrawBatcherTest() override
    {
        // Runs before the members are destroyed, so the published device pointer is gone before
        // the device is.
        SetDrawBatcherRenderers(nullptr);
        SetGfxDevice(nullptr);
    }

    NullGfxDevice device;
    VertexChannelMap passA, passB, passWithoutPositions;
    // The first number is what the type callback returns, the second the render mode. In these
    // tests type 1 reaches the mesh routine and type 4 the sprite routine, while type 2 and type 8
    // in mode 4 are drawn singly.
    BaseRenderer meshes[3] = {{1, 0, "m0"}, {1, 0, "m1"}, {1, 0, "m2"}};
    BaseRenderer sprite{4, 0, "s0"};
    BaseRenderer stretchedParticles{8, 4, "p0"};
    BaseRenderer skinned{2, 0, "k0"};
};

TEST_F(DrawBatcherTest, RunsOfOnePassAndKindGoToTheirBatchRoutine)
{
    DrawBatcher batcher;
    batcher.Add(&meshes[0], 0, &passA, Matrix4x4f::identity, 0);
    batcher.Add(&meshes[1], 0, &passA, Matrix4x4f::identity, 0);
    // Another pass draws what was queued first.
    batcher.Add(&meshes[2], 0, &passB, Matrix4x4f::identity, 0);
    // passA and passB hold the same binding, so the run is split by which map object is passed,
    // not by its contents.
    EXPECT_EQ(g_Drawn, (std::vector<std::string>{"mesh batch: m0 m1"}));
    // Another renderer kind too; a single queued object is drawn through its own renderer.
    batcher.Add(&sprite, 0, &passB, Matrix4x4f::identity, 0);
    // A different second argument, 1 after 0, does not split the run: both end up in one batch of
    // 2.
    batcher.Add(&sprite, 1, &passB, Matrix4x4f::identity, 0);
    batcher.Flush();
    EXPECT_EQ(g_Drawn, (std::vector<std::string>{"mesh batch: m0 m1", "m2", "sprite batch of 2"}));
    EXPECT_EQ(batcher.GetQueuedCount(), 0u);
}

// What cannot be batched is drawn at once with its own transform, and what is queued stays queued.
TEST_F(DrawBatcherTest, UnbatchableObjectsAreDrawnAtOnceWithoutFlushing)
{
    DrawBatcher batcher;
    Matrix4x4f mirrored = Matrix4x4f::identity;
    mirrored[0] = -1;
    batcher.Add(&meshes[0], 0, &passA, Matrix4x4f::identity, 0);
    batcher.Add(&meshes[1], 0, &passA, Matrix4x4f::identity, 0);
    batcher.Add(&stretchedParticles, 0, &passA, mirrored, 4);
    // The queued pair comes out ahead of p0, so the draws keep the order of the Add calls.
    EXPECT_EQ(g_Drawn, (std::vector<std::string>{"mesh batch: m0 m1", "p0"}));
    // An object drawn singly has its own matrix set on the device, here the one mirrored in x.
    EXPECT_EQ(device.GetWorldMatrix()[0], -1.0f);

    batcher.Add(&meshes[0], 0, &passWithoutPositions, Matrix4x4f::identity, 0);
    batcher.Add(&meshes[1], 0, &passA, Matrix4x4f::identity, 0);
    batcher.Add(&skinned, 0, &passA, Matrix4x4f::identity, 0);
    // m0 and m1 appear singly because their channel maps differ; m1 was still queued when k0
    // arrived and is drawn before it.
    EXPECT_EQ(g_Drawn, (std::vector<std::string>{"mesh batch: m0 m1", "p0", "m0", "m1", "k0"}));
    batcher.Flush();
    // Still 5 entries: k0 had already emptied the queue, so Flush finds nothing to draw.
    EXPECT_EQ(g_Drawn.size(), 5u);
}
} // namespace
