#include "Game/Track/Objects/LaneWalkerLayerViewV2.h"

#include "Game/GameImage.h"
#include "Game/Splines/BendySplineExtensions.h"
#include "Game/Track/Objects/LaneWalkerDataV2.h"
#include "Game/Track/Objects/LaneWalkerModel.h"
#include "Game/Track/Objects/TrackObjectModel.h"
#include "Game/Track/Objects/TrainDataV2.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"

#include <string>

namespace Game
{

LaneWalkerDataV2* LaneWalkerLayerViewV2::get_walkerData()
{
    return ScriptRuntime::As<LaneWalkerDataV2>(reinterpret_cast<System::Object*>(get_data()));
}

System::String* LaneWalkerLayerViewV2::WalkerTypeName()
{
    return ScriptRuntime::Literal<"WalkerV2">();
}

System::Type* LaneWalkerLayerViewV2::WalkerModelType()
{
    return ScriptRuntime::TypeObjectOf<LaneWalkerModel>();
}

void LaneWalkerLayerViewV2::WalkerGetObjectPosition(OrrinEngine::Vector3& pos, OrrinEngine::Quaternion& rot,
                                                    OrrinEngine::Vector3& scale)
{
    LaneWalkerDataV2* walker = ScriptRuntime::Ref<LaneWalkerDataV2>(get_walkerData()).Get();
    walker->GetLaneWalkerTotalSplineOffset(walker->startDistance, pos, rot);
    const OrrinEngine::Matrix4x4 toWorld = get_transform()->get_localToWorldMatrix();
    pos = toWorld.MultiplyPoint3x4(pos);
    rot = Matrix44_GetRotation::GetRotation(toWorld) * rot;
    scale = OrrinEngine::Vector3(1.0f, 1.0f, walker->CalculateScaleZRelativeToGrum());
}

TrainDataV2* TrainLayerViewV2::get_trainData()
{
    return ScriptRuntime::As<TrainDataV2>(reinterpret_cast<System::Object*>(get_data()));
}

System::String* TrainLayerViewV2::TrainTypeName()
{
    return ScriptRuntime::Literal<"TrainV2">();
}

void TrainLayerViewV2::TrainRefreshName()
{
    TrainDataV2* train = get_trainData();
    if (train == nullptr)
        return;
    std::string name = ScriptRuntime::ToUtf8(GetLayerPrefixName()) + " ";
    if (train->carriageData != nullptr)
        name += std::to_string(train->carriageData->get_Length()) + "x Carriage";
    OrrinEngine::ScriptBehaviour::get_gameObject()->set_name(System::String::New(name));
}

}

SCRIPT_DEFINE_CLASS(Game::LaneWalkerLayerViewV2, Game::TrackObjectLayerView, "", "LaneWalkerLayerViewV2",
                    Game::GetScriptImage)
{
    using Self = Game::LaneWalkerLayerViewV2;
    SCRIPT_METHOD(get_walkerData);
    builder.Override<&Self::WalkerTypeName>("GetTrackObjectTypeName");
    builder.Override<&Self::WalkerModelType>("GetExpectedModelType");
    builder.Override<&Self::WalkerGetObjectPosition>("GetObjectPosition");
}

SCRIPT_DEFINE_CLASS(Game::TrainLayerViewV2, Game::LaneWalkerLayerViewV2, "", "TrainLayerViewV2", Game::GetScriptImage)
{
    using Self = Game::TrainLayerViewV2;
    SCRIPT_METHOD(get_trainData);
    builder.Override<&Self::TrainTypeName>("GetTrackObjectTypeName");
    builder.Override<&Self::TrainRefreshName>("RefreshName");
}
