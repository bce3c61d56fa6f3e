/*
 * Keeps the client thread's copy of the graphics state and passes each change on, either as a
 * direct call on the real device or as a command in the current stream, with m_Serialize deciding
 * which. The copy is updated first, so that getters and later passes on this thread need not wait
 * for the worker. State objects are records handed out at once and sent by address. While a
 * display list records, the current context and stream are the second pair, and values read from
 * properties leave patches at their stream offsets. Calls that need an answer use the main stream,
 * submit it and wait.
 */
#include "Runtime/GfxThreaded/GfxDeviceClient.h"

#include <algorithm>
#include <cstring>

#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxThreaded/GfxCommandCodec.h"
#include "Runtime/GfxThreaded/GfxDeviceClientDirect.h"
#include "Runtime/GfxThreaded/GfxDeviceWorker.h"
#include "Runtime/GfxThreaded/ThreadedDisplayList.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Utilities/Logging.h"

// State objects, matrices, fog, lights, texture stages, programs and display-list recording.

namespace
{
// The key is the description's raw bytes, padding included. Two descriptions share a record only
// when every byte matches, so callers should fill them the same way, and a description must not
// hold pointers to data that matters for equality.
template <class Desc>
std::vector<uint8_t> ClientStateKey(const Desc& desc)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(&desc);
    return std::vector<uint8_t>(bytes, bytes + sizeof desc);
}

// The unit's bits of the masks: a texture matrix for generation modes 2 and 3, generated coordinates for 1, 4
// and 5.
void SetClientMaskBit(uint32_t& mask, int unit, bool set)
{
    // A shift by 32 or more is undefined for a 32-bit mask, so units outside 0 to 31 are ignored
    // and leave both masks as they were.
    if (unit < 0 || unit > 31)
        return;
    if (set)
        mask |= 1u << unit;
    else
        mask &= ~(1u << unit);
}

// Returns where the value lives, not the value, because a patch keeps the address to read it again
// later. Without a sheet the source stays "missing", which AddPropertyPatch still records by name.
const void* PropertyValueAddress(const Tintora::PropertySheet* props, int name, bool vector, int& source)
{
    source = Tintora::kPropSourceMissing;
    if (props == nullptr)
        return nullptr;
    if (vector)
        return props->GetVectorValueProp(name, &source);
    return props->GetFloatValueProp(name, &source);
}
} // namespace

void GfxDeviceClient::InvalidateState()
{
    ResetMatrices();
    // SetShadersMainThread clamps the mode with max(mode, 0), so until fog is set again the
    // client's -1 selects the same program variant as mode 0.
    m_FogParams.mode = -1;
    m_FogParams.start = m_FogParams.end = m_FogParams.density = -1.0f;
    for (float& c : m_FogParams.color)
        c = -1.0f;
    GFX_CLIENT_DIRECT(InvalidateState());
    Send<GfxCommand::InvalidateState>();
}

void GfxDeviceClient::SetDeviceOption(int option)
{
    GfxDevice::SetDeviceOption(option);
    GFX_CLIENT_DIRECT(SetDeviceOption(option));
    Send<GfxCommand::SetDeviceValue>(option);
}

void GfxDeviceClient::Clear(uint32_t clearFlags, const float color[4], float depth, int stencil)
{
    if (m_SurfaceLoadTracking)
    {
        // Bit 1 stands for the colour surfaces, and either of bits 2 and 4 marks the depth
        // surface. With clearFlags 4, 4 & 1 is 0 and 4 & 6 is 4, so only the depth surface gets
        // load state 1; with 7 both kinds do. Empty colour slots are skipped.
        if (clearFlags & 1)
            for (ClientSurfaceRecord* surface : m_ActiveColors)
                if (surface)
                    surface->loadState = 1;
        if ((clearFlags & 6) && m_ActiveDepth)
            m_ActiveDepth->loadState = 1;
    }
    GFX_CLIENT_DIRECT(Clear(clearFlags, color, depth, stencil));
    Send<GfxCommand::Clear>(clearFlags, color, depth, stencil);
    Publish();
}

void GfxDeviceClient::SetInvertProjectionMatrix(bool enable)
{
    // A repeated value stops here, so neither the real device nor a stream sees it; a recording
    // holds this command only where the value changes.
    if (enable == GetInvertProjectionMatrix())
        return;
    GfxDevice::SetInvertProjectionMatrix(enable);
    GFX_CLIENT_DIRECT(SetInvertProjectionMatrix(enable));
    Send<GfxCommand::SetInvertProjectionMatrix>(enable);
}

// State objects: one record per distinct description, made at once; the worker fills in the real object.

DeviceBlendState* GfxDeviceClient::CreateBlendState(const BlendStateDesc& state)
{
    // The lookup creates an empty entry for a new key, and the reference lets the code below fill
    // that same entry. An entry already filled is returned as it is, so equal descriptions give
    // the same pointer and create nothing on the device.
    std::unique_ptr<ClientBlendStateRecord>& record = m_BlendStates[ClientStateKey(state)];
    if (record)
        return record.get();
    record = std::make_unique<ClientBlendStateRecord>();
    record->sourceState = state;
    if (!m_Serialize)
    {
        // On the direct path the real object is made before the record is returned. Without a real
        // device the record is still valid and its real pointer is null.
        record->real = m_RealDevice ? m_RealDevice->CreateBlendState(state) : nullptr;
        return record.get();
    }
    // Only the record's address goes into the stream. The caller gets the record before the worker
    // has filled in its real object, so the record has to stay alive and in place for as long as
    // commands may name it; holding it by unique_ptr keeps its address fixed.
    Send<GfxCommand::CreateBlendState>(record.get());
    Publish();
    return record.get();
}

// Works as CreateBlendState does, but with a table of its own: a depth and a blend description
// with the same bytes never lead to one record.
DeviceDepthState* GfxDeviceClient::CreateDepthState(const DepthStateDesc& state)
{
    std::unique_ptr<ClientDepthStateRecord>& record = m_DepthStates[ClientStateKey(state)];
    if (record)
        return record.get();
    record = std::make_unique<ClientDepthStateRecord>();
    record->sourceState = state;
    if (!m_Serialize)
    {
        record->real = m_RealDevice ? m_RealDevice->CreateDepthState(state) : nullptr;
        return record.get();
    }
    Send<GfxCommand::CreateDepthState>(record.get());
    Publish();
    return record.get();
}

