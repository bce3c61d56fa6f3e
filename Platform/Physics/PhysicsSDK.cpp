/*
 * Holds the single SDK object that owns the scenes and the parameters they share. Create accepts
 * one SDK at a time and fills in the default parameters; SetParameter stores a new value and
 * pushes the set to the scenes through ApplyTo, which also prepares a new scene. Meshes and height
 * fields are passed straight on to their own functions and are not listed here, so Release does
 * not free them.
 */
#include "Platform/Physics/PhysicsKitPrivate.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace PhysicsKitDetail;

namespace
{
class SDKImpl : public PhysicsSDK
{
public:
    // What a scene takes from its SDK, at its making and at every change.
    void ApplyTo(SceneImpl& scene) const;

    PhysicsAllocator* allocator = nullptr;
    PhysicsErrorStream* stream = nullptr;
    PhysicsSDKDesc desc;
    float parameters[kPhysicsParamCount] = {};
    std::vector<SceneImpl*> scenes;
};

SDKImpl* s_SDK = nullptr;

SDKImpl& Impl(PhysicsSDK& sdk)
{
    return static_cast<SDKImpl&>(sdk);
}

const SDKImpl& Impl(const PhysicsSDK& sdk)
{
    return static_cast<const SDKImpl&>(sdk);
}

bool IsKnownParameter(int parameter)
{
    switch (parameter)
    {
    case kPhysicsParamSkinWidth:
    case kPhysicsParamSleepLinearVelocitySquared:
    case kPhysicsParamSleepAngularVelocitySquared:
    case kPhysicsParamBounceThreshold:
    case kPhysicsParamMaxAngularVelocity:
    case kPhysicsParamContinuousCollision:
    case kPhysicsParamContinuousEpsilon:
    case kPhysicsParamImprovedSpringSolver:
        return true;
    default:
        return false;
    }
}

// Takes the stream as an argument since Create can fail before the global error stream is set.
void Refuse(PhysicsErrorStream* stream, const std::string& message)
{
    if (stream != nullptr)
        stream->ReportError(0, message.c_str(), __FILE__, __LINE__);
}
} // namespace

bool PhysicsSDKDesc::IsValid() const
{
    // A power of two has one bit set, so taking away 1 clears it: 64 & 63 is 0, while 96 & 95 is
    // 64 and fails. Zero would pass the second test and is ruled out first.
    return acceleratorPageSize != 0 && (acceleratorPageSize & (acceleratorPageSize - 1)) == 0;
}

bool PhysicsSceneDesc::IsValid() const
{
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y) || !std::isfinite(gravity.z))
        return false;
    return timeStepMethod != kPhysicsTimeStepFixed || (std::isfinite(maxTimestep) && maxTimestep > 0 && maxIterations > 0);
}

void SDKImpl::ApplyTo(SceneImpl& scene) const
{
    scene.SetSkinWidth(parameters[kPhysicsParamSkinWidth]);
    // The parameters hold squares and the scene wants speeds: 0.0225 becomes 0.15. SetParameter
    // refuses negative values for these two, which keeps the roots real.
    scene.SetSleepVelocities(std::sqrt(parameters[kPhysicsParamSleepLinearVelocitySquared]),
                             std::sqrt(parameters[kPhysicsParamSleepAngularVelocitySquared]));
    // The default parameter is a negative speed and the scene's threshold a positive one, so -2
    // becomes 2.
    scene.SetBounceThreshold(-parameters[kPhysicsParamBounceThreshold]);
    scene.SetMaxAngularVelocity(parameters[kPhysicsParamMaxAngularVelocity]);
    scene.SetContinuousAllowed(parameters[kPhysicsParamContinuousCollision] != 0);
}

PhysicsSDK* PhysicsSDK::Create(uint32_t version, PhysicsAllocator* allocator, PhysicsErrorStream* stream,
                               const PhysicsSDKDesc& desc)
{
    // The upper 16 bits alone have to agree: 0x20001 and 0x20009 both give 2 and match.
    if ((version >> 16) != (kPhysicsKitVersion >> 16))
    {
        Refuse(stream, "The physics kit is another version than the one asked for");
        return nullptr;
    }
    if (!desc.IsValid())
    {
        Refuse(stream, "The physics SDK descriptor is invalid");
        return nullptr;
    }
    if (s_SDK != nullptr)
    {
        Refuse(stream, "A physics SDK exists already");
        return nullptr;
    }
    // Set before the SDK and its scenes exist, so that their Bullet memory comes from it from the
    // start. Without an allocator the current one stays.
    if (allocator != nullptr)
        SetPhysicsKitAllocator(allocator);
    SetPhysicsErrorStream(stream);
    s_SDK = new SDKImpl;
    s_SDK->allocator = allocator;
    s_SDK->stream = stream;
    s_SDK->desc = desc;
    // The kit's defaults: what a scene holds when nothing sets it.
    float* p = s_SDK->parameters;
    p[kPhysicsParamSkinWidth] = 0.01f;
    p[kPhysicsParamSleepLinearVelocitySquared] = 0.15f * 0.15f;
    p[kPhysicsParamSleepAngularVelocitySquared] = 0.14f * 0.14f;
    p[kPhysicsParamBounceThreshold] = -2.0f;
    p[kPhysicsParamMaxAngularVelocity] = 7.0f;
    p[kPhysicsParamContinuousEpsilon] = 0.01f;
    p[kPhysicsParamImprovedSpringSolver] = 1.0f;
    return s_SDK;
}

