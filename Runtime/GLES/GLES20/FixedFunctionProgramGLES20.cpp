#include "Runtime/GLES/GLES20/FixedFunctionProgramGLES20.h"

#include <GLES2/gl2.h>

#include <string>

#include "Runtime/GLES/GLESState.h"
#include "Runtime/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

FixedFunctionProgramGLES::FixedFunctionProgramGLES(GLESContextState& context, unsigned vertexShader,
                                                   unsigned fragmentShader)
    : m_VertexShader(vertexShader), m_FragmentShader(fragmentShader)
{
    m_Program = glCreateProgram();
    BindAllGlslAttributes(m_Program);
    glAttachShader(m_Program, vertexShader);
    glAttachShader(m_Program, fragmentShader);
    glLinkProgram(m_Program);
    GLint linked = 0;
    glGetProgramiv(m_Program, GL_LINK_STATUS, &linked);
    if (!linked)
    {
        ReportGlslInfoLog(m_Program, 2, nullptr);
        glDeleteProgram(m_Program);
        m_Program = 0;
    }
    UseProgramCached(context, m_Program);
    if (m_Program != 0)
    {
        DiscoverGlslUniforms(m_Program, m_Uniforms, nullptr, false);
        // Sampler i is always texture unit i.
        for (int i = 0; i < FixedFunctionKey::kMaxStages; ++i)
        {
            const GLint location = glGetUniformLocation(m_Program, ("u_sampler" + std::to_string(i)).c_str());
            if (location != -1)
                glUniform1i(location, i);
        }
    }
    m_Uniforms.MakeReadyIfNeeded();
    m_Cache.Create(m_Uniforms, -1, -1);
}

FixedFunctionProgramGLES::~FixedFunctionProgramGLES()
{
    if (m_Program != 0)
        glDeleteProgram(m_Program);
    m_Cache.Free();
}

void FixedFunctionProgramGLES::Apply(GLESContextState& context, const BuiltinShaderParamValues& values)
{
    UseProgramCached(context, m_Program);
    if (m_Program != 0)
        UploadGlslUniforms(m_Cache, m_Uniforms, values, nullptr);
}

FixedFunctionProgramGLES& FixedFunctionCachesGLES::Get(GLESContextState& context, const FixedFunctionKey& key)
{
    auto found = m_Programs.find(key);
    if (found != m_Programs.end())
        return *found->second;
    auto vertex = m_VertexShaders.find(key);
    if (vertex == m_VertexShaders.end())
    {
        const unsigned shader = glCreateShader(GL_VERTEX_SHADER);
        CompileGlslShader(shader, 0, GenerateFixedFunctionVertexShader(key, m_Version));
        vertex = m_VertexShaders.emplace(key, shader).first;
    }
    auto fragment = m_FragmentShaders.find(key);
    if (fragment == m_FragmentShaders.end())
    {
        const unsigned shader = glCreateShader(GL_FRAGMENT_SHADER);
        CompileGlslShader(shader, 1, GenerateFixedFunctionFragmentShader(key, m_Version));
        fragment = m_FragmentShaders.emplace(key, shader).first;
    }
    auto program = std::make_unique<FixedFunctionProgramGLES>(context, vertex->second, fragment->second);
    return *m_Programs.emplace(key, std::move(program)).first->second;
}

void FixedFunctionCachesGLES::Clear(bool deleteObjects)
{
    if (!deleteObjects)
    {
        // The names died with the context: the programs must not delete them.
        for (auto& [key, program] : m_Programs)
            program->ForgetName();
    }
    else
    {
        for (const auto& [key, shader] : m_VertexShaders)
            glDeleteShader(shader);
        for (const auto& [key, shader] : m_FragmentShaders)
            glDeleteShader(shader);
    }
    m_Programs.clear();
    m_VertexShaders.clear();
    m_FragmentShaders.clear();
}