DeviceStencilState* GfxDeviceClient::CreateStencilState(const StencilStateDesc& state)
{
    std::unique_ptr<ClientStencilStateRecord>& record = m_StencilStates[ClientStateKey(state)];
    if (record)
        return record.get();
    record = std::make_unique<ClientStencilStateRecord>();
    record->sourceState = state;
    if (!m_Serialize)
    {
        record->real = m_RealDevice ? m_RealDevice->CreateStencilState(state) : nullptr;
        return record.get();
    }
    Send<GfxCommand::CreateStencilState>(record.get());
    Publish();
    return record.get();
}

DeviceRasterState* GfxDeviceClient::CreateRasterState(const RasterStateDesc& state)
{
    std::unique_ptr<ClientRasterStateRecord>& record = m_RasterStates[ClientStateKey(state)];
    if (record)
        return record.get();
    record = std::make_unique<ClientRasterStateRecord>();
    record->sourceState = state;
    if (!m_Serialize)
    {
        record->real = m_RealDevice ? m_RealDevice->CreateRasterState(state) : nullptr;
        return record.get();
    }
    Send<GfxCommand::CreateRasterState>(record.get());
    Publish();
    return record.get();
}

void GfxDeviceClient::SetBlendState(const DeviceBlendState* state, float alphaRef)
{
    // A null state is allowed: the direct path then passes a null real object, and the command
    // carries a null record.
    const auto* record = static_cast<const ClientBlendStateRecord*>(state);
    GFX_CLIENT_DIRECT(SetBlendState(record ? record->real : nullptr, alphaRef));
    // The command names the record, not record->real, since the real object may not exist yet when
    // this line runs. The creation command was written earlier, so the worker reaches it first.
    Send<GfxCommand::SetBlendState>(record, alphaRef);
}

void GfxDeviceClient::RecordSetBlendState(const DeviceBlendState* state, const Tintora::FloatRef& alphaRef,
                                          const Tintora::PropertySheet* props)
{
    // Recording operations: without a stream there is nothing to record into.
    if (!m_Serialize)
        return GfxThreadableDevice::RecordSetBlendState(state, alphaRef, props);
    // The same command as in SetBlendState, but with the reference and its sheet in place of a
    // finished number, so that an alpha reference taken from a property can follow that property
    // in later calls of the list.
    Send<GfxCommand::SetBlendState>(static_cast<const ClientBlendStateRecord*>(state), alphaRef, props);
}

void GfxDeviceClient::SetRasterState(const DeviceRasterState* state)
{
    const auto* record = static_cast<const ClientRasterStateRecord*>(state);
    GFX_CLIENT_DIRECT(SetRasterState(record ? record->real : nullptr));
    Send<GfxCommand::SetRasterState>(record);
}

void GfxDeviceClient::SetDepthState(const DeviceDepthState* state)
{
    const auto* record = static_cast<const ClientDepthStateRecord*>(state);
    GFX_CLIENT_DIRECT(SetDepthState(record ? record->real : nullptr));
    Send<GfxCommand::SetDepthState>(record);
}

void GfxDeviceClient::SetStencilState(const DeviceStencilState* state, int stencilRef)
{
    const auto* record = static_cast<const ClientStencilStateRecord*>(state);
    GFX_CLIENT_DIRECT(SetStencilState(record ? record->real : nullptr, stencilRef));
    Send<GfxCommand::SetStencilState>(record, stencilRef);
}

void GfxDeviceClient::SetSRGBWrite(bool enable)
{
    m_SRGBWrite = enable;
    GFX_CLIENT_DIRECT(SetSRGBWrite(enable));
    Send<GfxCommand::SetSRGBWrite>(enable);
}

void GfxDeviceClient::SetUserBackfaceMode(bool enable)
{
    GFX_CLIENT_DIRECT(SetUserBackfaceMode(enable));
    Send<GfxCommand::SetUserBackfaceMode>(enable);
}

void GfxDeviceClient::SetWireframe(bool enable)
{
    m_Wireframe = enable;
    GFX_CLIENT_DIRECT(SetWireframe(enable));
    Send<GfxCommand::SetWireframe>(enable);
}

// Matrices: the client keeps what the engine reads back, and the built-in view matrices the real devices make,
// which passes resolve into their value blocks on this thread.

void GfxDeviceClient::SetWorldMatrix(const Matrix4x4f& matrix)
{
    // The dirty bits are 1 for the world matrix, 2 for the view matrix and 4 for the projection.
    // GetWorldViewMatrix looks only at the first two.
    m_MatrixDirty |= 1;
    m_WorldMatrix = matrix;
    GFX_CLIENT_DIRECT(SetWorldMatrix(matrix));
    Send<GfxCommand::SetWorldMatrix>(matrix);
}

void GfxDeviceClient::SetViewMatrix(const Matrix4x4f& matrix)
{
    // Both the view and the world bit are set, because this method also resets the world matrix to
    // identity.
    m_MatrixDirty |= 3;
    m_ViewMatrix = matrix;
    // Uses the projection as it stands now, and SetProjectionMatrix does not recompute this
    // product. The projection therefore has to be set before the view.
    m_ViewProjectionMatrix = m_DeviceProjectionMatrix * matrix;
    // A world matrix set earlier is lost here, so the order is view first, then world.
    m_WorldMatrix = Matrix4x4f::identity;
    BuiltinShaderParamValues& values = GetBuiltinParamValues();
    values.SetMatrixParam(kShaderMatOrrinMatrixV, matrix);
    // This product uses the built-in projection, which SetProjectionMatrix stores as the caller
    // gave it, whereas m_ViewProjectionMatrix above uses the one converted for the device. The two
    // can differ and should not be swapped.
    values.SetMatrixParam(kShaderMatOrrinMatrixVP, values.GetMatrixParam(kShaderMatGLStateMatrixProjection) * matrix);
    // The real device makes these built-in matrices itself from the view matrix it is given.
    // Marking them as sent keeps SyncBuiltinParams from sending them a second time.
    SetBuiltinParamsSynced();
    GFX_CLIENT_DIRECT(SetViewMatrix(matrix));
    Send<GfxCommand::SetViewMatrix>(matrix);
}

