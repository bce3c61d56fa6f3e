#include "Runtime/GUI/GUITexture.h"

#include <cstring>

#include "Runtime/Camera/RenderUtilities.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Serialize/TransferFunctions/TransferFlags.h"
#include "Runtime/Shaders/GUITextureDrawing.h"
#include "Runtime/Shaders/GUITextureMesh.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Tintora/FastPropertyName.h"
#include "Runtime/Utilities/BitUtility.h"

IMPLEMENT_OBJECT_CLASS(GUITexture)

namespace
{
constexpr uint32_t kGUITextureFieldFlags = 2048;
constexpr int kGUITextureUnscaledLightmapFormat = 6;

int GUITextureMainTex()
{
    static PersistentPropertyName s_GUITextureMainTexName("_MainTex");
    return s_GUITextureMainTexName.Index();
}

int EffectiveMipLimit(const Texture& texture)
{
    return texture.HasMipMap() ? Texture::GetMasterTextureLimit() : 0;
}

Transform* ElementTransform(const GUIElement& element)
{
    Orrin::GameObject* gameObject = element.GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
}
} // namespace

GUITexture::GUITexture(MemLabelId label, ObjectCreationMode mode)
    : GUIElement(label, mode), m_CachedMipLimit(Texture::GetMasterTextureLimit())
{
}

GUITexture::~GUITexture()
{
    if (m_Sheet != nullptr)
        m_Sheet->Release();
}

template <class TransferFunction>
void GUITexture::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Texture, "m_Texture", kGUITextureFieldFlags);
    transfer.Transfer(m_Color, "m_Color", kGUITextureFieldFlags);
    transfer.Transfer(m_PixelInset, "m_PixelInset");
    transfer.Transfer(m_LeftBorder, "m_LeftBorder");
    transfer.Transfer(m_RightBorder, "m_RightBorder");
    transfer.Transfer(m_TopBorder, "m_TopBorder");
    transfer.Transfer(m_BottomBorder, "m_BottomBorder");
}

IMPLEMENT_TRANSFER_FUNCTIONS(GUITexture)

void GUITexture::Reset()
{
    Super::Reset();
    m_LeftBorder = m_RightBorder = m_TopBorder = m_BottomBorder = 0;
    m_Color = ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f);
    m_PixelInset = Rectf(0, 0, 0, 0);
}

void GUITexture::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    UpdatePropertySheet();
}

void GUITexture::SetTexture(Texture* texture)
{
    m_Texture = texture;
    if (texture != nullptr)
    {
        m_CachedWidth = texture->GetDataWidth();
        m_CachedHeight = texture->GetDataHeight();
        m_CachedMipLimit = EffectiveMipLimit(*texture);
    }
    else
        m_CachedMipLimit = Texture::GetMasterTextureLimit();
    UpdatePropertySheet();
}

Texture* GUITexture::GetTexture() const
{
    return m_Texture.Get();
}

void GUITexture::SetColor(const ColorRGBAf& color)
{
    m_Color = color;
    UpdatePropertySheet();
}

void GUITexture::SetBorders(int left, int right, int top, int bottom)
{
    m_LeftBorder = left;
    m_RightBorder = right;
    m_TopBorder = top;
    m_BottomBorder = bottom;
}

void GUITexture::UpdatePropertySheet()
{
    LoadGUITextureMaterial();
    Texture* texture = m_Texture.Get();
    Shader* shader = GetGUITextureShader();
    if (texture == nullptr || shader == nullptr)
        return;
    if (m_Sheet != nullptr)
        m_Sheet->Release();
    m_Sheet = shader->MakeProperties();
    if (m_Sheet == nullptr)
        return;
    const int name = GUITextureMainTex();
    Tintora::TexEnv* env = m_Sheet->SetTexture(name, texture);
    const Tintora::TextureEntry* entry = m_Sheet->FindTextureEntry(name);
    if (env == nullptr || entry == nullptr || entry->scaleOffset == nullptr)
        return;
    // What shaders see is the entry's coordinate scale times the material scale: the scale goes into the entry
    // (which also stops the texture's own coordinate scale from reaching it) and the material scale stays 1.
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    const bool powerOfTwo = IsPowerOfTwoOrZero(m_CachedWidth) && IsPowerOfTwoOrZero(m_CachedHeight);
    if (texture->GetDimension() == kTexDim2D && !powerOfTwo && !texture->CanUseNonPowerOfTwo() &&
        texture->GetLightmapFormat() != kGUITextureUnscaledLightmapFormat)
    {
        const int mip = EffectiveMipLimit(*texture);
        const int gw = texture->GetGLWidth() >> mip;
        const int gh = texture->GetGLHeight() >> mip;
        const int dw = texture->GetDataWidth() >> mip;
        const int dh = texture->GetDataHeight() >> mip;
        scaleX = (gw >= 1 ? float(dw) / float(gw) : 1.0f) * texture->GetUVScaleX();
        scaleY = (gh >= 1 ? float(dh) / float(gh) : 1.0f) * texture->GetUVScaleY();
    }
    env->SetRawTexture(uint32_t(texture->GetTextureID().m_ID), scaleX, scaleY);
    m_Sheet->SetTextureScale(name, 1.0f, 1.0f);
    m_Sheet->SetTextureOffset(name, 0.0f, 0.0f);
}

