/*
 * Runs the kit's simulation for the engine and keeps its SDK and scenes as file-wide state. Class
 * initialisation creates them, then the manager object applies its settings and attaches reports
 * that fill its queues. A fixed step simulates, writes the body poses to the transforms and sends
 * the queued trigger, contact and joint messages. In between, interpolation moves the transforms
 * to smoothed poses and a restore step puts the simulated ones back. After an unload that leaves
 * the main scene empty, that scene is rebuilt. The SDK and scenes can be null, so the frame steps
 * check first.
 */
#include "Runtime/Physics/PhysicsManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Platform/Physics/PhysicsCloth.h"
#include "Platform/Physics/PhysicsJoint.h"
#include "Platform/Physics/PhysicsKit.h"
#include "Platform/System/PlatformThread.h"
#include "Runtime/Core/EngineMessages.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/CallbackArray.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Math/QuaternionMath.h"
#include "Runtime/Physics/CharacterController.h"
#include "Runtime/Physics/ClothInterface.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/Joint.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/PhysicsInterfaces.h"
#include "Runtime/Physics/PhysicsKitAllocator.h"
#include "Runtime/Physics/PhysicsReports.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Serialize/FieldNameConversion.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/Logging.h"

IMPLEMENT_OBJECT_CLASS(PhysicsManager)

namespace
{
const Vector3f kDefaultGravity(0, -9.81f, 0);
constexpr int kDefaultSolverIterations = 6;
constexpr float kDefaultSkinWidth = 0.01f;
// What the settings the kit keeps are written as when there is no kit to read them from.
constexpr float kDefaultBounceThreshold = 2.0f;
constexpr float kDefaultSleepVelocity = 0.15f;
constexpr float kDefaultSleepAngularVelocity = 0.14f;
constexpr float kDefaultMaxAngularVelocity = 7.0f;

// Null before class initialisation, after the clean-up and when the kit could not be created.
// Scenes come from the SDK and are released before it, so code that has found a scene uses the SDK
// without another check.
PhysicsSDK* s_SDK = nullptr;
PhysicsScene* s_MainScene = nullptr;
PhysicsScene* s_InactiveScene = nullptr;
// The skinned cloths' scenes; an empty slot is null.
std::vector<PhysicsScene*> s_ClothScenes;
// False while DoInterpolate moves transforms to smoothed poses, so that rigid bodies can tell
// those moves from real ones through the getter.
bool s_RigidbodyTransformMessages = true;

// The manager whose queues the main scene's reports fill.
PhysicsManager* s_CallbacksOwner = nullptr;
ErrorStream s_ErrorStream;
// Never destroyed: the kit may still free blocks through it while the process exits.
PhysicsKitAllocator* const s_KitAllocator = new PhysicsKitAllocator;

// The rigid-body scenes' descriptor; the cloth scenes leave the two tuning values at zero.
PhysicsSceneDesc MakeSceneDesc(bool tuning)
{
    PhysicsSceneDesc desc;
    desc.maxTimestep = 1.0f / 60.0f;
    desc.maxIterations = 8;
    desc.flags = 64;
    desc.simulationThreadPriority = 2;
    desc.workerThreadPriority = 2;
    desc.backgroundThreadPriority = 2;
    desc.subdivisionLevel = 5;
    desc.staticStructure = 4;
    desc.dynamicStructure = 0;
    desc.dynamicTreeRebuildRateHint = 100;
    desc.tuningValue = tuning ? -0.2f : 0.0f;
    desc.tuningCount = tuning ? 32 : 0;
    return desc;
}

// One step of exactly the elapsed time: the player loop's fixed step is the only stepping.
void SetSingleStepTiming(PhysicsScene& scene)
{
    // A starting value: AwakeFromLoad gives the main scene the manager's own gravity.
    scene.SetGravity({kDefaultGravity.x, kDefaultGravity.y, kDefaultGravity.z});
    scene.SetTiming(1.0f, 8, kPhysicsTimeStepVariable);
}

// Materials 1 and 2 of every scene the manager makes for rigid bodies, after the default one.
void AddFrictionlessMaterials(PhysicsScene& scene)
{
    PhysicsMaterialDesc frictionless;
    scene.CreateMaterial(frictionless);
    frictionless.flags = kPhysicsMaterialDisableFriction;
    scene.CreateMaterial(frictionless);
}

PhysicsScene* CreateMainScene()
{
    PhysicsScene* scene = s_SDK->CreateScene(MakeSceneDesc(true));
    if (scene == nullptr)
        return nullptr;
    SetSingleStepTiming(*scene);
    // Group 0 reports nothing, 1 the start and end of touch, 2 also touching.
    const uint32_t table[3] = {0, kPhysicsStartTouch | kPhysicsEndTouch,
                               kPhysicsStartTouch | kPhysicsEndTouch | kPhysicsTouch};
    // A pair reports what either of its groups asks for. Groups 0 and 2 together give 0 | (start,
    // end, touch), so all three are reported, while a pair of group 0 actors reports nothing.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            scene->SetActorGroupPairFlags(i, j, table[i] | table[j]);
    // Holds until ApplyLayerCollisionMatrix runs, which sets every pair of the 32 groups from the
    // manager's matrix, this one included.
    scene->SetGroupCollisionFlag(3, 3, false);
    AddFrictionlessMaterials(*scene);
    return scene;
}

// Keeps an inactive scene that already exists but overwrites the main scene and the cloth slots,
// so the caller must have released those first.
void CreateScenes()
{
    if (s_SDK == nullptr)
        return;
    // Never stepped: it only keeps the actors of inactive bodies, so the descriptor is all it needs.
    if (s_InactiveScene == nullptr)
    {
        s_InactiveScene = s_SDK->CreateScene(MakeSceneDesc(true));
        if (s_InactiveScene != nullptr)
            AddFrictionlessMaterials(*s_InactiveScene);
    }
    s_MainScene = CreateMainScene();
    const int cores = PlatformProcessorCount();
    // One core gives 1 slot, four cores give 16, and eight or more give the limit of 32. The slots
    // start null, and GetLeastLoadedClothScene creates their scenes when they are needed.
    s_ClothScenes.assign(cores < 2 ? 1 : std::min(4 * cores, 32), nullptr);
}

// The kit releases a scene's cloths with it; their owners must not touch them afterwards.
void ForgetClothsOf(PhysicsScene& scene)
{
    ICloth* cloth = GetClothInterface();
    if (cloth == nullptr)
        return;
    // The kit cloth's user data is its owner. A cloth without one has nobody to tell.
    for (int i = 0; i < scene.GetClothCount(); ++i)
        if (void* owner = scene.GetCloth(i)->GetUserData())
            cloth->ForgetKitCloth(owner);
}

void ReleaseClothScenes()
{
    // The slots stay in the pool as null, so the vector keeps its size and a scene can be created
    // in them again. The owners are told before the scene goes, as its cloths can no longer be
    // listed afterwards.
    for (PhysicsScene*& scene : s_ClothScenes)
    {
        if (scene == nullptr)
            continue;
        ForgetClothsOf(*scene);
        s_SDK->ReleaseScene(*scene);
        scene = nullptr;
    }
}

// The object must be a component, as the cast is unchecked. A null component, or one without a
// game object, gets no message.
void SendToGameObjectOf(Object* component, const EngineMessage& message, MessagePayload payload)
{
    if (component == nullptr)
        return;
    if (Orrin::GameObject* go = static_cast<Orrin::Component*>(component)->GetGameObjectPtr())
        go->SendEngineMessage(message, payload);
}

Orrin::GameObject* GameObjectOf(Object* component)
{
    return component != nullptr ? static_cast<Orrin::Component*>(component)->GetGameObjectPtr() : nullptr;
}

// Picks who speaks for a collider in messages: the body it is attached to, or the collider itself
// when it has none. The collider must not be null.
Object* BodyOrCollider(Collider* collider)
{
    Rigidbody* body = collider->GetAttachedRigidbody();
    return body != nullptr ? static_cast<Object*>(body) : static_cast<Object*>(collider);
}

} // namespace