void GfxDeviceClient::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_MatrixDirty |= 4;
    m_ProjectionMatrix = matrix;
    // As the real device converts it: shadow biases and culling planes read it from here.
    m_DeviceProjectionMatrix = ConvertProjectionForDevice(matrix);
    // The built-in table gets the unconverted matrix, and SetViewMatrix multiplies this one into
    // the built-in view-projection matrix.
    GetBuiltinParamValues().SetMatrixParam(kShaderMatGLStateMatrixProjection, matrix);
    SetBuiltinParamsSynced();
    GFX_CLIENT_DIRECT(SetProjectionMatrix(matrix));
    Send<GfxCommand::SetProjectionMatrix>(matrix);
}

void GfxDeviceClient::GetWorldViewMatrix(Matrix4x4f& outMatrix) const
{
    // The product is made only when asked for, so several world changes in a row cost one
    // multiplication. Afterwards just the world and view bits are cleared: dirty bits 7 become 7 &
    // ~3 = 4, and the projection's bit stays.
    if (m_MatrixDirty & 3)
    {
        m_WorldViewMatrix = m_ViewMatrix * m_WorldMatrix;
        m_MatrixDirty &= ~3u;
    }
    outMatrix = m_WorldViewMatrix;
}

void GfxDeviceClient::SetScaleParam(float value)
{
    GfxDevice::SetScaleParam(value);
    SetBuiltinParamsSynced();
    GFX_CLIENT_DIRECT(SetScaleParam(value));
    Send<GfxCommand::SetPassValue>(value);
}

void GfxDeviceClient::SetNormalizationBackface(NormalizationMode mode, bool backface)
{
    GFX_CLIENT_DIRECT(SetNormalizationBackface(mode, backface));
    Send<GfxCommand::SetNormalizationBackface>(mode, backface);
}

void GfxDeviceClient::SetFixedFunctionLighting(bool on, bool separateSpecular, int colorMaterial)
{
    GFX_CLIENT_DIRECT(SetFixedFunctionLighting(on, separateSpecular, colorMaterial));
    Send<GfxCommand::SetFixedFunctionLighting>(on, separateSpecular, colorMaterial);
}

void GfxDeviceClient::SetMaterial(const GfxMaterialParams& material)
{
    GFX_CLIENT_DIRECT(SetMaterial(material));
    Send<GfxCommand::SetMaterial>(material);
}

void GfxDeviceClient::RecordSetMaterial(const Tintora::ColorRef& ambient, const Tintora::ColorRef& diffuse,
                                        const Tintora::ColorRef& specular, const Tintora::ColorRef& emission,
                                        const Tintora::FloatRef& shininess, const Tintora::PropertySheet* props)
{
    // Outside a serialized stream the base class handles the references, as in
    // RecordSetBlendState; the same test opens the other recording variants.
    if (!m_Serialize)
        return GfxThreadableDevice::RecordSetMaterial(ambient, diffuse, specular, emission, shininess, props);
    Send<GfxCommand::SetMaterial>(ambient, diffuse, specular, emission, shininess, props);
}

void GfxDeviceClient::SetColor(const float color[4])
{
    GFX_CLIENT_DIRECT(SetColor(color));
    Send<GfxCommand::SetColor>(color);
}

void GfxDeviceClient::RecordSetColor(const Tintora::ColorRef& color, const Tintora::PropertySheet* props)
{
    if (!m_Serialize)
        return GfxThreadableDevice::RecordSetColor(color, props);
    Send<GfxCommand::SetColor>(color, props);
}

void GfxDeviceClient::SetViewport(int x, int y, int width, int height)
{
    m_Viewport[0] = x;
    m_Viewport[1] = y;
    m_Viewport[2] = width;
    m_Viewport[3] = height;
    GFX_CLIENT_DIRECT(SetViewport(x, y, width, height));
    Send<GfxCommand::SetViewport>(m_Viewport);
}

void GfxDeviceClient::GetViewport(int* values) const
{
    // Copies four ints, x, y, width and height, so the caller's array must have room for them. The
    // answer is the client's own copy and needs no wait for the worker.
    std::memcpy(values, m_Viewport, sizeof m_Viewport);
}

void GfxDeviceClient::SetScissorRect(int x, int y, int width, int height)
{
    m_ScissorRect[0] = x;
    m_ScissorRect[1] = y;
    m_ScissorRect[2] = width;
    m_ScissorRect[3] = height;
    m_ScissorState = 1;
    GFX_CLIENT_DIRECT(SetScissorRect(x, y, width, height));
    Send<GfxCommand::SetScissorRect>(m_ScissorRect);
}

void GfxDeviceClient::DisableScissor()
{
    // Only the state flag changes. The rectangle is kept, so GetScissorRect still returns the last
    // one set.
    m_ScissorState = 0;
    GFX_CLIENT_DIRECT(DisableScissor());
    Send<GfxCommand::DisableScissor>();
}

void GfxDeviceClient::GetScissorRect(int* values) const
{
    std::memcpy(values, m_ScissorRect, sizeof m_ScissorRect);
}

// Lights and fog: the client makes the built-in light vectors the real devices make, for this thread's passes.

void GfxDeviceClient::DisableLights(int startLight)
{
    // A negative start counts as 0, and a start of 8 or more resets none of the eight lights kept
    // here.
    for (int i = std::max(startLight, 0); i < 8; ++i)
        m_Lights[i] = GfxVertexLight();
    // Just the first four lights have built-in vectors, and clearing starts at the smaller of the
    // start light and the device's limit. With start 2 and a limit of 8, vectors 2 and 3 are
    // cleared; with start 4 and a limit of 2, the same two are cleared although lights 0 to 3 stay
    // in m_Lights.
    const int n = std::min(std::max(startLight, 0), GetGraphicsCaps().maxLights);
    BuiltinShaderParamValues& values = GetBuiltinParamValues();
    for (int i = n; i < 4; ++i)
    {
        values.SetVectorParam(BuiltinShaderVectorParam(kShaderVecOrrinLightColor0 + i), Vector4f(0, 0, 0, 0));
        values.SetVectorParam(BuiltinShaderVectorParam(kShaderVecOrrinLightPosition0 + i), Vector4f(0, 0, 1, 0));
    }
    SetBuiltinParamsSynced();
    GFX_CLIENT_DIRECT(DisableLights(startLight));
    Send<GfxCommand::DisableLights>(startLight);
}

