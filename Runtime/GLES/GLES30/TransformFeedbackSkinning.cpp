/*
 * Skins meshes on the GPU: vertices are drawn as points through a generated vertex shader, and
 * transform feedback captures the results in the destination's vertex stream 0. UpdateSourceData
 * must come first, as it creates the source buffer that the vertex array set up by
 * UpdateSourceBones records. UpdateSourceBones also picks how bone matrices reach the shader:
 * plain uniforms, a uniform buffer or a texture. SkinMesh queues the work and FlushPending draws
 * the queue with rasterization off. Programs, queue and staging memory are shared by the infos; if
 * no program can be built, SkinMesh skins on the CPU from kept copies.
 */
#include "Runtime/GLES/GLES30/TransformFeedbackSkinning.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "Runtime/GLES/GLESState.h"
#include "Runtime/GLES/GLES30/BufferManagerGLES30.h"
#include "Runtime/GLES/GLES30/GLES3VBO.h"
#include "Runtime/GLES/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GLES/ShaderBinaryCache.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/SkinMeshInfo.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/FormatToString.h"

namespace
{
constexpr int kChannelNormalBit = 1 << 1;
constexpr int kChannelTangentBit = 1 << 5;
constexpr int kInfoLogSize = 512;

// OpenGL ES 3.0 will not link a program without a fragment shader, so this minimal one is attached
// even though rasterization is discarded while skinning.
const char* const kFragmentSource = "#version 300 es\n\nprecision lowp float;\nout vec4 outcol;\n"
                                    "void main(void) { outcol = vec4(1.0, 1.0, 1.0, 1.0); }\n";

// Sorts the queue by program first, so a flush draws infos that share a program one after another
// and switches programs less often.
struct PendingKey
{
    unsigned program;
    unsigned feedback;
    bool operator<(const PendingKey& other) const
    {
        return program != other.program ? program < other.program : feedback < other.feedback;
    }
};

struct TFSkinningGlobals
{
    // Keyed by ProgramKey. Infos keep pointers to these records, which works because a std::map
    // does not move its elements when others are inserted.
    std::map<uint64_t, TFProgramRecord> programs;
    unsigned fragmentShader = 0;
    std::map<PendingKey, TransformFeedbackSkinningInfo*> pending;
    // Counts queued SkinMesh calls, not map entries: queueing one info twice under the same key
    // adds 2 here but leaves one entry in pending.
    int pendingCount = 0;
    // Both staging vectors are shared by the methods of different infos, so the data must be
    // uploaded before another method's GetBuffer call hands out the same memory.
    std::vector<float> uniformStaging;
    std::vector<float> textureStaging;
};

TFSkinningGlobals& Globals()
{
    static TFSkinningGlobals s_Globals;
    return s_Globals;
}

// Enlarges the staging vector when needed and never shrinks it. Old contents stay in place, and a
// resize can move the storage, so earlier pointers into it must not be kept.
std::vector<float>& Grow(std::vector<float>& staging, int floatCount)
{
    if (staging.size() < size_t(floatCount))
        staging.resize(size_t(floatCount));
    return staging;
}

// Compiles a shader; on failure logs the message followed by the driver's log and returns false.
bool CompileShader(unsigned shader, const char* source, const char* failureMessage)
{
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint status = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status == GL_TRUE)
        return true;
    // The buffer is zeroed and the driver is given one byte less than its size, so the log is
    // terminated even if nothing is written.
    char log[kInfoLogSize] = {};
    glGetShaderInfoLog(shader, kInfoLogSize - 1, nullptr, log);
    ErrorString(std::string(failureMessage) + log);
    return false;
}

// Size of one vertex's influence data in 32-bit words: 4 weights plus 4 indices make 8, 2 plus 2
// make 4, and a single bone needs just its index.
int BoneDataWords(int bonesPerVertex)
{
    return bonesPerVertex == 4 ? 8 : bonesPerVertex == 2 ? 4 : 1;
}
} // namespace

// Methods.

bool UniformTFMethod::Fits(int boneCapacity)
{
    // A bone takes three vec4 uniforms, and ten vec4s are held back. With 1024 components that is
    // (256 - 10) / 3 = 82, so a capacity of 80 fits and the next step, 88, does not.
    return boneCapacity < (GetGraphicsCaps().maxVertexUniformComponents / 4 - 10) / 3;
}

