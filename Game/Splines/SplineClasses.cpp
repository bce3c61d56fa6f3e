/*
 * Makes the spline toolkit's script types known to the runtime by asking for the class of each in
 * turn. The returned classes are dropped, as the calls are made for their effect alone. The list
 * covers enums, delegates, the interface and ordinary classes alike, and each type appears once. A
 * type's members are described by its own definition elsewhere, such as the one for the clone
 * builder; this function only names the type.
 */
#include "Game/Splines/SplineClasses.h"

#include "Game/Splines/BendyBaked.h"
#include "Game/Splines/BendyBakedFactory.h"
#include "Game/Splines/BendyBakedLine.h"
#include "Game/Splines/BendyBakedTests.h"
#include "Game/Splines/BendyConnection.h"
#include "Game/Splines/BendyMeshUtilities.h"
#include "Game/Splines/BendySpline.h"
#include "Game/Splines/BendySplineExtensions.h"
#include "Game/Splines/BendySplineGroup.h"
#include "Game/Splines/BendySplineLocalCache.h"
#include "Game/Splines/BendySplineSegment.h"
#include "Game/Splines/BendyTypes.h"
#include "Game/Splines/BendyUtility.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Splines/SplinePathCloneBuilder.h"
#include "Game/Splines/SplinePathMeshBuilder.h"
#include "Game/Splines/SplineShaper.h"
#include "Game/Splines/SplineWalkers.h"
#include "Platform/ScriptRuntime/ClassOf.h"

namespace Game
{

// A new toolkit type needs its own line here, along with the header that declares it, because
// nothing gathers the types automatically.
void DeclareSplineClasses()
{
    ScriptRuntime::ClassOf<BendyInterpolation>();
    ScriptRuntime::ClassOf<BendyOrientation>();
    ScriptRuntime::ClassOf<BendyOrientationSwirl>();
    ScriptRuntime::ClassOf<BendyInitialUpDefinition>();
    ScriptRuntime::ClassOf<GizmoVisibility>();
    ScriptRuntime::ClassOf<BendyClamping>();
    ScriptRuntime::ClassOf<HeadingMode>();
    ScriptRuntime::ClassOf<SyncMode>();
    ScriptRuntime::ClassOf<RefreshEvent>();
    ScriptRuntime::ClassOf<BendySplineBase>();
    ScriptRuntime::ClassOf<BendySpline>();
    ScriptRuntime::ClassOf<BendySplineSegment>();
    ScriptRuntime::ClassOf<BendyConnection>();
    ScriptRuntime::ClassOf<BendySplineGroup>();

    // These types live in Bendy::Utils, outside the Game namespace this function sits in, so they
    // have to be qualified.
    ScriptRuntime::ClassOf<Bendy::Utils::BendyUtility>();
    ScriptRuntime::ClassOf<Bendy::Utils::Edge>();
    ScriptRuntime::ClassOf<Bendy::Utils::EdgeLoop>();
    ScriptRuntime::ClassOf<Bendy::Utils::MeshInfo>();
    ScriptRuntime::ClassOf<Bendy::Utils::MeshHelper>();
    ScriptRuntime::ClassOf<Bendy::Utils::Triangulator>();
    ScriptRuntime::ClassOf<Bendy::Utils::BendyMeshSegmentInfo>();

    // The enum and the two delegate types come from the clone builder's own source file. They back
    // its Mode field and its OnGetClone and OnReleaseClone events, and are named before the
    // builder itself.
    ScriptRuntime::ClassOf<SplinePathCloneBuilderMode>();
    ScriptRuntime::ClassOf<OnGetCloneEvent>();
    ScriptRuntime::ClassOf<OnReleaseCloneEvent>();
    ScriptRuntime::ClassOf<SplinePathCloneBuilder>();
    ScriptRuntime::ClassOf<MeshExtrusion>();
    ScriptRuntime::ClassOf<MeshCapShape>();
    ScriptRuntime::ClassOf<MeshUV>();
    ScriptRuntime::ClassOf<MeshScaleModifier>();
    ScriptRuntime::ClassOf<OnGetScaleEvent>();
    ScriptRuntime::ClassOf<SplinePathMeshBuilder>();
    ScriptRuntime::ClassOf<ModifierMode>();
    ScriptRuntime::ClassOf<SplineShaper>();
    ScriptRuntime::ClassOf<BendyShaperDefinition>();
    ScriptRuntime::ClassOf<SplineWalker>();
    ScriptRuntime::ClassOf<SplineWalkerCon>();
    ScriptRuntime::ClassOf<SplineWalkerDistance>();
    ScriptRuntime::ClassOf<SplineAlign>();
    ScriptRuntime::ClassOf<GLBendyRenderer>();

    // The interface goes through the same call as a class, although its definition holds abstract
    // methods only.
    ScriptRuntime::ClassOf<IBendyBaked>();
    ScriptRuntime::ClassOf<BendyBaked>();
    ScriptRuntime::ClassOf<BendyBakedLine>();
    ScriptRuntime::ClassOf<BendyBakedFactory>();
    ScriptRuntime::ClassOf<BendyBakedTests>();
    ScriptRuntime::ClassOf<ControlPointCache>();
    ScriptRuntime::ClassOf<BendySplineLocalCache>();
    ScriptRuntime::ClassOf<Matrix44_GetRotation>();
    ScriptRuntime::ClassOf<BendySpline_GetLastControlPoint>();
    ScriptRuntime::ClassOf<BendySpline_IsStraightLine>();
    ScriptRuntime::ClassOf<BendySpline_CopyControlPoints>();
    ScriptRuntime::ClassOf<BendySpline_CopyProperties>();
    ScriptRuntime::ClassOf<BendySplineBase_GetNearestPointTFExt>();
    ScriptRuntime::ClassOf<BendySplineExt>();
    ScriptRuntime::ClassOf<BendyUtilityExt>();
    ScriptRuntime::ClassOf<Vector3Utilities>();
    ScriptRuntime::ClassOf<CSSSorter>();
}

}
