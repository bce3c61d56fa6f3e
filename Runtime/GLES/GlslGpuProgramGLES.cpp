/*
 * Builds GLSL programs, links them and uploads their uniforms for drawing. A program is either
 * compiled at once or, when its uniform description is cached, only described and linked at first
 * use. Slot 0 holds the base program, and the other slots hold fog variants patched from the same
 * text and given slot 0's attribute locations, so slot 0 must be linked first. The program in use
 * is tracked in a shared state record, which must be kept in step with glUseProgram.
 */
#include "Runtime/GLES/GlslGpuProgramGLES.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cmath>
#include <cstring>

#include "Runtime/GLES/GLESEntryPoints.h"
#include "Runtime/GLES/GLESState.h"
#include "Runtime/GLES/GlslSourcePatching.h"
#include "Runtime/GLES/GlslUniforms.h"
#include "Runtime/GLES/ShaderBinaryCache.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/VertexChannelMap.h"
#include "Runtime/Tintora/ShaderParseDriver.h"
#include "Runtime/Utilities/GLSLUtilities.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
GLESContextState g_FallbackState;
GLESContextState* g_CurrentState = &g_FallbackState;

// Ties an attribute name in the vertex text to its GL location, its channel map component and the
// semantic that feeds it. A location of -1 means the name is never bound in GL.
struct AttributeRow
{
    const char* name;
    int location;
    int component;
    const char* channel;
};

// For the texture coordinates the component is the location plus 2, and the tangent binding below
// relies on that offset.
const AttributeRow kAttributes[] = {
    {"_glesVertex", 0, 1, "Vertex"},
    {"_glesColor", 1, 2, "Color"},
    {"_glesNormal", 2, 3, "Normal"},
    {"_gles_unused__", -1, 4, ""},
    {"_glesMultiTexCoord0", 3, 5, "TexCoord"},
    {"_glesMultiTexCoord1", 4, 6, "TexCoord1"},
    {"_glesMultiTexCoord2", 5, 7, "TexCoord2"},
    {"_glesMultiTexCoord3", 6, 8, "TexCoord3"},
    {"_glesMultiTexCoord4", 7, 9, "TexCoord4"},
    {"_glesMultiTexCoord5", 8, 10, "TexCoord5"},
    {"_glesMultiTexCoord6", 9, 11, "TexCoord6"},
    {"_glesMultiTexCoord7", 10, 12, "TexCoord7"},
};

const char* ShaderName()
{
    return Tintora::GetCurrentShaderName().c_str();
}

bool Linked(GLuint program)
{
    GLint status = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &status);
    return status != 0;
}

int CountOccurrences(const std::string& text, const char* needle)
{
    int count = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        ++count;
    return count;
}
} // namespace

GLESContextState& GetCurrentGLESState()
{
    return *g_CurrentState;
}

void SetCurrentGLESState(GLESContextState* state)
{
    // Null selects the fallback record, so the pointer always refers to a record.
    g_CurrentState = state != nullptr ? state : &g_FallbackState;
}

void UseProgramCached(GLESContextState& state, unsigned program)
{
    // A cached -1 matches no ordinary program name, so the next call reaches glUseProgram. Code
    // that changes the program by another route must reset the record, or a needed switch is
    // skipped here.
    if (state.currentGLProgram == int(program))
        return;
    glUseProgram(program);
    state.currentGLProgram = int(program);
}

bool CompileGlslShader(unsigned shader, int kind, const std::string& text)
{
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint status = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status != 0)
        return true;
    ReportGlslInfoLog(shader, kind, &text);
    return false;
}

