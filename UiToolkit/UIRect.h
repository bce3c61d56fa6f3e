#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Vector3.h"
#include "UiToolkit/BetterList.h"

namespace OrrinEngine
{
class Camera;
class GameObject;
class Transform;
}

// The base of widgets and panels: four edge anchors, the link to the nearest rectangle above and the UI root,
// cached engine handles, and the per-frame driver that brings anchored rectangles up to date, anchor targets
// first, before their own update runs. Side arrays run left, top, right, bottom.

namespace UiToolkit
{

class UIRoot;

#define GRUM_ENUM_AnchorUpdate(ENTRY) \
    ENTRY(OnEnable, 0) \
    ENTRY(OnUpdate, 1) \
    ENTRY(OnStart, 2)
enum class AnchorUpdate : int32_t
{
    GRUM_ENUM_AnchorUpdate(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(AnchorUpdate);

class UIRect : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UIRect)
public:
    using AnchorUpdate = UiToolkit::AnchorUpdate;

    // One edge's anchor: a point `relative` of the way across the target's sides (left to right, bottom to top),
    // plus `absolute` whole units; a target without sides gives its own position.
    class AnchorPoint : public System::Object
    {
        SCRIPT_CLASS(AnchorPoint)
    public:
        AnchorPoint() {}
        explicit AnchorPoint(float relative) : relative(relative) {}

        // The absolute part is rounded, halves up.
        void Set(float relative, float absolute);
        void Set(OrrinEngine::Transform* target, float relative, float absolute);
        void SetToNearest(float abs0, float abs1, float abs2);
        // Takes the candidate whose absolute part is smallest; a tie goes to the earlier one.
        void SetToNearest(float rel0, float rel1, float rel2, float abs0, float abs1, float abs2);
        // The absolute part that puts the edge at localPos, an x (or y) of the parent's space.
        void SetHorizontal(OrrinEngine::Transform* parent, float localPos);
        void SetVertical(OrrinEngine::Transform* parent, float localPos);
        // The target's sides in relativeTo's space: a rectangle's, or the view of a camera; null for a plain
        // transform.
        ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* GetSides(OrrinEngine::Transform* relativeTo);

        OrrinEngine::Transform* target = nullptr;
        float relative = 0.0f;
        int32_t absolute = 0;
        UIRect* rect = nullptr;
        OrrinEngine::Camera* targetCam = nullptr;
    };

    UIRect();

    OrrinEngine::GameObject* get_cachedGameObject();
    OrrinEngine::Transform* get_cachedTransform();
    OrrinEngine::Camera* get_anchorCamera();
    bool get_isFullyAnchored();
    bool get_isAnchored();
    // The nearest rectangle above, looked up once.
    UIRect* get_parent();
    // The root of the topmost rectangle, looked up once.
    UIRoot* get_root();
    float get_cameraRayDistance();

    // Virtual operations; the Base forms are this class's own.
    bool get_isAnchoredHorizontally();
    bool get_isAnchoredVertically();
    bool get_canBeAnchored();
    float get_alpha();
    void set_alpha(float value);
    float CalculateFinalAlpha(int32_t frameID);
    ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* get_localCorners();
    ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* get_worldCorners();
    void Invalidate(bool includeChildren);
    ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* GetSides(OrrinEngine::Transform* relativeTo);
    void OnInit();
    void OnAnchor();
    void SetRect(float x, float y, float width, float height);
    void ParentHasChanged();
    void OnStart();
    void OnUpdate();

    bool BaseIsAnchoredHorizontally();
    bool BaseIsAnchoredVertically();
    bool BaseCanBeAnchored() { return true; }
    float BaseGetAlpha() { return 0.0f; }
    void BaseSetAlpha(float) {}
    float BaseCalculateFinalAlpha(int32_t) { return finalAlpha; }
    ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* BaseLocalCorners() { return nullptr; }
    ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* BaseWorldCorners() { return nullptr; }
    void BaseInvalidate(bool includeChildren);
    ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* BaseGetSides(OrrinEngine::Transform* relativeTo);
    void BaseOnEnable();
    void BaseOnInit();
    void BaseOnDisable();
    void BaseOnAnchor() {}
    void BaseSetRect(float, float, float, float) {}
    void BaseParentHasChanged();
    void BaseOnStart() {}
    void BaseOnUpdate() {}

    void ResetAnchors();
    void UpdateAnchors();
    void ResetAndUpdateAnchors();
    void SetAnchor(OrrinEngine::Transform* t);
    void SetAnchor(OrrinEngine::GameObject* go);
    void SetAnchor(OrrinEngine::GameObject* go, int32_t left, int32_t bottom, int32_t right, int32_t top);
    // Follows a target through its camera into this rectangle's camera, snapped to whole units; trans's space.
    OrrinEngine::Vector3 GetLocalPos(AnchorPoint* ac, OrrinEngine::Transform* trans);

    // Engine messages.
    void Start();
    void Update();

    AnchorPoint* leftAnchor = nullptr;
    AnchorPoint* rightAnchor = nullptr;
    AnchorPoint* bottomAnchor = nullptr;
    AnchorPoint* topAnchor = nullptr;
    AnchorUpdate updateAnchors = AnchorUpdate::OnUpdate;
    ScriptRuntime::Ref<OrrinEngine::GameObject> mGo;
    ScriptRuntime::Ref<OrrinEngine::Transform> mTrans;
    BetterList<UIRect*>* mChildren = nullptr;
    bool mChanged = true;
    bool mStarted = false;
    bool mParentFound = false;
    bool mUpdateAnchors = true;
    int32_t mUpdateFrame = -1;
    bool mAnchorsCached = false;
    UIRoot* mRoot = nullptr;
    UIRect* mParent = nullptr;
    bool mRootSet = false;
    OrrinEngine::Camera* mCam = nullptr;
    float finalAlpha = 1.0f;

    static ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* mSides;

private:
    void FindCameraFor(AnchorPoint* ap);
};

}