void GfxDeviceClient::SetLight(int light, const GfxVertexLight& data)
{
    // Stops an index that would write outside the eight kept lights; such a call reaches neither
    // the device nor the stream.
    if (light < 0 || light > 7)
        return;
    m_Lights[light] = data;
    // Lights 4 to 7 have no built-in vectors. They are kept in m_Lights and passed on, but leave
    // the built-in table alone.
    if (light <= 3)
    {
        SetupVertexLightParams(*this, light, data);
        SetBuiltinParamsSynced();
    }
    GFX_CLIENT_DIRECT(SetLight(light, data));
    Send<GfxCommand::SetLight>(light, data);
}

void GfxDeviceClient::SetAmbient(const float ambient[4])
{
    std::memcpy(m_Ambient, ambient, sizeof m_Ambient);
    GetBuiltinParamValues().SetVectorParam(kShaderVecGLStateLightmodelAmbient,
                                           Vector4f(ambient[0], ambient[1], ambient[2], ambient[3]));
    SetBuiltinParamsSynced();
    GFX_CLIENT_DIRECT(SetAmbient(ambient));
    Send<GfxCommand::SetAmbient>(ambient);
}

void GfxDeviceClient::EnableFog(const GfxFogParams& fog)
{
    m_FogParams = fog;
    GFX_CLIENT_DIRECT(EnableFog(fog));
    const uint32_t at = Send<GfxCommand::EnableFog>(fog);
    // Send returns where the fog values lie in the stream. The recording keeps that offset, so the
    // context points at the last fog the list sets; DisableFog stores -2 in the same field, which
    // cannot be an offset.
    if (m_RecordingDepth > 0)
        m_CurrentContext->fogState = int32_t(at);
}

void GfxDeviceClient::RecordEnableFog(int fogMode, const Tintora::FloatRef& start, const Tintora::FloatRef& end,
                                      const Tintora::FloatRef& density, const Tintora::ColorRef& color,
                                      const Tintora::PropertySheet* props)
{
    if (!m_Serialize)
        return GfxThreadableDevice::RecordEnableFog(fogMode, start, end, density, color, props);
    const uint32_t at = Send<GfxCommand::EnableFog>(fogMode, start, end, density, color, props);
    m_CurrentContext->fogState = int32_t(at);
    // The references were resolved while the command was written, so the finished values exist
    // only in the stream. They are read back from there to keep the client's fog equal to what was
    // recorded. This needs the command to hold them in the layout of GfxFogParams, beginning at
    // the returned offset.
    std::memcpy(&m_FogParams, static_cast<uint8_t*>(m_CurrentStream->GetBuffer()) + at, sizeof m_FogParams);
}

void GfxDeviceClient::DisableFog()
{
    m_FogParams.mode = kFogDisabled;
    // Replaces the offset of a fog command recorded earlier, so that the context tells "switched
    // off" from "set at this offset".
    if (m_RecordingDepth > 0)
        m_CurrentContext->fogState = -2;
    GFX_CLIENT_DIRECT(DisableFog());
    Send<GfxCommand::DisableFog>();
}

// Texture stages.

void GfxDeviceClient::UpdateTextureMasks(int unit, int texGen)
{
    // Both bits are written on each call, so a unit is in at most one mask and old modes do not
    // linger. Mode 2 sets the matrix bit and clears the generation bit, mode 4 does the reverse,
    // and mode 0 clears both.
    SetClientMaskBit(m_TextureMatrixMask, unit, texGen == 2 || texGen == 3);
    SetClientMaskBit(m_TexGenMask, unit, texGen == 1 || texGen == 4 || texGen == 5);
    // The recording takes a copy of the whole masks, not just this unit's bit, so what it holds at
    // the end is the state after its last change. The flag tells a list that touched texture
    // stages from one that did not.
    if (m_RecordingDepth > 0)
    {
        m_CurrentContext->texturesSet = true;
        m_CurrentContext->textureMatrixMask = m_TextureMatrixMask;
        m_CurrentContext->texGenMask = m_TexGenMask;
    }
}

TextureCombinersHandle* GfxDeviceClient::CreateTextureCombiners(int count, const Tintora::TextureBinding* texEnvs,
                                                                const Tintora::PropertySheet* props)
{
    // Null is the answer for a combiner set the device cannot take. A count of 0 is accepted, also
    // with a null array.
    if (count < 0 || count > GetGraphicsCaps().maxTexUnits || (count > 0 && texEnvs == nullptr))
        return nullptr;
    const TextureStageReader& reader = GetTextureStageReader();
    // Every stage has to pass for both its colour and its alpha combiner; one unsupported stage
    // refuses the whole set. Without a real device there is nothing to ask and the loop does not
    // run.
    for (int i = 0; i < count && m_RealDevice != nullptr; ++i)
    {
        uint32_t color = 0, alpha = 0;
        if (reader.combiners != nullptr)
            reader.combiners(texEnvs, i, color, alpha);
        if (!m_RealDevice->IsCombinerSupported(color) || !m_RealDevice->IsCombinerSupported(alpha))
            return nullptr;
    }
    // A stage whose texture is 3D on a device without 3D textures could not be drawn.
    for (int i = 0; i < count && reader.resolve != nullptr && !GetGraphicsCaps().has3DTextures; ++i)
    {
        TexEnvBindingRecord binding;
        float color[4] = {};
        reader.resolve(texEnvs, i, props, binding, color);
        // The low four bits of the flags hold the texture dimension; the four above them hold the
        // generation mode that SetTextureCombiners reads.
        if ((binding.flags & 15) == kTexDim3D)
            return nullptr;
    }
    auto* record = new ClientCombinersRecord();
    record->count = count;
    record->stages.assign(texEnvs, texEnvs + count);
    // Points into the record's own copy, so the caller's array may go away after this call. The
    // vector must not be resized later, or this pointer would be left dangling.
    record->texEnvs = record->stages.data();
    if (!m_Serialize)
    {
        record->real = m_RealDevice ? m_RealDevice->CreateTextureCombiners(count, texEnvs, props) : nullptr;
        return record;
    }
    // A kept list would repeat the creation for the same record at every call, so a recording that
    // contains one is given up. EndRecording still plays it once, which is how the creation gets
    // through.
    MarkRecordingFailed();
    Send<GfxCommand::CreateTextureCombiners>(record, count);
    Publish();
    return record;
}

