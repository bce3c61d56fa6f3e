#include "Runtime/GUI/GUIText.h"

#include <cmath>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderUtilities.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/TextGeneration.h"
#include "Runtime/Fonts/UTF16String.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Serialize/TransferFunctions/TransferFlags.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/Logging.h"

IMPLEMENT_OBJECT_CLASS(GUIText)

namespace
{
constexpr uint32_t kGUITextFieldFlags = 2048;

// The built-in font, once it loaded; a lookup that failed is tried again on the next need.
PPtr<Font> s_GUITextDefaultFont;

Transform* GUITextTransform(const GUIElement& element)
{
    Orrin::GameObject* gameObject = element.GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
}

Matrix4x4f GUITextTranslation(float x, float y)
{
    Matrix4x4f m;
    m.SetTranslate(Vector3f(x, y, 0));
    return m;
}

Matrix4x4f GUITextScale(float x, float y)
{
    Matrix4x4f m;
    m.SetScale(Vector3f(x, y, 1));
    return m;
}
} // namespace

void ResetGUITextDefaultFont()
{
    s_GUITextDefaultFont = PPtr<Font>();
}

GUIText::GUIText(MemLabelId label, ObjectCreationMode mode) : GUIElement(label, mode) {}

GUIText::~GUIText() = default;

template <class TransferFunction>
void GUIText::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Text, "m_Text", kGUITextFieldFlags);
    transfer.Transfer(m_Anchor, "m_Anchor", kGUITextFieldFlags);
    transfer.Transfer(m_Alignment, "m_Alignment", kGUITextFieldFlags);
    transfer.Transfer(m_PixelOffset, "m_PixelOffset");
    transfer.Transfer(m_LineSpacing, "m_LineSpacing");
    transfer.Transfer(m_TabSize, "m_TabSize");
    transfer.Transfer(m_Font, "m_Font");
    transfer.Transfer(m_Material, "m_Material");
    transfer.Transfer(m_FontSize, "m_FontSize");
    transfer.Transfer(m_FontStyle, "m_FontStyle");
    transfer.Transfer(m_Color, "m_Color");
    transfer.Transfer(m_PixelCorrect, "m_PixelCorrect");
    transfer.Transfer(m_RichText, "m_RichText");
}

IMPLEMENT_TRANSFER_FUNCTIONS(GUIText)

void GUIText::Reset()
{
    Super::Reset();
    m_Alignment = 0;
    m_Anchor = 0;
    m_LineSpacing = 1.0f;
    m_TabSize = 4.0f;
    m_PixelCorrect = true;
    m_PixelOffset = Vector2f(0, 0);
}

void GUIText::SetFont(Font* font)
{
    m_Font = font;
}

void GUIText::SetMaterial(Orrin::Material* material)
{
    m_Material = material;
}

GUIText::FontAndMaterial GUIText::GetFontAndMaterial()
{
    FontAndMaterial result{m_Font.Get(), m_Material.Get()};
    if (result.font != nullptr && result.material == nullptr)
        result.material = result.font->GetMaterial();
    if (result.font != nullptr && result.material != nullptr)
        return result;
    Font* defaultFont = s_GUITextDefaultFont.Get();
    if (defaultFont == nullptr)
    {
        Object* object = GetBuiltinResourceManager().GetResource(Font::kClassID, "Arial.ttf");
        defaultFont = object != nullptr && object->IsDerivedFrom(Font::kClassID) ? static_cast<Font*>(object)
                                                                                 : nullptr;
        if (defaultFont == nullptr)
        {
            LogString("Couldn't load default font!");
            return {};
        }
        s_GUITextDefaultFont = defaultFont;
        if (defaultFont->GetMaterial() == nullptr)
        {
            LogString("Couldn't load default font material!");
            return {};
        }
    }
    if (result.font == nullptr)
        result.font = defaultFont;
    if (result.material == nullptr)
        result.material = defaultFont->GetMaterial();
    return result;
}

CachedTextGeometry& GUIText::GetTextGeometry(Font* font)
{
    return GetCachedTextGeometry(UTF16String(m_Text), font, m_Anchor, m_Alignment, 0.0f, m_TabSize, m_LineSpacing,
                                 m_RichText, m_PixelCorrect, m_Color, m_FontSize, m_FontStyle);
}