float* UniformTFMethod::GetBuffer(int floatCount)
{
    // The vector is sized exactly rather than just grown, because Bind derives the vec4 count from
    // its size.
    m_Values.resize(size_t(floatCount));
    return m_Values.data();
}

void UniformTFMethod::Bind(int location)
{
    glUniform4fv(location, GLsizei(m_Values.size() / 4), m_Values.data());
}

bool UniformTFMethod::CanHandle(int boneCapacity) const
{
    return Fits(boneCapacity);
}

bool UniformBufferTFMethod::Fits(int boneCapacity)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    // One bone occupies 48 bytes, three rows of four floats. A 16384-byte block holds 341 bones,
    // so a capacity of 336 fits and 344 does not.
    return caps.hasUniformBuffers && unsigned(caps.maxUniformBlockSize) / 48u >= unsigned(boneCapacity);
}

UniformBufferTFMethod::~UniformBufferTFMethod()
{
    if (m_Mapped)
        m_Buffer->Unmap();
    ReleaseToPool(m_Buffer);
}

// Returns memory for the caller to fill before Upload: the mapped buffer itself when mapping is
// enabled and succeeds, otherwise the shared staging vector. m_Mapped records which one, so that
// Upload finishes the matching path.
float* UniformBufferTFMethod::GetBuffer(int floatCount)
{
    m_Size = uint32_t(floatCount) * 4;
    if (m_Mapped)
        m_Buffer->Unmap();
    m_Mapped = false;
    ReleaseToPool(m_Buffer);
    m_Buffer = GetDataBufferManager().AcquireBuffer(m_Size, kDataBufferDynamicUniform);
    if (GetGraphicsCaps().gles3BufferFlag)
    {
        // Invalidating discards the whole previous content, so any slot the caller leaves
        // unwritten is undefined and must not be indexed by a vertex.
        void* mapped = m_Buffer->Map(0, m_Size, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT);
        if (mapped != nullptr)
        {
            m_Mapped = true;
            return static_cast<float*>(mapped);
        }
    }
    return Grow(Globals().uniformStaging, floatCount).data();
}

void UniformBufferTFMethod::Upload()
{
    if (m_Buffer == nullptr)
        return;
    // A buffer must not stay mapped while a draw reads it, so the mapped path ends here; the other
    // path copies the staging floats into the buffer now.
    if (m_Mapped)
        m_Buffer->Unmap();
    else
        m_Buffer->SetStorage(m_Size, Globals().uniformStaging.data());
    m_Mapped = false;
    m_Buffer->MarkUsed();
}

void UniformBufferTFMethod::Bind(int)
{
    // The location is ignored: the block is tied to binding point 0 when the program is set up,
    // and the buffer is attached to that same point.
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, m_Buffer != nullptr ? m_Buffer->GetName() : 0);
}

void UniformBufferTFMethod::Unbind()
{
    if (m_Buffer == nullptr)
        return;
    m_Buffer->MarkUsed();
    ReleaseToPool(m_Buffer);
}

bool UniformBufferTFMethod::CanHandle(int boneCapacity) const
{
    return Fits(boneCapacity);
}

TextureTFMethod::TextureTFMethod() : TFMethod(kTexture)
{
    // Three textures are used in rotation. Unbind steps to the next one after a draw, so the
    // following upload does not write the texture that draw has just read.
    glGenTextures(3, m_Textures);
}

TextureTFMethod::~TextureTFMethod()
{
    glDeleteTextures(3, m_Textures);
}

float* TextureTFMethod::GetBuffer(int floatCount)
{
    // A bone is one row of three RGBA texels, 12 floats, so 192 floats give 16 rows.
    m_Rows = floatCount / 12;
    return Grow(Globals().textureStaging, floatCount).data();
}

void TextureTFMethod::Upload()
{
    // Whatever unit the device left active, the upload goes through unit 0, which the device then forgets.
    glActiveTexture(GL_TEXTURE0);
    GetGLES30Device().ForgetTextureUnit(0);
    glBindTexture(GL_TEXTURE_2D, m_Textures[m_Current]);
    const float* texels = Globals().textureStaging.data();
    if (m_AllocatedRows[m_Current] < m_Rows)
    {
        // 32-bit float textures are not filterable in OpenGL ES 3.0, so anything but nearest
        // filtering would leave the texture incomplete. Limiting the levels to 0 makes it complete
        // without mipmaps.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, 3, m_Rows, 0, GL_RGBA, GL_FLOAT, texels);
    }
    else
    {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 3, m_Rows, GL_RGBA, GL_FLOAT, texels);
    }
    m_AllocatedRows[m_Current] = m_Rows;
}

