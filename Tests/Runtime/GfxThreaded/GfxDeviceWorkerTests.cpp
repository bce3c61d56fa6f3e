// The render worker reading streams written here word by word: its loop, fences, presents, skinning with a
// buffer that cannot be mapped, the ownership hand-over and unknown commands.

#include <atomic>
#include <chrono>

#include "Runtime/GfxDevice/SkinMeshInfo.h"
#include "Runtime/GfxThreaded/GfxClientRecords.h"
#include "Runtime/GfxThreaded/GfxCommand.h"
#include "Runtime/GfxThreaded/GfxCommandBlocks.h"
#include "Runtime/Threads/Thread.h"
#include "Tests/Runtime/GfxThreaded/GfxThreadedTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// A ring written by the test and read by a worker thread over a recording device.
class WorkerStreamRig
{
public:
    WorkerStreamRig() : worker(4, &stream)
    {
        stream.Create(CommandStreamMode::ThreadedRing, 1u << 16);
        device = new RecordingGfxDevice;
        worker.StartWithDevice(device, true);
    }
    ~WorkerStreamRig()
    {
        // A worker still reading leaves its loop at the quit command.
        if (!worker.HasQuit())
        {
            Word(int32_t(GfxCommand::Quit));
            stream.PublishWrittenData();
        }
    }
    void Word(int32_t value) { stream.WriteValueType(value, 4); }
    template <class T>
    void Value(const T& value)
    {
        stream.WriteValueType(value, 4);
    }
    // Fence n passed: everything written before it has been executed.
    void Fence()
    {
        Word(int32_t(GfxCommand::InsertCPUFence));
        stream.PublishWrittenData();
        worker.WaitOnCPUFence(++m_Fences);
    }

    CommandStreamBuffer stream;
    GfxDeviceWorker worker;
    RecordingGfxDevice* device = nullptr;

private:
    uint32_t m_Fences = 0;
};

bool WaitUntilWorker(const std::function<bool()>& done)
{
    for (int i = 0; i < 2000 && !done(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return done();
}

// A stream of only 10099: the worker posts its reply and leaves the loop without a device call.
TEST(GfxDeviceWorker, QuitAloneEndsTheLoop)
{
    WorkerStreamRig rig;
    rig.Word(10099);
    rig.stream.PublishWrittenData();
    rig.worker.WaitForReply();
    EXPECT_TRUE(WaitUntilWorker([&] { return rig.worker.HasQuit() && rig.device->Calls().size() >= 3; }));
    // The starting thread let go of the device, the worker took it and hands it back when it stops: nothing else.
    std::vector<std::string> texts;
    for (const RecordingGfxDevice::Call& call : rig.device->Calls())
        texts.push_back(call.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"ReleaseThreadOwnership", "AcquireThreadOwnership",
                                               "ReleaseThreadOwnership"}));
}

