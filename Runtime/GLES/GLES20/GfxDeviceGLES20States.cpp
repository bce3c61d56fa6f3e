/*
 * Turns engine state descriptions into cached objects and skips GL calls by remembering in m_State
 * what was sent last. The Create methods keep one object per distinct description, so the blend,
 * depth and stencil setters can compare pointers first. Clear has to change write masks itself and
 * therefore corrects or forgets the matching cache entries. InvalidateState resets the caches so
 * that the setters send their state again. Code that changes GL without updating these caches
 * makes a later setter skip a call it needs.
 */
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstring>

#include "Runtime/GLES/GLESEntryPoints.h"
#include "Runtime/GLES/VertexAttributesGLES.h"
#include "Runtime/GLES/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GLES/GLES20/RenderSurfacesGLES20.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

// State objects, the GL state caches, clears, viewport and scissor.

namespace
{
// Indexed directly by the engine's function values, so the order must follow that enum, as in the
// three tables below.
constexpr GLenum kCompareFunctions[kFuncCount] = {GL_ALWAYS, GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                                  GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
constexpr GLenum kStencilOps[kStencilOpCount] = {GL_KEEP, GL_ZERO,   GL_REPLACE,   GL_INCR,
                                                 GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
constexpr GLenum kBlendOps[kBlendOpCount] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN_EXT,
                                             GL_MAX_EXT};
constexpr GLenum kBlendFactors[kBlendFactorCount] = {
    GL_ZERO,      GL_ONE,           GL_DST_COLOR,           GL_SRC_COLOR,          GL_ONE_MINUS_DST_COLOR,
    GL_SRC_ALPHA, GL_ONE_MINUS_SRC_COLOR, GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_SRC_ALPHA_SATURATE,
    GL_ONE_MINUS_SRC_ALPHA};

// Values outside the tables (damaged descriptions) take the first entry.
template <size_t N>
GLenum Lookup(const GLenum (&table)[N], int value)
{
    // A negative value turns into a huge unsigned one, -1 into 4294967295, so one comparison
    // covers both ends.
    return unsigned(value) < N ? table[value] : table[0];
}

void EnableCap(GLenum cap, bool on)
{
    if (on)
        glEnable(cap);
    else
        glDisable(cap);
}
} // namespace

// Orders descriptions by their raw bytes, padding included. The order has no meaning as a ranking;
// it just has to be consistent for the state caches to find a description again.
template <class Desc>
bool DescBytesLess<Desc>::operator()(const Desc& a, const Desc& b) const
{
    return std::memcmp(&a, &b, sizeof(Desc)) < 0;
}
template struct DescBytesLess<BlendStateDesc>;
template struct DescBytesLess<DepthStateDesc>;
template struct DescBytesLess<StencilStateDesc>;
template struct DescBytesLess<RasterStateDesc>;

// Equal descriptions yield the same pointer, which SetBlendState's early return relies on. The
// object belongs to m_State, so callers must not delete it.
DeviceBlendState* GfxDeviceGLES20::CreateBlendState(const BlendStateDesc& state)
{
    auto it = m_State.blendStates.find(state);
    if (it == m_State.blendStates.end())
        it = m_State.blendStates.emplace(state, DeviceBlendState{state}).first;
    return &it->second;
}

DeviceDepthState* GfxDeviceGLES20::CreateDepthState(const DepthStateDesc& state)
{
    auto it = m_State.depthStates.find(state);
    if (it == m_State.depthStates.end())
    {
        DeviceDepthStateGLES value;
        value.sourceState = state;
        value.glFunc = Lookup(kCompareFunctions, state.depthFunc);
        it = m_State.depthStates.emplace(state, value).first;
    }
    return &it->second;
}

DeviceStencilState* GfxDeviceGLES20::CreateStencilState(const StencilStateDesc& state)
{
    auto it = m_State.stencilStates.find(state);
    if (it == m_State.stencilStates.end())
    {
        DeviceStencilStateGLES value;
        value.sourceState = state;
        // Front face first, then back, both in the order function, stencil fail, depth fail, pass.
        // Indices 0 and 4 are therefore compare functions and the rest operations, and
        // SetStencilState reads glValues by the same positions.
        const int source[8] = {state.stencilFuncFront,  state.stencilFailOpFront, state.stencilZFailOpFront,
                               state.stencilPassOpFront, state.stencilFuncBack,   state.stencilFailOpBack,
                               state.stencilZFailOpBack, state.stencilPassOpBack};
        for (int i = 0; i < 8; ++i)
            value.glValues[i] = (i % 4 == 0) ? Lookup(kCompareFunctions, source[i]) : Lookup(kStencilOps, source[i]);
        it = m_State.stencilStates.emplace(state, value).first;
    }
    return &it->second;
}

DeviceRasterState* GfxDeviceGLES20::CreateRasterState(const RasterStateDesc& state)
{
    auto it = m_State.rasterStates.find(state);
    if (it == m_State.rasterStates.end())
        it = m_State.rasterStates.emplace(state, DeviceRasterState{state}).first;
    return &it->second;
}

// Works out the wanted mask, factors and equations, adjusts them for the target and the driver,
// then sends what differs from the cache. Null just forgets the state without a GL call, so the
// next non-null call runs in full.
void GfxDeviceGLES20::SetBlendState(const DeviceBlendState* state, float alphaRef)
{
    DeviceStateGLES20& s = m_State;
    if (state == s.currentBlendState && alphaRef == s.alphaTestRef)
        return;
    s.currentBlendState = state;
    if (state == nullptr)
        return;
    const BlendStateDesc& desc = state->sourceState;
    const GraphicsCaps& caps = GetGraphicsCaps();
    int src = int(Lookup(kBlendFactors, desc.srcBlend)), dst = int(Lookup(kBlendFactors, desc.dstBlend));
    int srcAlpha = int(Lookup(kBlendFactors, desc.srcBlendAlpha));
    int dstAlpha = int(Lookup(kBlendFactors, desc.dstBlendAlpha));
    int op = int(Lookup(kBlendOps, desc.blendOp)), opAlpha = int(Lookup(kBlendOps, desc.blendOpAlpha));
    // One and zero for both colour and alpha mean the source replaces the target, so blending can
    // be off.
    bool blending = !(desc.srcBlend == kBlendOne && desc.dstBlend == kBlendZero && desc.srcBlendAlpha == kBlendOne &&
                      desc.dstBlendAlpha == kBlendZero);
    // A depth-only target has no colour to write.
    int mask = m_Surfaces && !m_Surfaces->HasColorTarget() ? 0 : desc.renderTargetWriteMask & 15;
    // Keeps the target unchanged without a zero mask: source * 0 + target * 1, so a target value
    // of 0.3 stays 0.3.
    if (caps.emulateZeroColorMask && mask == 0)
    {
        mask = 15;
        src = srcAlpha = GL_ZERO;
        dst = dstAlpha = GL_ONE;
        op = opAlpha = GL_FUNC_ADD;
        blending = true;
    }
    // Some drivers mis-blend a partial mask on a multisampled target: the whole mask is written instead.
    if (caps.partialColorMaskWorkaround && mask != 0 && mask != 15 && blending && m_Surfaces &&
        m_Surfaces->IsMultisampledTarget())
        mask = 15;
    if (mask != s.colorMask)
    {
        // Bit 8 is red, 4 green, 2 blue and 1 alpha: a mask of 14 writes the colour and leaves
        // alpha alone.
        glColorMask((mask & 8) != 0, (mask & 4) != 0, (mask & 2) != 0, (mask & 1) != 0);
        s.colorMask = mask;
    }
    // Factors and equations stay cached while blending is off, since GL keeps them too; turning it
    // on again with the same ones sends just the enable.
    if (!blending)
    {
        if (s.blendEnabled != 0)
            glDisable(GL_BLEND);
        s.blendEnabled = 0;
    }
    else
    {
        if (src != s.blendSrc || dst != s.blendDst || srcAlpha != s.blendSrcAlpha || dstAlpha != s.blendDstAlpha)
        {
            glBlendFuncSeparate(GLenum(src), GLenum(dst), GLenum(srcAlpha), GLenum(dstAlpha));
            s.blendSrc = src;
            s.blendDst = dst;
            s.blendSrcAlpha = srcAlpha;
            s.blendDstAlpha = dstAlpha;
        }
        if (op != s.blendEquation || opAlpha != s.blendEquationAlpha)
        {
            // Without min/max support the equation is not sent and the cache is not touched
            // either, so the two go on matching.
            const bool minMax = op == GL_MIN_EXT || op == GL_MAX_EXT || opAlpha == GL_MIN_EXT || opAlpha == GL_MAX_EXT;
            if (!minMax || caps.hasBlendMinMax)
            {
                glBlendEquationSeparate(GLenum(op), GLenum(opAlpha));
                s.blendEquation = op;
                s.blendEquationAlpha = opAlpha;
            }
        }
        if (s.blendEnabled != 1)
            glEnable(GL_BLEND);
        s.blendEnabled = 1;
    }
    int alphaFunc = desc.alphaTest;
    // A greater-than test against at most 0.01 rejects little more than fully transparent pixels,
    // so it is dropped: with a reference of 0.01, a pixel of alpha 0.005 is then drawn.
    if (alphaFunc == kFuncGreater && caps.dropTrivialAlphaTest && alphaRef <= 0.01f)
        alphaFunc = kFuncDisabled;
    if (caps.hasAlphaTestQCOM && (alphaFunc != s.alphaTestFunc || alphaRef != s.alphaTestRef))
    {
        constexpr GLenum kAlphaTestQCOM = 0x0BC0;
        if (alphaFunc != kFuncDisabled)
        {
            GetGLESEntryPoints().alphaFuncQCOM(Lookup(kCompareFunctions, alphaFunc), alphaRef);
            glEnable(kAlphaTestQCOM);
        }
        else
        {
            glDisable(kAlphaTestQCOM);
        }
    }
    s.alphaTestFunc = uint8_t(alphaFunc);
    s.alphaTestRef = alphaRef;
}

// There is no early return on the pointer: cull mode and offset are compared by value, so
// InvalidateState can leave currentRasterState as it is.
void GfxDeviceGLES20::SetRasterState(const DeviceRasterState* state)
{
    DeviceStateGLES20& s = m_State;
    s.currentRasterState = state;
    if (state == nullptr)
        return;
    const RasterStateDesc& desc = state->sourceState;
    if (desc.cullMode != s.cullMode)
    {
        if (desc.cullMode == kCullBack || desc.cullMode == kCullFront)
        {
            glCullFace(desc.cullMode == kCullBack ? GL_BACK : GL_FRONT);
            glEnable(GL_CULL_FACE);
        }
        else
        {
            glDisable(GL_CULL_FACE);
        }
        s.cullMode = desc.cullMode;
    }
    const float units = float(desc.depthBias);
    if (desc.slopeScaledDepthBias != s.polygonOffsetFactor || units != s.polygonOffsetUnits)
    {
        glPolygonOffset(desc.slopeScaledDepthBias, units);
        EnableCap(GL_POLYGON_OFFSET_FILL, desc.slopeScaledDepthBias != 0.0f || units != 0.0f);
        s.polygonOffsetFactor = desc.slopeScaledDepthBias;
        s.polygonOffsetUnits = units;
    }
}

// The state must come from CreateDepthState, since the cast reads the GL function stored with the
// description. Changing from one active function to another sends glDepthFunc but no glEnable.
void GfxDeviceGLES20::SetDepthState(const DeviceDepthState* state)
{
    DeviceStateGLES20& s = m_State;
    const auto* depth = static_cast<const DeviceDepthStateGLES*>(state);
    if (depth == s.currentDepthState)
        return;
    // Null only forgets the current state, so the next state sends everything it compares.
    if (depth == nullptr)
    {
        s.currentDepthState = nullptr;
        return;
    }
    const DeviceDepthStateGLES* old = s.currentDepthState;
    s.currentDepthState = depth;
    // -1 stands for an unknown GL state and matches no function, so the test is then switched on
    // or off explicitly.
    const int oldFunc = old != nullptr ? old->sourceState.depthFunc : -1;
    if (depth->sourceState.depthFunc != oldFunc)
    {
        if (depth->sourceState.depthFunc != kFuncDisabled)
        {
            if (oldFunc == kFuncDisabled || oldFunc == -1)
                glEnable(GL_DEPTH_TEST);
            glDepthFunc(depth->glFunc);
        }
        else
        {
            glDisable(GL_DEPTH_TEST);
        }
    }
    if (old == nullptr || depth->sourceState.depthWrite != old->sourceState.depthWrite)
        glDepthMask(depth->sourceState.depthWrite != 0);
}

// Sends the whole stencil setup when the state or the reference changes, without comparing single
// values. Null forgets the state and leaves GL as it is.
void GfxDeviceGLES20::SetStencilState(const DeviceStencilState* state, int stencilRef)
{
    DeviceStateGLES20& s = m_State;
    const auto* stencil = static_cast<const DeviceStencilStateGLES*>(state);
    if (stencil == s.currentStencilState && stencilRef == s.currentStencilRef)
        return;
    s.currentStencilState = stencil;
    if (stencil == nullptr)
        return;
    const StencilStateDesc& desc = stencil->sourceState;
    const unsigned* v = stencil->glValues;
    EnableCap(GL_STENCIL_TEST, desc.stencilEnable != 0);
    if (GetGraphicsCaps().hasTwoSidedStencil)
    {
        glStencilFuncSeparate(GL_FRONT, v[0], stencilRef, desc.readMask);
        glStencilOpSeparate(GL_FRONT, v[1], v[2], v[3]);
        glStencilFuncSeparate(GL_BACK, v[4], stencilRef, desc.readMask);
        glStencilOpSeparate(GL_BACK, v[5], v[6], v[7]);
    }
    else
    {
        // The one-sided calls set both faces, so the back values in v[4] to v[7] go unused here.
        glStencilFunc(v[0], stencilRef, desc.readMask);
        glStencilOp(v[1], v[2], v[3]);
    }
    glStencilMask(desc.writeMask);
    s.currentStencilRef = stencilRef;
}

// Narrows the request in steps: no colour bit without a colour target, then a possible deferral,
// then cancelling pending clears, then skipping bits already cleared. What remains goes into one
// glClear. GL applies the scissor and the write masks to clears, so both are settled before that
// call.
void GfxDeviceGLES20::Clear(uint32_t clearFlags, const float color[4], float depth, int stencil)
{
    if (m_Surfaces && !m_Surfaces->HasColorTarget())
        clearFlags &= ~uint32_t(kGfxClearColor);
    // No scissor asked for since the state was reset: whatever GL was left with must not cut the clear.
    if (m_State.scissorEnabled == -1)
        DisableScissor();
    const int* scissor = m_State.scissorEnabled == 0 ? nullptr : m_State.scissorRect;
    // A camera that clears only depth before a camera that clears everything (with nothing drawn between) would
    // fill the target twice: its clear waits with the frame start's.
    if (m_Surfaces && clearFlags == (kGfxClearDepth | kGfxClearStencil) && depth == 1.0f && stencil == 0 &&
        m_Surfaces->DeferBackBufferDepthClear(scissor))
        return;
    // A clear over the whole target makes the frame start's clear of it wasted work.
    if (m_Surfaces)
        m_Surfaces->DropPendingClears((clearFlags & kGfxClearColor) != 0,
                                      (clearFlags & (kGfxClearDepth | kGfxClearStencil)) ==
                                          (kGfxClearDepth | kGfxClearStencil),
                                      scissor);
    if (m_Surfaces)
        m_Surfaces->Apply();
    // Cameras that clear a target nothing was drawn into since its last clear would fill it again with the
    // same values: those bits are made once.
    const uint32_t already = m_Surfaces ? m_Surfaces->ClearedAlready(clearFlags, color, depth, stencil, scissor) : 0;
    DeviceStateGLES20& s = m_State;
    GLbitfield bits = 0;
    if (clearFlags & kGfxClearColor & ~already)
    {
        // With part of the mask closed, glClear would leave those channels untouched. Forgetting
        // the blend state makes the next SetBlendState run through: a state with mask 14 then
        // finds 15 cached and sends its mask again.
        if (s.colorMask != 15)
        {
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            s.colorMask = 15;
            s.currentBlendState = nullptr;
        }
        glClearColor(color[0], color[1], color[2], color[3]);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (clearFlags & kGfxClearDepth & ~already)
    {
        // glClear writes depth only while the depth mask is on. The matching state object is
        // recorded as current, so the next SetDepthState compares with what GL really has: a state
        // with a less-than test sees a disabled one and enables it.
        DepthStateDesc desc;
        desc.depthWrite = 1;
        desc.depthFunc = kFuncDisabled;
        s.currentDepthState = static_cast<const DeviceDepthStateGLES*>(CreateDepthState(desc));
        glDepthFunc(GL_NEVER);
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glClearDepthf(depth);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (clearFlags & kGfxClearStencil & ~already)
    {
        // The write mask limits stencil clears too, so it is opened below. The old setup is
        // forgotten, and the next non-null SetStencilState sends it whole.
        s.currentStencilState = nullptr;
        s.currentStencilRef = -1;
        glDisable(GL_STENCIL_TEST);
        glStencilMask(0xFF);
        glClearStencil(stencil);
        bits |= GL_STENCIL_BUFFER_BIT;
    }
    // The OpenGL ES 3 device clears also when nothing is left to clear: the GL sees every clear it was asked for.
    if (bits != 0 || m_Renderer == kGfxRendererOpenGLES30)
        glClear(bits);
    // The flags still include the bits skipped above, since those parts of the target hold the
    // requested values too.
    if (m_Surfaces)
        m_Surfaces->NoteClear(clearFlags, color, depth, stencil, scissor);
}

// Some cache entries get values that ordinary settings do not equal, so the next setter sends its
// state; others, such as depth and winding, are set in GL and in the cache together. Because it
// makes GL calls, a context must be current.
void GfxDeviceGLES20::InvalidateState()
{
    if (m_Surfaces)
        m_Surfaces->ForgetLastClear();
    DeviceStateGLES20& s = m_State;
    m_FogParams.mode = -1;
    for (float& c : m_FogParams.color)
        c = -1.0f;
    // As an IEEE float this pattern is a NaN, which equals no value, not even itself, so a
    // comparison with it finds a change.
    const uint32_t allBits = 0xFFFFFFFFu;
    std::memcpy(&m_FogParams.start, &allBits, 4);
    std::memcpy(&m_FogParams.end, &allBits, 4);
    m_FogParams.density = -1.0f;

    s.alphaTestFunc = 255;
    // currentBlendState is kept; this reference is what defeats SetBlendState's early return, as
    // 0.5 differs from -1. The -1 in currentStencilRef does the same for SetStencilState.
    s.alphaTestRef = -1.0f;
    s.blendEnabled = s.blendSrc = s.blendDst = s.blendSrcAlpha = s.blendDstAlpha = -1;
    s.blendEquation = s.blendEquationAlpha = -1;
    s.cullMode = -1;
    s.normalScaleMode = -1;
    // -1 is unknown, 0 off and 1 on. Both SetScissorRect and DisableScissor act on -1, and Clear
    // turns it into off.
    s.scissorEnabled = -1;
    s.lightingEnabled = s.separateSpecular = false;
    s.colorMaterial = 255;
    for (float* m : {s.materialDiffuse, s.materialAmbient, s.materialSpecular, s.materialEmissive, s.currentColor})
        for (int i = 0; i < 4; ++i)
            m[i] = -1.0f;
    s.materialShininess = -1.0f;
    s.polygonOffsetFactor = s.polygonOffsetUnits = -1000.0f;
    s.colorMask = -1;
    s.currentStencilRef = -1;
    s.activeTextureUnit = -1;

    for (int unit = 0; unit < DeviceStateGLES20::kTextureUnits; ++unit)
        ResetTextureUnitState(unit);
    s.activeTextureUnitCount = 0;
    s.texGenFromPositionMask = s.texGenFromNormalMask = 0;
    s.enabledLightCount = 0;
    for (int& type : s.lightTypes)
        type = 1;
    s.backfaceFlip = s.userBackface = false;
    glFrontFace(GL_CW);
    s.vertexHasColor = true;
    s.boundProgram = nullptr;
    s.boundProgramParams = nullptr;
    s.currentGLProgram = -1;
    s.uniformValues.clear();
    // Zeroes the stored copies without a GL call, so GetViewport returns zeros until SetViewport
    // runs.
    std::memset(s.viewport, 0, sizeof s.viewport);
    std::memset(s.scissorRect, 0, sizeof s.scissorRect);
    ResetImmediate();
    DisableAllVertexAttribArrays();
    s.transformDirty = 7;
    s.mvpStale = true;

    // Depth is pinned and not forgotten: test and writes go off in GL, and the same state is
    // recorded as current.
    DepthStateDesc depth;
    depth.depthWrite = 0;
    depth.depthFunc = kFuncDisabled;
    s.currentDepthState = static_cast<const DeviceDepthStateGLES*>(CreateDepthState(depth));
    glDepthFunc(GL_NEVER);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);

    BuiltinShaderParamValues& values = GetBuiltinParamValues();
    // Parameters 101 and 110 to 114 become ones, the others up to 117 zeros. The second bound
    // stops the loop if the enum ends earlier.
    for (int k = 101; k <= 117 && k < kShaderVecCount; ++k)
    {
        const float v = (k == 101 || (k >= 110 && k <= 114)) ? 1.0f : 0.0f;
        values.SetVectorParam(BuiltinShaderVectorParam(k), Vector4f(v, v, v, v));
    }
    if (m_Surfaces)
        m_Surfaces->Apply();
}

// Sent without a comparison; the copy lets GetViewport answer without querying GL.
void GfxDeviceGLES20::SetViewport(int x, int y, int width, int height)
{
    m_State.viewport[0] = x;
    m_State.viewport[1] = y;
    m_State.viewport[2] = width;
    m_State.viewport[3] = height;
    glViewport(x, y, width, height);
}

void GfxDeviceGLES20::GetViewport(int* values) const
{
    std::memcpy(values, m_State.viewport, sizeof m_State.viewport);
}

void GfxDeviceGLES20::SetScissorRect(int x, int y, int width, int height)
{
    if (m_State.scissorEnabled != 1)
    {
        glEnable(GL_SCISSOR_TEST);
        m_State.scissorEnabled = 1;
    }
    m_State.scissorRect[0] = x;
    m_State.scissorRect[1] = y;
    m_State.scissorRect[2] = width;
    m_State.scissorRect[3] = height;
    glScissor(x, y, width, height);
}

// Leaves the stored rectangle alone, so GetScissorRect still returns the last one while the
// scissor is off.
void GfxDeviceGLES20::DisableScissor()
{
    if (m_State.scissorEnabled != 0)
    {
        glDisable(GL_SCISSOR_TEST);
        m_State.scissorEnabled = 0;
    }
}

void GfxDeviceGLES20::GetScissorRect(int* values) const
{
    std::memcpy(values, m_State.scissorRect, sizeof m_State.scissorRect);
}

// Two flips cancel out: with both flags or neither the front is clockwise, with just one it is
// counter-clockwise.
void GfxDeviceGLES20::ApplyFrontFace()
{
    glFrontFace(m_State.userBackface == m_State.backfaceFlip ? GL_CW : GL_CCW);
}

void GfxDeviceGLES20::SetUserBackfaceMode(bool enable)
{
    if (enable == m_State.userBackface)
        return;
    m_State.userBackface = enable;
    ApplyFrontFace();
}

// The mode is stored before the early return, so it changes even when the winding does not.
void GfxDeviceGLES20::SetNormalizationBackface(NormalizationMode mode, bool backface)
{
    m_State.normalScaleMode = mode;
    if (backface == m_State.backfaceFlip)
        return;
    m_State.backfaceFlip = backface;
    ApplyFrontFace();
}
