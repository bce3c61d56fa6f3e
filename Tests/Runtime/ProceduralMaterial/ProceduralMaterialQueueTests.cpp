#include <atomic>
#include <cstring>

#include "Runtime/Allocator/MemoryManager.h"
#include "Tests/Runtime/ProceduralMaterial/ProceduralTestFixture.h"

namespace
{
using ProceduralQueueTest = ProceduralTest;

// A finished job for the texture with one 1x1 RGBA32 level of the given byte.
ProceduralMaterialJob* FinishedJob(ProceduralMaterial* material, ProceduralTexture* texture, uint8_t byte)
{
    auto* job = new ProceduralMaterialJob();
    job->material = material;
    auto* pixels = static_cast<uint8_t*>(LabeledMalloc(4, 32, kMemProceduralKit));
    std::memset(pixels, byte, 4);
    job->outputs[texture] = {pixels, 4, 1, 1, 1};
    return job;
}
} // namespace

// Linking and generation run on the worker: after a load the textures hold the graph's pixels, each level of
// the chain, and the material shares one kit handle.
TEST_F(ProceduralQueueTest, LoadLinksAndGeneratesOnTheWorker)
{
    ProceduralMaterial* material = MakeMaterial();
    EXPECT_EQ(queue->GetLinkingCount(), 1u);
    queue->WaitUntilDone(nullptr);
    ASSERT_TRUE(material->HasKitHandle()) << log.Console();
    EXPECT_FALSE(material->IsBroken());
    EXPECT_EQ(material->GetInputs()[0].internalIndex, 0u);
    ProceduralTexture* tint = material->GetResolvedTextures()[0];
    ProceduralTexture* checker = material->GetResolvedTextures()[1];
    EXPECT_EQ(tint->GetContentState(), ProceduralTexture::kContentGenerated);
    EXPECT_EQ(tint->GetDataWidth(), 4);
    EXPECT_EQ(tint->CountMipmaps(), 3);
    EXPECT_EQ(FirstTexel(*tint), (std::vector<uint8_t>{0, 255, 0, 255}));
    EXPECT_EQ(FirstTexel(*checker), (std::vector<uint8_t>{255, 0, 0, 255}));
    const TextureTestDevice::Upload* upload = device.LastUploadOf(tint->GetTextureID());
    ASSERT_NE(upload, nullptr);
    EXPECT_EQ(upload->data.size(), (16u + 4u + 1u) * 4u);
    EXPECT_EQ(upload->format, TextureFormat::RGBA32);
    EXPECT_TRUE(queue->IsIdle());
}

// Settling before a frame's integration leaves nothing linking, queued or being evaluated, so the one integration
// that follows uploads the generated texture (what a headless frame shows does not wait on the worker's speed); a
// paused worker is not waited for.
TEST_F(ProceduralQueueTest, SettledWorkIsIntegratedInOneFrame)
{
    ProceduralMaterial* material = MakeMaterial();
    queue->SettleRequestedWork();
    EXPECT_EQ(queue->GetLinkingCount(), 0u);
    EXPECT_EQ(queue->GetQueuedCount(), 0u);
    queue->Integrate(0);
    ASSERT_TRUE(material->HasKitHandle()) << log.Console();
    EXPECT_EQ(material->GetResolvedTextures()[0]->GetContentState(), ProceduralTexture::kContentGenerated);

    queue->PauseWorker(true);
    material->RequestRebuild();
    queue->SettleRequestedWork();
    EXPECT_EQ(queue->GetQueuedCount(), 1u);
    queue->PauseWorker(false);
    queue->SettleRequestedWork();
    EXPECT_EQ(queue->GetQueuedCount(), 0u);
    queue->Integrate(0);
}

// A changed input is generated again into the same device texture (same size and format: no recreation);
// an unchanged texture is not re-created either.
TEST_F(ProceduralQueueTest, ChangedInputRegeneratesInPlace)
{
    ProceduralMaterial* material = MakeMaterial();
    queue->WaitUntilDone(nullptr);
    ProceduralTexture* tint = material->GetResolvedTextures()[0];
    const int uploads = device.CountUploadsOf(tint->GetTextureID());
    material->SubmitInputValue("tint", Value(0, 0, 1, 0.5f));
    material->RequestRebuild();
    queue->WaitUntilDone(nullptr);
    EXPECT_EQ(device.CountUploadsOf(tint->GetTextureID()), uploads + 1);
    EXPECT_EQ(FirstTexel(*tint), (std::vector<uint8_t>{0, 0, 255, 128}));
    EXPECT_EQ(device.LastUploadOf(tint->GetTextureID())->flags, 0u);
    EXPECT_EQ(material->GetInputs()[0].value.scalar[2], 1.0f);

    // A new output size is a new device texture.
    material->SubmitInputValue("$outputsize", Value(3, 1));
    material->RequestRebuild();
    queue->WaitUntilDone(nullptr);
    EXPECT_EQ(tint->GetDataWidth(), 8);
    EXPECT_EQ(tint->GetDataHeight(), 2);
    EXPECT_EQ(device.LastUploadOf(tint->GetTextureID())->flags, 1u);
}