void TextureTFMethod::Bind(int)
{
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_Textures[m_Current]);
}

void TextureTFMethod::Unbind()
{
    glBindTexture(GL_TEXTURE_2D, 0);
    m_Current = (m_Current + 1) % 3;
}

bool TextureTFMethod::CanHandle(int boneCapacity) const
{
    // The texture is as tall as the bone capacity, so the size limit applies to the row count; its
    // width is fixed at 3.
    return GetGraphicsCaps().maxTextureSize >= boneCapacity;
}

// The info.

TransformFeedbackSkinningInfo::~TransformFeedbackSkinningInfo()
{
    // The queue holds raw pointers, so entries for this info are removed before it goes away;
    // otherwise the next flush would call Draw on a destroyed object.
    TFSkinningGlobals& g = Globals();
    for (auto it = g.pending.begin(); it != g.pending.end();)
        it = it->second == this ? g.pending.erase(it) : std::next(it);
    if (m_SourceBuffer != 0)
        glDeleteBuffers(1, &m_SourceBuffer);
    if (m_VertexArray != 0)
        glDeleteVertexArrays(1, &m_VertexArray);
    if (m_Feedback != 0)
        glDeleteTransformFeedbacks(1, &m_Feedback);
}

// Words per vertex in the source buffer. A 24-byte vertex with 4 bones takes 6 + 8 = 14 words, or
// 56 bytes.
int TransformFeedbackSkinningInfo::GetStrideWords() const
{
    return m_SourceStride / 4 + BoneDataWords(m_BonesPerVertex);
}

int TransformFeedbackSkinningInfo::InfluenceBytes() const
{
    return BoneDataWords(m_BonesPerVertex) * 4;
}

uint64_t TransformFeedbackSkinningInfo::ProgramKey(int channelMask, int bonesPerVertex, int methodKind,
                                                   int boneCapacity)
{
    // Packs the four values into separate bit ranges: mask from bit 0, bones per vertex from bit
    // 16, method kind from bit 19 and capacity from bit 25. Mask 3, 4 bones, a kind of 1 and
    // capacity 64 give 2148270083. A value too large for its range would spill into the next and
    // could make two keys equal.
    return uint64_t(channelMask) + uint64_t(bonesPerVertex) * 65536u + uint64_t(methodKind) * 524288u +
           uint64_t(boneCapacity) * 33554432u;
}

// Returns true when the buffer was created or reallocated. Its contents are then undefined, and
// UpdateSourceData has to fill it even without force.
bool TransformFeedbackSkinningInfo::EnsureSourceBuffer()
{
    bool created = false;
    if (m_SourceBuffer == 0)
    {
        glGenBuffers(1, &m_SourceBuffer);
        created = true;
    }
    const int needed = GetStrideWords() * m_VertexCount * 4;
    if (m_SourceBufferSize >= needed)
        return created;
    // Buffer names are not tied to one target in OpenGL ES, so going through the uniform target
    // leaves the array buffer binding alone, although the data is later read as vertex attributes.
    glBindBuffer(GL_UNIFORM_BUFFER, m_SourceBuffer);
    glBufferData(GL_UNIFORM_BUFFER, needed, nullptr, GL_STATIC_DRAW);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
    m_SourceBufferSize = needed;
    return true;
}

