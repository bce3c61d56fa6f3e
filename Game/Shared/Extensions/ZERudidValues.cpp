/*
 * Collects small helpers around engine calls: component-wise vector arithmetic and checks, colour
 * parsing, image capture, immediate-mode drawing, device queries, quality selection, store links
 * and local notifications. The functions here keep no state of their own, and the families meet in
 * file-local helpers. Both hex parsers go through ZEHexToColour, both render-texture functions
 * through ZEWithRenderTextureCopy, and the device checks through ZEGeneration. Where a function
 * borrows engine-wide state, such as the active render target, the matrix stack or the GUI colour,
 * it puts the earlier state back before it returns. SetQualityLevelByName is different: its change
 * is meant to stay.
 */
#include "Game/Shared/Extensions/ZERudid.h"

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/DateTime.h"
#include "Platform/ScriptRuntime/Corlib/Enum.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/File.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/GUI/GUI.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Maths/Rect.h"
#include "ScriptApi/Rendering/GL.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/RenderSettings.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Services/NotificationServices.h"
#include "ScriptApi/Services/Random.h"
#include "ScriptApi/Services/Screen.h"

#include <cmath>
#include <string>

namespace Game
{

using OrrinEngine::Mathf;
using ScriptRuntime::Ref;
using System::String;

// Each axis is held against its own pair of bounds, so (5, -2) with min (0, 0) and max (3, 3)
// gives (3, 0).
ZERudid::Vector2 ZERudid::ComponentClamp(Vector2 value, Vector2 min, Vector2 max)
{
    return {Mathf::Clamp(value.x, min.x, max.x), Mathf::Clamp(value.y, min.y, max.y)};
}

ZERudid::Vector3 ZERudid::ComponentClamp(Vector3 value, Vector3 min, Vector3 max)
{
    return {Mathf::Clamp(value.x, min.x, max.x), Mathf::Clamp(value.y, min.y, max.y),
            Mathf::Clamp(value.z, min.z, max.z)};
}

ZERudid::Vector4 ZERudid::ComponentClamp(Vector4 value, Vector4 min, Vector4 max)
{
    return {Mathf::Clamp(value.x, min.x, max.x), Mathf::Clamp(value.y, min.y, max.y),
            Mathf::Clamp(value.z, min.z, max.z), Mathf::Clamp(value.w, min.w, max.w)};
}

// Divides axis by axis: (6, 8) by (2, 4) gives (3, 2). There is no check for a zero divisor;
// floating-point division then yields an infinity, or NaN for 0/0, which IsVectorInfinity and
// IsVectorNaN can detect afterwards.
ZERudid::Vector2 ZERudid::ComponentDivision(Vector2 lhs, Vector2 rhs)
{
    return {lhs.x / rhs.x, lhs.y / rhs.y};
}

ZERudid::Vector3 ZERudid::ComponentDivision(Vector3 lhs, Vector3 rhs)
{
    return {lhs.x / rhs.x, lhs.y / rhs.y, lhs.z / rhs.z};
}

ZERudid::Vector4 ZERudid::ComponentDivision(Vector4 lhs, Vector4 rhs)
{
    return {lhs.x / rhs.x, lhs.y / rhs.y, lhs.z / rhs.z, lhs.w / rhs.w};
}

ZERudid::Vector2 ZERudid::ComponentMultiplication(Vector2 a, Vector2 b)
{
    return {a.x * b.x, a.y * b.y};
}

ZERudid::Vector3 ZERudid::ComponentMultiplication(Vector3 a, Vector3 b)
{
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

ZERudid::Vector4 ZERudid::ComponentMultiplication(Vector4 a, Vector4 b)
{
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
}

// One NaN component is enough. The test needs isnan because NaN compares unequal to everything,
// itself included, so an == comparison would never find it.
bool ZERudid::IsVectorNaN(Vector4 v)
{
    return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z) || std::isnan(v.w);
}

bool ZERudid::IsVectorNaN(Vector3 v)
{
    return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z);
}

