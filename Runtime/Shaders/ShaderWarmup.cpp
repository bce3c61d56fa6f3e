#include "Runtime/Shaders/ShaderWarmup.h"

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
    if (!vbo.AcquireChunk(kAllChannels, kTriangleVertices, 0, DynamicVBO::kDrawTriangleStrip, &vertices, nullptr))
        return false;
    std::memset(vertices, 0, size_t(vbo.GetLastChunkStride()) * kTriangleVertices);
    vbo.CommitChunk(kTriangleVertices, 0);
    return true;
}

class Warmup
{
public:
    explicit Warmup(DynamicVBO& vbo) : m_VBO(vbo) {}

    void WarmShader(Shader& shader)
    {
        Tintora::RuntimeShader& form = *shader.GetRuntimeShader();
        const std::unique_ptr<Tintora::PropertySheet> props(form.MakeDefaultProperties());
        const uint32_t key = Tintora::HashPropertyValues(form.stateProperties, *props);
        const ShaderKeywordSet keywords = GetGlobalShaderKeywords();
        for (Tintora::SubShader* sub : form.subShaders)
            for (Tintora::Pass* pass : sub->passes)
                if (pass->kind == Tintora::kPassNormal && m_Passes.insert(pass).second)
                    WarmPass(*pass, key, *props);
        SetGlobalShaderKeywords(keywords);
        ++m_Shaders;
    }

    int GetShaderCount() const { return m_Shaders; }
    int GetCombinationCount() const { return m_Combinations; }

private:
    void WarmPass(Tintora::Pass& pass, uint32_t key, const Tintora::PropertySheet& props)
    {
        Tintora::Program* vertex = pass.GetState().GetProgram(1);
        Tintora::Program* fragment = pass.GetState().GetProgram(2);
        Tintora::Program* variants = fragment;
        if (vertex && (!fragment || vertex->GetSubProgramCount() > fragment->GetSubProgramCount()))
            variants = vertex;
        if (variants == nullptr)
        {
            Draw(pass, key, props);
            return;
        }
        if (!m_Programs.insert(variants).second)
            return;
        for (int i = 0; i < variants->GetSubProgramCount(); ++i)
        {
            SetGlobalShaderKeywords(variants->GetKeywordMaskAt(i));
            Draw(pass, key, props);
        }
    }

    void Draw(Tintora::Pass& pass, uint32_t key, const Tintora::PropertySheet& props)
    {
        if (const VertexChannelMap* channels = pass.ApplyPass(key, props, nullptr))
            m_VBO.DrawCommittedChunk(*channels);
        ++m_Combinations;
    }

    DynamicVBO& m_VBO;
    std::set<const Tintora::Pass*> m_Passes;
    std::set<const Tintora::Program*> m_Programs;
    int m_Shaders = 0;
    int m_Combinations = 0;
};

void WarmupLoadedShaders(GfxDevice& device)
{
    const double start = PlatformSecondsSinceStartup();
    DynamicVBO& vbo = device.GetDynamicVBO();
    if (!CommitZeroTriangle(vbo))
        return;
    SavedDeviceMatrices saved(device);
    Matrix4x4f ortho;
    ortho.SetOrtho(0, 1, 0, 1, -1, 100);
    device.SetProjectionMatrix(ortho);
    device.SetViewMatrix(Matrix4x4f::identity);
    device.SetWorldMatrix(Matrix4x4f::identity);

    std::vector<int> ids;
    Object::CollectObjectIDsOfClass(Shader::kClassID, &ids, false);
    Warmup warmup(vbo);
    for (int id : ids)
    {
        Shader* shader = dynamic_cast<Shader*>(Object::IDToPointer(id));
        if (shader != nullptr && shader->GetRuntimeShader() != nullptr)
            warmup.WarmShader(*shader);
    }
    // A measured time: the device's report, not the run's own output.
    LogPrintfDiagnostic("Shader warmup: %i shaders %i combinations %.3fs\n", warmup.GetShaderCount(),
              warmup.GetCombinationCount(), PlatformSecondsSinceStartup() - start);
}
} // namespace

void WarmupAllShaders()
{
    if (!IsGfxDeviceCreated())
        return;
    GfxDevice& device = GetGfxDevice();
    const bool beganFrame = !device.IsInsideFrame();
    if (beganFrame)
    {
        device.BeginFrame();
        if (!device.IsReadyToBeginFrame())
        {
            device.EndFrame();
            return;
        }
    }
    WarmupLoadedShaders(device);
    if (beganFrame)
        device.EndFrame();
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