void GUIText::Draw(const Rectf& cameraPixelRect)
{
    if (m_Text.empty())
        return;
    const FontAndMaterial fm = GetFontAndMaterial();
    if (fm.font == nullptr || fm.material == nullptr)
        return;
    CachedTextGeometry& geometry = GetTextGeometry(fm.font);
    Mesh* mesh = geometry.GetMesh();
    if (mesh == nullptr || mesh->GetVertexCount() == 0)
        return;
    Transform* transform = GUITextTransform(*this);
    if (transform == nullptr)
        return;

    GfxDevice& device = GetGfxDevice();
    DeviceMatrixScope matrices(device);
    const float w = geometry.GetRect().width;
    const float h = geometry.GetRect().height;
    Vector2f off = geometry.GetTextOrigin(Rectf(0, 0, -w, 2 * h));
    if (m_Alignment == kCenter)
        off.x += m_PixelCorrect ? std::floor(w * 0.5f + 0.5f) : w * 0.5f;
    else if (m_Alignment == kRight)
        off.x += w;

    Matrix4x4f view;
    if (m_PixelCorrect)
    {
        LoadPixelMatrix(Rectf(0, 0, cameraPixelRect.width, cameraPixelRect.height), device, true, false);
        const Vector3f p = transform->GetPosition();
        const float px = std::floor(p.x * cameraPixelRect.width + m_PixelOffset.x + 0.5f);
        const float py = std::floor(p.y * cameraPixelRect.height + m_PixelOffset.y + 0.5f);
        view = GUITextTranslation(px, py) * GUITextScale(1, -1) * GUITextTranslation(off.x, -off.y);
    }
    else
    {
        Matrix4x4f projection;
        projection.SetOrtho(0, 1, 0, 1, -1, 100);
        device.SetProjectionMatrix(projection);
        const Vector3f p = transform->GetPosition();
        const Vector3f s = transform->GetWorldScaleLossy();
        const float k = fm.font->GetPixelScale() * 0.05f;
        const float sx = s.x * k;
        const float sy = -(s.y * k);
        view = GUITextTranslation(p.x + off.x * sx, p.y - off.y * sy) * GUITextScale(sx, sy);
    }
    device.SetViewMatrix(view);
    const int passes = fm.material->GetPassCount();
    for (int pass = 0; pass < passes; ++pass)
        if (const VertexChannelMap* channels = fm.material->SetPass(pass))
            geometry.Draw(*channels);
}

Rectf GUIText::GetScreenRect(const Rectf&)
{
    if (m_Text.empty())
        return Rectf(0, 0, 0, 0);
    const FontAndMaterial fm = GetFontAndMaterial();
    Transform* transform = GUITextTransform(*this);
    if (fm.font == nullptr || transform == nullptr)
        return Rectf(0, 0, 0, 0);
    CachedTextGeometry& geometry = GetTextGeometry(fm.font);
    const float w = geometry.GetRect().width;
    const float h = geometry.GetRect().height;
    const Vector2f off = geometry.GetTextOrigin(Rectf(0, 0, -w, 2 * h));
    const Rectf window = GetCameraWindowRect();
    const Vector3f p = transform->GetPosition();
    Rectf rect;
    if (m_PixelCorrect)
    {
        const float px = std::floor(window.width * p.x + m_PixelOffset.x + 0.5f);
        const float py = std::floor(window.height * p.y + m_PixelOffset.y + 0.5f);
        rect = Rectf(off.x + px, off.y + py, w, -h);
    }
    else
    {
        const Vector3f s = transform->GetWorldScaleLossy();
        const float k = fm.font->GetPixelScale() * 0.05f;
        const float sx = s.x * k;
        const float sy = -(s.y * k);
        rect = Rectf((p.x + off.x * sx) * window.width, (p.y - off.y * sy) * window.height, w * sx * window.width,
                     h * sy * window.height);
    }
    if (rect.height < 0)
    {
        rect.y += rect.height;
        rect.height = -rect.height;
    }
    return rect;
}
