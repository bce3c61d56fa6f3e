#include "Runtime/Shaders/ShaderWarmup.h"

#include <climits>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "Platform/System/PlatformClock.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderProgram.h"
#include "Runtime/Tintora/ShaderKeywords.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
constexpr uint32_t kAllChannels = 63;
constexpr uint32_t kTriangleVertices = 3;

// Restores the device matrices however the warm-up leaves.
class SavedDeviceMatrices
{
public:
    explicit SavedDeviceMatrices(GfxDevice& device)
        : m_Device(device), m_World(device.GetWorldMatrix()), m_View(device.GetViewMatrix()),
          m_Projection(device.GetProjectionMatrix())
    {
    }
    ~SavedDeviceMatrices()
    {
        m_Device.SetProjectionMatrix(m_Projection);
        m_Device.SetViewMatrix(m_View);
        m_Device.SetWorldMatrix(m_World);
    }

private:
    GfxDevice& m_Device;
    Matrix4x4f m_World, m_View, m_Projection;
};

// The zero triangle stays committed in the dynamic buffer, so each combination only draws it again.
bool CommitZeroTriangle(DynamicVBO& vbo)
{
    void* vertices = nullptr;
    if (!vbo.GetChunk(kAllChannels, kTriangleVertices, 0, DynamicVBO::kDrawTriangleStrip, &vertices, nullptr))
        return false;
    std::memset(vertices, 0, size_t(vbo.GetLastChunkStride()) * kTriangleVertices);
    vbo.ReleaseChunk(kTriangleVertices, 0);
    return true;
}

// One warm-up over the shaders loaded when it began, worked through in slices. A slice holds no pointer into a
// shader past its end but the marks of what was warmed, so a shader unloaded between slices is skipped.
class Warmup
{
public:
    Warmup()
    {
        Object::CollectObjectIDsOfClass(Shader::kClassID, &m_ShaderIDs, false);
    }

    // Warms up to `budget` combinations, or fewer once `seconds` have passed; true when every shader is done.
    bool Work(DynamicVBO& vbo, int budget, double seconds)
    {
        const double start = GetTimeSinceStartup();
        m_Deadline = ThreadSeconds() + seconds;
        const ShaderKeywordSet keywords = GetGlobalShaderKeywords();
        int drawn = 0;
        while (m_NextShader < m_ShaderIDs.size() && drawn < budget && !OutOfTime(drawn))
        {
            Shader* shader = dynamic_cast<Shader*>(Object::IDToPointer(m_ShaderIDs[m_NextShader]));
            if (shader == nullptr || shader->GetRuntimeShader() == nullptr)
            {
                ++m_NextShader;
                m_NextPass = m_NextVariant = 0;
                continue;
            }
            if (WarmShader(*shader->GetRuntimeShader(), vbo, budget, drawn))
            {
                ++m_Shaders;
                ++m_NextShader;
                m_NextPass = m_NextVariant = 0;
            }
        }
        SetGlobalShaderKeywords(keywords);
        m_Seconds += GetTimeSinceStartup() - start;
        return m_NextShader >= m_ShaderIDs.size();
    }

    int GetShaderCount() const { return m_Shaders; }
    int GetCombinationCount() const { return m_Combinations; }
    double GetSeconds() const { return m_Seconds; }

private:
    // Goes on from the pass and variant where the last slice stopped; true when the shader is done.
    bool WarmShader(Tintora::RuntimeShader& form, DynamicVBO& vbo, int budget, int& drawn)
    {
        const std::unique_ptr<Tintora::PropertySheet> props(form.MakeDefaultProperties());
        const uint32_t key = Tintora::HashPropertyValues(form.stateProperties, *props);
        size_t index = 0;
        for (Tintora::SubShader* sub : form.subShaders)
            for (Tintora::Pass* pass : sub->passes)
            {
                if (index++ < m_NextPass)
                    continue;
                if (pass->kind == Tintora::kPassNormal)
                {
                    // A pass is marked warmed only once a combination of it can be drawn in this slice.
                    const bool resuming = m_NextVariant > 0;
                    if (!resuming && (drawn >= budget || OutOfTime(drawn)))
                        return false;
                    if ((resuming || m_Passes.insert(pass).second) && !WarmPass(*pass, key, *props, vbo, budget, drawn))
                        return false;
                }
                ++m_NextPass;
                m_NextVariant = 0;
            }
        return true;
    }

    // True when the pass is done; false when the budget ran out after some of its variants (m_NextVariant says
    // where to go on).
    bool WarmPass(Tintora::Pass& pass, uint32_t key, const Tintora::PropertySheet& props, DynamicVBO& vbo,
                  int budget, int& drawn)
    {
        Tintora::Program* vertex = pass.GetState().GetProgram(1);
        Tintora::Program* fragment = pass.GetState().GetProgram(2);
        Tintora::Program* variants = fragment;
        if (vertex && (!fragment || vertex->GetSubProgramCount() > fragment->GetSubProgramCount()))
            variants = vertex;
        if (variants == nullptr)
        {
            Draw(pass, key, props, vbo, drawn);
            return true;
        }
        if (m_NextVariant == 0 && !m_Programs.insert(variants).second)
            return true;
        // The pass's first variant in this slice is always drawn: the pass and its program are marked warmed
        // already, and a slice that stopped before it would leave them marked with nothing drawn.
        const size_t first = m_NextVariant;
        for (; m_NextVariant < size_t(variants->GetSubProgramCount()); ++m_NextVariant)
        {
            if (m_NextVariant > first && (drawn >= budget || OutOfTime(drawn)))
                return false;
            SetGlobalShaderKeywords(variants->GetKeywordMaskAt(int(m_NextVariant)));
            Draw(pass, key, props, vbo, drawn);
        }
        return true;
    }