// The CPU copies are refreshed on each valid call, but the GPU buffer is rewritten only if it is
// new, was enlarged or force is set. A caller that changes vertices without changing the size must
// therefore pass force.
void TransformFeedbackSkinningInfo::UpdateSourceData(const void* vertices, const void* influences, bool force)
{
    if (vertices == nullptr || influences == nullptr || m_VertexCount <= 0)
        return;
    const size_t vertexBytes = size_t(m_SourceStride) * size_t(m_VertexCount);
    const size_t influenceBytes = size_t(InfluenceBytes()) * size_t(m_VertexCount);
    m_SourceVertices.assign(static_cast<const uint8_t*>(vertices), static_cast<const uint8_t*>(vertices) + vertexBytes);
    m_Influences.assign(static_cast<const uint8_t*>(influences),
                        static_cast<const uint8_t*>(influences) + influenceBytes);
    if (!EnsureSourceBuffer() && !force)
        return;
    const int words = GetStrideWords();
    // Rounds the stride down to whole words, matching the division in GetStrideWords: a 26-byte
    // stride copies 24 bytes. If the two disagreed, the influences would land at the wrong offset.
    const size_t copied = size_t(m_SourceStride) & ~size_t(3);
    std::vector<uint32_t> layout(size_t(words) * size_t(m_VertexCount));
    for (int v = 0; v < m_VertexCount; ++v)
    {
        uint8_t* out = reinterpret_cast<uint8_t*>(&layout[size_t(v) * size_t(words)]);
        std::memcpy(out, m_SourceVertices.data() + size_t(v) * size_t(m_SourceStride), copied);
        std::memcpy(out + copied, m_Influences.data() + size_t(v) * size_t(InfluenceBytes()), size_t(InfluenceBytes()));
    }
    glBindBuffer(GL_UNIFORM_BUFFER, m_SourceBuffer);
    const GLsizeiptr bytes = GLsizeiptr(layout.size() * 4);
    // Respecifying the storage lets the driver hand out fresh memory instead of waiting for draws
    // that still read the old data.
    if (GetGraphicsCaps().orphanBuffersOnUpdate)
        glBufferData(GL_UNIFORM_BUFFER, bytes, layout.data(), GL_STATIC_DRAW);
    else
        glBufferSubData(GL_UNIFORM_BUFFER, 0, bytes, layout.data());
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
}

void TransformFeedbackSkinningInfo::UpdateSourceBones(int boneCount, const Matrix4x4f* matrices)
{
    if (boneCount <= 0 || matrices == nullptr)
        return;
    m_Bones.assign(matrices, matrices + boneCount);
    // Rounds up to a multiple of 8: 17 bones give 24, and 33 and 40 both give 40. The capacity is
    // compiled into the shader, so rounding lets meshes with similar bone counts share a program.
    const int capacity = (boneCount + 7) & ~7;
    if (capacity != m_BoneCapacity && m_Method)
    {
        // A method that can hold the new capacity is kept, even if a fresh choice would pick
        // another kind.
        if (!m_Method->CanHandle(capacity))
            m_Method.reset();
        // EnsureProgramAndVertexArray returns early while a vertex array exists, so dropping it is
        // what triggers the lookup of a program for the new capacity.
        if (m_VertexArray != 0)
            glDeleteVertexArrays(1, &m_VertexArray);
        m_VertexArray = 0;
    }
    m_BoneCapacity = capacity;
    if (!m_Method)
    {
        // Tried in order: plain uniforms, then a uniform buffer, and the texture for whatever fits
        // neither.
        if (UniformTFMethod::Fits(capacity))
            m_Method = std::make_unique<UniformTFMethod>();
        else if (UniformBufferTFMethod::Fits(capacity))
            m_Method = std::make_unique<UniformBufferTFMethod>();
        else
            m_Method = std::make_unique<TextureTFMethod>();
    }
    float* block = m_Method->GetBuffer(capacity * 12);
    const int written = std::min(capacity, boneCount);
    for (int b = 0; b < written; ++b)
    {
        const float* m = matrices[b].GetPtr();
        for (int r = 0; r < 3; ++r)
        {
            // The matrix is stored by columns and is written out by rows, so its translation
            // m[12], m[13], m[14] ends up in the fourth component of rows 0, 1 and 2. The last
            // matrix row is dropped, and the shader adds it back as a constant.
            float* row = block + size_t(b) * 12 + size_t(r) * 4;
            row[0] = m[r];
            row[1] = m[4 + r];
            row[2] = m[8 + r];
            row[3] = m[12 + r];
        }
    }
    m_Method->Upload();
    EnsureProgramAndVertexArray();
}

