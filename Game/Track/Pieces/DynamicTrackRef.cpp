#include "Game/Track/Pieces/DynamicTrackRef.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"

namespace Game
{

void DynamicTrackRef::Create()
{
    TrackRefBase::Create<DynamicTrackRef>(ScriptRuntime::Literal<"DynamicTrackRef">());
}

}

SCRIPT_DEFINE_CLASS(Game::DynamicTrackRef, Game::TrackRefBase, "", "DynamicTrackRef", Game::GetScriptImage)
{
    SCRIPT_FIELD(canRepeat);
    SCRIPT_METHOD(Create);
}
