#include "Game/Track/Pieces/TrackRefConnectionPoint.h"

#include "Game/GameImage.h"
#include "Game/Splines/BendySplineSegment.h"
#include "Game/Track/Pieces/TrackRefBase.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/Primitives.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"

namespace Game
{

using System::String;

TrackRefConnectionPoint::TrackRefConnectionPoint()
    : laneCPs(ScriptRuntime::New<System::Collections::Generic::List<BendySplineSegment*>>())
{
}

void TrackRefConnectionPoint::Setup(TrackRefBase* pOwner, TrackConnectionDirection dir, int32_t pConnectionId)
{
    owner = pOwner;
    direction = dir;
    connectionId = pConnectionId;
    UpdateName();
}

void TrackRefConnectionPoint::UpdateName()
{
    String* prefix = direction == TrackConnectionDirection::Input ? ScriptRuntime::Literal<"Input">()
                                                                  : ScriptRuntime::Literal<"Output">();
    set_name(String::Concat(prefix, ScriptRuntime::Literal<" ">(), ScriptRuntime::NumberToString(connectionId)));
}

int32_t TrackRefConnectionPoint::get_laneCount()
{
    return ScriptRuntime::Ref<System::Collections::Generic::List<BendySplineSegment*>>(laneCPs)->get_Count();
}

bool TrackRefConnectionPoint::HasConnection()
{
    return OrrinEngine::Object::op_Implicit(other);
}

}

SCRIPT_DEFINE_ENUM_TABLE(Game, TrackConnectionDirection, "", "TrackConnectionDirection", Game::GetScriptImage,
                         GRUM_ENUM_TrackConnectionDirection)

SCRIPT_DEFINE_CLASS(Game::TrackRefConnectionPoint, OrrinEngine::ScriptBehaviour, "", "TrackRefConnectionPoint",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(connectionId);
    SCRIPT_FIELD(direction);
    SCRIPT_FIELD(alignmentSplineCP);
    SCRIPT_FIELD(laneCPs);
    SCRIPT_FIELD(other);
    SCRIPT_FIELD(owner);
    SCRIPT_METHOD(Setup);
    SCRIPT_METHOD(UpdateName);
    SCRIPT_METHOD(get_laneCount);
    SCRIPT_METHOD(HasConnection);
}