void GfxDeviceClient::DeleteTextureCombiners(TextureCombinersHandle*& combiners)
{
    auto* record = static_cast<ClientCombinersRecord*>(combiners);
    // The caller's handle is cleared in all cases, so it cannot be used again after this call.
    combiners = nullptr;
    if (record == nullptr)
        return;
    if (m_Serialize)
    {
        // Commands written earlier may still name the record, so it is not deleted on this thread.
        // Its address travels in the stream behind them.
        Send<GfxCommand::DeleteTextureCombiners>(record);
        return;
    }
    if (m_RealDevice != nullptr && record->real != nullptr)
        m_RealDevice->DeleteTextureCombiners(record->real);
    delete record;
}

void GfxDeviceClient::SetTextureCombiners(TextureCombinersHandle* combiners, const Tintora::PropertySheet* props)
{
    auto* record = static_cast<ClientCombinersRecord*>(combiners);
    if (record == nullptr)
        return;
    const TextureStageReader& reader = GetTextureStageReader();
    // The local arrays hold 32 units, the same number the two masks have bits for, so a larger
    // count is cut to 32.
    const int units = std::clamp(record->count, 0, 32);
    TexEnvBindingRecord bindings[32];
    float colors[32][4] = {};
    for (int i = 0; i < units; ++i)
    {
        if (reader.resolve != nullptr)
            reader.resolve(record->texEnvs, i, props, bindings[i], colors[i]);
        // Shifting by four drops the dimension and leaves the generation mode. For flags 0x25,
        // 0x25 >> 4 is 2, so the unit goes into the texture matrix mask.
        UpdateTextureMasks(i, (bindings[i].flags >> 4) & 15);
    }
    // Units beyond this combiner set are cleared in both masks. Otherwise a unit used by an
    // earlier, longer set would still ask for generated coordinates.
    for (int i = units; i < 32; ++i)
        UpdateTextureMasks(i, 0);
    if (!m_Serialize)
    {
        // The stages were resolved above, so the real device gets finished bindings and colours
        // instead of the sheet.
        if (m_RealDevice != nullptr && record->real != nullptr)
            m_RealDevice->SetupTextureCombinerUnits(record->real, bindings, colors);
        return;
    }
    const uint32_t at = Send<GfxCommand::SetTextureCombiners>(record, units, bindings, colors);
    // The patches point at bytes of this command, so they may be added only if the command was
    // really written. The offset is that of the bindings, with the colours following them.
    if (!m_DroppingCommand)
        AddCombinerPatches(*record, units, props, at);
    Publish();
}

void GfxDeviceClient::SetTexture(ShaderType stage, int unit, int samplerUnit, TextureID texture, TextureDimension dim,
                                 float bias)
{
    GFX_CLIENT_DIRECT(SetTexture(stage, unit, samplerUnit, texture, dim, bias));
    Send<GfxCommand::SetTexture>(stage, unit, samplerUnit, texture, dim, bias);
}

void GfxDeviceClient::SetTextureParams(TextureID texture, TextureDimension dim, TextureFilterMode filter,
                                       TextureWrapMode wrap, int anisoLevel, bool hasMipMap, int colorSpace)
{
    GFX_CLIENT_DIRECT(SetTextureParams(texture, dim, filter, wrap, anisoLevel, hasMipMap, colorSpace));
    Send<GfxCommand::SetTextureParams>(texture, dim, filter, wrap, anisoLevel, hasMipMap, colorSpace);
    Publish();
}

void GfxDeviceClient::SetTextureTransform(int unit, TextureDimension dim, int texGen, bool identity,
                                          const float matrix[16])
{
    // Done before the call is passed on, so that the texture coordinate queries below give the
    // same answer on the direct path and the serialized one.
    UpdateTextureMasks(unit, texGen);
    GFX_CLIENT_DIRECT(SetTextureTransform(unit, dim, texGen, identity, matrix));
    Send<GfxCommand::SetTextureTransform>(unit, dim, texGen, identity, matrix);
}

void GfxDeviceClient::SetTextureName(TextureID texture, const char* name)
{
    GFX_CLIENT_DIRECT(SetTextureName(texture, name));
    Send<GfxCommand::SetTextureName>(texture, name);
}

void GfxDeviceClient::SetMaterialProperties(const Vector4f* values, const int32_t* names, size_t count,
                                            const int32_t* textureDims)
{
    GFX_CLIENT_DIRECT(SetMaterialProperties(values, names, count, textureDims));
    // With either array missing there are no pairs to copy, so the command is written with a count
    // of 0. The direct call above gets the arguments unchanged.
    if (values == nullptr || names == nullptr)
        count = 0;
    Send<GfxCommand::SetMaterialProperties>(values, names, count, textureDims);
}

// Generation modes 2 and 3 take coordinates from positions (a texture matrix), 1, 4 and 5 from normals.
bool GfxDeviceClient::IsTexCoordFromPosition(int unit) const
{
    // The masks describe fixed-function stages, so they do not count while a vertex program is
    // active. The unit is checked before the shift, which would be undefined from 32 on.
    return !m_CurrentContext->stageFlags[kShaderVertex] && unit >= 0 && unit < 32 &&
           (m_TextureMatrixMask & (1u << unit)) != 0;
}

bool GfxDeviceClient::IsTexCoordFromNormal(int unit) const
{
    return !m_CurrentContext->stageFlags[kShaderVertex] && unit >= 0 && unit < 32 &&
           (m_TexGenMask & (1u << unit)) != 0;
}