Rectf GUITexture::GetScreenRect(const Rectf& cameraPixelRect)
{
    Transform* transform = ElementTransform(*this);
    const Vector3f p = transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
    const Vector3f s = transform != nullptr ? transform->GetWorldScaleLossy() : Vector3f(1, 1, 1);
    const float w = cameraPixelRect.width;
    const float h = cameraPixelRect.height;
    const Rectf& inset = m_PixelInset;
    const float x0 = inset.x + w * (p.x - s.x * 0.5f);
    const float x1 = w * (p.x + s.x * 0.5f) + inset.x + inset.width;
    const float y0 = inset.y + h * (p.y - s.y * 0.5f);
    const float y1 = h * (p.y + s.y * 0.5f) + inset.y + inset.height;
    return Rectf(x0, y0, x1 - x0, y1 - y0);
}

void GUITexture::Draw(const Rectf& cameraPixelRect)
{
    Texture* texture = m_Texture.Get();
    if (texture == nullptr)
        return;
    const int mip = EffectiveMipLimit(*texture);
    if (texture->GetDataWidth() != m_CachedWidth || texture->GetDataHeight() != m_CachedHeight ||
        mip != m_CachedMipLimit)
    {
        m_CachedWidth = texture->GetDataWidth();
        m_CachedHeight = texture->GetDataHeight();
        m_CachedMipLimit = mip;
        UpdatePropertySheet();
    }
    GfxDevice& device = GetGfxDevice();
    DeviceMatrixScope matrices(device);
    LoadPixelMatrix(Rectf(0, 0, cameraPixelRect.width, cameraPixelRect.height), device, true, false);
    DrawMesh(GetScreenRect(cameraPixelRect), *texture);
}

void GUITexture::DrawMesh(const Rectf& r, Texture& texture)
{
    LoadGUITextureMaterial();
    Shader* shader = GetGUITextureShader();
    Tintora::RuntimeShader* form = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    if (form == nullptr || form->subShaders.empty() || m_Sheet == nullptr)
        return;
    const ColorRGBA32 color = ConvertToColorRGBA32(m_Color);
    const float tw = float(texture.GetDataWidth());
    const float th = float(texture.GetDataHeight());
    const float left = float(m_LeftBorder), right = float(m_RightBorder);
    const float top = float(m_TopBorder), bottom = float(m_BottomBorder);
    const float x0 = float(RoundGUICoordinate(r.x));
    const float x1 = float(RoundGUICoordinate(r.x + r.width));
    const float y0 = float(RoundGUICoordinate(r.y));
    const float y1 = float(RoundGUICoordinate(r.y + r.height));

    DynamicVBO& vbo = GetGfxDevice().GetDynamicVBO();
    void* vertexData = nullptr;
    void* indexData = nullptr;
    if (!vbo.GetChunk(GetGUITextureChannelMask(), 16, 54, DynamicVBO::kDrawIndexedTriangles, &vertexData, &indexData))
        return;
    // In the pixel matrix y grows upwards, so the bottom border lies along y0 here.
    const float rowY[4] = {y0, y0 + bottom, y1 - top, y1};
    const float rowV[4] = {0.0f, bottom / th, 1.0f - top / th, 1.0f};
    const float columnX[4] = {x0, x0 + left, x1 - right, x1};
    const float columnU[4] = {0.0f, left / tw, 1.0f - right / tw, 1.0f};
    GUITextureVertex* out = static_cast<GUITextureVertex*>(vertexData);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            out[row * 4 + column] = {columnX[column], rowY[row], 0.0f, color, columnU[column], rowV[row]};
    std::memcpy(indexData, kGUINineSliceIndices, sizeof(kGUINineSliceIndices));
    vbo.ReleaseChunk(16, 54);

    const int subShader = shader->GetActiveSubShaderIndex();
    const int passes = form->GetActiveSubShader().validPassCount;
    for (int pass = 0; pass < passes; ++pass)
        if (const VertexChannelMap* channels = shader->ApplyPass(subShader, pass, 0, *m_Sheet, this))
            vbo.DrawChunk(*channels);
}
