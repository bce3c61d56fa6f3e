#include "Game/Track/Objects/SidePopperLayerView.h"

#include "Game/GameImage.h"
#include "Game/Shared/Extensions/HierarchyBounds.h"
#include "Game/Track/Objects/SidePopperData.h"
#include "Game/Track/Objects/SidePopperModel.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Bounds.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Transform/Transform.h"

#include <cmath>
#include <string>

namespace Game
{

using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;

SidePopperData* SidePopperLayerView::get_popperData()
{
    return ScriptRuntime::As<SidePopperData>(reinterpret_cast<System::Object*>(get_data()));
}

System::String* SidePopperLayerView::PopperTypeName()
{
    return ScriptRuntime::Literal<"Side">();
}

System::Type* SidePopperLayerView::PopperModelType()
{
    return ScriptRuntime::TypeObjectOf<SidePopperModel>();
}

System::Type* SidePopperLayerView::PopperCollisionType()
{
    return ScriptRuntime::TypeObjectOf<SidePopperCollision>();
}

void SidePopperLayerView::PopperRefreshName()
{
    SidePopperData* popper = get_popperData();
    if (popper == nullptr)
        return;
    std::string name = ScriptRuntime::ToUtf8(GetLayerPrefixName()) + " ";
    if (popper->carriages != nullptr)
        name += std::to_string(popper->carriages->get_Length()) + "x Carriage";
    OrrinEngine::ScriptBehaviour::get_gameObject()->set_name(System::String::New(name));
}

void SidePopperLayerView::PopperRefreshData()
{
    BaseRefreshData();
    SidePopperData* popper = get_popperData();
    if (popper == nullptr)
        return;
    if (popper->overrunDistance < 0.0f)
        popper->overrunDistance = 0.0f;
    if (popper->startDistance < 0.0f)
        popper->startDistance = 0.0f;
    if (std::fabs(popper->direction.get_magnitude() - 1.0f) > 0.01f)
        popper->direction = popper->direction.get_normalized();
}

void SidePopperLayerView::PopperCalculateRangeAndOriginFromModel(OrrinEngine::GameObject* model, float& min, float& max)
{
    min = max = 0.0f;
    SidePopperData* popper = get_popperData();
    if (popper == nullptr || !OrrinEngine::Object::op_Implicit(model))
        return;
    auto* filters = reinterpret_cast<ScriptRuntime::ArrayOf<OrrinEngine::MeshFilter*>*>(
        model->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<OrrinEngine::MeshFilter>(), true));
    if (filters->get_Length() == 0)
        return;
    const Vector3 direction = popper->direction;
    const Quaternion turn = (direction.get_sqrMagnitude() > 0.0f ? Quaternion::LookRotation(direction)
                                                                 : Quaternion::get_identity()) *
                            Quaternion::Euler(popper->get_splineOffsetRot());
    const Vector3 offset(popper->get_splineOffsetPos().x, popper->get_splineOffsetPos().y, 0.0f);
    const OrrinEngine::Matrix4x4 toModel = model->get_transform()->get_worldToLocalMatrix();
    // Where the carriage is at the start and at the end of its pop.
    OrrinEngine::Bounds joined = GameObject_Bounds::MeshBounds(
        filters, OrrinEngine::Matrix4x4::TRS(popper->get_startOffset() + offset, turn, Vector3(1, 1, 1)) * toModel);
    joined.Encapsulate(GameObject_Bounds::MeshBounds(
        filters, OrrinEngine::Matrix4x4::TRS(popper->get_endOffset() + offset, turn, Vector3(1, 1, 1)) * toModel));
    min = joined.get_min().z;
    max = joined.get_max().z;
}

}

SCRIPT_DEFINE_CLASS(Game::SidePopperLayerView, Game::TrackObjectLayerView, "", "SidePopperLayerView",
                    Game::GetScriptImage)
{
    using Self = Game::SidePopperLayerView;
    SCRIPT_FIELD(visualiseDistanceFromGrum);
    SCRIPT_METHOD(get_popperData);
    builder.Override<&Self::PopperTypeName>("GetTrackObjectTypeName");
    builder.Override<&Self::PopperModelType>("GetExpectedModelType");
    builder.Override<&Self::PopperCollisionType>("GetExpectedCollisionType");
    builder.Override<&Self::PopperRefreshName>("RefreshName");
    builder.Override<&Self::PopperRefreshData>("RefreshData");
    builder.Override<&Self::PopperCalculateRangeAndOriginFromModel>("CalculateRangeAndOriginFromModel");
}
