/*
 * Captures the GL state of draws made on one context and repeats those draws on worker threads,
 * whose contexts share its objects, so that the driver meets each state there. RecordDraw reads
 * the state back through GL queries and appends it to a global list. DrawRecorded takes that whole
 * list and starts the workers, which claim entries through one atomic counter and replay them
 * through a RecordedDrawReplayer each. The recording context must be current for both calls,
 * because both issue GL commands on it.
 */
#include "Runtime/GLES/DrawPrecompileGLES.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "Platform/GL/GLContext.h"

namespace
{
// OpenGL ES 3.0 guarantees four colour attachments and four draw buffers, so RecordDraw queries
// these without asking for the device's limit. The replayer's arrays have the same size.
constexpr int kRecordedColorAttachments = 4;
constexpr int kRecordedAttributes = 16;
constexpr int kRecordedTextureUnits = 32;

// One image attached to a framebuffer. Level, face and layer are read only for textures and stay 0
// for a renderbuffer, so comparing all five fields works for both kinds.
struct RecordedAttachment
{
    GLint type = GL_NONE;
    GLint name = 0;
    GLint level = 0;
    GLint face = 0;
    GLint layer = 0;

    bool operator==(const RecordedAttachment& other) const
    {
        return type == other.type && name == other.name && level == other.level && face == other.face &&
               layer == other.layer;
    }
};

// One vertex attribute array. For a disabled one only the enabled field is read from GL; the rest
// keep their defaults, and the replay just disables that index.
struct RecordedAttribute
{
    GLint enabled = 0;
    GLint size = 4;
    GLint type = GL_FLOAT;
    GLint normalized = 0;
    GLint integer = 0;
    GLint stride = 0;
    GLint buffer = 0;
    GLint divisor = 0;
    // A client memory address when buffer is 0, otherwise a byte offset into that buffer.
    // BindAttributes keeps the two kinds apart for this reason.
    uintptr_t pointer = 0;
};

struct RecordedTextureUnit
{
    GLint unit = 0;
    // Indexed like kRecordedTextureTargets, one name for each target of the unit.
    GLint names[4] = {};
    GLint sampler = 0;
};

// The two tables run in parallel: entry i of the bindings is the query that tells which texture is
// bound to entry i of the targets. A target added to one has to be added to the other, to names
// and to both loops that count to 4.
constexpr GLenum kRecordedTextureTargets[4] = {GL_TEXTURE_2D, GL_TEXTURE_CUBE_MAP, GL_TEXTURE_3D, GL_TEXTURE_2D_ARRAY};
constexpr GLenum kRecordedTextureBindings[4] = {GL_TEXTURE_BINDING_2D, GL_TEXTURE_BINDING_CUBE_MAP,
                                                GL_TEXTURE_BINDING_3D, GL_TEXTURE_BINDING_2D_ARRAY};
// Switches whose state the driver's code for a draw may depend on.
constexpr GLenum kRecordedCapabilities[] = {GL_BLEND,
                                            GL_CULL_FACE,
                                            GL_DEPTH_TEST,
                                            GL_DITHER,
                                            GL_POLYGON_OFFSET_FILL,
                                            GL_RASTERIZER_DISCARD,
                                            GL_SAMPLE_ALPHA_TO_COVERAGE,
                                            GL_SAMPLE_COVERAGE,
                                            GL_SCISSOR_TEST,
                                            GL_STENCIL_TEST};
constexpr int kRecordedCapabilityCount = int(sizeof kRecordedCapabilities / sizeof kRecordedCapabilities[0]);

// Everything a draw's generated code is keyed on, with the names of the shared objects it used.
struct RecordedDraw
{
    GLenum mode = GL_TRIANGLES;
    GLsizei count = 0;
    GLint program = 0;
    RecordedAttachment color[kRecordedColorAttachments];
    RecordedAttachment depth;
    RecordedAttachment stencil;
    GLint drawBuffers[kRecordedColorAttachments] = {};
    GLint viewport[4] = {};
    GLboolean capabilities[kRecordedCapabilityCount] = {};
    // Source and destination factors for RGB, then for alpha, then the RGB and alpha equations.
    // RecordDraw fills the slots in this order and Draw reads them by position.
    GLint blend[6] = {};
    GLboolean colorMask[4] = {};
    GLboolean depthMask = GL_TRUE;
    GLint depthFunc = GL_LESS;
    // Function, reference, value mask, write mask, then the operations for stencil fail, depth
    // fail and pass. ReadRecordedStencil and SetStencil must agree on these positions.
    GLint stencilFront[7] = {};
    GLint stencilBack[7] = {};
    GLint cullFace = GL_BACK;
    GLint frontFace = GL_CCW;
    GLfloat polygonOffset[2] = {};
    std::vector<RecordedTextureUnit> units;
    RecordedAttribute attributes[kRecordedAttributes];
};

// Only the flag is atomic. The list has no lock, so recording, counting and DrawRecorded must not
// overlap on different threads; the workers never touch it, as they read a list that was swapped
// out.
std::atomic<bool> s_RecordingDraws{false};
std::vector<RecordedDraw> s_RecordedDraws;

GLint RecordedInteger(GLenum name)
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

RecordedAttachment ReadRecordedAttachment(GLenum attachment)
{
    RecordedAttachment out;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                          &out.type);
    // With nothing attached, the texture queries below would raise a GL error. The defaults also
    // make two empty attachments compare equal.
    if (out.type == GL_NONE)
        return out;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME,
                                          &out.name);
    // Level, face and layer exist only for textures; asking for them on a renderbuffer is an
    // error.
    if (out.type == GL_TEXTURE)
    {
        glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_TEXTURE_LEVEL,
                                              &out.level);
        glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, attachment,
                                              GL_FRAMEBUFFER_ATTACHMENT_TEXTURE_CUBE_MAP_FACE, &out.face);
        glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_TEXTURE_LAYER,
                                              &out.layer);
    }
    return out;
}