bool ReportGlslInfoLog(unsigned object, int kind, const std::string* text)
{
    char log[4096] = {};
    GLsizei length = 0;
    // Kind 2 is a program object; 0 and 1 are vertex and fragment shaders. GL keeps separate logs
    // for the two object types, so the kind must match the object. A log longer than the buffer is
    // cut.
    if (kind == 2)
        glGetProgramInfoLog(object, sizeof log, &length, log);
    else
        glGetShaderInfoLog(object, sizeof log, &length, log);
    if (length <= 0 || log[0] == '\0')
        return false;
    if (text != nullptr)
    {
        char line[512];
        std::snprintf(line, sizeof line, "-------- %s\n", ShaderName());
        ErrorString(line);
        std::snprintf(line, sizeof line, "-------- failed compiling %s:\n",
                      kind == 0 ? "vertex program" : "fragment shader");
        ErrorString(line);
        PrintLongLogText(text->c_str());
    }
    ErrorString(std::string("-------- GLSL error: ") + log + "\n\n");
    return true;
}

bool BindGlslAttributes(const std::string& vertex, VertexChannelMap& channels, unsigned program)
{
    const int maxAttributes = GetGraphicsCaps().maxVertexAttribs;
    for (const AttributeRow& row : kAttributes)
    {
        // The test is on the text, not on active attributes, so a name that is declared but unused
        // still takes its location.
        if (vertex.find(row.name) == std::string::npos)
            continue;
        // With a limit of 8, locations 0 to 7 are usable, so a shader naming _glesMultiTexCoord5,
        // at location 8, is refused.
        if (row.location >= maxAttributes)
        {
            ErrorString("Shader uses too many vertex attributes for this platform");
            return false;
        }
        // Without a program only the channel map is made: the program is bound when it is created.
        if (row.location >= 0 && program != 0)
            glBindAttribLocation(program, GLuint(row.location), row.name);
        const int channel = VertexChannelFromSemantic(row.channel);
        if (channel >= 0)
            channels.Bind(channel, row.component);
    }
    // One mention may be just a declaration, so the tangent is bound only when the word occurs at
    // least twice.
    if (CountOccurrences(vertex, "TANGENT") >= 2)
    {
        // The tangent borrows the first texture coordinate component still free, so this must
        // follow the loop above. If coordinates 0 to 2 are in use, components 5, 6 and 7 are
        // taken, and the tangent goes to component 8, which is location 6.
        for (int component = 7; component <= 11; ++component)
        {
            if ((channels.targetMap & (1u << component)) != 0)
                continue;
            channels.Bind(5, component);
            if (program != 0)
                glBindAttribLocation(program, GLuint(component - 2), "_glesTANGENT");
            break;
        }
    }
    return true;
}

void BindAllGlslAttributes(unsigned program)
{
    const int maxAttributes = GetGraphicsCaps().maxVertexAttribs;
    for (const AttributeRow& row : kAttributes)
        if (row.location >= 0 && row.location < maxAttributes)
            glBindAttribLocation(program, GLuint(row.location), row.name);
}

// The source must already be linked, since its active attributes are read back. Equal locations
// let a fog variant draw with the vertex setup made for the base program.
void CopyGlslAttributeBindings(unsigned destination, unsigned source)
{
    GLint count = 0;
    glGetProgramiv(source, GL_ACTIVE_ATTRIBUTES, &count);
    for (GLint i = 0; i < count; ++i)
    {
        char name[256] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveAttrib(source, GLuint(i), sizeof name, nullptr, &size, &type, name);
        const GLint location = glGetAttribLocation(source, name);
        // Built-in inputs can be listed as active but have no location, so they are not bound.
        if (location != -1)
            glBindAttribLocation(destination, GLuint(location), name);
    }
}

GpuProgram* CreateGlslGpuProgramGLES(const std::string& source, GpuProgramParameters& output)
{
    return new GlslGpuProgramGLES(source, output);
}