// The text depends on nothing but the arguments, which are the same four values that form
// ProgramKey. It is also passed to the program cache together with the fragment source.
std::string TransformFeedbackSkinningInfo::GenerateVertexShader(int channelMask, int bonesPerVertex, int methodKind,
                                                                int boneCapacity)
{
    const bool normal = (channelMask & kChannelNormalBit) != 0;
    const bool tangent = (channelMask & kChannelTangentBit) != 0;
    std::string s = "#version 300 es\n\nconst int max_bone_count = ";
    s += std::to_string(boneCapacity);
    // half_texel moves the lookup to the middle of a row. With 8 bones, index 2 samples at 2 *
    // 0.125 + 0.0625 = 0.3125, the centre of the third row.
    s += ";\nconst highp float max_bone_count_inv = 1.0 / float(max_bone_count); \n"
         "const highp float half_texel = 0.5 * max_bone_count_inv; \nin vec3 in_vertex;\n";
    if (normal)
        s += "in vec3 in_normal;\n";
    if (tangent)
        s += "in vec4 in_tangent;\n";
    if (bonesPerVertex == 2)
        s += "in ivec2 in_boneIndices;\nin vec2  in_boneWeights;\n";
    else if (bonesPerVertex == 4)
        s += "in ivec4 in_boneIndices;\nin vec4  in_boneWeights;\n";
    else
        s += "in int in_boneIndices;\n";
    s += "out vec3 out_pos;\n";
    if (normal)
        s += "out vec3 out_normal;\n";
    if (tangent)
        s += "out vec4 out_tangent;\n";
    s += "\n";
    // Each case leaves the mat4 call in GET_MATRIX open after three vectors; the text appended
    // after the switch supplies the fourth and closes it.
    switch (methodKind)
    {
    case TFMethod::kUniformBuffer:
        s += "uniform MtxBlock { vec4 bones[max_bone_count*3]; } Matrices;\n";
        s += "#define GET_MATRIX(idx) ";
        s += "mat4( Matrices.bones[int(idx)*3 + 0], Matrices.bones[int(idx)*3 + 1], Matrices.bones[int(idx)*3 + 2]";
        break;
    case TFMethod::kTexture:
        // A vertex shader samples at low precision unless told otherwise; bone matrices need full floats.
        s += "uniform highp sampler2D bones;\n";
        s += "#define GET_MATRIX(idx) mat4(";
        // These are the centres of three texels across the width: 1/6, 3/6 and 5/6.
        for (const char* column : {"0.166, ", "0.5, ", "0.833, "})
        {
            s += "textureLod(bones, vec2(";
            s += column;
            s += "(float(idx) * max_bone_count_inv) + half_texel), 0.0)";
            // The third character is '8' just for 0.833, the last column, which gets no comma
            // because the shared ending starts with one.
            s += column[2] == '8' ? " " : ", ";
        }
        break;
    default:
        s += "uniform vec4 bones[max_bone_count*3];\n";
        s += "#define GET_MATRIX(idx) ";
        s += "mat4( bones[int(idx)*3 + 0], bones[int(idx)*3 + 1], bones[int(idx)*3 + 2]";
        break;
    }
    s += ", vec4(0.0, 0.0, 0.0, 1.0))\n\nvoid main(void)\n{\n\tvec4 inpos = vec4(in_vertex.xyz, 1.0);\n";
    if (bonesPerVertex == 2 || bonesPerVertex == 4)
    {
        // The first influence is applied unconditionally, while later ones are skipped at zero
        // weight to save fetching their matrices. Weights are used as given, without being
        // normalized.
        s += " mat4 localToWorldMatrix = GET_MATRIX(in_boneIndices.x) * in_boneWeights[0];\n";
        s += "\tif(in_boneWeights[1] > 0.0)\n";
        s += "\t\tlocalToWorldMatrix += GET_MATRIX(in_boneIndices.y) * in_boneWeights[1] ;\n ";
        if (bonesPerVertex == 4)
        {
            s += "\tif(in_boneWeights[2] > 0.0)\n";
            s += "\t\tlocalToWorldMatrix += GET_MATRIX(in_boneIndices.z) * in_boneWeights[2] ;\n ";
            s += "\tif(in_boneWeights[3] > 0.0)\n";
            s += "\t\tlocalToWorldMatrix += GET_MATRIX(in_boneIndices.w) * in_boneWeights[3] ;\n ";
        }
    }
    else
    {
        s += " mat4 localToWorldMatrix = GET_MATRIX(in_boneIndices);\n";
    }
    // The uploaded rows became the columns of the mat4, so it is the transpose of the bone matrix.
    // Putting the vector on the left undoes that; swapping the operands would skin wrongly.
    s += "\tout_pos = (inpos * localToWorldMatrix).xyz;\n\tgl_Position = vec4(out_pos.xyz, 1.0);\n";
    // A zero fourth component keeps the translation out of directions. The tangent is treated
    // alike, with its own w passed through unchanged.
    if (normal)
        s += "\tout_normal = normalize( ( vec4(in_normal.xyz, 0.0) * localToWorldMatrix)).xyz;\n";
    if (tangent)
        s += "\tout_tangent = vec4( normalize( ( vec4(in_tangent.xyz, 0.0) * localToWorldMatrix)).xyz, in_tangent.w);\n";
    s += "}\n";
    return s;
}