PhysicsSDK* GetPhysicsSDK()
{
    return s_SDK;
}

PhysicsScene* GetMainScene()
{
    return s_MainScene;
}

PhysicsScene* GetInactiveScene()
{
    return s_InactiveScene;
}

PhysicsManager* GetPhysicsManagerPtr()
{
    return static_cast<PhysicsManager*>(GetManagerPointerFromSlot(kPhysicsManagerSlot));
}

// Dereferences the slot without a check, so use it where the manager is known to exist and the
// pointer version elsewhere.
PhysicsManager& GetPhysicsManager()
{
    return *GetPhysicsManagerPtr();
}

bool PhysicsManager::GetRigidbodyTransformMessagesEnabled()
{
    return s_RigidbodyTransformMessages;
}

// The layer matrix holds 32 rows of 32 bits, where bit j of row i lets layers i and j collide. All
// bits start set, so every layer meets every other.
PhysicsManager::PhysicsManager(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode),
      m_Gravity(kDefaultGravity),
      m_RaycastsHitTriggers(true),
      m_ColliderTransformMessagesEnabled(true),
      m_CachedDefaultMaterial(nullptr),
      m_SolverIterationCount(kDefaultSolverIterations),
      m_SmoothedClothTime(0),
      m_ClothJobGroup(-1),
      m_LayerCollisionMatrix(32, 0xFFFFFFFFu)
{
    // These parameters belong to the SDK, not to one scene, so they survive a rebuild of the main
    // scene.
    if (s_SDK != nullptr)
    {
        s_SDK->SetParameter(kPhysicsParamSkinWidth, kDefaultSkinWidth);
        s_SDK->SetParameter(kPhysicsParamContinuousCollision, 1.0f);
        s_SDK->SetParameter(kPhysicsParamContinuousEpsilon, 0.01f);
        ApplyDefaultMaterial();
        InstallSceneCallbacks();
    }
}

