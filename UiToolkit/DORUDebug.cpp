/*
 * Gathers debug text in a static list during play and draws bounds as line rectangles. Log joins
 * its arguments into one line and passes it to LogString, which either stores it or, outside play
 * mode, sends it to the engine's log. Storing a line or switching ray debugging on also makes sure
 * the instance exists.
 */
#include "UiToolkit/DORUDebug.h"

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/StringBuilder.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Services/Debug.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

namespace UiToolkit
{

bool DORUDebug::mRayDebug = false;
System::Collections::Generic::List<System::String*>* DORUDebug::mLines = nullptr;
DORUDebug* DORUDebug::mInstance = nullptr;

System::Collections::Generic::List<System::String*>* DORUDebug::Lines()
{
    if (mLines == nullptr)
        mLines = ScriptRuntime::New<System::Collections::Generic::List<System::String*>>();
    return mLines;
}

void DORUDebug::set_debugRaycast(bool value)
{
    if (!OrrinEngine::Application::get_isPlaying())
        return;
    // Switching off only clears the flag; the instance and the collected lines stay.
    mRayDebug = value;
    if (value)
        CreateInstance();
}

void DORUDebug::CreateInstance()
{
    // Exists is asked on every call, so a new object is made once the earlier one is gone.
    if (Exists(mInstance))
        return;
    OrrinEngine::GameObject* go = ScriptRuntime::New<OrrinEngine::GameObject>(ScriptRuntime::Literal<"_DORU Debug">());
    mInstance = go->AddComponent<DORUDebug>().Get();
    // Without this a level load would destroy the object along with its scene.
    OrrinEngine::Object::DontDestroyOnLoad(go);
}

void DORUDebug::LogString(System::String* text)
{
    if (!OrrinEngine::Application::get_isPlaying())
    {
        OrrinEngine::Debug::Log(reinterpret_cast<System::Object*>(text));
        return;
    }
    auto* lines = Lines();
    // The test comes before the add, which makes the limit 21: a count of 20 grows to 21, and from
    // then on one line goes out for each that comes in.
    if (lines->get_Count() > 20)
        lines->RemoveAt(0);
    lines->Add(text);
    CreateInstance();
}

void DORUDebug::Log(ScriptRuntime::ArrayOf<System::Object*>* objs)
{
    ScriptRuntime::NullCheck(objs);
    System::Text::StringBuilder* sb = ScriptRuntime::New<System::Text::StringBuilder>();
    for (int32_t i = 0, n = objs->get_Length(); i < n; ++i)
    {
        // Each argument is null-checked before its ToString, so a null is not written as text. The
        // values 1 and 2 give "1, 2".
        System::Object* o = ScriptRuntime::NullCheck((*objs)[i]);
        if (i > 0)
            sb->Append(ScriptRuntime::Literal<", ">());
        sb->Append(o->ToString());
    }
    LogString(sb->ToString());
}

void DORUDebug::Clear()
{
    Lines()->Clear();
}

// Draws a flat rectangle at the depth of the centre; the extent in z is not shown. A centre of (0,
// 0, 5) with extents (1, 2, 3) gives corners from (-1, -2, 5) to (1, 2, 5).
void DORUDebug::DrawBounds(OrrinEngine::Bounds b)
{
    const OrrinEngine::Vector3 c = b.get_center();
    const OrrinEngine::Vector3 v0 = c - b.get_extents();
    const OrrinEngine::Vector3 v1 = c + b.get_extents();
    const OrrinEngine::Color red = OrrinEngine::Color::get_red();
    using OrrinEngine::Vector3;
    OrrinEngine::Debug::DrawLine(Vector3(v0.x, v0.y, c.z), Vector3(v1.x, v0.y, c.z), red);
    OrrinEngine::Debug::DrawLine(Vector3(v0.x, v0.y, c.z), Vector3(v0.x, v1.y, c.z), red);
    OrrinEngine::Debug::DrawLine(Vector3(v1.x, v0.y, c.z), Vector3(v1.x, v1.y, c.z), red);
    OrrinEngine::Debug::DrawLine(Vector3(v0.x, v1.y, c.z), Vector3(v1.x, v1.y, c.z), red);
}

}

SCRIPT_DEFINE_CLASS(UiToolkit::DORUDebug, OrrinEngine::ScriptBehaviour, "", "DORUDebug", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::DORUDebug;
    builder.StaticField<&Self::mRayDebug>("mRayDebug", kFieldPrivate);
    builder.StaticField<&Self::mLines>("mLines", kFieldPrivate);
    builder.StaticField<&Self::mInstance>("mInstance", kFieldPrivate);
    SCRIPT_METHOD(get_debugRaycast);
    SCRIPT_METHOD(set_debugRaycast);
    SCRIPT_METHOD(LogString);
    SCRIPT_METHOD(Log);
    SCRIPT_METHOD(Clear);
    SCRIPT_METHOD(DrawBounds);
}
