#include "Game/Track/Pieces/StaticTrackRef.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"

namespace Game
{

void StaticTrackRef::Create()
{
    TrackRefBase::Create<StaticTrackRef>(ScriptRuntime::Literal<"StaticTrackRef">());
}

}

SCRIPT_DEFINE_CLASS(Game::StaticTrackRef, Game::TrackRefBase, "", "StaticTrackRef", Game::GetScriptImage)
{
    builder.Constant("AngleIncrement", Game::StaticTrackRef::AngleIncrement);
    SCRIPT_METHOD(Create);
}