GlslGpuProgramGLES::GlslGpuProgramGLES(const std::string& source, GpuProgramParameters& output)
{
    m_Kind = kGpuProgramGLSLES;
    output.SetStatus(GpuProgramParameters::kPerVariantUniforms);
    if (source.empty())
        return;
    // Set before the work starts and cleared on the last line, so each early return below leaves
    // the program marked unsupported.
    m_NotSupported = true;
    VertexChannelMap& channels = output.CreateChannelMap();
    if (!Create(source, channels))
    {
        LogPrintf("Warning: Creation of shader '%s' failed.\n", ShaderName());
        return;
    }
    GpuProgramUniforms& uniforms = output.CreateUniforms();
    // A program described from the cache has no GL object yet, so its uniforms are registered from
    // the decoded list. Otherwise they are read from the linked program.
    if (m_LinkPending)
        RegisterUniforms(m_PendingUniforms, uniforms, nullptr);
    else
        SetupUniforms(m_Programs[0], uniforms, nullptr);
    // The base program has no fog uniforms, hence -1 for both locations.
    m_UniformCaches[0].Create(uniforms, -1, -1);
    if (int(uniforms.GetTextureParams().size()) > GetGraphicsCaps().maxTexUnits)
    {
        LogPrintf("Warning: Shader '%s' exceeds the number of texture image units, marking as unsupported.\n",
                  ShaderName());
        return;
    }
    m_NotSupported = false;
}

GlslGpuProgramGLES::~GlslGpuProgramGLES()
{
    for (int variant = 0; variant < kVariants; ++variant)
    {
        DeleteVariant(variant);
        m_UniformCaches[variant].Free();
    }
    // A deleted program that stays cached as current would be skipped when the name is reused.
    GetCurrentGLESState().currentGLProgram = -1;
}

// Zero stands for no object. Resetting the names lets this run again on the same slot, as the
// destructor does after a failed link.
void GlslGpuProgramGLES::DeleteVariant(int variant)
{
    if (m_VertexShaders[variant] != 0)
        glDeleteShader(m_VertexShaders[variant]);
    if (m_FragmentShaders[variant] != 0)
        glDeleteShader(m_FragmentShaders[variant]);
    if (m_Programs[variant] != 0)
        glDeleteProgram(m_Programs[variant]);
    m_VertexShaders[variant] = m_FragmentShaders[variant] = m_Programs[variant] = 0;
}

bool GlslGpuProgramGLES::Create(const std::string& source, VertexChannelMap& channels)
{
    m_Kind = kGpuProgramGLSLES;
    std::string vertex, fragment;
    SplitGlslProgramText(source, vertex, fragment);
    // Success here leaves slot 0 without a program. Both texts are kept because EnsureLinked
    // compiles from them and the fog variants are patched from them.
    if (DescribeFromCache(vertex, fragment, channels))
    {
        m_VertexText = std::move(vertex);
        m_SourceCode = std::move(fragment);
        return true;
    }
    m_Programs[0] = glCreateProgram();
    // On failure the objects made so far stay in slot 0, and the destructor deletes them.
    if (!CompileGlslProgram(0, vertex, fragment, channels))
    {
        ReportGlslInfoLog(m_Programs[0], 2, nullptr);
        return false;
    }
    m_VertexText = std::move(vertex);
    m_SourceCode = std::move(fragment);
    return true;
}

// Prepares a program for deferred linking: its uniforms come from the cached description and its
// channel map from the vertex text, without any GL object. A false result sends Create on to the
// full compile.
bool GlslGpuProgramGLES::DescribeFromCache(const std::string& vertex, const std::string& fragment,
                                           VertexChannelMap& channels)
{
    if (!GetGraphicsCaps().hasProgramBinary)
        return false;
    std::string description;
    if (!ReadShaderDescription(vertex, fragment, description))
        return false;
    // An undecodable description is discarded along with its cache entry, so it is not picked up
    // again on the next load.
    if (!DecodeGlslUniforms(description, m_PendingUniforms))
    {
        m_PendingUniforms.clear();
        DiscardShaderBinary(vertex, fragment, "no description of the program's uniforms");
        return false;
    }
    if (!BindGlslAttributes(vertex, channels, 0))
    {
        m_PendingUniforms.clear();
        return false;
    }
    m_LinkPending = true;
    // Another shader may be loading when the link finally happens, so the name is kept for its
    // messages.
    m_ShaderName = Tintora::GetCurrentShaderName();
    return true;
}