bool GfxDeviceClient::AnyTexCoordFromPosition() const
{
    // Answers for all units at once: a single bit in the mask is enough, provided no vertex
    // program is active.
    return !m_CurrentContext->stageFlags[kShaderVertex] && m_TextureMatrixMask != 0;
}

bool GfxDeviceClient::AnyTexCoordFromNormal() const
{
    return !m_CurrentContext->stageFlags[kShaderVertex] && m_TexGenMask != 0;
}

// Programs: compiling and preparing fog variants happen where the GL context is, so they are synchronous.

GpuProgram* GfxDeviceClient::CreateGpuProgram(const char* source, GpuProgramParameters& output)
{
    // Without a worker the program is made here by the real device, even while a list records,
    // since recording sets m_Serialize but not m_Threaded.
    if (!m_Threaded || !m_Serialize)
        return m_RealDevice ? m_RealDevice->CreateGpuProgram(source, output) : nullptr;
    GpuProgram* result = nullptr;
    CommandStreamBuffer* previous = m_CurrentStream;
    // The main stream is used even during a recording: the recorded stream is not played before
    // EndRecording, so waiting for a command in it could not bring a result.
    m_CurrentStream = &m_Contexts[0].stream;
    // The command carries the address of a local variable and the caller's output. Both stay valid
    // because this method does not return until the worker has run it; without the wait the worker
    // would write into a dead stack frame.
    Send<GfxCommand::CreateGpuProgram>(source, output, &result);
    SubmitAndWait();
    m_CurrentStream = previous;
    return result;
}

int GfxDeviceClient::PrepareFogVariant(GpuProgram* program, int fogMode, GpuProgramUniforms& uniforms,
                                       VertexChannelMap& channels)
{
    if (!m_Threaded || !m_Serialize)
        return m_RealDevice ? m_RealDevice->PrepareFogVariant(program, fogMode, uniforms, channels) : 0;
    int32_t result = 0;
    CommandStreamBuffer* previous = m_CurrentStream;
    m_CurrentStream = &m_Contexts[0].stream;
    // As in CreateGpuProgram, the worker writes the result, the uniforms and the channels into the
    // caller's objects, so nothing here may touch them before the wait ends.
    Send<GfxCommand::PrepareFogVariant>(program, fogMode, uniforms, channels, &result);
    SubmitAndWait();
    m_CurrentStream = previous;
    return result;
}

void GfxDeviceClient::SetShaders(GpuProgram* const programs[kShaderTypeCount],
                                 const GpuProgramParameters* const params[kShaderTypeCount],
                                 const uint8_t* const paramsBuffer[kShaderTypeCount])
{
    GfxShadersBlock block{};
    for (int stage = 0; stage < kShaderTypeCount; ++stage)
    {
        block.programs[stage] = programs[stage];
        block.params[stage] = params[stage];
        const GpuProgramUniforms* uniforms = params[stage] ? params[stage]->GetUniforms() : nullptr;
        // A size above 0 needs a program, its uniforms and a value buffer. If one is absent the
        // stage carries no values, and it does not make a recording fail in the loop below either.
        block.sizes[stage] = programs[stage] && uniforms && paramsBuffer[stage] ? uniforms->GetValueSize() : 0;
    }
    SetStageFlags(block.programs);
    // Built-in values changed on this thread have to go out ahead of the new programs, which may
    // read them.
    SyncBuiltinParams();
    GFX_CLIENT_DIRECT(SetShaders(programs, params, paramsBuffer));
    // Values resolved by the caller come without their properties: a list could not bring them up to date.
    for (int stage = 0; stage < kShaderTypeCount; ++stage)
        if (block.sizes[stage] > 0)
            MarkRecordingFailed();
    // Filled by the command but not used further: these values came without properties, so there
    // is nothing to patch.
    uint32_t offsets[kShaderTypeCount] = {};
    Send<GfxCommand::SetShadersMainThread>(block, paramsBuffer, offsets);
}

bool GfxDeviceClient::IsShaderActive(ShaderType type) const
{
    return type >= 0 && type < kShaderTypeCount && m_CurrentContext->stageFlags[type] != 0;
}

void GfxDeviceClient::DestroySubProgram(Tintora::SubProgram* subprogram)
{
    GFX_CLIENT_DIRECT(DestroySubProgram(subprogram));
    Send<GfxCommand::DestroySubProgram>(subprogram);
}

void GfxDeviceClient::RegisterUniformBuffer(int nameID, int size)
{
    GFX_CLIENT_DIRECT(RegisterUniformBuffer(nameID, size));
    Send<GfxCommand::SetProgramValue>(nameID, size);
}

bool GfxDeviceClient::IsCombinerSupported(uint32_t combiner) const
{
    // With no real device to ask, every combiner counts as supported, in line with
    // CreateTextureCombiners skipping its check.
    return m_RealDevice == nullptr || m_RealDevice->IsCombinerSupported(combiner);
}

int GfxDeviceClient::AttachNativeTexture(TextureID texture, intptr_t nativeTexture)
{
    // The result is needed at once, so no command is written. The real device is called from this
    // thread, between taking the ownership and giving it back.
    AcquireThreadOwnership();
    const int result = m_RealDevice ? m_RealDevice->AttachNativeTexture(texture, nativeTexture) : 0;
    ReleaseThreadOwnership();
    return result;
}

// Built-in values the engine writes on this thread (light matrices, shadow parameters, the per-object scale)
// are sent before the next draw or program change, the changed 16-byte slots only, so what the real device
// computes itself stays its own.