    // The thread's processor time, not the wall's: the driver compiles on this thread, and time spent waiting for
    // a core on a loaded machine must not change how much a slice warms. A slice always warms one combination,
    // so every slice makes progress however slow the driver is. The next combination is taken to cost what the
    // last one did: one the driver compiles takes most of a slice, and started near its end it doubled the frame.
    static double ThreadSeconds() { return double(PlatformThreadCpuTicks()) * 1e-9; }
    bool OutOfTime(int drawn) const { return drawn > 0 && ThreadSeconds() + m_LastCost >= m_Deadline; }

    void Draw(Tintora::Pass& pass, uint32_t key, const Tintora::PropertySheet& props, DynamicVBO& vbo, int& drawn)
    {
        const double start = ThreadSeconds();
        if (const VertexChannelMap* channels = pass.ApplyPass(key, props, nullptr))
            vbo.DrawChunk(*channels);
        m_LastCost = ThreadSeconds() - start;
        ++m_Combinations;
        ++drawn;
    }

    std::vector<int> m_ShaderIDs;
    size_t m_NextShader = 0;
    // Within the shader m_NextShader: the pass (counted over its sub-shaders) and the variant to go on from.
    size_t m_NextPass = 0;
    size_t m_NextVariant = 0;
    std::set<const Tintora::Pass*> m_Passes;
    std::set<const Tintora::Program*> m_Programs;
    int m_Shaders = 0;
    int m_Combinations = 0;
    double m_Seconds = 0.0;
    double m_Deadline = 0.0;
    double m_LastCost = 0.0;
};

std::unique_ptr<Warmup> s_Pending;

// One slice on the device; true when the warm-up is done (or cannot draw at all).
bool WarmSlice(GfxDevice& device, Warmup& warmup, int budget, double seconds)
{
    DynamicVBO& vbo = device.GetDynamicVBO();
    if (!CommitZeroTriangle(vbo))
        return true;
    SavedDeviceMatrices saved(device);
    Matrix4x4f ortho;
    ortho.SetOrtho(0, 1, 0, 1, -1, 100);
    device.SetProjectionMatrix(ortho);
    device.SetViewMatrix(Matrix4x4f::identity);
    device.SetWorldMatrix(Matrix4x4f::identity);
    if (!warmup.Work(vbo, budget, seconds))
        return false;
    // A measured time (the slices' own, not the frames between them): the device's report, not the run's output.
    LogPrintfDiagnostic("Shader warmup: %i shaders %i combinations %.3fs\n", warmup.GetShaderCount(),
                        warmup.GetCombinationCount(), warmup.GetSeconds());
    return true;
}

// Runs one slice inside a device frame, opening one when none is open; false while work is left.
bool WarmInFrame(Warmup& warmup, int budget, double seconds)
{
    GfxDevice& device = GetGfxDevice();
    const bool beganFrame = !device.IsInsideFrame();
    if (beganFrame)
    {
        device.BeginFrame();
        if (!device.IsReadyToBeginFrame())
        {
            device.EndFrame();
            return true;
        }
    }
    const bool done = WarmSlice(device, warmup, budget, seconds);
    if (beganFrame)
        device.EndFrame();
    return done;
}
} // namespace

void WarmupAllShaders()
{
    if (!IsGfxDeviceCreated())
        return;
    Warmup warmup;
    WarmInFrame(warmup, INT_MAX, std::numeric_limits<double>::infinity());
}

bool WarmupAllShadersStep(int maxCombinations, double maxSeconds)
{
    if (!IsGfxDeviceCreated())
    {
        s_Pending.reset();
        return true;
    }
    if (!s_Pending)
        s_Pending = std::make_unique<Warmup>();
    if (!WarmInFrame(*s_Pending, maxCombinations > 0 ? maxCombinations : 1, maxSeconds))
        return false;
    s_Pending.reset();
    return true;
}

bool IsPassEnabledForQuality(int passIndex, const Orrin::Material& material)
{
    Shader* shader = material.GetShader();
    if (shader == nullptr || shader->GetRuntimeShader() == nullptr)
        return true;
    const Tintora::SubShader& sub = shader->GetRuntimeShader()->GetActiveSubShader();
    if (passIndex < 0 || passIndex >= int(sub.passes.size()))
        return true;
    QualitySettings* quality = GetQualitySettingsPtr();
    const uint32_t provided = quality && quality->GetCurrent().softVegetation ? 1u : 0u;
    return (sub.passes[size_t(passIndex)]->options & ~provided & 0xFFFFu) == 0;
}