namespace
{
// Compiles the skinning vertex shader (and the shared fragment shader, once) and links the program with its
// feedback outputs; on failure logs why and returns false.
bool LinkSkinningProgram(TFProgramRecord& record, const std::string& source, unsigned channelMask)
{
    TFSkinningGlobals& g = Globals();
    bool built = true;
    if (g.fragmentShader == 0)
    {
        g.fragmentShader = glCreateShader(GL_FRAGMENT_SHADER);
        built = CompileShader(g.fragmentShader, kFragmentSource,
                              "ERROR: Unable to compile Transform Feedback fragment shader!\n Error log:\n");
        if (!built)
        {
            // Resetting the handle makes the next attempt compile the shader again instead of
            // attaching a broken one.
            glDeleteShader(g.fragmentShader);
            g.fragmentShader = 0;
        }
    }
    if (built)
    {
        record.vertexShader = glCreateShader(GL_VERTEX_SHADER);
        built = CompileShader(record.vertexShader, source.c_str(),
                              "ERROR: Unable to compile Transform Feedback vertex shader!\n Error log:\n");
    }
    if (built)
    {
        glAttachShader(record.program, record.vertexShader);
        glAttachShader(record.program, g.fragmentShader);
        const char* varyings[3];
        int count = 0;
        if (channelMask & 1)
            varyings[count++] = "out_pos";
        if (channelMask & kChannelNormalBit)
            varyings[count++] = "out_normal";
        if (channelMask & kChannelTangentBit)
            varyings[count++] = "out_tangent";
        // Varyings take effect at link time, so they are named before linking. Interleaving packs
        // them in this order with no gaps: position, normal and tangent take 12 + 12 + 16 = 40
        // bytes, which the destination stream's layout has to match.
        glTransformFeedbackVaryings(record.program, count, varyings, GL_INTERLEAVED_ATTRIBS);
        glLinkProgram(record.program);
        GLint status = 0;
        glGetProgramiv(record.program, GL_LINK_STATUS, &status);
        if (status != GL_TRUE)
        {
            char log[kInfoLogSize] = {};
            glGetProgramInfoLog(record.program, kInfoLogSize - 1, nullptr, log);
            ErrorString(FormatToString("ERROR: Unable to link Transform Feedback shader! Error: \n%s", log));
            built = false;
        }
    }
    return built;
}
} // namespace

