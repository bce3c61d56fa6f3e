#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Core/Behaviour.h"
#include "UiToolkit/BetterList.h"

namespace OrrinEngine
{
class GameObject;
class Transform;
}

namespace System
{
class String;
}

// The top of a UI hierarchy: it chooses the screen's height in UI units and scales itself every frame so that
// that many units span the height of an orthographic camera of size 1.

namespace UiToolkit
{

#define GRUM_ENUM_RootScaling(ENTRY) \
    ENTRY(Flexible, 0) \
    ENTRY(Constrained, 1) \
    ENTRY(ConstrainedOnMobiles, 2)
enum class RootScaling : int32_t
{
    GRUM_ENUM_RootScaling(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(RootScaling);

#define GRUM_ENUM_RootConstraint(ENTRY) \
    ENTRY(Fit, 0) \
    ENTRY(Fill, 1) \
    ENTRY(FitWidth, 2) \
    ENTRY(FitHeight, 3)
enum class RootConstraint : int32_t
{
    GRUM_ENUM_RootConstraint(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(RootConstraint);

class UIRoot : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UIRoot)
public:
    using Scaling = RootScaling;
    using Constraint = RootConstraint;

    UIRoot() {}

    Constraint get_constraint();
    // ConstrainedOnMobiles reads as Constrained.
    Scaling get_activeScaling();
    int32_t get_activeHeight();
    // UI units per screen pixel at that screen height (at least 2).
    float GetPixelSizeAdjustment(int32_t height);
    // For the current screen height; 1 while it reads -1.
    float get_pixelSizeAdjustment();
    // The adjustment of the root on the object or above it; 1 without one.
    static float GetPixelSizeAdjustment(OrrinEngine::GameObject* go);
    // Sends the message to every root and all below it; no receiver is required.
    static void Broadcast(System::String* funcName);
    // A null argument is refused with an error: the engine would send the message without one.
    static void Broadcast(System::String* funcName, System::Object* param);

    void Awake();
    void OnEnable();
    void OnDisable();
    void Start();
    void Update();

    Scaling scalingStyle = Scaling::Flexible;
    int32_t manualWidth = 1280;
    int32_t manualHeight = 720;
    int32_t minimumHeight = 320;
    int32_t maximumHeight = 1536;
    bool fitWidth = false;
    bool fitHeight = true;
    bool adjustByDPI = false;
    bool shrinkPortraitUI = false;
    OrrinEngine::Transform* mTrans = nullptr;

    static BetterList<UIRoot*>* list;
};

}
