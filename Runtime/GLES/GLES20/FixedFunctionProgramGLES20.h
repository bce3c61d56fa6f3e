#pragma once

#include <map>
#include <memory>

#include "Runtime/GLES/FixedFunctionGLSL.h"
#include "Runtime/GLES/GlslUniforms.h"
#include "Runtime/GfxDevice/GpuProgram.h"

struct GLESContextState;

// A generated program of a fixed-function state, linked by the caches; a program that failed to link keeps
// name 0 and draws with no program.
class FixedFunctionProgramGLES
{
public:
    // The program's uniform blocks get their buffers in uniformBuffers (devices with uniform buffers).
    FixedFunctionProgramGLES(GLESContextState& context, unsigned linkedProgram,
                             UniformBufferSet* uniformBuffers = nullptr);
    ~FixedFunctionProgramGLES();
    FixedFunctionProgramGLES(const FixedFunctionProgramGLES&) = delete;
    FixedFunctionProgramGLES& operator=(const FixedFunctionProgramGLES&) = delete;

    // Makes the program current and sends its uniforms from the built-in values.
    void Apply(GLESContextState& context, const BuiltinShaderParamValues& values,
               UniformBufferSet* uniformBuffers = nullptr);
    unsigned GetProgram() const { return m_Program; }
    // After a context loss the name belongs to no one: it is dropped, not deleted.
    void ForgetName() { m_Program = 0; }
    GpuProgramUniforms& GetUniforms() { return m_Uniforms; }
    UniformValueCache& GetUniformCache() { return m_Cache; }

private:
    UniformValueCache m_Cache;
    unsigned m_Program = 0;
    GpuProgramUniforms m_Uniforms;
};

using FixedFunctionVertexShaderCache = std::map<FixedFunctionKey, unsigned, FixedFunctionProgramKeyLess>;
using FixedFunctionFragmentShaderCache = std::map<FixedFunctionKey, unsigned, FixedFunctionStageKeyLess>;
using FixedFunctionProgramCache =
    std::map<FixedFunctionKey, std::unique_ptr<FixedFunctionProgramGLES>, FixedFunctionFullKeyLess>;

// The generated vertex shaders, fragment shaders and programs, each keyed by what it reads of the state, so
// states that differ only in what one stage ignores share that stage's shader.
class FixedFunctionCachesGLES
{
public:
    explicit FixedFunctionCachesGLES(int glslVersion) : m_Version(glslVersion) {}
    ~FixedFunctionCachesGLES() { ClearFixedFunctionCaches(); }

    // The program of the key, generated and linked the first time: from the program cache when an earlier run
    // linked it, else compiled (and kept in the cache).
    FixedFunctionProgramGLES& Get(GLESContextState& context, const FixedFunctionKey& key,
                                  UniformBufferSet* uniformBuffers = nullptr);
    // Deletes every shader and program and forgets them (a lost context: with deleteObjects false).
    void ClearFixedFunctionCaches(bool deleteObjects = true);
    size_t GetVertexShaderCount() const { return m_VertexShaders.size(); }
    size_t GetFragmentShaderCount() const { return m_FragmentShaders.size(); }
    size_t GetProgramCount() const { return m_Programs.size(); }

private:
    unsigned Link(const FixedFunctionKey& key);

    int m_Version;
    FixedFunctionVertexShaderCache m_VertexShaders;
    FixedFunctionFragmentShaderCache m_FragmentShaders;
    FixedFunctionProgramCache m_Programs;
};
