#pragma once

#include <string>
#include <vector>

#include "Runtime/GLES/GlslUniforms.h"
#include "Runtime/GfxDevice/GpuProgram.h"

struct VertexChannelMap;

// One GLSL program of the GLES devices: a vertex and a fragment shader linked into a GL program, plus up to
// three fog variants of it (per fog mode, built on first use). A program whose binary an earlier run cached is
// described from the cache file and linked when first applied.
class GlslGpuProgramGLES : public GpuProgramGL
{
public:
    static constexpr int kVariants = 4;

    // `source` is the program text without its "!!GLES" prefix.
    GlslGpuProgramGLES(const std::string& source, GpuProgramParameters& output);
    ~GlslGpuProgramGLES() override;

    void Apply() override {}
    // Binds the variant of the device's fog mode (the plain program while that variant is not built) and sends
    // the value block; returns the fog mode used.
    int Apply(GpuProgramUniforms& uniforms, const uint8_t* values);
    // Builds the fog variant of the mode on first use; returns the mode, or 0 when none is used.
    int GetFogVariant(int fogMode, GpuProgramUniforms& uniforms, VertexChannelMap& channels);

    // 0 while a described program waits for its first use (see IsLinkPending).
    unsigned GetProgram(int variant) const { return m_Programs[variant]; }
    bool IsLinkPending() const { return m_LinkPending; }
    const std::string& GetVertexText() const { return m_VertexText; }
    const std::string& GetFragmentText() const { return m_SourceCode; }
    UniformValueCache& GetUniformCache(int variant) { return m_UniformCaches[variant]; }
    bool HasFogVariantFailed(int variant) const { return m_FogVariantFailed[variant]; }

private:
    bool Create(const std::string& source, VertexChannelMap& channels);
    bool CompileGlslProgram(int variant, const std::string& vertex, const std::string& fragment,
                            VertexChannelMap& channels);
    bool LinkFromCache(int variant, const std::string& vertex, const std::string& fragment,
                       VertexChannelMap& channels);
    // Variant 0 from its cache file's description, without a GL program; false when there is none to use.
    bool DescribeFromCache(const std::string& vertex, const std::string& fragment, VertexChannelMap& channels);
    // Links a described program 0; true when program 0 is linked.
    bool EnsureLinked();
    bool FailLink(const char* reason);
    void SetupUniforms(unsigned program, GpuProgramUniforms& uniforms, SortedIntSet* usedProperties);
    void RegisterUniforms(const std::vector<GlslActiveUniform>& list, GpuProgramUniforms& uniforms,
                          SortedIntSet* usedProperties);
    void RegisterConstantBuffers(GpuProgramUniforms& uniforms);
    void DeleteVariant(int variant);

    unsigned m_Programs[kVariants] = {};
    UniformValueCache m_UniformCaches[kVariants];
    std::string m_VertexText;
    unsigned m_VertexShaders[kVariants] = {};
    unsigned m_FragmentShaders[kVariants] = {};
    int m_FogColorLocations[kVariants] = {-1, -1, -1, -1};
    int m_FogParamsLocations[kVariants] = {-1, -1, -1, -1};
    bool m_FogVariantFailed[kVariants] = {};
    // Program 0 described but not linked yet, with the uniforms its link must show.
    bool m_LinkPending = false;
    bool m_LinkFailed = false;
    std::vector<GlslActiveUniform> m_PendingUniforms;
    std::string m_ShaderName;
};

// kind 0 vertex, 1 fragment.
bool CompileGlslShader(unsigned shader, int kind, const std::string& text);
// kind 0 vertex shader, 1 fragment shader, 2 program; false when the log is empty.
bool ReportGlslInfoLog(unsigned object, int kind, const std::string* text);
bool BindGlslAttributes(const std::string& vertex, VertexChannelMap& channels, unsigned program);
void CopyGlslAttributeBindings(unsigned destination, unsigned source);
// Every fixed attribute name at its location, with no search of the text (generated programs).
void BindAllGlslAttributes(unsigned program);
// The GLSL program constructor of the GLES devices (the program factory's hook).
GpuProgram* CreateGlslGpuProgramGLES(const std::string& source, GpuProgramParameters& output);