bool GlslGpuProgramGLES::EnsureLinked()
{
    if (!m_LinkPending)
        return m_Programs[0] != 0;
    // Cleared before the attempt, so linking is tried once. After a failure slot 0 is empty, and
    // later calls return false from the check above.
    m_LinkPending = false;
    std::vector<GlslActiveUniform> described = std::move(m_PendingUniforms);
    m_PendingUniforms = {};
    // What the link reports names the program's shader, not the one loading now.
    struct NameScope
    {
        std::string saved = Tintora::GetCurrentShaderName();
        explicit NameScope(const std::string& name) { Tintora::SetCurrentShaderName(name); }
        ~NameScope() { Tintora::SetCurrentShaderName(saved); }
    } scope(m_ShaderName);
    m_Programs[0] = glCreateProgram();
    // The output's channel map was made when the program was described; this one only repeats its bindings.
    VertexChannelMap channels;
    if (!CompileGlslProgram(0, m_VertexText, m_SourceCode, channels))
    {
        ReportGlslInfoLog(m_Programs[0], 2, nullptr);
        return FailLink("it does not link");
    }
    const std::vector<GlslActiveUniform> linked = ReadGlslActiveUniforms(m_Programs[0]);
    if (linked != described)
    {
        // The description the draws are prepared from would upload to the wrong places.
        DiscardShaderBinary(m_VertexText, m_SourceCode, "its uniforms differ from the program's");
        return FailLink("its uniforms differ from the ones its cache file described");
    }
    // GL writes uniform values, sampler units included, to the program in use, so it has to be
    // current first.
    UseProgramCached(GetCurrentGLESState(), m_Programs[0]);
    AssignGlslSamplerUnits(linked, 0);
    return true;
}

// Always returns false, so callers can return its result directly. The flag it sets tells Apply to
// bind program 0 instead of leaving another shader's program active.
bool GlslGpuProgramGLES::FailLink(const char* reason)
{
    ErrorString(std::string("GLES: the program of shader '") + ShaderName() + "' is not drawn: " + reason);
    DeleteVariant(0);
    m_LinkFailed = true;
    return false;
}

bool GlslGpuProgramGLES::LinkFromCache(int variant, const std::string& vertex, const std::string& fragment,
                                       VertexChannelMap& channels)
{
    ShaderBinary binary;
    if (!ReadShaderBinary(vertex, fragment, binary))
        return false;
    // The base program takes its bindings from the text, which also fills the channel map. A
    // variant copies them from slot 0 to match it.
    if (variant == 0)
    {
        if (!BindGlslAttributes(vertex, channels, m_Programs[0]))
            return false;
    }
    else
    {
        CopyGlslAttributeBindings(m_Programs[variant], m_Programs[0]);
    }
    return LoadProgramBinary(m_Programs[variant], binary, vertex, fragment);
}