// Does nothing while a vertex array exists, since that means the program already fits. After a
// failed build there is none, so the next UpdateSourceBones tries again.
void TransformFeedbackSkinningInfo::EnsureProgramAndVertexArray()
{
    if (m_VertexArray != 0 || !m_Method)
        return;
    TFSkinningGlobals& g = Globals();
    const int kind = m_Method->GetKind();
    const uint64_t key = ProgramKey(m_ChannelMask, m_BonesPerVertex, kind, m_BoneCapacity);
    auto found = g.programs.find(key);
    if (found == g.programs.end())
    {
        TFProgramRecord record;
        record.program = glCreateProgram();
        const std::string source = GenerateVertexShader(m_ChannelMask, m_BonesPerVertex, kind, m_BoneCapacity);
        // A run skins the meshes the last one did: their linked programs come from the program cache.
        const bool cached = GetGraphicsCaps().hasProgramBinary;
        ShaderBinary binary;
        bool built = cached && ReadShaderBinary(source, kFragmentSource, binary) &&
                     LoadProgramBinary(record.program, binary, source, kFragmentSource);
        if (!built)
            built = LinkSkinningProgram(record, source, m_ChannelMask);
        // LinkSkinningProgram is what sets vertexShader, so this saves freshly linked programs and
        // does not write back one that was just loaded.
        if (built && cached && record.vertexShader != 0)
            SaveProgramBinary(record.program, source, kFragmentSource);
        if (!built)
        {
            if (record.program != 0)
                glDeleteProgram(record.program);
            if (record.vertexShader != 0)
                glDeleteShader(record.vertexShader);
            // The flag is still set from an earlier failure when a retry fails too, so the warning
            // is not repeated on every bone update.
            if (!m_CPUFallback)
                WarningString("GLES: the transform feedback skinning program could not be built; the mesh is "
                              "skinned on the CPU");
            m_CPUFallback = true;
            m_Program = nullptr;
            return;
        }
        if (kind == TFMethod::kUniformBuffer)
        {
            record.bonesLocation = int(glGetUniformBlockIndex(record.program, "MtxBlock"));
            glUniformBlockBinding(record.program, GLuint(record.bonesLocation), 0);
        }
        else
        {
            record.bonesLocation = glGetUniformLocation(record.program, "bones");
            if (kind == TFMethod::kTexture)
            {
                // glUniform1i acts on the current program, so this one is made current first. The
                // sampler value stays with the program and needs setting just once.
                UseProgramCached(GetCurrentGLESState(), record.program);
                glUniform1i(record.bonesLocation, 0);
            }
        }
        record.vertexLocation = glGetAttribLocation(record.program, "in_vertex");
        record.normalLocation = glGetAttribLocation(record.program, "in_normal");
        record.tangentLocation = glGetAttribLocation(record.program, "in_tangent");
        record.boneIndicesLocation = glGetAttribLocation(record.program, "in_boneIndices");
        record.boneWeightsLocation = glGetAttribLocation(record.program, "in_boneWeights");
        found = g.programs.emplace(key, record).first;
    }
    m_CPUFallback = false;
    m_Program = &found->second;
    const TFProgramRecord& r = *m_Program;

    glGenVertexArrays(1, &m_VertexArray);
    glBindVertexArray(m_VertexArray);
    // glVertexAttribPointer records the buffer bound at the time of the call, so the source buffer
    // has to be bound before the attributes are described.
    glBindBuffer(GL_ARRAY_BUFFER, m_SourceBuffer);
    const GLsizei stride = GLsizei(GetStrideWords() * 4);
    uintptr_t offset = 0;
    auto floats = [&](int location, int components) {
        if (location >= 0)
        {
            glEnableVertexAttribArray(GLuint(location));
            glVertexAttribPointer(GLuint(location), components, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(offset));
        }
        // The offset advances even if the linker dropped the attribute and its location is -1,
        // because the data is still present in the buffer.
        offset += uintptr_t(components) * 4;
    };
    // The order must match the layout UpdateSourceData writes. With a 40-byte vertex of position,
    // normal and tangent and 4 bones, weights start at 40, indices at 56, and the stride is 72.
    floats(r.vertexLocation, 3);
    if (m_ChannelMask & kChannelNormalBit)
        floats(r.normalLocation, 3);
    if (m_ChannelMask & kChannelTangentBit)
        floats(r.tangentLocation, 4);
    const int bones = m_BonesPerVertex == 4 ? 4 : m_BonesPerVertex == 2 ? 2 : 1;
    if (bones > 1)
        floats(r.boneWeightsLocation, bones);
    if (r.boneIndicesLocation >= 0)
    {
        glEnableVertexAttribArray(GLuint(r.boneIndicesLocation));
        // The integer variant is required for the shader's int and ivec inputs; the float one
        // would convert the indices.
        glVertexAttribIPointer(GLuint(r.boneIndicesLocation), bones, GL_INT, stride,
                               reinterpret_cast<const void*>(offset));
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // The skinned vertices are written into the destination's stream from now on: its draws set up anew.
    if (m_DestinationVBO != nullptr)
        static_cast<GLES3VBO*>(m_DestinationVBO)->ClearVertexArrayCache();
}

// CPU skinning happens at once, while GPU skinning waits for a flush. Returns 0 after flushing,
// otherwise the number of queued calls, which lets the caller decide when to flush.
int TransformFeedbackSkinningInfo::SkinMesh(bool flushNow)
{
    TFSkinningGlobals& g = Globals();
    if (m_CPUFallback || m_Program == nullptr || m_VertexArray == 0)
    {
        SkinOnCPU();
    }
    else
    {
        if (m_Feedback == 0)
            glGenTransformFeedbacks(1, &m_Feedback);
        // The feedback object belongs to this info, so it makes the key distinct among infos
        // sharing a program. A repeated emplace with the same key changes nothing, and the info is
        // drawn once.
        g.pending.emplace(PendingKey{m_Program->program, m_Feedback}, this);
        ++g.pendingCount;
    }
    if (flushNow)
    {
        FlushPending();
        return 0;
    }
    return g.pendingCount;
}

// Runs the skinning job from the kept copies straight into the mapped destination stream. Without
// a destination, job function, vertices or bones, or if mapping fails, the destination keeps its
// old contents.
void TransformFeedbackSkinningInfo::SkinOnCPU()
{
    auto* destination = m_DestinationVBO;
    SkinMeshJobFunction skin = GetSkinMeshJobFunction();
    if (destination == nullptr || skin == nullptr || m_SourceVertices.empty() || m_Bones.empty())
        return;
    VertexStreamData mapped;
    if (!destination->MapVertexStream(mapped, 0))
        return;
    SkinMeshInfo job;
    job.bonesPerVertex = m_BonesPerVertex;
    job.influences = m_Influences.data();
    job.boneCount = int(m_Bones.size());
    job.boneMatrices = m_Bones.data();
    job.inVertices = m_SourceVertices.data();
    job.outVertices = mapped.buffer;
    job.inStride = m_SourceStride;
    job.outStride = int(mapped.stride);
    job.normalOffset = 12;
    // The tangent follows the normal when there is one, at 12 + 12 = 24, and otherwise directly
    // follows the position at 12.
    job.tangentOffset = (m_ChannelMask & kChannelNormalBit) ? 24 : 12;
    job.skinNormals = (m_ChannelMask & kChannelNormalBit) != 0;
    job.skinTangents = (m_ChannelMask & kChannelTangentBit) != 0;
    // Taking the smaller count keeps the job from writing past the end of the mapped stream.
    job.vertexCount = std::min<int>(m_VertexCount, int(mapped.vertexCount));
    skin(job);
    destination->UnmapVertexStream(0);
}

// Called from FlushPending, which has already turned rasterization off.
void TransformFeedbackSkinningInfo::Draw()
{
    auto* destination = static_cast<GLES3VBO*>(m_DestinationVBO);
    if (destination == nullptr)
        return;
    if (GetGraphicsCaps().isMaliEmulator)
        glFlush();
    // Indexed feedback buffer bindings belong to the bound feedback object, so it is bound before
    // the destination buffer is attached.
    glBindTransformFeedback(GL_TRANSFORM_FEEDBACK, m_Feedback);
    glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, destination->GetStreamBufferName(0));
    UseProgramCached(GetCurrentGLESState(), m_Program->program);
    m_Method->Bind(m_Program->bonesLocation);
    glBindVertexArray(m_VertexArray);
    // With points, each source vertex is captured exactly once and in order, so output vertex i
    // comes from input vertex i. Triangles would write shared vertices repeatedly.
    glBeginTransformFeedback(GL_POINTS);
    glDrawArrays(GL_POINTS, 0, m_VertexCount);
    glEndTransformFeedback();
    glBindTransformFeedback(GL_TRANSFORM_FEEDBACK, 0);
    m_Method->Unbind();
    glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 0);
    // The draws that read the skinned vertices come after; a later map must not write under them.
    destination->MarkBuffersUsed();
}

