#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Core/GameManager.h"
#include "Runtime/Core/PPtr.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Physics/PhysicsList.h"
#include "Runtime/Physics/PhysicsRecords.h"

class Collider;
class PhysicMaterial;
class PhysicsScene;
class PhysicsSDK;
class Rigidbody;

// One interpolated rigid body: its pose before the last fixed step.
struct InterpolationEntry
{
    explicit InterpolationEntry(Rigidbody* rigidbody) : node(this), body(rigidbody) {}

    PhysicsListNode<InterpolationEntry> node;
    Vector3f previousPosition{0, 0, 0};
    Quaternionf previousRotation{0, 0, 0, 1};
    Rigidbody* body;
    // Set when made and on every teleport; cleared by the next fixed step. Set entries are not interpolated.
    int32_t skip = 1;
};

// The 3D physics settings and the per-frame physics steps: the fixed step with its write-back and reports, the
// interpolation between steps, the zero-length step of paused time, and the scene queries. The kit's scenes are
// process-wide (GetMainScene). Main thread.
class PhysicsManager : public GlobalGameManager
{
    DECLARE_OBJECT_CLASS(PhysicsManager, GlobalGameManager, 55)
    DECLARE_TRANSFER_FUNCTIONS()

    static constexpr int kMaxDepth = 63;

    PhysicsManager(MemLabelId label, ObjectCreationMode mode);
    ~PhysicsManager() override;

    static void InitializeClass();
    static void CleanupClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;

    const Vector3f& GetGravity() const { return m_Gravity; }
    void SetGravity(const Vector3f& gravity);
    bool GetRaycastsHitTriggers() const { return m_RaycastsHitTriggers; }
    void SetRaycastsHitTriggers(bool value) { m_RaycastsHitTriggers = value; }
    int GetSolverIterationCount() const { return m_SolverIterationCount; }
    const std::vector<uint32_t>& GetLayerCollisionMatrix() const { return m_LayerCollisionMatrix; }
    // The material every shape without one uses (null for the built-in values).
    PhysicMaterial* GetDefaultMaterial() const { return m_CachedDefaultMaterial; }
    void SetDefaultMaterial(int materialInstanceID);
    void ApplyDefaultMaterial();
    void ApplyLayerCollisionMatrix();

    // While off, colliders ignore their transforms' changes and awake dynamic bodies theirs.
    void SetColliderTransformMessagesEnabled(bool enabled) { m_ColliderTransformMessagesEnabled = enabled; }
    bool GetColliderTransformMessagesEnabled() const { return m_ColliderTransformMessagesEnabled; }
    // While off, rigid bodies ignore their transforms' changes altogether (interpolation writes them).
    static bool GetRigidbodyTransformMessagesEnabled();

    void IgnoreCollision(Collider& a, Collider& b, bool ignore);
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    // Parents are written back before the bodies nested in them.
    void AddRigidbodyToDepthList(int depth, PhysicsListNode<Rigidbody>& node);
    void AddInterpolationEntry(InterpolationEntry& entry) { m_Interpolated.push_back(entry.node); }

    // Queries of the main scene; the layer mask picks colliders by layer.
    bool Raycast(const Ray& ray, float distance, RaycastHit& hit, int layerMask);
    const std::vector<RaycastHit>& RaycastAll(const Ray& ray, float distance, int layerMask);
    bool CapsuleCast(const Vector3f& p1, const Vector3f& p2, float radius, const Vector3f& direction, float distance,
                     RaycastHit& hit, int layerMask);
    const std::vector<RaycastHit>& CapsuleCastAll(const Vector3f& p1, const Vector3f& p2, float radius,
                                                  const Vector3f& direction, float distance, int layerMask);
    const std::vector<Collider*>& OverlapSphere(const Vector3f& center, float radius, int layerMask);

    // The queues the scene's reports fill during a step, delivered as messages afterwards.
    std::vector<TriggerRecord>& GetTriggerQueue() { return m_TriggerQueue; }
    std::vector<ContactPairRecord>& GetContactQueue() { return m_ContactQueue; }
    std::vector<JointBreakRecord>& GetJointBreakQueue() { return m_JointBreakQueue; }
    void ProcessRecordedReports();

    // The hooks of the player loop.
    static void FixedStep();
    static void InterpolateRigidbodies();
    static void SimulateZeroTime();
    static void RestoreInterpolatedPoses();
    // Hook 7, once in a frame that renders: BeginClothSimulation, then EndClothSimulation.
    static void SimulateCloth();
    static void ResetScenesAfterUnload();
    // Takes the report receivers out of the main scene and deletes them.
    static void ReleaseSceneCallbacks();

    // The scene a new skinned cloth goes to: an empty one, else the one with the fewest particles.
    static PhysicsScene* GetLeastLoadedClothScene();
    static int GetClothScenePoolSize();
    // The pool's slots, null where empty: the cloth pass steps them and empties the slots of scenes
    // left without cloth.
    static std::vector<PhysicsScene*>& GetClothScenePool();
    // The frame time the cloth pass smooths over frames; 0 before its first frame.
    float GetSmoothedClothTime() const { return m_SmoothedClothTime; }
    void SetSmoothedClothTime(float time) { m_SmoothedClothTime = time; }

    int GetDepthListSize(int depth) { return m_DepthLists[depth].size(); }
    int GetInterpolationCount() { return m_Interpolated.size(); }

private:
    // The renderers skinned cloths drive hand over their skinned vertices, and each pool scene with cloths in it
    // steps on a worker (a pool scene left without cloth goes).
    void BeginClothSimulation();
    // Waits for the cloth jobs; the simulated vertices go back into the renderers' buffers, which are uploaded.
    void EndClothSimulation();
    void DoFixedStep();
    void DoInterpolate();
    void WriteBack();
    // The main scene's three report receivers, made anew and bound to this manager's queues.
    void InstallSceneCallbacks();

    Vector3f m_Gravity;
    bool m_RaycastsHitTriggers;
    bool m_ColliderTransformMessagesEnabled;
    PPtr<PhysicMaterial> m_DefaultMaterial;
    PhysicMaterial* m_CachedDefaultMaterial;
    std::vector<Collider*> m_OverlapResults;
    std::vector<TriggerRecord> m_TriggerQueue;
    std::vector<ContactPairRecord> m_ContactQueue;
    std::vector<JointBreakRecord> m_JointBreakQueue;
    int m_SolverIterationCount;
    PhysicsList<InterpolationEntry> m_Interpolated;
    float m_SmoothedClothTime;
    PhysicsList<Rigidbody> m_DepthLists[kMaxDepth + 1];
    // The cloth pass's job group; -1 outside it.
    int m_ClothJobGroup;
    std::vector<uint32_t> m_LayerCollisionMatrix;
};

// The manager in global manager slot 9; null before the global managers are loaded.
PhysicsManager* GetPhysicsManagerPtr();
PhysicsManager& GetPhysicsManager();
// The kit's root, made by the class initialisation and released by its cleanup; null outside them or when the kit
// could not be made.
PhysicsSDK* GetPhysicsSDK();
// Null before start-up or when the kit could not be made.
PhysicsScene* GetMainScene();
// Holds the bodies of inactive game objects; never stepped.
PhysicsScene* GetInactiveScene();
