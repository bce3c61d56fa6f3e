/*
 * Supplies the connection rules, the set-up check and the piece factory of a fixed-shape
 * reference. The joining rules look at the target's type, its canRepeat flag and the symmetry of
 * the two connection points. The set-up check adds a heading test for both ends of the alignment
 * to the base class's checks. TrackRefBase reaches these methods through the overrides registered
 * at the end.
 */
#include "Game/Track/Pieces/StaticTrackRef.h"

#include "Game/GameImage.h"
#include "Game/Shared/GameLog.h"
#include "Game/Splines/BendySplineSegment.h"
#include "Game/Track/Pieces/DynamicTrackRef.h"
#include "Game/Track/Pieces/StaticTrack.h"
#include "Game/Track/Pieces/TrackRefConnectionPoint.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"

#include <algorithm>
#include <cmath>

namespace Game
{

void StaticTrackRef::Create()
{
    TrackRefBase::Create<StaticTrackRef>(ScriptRuntime::Literal<"StaticTrackRef">());
}

// Takes the remainder after whole steps and compares its size with the tolerance. 90.00005 leaves
// about 0.00005 and passes; 89.99995 leaves about 44.99995 and fails. fmod keeps the sign of the
// heading, so fabs lets -45.00005 pass like its positive twin.
bool StaticTrackRef::IsHeadingOnIncrement(float headingDegrees)
{
    // The remainder is not wrapped: a heading just below a multiple fails, so authored ends sit on or just past a step.
    const float r = std::fabs(std::fmod(headingDegrees, AngleIncrement));
    return static_cast<double>(r) <= kHeadingTolerance;
}

// Compares just the two connection points, whatever the target's type. Both ids must be valid
// indices.
bool StaticTrackRef::StaticCanConnectOutputTo(int32_t outputId, TrackRefBase* target, int32_t targetInputId)
{
    return TrackRefConnectionPoint::AreConnectionsSymetrical(
        outputs->get_Item(outputId), ScriptRuntime::Ref<TrackRefBase>(target)->inputs->get_Item(targetInputId));
}

bool StaticTrackRef::StaticCanConnectTo(TrackRefBase* target)
{
    // The order matters: a target the base check refuses is never cast to DynamicTrackRef.
    return BaseCanConnectTo(target) && ScriptRuntime::Cast<DynamicTrackRef>(reinterpret_cast<System::Object*>(target))->canRepeat;
}

bool StaticTrackRef::StaticCanConnectToType(TrackRefBase* target)
{
    // As yields null for another type, which makes this a plain question rather than a failing
    // cast.
    return ScriptRuntime::As<DynamicTrackRef>(reinterpret_cast<System::Object*>(target)) != nullptr;
}

TrackBase* StaticTrackRef::StaticCreateTrackPiece()
{
    StaticTrack* piece = StaticTrack::Create();
    // SetReference refuses a reference whose connections are not all set up; the piece is then
    // returned without one.
    piece->SetReference(this);
    return piece;
}

bool StaticTrackRef::StaticValidateSetupForReference(bool logErrors)
{
    bool valid = BaseValidateSetupForReference(logErrors);
    // Headings are measured against the reference's own rotation, so turning the whole reference
    // in the scene does not matter: a reference at 30 degrees with an end at 75 gives 45 and
    // passes.
    const OrrinEngine::Quaternion toLocal = OrrinEngine::Quaternion::Inverse(get_transform()->get_rotation());
    for (ConnectionPointList* list : {inputs, outputs})
        for (int32_t i = 0; i < list->get_Count(); ++i)
        {
            ScriptRuntime::Ref<BendySplineSegment> cp(ScriptRuntime::Ref<TrackRefConnectionPoint>(list->get_Item(i))->alignmentSplineCP);
            const OrrinEngine::Quaternion relative = toLocal * cp->get_Transform()->get_rotation();
            // Only the heading about y is tested. A bad end does not stop the loop, so one run can
            // report every end that is off.
            if (IsHeadingOnIncrement(relative.get_eulerAngles().y))
                continue;
            valid = false;
            if (logErrors)
                GameLogError("[TrackBuilder] Expected control points at ends of alignment curves to be in 45 degree "
                             "increments to reduce floating point error.",
                             reinterpret_cast<System::Object*>(cp->get_gameObject().Get()));
        }
    return valid;
}

}

SCRIPT_DEFINE_CLASS(Game::StaticTrackRef, Game::TrackRefBase, "", "StaticTrackRef", Game::GetScriptImage)
{
    using Self = Game::StaticTrackRef;
    builder.Constant("AngleIncrement", Self::AngleIncrement);
    builder.Override<&Self::StaticStart>("Start");
    builder.Override<&Self::StaticCanConnectOutputTo>("CanConnectOutputTo");
    builder.Override<&Self::StaticCanConnectTo>("CanConnectTo");
    builder.Override<&Self::StaticCanConnectToType>("CanConnectToType");
    builder.Override<&Self::StaticCreateTrackPiece>("CreateTrackPiece");
    builder.Override<&Self::StaticValidateSetupForReference>("ValidateSetupForReference");
    SCRIPT_METHOD(Create);
    SCRIPT_METHOD(IsHeadingOnIncrement);
}