void GfxDeviceClient::SyncBuiltinParams()
{
    // Nothing was written since the last look: the common case of a draw, answered without comparing.
    const BuiltinShaderParamValues& values = GetBuiltinParamValues();
    if (values.GetChangeCount() == m_BuiltinsSentCount)
        return;
    // Taken before the comparison, so that a write which left the values as they were costs one
    // comparison and not one per draw.
    m_BuiltinsSentCount = values.GetChangeCount();
    constexpr size_t kSlots = BuiltinShaderParamValues::kValueSlots;
    // The table is read as raw bytes, which needs its value slots to come first in the object and
    // to follow each other without gaps. A float at byte 36 lies in slot 36 / 16 = 2, and the
    // whole of bytes 32 to 47 is then sent.
    const auto* now = reinterpret_cast<const uint8_t*>(&values);
    auto* sent = reinterpret_cast<uint8_t*>(m_BuiltinsSent.get());
    int32_t changed[kSlots];
    int32_t count = 0;
    for (size_t slot = 0; slot < kSlots; ++slot)
        if (std::memcmp(now + slot * 16, sent + slot * 16, 16) != 0)
            changed[count++] = int32_t(slot);
    if (count == 0)
        return;
    // The copy is brought up to date slot by slot before sending, so the next call compares
    // against what has gone out.
    for (int32_t i = 0; i < count; ++i)
        std::memcpy(sent + size_t(changed[i]) * 16, now + size_t(changed[i]) * 16, 16);
    // A recording keeps them out of its list (a later call would bring back stale values): they go where they
    // would go without it.
    const bool toWorker = m_Serialize && (m_RecordingDepth == 0 || (m_Threaded && m_OwnershipCount == 0));
    // Recording without a worker ends up here although m_Serialize is set: the values go straight
    // into the real device's table and not into the list. The same happens when nothing is
    // serialized.
    if (!toWorker)
    {
        if (m_RealDevice != nullptr)
        {
            auto* real = reinterpret_cast<uint8_t*>(&m_RealDevice->GetBuiltinParamValues());
            for (int32_t i = 0; i < count; ++i)
                std::memcpy(real + size_t(changed[i]) * 16, now + size_t(changed[i]) * 16, 16);
        }
        return;
    }
    CommandStreamBuffer* previous = m_CurrentStream;
    // With a worker the values go into the main stream, also during a recording, and the recorded
    // stream is put back afterwards.
    m_CurrentStream = &m_Contexts[0].stream;
    Send<GfxCommand::SyncBuiltins>(count, changed, now);
    m_CurrentStream = previous;
}

void GfxDeviceClient::SetBuiltinParamsSynced()
{
    *m_BuiltinsSent = GetBuiltinParamValues();
    // Both the copy and the count are needed: the equal count makes the next SyncBuiltinParams
    // return at once, and the copy is what it compares with after a later change.
    m_BuiltinsSentCount = GetBuiltinParamValues().GetChangeCount();
}

// Display-list recording.

void GfxDeviceClient::WriteFloatRef(const Tintora::FloatRef& ref, const Tintora::PropertySheet* props)
{
    // A plain constant cannot change between calls of a list, so it is written without a patch.
    if (ref.property == -1)
    {
        Write(ref.value);
        return;
    }
    int source = 0;
    const void* address = PropertyValueAddress(props, ref.property, false, source);
    // A property that is not found is written as 0 for now; its patch keeps the name, so a later
    // call of the list can still find a value.
    const float value = address ? *static_cast<const float*>(address) : 0.0f;
    // The offset has to be taken before writing and rounded up to 4 as the write aligns it: a size
    // of 13 gives (13 + 3) & ~3 = 16, and a size of 16 stays 16. Without the rounding the patch
    // would hit the padding.
    const uint32_t at = (m_CurrentStream->GetCurrentSize() + 3) & ~3u;
    Write(value);
    if (!m_DroppingCommand)
        AddPropertyPatch(m_CurrentContext->patches.floats, ref.property, source, address, at);
}

void GfxDeviceClient::WriteColorRef(const Tintora::ColorRef& ref, const Tintora::PropertySheet* props)
{
    // A colour is either one vector property or four separate components, each of which may be a
    // constant or a float property with a patch of its own.
    if (ref.property == -1)
    {
        for (const Tintora::FloatRef& component : ref.components)
            WriteFloatRef(component, props);
        return;
    }
    int source = 0;
    const void* address = PropertyValueAddress(props, ref.property, true, source);
    float value[4] = {};
    if (address)
        std::memcpy(value, address, sizeof value);
    const uint32_t at = (m_CurrentStream->GetCurrentSize() + 3) & ~3u;
    // The alignment of 4 has to match the rounding in the line above, or the vector patch would
    // miss the colour.
    WriteBytes(value, 16, 4);
    if (!m_DroppingCommand)
        AddPropertyPatch(m_CurrentContext->patches.vectors, ref.property, source, address, at);
}

bool GfxDeviceClient::BeginRecording()
{
    // One recording level: a second begin would write past the two contexts.
    if (m_RecordingDepth > 0)
    {
        ErrorString("GfxDevice: a display list is already being recorded");
        return false;
    }
    // The steps from here switch the client to the second context; EndRecording undoes them.
    ++m_RecordingDepth;
    SetRecording(true);
    RecordingContext& previous = *m_CurrentContext;
    m_CurrentContext = &m_Contexts[1];
    m_CurrentContext->Reset();
    // The stage flags are carried over after the reset, since a list may begin without setting
    // programs, and IsShaderActive and the texture coordinate queries read them from the current
    // context.
    std::memcpy(m_CurrentContext->stageFlags, previous.stageFlags, sizeof previous.stageFlags);
    m_CurrentStream = &m_CurrentContext->stream;
    // Commands must reach the stream even when there is no worker and calls would otherwise go
    // straight to the real device.
    m_Serialize = true;
    return true;
}

bool GfxDeviceClient::EndRecording(ThreadedDisplayList** outList)
{
    // Cleared first, so each failing return leaves the caller with a null list.
    if (outList != nullptr)
        *outList = nullptr;
    if (m_RecordingDepth == 0)
        return false;
    RecordingContext& context = *m_CurrentContext;
    Send<GfxCommand::EndDisplayList>();
    // Built before the reset below, which empties the context: the list has to take its commands
    // and patches from it now.
    auto* list = new ThreadedDisplayList(context.stream.GetBuffer(), context.stream.GetCurrentSize(), context);
    list->SetRecorder(this);
    // Read before the reset, which would lose it.
    const bool failed = context.failed;
    context.Reset();
    --m_RecordingDepth;
    SetRecording(m_RecordingDepth > 0);
    // Back to what holds without a recording: at depth 0 the client serializes only if there is a
    // worker and this thread has not taken the device over. Without a worker this gives false, so
    // calls go direct again.
    m_Serialize = m_RecordingDepth > 0 || (m_Threaded && m_OwnershipCount == 0);
    m_CurrentContext = &m_Contexts[m_RecordingDepth];
    m_CurrentStream = &m_CurrentContext->stream;
    // Recording also executes: the list runs once now.
    list->Call();
    // The list has already run at this point, so what was drawn while recording appears even when
    // the list is refused and cannot be kept.
    if (failed)
    {
        list->Release();
        return false;
    }
    // The caller takes over the reference the list was created with. If nobody asks for the list,
    // that reference is dropped here.
    if (outList != nullptr)
        *outList = list;
    else
        list->Release();
    return true;
}