void ReadRecordedStencil(GLenum face, GLint* out)
{
    const bool back = face == GL_BACK;
    out[0] = RecordedInteger(back ? GL_STENCIL_BACK_FUNC : GL_STENCIL_FUNC);
    out[1] = RecordedInteger(back ? GL_STENCIL_BACK_REF : GL_STENCIL_REF);
    out[2] = RecordedInteger(back ? GL_STENCIL_BACK_VALUE_MASK : GL_STENCIL_VALUE_MASK);
    out[3] = RecordedInteger(back ? GL_STENCIL_BACK_WRITEMASK : GL_STENCIL_WRITEMASK);
    out[4] = RecordedInteger(back ? GL_STENCIL_BACK_FAIL : GL_STENCIL_FAIL);
    out[5] = RecordedInteger(back ? GL_STENCIL_BACK_PASS_DEPTH_FAIL : GL_STENCIL_PASS_DEPTH_FAIL);
    out[6] = RecordedInteger(back ? GL_STENCIL_BACK_PASS_DEPTH_PASS : GL_STENCIL_PASS_DEPTH_PASS);
}

// Reads the state without changing any: the device's state cache relies on it (the active unit is restored).
void ReadRecordedTextureUnits(RecordedDraw& state)
{
    const GLint active = RecordedInteger(GL_ACTIVE_TEXTURE);
    // A device that reports 48 units has its first 32 read, and one that reports 16 has only those
    // 16 read, so no invalid unit is made active.
    const int units = std::min<int>(RecordedInteger(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS), kRecordedTextureUnits);
    for (int unit = 0; unit < units; ++unit)
    {
        glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        RecordedTextureUnit bound;
        bound.unit = unit;
        bool any = false;
        // The |= does not short-circuit, so all four names are stored even after the first one
        // turns out to be nonzero.
        for (int target = 0; target < 4; ++target)
            any |= (bound.names[target] = RecordedInteger(kRecordedTextureBindings[target])) != 0;
        any |= (bound.sampler = RecordedInteger(GL_SAMPLER_BINDING)) != 0;
        // Units with neither a texture nor a sampler are left out, which is why each entry carries
        // its own unit number instead of relying on its position.
        if (any)
            state.units.push_back(bound);
    }
    // GL_ACTIVE_TEXTURE returns the full enum, GL_TEXTURE0 included, so it goes back without an
    // offset.
    glActiveTexture(GLenum(active));
}