bool ZERudid::IsVectorNaN(Vector2 v)
{
    return std::isnan(v.x) || std::isnan(v.y);
}

// One infinite component is enough, and isinf accepts either sign.
bool ZERudid::IsVectorInfinity(Vector4 v)
{
    return std::isinf(v.x) || std::isinf(v.y) || std::isinf(v.z) || std::isinf(v.w);
}

bool ZERudid::IsVectorInfinity(Vector3 v)
{
    return std::isinf(v.x) || std::isinf(v.y) || std::isinf(v.z);
}

bool ZERudid::IsVectorInfinity(Vector2 v)
{
    return std::isinf(v.x) || std::isinf(v.y);
}

// Here every component has to match, unlike the NaN and infinity checks. The comparison is exact:
// -0.0 counts as zero, while a tiny value such as 1e-30 or a NaN does not.
bool ZERudid::IsVectorZero(Vector4 v)
{
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f && v.w == 0.0f;
}

bool ZERudid::IsVectorZero(Vector3 v)
{
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

bool ZERudid::IsVectorZero(Vector2 v)
{
    return v.x == 0.0f && v.y == 0.0f;
}

// Turns pixels into fractions of the current screen size and drops z. On a 960 by 640 screen,
// (480, 160) becomes (0.5, 0.25).
ZERudid::Vector2 ZERudid::ScreenToViewport(Vector3 screenVector)
{
    return {screenVector.x / float(OrrinEngine::Screen::get_width()),
            screenVector.y / float(OrrinEngine::Screen::get_height())};
}

// The inverse of ScreenToViewport, as long as the screen size is the same for both calls, since
// each reads it afresh. z is dropped here too.
ZERudid::Vector2 ZERudid::ViewportToScreen(Vector3 viewportVector)
{
    return {viewportVector.x * float(OrrinEngine::Screen::get_width()),
            viewportVector.y * float(OrrinEngine::Screen::get_height())};
}

namespace
{
// Stretches the range 0..1 onto -1..1: 0 becomes -1, 0.25 becomes -0.5 and 1 stays 1.
float ZERandomComponent()
{
    return OrrinEngine::Random::get_value() * 2.0f - 1.0f;
}
}

// Takes two values from the random sequence, x first. Drawing them in another order would put
// different values on the axes for the same sequence.
ZERudid::Vector2 ZERudid::RandomUnitVect2()
{
    const float x = ZERandomComponent();
    const float y = ZERandomComponent();
    return {x, y};
}

ZERudid::Vector3 ZERudid::RandomUnitVect3()
{
    const float x = ZERandomComponent();
    const float y = ZERandomComponent();
    const float z = ZERandomComponent();
    return {x, y, z};
}

ZERudid::Vector4 ZERudid::RandomUnitVect4()
{
    const float x = ZERandomComponent();
    const float y = ZERandomComponent();
    const float z = ZERandomComponent();
    const float w = ZERandomComponent();
    return {x, y, z, w};
}

// Compares channels exactly, with no tolerance. With includeAlpha false the alpha test is skipped,
// so two colours that differ only in alpha count as equal.
bool ZERudid::ColourCompare(Color c1, Color c2, bool includeAlpha)
{
    return c1.r == c2.r && c1.g == c2.g && c1.b == c2.b && (!includeAlpha || c1.a == c2.a);
}

// Mirrors each colour channel around 0.5 and keeps alpha: (0.25, 0, 1, 0.5) becomes (0.75, 1, 0,
// 0.5). A channel above 1 comes out negative, as nothing is clamped.
ZERudid::Color ZERudid::InvertColour(Color col)
{
    return {1.0f - col.r, 1.0f - col.g, 1.0f - col.b, col.a};
}

namespace
{
// Reads hexadecimal digits of either case, most significant first: "7f" gives 7 * 16 + 15 = 127.
// The caller passes at most two digits, so the value fits the byte it is cast to.
uint8_t ZEHexByte(std::u16string_view digits)
{
    unsigned value = 0;
    for (char16_t c : digits)
    {
        unsigned digit;
        if (c >= u'0' && c <= u'9')
            digit = unsigned(c - u'0');
        else if (c >= u'a' && c <= u'f')
            digit = unsigned(c - u'a') + 10;
        else if (c >= u'A' && c <= u'F')
            digit = unsigned(c - u'A') + 10;
        else
            ScriptRuntime::RaiseFormatException("Could not find any recognizable digits.");
        value = value * 16 + digit;
    }
    return uint8_t(value);
}

// The four channels in text order; `alphaFirst` reads the first one as alpha.
OrrinEngine::Color ZEHexToColour(String* hex, bool alphaFirst)
{
    std::u16string_view text = Ref<String>(hex)->View();
    // Strips every leading #, not just one, and does so before the length is examined, so the
    // prefix never counts as a digit.
    while (!text.empty() && text.front() == u'#')
        text.remove_prefix(1);
    size_t width;
    bool hasAlpha;
    // The digit count alone decides the layout: how many digits make a channel and whether a
    // fourth channel is present. Any other length, including empty text, raises before a digit is
    // read.
    switch (text.size())
    {
    case 3: width = 1; hasAlpha = false; break;
    case 4: width = 1; hasAlpha = true; break;
    case 6: width = 2; hasAlpha = false; break;
    case 8: width = 2; hasAlpha = true; break;
    default:
        ScriptRuntime::RaiseArgumentException(
            "Provided hex string did not match any valid length, hex strings must be either 3,4,6 or 8 digits "
            "long not including the optional # prefix");
    }
    // Alpha starts at 255, so text without an alpha channel gives an opaque colour.
    uint8_t parts[4] = {0, 0, 0, 255};
    const size_t count = hasAlpha ? 4 : 3;
    for (size_t i = 0; i < count; ++i)
        parts[i] = ZEHexByte(text.substr(i * width, width));
    // Moves a leading alpha to the end. For "80FF0000" the parts are 128, 255, 0, 0; with
    // alphaFirst they become red 255, green 0, blue 0, alpha 128. Without an alpha channel the
    // flag has no effect, so "FF0000" reads the same through both public parsers.
    OrrinEngine::Color32 colour = (hasAlpha && alphaFirst) ? OrrinEngine::Color32(parts[1], parts[2], parts[3], parts[0])
                                                             : OrrinEngine::Color32(parts[0], parts[1], parts[2], parts[3]);
    // The return type is Color, so the byte channels go through the implicit conversion from
    // Color32 here.
    return colour;
}
}

ZERudid::Color ZERudid::RGBAHexToColor(String* hex)
{
    return ZEHexToColour(hex, false);
}

ZERudid::Color ZERudid::ARGBHexToColor(String* hex)
{
    return ZEHexToColour(hex, true);
}

// The bytes are PNG whatever extension filepath carries.
void ZERudid::SaveImage(OrrinEngine::Texture2D* image, String* filepath)
{
    System::IO::File::WriteAllBytes(filepath, Ref<OrrinEngine::Texture2D>(image)->EncodeToPNG());
}

namespace
{
// Reads the whole render texture into a new RGB24 texture without mipmaps and hands it to `use` while the source
// is still the active target; the previous target comes back even when `use` raises.
template <class Use>
void ZEWithRenderTextureCopy(OrrinEngine::RenderTexture* source, Use use)
{
    using OrrinEngine::RenderTexture;
    Ref<RenderTexture> texture(source);
    // Remembers the active target on construction and restores it in its destructor, which runs on
    // a normal return and on an exception alike. It has to be declared before set_active below, or
    // it would remember the source instead of the earlier target.
    struct RestoreActive
    {
        RenderTexture* previous = RenderTexture::get_active();
        ~RestoreActive() { RenderTexture::set_active(previous); }
    } restore;
    const int32_t width = texture->get_width();
    const int32_t height = texture->get_height();
    Ref<OrrinEngine::Texture2D> copy =
        ScriptRuntime::New<OrrinEngine::Texture2D>(width, height, OrrinEngine::TextureFormat::RGB24, false);
    // ReadPixels is given no source; it reads from the active render target, so the texture must
    // be made active first.
    RenderTexture::set_active(texture.Get());
    copy->ReadPixels(OrrinEngine::Rect(0.0f, 0.0f, float(width), float(height)), 0, 0);
    use(copy.Get());
}
}

// The lambda passes a Texture2D, so its SaveImage call resolves to the overload that encodes and
// writes, not back to this one.
void ZERudid::SaveImage(OrrinEngine::RenderTexture* source, String* filepath)
{
    ZEWithRenderTextureCopy(source, [filepath](OrrinEngine::Texture2D* copy) { SaveImage(copy, filepath); });
}

// The callback runs inside the helper call, so result is already set when the helper returns. If
// copying raises, the exception passes through and no texture is returned.
OrrinEngine::Texture2D* ZERudid::RenderTextureToTexture2D(OrrinEngine::RenderTexture* source)
{
    OrrinEngine::Texture2D* result = nullptr;
    ZEWithRenderTextureCopy(source, [&result](OrrinEngine::Texture2D* copy) {
        copy->Apply();
        result = copy;
    });
    return result;
}

void ZERudid::DrawFullScreenQuad(OrrinEngine::Material* material)
{
    using OrrinEngine::GL;
    Ref<OrrinEngine::Material> passes(material);
    // The push and the pop at the end bracket LoadOrtho, so the caller's matrices survive.
    // LoadOrtho makes 0..1 span the screen, which is why the corners below are plain zeros and
    // ones.
    GL::PushMatrix();
    GL::LoadOrtho();
    for (int32_t pass = 0; pass < passes->get_passCount(); ++pass)
    {
        // The pass has to be selected before Begin. Each pass draws the whole quad again, in index
        // order, so a later pass lands on top of the earlier ones.
        passes->SetPass(pass);
        GL::Begin(GL::QUADS);
        GL::Color(OrrinEngine::Color(1.0f, 1.0f, 1.0f, 1.0f));
        // A texture coordinate applies to the vertex issued after it, so each pair must stay in
        // this order. The corners run around the edge of the quad; swapping two of them would make
        // its sides cross.
        GL::TexCoord2(0.0f, 0.0f);
        GL::Vertex3(0.0f, 0.0f, 0.1f);
        GL::TexCoord2(1.0f, 0.0f);
        GL::Vertex3(1.0f, 0.0f, 0.1f);
        GL::TexCoord2(1.0f, 1.0f);
        GL::Vertex3(1.0f, 1.0f, 0.1f);
        GL::TexCoord2(0.0f, 1.0f);
        GL::Vertex3(0.0f, 1.0f, 0.1f);
        GL::End();
    }
    GL::PopMatrix();
}

// Draws a single dot in a 15 by 15 box at the bottom left: GUI y grows downwards, so a screen
// height of 640 puts the box at y = 625. The GUI colour is shared by later controls and is
// therefore restored.
void ZERudid::SAGIT(Color c)
{
    const Color previous = OrrinEngine::GUI::get_color();
    OrrinEngine::GUI::set_color(c);
    const float height = float(OrrinEngine::Screen::get_height());
    OrrinEngine::GUI::Label(OrrinEngine::Rect(0.0f, height - 15.0f, 15.0f, 15.0f), ScriptRuntime::Str("."));
    OrrinEngine::GUI::set_color(previous);
}

namespace
{
using OrrinEngine::iPhoneGeneration;

iPhoneGeneration ZEGeneration()
{
    return iPhoneGeneration(OrrinEngine::iPhone::get_generation());
}

// Matches on the enumerator's name in lower case, so part must itself be lower case or it can
// never be found.
bool ZEGenerationNameContains(const char* part)
{
    String* name = System::Enum::GetName(ScriptRuntime::ClassOf<iPhoneGeneration>(), int64_t(ZEGeneration()));
    return name->ToLowerInvariant()->ToUtf8().find(part) != std::string::npos;
}

// Compares against an explicit list; an empty list gives false.
bool ZEGenerationIsOneOf(std::initializer_list<iPhoneGeneration> generations)
{
    const iPhoneGeneration current = ZEGeneration();
    for (iPhoneGeneration generation : generations)
        if (generation == current)
            return true;
    return false;
}
}

bool ZERudid::IsRetinaDisplay()
{
    return ZEGenerationIsOneOf({iPhoneGeneration::iPad3Gen, iPhoneGeneration::iPadUnknown});
}

// Works by name: iPhone4S becomes "iphone4s", which contains "phone". Further enumerators named
// this way are picked up without a change here.
bool ZERudid::IsIPhone()
{
    return ZEGenerationNameContains("phone");
}

// Unlike the name-based checks, this one knows just the generations listed, so a new one has to be
// added by hand.
bool ZERudid::IsIPad()
{
    return ZEGenerationIsOneOf({iPhoneGeneration::iPad1Gen, iPhoneGeneration::iPad2Gen, iPhoneGeneration::iPad3Gen,
                                iPhoneGeneration::iPad4Gen, iPhoneGeneration::iPadMini1Gen,
                                iPhoneGeneration::iPadUnknown});
}

bool ZERudid::IsIPodTouch()
{
    return ZEGenerationNameContains("podtouch");
}

bool ZERudid::HasBackfacingCamera()
{
    return ZEGenerationIsOneOf({iPhoneGeneration::iPad2Gen, iPhoneGeneration::iPad3Gen, iPhoneGeneration::iPadUnknown,
                                iPhoneGeneration::iPhone, iPhoneGeneration::iPhone3G, iPhoneGeneration::iPhone3GS,
                                iPhoneGeneration::iPhone4, iPhoneGeneration::iPhone4S, iPhoneGeneration::iPhone5,
                                iPhoneGeneration::iPhoneUnknown, iPhoneGeneration::iPodTouch4Gen,
                                iPhoneGeneration::iPodTouch5Gen, iPhoneGeneration::iPodTouchUnknown});
}

// The position of a name in the list is also its level number. Case is ignored and the first match
// wins; an unknown name leaves the current level as it is, without an error.
void ZERudid::SetQualityLevelByName(String* qualityLevelName)
{
    auto* names = Ref<ScriptRuntime::ArrayOf<String*>>(OrrinEngine::QualitySettings::get_names()).Get();
    for (int32_t i = 0; i < names->get_Length(); ++i)
        if (String::Equals((*names)[i], qualityLevelName, System::StringComparison::OrdinalIgnoreCase))
        {
            OrrinEngine::QualitySettings::SetQualityLevel(i, true);
            return;
        }
}

namespace
{
// The store's web host; the host layer hands the URL to whatever opens URLs on the machine.
constexpr const char* kZEAppStoreHost = "https://store.grum.invalid";
}

// Places appID unchanged between the two fixed parts, so "123" ends the address with
// "id=123&mt=8".
String* ZERudid::AppStoreURL(String* appID)
{
    return String::Concat(String::New(std::string(kZEAppStoreHost) + "/WebObjects/MZStore.woa/wa/viewSoftware?id="),
                          appID, String::New("&mt=8"));
}

void ZERudid::OpenAppStore(String* appID)
{
    OrrinEngine::Application::OpenURL(AppStoreURL(appID));
}

// The offset is added to the local time at the moment of the call: five minutes requested at 10:00
// gives 10:05. The fields are filled in before the notification is handed to the scheduler.
void ZERudid::MakeNotification(String* action, String* body, System::TimeSpan timeFromNow)
{
    Ref<OrrinEngine::LocalNotification> notification(ScriptRuntime::New<OrrinEngine::LocalNotification>());
    notification->set_alertAction(action);
    notification->set_alertBody(body);
    notification->set_fireDate(System::DateTime::get_Now().Add(timeFromNow));
    OrrinEngine::NotificationServices::ScheduleLocalNotification(notification.Get());
}

}