void GfxDeviceClient::WriteDisplayListCall(ThreadedDisplayList& list)
{
    if (m_RecordingDepth > 0)
    {
        // A list calling lists that already nest as deep as the worker plays cannot be played.
        if (list.GetNesting() >= ThreadedDisplayList::kMaxNesting)
        {
            ErrorString("GfxDevice: display lists may nest at most 4 deep; the call is not recorded");
            MarkRecordingFailed();
            return;
        }
        // The recording holds a reference for as long as it may call the list, so the called list
        // cannot be deleted before the one that calls it.
        list.AddRef();
        m_CurrentContext->calledLists.push_back(&list);
        // Keeps the deepest nesting among the called lists, against which the limit above is
        // checked when this list is itself called from another.
        m_CurrentContext->nesting = std::max(m_CurrentContext->nesting, list.GetNesting());
    }
    else
        list.AddRef();
    // The reference was taken before this line because the worker may play the list after the
    // caller has released it.
    Send<GfxCommand::CallDisplayList>(list);
    // No call went out: the reference for the call in flight goes again (a recording keeps its own).
    if (m_DroppingCommand && m_RecordingDepth == 0)
        list.Release();
}

void GfxDeviceClient::ApplyFogDisabled()
{
    // The four Apply methods change just the client's copy and send nothing, so state that a
    // played list has set on the device can be taken over here without setting it again.
    m_FogParams.mode = kFogDisabled;
}

void GfxDeviceClient::ApplyFogParams(const GfxFogParams& fog)
{
    m_FogParams = fog;
}

void GfxDeviceClient::ApplyStageFlags(const uint8_t flags[kShaderTypeCount])
{
    // Goes into the current context, so during a recording the flags become those of the recording
    // and not of the main stream.
    std::memcpy(m_CurrentContext->stageFlags, flags, kShaderTypeCount);
}

void GfxDeviceClient::ApplyTextureMasks(uint32_t textureMatrixMask, uint32_t texGenMask)
{
    m_TextureMatrixMask = textureMatrixMask;
    m_TexGenMask = texGenMask;
}

// Immediate geometry.

void GfxDeviceClient::ImmediateVertex(float x, float y, float z)
{
    GFX_CLIENT_DIRECT(ImmediateVertex(x, y, z));
    Send<GfxCommand::ImmediateVertex>(x, y, z);
    Publish();
}

void GfxDeviceClient::ImmediateNormal(float x, float y, float z)
{
    GFX_CLIENT_DIRECT(ImmediateNormal(x, y, z));
    // Not published here: normals, colours and texture coordinates apply to the vertex that
    // follows, and ImmediateVertex publishes after writing it.
    Send<GfxCommand::ImmediateNormal>(x, y, z);
}

void GfxDeviceClient::ImmediateColor(float r, float g, float b, float a)
{
    GFX_CLIENT_DIRECT(ImmediateColor(r, g, b, a));
    Send<GfxCommand::ImmediateColor>(r, g, b, a);
}

void GfxDeviceClient::ImmediateTexCoordAll(float x, float y, float z)
{
    GFX_CLIENT_DIRECT(ImmediateTexCoordAll(x, y, z));
    Send<GfxCommand::ImmediateTexCoordAll>(x, y, z);
}

void GfxDeviceClient::ImmediateTexCoord(int unit, float x, float y, float z)
{
    GFX_CLIENT_DIRECT(ImmediateTexCoord(unit, x, y, z));
    Send<GfxCommand::ImmediateTexCoord>(unit, x, y, z);
}

void GfxDeviceClient::ImmediateBegin(GfxPrimitiveType type)
{
    GFX_CLIENT_DIRECT(ImmediateBegin(type));
    Send<GfxCommand::ImmediateBegin>(type);
    Publish();
}

void GfxDeviceClient::ImmediateEnd()
{
    // Comes before either path ends the primitive, because the geometry is complete and drawn only
    // here and not at ImmediateBegin.
    BeforeDrawCall(true);
    GFX_CLIENT_DIRECT(ImmediateEnd());
    Send<GfxCommand::ImmediateEnd>();
    Publish();
}

void GfxDeviceClient::MarkActiveSurfacesDrawn()
{
    // Load state 2 replaces the 1 that Clear leaves, so a surface cleared and then drawn to counts
    // as drawn.
    for (ClientSurfaceRecord* surface : m_ActiveColors)
        if (surface)
            surface->loadState = 2;
    if (m_ActiveDepth)
        m_ActiveDepth->loadState = 2;
}

// The device's sync hook: the caller waits until the worker ran it.
void GfxDeviceClient::ReservedHookB(int value)
{
    GFX_CLIENT_DIRECT(ReservedHookB(value));
    Send<GfxCommand::SyncHook>(value);
    SubmitAndWait();
}

void GfxDeviceClient::IssuePluginEvent(int eventID)
{
    GFX_CLIENT_DIRECT(IssuePluginEvent(eventID));
    Send<GfxCommand::IssuePluginEvent>(eventID);
}

void GfxDeviceClient::RunOnRenderThread(void (*task)(void*), void* data)
{
    // Without a stream the task runs on the calling thread and is finished when this returns.
    // Otherwise it runs later and nobody waits for it, so the data must stay valid until then.
    if (!m_Serialize)
    {
        task(data);
        return;
    }
    // Into the main stream even while a list records: a task is not part of what a list repeats.
    CommandStreamBuffer* previous = m_CurrentStream;
    m_CurrentStream = &m_Contexts[0].stream;
    Send<GfxCommand::RunTask>(task, data);
    Publish();
    m_CurrentStream = previous;
}