void ReadRecordedAttributes(RecordedDraw& state)
{
    const int count = std::min<int>(RecordedInteger(GL_MAX_VERTEX_ATTRIBS), kRecordedAttributes);
    for (int index = 0; index < count; ++index)
    {
        RecordedAttribute& a = state.attributes[index];
        glGetVertexAttribiv(GLuint(index), GL_VERTEX_ATTRIB_ARRAY_ENABLED, &a.enabled);
        if (!a.enabled)
            continue;
        glGetVertexAttribiv(GLuint(index), GL_VERTEX_ATTRIB_ARRAY_SIZE, &a.size);
        glGetVertexAttribiv(GLuint(index), GL_VERTEX_ATTRIB_ARRAY_TYPE, &a.type);
        glGetVertexAttribiv(GLuint(index), GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &a.normalized);
        glGetVertexAttribiv(GLuint(index), GL_VERTEX_ATTRIB_ARRAY_INTEGER, &a.integer);
        glGetVertexAttribiv(GLuint(index), GL_VERTEX_ATTRIB_ARRAY_STRIDE, &a.stride);
        glGetVertexAttribiv(GLuint(index), GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &a.buffer);
        glGetVertexAttribiv(GLuint(index), GL_VERTEX_ATTRIB_ARRAY_DIVISOR, &a.divisor);
        void* pointer = nullptr;
        glGetVertexAttribPointerv(GLuint(index), GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
        a.pointer = uintptr_t(pointer);
    }
}

// One worker's context: a framebuffer of its own over the recording context's images, and zeros for vertices.
class RecordedDrawReplayer
{
public:
    // Deletes GL objects, so the worker's context must still be current when this runs.
    ~RecordedDrawReplayer()
    {
        if (m_Framebuffer != 0)
            glDeleteFramebuffers(1, &m_Framebuffer);
        if (m_ZeroBuffer != 0)
            glDeleteBuffers(1, &m_ZeroBuffer);
    }

    // Sets the recorded state on the worker's context and issues the draw. The framebuffer and the
    // zero buffer are carried over from one call to the next, while the program, the fixed state
    // and the attributes are set again each time.
    void Draw(const RecordedDraw& state)
    {
        BindFramebuffer(state);
        glUseProgram(GLuint(state.program));
        glViewport(state.viewport[0], state.viewport[1], state.viewport[2], state.viewport[3]);
        for (int i = 0; i < kRecordedCapabilityCount; ++i)
            (state.capabilities[i] ? glEnable : glDisable)(kRecordedCapabilities[i]);
        glBlendFuncSeparate(GLenum(state.blend[0]), GLenum(state.blend[1]), GLenum(state.blend[2]),
                            GLenum(state.blend[3]));
        glBlendEquationSeparate(GLenum(state.blend[4]), GLenum(state.blend[5]));
        glColorMask(state.colorMask[0], state.colorMask[1], state.colorMask[2], state.colorMask[3]);
        glDepthMask(state.depthMask);
        glDepthFunc(GLenum(state.depthFunc));
        SetStencil(GL_FRONT, state.stencilFront);
        SetStencil(GL_BACK, state.stencilBack);
        glCullFace(GLenum(state.cullFace));
        glFrontFace(GLenum(state.frontFace));
        glPolygonOffset(state.polygonOffset[0], state.polygonOffset[1]);
        BindTextures(state);
        BindAttributes(state);
        // The draw starts at vertex 0 whatever the recorded one started at, because BindAttributes
        // lays out its zeros from there.
        glDrawArrays(state.mode, 0, state.count);
    }

private:
    // Framebuffer objects are not shared between contexts, unlike the textures and renderbuffers
    // attached to them. The recorded framebuffer's name would therefore mean nothing here, and
    // each worker rebuilds the attachments on one of its own.
    void BindFramebuffer(const RecordedDraw& state)
    {
        if (m_Framebuffer == 0)
            glGenFramebuffers(1, &m_Framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
        // m_Attached is false until the first set-up, so the default-constructed copies below are
        // not taken for attachments already made.
        bool same = m_Attached;
        for (int i = 0; i < kRecordedColorAttachments; ++i)
            same = same && m_Color[i] == state.color[i];
        if (same && m_Depth == state.depth && m_Stencil == state.stencil)
            return;
        for (int i = 0; i < kRecordedColorAttachments; ++i)
            Attach(GLenum(GL_COLOR_ATTACHMENT0 + i), state.color[i]);
        // One image serving as both depth and stencil goes on the combined point. Two empty
        // attachments are equal as well, so the type is tested first; they take the other branch,
        // which detaches both points.
        if (state.depth.type != GL_NONE && state.depth == state.stencil)
        {
            Attach(GL_DEPTH_STENCIL_ATTACHMENT, state.depth);
        }
        else
        {
            Attach(GL_DEPTH_ATTACHMENT, state.depth);
            Attach(GL_STENCIL_ATTACHMENT, state.stencil);
        }
        GLenum buffers[kRecordedColorAttachments];
        for (int i = 0; i < kRecordedColorAttachments; ++i)
            buffers[i] = GLenum(state.drawBuffers[i]);
        glDrawBuffers(kRecordedColorAttachments, buffers);
        // Remembered for the comparison at the top of the next call, so consecutive draws into the
        // same images skip the attaching.
        std::copy(std::begin(state.color), std::end(state.color), std::begin(m_Color));
        m_Depth = state.depth;
        m_Stencil = state.stencil;
        m_Attached = true;
    }

    static void Attach(GLenum point, const RecordedAttachment& image)
    {
        if (image.type == GL_RENDERBUFFER)
        {
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, point, GL_RENDERBUFFER, GLuint(image.name));
        }
        else if (image.type == GL_TEXTURE)
        {
            // A layer of a volume or an array, a face of a cube or a plain 2D texture: which one the name is
            // cannot be asked, so the plain form is tried first and the layered one after it.
            const GLenum target = image.face != 0 ? GLenum(image.face) : GL_TEXTURE_2D;
            // GL keeps errors until they are read. Older ones are drained first so that the test
            // below sees only what glFramebufferTexture2D raised.
            while (glGetError() != GL_NO_ERROR)
            {
            }
            glFramebufferTexture2D(GL_FRAMEBUFFER, point, target, GLuint(image.name), image.level);
            if (glGetError() != GL_NO_ERROR)
                glFramebufferTextureLayer(GL_FRAMEBUFFER, point, GLuint(image.name), image.level, image.layer);
        }
        else
        {
            // Renderbuffer 0 detaches the point, which matters because the framebuffer is reused
            // and may still hold an image from an earlier draw.
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, point, GL_RENDERBUFFER, 0);
        }
    }

    static void SetStencil(GLenum face, const GLint* s)
    {
        glStencilFuncSeparate(face, GLenum(s[0]), s[1], GLuint(s[2]));
        glStencilMaskSeparate(face, GLuint(s[3]));
        glStencilOpSeparate(face, GLenum(s[4]), GLenum(s[5]), GLenum(s[6]));
    }

    static void BindTextures(const RecordedDraw& state)
    {
        for (const RecordedTextureUnit& bound : state.units)
        {
            glActiveTexture(GLenum(GL_TEXTURE0 + bound.unit));
            // A recorded name of 0 is bound too, clearing what an earlier draw left on that target
            // of the unit.
            for (int target = 0; target < 4; ++target)
                glBindTexture(kRecordedTextureTargets[target], GLuint(bound.names[target]));
            glBindSampler(GLuint(bound.unit), GLuint(bound.sampler));
        }
        glActiveTexture(GL_TEXTURE0);
    }

    // Every vertex reads zeros of our own, laid out as the recorded draw's were: its three vertices then fall on
    // one point and it writes no pixel into the images it shares with the recording context, and a buffer that
    // context is still writing is never read.
    void BindAttributes(const RecordedDraw& state)
    {
        // Only the offsets of the attributes from each other shape the generated code, not where they start.
        uintptr_t lowestClient = UINTPTR_MAX, lowestBuffer = UINTPTR_MAX;
        // The first loop finds the lowest pointer of each kind, the second how many bytes of zeros
        // are needed from there. Client arrays and buffer arrays are measured apart, since an
        // address and an offset cannot be compared.
        size_t clientExtent = 0, bufferExtent = 0;
        for (const RecordedAttribute& a : state.attributes)
        {
            uintptr_t& lowest = a.buffer == 0 ? lowestClient : lowestBuffer;
            if (a.enabled)
                lowest = std::min(lowest, a.pointer);
        }
        for (const RecordedAttribute& a : state.attributes)
        {
            if (!a.enabled)
                continue;
            // A stride of 0 means tightly packed, so at least 64 bytes are allowed per vertex,
            // more than the 16 that four 32-bit components take. With stride 32 and count 3 the
            // span is 64 x 4 = 256 bytes; an attribute 12 bytes past the lowest then needs 268.
            const size_t span = size_t(std::max(a.stride, 64)) * size_t(state.count + 1);
            if (a.buffer == 0)
                clientExtent = std::max(clientExtent, size_t(a.pointer - lowestClient) + span);
            else
                bufferExtent = std::max(bufferExtent, size_t(a.pointer - lowestBuffer) + span);
        }
        // This can move the vector's storage, so it comes before any client pointer into it is
        // handed to GL below.
        if (m_Zeros.size() < std::max(clientExtent, bufferExtent))
            m_Zeros.assign(std::max(clientExtent, bufferExtent), 0);
        // The buffer only ever grows. m_Zeros is already at least bufferExtent long at this point,
        // so the upload does not read past its end.
        if (bufferExtent > m_ZeroBufferBytes)
        {
            if (m_ZeroBuffer == 0)
                glGenBuffers(1, &m_ZeroBuffer);
            glBindBuffer(GL_ARRAY_BUFFER, m_ZeroBuffer);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bufferExtent), m_Zeros.data(), GL_STATIC_DRAW);
            m_ZeroBufferBytes = bufferExtent;
        }
        for (int index = 0; index < kRecordedAttributes; ++index)
        {
            const RecordedAttribute& a = state.attributes[index];
            if (!a.enabled)
            {
                glDisableVertexAttribArray(GLuint(index));
                continue;
            }
            // GL ties an attribute to the buffer bound at the time of the pointer call, so the
            // binding has to come first. Binding 0 makes the pointer a client address.
            glBindBuffer(GL_ARRAY_BUFFER, a.buffer != 0 ? m_ZeroBuffer : 0);
            // Subtracting the lowest pointer keeps the spacing: client arrays at 0x1000 and 0x100C
            // become offsets 0 and 12 into the zeros. Attributes from different buffers all land
            // in the one zero buffer.
            const void* pointer = a.buffer != 0 ? reinterpret_cast<const void*>(a.pointer - lowestBuffer)
                                                : static_cast<const void*>(m_Zeros.data() + (a.pointer - lowestClient));
            if (a.integer)
                glVertexAttribIPointer(GLuint(index), a.size, GLenum(a.type), a.stride, pointer);
            else
                glVertexAttribPointer(GLuint(index), a.size, GLenum(a.type), GLboolean(a.normalized), a.stride,
                                      pointer);
            glVertexAttribDivisor(GLuint(index), GLuint(a.divisor));
            glEnableVertexAttribArray(GLuint(index));
        }
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }

    GLuint m_Framebuffer = 0;
    GLuint m_ZeroBuffer = 0;
    size_t m_ZeroBufferBytes = 0;
    bool m_Attached = false;
    RecordedAttachment m_Color[kRecordedColorAttachments];
    RecordedAttachment m_Depth;
    RecordedAttachment m_Stencil;
    // Backs the client arrays directly, so it must stay alive and unmoved until the draw has been
    // issued, and also supplies the contents of m_ZeroBuffer.
    std::vector<uint8_t> m_Zeros;
};