// 10078 three times: WaitOnCPUFence(3) returns; (4) sleeps until a fourth fence is executed.
TEST(GfxDeviceWorker, ThreeFencesReleaseTheThirdWaitOnly)
{
    WorkerStreamRig rig;
    for (int i = 0; i < 3; ++i)
        rig.Word(10078);
    rig.stream.PublishWrittenData();
    rig.worker.WaitOnCPUFence(3);
    EXPECT_EQ(rig.worker.GetPassedFenceCount(), 3u);
    std::atomic<bool> fourthPassed{false};
    std::thread waiting([&] {
        rig.worker.WaitOnCPUFence(4);
        fourthPassed = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fourthPassed.load());
    rig.Word(10078);
    rig.stream.PublishWrittenData();
    waiting.join();
    EXPECT_TRUE(fourthPassed.load());
}

// | present flags | frame semaphore |
// |---------------|-----------------|
// | bit 0 clear   | not posted      |
// | bit 0 set     | posted once     |
TEST(GfxDeviceWorker, PresentPostsTheFrameOnlyWithBitZero)
{
    WorkerStreamRig rig;
    rig.Word(10075);
    rig.Value(GfxPresentBlock{0, 0, {}, 1});
    rig.Fence();
    EXPECT_EQ(rig.worker.GetFrameSignalCount(), 0u);
    rig.Word(10075);
    rig.Value(GfxPresentBlock{1, 0, {}, 2});
    rig.stream.PublishWrittenData();
    rig.worker.WaitForFrame();
    EXPECT_EQ(rig.worker.GetFrameSignalCount(), 1u);
    EXPECT_EQ(rig.device->Texts(), (std::vector<std::string>{"PresentToScreen", "PresentToScreen"}));
}

int s_WorkerSkinJobs = 0;
void CountWorkerSkinJob(SkinMeshInfo&)
{
    ++s_WorkerSkinJobs;
}

// 10047 with a buffer that cannot be mapped queues the record without a job; 10048 releases its buffer.
TEST(GfxDeviceWorker, SkinningIntoAnUnmappableBuffer)
{
    WorkerStreamRig rig;
    s_WorkerSkinJobs = 0;
    const SkinMeshJobFunction previous = GetSkinMeshJobFunction();
    SetSkinMeshJobFunction(&CountWorkerSkinJob);
    // The null device's buffers refuse to be mapped.
    VBO* unmappable = rig.device->CreateVBO();
    ClientHandleCell cell;
    cell.real = unmappable;
    SkinMeshInfo info;
    info.boneCount = 2;
    info.vertexCount = 3;
    info.AllocateBuffer();
    ASSERT_NE(info.allocatedBuffer, nullptr);
    rig.Word(10046);
    rig.Word(1);
    rig.Word(10047);
    rig.Value(info);
    rig.Value(&cell);
    rig.Word(10048);
    rig.Fence();
    EXPECT_EQ(s_WorkerSkinJobs, 0);
    // The worker released the copy it was given; ours is only the same pointer.
    info.allocatedBuffer = nullptr;
    info.boneMatrices = nullptr;
    info.blendShapeWeights = nullptr;
    rig.device->DeleteVBO(unmappable);
    SetSkinMeshJobFunction(previous);
}

// Between 10127 (the worker lets go) and 10126 (it takes the device again) every device call comes from the
// thread that owns the device meanwhile, none from the worker.
TEST(GfxDeviceWorker, NoDeviceCallBetweenLettingGoAndTakingBack)
{
    ThreadedClientRig rig;
    rig.device->Forget();
    rig.client.AcquireThreadOwnership();
    rig.client.SetWorldMatrix(Matrix4x4f::identity);
    rig.client.PresentFrame(nullptr);
    rig.client.ReleaseThreadOwnership();
    rig.client.SetWorldMatrix(Matrix4x4f::identity);
    rig.Sync();
    const std::vector<RecordingGfxDevice::Call> calls = rig.device->Calls();
    ASSERT_GE(calls.size(), 6u);
    EXPECT_EQ(calls.front().text, "ReleaseThreadOwnership");
    const std::thread::id worker = calls.front().thread;
    EXPECT_NE(worker, std::this_thread::get_id());
    size_t takenBack = 0;
    for (size_t i = 1; i < calls.size() && takenBack == 0; ++i)
        if (calls[i].thread == worker)
            takenBack = i;
    ASSERT_NE(takenBack, 0u);
    EXPECT_EQ(calls[takenBack].text, "AcquireThreadOwnership");
    for (size_t i = 1; i < takenBack; ++i)
        EXPECT_EQ(calls[i].thread, std::this_thread::get_id()) << calls[i].text;
    EXPECT_EQ(calls[takenBack - 1].text, "ReleaseThreadOwnership");
    EXPECT_EQ(calls[takenBack + 1].text, "SetWorldMatrix(0)");
    EXPECT_EQ(calls[takenBack + 1].thread, worker);
}

std::atomic<int32_t> s_UnknownWorkerCommand{0};
void NoteUnknownWorkerCommand(int32_t command)
{
    s_UnknownWorkerCommand = command;
}

// | id     | kind                      | message names as the last command | then               |
// |--------|---------------------------|-----------------------------------|--------------------|
// | 10002  | a stream number, no row   | 10027, the command before it      | the next is read   |
// | 10096  | a stream number, no row   | 10002                             | the next is read   |
// | 20000  | outside the stream's      | 10027, executed after 10096       | the handler stops  |
// An id outside the stream's numbers cannot be skipped (its payload is unknown); the numbers without a row carry
// nothing. Here the test's handler only notes the id instead of stopping the process.
TEST(GfxDeviceWorker, UnhandledCommandsAreLoggedAndOnlyForeignOnesStop)
{
    s_UnknownWorkerCommand = 0;
    GfxDeviceWorker::SetUnknownCommandHandler(&NoteUnknownWorkerCommand);
    {
        LogCapture log;
        WorkerStreamRig rig;
        for (int32_t id : {10027, 10002, 10096, 10027, 20000})
            rig.Word(id);
        rig.stream.PublishWrittenData();
        EXPECT_TRUE(WaitUntilWorker([&] { return s_UnknownWorkerCommand.load() != 0; }));
        EXPECT_EQ(s_UnknownWorkerCommand.load(), 20000);
        EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Gfx command not handled: 10002 (Last command: 10027)",
                                                          "Gfx command not handled: 10096 (Last command: 10002)",
                                                          "Gfx command not handled: 20000 (Last command: 10027)"}));
        EXPECT_EQ(rig.worker.GetCommandCount(10027), 2u);
    }
    GfxDeviceWorker::SetUnknownCommandHandler(nullptr);
}
} // namespace