// Fills one slot whose program object already exists, from the cached binary if possible and
// otherwise from text. On failure it leaves the partial objects in the slot for the caller or the
// destructor to delete.
bool GlslGpuProgramGLES::CompileGlslProgram(int variant, const std::string& vertex, const std::string& fragment,
                                            VertexChannelMap& channels)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (caps.hasProgramBinary && LinkFromCache(variant, vertex, fragment, channels))
        return true;

    // With no vertex texture units, a vertex text that mentions a texture lookup is refused here
    // with a clear message, before any shader object is made.
    if (caps.maxVertexTextureUnits == 0 &&
        (vertex.find("texture2D") != std::string::npos || vertex.find("tex2D") != std::string::npos))
    {
        ErrorString(std::string("GLES20: ") + ShaderName() + ":\n");
        ErrorString("GLES20: vprog textures are used, but not supported.\n");
        return false;
    }
    const GLuint program = m_Programs[variant];
    m_VertexShaders[variant] = glCreateShader(GL_VERTEX_SHADER);
    // Attribute locations take effect at link time, so they are set before glLinkProgram.
    if (variant == 0)
        BindGlslAttributes(vertex, channels, program);
    else
        CopyGlslAttributeBindings(program, m_Programs[0]);
    if (!CompileGlslShader(m_VertexShaders[variant], 0, vertex))
        return false;
    m_FragmentShaders[variant] = glCreateShader(GL_FRAGMENT_SHADER);
    // The prepared fragment text goes to the compiler only. The cache is read and written with the
    // text as passed in, so both sides use the same key.
    if (!CompileGlslShader(m_FragmentShaders[variant], 1, PrepareGlslFragmentText(fragment, caps.useHighpFragments)))
        return false;
    glAttachShader(program, m_VertexShaders[variant]);
    glAttachShader(program, m_FragmentShaders[variant]);
    glLinkProgram(program);
    if (!Linked(program))
    {
        ReportGlslInfoLog(program, 2, nullptr);
        return false;
    }
    // The cached description has no uniform blocks: a program that declares some is linked from its text.
    if (caps.hasProgramBinary && (!caps.hasUniformBuffers || ReadGlslUniformBlocks(program).empty()))
        SaveProgramBinary(program, vertex, fragment, EncodeGlslUniforms(ReadGlslActiveUniforms(program)));
    return true;
}

// The program is made current before discovery. The constructor uses this for a linked base
// program, and GetFogVariant uses it for each variant.
void GlslGpuProgramGLES::SetupUniforms(unsigned program, GpuProgramUniforms& uniforms, SortedIntSet* usedProperties)
{
    UseProgramCached(GetCurrentGLESState(), program);
    DiscoverGlslUniforms(program, uniforms, usedProperties, true);
    RegisterConstantBuffers(uniforms);
}

// The counterpart of SetupUniforms for a program that is described but not yet linked; it works
// from the list alone.
void GlslGpuProgramGLES::RegisterUniforms(const std::vector<GlslActiveUniform>& list, GpuProgramUniforms& uniforms,
                                          SortedIntSet* usedProperties)
{
    RegisterGlslUniforms(list, uniforms, usedProperties, true);
    RegisterConstantBuffers(uniforms);
}

void GlslGpuProgramGLES::RegisterConstantBuffers(GpuProgramUniforms& uniforms)
{
    GfxDevice* device = GetGfxDevicePtr();
    for (const GpuProgramConstantBuffer& buffer : uniforms.GetConstantBuffers())
        if (device != nullptr)
            device->RegisterUniformBuffer(buffer.id, buffer.size);
}