// Another manager may have attached its own reports since, and those must stay, hence the check of
// the owner.
PhysicsManager::~PhysicsManager()
{
    // The reports would otherwise write into the queues of a manager that is gone.
    if (s_CallbacksOwner == this)
        ReleaseSceneCallbacks();
}

// The interfaces are installed before the SDK is created, so their slots are filled even when the
// kit fails to load. In that case the SDK and the scenes stay null.
void PhysicsManager::InitializeClass()
{
    // Lets data saved under the misspelt field name load into the name that Transfer uses.
    RegisterFieldNameConversion("PhysicsManager", "m_BounceTreshold", "m_BounceThreshold");
    InstallPhysicsInterfaces();
    // Before the first kit object: every block must go back to the allocator it came from.
    PhysicsSDKDesc desc;
    desc.acceleratorPageSize = 65536;
    desc.acceleratorPageMax = 256;
    desc.acceleratorConvexMax = 2048;
    desc.cookingThreadMask = 0;
    desc.flags = kPhysicsSDKNoAccelerator;
    desc.acceleratorHeapMegabytes = 128;
    desc.meshCacheBytes = 0xFFFFFFFFu;
    s_SDK = PhysicsSDK::Create(kPhysicsKitVersion, s_KitAllocator, &s_ErrorStream, desc);
    if (s_SDK == nullptr)
    {
        ErrorString("Couldn't load physics");
    }
    else
    {
        if (!InitPhysicsCooking(nullptr, &s_ErrorStream))
            ErrorString("Couldn't load physics ");
        s_SDK->SetParameter(kPhysicsParamImprovedSpringSolver, 0.0f);
        // CleanupClass goes the other way round: the controller manager goes before the main scene
        // it was created after.
        CreateScenes();
        CreateControllerManager();
    }
    // Registered with or without a kit; the callback returns at once when there is no main scene.
    GetGlobalCallbacks()[kCallbackAfterObjectsUnloaded].Register(&PhysicsManager::ResetScenesAfterUnload);
}

// Takes things down from the outside in. The unload callback goes first so that it cannot rebuild
// scenes meanwhile, then the interfaces, the cloth scenes, the main and inactive scenes and at
// last the SDK that made them.
void PhysicsManager::CleanupClass()
{
    GetGlobalCallbacks()[kCallbackAfterObjectsUnloaded].Unregister(&PhysicsManager::ResetScenesAfterUnload);
    RemovePhysicsInterfaces();
    ReleaseClothScenes();
    s_ClothScenes.clear();
    if (s_MainScene != nullptr)
    {
        DestroyControllerManager();
        ForgetClothsOf(*s_MainScene);
        std::vector<Object*> materials;
        Object::CollectObjectsOfClass(PhysicMaterial::kClassID, &materials, false);
        // Material objects can outlive the scene. Index -1 with no ownership keeps them from
        // naming a kit material that went with it.
        for (Object* m : materials)
            static_cast<PhysicMaterial*>(m)->SetKitMaterial(-1, false);
        // Must come before the scene is released, because the report objects are found by asking
        // the scene for them.
        ReleaseSceneCallbacks();
        s_SDK->ReleaseScene(*s_MainScene);
        s_MainScene = nullptr;
    }
    if (s_InactiveScene != nullptr)
    {
        s_SDK->ReleaseScene(*s_InactiveScene);
        s_InactiveScene = nullptr;
    }
    if (s_SDK != nullptr)
    {
        s_SDK->Release();
        s_SDK = nullptr;
    }
}

// The scene holds the sole pointers to the three reports, so they are read back from it. They are
// detached before being deleted, so that the scene never points at a dead report.
void PhysicsManager::ReleaseSceneCallbacks()
{
    s_CallbacksOwner = nullptr;
    if (s_MainScene == nullptr)
        return;
    PhysicsTriggerReport* trigger = s_MainScene->GetTriggerReport();
    PhysicsContactReport* contact = s_MainScene->GetContactReport();
    PhysicsUserNotify* notify = s_MainScene->GetUserNotify();
    s_MainScene->SetTriggerReport(nullptr);
    s_MainScene->SetContactReport(nullptr);
    s_MainScene->SetUserNotify(nullptr);
    delete trigger;
    delete contact;
    delete notify;
}