void TransformFeedbackSkinningInfo::FlushPending()
{
    TFSkinningGlobals& g = Globals();
    if (g.pending.empty())
    {
        g.pendingCount = 0;
        return;
    }
    // Only the captured vertex outputs matter, so primitives are dropped before they reach the
    // framebuffer.
    glEnable(GL_RASTERIZER_DISCARD);
    for (auto& [key, info] : g.pending)
        info->Draw();
    g.pending.clear();
    g.pendingCount = 0;
    // A frame whose drawing the device discards keeps discarding after the skinning.
    if (!GetGLES30Device().IsDrawingDiscarded())
        glDisable(GL_RASTERIZER_DISCARD);
    // The bone texture was bound behind the device's texture cache.
    GetGLES30Device().ForgetTextureUnit(0);
    // Detaches the bone buffer and the source vertex array, so that later code does not read or
    // alter them by accident.
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, 0);
    glBindVertexArray(0);
    glBindBuffer(GL_TRANSFORM_FEEDBACK_BUFFER, 0);
    glBindTransformFeedback(GL_TRANSFORM_FEEDBACK, 0);
}

int TransformFeedbackSkinningInfo::GetPendingCount()
{
    return Globals().pendingCount;
}

// Queued skinning is dropped here without being drawn, because its programs are being deleted.
void TransformFeedbackSkinningInfo::ClearProgramCache()
{
    TFSkinningGlobals& g = Globals();
    for (auto& [key, record] : g.programs)
    {
        glDeleteProgram(record.program);
        // A program loaded from the binary cache has no vertex shader of its own; glDeleteShader
        // silently ignores zero.
        glDeleteShader(record.vertexShader);
    }
    g.programs.clear();
    if (g.fragmentShader != 0)
        glDeleteShader(g.fragmentShader);
    g.fragmentShader = 0;
    g.pending.clear();
    g.pendingCount = 0;
}

size_t TransformFeedbackSkinningInfo::GetProgramCacheSize()
{
    return Globals().programs.size();
}
