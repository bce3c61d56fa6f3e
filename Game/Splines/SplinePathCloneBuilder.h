#pragma once

#include "Game/Splines/BendySplineBase.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "Platform/ScriptRuntime/Enumerator.h"
#include "ScriptApi/Core/Behaviour.h"

// Lines up copies of source objects head to tail along a path, each centred on its stretch and turned with the
// path. The owner may hand out and take back the copies through the two callback lists (pooling). The builder
// removes only the copies it placed, so authored children of its object stay.

namespace OrrinEngine
{
class GameObject;
class Transform;
}

namespace Game
{

class BendySpline;
class BendySplineGroup;
class SplinePathCloneBuilder;

#define GRUM_ENUM_SplinePathCloneBuilderMode(ENTRY) \
    ENTRY(CloneIndividual, 0) \
    ENTRY(CloneGroup, 1)
enum class SplinePathCloneBuilderMode : int32_t
{
    GRUM_ENUM_SplinePathCloneBuilderMode(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(SplinePathCloneBuilderMode);

class OnGetCloneEvent
    : public ScriptRuntime::DelegateOf<OrrinEngine::GameObject*(SplinePathCloneBuilder*, OrrinEngine::GameObject*)>
{
    SCRIPT_CLASS(OnGetCloneEvent)
};

class OnReleaseCloneEvent
    : public ScriptRuntime::DelegateOf<void(SplinePathCloneBuilder*, OrrinEngine::GameObject*)>
{
    SCRIPT_CLASS(OnReleaseCloneEvent)
};

class SplinePathCloneBuilder : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(SplinePathCloneBuilder)
public:
    using GameObjectArray = ScriptRuntime::ArrayOf<OrrinEngine::GameObject*>;
    static constexpr int32_t MAXCLONES = 2000;

    SplinePathCloneBuilder();

    // A new object named "BendyClonePath" carrying a builder.
    static SplinePathCloneBuilder* Create();

    BendySpline* get_TargetSpline();
    BendySplineGroup* get_TargetSplineGroup();
    // The direct children of the builder's object.
    int32_t get_ObjectCount();
    // The copies placed so far and still present.
    int32_t get_CloneCount();

    void add_OnGetClone(OnGetCloneEvent* handler) { OnGetClone.add(handler); }
    void remove_OnGetClone(OnGetCloneEvent* handler) { OnGetClone.remove(handler); }
    void add_OnReleaseClone(OnReleaseCloneEvent* handler) { OnReleaseClone.add(handler); }
    void remove_OnReleaseClone(OnReleaseCloneEvent* handler) { OnReleaseClone.remove(handler); }

    // force: remove every copy first instead of reusing the ones in place.
    void Refresh(bool force);
    // Removes every copy the builder placed.
    void Clear();
    // Removes the copies from the last down to index keep.
    void Clear(int32_t keep);
    // Moves the copies under a new object named "BendyClonePath_Detached".
    OrrinEngine::Transform* Detach();
    void Detach(OrrinEngine::Transform* to);
    void checkSources();
    ScriptRuntime::ArrayOf<float>* getSourceDepths(float& total);
    // The z size of the box around the object's position and the colliders on and below it.
    float getDepth(OrrinEngine::GameObject* go);
    OrrinEngine::GameObject* CloneObject(OrrinEngine::GameObject* source);
    static void DestroyObject(OrrinEngine::GameObject* go);
    void OnSplineRefresh(BendySplineBase* spl);

    void OnEnable();
    // Places the copies once the spline is ready, so a level built at run time shows them without an edit.
    ScriptRuntime::Enumerator Start();
    void Update();
    void OnDisable();
    void OnDestroy();

    BendySplineBase* Spline = nullptr;
    bool UseWorldPosition = false;
    GameObjectArray* Source = nullptr;
    float Gap = 0.0f;
    SplinePathCloneBuilderMode Mode = SplinePathCloneBuilderMode::CloneIndividual;
    bool AutoRefresh = true;
    float AutoRefreshSpeed = 0.0f;
    OrrinEngine::Transform* mTransform = nullptr;
    float mLastRefresh = 0.0f;
    // The copies in the order placed, saved with the scene; child order is not used, since authored children may
    // sit among them.
    System::Collections::Generic::List<OrrinEngine::GameObject*>* mClones = nullptr;
    ScriptRuntime::Event<OnGetCloneEvent> OnGetClone;
    ScriptRuntime::Event<OnReleaseCloneEvent> OnReleaseClone;

private:
    void Release(OrrinEngine::GameObject* go);
    void DropMissingClones();
    RefreshEvent* Handler();
};

}
