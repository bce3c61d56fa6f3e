#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"

#include <cstdint>

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// What the mouse does over game objects, sent to them as messages by name once a frame: "OnMouseEnter",
// "OnMouseOver" and "OnMouseExit" as the pointer moves over and off them, "OnMouseDown", "OnMouseDrag", "OnMouseUp"
// and "OnMouseUpAsButton" for the left button. Three independent categories, each with its own press and hover
// state: screen-space GUI elements (through each camera's GUI layer), 3D colliders and 2D colliders.

namespace OrrinEngine
{

class Camera;
class GameObject;
struct RaycastHit2D;

// The object under the pointer and the camera that found it; both null for nothing.
struct HitInfo
{
    GameObject* target = nullptr;
    Camera* camera = nullptr;

    // Sends the message to the target with no argument, no receiver required.
    void SendMessage(System::String* name);
    // Both the target and the camera are live engine objects.
    static bool op_Implicit(HitInfo exists);
    // The targets and the cameras are equal under engine-object equality (destroyed ones equal null).
    static bool Compare(HitInfo lhs, HitInfo rhs);
};
SCRIPT_STRUCT(HitInfo);

class SendMouseEvents : public System::Object
{
    SCRIPT_CLASS(SendMouseEvents)
public:
    static constexpr int32_t m_HitIndexGUI = 0;
    static constexpr int32_t m_HitIndexPhysics3D = 1;
    static constexpr int32_t m_HitIndexPhysics2D = 2;

    // One frame: nothing is hit while the immediate-mode GUI has used the mouse (`mouseUsed` non-zero), and
    // cameras that render into a texture are passed over when `skipRTCameras` is non-zero.
    static void DoSendMouseEvents(int32_t mouseUsed, int32_t skipRTCameras);

    // The state kept between frames, per category (made on first use).
    static ScriptRuntime::ArrayOf<HitInfo>* m_LastHit;
    static ScriptRuntime::ArrayOf<HitInfo>* m_MouseDownHit;
    static ScriptRuntime::ArrayOf<HitInfo>* m_CurrentHit;
    // The camera list, kept while the number of cameras stays the same.
    static ScriptRuntime::ArrayOf<Camera*>* m_Cameras;
    // The 2D query's one-hit result, reused.
    static ScriptRuntime::ArrayOf<RaycastHit2D>* m_MouseRayHits2D;

private:
    static void SendEvents(int32_t i, HitInfo hit);
    static void EnsureState();
};

} // namespace OrrinEngine