// The body of one worker thread. If its context cannot be made or made current it returns without
// claiming a draw, which leaves them all to the other workers. The share context, the list and the
// counter belong to DrawRecorded, which outlives the thread's use of them by joining it.
void ReplayRecordedDraws(GLContext* share, const std::vector<RecordedDraw>* draws, std::atomic<size_t>* next)
{
    std::unique_ptr<GLContext> context = GLContext::Create(share->GetRequestedVersion(), share, nullptr);
    if (!context || !context->MakeCurrent())
        return;
    {
        // The inner scope destroys the replayer before ClearCurrent, while its GL objects can
        // still be deleted.
        RecordedDrawReplayer replayer;
        // fetch_add gives every index to exactly one worker. With 3 draws and 2 workers the
        // counter ends at 5, as each worker takes one index past the end before it stops.
        for (size_t index = next->fetch_add(1); index < draws->size(); index = next->fetch_add(1))
            replayer.Draw((*draws)[index]);
        // Waits until the driver has completed this context's draws, so joining the thread also
        // means that its GL work is done.
        glFinish();
    }
    GLContext::ClearCurrent();
}
} // namespace

bool DrawPrecompileGLES::CanPrecompileFor(const GLContext* context)
{
    return context != nullptr && context->IsHeadless();
}