// Releases the previous reports first, whichever manager attached them, so the latest caller
// becomes the owner. Each report is given one of this manager's queues to fill.
void PhysicsManager::InstallSceneCallbacks()
{
    ReleaseSceneCallbacks();
    if (s_MainScene == nullptr)
        return;
    s_MainScene->SetTriggerReport(new TriggerMessage(m_TriggerQueue));
    s_MainScene->SetContactReport(new ContactMessage(m_ContactQueue));
    s_MainScene->SetUserNotify(new BrokenJointMessage(m_JointBreakQueue));
    s_CallbacksOwner = this;
}

// The bounce, sleep, angular speed and penetration settings have no field in the manager: they are
// read from the SDK into locals, transferred and, when reading, written back. A value missing from
// the data thus leaves the SDK's current one in place.
template <class TransferFunction>
void PhysicsManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Gravity, "m_Gravity");
    transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial");
    // A remap pass is about references and not about these numbers, so the kit is left out of it
    // and the fallback values go through.
    PhysicsSDK* sdk = transfer.IsRemapPPtrTransfer() ? nullptr : s_SDK;
    // The kit keeps this threshold negative: a setting of 2 is stored there as -2.
    float bounce = sdk != nullptr ? -sdk->GetParameter(kPhysicsParamBounceThreshold) : kDefaultBounceThreshold;
    // The kit keeps the sleep velocities squared, so 0.15 is stored as 0.0225 and the root is
    // taken on the way out.
    float sleep = sdk != nullptr ? std::sqrt(sdk->GetParameter(kPhysicsParamSleepLinearVelocitySquared))
                                 : kDefaultSleepVelocity;
    float sleepAngular = sdk != nullptr ? std::sqrt(sdk->GetParameter(kPhysicsParamSleepAngularVelocitySquared))
                                        : kDefaultSleepAngularVelocity;
    float maxAngular = sdk != nullptr ? sdk->GetParameter(kPhysicsParamMaxAngularVelocity) : kDefaultMaxAngularVelocity;
    float penetration = sdk != nullptr ? sdk->GetParameter(kPhysicsParamSkinWidth) : 1.0f;
    transfer.Transfer(bounce, "m_BounceThreshold");
    transfer.Transfer(sleep, "m_SleepVelocity");
    transfer.Transfer(sleepAngular, "m_SleepAngularVelocity");
    transfer.Transfer(maxAngular, "m_MaxAngularVelocity");
    transfer.Transfer(penetration, "m_MinPenetrationForPenalty");
    // Goes through a local so that the value read can be limited before it reaches the member: 0
    // becomes 1 and 250 becomes 100.
    int iterations = m_SolverIterationCount;
    transfer.Transfer(iterations, "m_SolverIterationCount");
    transfer.Transfer(m_RaycastsHitTriggers, "m_RaycastsHitTriggers");
    // The bool before this takes a single byte, so the stream is padded before the matrix.
    transfer.Align();
    transfer.Transfer(m_LayerCollisionMatrix, "m_LayerCollisionMatrix");
    if (transfer.IsReading() && !transfer.IsRemapPPtrTransfer())
    {
        // Brings the matrix to 32 rows whatever the data held: missing rows let everything collide
        // and extra rows are cut. The code that indexes it by layer relies on this.
        m_LayerCollisionMatrix.resize(32, 0xFFFFFFFFu);
        if (sdk != nullptr)
        {
            sdk->SetParameter(kPhysicsParamBounceThreshold, -bounce);
            sdk->SetParameter(kPhysicsParamSleepLinearVelocitySquared, sleep * sleep);
            sdk->SetParameter(kPhysicsParamSleepAngularVelocitySquared, sleepAngular * sleepAngular);
            sdk->SetParameter(kPhysicsParamMaxAngularVelocity, maxAngular);
            sdk->SetParameter(kPhysicsParamSkinWidth, penetration);
            m_SolverIterationCount = std::clamp(iterations, 1, 100);
            if (s_MainScene != nullptr)
                s_MainScene->SetSolverIterationCount(m_SolverIterationCount);
        }
    }
}

IMPLEMENT_TRANSFER_FUNCTIONS(PhysicsManager)

void PhysicsManager::Reset()
{
    Super::Reset();
    // Without a main scene the fields below keep their values.
    if (s_MainScene == nullptr)
        return;
    // Gravity and the matrix change in the fields alone and reach the scene at the next
    // AwakeFromLoad, while the skin width goes straight to the SDK.
    m_Gravity = kDefaultGravity;
    m_LayerCollisionMatrix.assign(32, 0xFFFFFFFFu);
    m_SolverIterationCount = kDefaultSolverIterations;
    s_SDK->SetParameter(kPhysicsParamSkinWidth, kDefaultSkinWidth);
}

