#include <cmath>
#include <cstring>
#include <set>

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Runtime/ScriptBindings/ScriptRandom.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Shaders/ComputeBufferBindings.h"
#include "ScriptApi/Services/Random.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/TrackedReference.h"
#include "Tests/ScriptApi/Services/ServicesTestSupport.h"
#include "Tests/Support/LogCapture.h"

using namespace OrrinEngine;

namespace
{
class TimeRandomTest : public ServicesTest
{
protected:
    void StartRunning()
    {
        Frame(0.5);
        Frame(0.5);
    }
};

// An independent xorshift128 with the seeding recurrence, to check the engine's sequence against.
struct Reference
{
    uint32_t x, y, z, w;
    explicit Reference(uint32_t seed) : x(seed), y(x * 1812433253u + 1u), z(y * 1812433253u + 1u), w(z * 1812433253u + 1u) {}
    uint32_t Next()
    {
        uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        return w;
    }
    float Value()
    {
        uint32_t bits = 0x34000001u;
        float k;
        std::memcpy(&k, &bits, 4);
        return float(Next() & 0x7FFFFFu) * k;
    }
};
}

// The seed's state and the first draws follow the published recurrence exactly.
TEST_F(TimeRandomTest, SeededSequence)
{
    Random::set_seed(0);
    const RandomState& state = GetScriptRandomState();
    EXPECT_EQ(state.x, 0u);
    EXPECT_EQ(state.y, 1u);
    EXPECT_EQ(state.z, 1812433254u);
    EXPECT_EQ(state.w, 1900727103u);
    uint32_t first = 1900727103u ^ (1900727103u >> 19);
    float expected = float(first & 0x7FFFFFu) * 1.1920930376163766e-07f;
    EXPECT_EQ(Random::get_value(), expected);

    for (int32_t seed : {1, 42, -7, 123456789})
    {
        Random::set_seed(seed);
        Reference reference{uint32_t(seed)};
        for (int i = 0; i < 50; ++i)
        {
            EXPECT_EQ(Random::get_value(), reference.Value()) << seed << " draw " << i;
            EXPECT_EQ(Random::Range(0, 100), int32_t(reference.Next() % 100u)) << seed << " draw " << i;
            float u = reference.Value();
            EXPECT_EQ(Random::Range(2.0f, 5.0f), 2.0f * u + 5.0f * (1.0f - u));
        }
    }
}

TEST_F(TimeRandomTest, IntegerRanges)
{
    Random::set_seed(5);
    float next = Random::get_value();
    Random::set_seed(5);
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::get_value(), next);
    std::set<int32_t> seen;
    for (int i = 0; i < 500; ++i)
    {
        int32_t down = Random::Range(10, 0);
        EXPECT_GE(down, 1);
        EXPECT_LE(down, 10);
        seen.insert(down);
        int32_t small = Random::Range(5, 2);
        EXPECT_TRUE(small == 5 || small == 4 || small == 3) << small;
        int32_t wide = Random::Range(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
        EXPECT_LT(wide, std::numeric_limits<int32_t>::max());
    }
    EXPECT_EQ(seen.size(), 10u);
    EXPECT_EQ(Random::Range(1.0f, 1.0f), 1.0f);
    for (int i = 0; i < 100; ++i)
    {
        float f = Random::Range(2.0f, 1.0f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 2.0f);
    }
}

TEST_F(TimeRandomTest, GeometricDraws)
{
    Random::set_seed(99);
    for (int i = 0; i < 500; ++i)
    {
        Quaternion q = Random::get_rotation();
        EXPECT_GE(q.w, 0.0f);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        EXPECT_LE(Random::get_insideUnitSphere().get_magnitude(), 1.0f + 1e-5f);
        EXPECT_LE(Random::get_insideUnitCircle().get_magnitude(), 1.0f + 1e-5f);
    }
    // Each geometric draw uses its fixed number of steps.
    Random::set_seed(3);
    Random::get_insideUnitSphere();
    Random::get_insideUnitCircle();
    Random::get_rotation();
    Reference reference(3);
    for (int i = 0; i < 9; ++i)
        reference.Next();
    EXPECT_EQ(Random::get_value(), reference.Value());
}

