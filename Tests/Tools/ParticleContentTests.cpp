/*
 * A one-level content folder is built, the resulting mainData is loaded through a persistent
 * store, and the objects found there are compared with the text source. The loaded system is then
 * written to memory, read into a second object and written again, which checks the transfer code
 * without the builder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Core/GameObject.h"
#include "Runtime/Particles/ColorModule.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Particles/SubModule.h"
#include "Runtime/Serialize/MemorySerialization.h"
#include "Runtime/Serialize/TransferFunctions/TransferFlags.h"
#include "Tests/Runtime/Serialize/SerializedFileTestSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Tools/ToolsTestSupport.h"

// Particle systems written by the data builder from text sources and read back as the player reads them.

namespace
{
// Some values lie outside what a load accepts, so that the repair shows: a length of 0.05, an
// angle of 120 and a speed range whose x of 5 is above its y of 2. Trail sets no fields and serves
// as the target of the sub-emitter reference.
const char kLevel[] = R"(gameObjects:
  - name: Sparks
    components:
      - class: ParticleSystemRenderer
        fields: {m_RenderMode: 1, m_LengthScale: 3}
      - class: ParticleSystem
        fields:
          lengthInSec: 0.05
          randomSeed: 9
          moveWithTransform: false
          InitialModule: {startLifetime: {scalar: 1.5}, maxNumParticles: 50}
          ShapeModule: {type: 5, boxX: 0, angle: 120}
          EmissionModule: {rate: {scalar: 30}, cnt0: 12, m_BurstCount: 1}
          ColorModule: {enabled: true}
          ColorBySpeedModule: {range: {x: 5, y: 2}}
          SubModule: {enabled: true, subEmitterDeath: !ref Levels/Level.scene#Sparks/Trail:ParticleSystem}
    children:
      - name: Trail
        components:
          - class: ParticleSystemRenderer
          - class: ParticleSystem
)";

class ParticleContentTest : public ContentFolderTest
{
protected:
    void SetUp() override
    {
        RegisterPlayerClasses();
        m_Content.Write("Build.manifest", "levels: [Levels/Level.scene]\n");
    }
};

// The stored system carries the source's settings, repaired as a load repairs them, and its reference to the
// child system; written again from memory it reads back to the same bytes.
TEST_F(ParticleContentTest, SystemsRoundTrip)
{
    m_Content.Write("Levels/Level.scene", kLevel);
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << testing::PrintToString(Errors(result));
    TestPersistentStore store;
    ASSERT_TRUE(store.AddFile("mainData", ReadBytes(m_Data / "mainData")));
    std::vector<ParticleSystem*> systems;
    ParticleSystemRenderer* renderer = nullptr;
    // Both game objects have a renderer and the first one loaded is kept. The renderer checks
    // further down need it to be that of Sparks, the only one with fields set.
    for (Object* object : store.LoadAll("mainData"))
    {
        if (auto* system = dynamic_pptr_cast<ParticleSystem>(object))
            systems.push_back(system);
        else if (auto* found = dynamic_pptr_cast<ParticleSystemRenderer>(object); found && !renderer)
            renderer = found;
    }
    // Has to stop the test on a wrong count, since both elements are indexed next.
    ASSERT_EQ(systems.size(), 2u);
    // The systems are told apart by their game object's name, so their order in the file does not
    // matter.
    ParticleSystem* sparks = systems[0]->GetGameObject().GetName() == std::string("Sparks") ? systems[0] : systems[1];
    ParticleSystem* trail = sparks == systems[0] ? systems[1] : systems[0];
    EXPECT_FLOAT_EQ(sparks->GetSettings().lengthInSec, 0.1f);
    EXPECT_EQ(sparks->GetSettings().randomSeed, 9u);
    EXPECT_FALSE(sparks->GetSettings().moveWithTransform);
    EXPECT_FLOAT_EQ(sparks->GetInitialModule().startLifetime.scalar, 1.5f);
    EXPECT_EQ(sparks->GetInitialModule().maxNumParticles, 50);
    EXPECT_EQ(sparks->GetShapeModule().type, ShapeModule::kBox);
    EXPECT_EQ(sparks->GetShapeModule().boxX, 0.0f);
    EXPECT_EQ(sparks->GetShapeModule().angle, 90.0f);
    EXPECT_FLOAT_EQ(sparks->GetEmissionModule().rate.scalar, 30.0f);
    EXPECT_EQ(sparks->GetEmissionModule().burstCounts[0], 12);
    EXPECT_EQ(sparks->GetEmissionModule().m_BurstCount, 1);
    EXPECT_TRUE(sparks->GetColorModule().enabled);
    // The upper end stays at 2 and x is brought down to just below it, from 5 to 1.999.
    EXPECT_FLOAT_EQ(sparks->GetColorBySpeedModule().range.x, 1.999f);
    // Comparing pointers shows that the reference resolved to the very object the store loaded;
    // the death emitter is read from slot 4.
    EXPECT_EQ(sparks->GetSubModule().subEmitters[4].Get(), trail);
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->m_RenderMode, ParticleSystemRenderer::kStretched);
    EXPECT_EQ(renderer->m_LengthScale, 3.0f);

    std::vector<uint8_t> first, second;
    WriteObjectToBuffer(*sparks, first, kCloneTransfer);
    auto* copy = CreateObjectFromCode<ParticleSystem>();
    ReadObjectFromBuffer(*copy, first, kCloneTransfer);
    WriteObjectToBuffer(*copy, second, kCloneTransfer);
    // Equal bytes also cover transferred fields that no expectation above names: one that was
    // written but not read back would differ here unless it held its default.
    EXPECT_EQ(first, second);
    // The copy was created by the test and not loaded by the store, so the test destroys it
    // itself.
    DestroyObjectNow(copy);
}

} // namespace