// Pushes the loaded fields into the main scene. ResetScenesAfterUnload calls it as well, since a
// new scene knows none of them.
void PhysicsManager::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if (s_MainScene == nullptr)
        return;
    s_MainScene->SetGravity({m_Gravity.x, m_Gravity.y, m_Gravity.z});
    ApplyLayerCollisionMatrix();
    if (GetPhysicsManagerPtr() != nullptr)
        ApplyDefaultMaterial();
    InstallSceneCallbacks();
}

void PhysicsManager::SetGravity(const Vector3f& gravity)
{
    // Kept even when there is no scene, so that AwakeFromLoad can hand it to the next one.
    m_Gravity = gravity;
    if (s_MainScene != nullptr)
        s_MainScene->SetGravity({gravity.x, gravity.y, gravity.z});
}

void PhysicsManager::SetDefaultMaterial(int materialInstanceID)
{
    m_DefaultMaterial.SetInstanceID(materialInstanceID);
    ApplyDefaultMaterial();
}

// Reads each pair once, from the row of the lower layer: layers 3 and 5 are decided by bit 5 of
// row 3, and bit 3 of row 5 is not looked at. IgnoreLayerCollision therefore writes both bits.
void PhysicsManager::ApplyLayerCollisionMatrix()
{
    if (s_MainScene == nullptr)
        return;
    for (int i = 0; i < 32; ++i)
        for (int j = i; j < 32; ++j)
            s_MainScene->SetGroupCollisionFlag(i, j, (m_LayerCollisionMatrix[i] >> j) & 1u);
}

// Caches the material object, or null if none is set, and then fills the scene's material 0, the
// default one.
void PhysicsManager::ApplyDefaultMaterial()
{
    m_CachedDefaultMaterial = m_DefaultMaterial.Get();
    if (s_MainScene == nullptr)
        return;
    if (m_CachedDefaultMaterial != nullptr)
    {
        m_CachedDefaultMaterial->CopyMaterialToDefault();
        return;
    }
    // With no material set, the default gets friction 0.6 both moving and at rest, and the
    // descriptor's own defaults for the rest.
    PhysicsMaterialDesc desc;
    desc.dynamicFriction = 0.6f;
    desc.staticFriction = 0.6f;
    s_MainScene->LoadMaterial(0, desc);
}

// The pair is recorded in the scene by kit shape, so both colliders must have one at this moment.
// The manager keeps no note of it.
void PhysicsManager::IgnoreCollision(Collider& a, Collider& b, bool ignore)
{
    if (a.GetShape() == nullptr || b.GetShape() == nullptr || s_MainScene == nullptr)
    {
        ErrorString("Ignore collision failed. Both colliders need to be activated when calling this IgnoreCollision");
        return;
    }
    s_MainScene->SetShapePairIgnored(*a.GetShape(), *b.GetShape(), ignore);
}

// Layers are checked first, as they serve both as row index and as shift count. Ignoring 8 and 3
// clears bit 3 of row 8 and bit 8 of row 3, which keeps the matrix symmetric. The matrix changes
// even without a scene, for the next one to take over.
void PhysicsManager::IgnoreLayerCollision(int layer1, int layer2, bool ignore)
{
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31)
    {
        ErrorString("layer numbers must be between 0 and 31");
        return;
    }
    if (s_MainScene != nullptr)
        s_MainScene->SetGroupCollisionFlag(layer1, layer2, !ignore);
    if (ignore)
    {
        m_LayerCollisionMatrix[layer1] &= ~(1u << layer2);
        m_LayerCollisionMatrix[layer2] &= ~(1u << layer1);
    }
    else
    {
        m_LayerCollisionMatrix[layer1] |= 1u << layer2;
        m_LayerCollisionMatrix[layer2] |= 1u << layer1;
    }
}

// The depth decides the order in which WriteBack visits the bodies. Bodies at or beyond the limit
// share one list, where they keep the order of adding, and a negative depth counts as 0. A node
// already in another list is moved.
void PhysicsManager::AddRigidbodyToDepthList(int depth, PhysicsListNode<Rigidbody>& node)
{
    if (depth >= kMaxDepth)
    {
        ErrorString("Too deep hierarchy to perform rigidbody ordering. Nested rigidbodies might look strange");
        depth = kMaxDepth;
    }
    m_DepthLists[depth < 0 ? 0 : depth].push_back(node);
}

// Takes back what DoInterpolate did, so that the transforms hold the simulated poses again.
// Sleeping bodies are passed over here as they are there.
void PhysicsManager::RestoreInterpolatedPoses()
{
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (manager == nullptr || s_MainScene == nullptr)
        return;
    manager->m_Interpolated.ForEach([](InterpolationEntry& entry) {
        Rigidbody& body = *entry.body;
        if (body.IsSleeping())
            return;
        body.GetGameObject().GetTransformComponent()->SetPositionAndRotation(body.GetPosition(), body.GetRotation());
    });
}

