#pragma once

#include "Game/Track/Pieces/TrackConnectionDirection.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Core/Behaviour.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}

namespace OrrinEngine
{
class Transform;
}

// The authored description of a track piece, at the root of its prefab: the spline guides and splines under
// fixed child groups, and the ordered lists of its input and output connection points. One whose owner (the
// live piece) is set is that piece's instance; otherwise it is a reference.

namespace Game
{

class TrackRefConnectionPoint;

#define GRUM_ENUM_SplineType(ENTRY) \
    ENTRY(Alignment, 0) \
    ENTRY(Lane, 1)
enum class SplineType : int32_t
{
    GRUM_ENUM_SplineType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(SplineType);

#define GRUM_ENUM_TrackRefType(ENTRY) \
    ENTRY(Reference, 0) \
    ENTRY(Instance, 1)
enum class TrackRefType : int32_t
{
    GRUM_ENUM_TrackRefType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(TrackRefType);

class TrackRefBase : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(TrackRefBase)
public:
    using ConnectionPointList = System::Collections::Generic::List<TrackRefConnectionPoint*>;

    static constexpr int32_t MaxSplineVisibility = 2;

    TrackRefBase();

    // A new object named name, a blank and one more than the active T in the loaded scenes, carrying a T with
    // its guide and spline groups and one input and one output.
    template <class T>
    static T* Create(System::String* name)
    {
        return reinterpret_cast<T*>(CreateOfType(name, ScriptRuntime::TypeObjectOf<T>()));
    }

    void Start() {}

    // Each group is made under its parent on first use and cached; a destroyed one is made again.
    OrrinEngine::Transform* get_splineGuideGroup();
    OrrinEngine::Transform* get_alignmentSplineGuideGroup();
    OrrinEngine::Transform* get_laneSplineGuideGroup();
    OrrinEngine::Transform* get_splineGroup();
    OrrinEngine::Transform* get_alignmentSplineGroup();
    OrrinEngine::Transform* get_laneSplineGroup();
    OrrinEngine::Transform* get_refConnectionGroup();
    OrrinEngine::Transform* get_lanesGroup();
    // Tests of the caches only; they make nothing.
    bool get_hasSplineGuideGroup();
    bool get_hasSplineGroup();

    TrackRefType get_trackRefType();
    // The list itself, not a copy: outputs for Output, inputs for any other value.
    ConnectionPointList* GetConnections(TrackConnectionDirection dir);
    // A new list: the inputs, then the outputs.
    ConnectionPointList* GetAllConnectionPointRefs();

    // Inserts a new point at index (-1: at the end) and renumbers those after it. An index outside 0 to the
    // list's count raises System.ArgumentOutOfRangeException before anything is made.
    void AddConnectionPoint(TrackConnectionDirection dir, int32_t index);
    void UpdateConnectionPointIndexes(TrackConnectionDirection dir, int32_t startingIndex);
    // Destroys the point at index (-1: the last) at once and renumbers the rest; an empty list is left alone.
    void RemoveConnectionPoint(TrackConnectionDirection dir, int32_t index);

    // The live piece that owns this instance, held by its engine base until the piece classes exist.
    OrrinEngine::ScriptBehaviour* owner = nullptr;
    OrrinEngine::Transform* _splineGuideGroup = nullptr;
    OrrinEngine::Transform* _alignmentSplineGuideGroup = nullptr;
    OrrinEngine::Transform* _laneSplineGuideGroup = nullptr;
    OrrinEngine::Transform* _splineGroup = nullptr;
    OrrinEngine::Transform* _alignmentSplineGroup = nullptr;
    OrrinEngine::Transform* _laneSplineGroup = nullptr;
    ConnectionPointList* inputs = nullptr;
    ConnectionPointList* outputs = nullptr;
    OrrinEngine::Transform* _refConnectionGroup = nullptr;
    OrrinEngine::Transform* _lanesGroup = nullptr;

private:
    static TrackRefBase* CreateOfType(System::String* name, System::Type* type);
};

}