// Values wait for a generation request: one that never comes is dropped at the next integration, one that
// comes carries the values, the later of two for one name.
TEST_F(ProceduralQueueTest, PendingValuesTravelOnlyWithARequest)
{
    ProceduralMaterial* material = MakeMaterial();
    queue->WaitUntilDone(nullptr);
    queue->PauseWorker(true);
    material->SubmitInputValue("tint", Value(1, 0, 0, 1));
    ASSERT_NE(queue->FindPendingJob(*material), nullptr);
    queue->Integrate(0);
    EXPECT_EQ(queue->GetPendingCount(), 0u);

    material->SubmitInputValue("tint", Value(1, 0, 0, 1));
    material->SubmitInputValue("tint", Value(0, 0, 1, 1));
    material->SubmitInputValue("nothing", Value(5));
    material->RequestRebuild();
    const ProceduralMaterialJob* job = queue->FindQueuedJob(*material);
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(queue->GetPendingCount(), 0u);
    ASSERT_EQ(job->inputs.size(), 1u);
    EXPECT_EQ(job->inputs.at("tint").scalar[2], 1.0f);
    // A second request keeps the one job; a value now joins it.
    material->RequestRebuild();
    material->SubmitInputValue("$outputsize", Value(1, 1));
    EXPECT_EQ(queue->GetQueuedCount(), 1u);
    EXPECT_EQ(job->inputs.size(), 2u);
    queue->PauseWorker(false);
    queue->WaitUntilDone(nullptr);
    EXPECT_EQ(FirstTexel(*material->GetResolvedTextures()[0]), (std::vector<uint8_t>{0, 0, 255, 255}));
    EXPECT_EQ(material->GetResolvedTextures()[0]->GetDataWidth(), 2);
}

// Cancelling drops the queued jobs before the worker takes them; integrating without cancel keeps them. Jobs
// are evaluated and uploaded in request order.
TEST_F(ProceduralQueueTest, CancelAndOrder)
{
    ProceduralMaterial* a = MakeMaterial();
    ProceduralMaterial* b = MakeMaterial();
    ProceduralMaterial* c = MakeMaterial();
    queue->WaitUntilDone(nullptr);
    queue->PauseWorker(true);
    for (ProceduralMaterial* m : {c, a, b})
        m->RequestRebuild();
    queue->Integrate(0);
    EXPECT_EQ(queue->GetQueuedCount(), 3u);
    queue->Integrate(1);
    EXPECT_EQ(queue->GetQueuedCount(), 0u);

    const size_t before = device.uploads.size();
    for (ProceduralMaterial* m : {b, c, a})
        m->RequestRebuild();
    queue->PauseWorker(false);
    queue->WaitUntilDone(nullptr);
    // Within a job the textures go in address order; the jobs go in request order.
    std::vector<Object*> order;
    for (size_t i = before; i < device.uploads.size(); ++i)
        order.push_back(static_cast<ProceduralTexture*>(Texture::FindTextureByID(device.uploads[i].texture))->GetOwner());
    EXPECT_EQ(order, (std::vector<Object*>{b, b, c, c, a, a}));
}

// One integration uploads at most 41 finished jobs, so a frame's uploads stay bounded.
TEST_F(ProceduralQueueTest, IntegrationIsBoundedPerCall)
{
    queue->PauseWorker(true);
    ProceduralMaterial* material = MakeMaterial(ProceduralMaterial::kLoadingDoNothing);
    ProceduralTexture* texture = material->GetResolvedTextures()[0];
    for (int i = 0; i < 50; ++i)
        queue->AppendFinishedJob(FinishedJob(material, texture, uint8_t(i)));
    queue->Integrate(0);
    EXPECT_EQ(queue->GetFinishedCount(), 9u);
    EXPECT_EQ(FirstTexel(*texture), (std::vector<uint8_t>(4, 40)));
    queue->Integrate(0);
    EXPECT_EQ(queue->GetFinishedCount(), 0u);
}