void PhysicsManager::FixedStep()
{
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (manager != nullptr && s_MainScene != nullptr)
        manager->DoFixedStep();
}

void PhysicsManager::DoFixedStep()
{
    // Has to run before the simulation: this pose is the start of the next blend. Clearing the
    // skip mark lets every entry be smoothed again after this step.
    m_Interpolated.ForEach([](InterpolationEntry& entry) {
        entry.skip = 0;
        if (entry.body->GetInterpolation() == Rigidbody::kInterpolate)
        {
            entry.previousPosition = entry.body->GetPosition();
            entry.previousRotation = entry.body->GetRotation();
        }
    });
    // This scene is never simulated, so its caches are flushed by hand once a step.
    if (s_InactiveScene != nullptr)
        s_InactiveScene->FlushCaches();
    TimeManager* time = GetTimeManager();
    s_MainScene->Simulate(time != nullptr ? time->GetFixedDeltaTime() : TimeManager::kDefaultFixedTimestep);
    // The poses written back come from the kit, so the colliders need not be told of them. The
    // messages are on again before the reports go out, because scripts may then move transforms
    // themselves.
    SetColliderTransformMessagesEnabled(false);
    WriteBack();
    SetColliderTransformMessagesEnabled(true);
    ProcessRecordedReports();
}

// Goes through the lists from depth 0 upwards, so a parent body is placed before the bodies nested
// below it. The other way round, moving the parent would carry along children that were already
// placed.
void PhysicsManager::WriteBack()
{
    for (PhysicsList<Rigidbody>& list : m_DepthLists)
        list.ForEach([](Rigidbody& body) {
            // Left alone are bodies without a kit actor, sleeping ones and those whose pose comes
            // from the transform rather than from the simulation.
            if (body.GetActor() == nullptr || body.IsSleeping() || body.IsDrivenByTransform())
                return;
            Orrin::GameObject& go = body.GetGameObject();
            go.GetTransformComponent()->SetPositionAndRotation(body.GetPosition(), body.GetRotation());
            if (go.GetMessageMask() & 32)
            {
                Vector3f velocity = body.GetVelocity();
                MessagePayload payload;
                payload.type = kMessageParameterVelocityChange;
                // Points to a local, so a receiver must copy the velocity if it wants to keep it
                // after the message.
                payload.pointerValue = &velocity;
                go.SendEngineMessage(kOnDidVelocityChange, payload);
            }
        });
}

void PhysicsManager::SimulateZeroTime()
{
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (manager == nullptr || s_MainScene == nullptr)
        return;
    // A step of no length moves no time forward. What it records is delivered below, but no poses
    // are written back to the transforms.
    s_MainScene->Simulate(0);
    s_MainScene->FlushCaches();
    manager->ProcessRecordedReports();
}

void PhysicsManager::InterpolateRigidbodies()
{
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (manager != nullptr && s_MainScene != nullptr)
        manager->DoInterpolate();
}

void PhysicsManager::DoInterpolate()
{
    TimeManager* time = GetTimeManager();
    if (time == nullptr)
        return;
    SetColliderTransformMessagesEnabled(false);
    s_RigidbodyTransformMessages = false;
    // Time since the last fixed step. With a step of 0.02, a current time of 1.015 and a fixed
    // time of 1.0, t is 0.015 and f is 0.75.
    const float t = float(time->GetCurTime()) - float(time->GetFixedTime());
    float f = t / time->GetFixedDeltaTime();
    // Keeps the blend between the two known poses when the frame time lies outside the step.
    // Extrapolation uses t itself, which is not limited.
    f = f < 0 ? 0.0f : std::min(1.0f, f);
    m_Interpolated.ForEach([&](InterpolationEntry& entry) {
        Rigidbody& body = *entry.body;
        // An entry marked to be skipped stays out until the next fixed step clears the mark.
        if (entry.skip != 0 || body.IsSleeping())
            return;
        Vector3f position;
        Quaternionf rotation;
        if (body.GetInterpolation() == Rigidbody::kInterpolate)
        {
            // Blends the pose before the last step with the one after it: at f = 0.75 a quarter
            // comes from the old and three quarters from the new. What is shown thus trails the
            // simulation by up to one step.
            position = entry.previousPosition * (1 - f) + body.GetPosition() * f;
            rotation = Slerp(entry.previousRotation, body.GetRotation(), f);
        }
        else if (body.GetInterpolation() == Rigidbody::kExtrapolate)
        {
            // Runs ahead of the last pose along the current velocity: 2 units a second and t =
            // 0.015 give 0.03 units.
            position = body.GetPosition() + body.GetVelocity() * t;
            const Vector3f w = body.GetAngularVelocity();
            const float speed = Magnitude(w);
            rotation = body.GetRotation();
            // Below this speed there is no usable axis, and the division by the speed could be one
            // by zero. The rotation then stays as simulated.
            if (speed > 1e-5f)
            {
                // A quaternion holds half the angle: 2 radians a second for 0.1 seconds turn the
                // body by 0.2, so h is 0.1.
                const float h = t * speed * 0.5f;
                const Vector3f axis = w / speed * std::sin(h);
                Quaternionf q(axis.x, axis.y, axis.z, std::cos(h));
                const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
                q = length >= 1e-5f ? q * (1.0f / length) : Quaternionf(0, 0, 0, 1);
                // Multiplied from the left, since the angular velocity is given in world axes.
                rotation = q * rotation;
            }
        }
        else
        {
            return;
        }
        body.GetGameObject().GetTransformComponent()->SetPositionAndRotation(position, rotation);
    });
    s_RigidbodyTransformMessages = true;
    SetColliderTransformMessagesEnabled(true);
}