// Game time follows the scale and stops at 0 while the unscaled clock and real time go on; out-of-range scales
// are logged and ignored.
TEST_F(TimeRandomTest, TimeAcrossPauseAndScale)
{
    StartRunning();
    Frame(0.1);
    EXPECT_NEAR(Time::get_deltaTime(), 0.1f, 1e-5f);
    float gameBefore = Time::get_time();
    {
        LogCapture log;
        Time::set_timeScale(101);
        EXPECT_TRUE(log.ContainsPart("Time.timeScale is out of range. Needs to be between 0 and 100."));
        EXPECT_EQ(log.All().at(0).type, LogType_Error);
        Time::set_timeScale(-1);
    }
    EXPECT_EQ(Time::get_timeScale(), 1.0f);
    Time::set_timeScale(2);
    Frame(0.1);
    EXPECT_NEAR(Time::get_deltaTime(), 0.2f, 1e-5f);
    EXPECT_NEAR(Time::get_time() - gameBefore, 0.2f, 1e-4f);

    Time::set_timeScale(0);
    float paused = Time::get_time();
    float unscaled = Time::get_unscaledTime();
    float real = Time::get_realtimeSinceStartup();
    Frame(0.25);
    Frame(0.25);
    EXPECT_EQ(Time::get_time(), paused);
    EXPECT_EQ(Time::get_deltaTime(), 0.0f);
    EXPECT_NEAR(Time::get_unscaledTime() - unscaled, 0.5f, 1e-4f);
    EXPECT_NEAR(Time::get_unscaledDeltaTime(), 0.25f, 1e-4f);
    EXPECT_NEAR(Time::get_realtimeSinceStartup() - real, 0.5f, 1e-4f);
    EXPECT_EQ(Time::get_fixedDeltaTime(), 0.02f);
    int frames = Time::get_frameCount();
    Frame();
    EXPECT_EQ(Time::get_frameCount(), frames + 1);
    EXPECT_GE(Time::get_timeSinceLevelLoad(), 0.0f);
    Time::set_captureFramerate(30);
    EXPECT_EQ(m_Time->GetCaptureFramerate(), 30);
}

// Compute buffers keep their record but get no device buffer on these devices; a buffer without its record
// raises "GetRef" on upload.
TEST_F(TimeRandomTest, ComputeBuffersWithoutDevice)
{
    RegisterComputeBufferBindings();
    auto call = [](const char* name) { return const_cast<void*>(ResolveInternalCall(name)); };
    auto* buffer = ScriptRuntime::New<OrrinEngine::TrackedReference>();
    reinterpret_cast<void (*)(System::Object*, int32_t, int32_t, int32_t)>(call("OrrinEngine.ComputeBuffer::InitBuffer"))(
        buffer, 16, 4, 2);
    ASSERT_NE(buffer->m_Ptr, nullptr);
    using SetData = void (*)(System::Object*, System::Array*, int32_t);
    auto* data = ScriptRuntime::ArrayOf<float>::New(16);
    reinterpret_cast<SetData>(call("OrrinEngine.ComputeBuffer::InternalSetData"))(buffer, data, 4);
    reinterpret_cast<void (*)(System::Object*, System::Object*, int32_t)>(call("OrrinEngine.ComputeBuffer::CopyCount"))(
        buffer, nullptr, 0);
    reinterpret_cast<void (*)(System::Object*)>(call("OrrinEngine.ComputeBuffer::DestroyBuffer"))(buffer);
    buffer->m_Ptr = nullptr;
    reinterpret_cast<void (*)(System::Object*)>(call("OrrinEngine.ComputeBuffer::DestroyBuffer"))(buffer);
    reinterpret_cast<void (*)(System::Object*)>(call("OrrinEngine.ComputeBuffer::DestroyBuffer"))(nullptr);
    EXPECT_EQ(RaisedMessage([&] { reinterpret_cast<SetData>(call("OrrinEngine.ComputeBuffer::InternalSetData"))(buffer, data, 4); }),
              "GetRef");
}