// Destroying a material removes all its work, pending values included (their jobs name the material), and a
// second detach does nothing.
TEST_F(ProceduralQueueTest, DetachRemovesEveryTrace)
{
    ProceduralMaterial* material = MakeMaterial();
    queue->WaitUntilDone(nullptr);
    queue->PauseWorker(true);
    ProceduralTexture* texture = material->GetResolvedTextures()[0];
    queue->AppendFinishedJob(FinishedJob(material, texture, 7));
    material->SubmitInputValue("tint", Value(1, 1, 1, 1));
    ProceduralMaterial* other = MakeMaterial();
    other->RequestRebuild();
    queue->DetachMaterial(*material);
    EXPECT_NE(material->GetFlags() & ProceduralMaterial::kDetached, 0u);
    EXPECT_EQ(queue->GetFinishedCount(), 0u);
    EXPECT_EQ(queue->GetPendingCount(), 0u);
    EXPECT_EQ(queue->GetLinkingCount(), 1u);
    queue->DetachMaterial(*material);
    DestroyObjectNow(other);
    EXPECT_TRUE(queue->IsStampDone());
    EXPECT_EQ(queue->GetLinkingCount(), 0u);
}

// A wait with nothing to count reports completion; with linking work, done follows the linking list.
TEST_F(ProceduralQueueTest, WaitReportsProgress)
{
    std::atomic<float> output = -1.0f;
    QueueProgress progress;
    progress.output = &output;
    queue->WaitUntilDone(&progress);
    EXPECT_EQ(output.load(), -1.0f);
    MakeMaterial();
    MakeMaterial();
    QueueProgress counted;
    counted.output = &output;
    counted.weight = 0.5f;
    queue->WaitUntilDone(&counted);
    EXPECT_EQ(counted.total, 2.0f);
    EXPECT_EQ(counted.done, 2.0f);
    EXPECT_FLOAT_EQ(output.load(), 0.5f);
}

// Without linking work, the total stays 0 and the output is 1 once anything is left to wait for.
TEST_F(ProceduralQueueTest, WaitWithZeroTotalWritesOne)
{
    ProceduralMaterial* material = MakeMaterial();
    queue->WaitUntilDone(nullptr);
    material->RequestRebuild();
    std::atomic<float> output = -1.0f;
    QueueProgress progress;
    progress.output = &output;
    queue->WaitUntilDone(&progress);
    EXPECT_EQ(progress.total, 0.0f);
    EXPECT_EQ(output.load(), 1.0f);
}

// Animated materials send "$time" no more often than their update rate, and at once when the clock goes back.
TEST_F(ProceduralQueueTest, AnimationFollowsTheUpdateRate)
{
    queue->PauseWorker(true);
    ProceduralMaterial* material = MakeMaterial(ProceduralMaterial::kLoadingDoNothing, ProceduralMaterial::kAnimated);
    material->GetInputs().push_back(MakeInput("$time", 0, 4, 2));
    EXPECT_EQ(queue->GetAnimatedCount(), 1u);
    material->AdvanceTime(1.0f);
    EXPECT_EQ(material->GetLastAnimationTime(), 1.0f);
    for (const auto& [time, expected] : {std::pair{1.03f, 1.0f}, {1.05f, 1.05f}, {0.5f, 0.5f}})
    {
        material->AdvanceTime(time);
        EXPECT_EQ(material->GetLastAnimationTime(), expected) << time;
    }
    material->SetAnimationUpdateRate(0);
    material->AdvanceTime(9.0f);
    EXPECT_EQ(material->GetLastAnimationTime(), 0.5f);
    DestroyObjectNow(material);
    EXPECT_EQ(queue->GetAnimatedCount(), 0u);
}

// The player loop's integration reaches the queue through its service.
TEST_F(ProceduralQueueTest, BrokenMaterialsAreIgnored)
{
    queue->PauseWorker(true);
    ProceduralMaterial* material = MakeMaterial(ProceduralMaterial::kLoadingDoNothing);
    material->MarkBroken();
    material->SubmitInputValue("tint", Value(1));
    material->RequestRebuild();
    queue->RequestLinking(*material);
    EXPECT_TRUE(queue->IsIdle());
}