// Sends what the reports queued during the simulation, when the kit is no longer in the middle of
// a step. Immediate destruction is barred meanwhile, because trigger and contact records hold bare
// pointers that must outlast the scripts called here.
void PhysicsManager::ProcessRecordedReports()
{
    SetDisallowDestroyImmediate(1);
    std::vector<TriggerRecord> triggers;
    // Swapping empties the member queue, so anything recorded while scripts run waits for the next
    // call and does not disturb the loop. The other two queues are handled alike.
    triggers.swap(m_TriggerQueue);
    for (const TriggerRecord& r : triggers)
    {
        const EngineMessage& message = r.status == 2 ? kOnTriggerExit : r.status == 1 ? kOnTriggerEnter : kOnTriggerStay;
        // Up to four messages go out, each to a different role. For a trigger on a child of a
        // body, touched by a lone collider, there are three: to the child, to the other object and
        // to the trigger's body.
        Object* rt = BodyOrCollider(r.trigger);
        Object* ro = BodyOrCollider(r.other);
        SendToGameObjectOf(r.trigger, message, MessagePayload::ObjectOf(Collider::kClassID, r.other));
        SendToGameObjectOf(ro, message, MessagePayload::ObjectOf(Collider::kClassID, r.trigger));
        // The other collider's own object hears of it separately from its body's object when the
        // two differ and that collider is a trigger too.
        if (GameObjectOf(ro) != GameObjectOf(r.other) && r.other->GetIsTrigger())
            SendToGameObjectOf(r.other, message, MessagePayload::ObjectOf(Collider::kClassID, r.trigger));
        if (GameObjectOf(rt) != GameObjectOf(r.trigger))
            SendToGameObjectOf(rt, message, MessagePayload::ObjectOf(Collider::kClassID, r.other));
    }
    std::vector<ContactPairRecord> contacts;
    contacts.swap(m_ContactQueue);
    for (ContactPairRecord& r : contacts)
    {
        // One record can hold several events, sent in the order enter, exit, stay: events of 10,
        // which is 2 + 8, give an enter and then a stay.
        for (uint32_t bit : {2u, 4u, 8u})
        {
            if ((r.events & bit) == 0)
                continue;
            const EngineMessage& message =
                bit == 2 ? kOnCollisionEnter : bit == 4 ? kOnCollisionExit : kOnCollisionStay;
            MessagePayload payload;
            payload.type = kMessageParameterCollision;
            payload.pointerValue = &r;
            // The payload points to the record itself, so changing the side here turns the same
            // data round for the next receiver.
            r.receiverSide = 0;
            SendToGameObjectOf(r.rigidbody1 != nullptr ? static_cast<Object*>(r.rigidbody1) : r.collider1, message,
                               payload);
            r.receiverSide = 1;
            SendToGameObjectOf(r.rigidbody2 != nullptr ? static_cast<Object*>(r.rigidbody2) : r.collider2, message,
                               payload);
        }
    }
    std::vector<JointBreakRecord> breaks;
    breaks.swap(m_JointBreakQueue);
    for (const JointBreakRecord& r : breaks)
    {
        // Looked up by ID instead of by pointer, as a message sent earlier may have led to the
        // joint's destruction. A joint that is gone is passed over.
        auto* joint = static_cast<Orrin::Joint*>(Object::IDToPointer(r.jointInstanceID));
        if (joint == nullptr)
            continue;
        Orrin::GameObject* go = joint->GetGameObjectPtr();
        // An inactive object gets no message, but its broken joint is still destroyed below.
        if (go != nullptr && go->IsActiveInHierarchy())
        {
            MessagePayload payload = MessagePayload::Float(r.impulse);
            go->SendEngineMessage(kOnJointBreak, payload);
        }
        // The script may have destroyed the joint, or its game object, in the message.
        joint = static_cast<Orrin::Joint*>(Object::IDToPointer(r.jointInstanceID));
        if (joint == nullptr || joint->GetGameObjectPtr() == nullptr)
            continue;
        // The bar is lifted for this one destruction and set again before the next joint's
        // message.
        SetDisallowDestroyImmediate(0);
        DestroyObjectImmediately(joint);
        SetDisallowDestroyImmediate(1);
    }
    SetDisallowDestroyImmediate(0);
}

