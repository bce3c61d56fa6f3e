#pragma once

#include "ScriptApi/Maths/Bounds.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Rect.h"
#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Maths/Vector3.h"
#include "ScriptApi/Maths/Vector4.h"

#include <cstdint>

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}
namespace System
{
class Array;
class Object;
class String;
struct TimeSpan;
}
namespace OrrinEngine
{
class Material;
class RenderTexture;
class Texture2D;
class Transform;
}

// The maker's general static utility library: vectors, colours, images and device checks; texts, files,
// scrambling, digests and logging; debug drawing. It keeps no state; what touches the engine runs on the main
// thread.

namespace Game
{

class ZERudid
{
public:
    using Vector2 = OrrinEngine::Vector2;
    using Vector3 = OrrinEngine::Vector3;
    using Vector4 = OrrinEngine::Vector4;
    using Color = OrrinEngine::Color;

    static Vector2 ComponentClamp(Vector2 value, Vector2 min, Vector2 max);
    static Vector3 ComponentClamp(Vector3 value, Vector3 min, Vector3 max);
    static Vector4 ComponentClamp(Vector4 value, Vector4 min, Vector4 max);
    // A zero divisor gives an infinity or NaN.
    static Vector2 ComponentDivision(Vector2 lhs, Vector2 rhs);
    static Vector3 ComponentDivision(Vector3 lhs, Vector3 rhs);
    static Vector4 ComponentDivision(Vector4 lhs, Vector4 rhs);
    static Vector2 ComponentMultiplication(Vector2 a, Vector2 b);
    static Vector3 ComponentMultiplication(Vector3 a, Vector3 b);
    static Vector4 ComponentMultiplication(Vector4 a, Vector4 b);
    static Vector2 ToVector2(Vector3 vector) { return {vector.x, vector.y}; }
    static Vector2 ToVector2(Vector4 vector) { return {vector.x, vector.y}; }
    static Vector3 ToVector3(Vector2 vector) { return {vector.x, vector.y, 0.0f}; }
    static Vector3 ToVector3(Vector4 vector) { return {vector.x, vector.y, vector.z}; }
    static bool IsVectorNaN(Vector4 vector);
    static bool IsVectorNaN(Vector3 vector);
    static bool IsVectorNaN(Vector2 vector);
    static bool IsVectorInfinity(Vector4 vector);
    static bool IsVectorInfinity(Vector3 vector);
    static bool IsVectorInfinity(Vector2 vector);
    // True when every component is zero.
    static bool IsVectorZero(Vector4 vector);
    static bool IsVectorZero(Vector3 vector);
    static bool IsVectorZero(Vector2 vector);
    static Vector2 ScreenToViewport(Vector3 screenVector);
    static Vector2 ViewportToScreen(Vector3 viewportVector);
    // Components in -1..1 drawn in the order x, y, z, w; not normalised.
    static Vector2 RandomUnitVect2();
    static Vector3 RandomUnitVect3();
    static Vector4 RandomUnitVect4();
    static bool ColourCompare(Color c1, Color c2, bool includeAlpha);
    static Color InvertColour(Color col);
    // 3, 4, 6 or 8 hex digits after any leading "#"; one-digit channels are the digit itself (F is 15 of 255).
    static Color RGBAHexToColor(System::String* hex);
    static Color ARGBHexToColor(System::String* hex);

    // Writes the texture as PNG, replacing the file.
    static void SaveImage(OrrinEngine::Texture2D* image, System::String* filepath);
    // The render texture's pixels through an RGB24 copy; the active render target is left as it was.
    static void SaveImage(OrrinEngine::RenderTexture* source, System::String* filepath);
    static OrrinEngine::Texture2D* RenderTextureToTexture2D(OrrinEngine::RenderTexture* source);
    // One screen-filling quad with every pass of the material.
    static void DrawFullScreenQuad(OrrinEngine::Material* material);
    // A "." marker in the screen's bottom-left corner in the colour given, from a GUI pass (OnGUI).
    static void SAGIT(Color c);

    static bool IsRetinaDisplay();
    static bool IsIPhone();
    static bool IsIPad();
    static bool IsIPodTouch();
    static bool HasBackfacingCamera();
    // The first level whose name equals the argument ignoring case; nothing changes when none does.
    static void SetQualityLevelByName(System::String* qualityLevelName);
    static void OpenAppStore(System::String* appID);
    // Schedules a local notification firing timeFromNow after the current time.
    static void MakeNotification(System::String* action, System::String* body, System::TimeSpan timeFromNow);
    // The page OpenAppStore opens.
    static System::String* AppStoreURL(System::String* appID);

    static System::String* CamelCaseSplitToString(System::String* camelCaseString);
    static System::String* CapitalizeText(System::String* text);
    static System::String* CapitalizeFirst(System::String* word);
    static System::String* CapitalizeNames(System::String* names);
    // The empty text, with a log line, when the file is missing.
    static System::String* ReadTextFile(System::String* filename);
    static System::String* LoadStringFromResource(System::String* resourcePath);
    static System::String* XORString(System::String* stringData, int32_t xorKey);
    static ScriptRuntime::ArrayOf<uint8_t>* XORBytes(ScriptRuntime::ArrayOf<uint8_t>* bytes, int32_t xorKey);
    // The scrambled copy is written beside the target and renamed over it, so an interrupted write never
    // leaves the file half scrambled. A missing source is left alone.
    static void XORFile(System::String* filename, int32_t xorKey);
    static void XORFile(System::String* fromFilename, System::String* toFilename, int32_t xorKey);
    // MD5 as 32 upper-case hex digits of the text's ASCII bytes.
    static System::String* HashString(System::String* text);
    // MD5 of the file as 32 lower-case hex digits.
    static System::String* GenerateChecksum(System::String* filepath);
    // "ArrayData: (a, b, c)".
    static void LogArray(System::Array* data);
    // "[key, value]" per entry, one per line, in enumeration order.
    static void LogDictionary(System::Object* data);

    // Debug lines, shown for the current frame with the depth test on.
    // The shared 1 x 1 white texture, made again when it was destroyed.
    static OrrinEngine::Texture2D* get_pixel();
    static void DrawLine(Vector3 start, Vector3 lineVector, Color colour);
    static void DrawCross(Vector3 center, float size, Color col);
    static void DrawCross(Vector3 center, float size, Color col, OrrinEngine::Quaternion rotation);
    static void DrawFullCross(Vector3 center, float size, Color col);
    static void DrawAxis(OrrinEngine::Transform* transform, float size);
    static void DrawAxis(Vector3 position, Vector3 up, Vector3 right, Vector3 forward, float size);
    static void DrawPath(ScriptRuntime::ArrayOf<Vector3>* path, Color col, bool closePath);
    static void DrawPath(ScriptRuntime::ArrayOf<OrrinEngine::Transform*>* path, Color col, bool closePath);
    static void DrawCircle(Vector3 center, float radius, int32_t detail, Color col);
    static void DrawCircle(Vector3 center, float radius, int32_t detail, Color col, OrrinEngine::Quaternion rotation);
    // The ellipse with the diameter p1 to p2 and the other half-axis height along up, in two open halves.
    static void DrawEllipse(Vector3 p1, Vector3 p2, float height, Vector3 up);
    static void DrawBounds(OrrinEngine::Bounds b, Color col);
    static OrrinEngine::Rect ViewportRectToScreenRect(OrrinEngine::Rect rect);
};

}