// Makes the right variant current, uploads its values and returns the slot used. The result is
// also 0 when the program cannot be linked, in which case nothing is uploaded.
int GlslGpuProgramGLES::Apply(GpuProgramUniforms& uniforms, const uint8_t* values)
{
    if (!EnsureLinked())
    {
        // No other program may take this one's draw and uniforms.
        if (m_LinkFailed)
            UseProgramCached(GetCurrentGLESState(), 0);
        return 0;
    }
    GfxDevice& device = GetRealGfxDevice();
    const GfxFogParams& fog = device.GetFogParams();
    // A fog mode outside the slot range falls back to the base program.
    int mode = fog.mode > 0 && fog.mode < kVariants ? fog.mode : 0;
    // A variant that was never prepared or failed to build has no program: binding 0 would draw nothing.
    if (m_Programs[mode] == 0)
        mode = 0;
    UseProgramCached(GetCurrentGLESState(), m_Programs[mode]);
    UniformValueCache& cache = m_UniformCaches[mode];
    const uint8_t* cursor = values;
    // The upload gets the cursor by address, and the texture records are read from where it leaves
    // it. The order of values in the buffer must therefore match: uniforms first, then textures in
    // list order.
    UploadGlslUniforms(cache, uniforms, device.GetBuiltinParamValues(), values != nullptr ? &cursor : nullptr);
    if (values != nullptr)
    {
        for (const GpuProgramTextureParam& texture : uniforms.GetTextureParams())
        {
            TexEnvBindingRecord binding;
            // Copying the record out avoids any alignment demand on the byte buffer.
            std::memcpy(&binding, cursor, sizeof binding);
            ApplyTexEnvBinding(texture.location, texture.location, binding);
            cursor += GpuProgramUniforms::kTextureBytes;
        }
    }
    if (mode > 0)
    {
        // A location of -1 means the linked variant does not use that uniform, so its upload is
        // skipped.
        if (m_FogColorLocations[mode] != -1)
            cache.SetUniform(4, false, m_FogColorLocations[mode], fog.color);
        float params[4] = {fog.density * 1.2011224f, fog.density * 1.442695f, 0.0f, 0.0f};
        if (mode == kFogLinear)
        {
            // With start 10 and end 60, d is 50 and c is 0.02, giving -0.02 and 1.2. A distance
            // times the third value plus the fourth is then 1 at 10 and 0 at 60. When start and
            // end nearly coincide, c is 0, which avoids the division.
            const float d = fog.end - fog.start;
            const float c = std::fabs(d) > 0.0001f ? 1.0f / d : 0.0f;
            params[2] = -c;
            params[3] = fog.end * c;
        }
        if (m_FogParamsLocations[mode] != -1)
            cache.SetUniform(4, false, m_FogParamsLocations[mode], params);
    }
    return mode;
}

// Builds a fog variant on first request and returns its slot, or 0 when the base program has to
// serve. Apply does not build variants, so this must have run for a mode before it can be drawn
// with.
int GlslGpuProgramGLES::GetFogVariant(int fogMode, GpuProgramUniforms& uniforms, VertexChannelMap& channels)
{
    if (fogMode < kFogLinear || fogMode > kFogExp2)
        return 0;
    // A failure is remembered for each mode, so a shader that cannot be patched or compiled is not
    // tried again on later requests.
    if (m_FogVariantFailed[fogMode] || m_SourceCode.empty())
        return 0;
    // A variant takes program 0's attribute bindings.
    if (!EnsureLinked())
        return 0;
    if (m_Programs[fogMode] != 0)
        return fogMode;
    // Patching changes the text, so it works on copies; the other fog modes still need the
    // unpatched originals.
    std::string vertex = m_VertexText;
    std::string fragment = m_SourceCode;
    if (!PatchShaderFogGLSL(vertex, fragment, fogMode,
                            HasRoomForFogVaryings(vertex, GetGraphicsCaps().maxVaryingVectors)))
    {
        LogPrintf("failed to patch fog code into shader\n");
        m_FogVariantFailed[fogMode] = true;
        return 0;
    }
    m_Programs[fogMode] = glCreateProgram();
    if (!CompileGlslProgram(fogMode, vertex, fragment, channels))
    {
        DeleteVariant(fogMode);
        m_FogVariantFailed[fogMode] = true;
        return 0;
    }
    // Discovery adds the variant's uniforms to the set shared with the base program. The set is
    // made ready before the variant's value cache is created from it.
    SetupUniforms(m_Programs[fogMode], uniforms, nullptr);
    m_FogParamsLocations[fogMode] = glGetUniformLocation(m_Programs[fogMode], "_orrin_FogParams");
    m_FogColorLocations[fogMode] = glGetUniformLocation(m_Programs[fogMode], "_orrin_FogColor");
    uniforms.MakeReady();
    m_UniformCaches[fogMode].Create(uniforms, m_FogParamsLocations[fogMode], m_FogColorLocations[fogMode]);
    return fogMode;
}