void PhysicsSDK::Release()
{
    SDKImpl* sdk = &Impl(*this);
    // Scenes go before the error stream is taken away, so an error reported while they are torn
    // down would still arrive.
    for (SceneImpl* scene : sdk->scenes)
        delete scene;
    if (s_SDK == sdk)
        s_SDK = nullptr;
    SetPhysicsErrorStream(nullptr);
    delete sdk;
}

bool PhysicsSDK::SetParameter(int parameter, float value)
{
    SDKImpl& sdk = Impl(*this);
    if (!IsKnownParameter(parameter) || !std::isfinite(value))
        return false;
    const bool mayBeNegative = parameter == kPhysicsParamBounceThreshold;
    if (value < 0 && !mayBeNegative)
        return false;
    sdk.parameters[parameter] = value;
    // ApplyTo sends its whole set again, so a value set directly on a scene, such as its skin
    // width, is overwritten by a change to some other parameter.
    for (SceneImpl* scene : sdk.scenes)
        sdk.ApplyTo(*scene);
    return true;
}

float PhysicsSDK::GetParameter(int parameter) const
{
    return IsKnownParameter(parameter) ? Impl(*this).parameters[parameter] : 0.0f;
}

PhysicsScene* PhysicsSDK::CreateScene(const PhysicsSceneDesc& desc)
{
    SDKImpl& sdk = Impl(*this);
    if (!desc.IsValid())
    {
        ReportKitError("The physics scene descriptor is invalid");
        return nullptr;
    }
    auto* scene = new SceneImpl();
    sdk.ApplyTo(*scene);
    scene->SetGravity(desc.gravity);
    scene->SetTiming(desc.maxTimestep, desc.maxIterations, desc.timeStepMethod);
    sdk.scenes.push_back(scene);
    return scene;
}

void PhysicsSDK::ReleaseScene(PhysicsScene& scene)
{
    SDKImpl& sdk = Impl(*this);
    auto* impl = &PhysicsKitDetail::Impl(scene);
    auto found = std::find(sdk.scenes.begin(), sdk.scenes.end(), impl);
    // A scene that is not in this SDK's list is left undeleted.
    if (found == sdk.scenes.end())
        return;
    sdk.scenes.erase(found);
    delete impl;
}

int PhysicsSDK::GetSceneCount() const
{
    return int(Impl(*this).scenes.size());
}

PhysicsTriangleMesh* PhysicsSDK::CreateTriangleMesh(PhysicsStream& stream)
{
    return CreatePhysicsTriangleMesh(stream);
}

PhysicsConvexMesh* PhysicsSDK::CreateConvexMesh(PhysicsStream& stream)
{
    return CreatePhysicsConvexMesh(stream);
}

void PhysicsSDK::ReleaseTriangleMesh(PhysicsTriangleMesh& mesh)
{
    ReleasePhysicsTriangleMesh(&mesh);
}

void PhysicsSDK::ReleaseConvexMesh(PhysicsConvexMesh& mesh)
{
    ReleasePhysicsConvexMesh(&mesh);
}

PhysicsHeightField* PhysicsSDK::CreateHeightField(const PhysicsHeightFieldDesc& desc)
{
    return CreatePhysicsHeightField(desc);
}

void PhysicsSDK::ReleaseHeightField(PhysicsHeightField& field)
{
    ReleasePhysicsHeightField(&field);
}

bool InitPhysicsCooking(PhysicsAllocator* allocator, PhysicsErrorStream* stream)
{
    if (s_SDK == nullptr)
        return false;
    // Null means no preference; a given allocator or stream must be the one the SDK was created
    // with. Nothing is set up here.
    return (allocator == nullptr || allocator == s_SDK->allocator) && (stream == nullptr || stream == s_SDK->stream);
}
