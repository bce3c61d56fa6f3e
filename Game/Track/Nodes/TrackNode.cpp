#include "Game/Track/Nodes/TrackNode.h"

#include "Game/GameImage.h"
#include "Game/Splines/BendySplineExtensions.h"
#include "Game/Track/Builder/TrackNodePool.h"
#include "Game/Track/Builder/TrackSet.h"
#include "Game/Track/Pieces/StaticTrack.h"
#include "Game/Track/Pieces/TrackRefBase.h"
#include "Game/Track/Pools/Context.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

using OrrinEngine::Matrix4x4;
using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;

void TrackNode::Initialise(OrrinEngine::ScriptBehaviour* pParentBuilder, TrackNodePool* pParentPool, TrackBase* pInstance)
{
    ScriptRuntime::Ref<TrackBase> piece(pInstance);
    trackInstance = piece.Get();
    parentBuilder = pParentBuilder;
    parentPool = pParentPool;
    childNodes = NodeArray::New(piece->outputConnections->get_Count());
    isDynamicTrack = piece->AreSplinesFlexible();
    ScriptRuntime::Ref<OrrinEngine::Transform> transform(piece->get_transform());
    transform->SetParent(get_transform().Get(), true);
    transform->set_localPosition(Vector3());
    transform->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
    transform->set_localRotation(Quaternion::get_identity());
    piece->parentNode = this;
    if (piece->HasInstance())
        piece->DestroyInstance();
    piece->BuildInstance();
    ScriptRuntime::Ref<TrackRefBase>(piece->get_instance())->RefreshAllMySplines();
    piece->SetSplineAutoRefresh(false);
    BakeConnectionDeltas();
}

System::String* TrackNode::get_trackPrefabPath()
{
    return ScriptRuntime::Ref<TrackPrefabInfo>(ScriptRuntime::Ref<TrackNodePool>(parentPool)->trackPrefabInfo)->trackPrefabPath;
}

void TrackNode::ConnectChild(TrackNode* childNode, int32_t outputId, int32_t childTrackInputId)
{
    ScriptRuntime::Ref<TrackNode> child(childNode);
    ScriptRuntime::Ref<TrackBase> piece(trackInstance);
    ScriptRuntime::Ref<TrackBase> childPiece(child->trackInstance);
    (*ScriptRuntime::Ref<NodeArray>(childNodes))[outputId] = child.Get();
    child->parentNode = this;
    Vector3 p1;
    Quaternion r1;
    piece->GetConnectionPosRot(TrackConnectionDirection::Output, outputId, p1, r1);
    Vector3 p2;
    Quaternion r2;
    childPiece->GetConnectionPosRot(TrackConnectionDirection::Input, childTrackInputId, p2, r2);
    const Matrix4x4 m = Matrix4x4::TRS(p1, r1, Vector3(1.0f, 1.0f, 1.0f)) *
                        Matrix4x4::Inverse(Matrix4x4::TRS(p2, r2, Vector3(1.0f, 1.0f, 1.0f)));
    ScriptRuntime::Ref<OrrinEngine::Transform> transform(childPiece->get_transform());
    transform->set_position(m.MultiplyPoint(transform->get_position()));
    transform->set_rotation(Matrix44_GetRotation::GetRotation(m) * transform->get_rotation());
    piece->ConnectOutput(outputId, childPiece.Get(), childTrackInputId);
    child->FinaliseNodeMovement();
}

void TrackNode::DisconnectChild(TrackNode* child)
{
    ScriptRuntime::Ref<NodeArray> slots(childNodes);
    for (int32_t i = 0; i < slots->get_Length(); ++i)
        if ((*slots)[i] == child && child != nullptr)
        {
            child->parentNode = nullptr;
            (*slots)[i] = nullptr;
            return;
        }
}

void TrackNode::Disconnect()
{
    if (OrrinEngine::Object::op_Implicit(parentNode))
        parentNode->DisconnectChild(this);
    ScriptRuntime::Ref<NodeArray> slots(childNodes);
    for (int32_t i = 0; i < slots->get_Length(); ++i)
        if (TrackNode* child = (*slots)[i])
        {
            child->parentNode = nullptr;
            (*slots)[i] = nullptr;
        }
    ScriptRuntime::Ref<TrackBase>(trackInstance)->DisconnectAll();
}

void TrackNode::FinaliseNodeMovement()
{
    ScriptRuntime::Ref<TrackBase>(trackInstance)->OnTrackMoveCompleted();
}

int32_t TrackNode::GetOutputIdOfChild(TrackNode* pChild)
{
    ScriptRuntime::Ref<NodeArray> slots(childNodes);
    for (int32_t i = 0; i < slots->get_Length(); ++i)
        if ((*slots)[i] == pChild)
            return i;
    return -1;
}

