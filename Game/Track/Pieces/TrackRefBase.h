#pragma once

#include "Game/Splines/BendyTypes.h"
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
class MeshFilter;
class Transform;
}

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// The authored description of a track piece, at the root of its prefab: the spline guides and splines under
// fixed child groups, and the ordered lists of its input and output connection points. One whose owner (the
// live piece) is set is that piece's instance; otherwise it is a reference.

namespace Game
{

class BendySplineSegment;
class TrackBase;
class TrackRefConnectionPoint;
class TrackRefSpline;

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
    using SplineList = System::Collections::Generic::List<TrackRefSpline*>;

    static constexpr int32_t MaxSplineVisibility = 2;

    TrackRefBase();

    // A new object named name, a blank and one more than the active T in the loaded scenes, carrying a T with
    // its guide and spline groups and one input and one output.
    template <class T>
    static T* Create(System::String* name)
    {
        return reinterpret_cast<T*>(CreateOfType(name, ScriptRuntime::TypeObjectOf<T>()));
    }

    // The virtual protocol; the concrete references supply CanConnectToType and CreateTrackPiece.
    void Start();
    bool CanConnectOutputTo(int32_t outputId, TrackRefBase* target, int32_t targetInputId);
    bool CanConnectTo(TrackRefBase* target);
    bool CanConnectToType(TrackRefBase* target);
    TrackBase* CreateTrackPiece();
    void FinaliseForInstance(TrackBase* newOwner);
    void FinaliseMeshPass();
    bool ValidateSetupForReference(bool logErrors);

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
    void UpdateConnectionPointPositions();
    // Where cp is used: a first control point among the inputs, a last one among the outputs; -1 otherwise.
    int32_t FindConnectionId(BendySplineSegment* cp);

    // Joining pieces.
    void ConnectOutputTo(int32_t outputId, TrackRefBase* target, int32_t targetInputId, SyncMode syncMode,
                         HeadingMode headingMode);
    void DisconnectOutput(int32_t outputId);
    void DisconnectAll();

    // Each appends to the caller's list, inputs before outputs, each spline once at its first finding; with
    // restrictToThisTrack only this reference's own splines (when it is an instance).
    void FindConnectedAlignmentSplines(SplineList*& foundSplines, bool restrictToThisTrack);
    void FindConnectedLaneSplines(SplineList*& foundSplines, bool restrictToThisTrack);
    void FindAllConnectedSplines(SplineList*& splines, bool restrictToThisTrack);
    TrackRefSpline* FindSpline(System::String* name);
    void RefreshAllMySplines();

    void FinaliseForReference();
    // "Align" and "Lane" followed by the connection points each spline touches ("Align I:A O:A", "Lane I:A0 O:A0").
    void NameSplines();
    // A spline for each guide strip under the type's guide group, moved into its spline group (emptied first when
    // asked); any other type gives an empty list.
    SplineList* CreateSplinesFromGuides(SplineType type, bool flippedDirection, bool destroyExisting);
    // A spline shaped from each guide's strip, left in the lane group, ends closer than 0.1 joined both ways.
    SplineList* CreateSplinesFromTriStrips(ScriptRuntime::ArrayOf<OrrinEngine::MeshFilter*>* splineGuides,
                                           bool flippedDirection);
    void OrientSplineCPsToCurve();
    // 0 shows everything, 1 hides the details, 2 also shows the gizmos only when selected.
    void SetSplineVisibility(int32_t level);
    // The first failed check logs (when asked) and answers false.
    bool AreAllConnectionsSetup(bool logErrors);
    bool AreSplineNamesUnique(bool logErrors);

    void BaseStart() {}
    bool BaseCanConnectOutputTo(int32_t outputId, TrackRefBase* target, int32_t targetInputId);
    bool BaseCanConnectTo(TrackRefBase* target) { return CanConnectToType(target); }
    bool BaseCanConnectToType(TrackRefBase* target);
    TrackBase* BaseCreateTrackPiece();
    void BaseFinaliseForInstance(TrackBase* newOwner);
    void BaseFinaliseMeshPass() {}
    bool BaseValidateSetupForReference(bool logErrors);

    // The live piece that owns this instance; none on a reference.
    TrackBase* owner = nullptr;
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
    SplineList* OwnSplines();
};

}