void PhysicsManager::ResetScenesAfterUnload()
{
    // Goes on when the main scene is empty of actors, static shapes, joints and cloths. Anything
    // left would lose its kit object with the scene.
    if (s_MainScene == nullptr || s_MainScene->GetActorCount() != 0 || s_MainScene->GetStaticShapeCount() != 0 ||
        s_MainScene->GetJointCount() != 0 || s_MainScene->GetClothCount() != 0)
        return;
    // Materials may still be loaded, and their kit copies go with the scene. Their descriptions
    // are therefore saved first, in two lists that share an index, to be created again afterwards.
    std::vector<Object*> objects;
    Object::CollectObjectsOfClass(PhysicMaterial::kClassID, &objects, true);
    std::vector<PhysicMaterial*> materials;
    std::vector<PhysicsMaterialDesc> descs;
    for (Object* o : objects)
    {
        auto* material = static_cast<PhysicMaterial*>(o);
        PhysicsMaterialDesc desc;
        // A material with its own kit copy is read back from the scene, so values changed there
        // are kept. The others are described from their own fields.
        if (material->HasKitMaterial())
            s_MainScene->SaveMaterial(material->GetMaterialIndex(), desc);
        else
            material->BuildDesc(desc);
        materials.push_back(material);
        descs.push_back(desc);
        material->SetKitMaterial(-1, false);
    }
    ReleaseSceneCallbacks();
    ReleaseClothScenes();
    s_SDK->ReleaseScene(*s_MainScene);
    s_MainScene = nullptr;
    // The settings read from data are the SDK's: the new scene takes them.
    CreateScenes();
    // If the new scene could not be made, the materials stay at index -1 and the remaining setup
    // is left out.
    if (s_MainScene == nullptr)
        return;
    for (size_t i = 0; i < materials.size(); ++i)
    {
        const int index = s_MainScene->CreateMaterial(descs[i]);
        // A material the kit refuses falls back to index 0, the scene's default, and is marked as
        // not owning it.
        if (index < 0)
        {
            ErrorString(std::string("Invalid physics material ") + materials[i]->GetName());
            materials[i]->SetKitMaterial(0, false);
        }
        else
        {
            materials[i]->SetKitMaterial(index, true);
        }
        materials[i]->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
    {
        manager->InstallSceneCallbacks();
        manager->AwakeFromLoad(kDefaultAwakeFromLoad);
        // AwakeFromLoad restores gravity, layers and default material but not the solver
        // iterations, so these are set here.
        s_MainScene->SetSolverIterationCount(manager->GetSolverIterationCount());
    }
}

// Weighs the cloth scenes by their number of particles. A scene without cloths is returned as soon
// as it is met, so new cloths spread over all the slots before they begin to share. Returns null
// when no scene exists or can be made.
PhysicsScene* PhysicsManager::GetLeastLoadedClothScene()
{
    PhysicsScene* best = nullptr;
    int bestLoad = 0;
    for (PhysicsScene*& slot : s_ClothScenes)
    {
        // Creates the slot's scene on first need. If that fails, the search goes on with the next
        // slot.
        if (slot == nullptr && s_SDK != nullptr)
        {
            slot = s_SDK->CreateScene(MakeSceneDesc(false));
            if (slot == nullptr)
                continue;
            SetSingleStepTiming(*slot);
        }
        if (slot == nullptr)
            continue;
        if (slot->GetClothCount() == 0)
            return slot;
        int load = 0;
        for (int i = 0; i < slot->GetClothCount(); ++i)
            load += slot->GetCloth(i)->GetParticleCount();
        if (load == 0)
            return slot;
        // With loads of 300, 120 and 200 the second scene wins. On a tie the earlier slot is kept.
        if (best == nullptr || load < bestLoad)
        {
            best = slot;
            bestLoad = load;
        }
    }
    return best;
}

// Counts the slots, including those whose scene has not been created yet.
int PhysicsManager::GetClothScenePoolSize()
{
    return int(s_ClothScenes.size());
}

// Hands out the pool itself and not a copy, so callers must expect null slots and must not keep
// scenes across a rebuild.
std::vector<PhysicsScene*>& PhysicsManager::GetClothScenePool()
{
    return s_ClothScenes;
}