TrackNode* TrackNode::GetAnyChildNode()
{
    ScriptRuntime::Ref<NodeArray> slots(childNodes);
    for (int32_t i = 0; i < slots->get_Length(); ++i)
        if (OrrinEngine::Object::op_Implicit((*slots)[i]))
            return (*slots)[i];
    return nullptr;
}

float TrackNode::GetConnectionLength(int32_t pInputId, int32_t pOutputId)
{
    return (*ScriptRuntime::Ref<ScriptRuntime::ArrayOf<float>>((*ScriptRuntime::Ref<FloatTable>(connectionLengths))[pInputId]))
        [pOutputId];
}

void TrackNode::BakeConnectionDeltas()
{
    ScriptRuntime::Ref<TrackBase> piece(trackInstance);
    const int32_t inCount = piece->inputConnections->get_Count();
    const int32_t outCount = piece->outputConnections->get_Count();
    const bool isStatic = ScriptRuntime::As<StaticTrack>(reinterpret_cast<System::Object*>(piece.Get())) != nullptr;
    connectionLengths = FloatTable::New(inCount);
    connectionDeltaRotations = RotationTable::New(inCount);
    connectionDeltaPositions = PositionTable::New(inCount);
    for (int32_t i = 0; i < inCount; ++i)
    {
        auto* lengths = ScriptRuntime::ArrayOf<float>::New(outCount);
        auto* rotations = ScriptRuntime::ArrayOf<Quaternion>::New(outCount);
        auto* positions = ScriptRuntime::ArrayOf<Vector3>::New(outCount);
        (*connectionLengths)[i] = lengths;
        (*connectionDeltaRotations)[i] = rotations;
        (*connectionDeltaPositions)[i] = positions;
        for (int32_t j = 0; j < outCount; ++j)
        {
            Vector3 inPos;
            Quaternion inRot;
            piece->GetConnectionPosRot(TrackConnectionDirection::Input, i, inPos, inRot);
            Vector3 outPos;
            Quaternion outRot;
            piece->GetConnectionPosRot(TrackConnectionDirection::Output, j, outPos, outRot);
            (*rotations)[j] = Quaternion::Inverse(inRot) * outRot;
            (*positions)[j] = outPos - inPos;
            if (isStatic)
                (*lengths)[j] = (outPos - inPos).get_magnitude();
        }
    }
    // The bent pieces' path length comes with their own Part.
    if (!isStatic)
        ScriptRuntime::Throw(ScriptRuntime::New<System::NotImplementedException>());
}

float TrackNode::GetApproxLength()
{
    if (isDynamicTrack)
        ScriptRuntime::Throw(ScriptRuntime::New<System::NotImplementedException>());
    return ScriptRuntime::Ref<TrackBase>(trackInstance)->get_localBounds().get_size().z;
}

}

SCRIPT_DEFINE_CLASS(Game::TrackNode, OrrinEngine::ScriptBehaviour, "", "TrackNode", Game::GetScriptImage)
{
    using Self = Game::TrackNode;
    builder.Constant("kLayerIdMax", Self::kLayerIdMax);
    SCRIPT_FIELD(parentBuilder);
    SCRIPT_FIELD(parentPool);
    SCRIPT_FIELD(parentNode);
    SCRIPT_FIELD(childNodes);
    SCRIPT_FIELD(trackInstance);
    SCRIPT_FIELD(speed);
    SCRIPT_FIELD(connectionLengths);
    SCRIPT_FIELD(connectionDeltaRotations);
    SCRIPT_FIELD(connectionDeltaPositions);
    SCRIPT_FIELD(_themeContext, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(isDynamicTrack);
    SCRIPT_METHOD(Initialise);
    SCRIPT_METHOD(OnTrackTakenFromPool);
    SCRIPT_METHOD(OnTrackReturnToToPool);
    SCRIPT_METHOD(get_themeContext);
    SCRIPT_METHOD(set_themeContext);
    SCRIPT_METHOD(get_trackPrefabPath);
    SCRIPT_METHOD(ConnectChild);
    SCRIPT_METHOD(DisconnectChild);
    SCRIPT_METHOD(Disconnect);
    SCRIPT_METHOD(FinaliseNodeMovement);
    SCRIPT_METHOD(GetOutputIdOfChild);
    SCRIPT_METHOD(GetAnyChildNode);
    SCRIPT_METHOD(GetConnectionLength);
    SCRIPT_METHOD(BakeConnectionDeltas);
    SCRIPT_METHOD(GetApproxLength);
}
