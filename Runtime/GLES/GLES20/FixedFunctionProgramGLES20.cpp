/*
 * Generates, links and runs the shader programs that stand in for fixed-function state. A key goes
 * first to the program map; on a miss the texts are generated, the stored program binary is tried,
 * and only then are the two stages compiled or taken from their own maps and linked. The wrapper
 * built around the linked name collects its uniforms once, and each later Apply makes it current
 * and sends the built-in values. GL calls here need the context current, and after a context loss
 * the names must be forgotten before the wrappers are destroyed.
 */
#include "Runtime/GLES/GLES20/FixedFunctionProgramGLES20.h"

#include <GLES2/gl2.h>

#include <string>

#include "Runtime/GLES/GLESState.h"
#include "Runtime/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GLES/ShaderBinaryCache.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

FixedFunctionProgramGLES::FixedFunctionProgramGLES(GLESContextState& context, unsigned linkedProgram,
                                                   UniformBufferSet* uniformBuffers)
    : m_Program(linkedProgram)
{
    // Sampler uniforms are written to whichever program is current, so this must come before the
    // glUniform1i calls below.
    UseProgramCached(context, m_Program);
    if (m_Program != 0)
    {
        DiscoverGlslUniforms(m_Program, m_Uniforms, nullptr, false);
        if (uniformBuffers != nullptr)
            for (const GpuProgramConstantBuffer& buffer : m_Uniforms.GetConstantBuffers())
                uniformBuffers->Register(buffer.id, buffer.size);
        // Sampler i is always texture unit i.
        for (int i = 0; i < FixedFunctionKey::kMaxStages; ++i)
        {
            const GLint location = glGetUniformLocation(m_Program, ("u_sampler" + std::to_string(i)).c_str());
            // A location of -1 means the linked program has no such active sampler, which is
            // normal for keys with fewer stages.
            if (location != -1)
                glUniform1i(location, i);
        }
    }
    m_Uniforms.MakeReadyIfNeeded();
    m_Cache.Create(m_Uniforms, -1, -1);
}

FixedFunctionProgramGLES::~FixedFunctionProgramGLES()
{
    // Name 0 stands for a failed link or a name dropped by ForgetName, and neither leaves anything
    // to delete.
    if (m_Program != 0)
        glDeleteProgram(m_Program);
    m_Cache.Free();
}

void FixedFunctionProgramGLES::Apply(GLESContextState& context, const BuiltinShaderParamValues& values,
                                     UniformBufferSet* uniformBuffers)
{
    UseProgramCached(context, m_Program);
    if (m_Program == 0)
        return;
    // The matrices written next name the blocks this program reads; the last program's bindings go.
    if (uniformBuffers != nullptr && GetGraphicsCaps().hasUniformBuffers)
        uniformBuffers->ResetBindings();
    UploadGlslUniforms(m_Cache, m_Uniforms, values, nullptr);
}

FixedFunctionProgramGLES& FixedFunctionCachesGLES::Get(GLESContextState& context, const FixedFunctionKey& key,
                                                       UniformBufferSet* uniformBuffers)
{
    auto found = m_Programs.find(key);
    if (found != m_Programs.end())
        return *found->second;
    auto program = std::make_unique<FixedFunctionProgramGLES>(context, Link(key), uniformBuffers);
    // A program that failed to link is stored too, so its key costs one attempt and not one a
    // draw.
    return *m_Programs.emplace(key, std::move(program)).first->second;
}

unsigned FixedFunctionCachesGLES::Link(const FixedFunctionKey& key)
{
    const std::string vertexText = GenerateFixedFunctionVertexShader(key, m_Version);
    const std::string fragmentText = GenerateFixedFunctionFragmentShader(key, m_Version);
    const bool cached = GetGraphicsCaps().hasProgramBinary;
    const GLuint program = glCreateProgram();
    // Attribute locations take effect at link time, so they are bound before glLinkProgram.
    BindAllGlslAttributes(program);
    // The states a run draws with are mostly the last run's: their programs need no stage compiled.
    ShaderBinary binary;
    if (cached && ReadShaderBinary(vertexText, fragmentText, binary) &&
        LoadProgramBinary(program, binary, vertexText, fragmentText))
        return program;
    // The map compares only what the vertex stage reads, so a different key may find a shader
    // already compiled here.
    auto vertex = m_VertexShaders.find(key);
    if (vertex == m_VertexShaders.end())
    {
        const unsigned shader = glCreateShader(GL_VERTEX_SHADER);
        CompileGlslShader(shader, 0, vertexText);
        vertex = m_VertexShaders.emplace(key, shader).first;
    }
    auto fragment = m_FragmentShaders.find(key);
    if (fragment == m_FragmentShaders.end())
    {
        const unsigned shader = glCreateShader(GL_FRAGMENT_SHADER);
        CompileGlslShader(shader, 1, fragmentText);
        fragment = m_FragmentShaders.emplace(key, shader).first;
    }
    glAttachShader(program, vertex->second);
    glAttachShader(program, fragment->second);
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked)
    {
        ReportGlslInfoLog(program, 2, nullptr);
        // Only the program goes: both shaders stay in their maps for other keys.
        glDeleteProgram(program);
        return 0;
    }
    if (cached)
        SaveProgramBinary(program, vertexText, fragmentText);
    return program;
}

void FixedFunctionCachesGLES::ClearFixedFunctionCaches(bool deleteObjects)
{
    if (!deleteObjects)
    {
        // The names died with the context: the programs must not delete them.
        for (auto& [key, program] : m_Programs)
            program->ForgetName();
    }
    else
    {
        // GL keeps a shader that is still attached until its program is deleted, which the clear
        // of m_Programs below brings about.
        for (const auto& [key, shader] : m_VertexShaders)
            glDeleteShader(shader);
        for (const auto& [key, shader] : m_FragmentShaders)
            glDeleteShader(shader);
    }
    m_Programs.clear();
    m_VertexShaders.clear();
    m_FragmentShaders.clear();
}