void DrawPrecompileGLES::SetRecording(bool recording)
{
    // Relaxed order is enough because the flag stands alone: no other data is published through
    // it.
    s_RecordingDraws.store(recording, std::memory_order_relaxed);
}

bool DrawPrecompileGLES::IsRecording()
{
    return s_RecordingDraws.load(std::memory_order_relaxed);
}

int DrawPrecompileGLES::GetRecordedCount()
{
    return int(s_RecordedDraws.size());
}

// Reads the state of the current context and appends it. It does not look at the recording flag,
// so that test is up to the caller. All the state must already be set as the draw will use it,
// since nothing is read again later.
void DrawPrecompileGLES::RecordDraw(unsigned mode, int count)
{
    // A headless context draws only into framebuffers of its own, and those are what a worker can rebuild.
    if (RecordedInteger(GL_DRAW_FRAMEBUFFER_BINDING) == 0)
        return;
    RecordedDraw state;
    state.mode = GLenum(mode);
    state.count = GLsizei(count);
    state.program = RecordedInteger(GL_CURRENT_PROGRAM);
    for (int i = 0; i < kRecordedColorAttachments; ++i)
    {
        state.color[i] = ReadRecordedAttachment(GLenum(GL_COLOR_ATTACHMENT0 + i));
        state.drawBuffers[i] = RecordedInteger(GLenum(GL_DRAW_BUFFER0 + i));
    }
    // A combined depth-stencil image is reported the same way by both queries, which is how the
    // replay recognises it.
    state.depth = ReadRecordedAttachment(GL_DEPTH_ATTACHMENT);
    state.stencil = ReadRecordedAttachment(GL_STENCIL_ATTACHMENT);
    glGetIntegerv(GL_VIEWPORT, state.viewport);
    for (int i = 0; i < kRecordedCapabilityCount; ++i)
        state.capabilities[i] = glIsEnabled(kRecordedCapabilities[i]);
    const GLenum blend[6] = {GL_BLEND_SRC_RGB,   GL_BLEND_DST_RGB,      GL_BLEND_SRC_ALPHA,
                             GL_BLEND_DST_ALPHA, GL_BLEND_EQUATION_RGB, GL_BLEND_EQUATION_ALPHA};
    for (int i = 0; i < 6; ++i)
        state.blend[i] = RecordedInteger(blend[i]);
    glGetBooleanv(GL_COLOR_WRITEMASK, state.colorMask);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &state.depthMask);
    state.depthFunc = RecordedInteger(GL_DEPTH_FUNC);
    ReadRecordedStencil(GL_FRONT, state.stencilFront);
    ReadRecordedStencil(GL_BACK, state.stencilBack);
    state.cullFace = RecordedInteger(GL_CULL_FACE_MODE);
    state.frontFace = RecordedInteger(GL_FRONT_FACE);
    glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &state.polygonOffset[0]);
    glGetFloatv(GL_POLYGON_OFFSET_UNITS, &state.polygonOffset[1]);
    ReadRecordedTextureUnits(state);
    ReadRecordedAttributes(state);
    s_RecordedDraws.push_back(std::move(state));
}

// Replays and forgets everything recorded so far, blocking until the workers are done. The result
// is the number of draws taken from the list.
int DrawPrecompileGLES::DrawRecorded(GLContext& context, int threads)
{
    std::vector<RecordedDraw> draws;
    // The swap empties the global list before the checks, so a call with threads below 1 returns 0
    // and still discards what was recorded.
    draws.swap(s_RecordedDraws);
    if (draws.empty() || threads < 1)
        return 0;
    // The recorded names must stand for their objects in the other contexts before those draw.
    glFlush();
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    // Never more workers than draws: 8 threads for 3 draws start 3, sparing the cost of contexts
    // that would find nothing to do.
    const size_t count = std::min(size_t(threads), draws.size());
    for (size_t i = 0; i < count; ++i)
        workers.emplace_back(ReplayRecordedDraws, &context, &draws, &next);
    // The workers hold pointers to draws and next, which are locals here, so every one must finish
    // before this function returns.
    for (std::thread& worker : workers)
        worker.join();
    return int(draws.size());
}
