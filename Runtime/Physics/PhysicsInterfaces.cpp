/*
 * Gives the rest of the engine its way into physics through interface objects kept in global
 * slots. Most calls cast a plain object to its physics class and forward to it, to the physics
 * manager or to the mesh cooking code. Kit meshes and height fields are created through the SDK
 * and handed back through the release calls here, which also work once the SDK is gone. A recorded
 * contact pair is turned into a script collision object on request, while its message is being
 * sent. The physics manager's class initialisation fills the slots and its clean-up empties them.
 */
#include "Runtime/Physics/PhysicsInterfaces.h"

#include <new>

#include "Platform/Physics/PhysicsKit.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/ClothInterface.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Physics/PhysicsBindings.h"
#include "Runtime/Physics/MemoryStream.h"
#include "Runtime/Physics/MeshCooking.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingWrapper.h"

namespace
{
// The script ContactPoint value, as laid out in its arrays.
struct ScriptContactPoint
{
    // Array elements are written straight through this struct and its size is given as the element
    // size, so the field order and types must stay those of the script value.
    Vector3f point;
    Vector3f normal;
    ScriptingObjectPtr thisCollider;
    ScriptingObjectPtr otherCollider;
};

// One record serves both parties of a contact, and the receiver's side decides how it is read.
// Side 0 is told about body and collider 2, side 1 about body and collider 1. Returns null when
// the script classes are not there.
ScriptingObjectPtr ConvertContactRecord(const ContactPairRecord& record)
{
    const CommonScriptingClasses& classes = GetCommonScriptingClasses();
    if (classes.collision == nullptr || classes.contactPoint == nullptr)
        return nullptr;
    // ProcessRecordedReports sets the side just before each send, so the record has to be
    // converted during that message.
    const bool second = record.receiverSide == 1;
    ScriptingObjectPtr collision = ScriptingObjectNew(classes.collision);
    // The sign follows the receiver: a recorded velocity of (0, -3, 0) reaches side 1 unchanged
    // and side 0 as (0, 3, 0). The fields are found by name, so these strings must match the
    // script class.
    PhysicsScriptFieldOf<Vector3f>(collision, "m_RelativeVelocity") = second ? record.relativeVelocity : -record.relativeVelocity;
    PhysicsScriptFieldOf<ScriptingObjectPtr>(collision, "m_Rigidbody") = PhysicsWrapperOf(second ? record.rigidbody1 : record.rigidbody2);
    PhysicsScriptFieldOf<ScriptingObjectPtr>(collision, "m_Collider") = PhysicsWrapperOf(second ? record.collider1 : record.collider2);
    const int32_t count = int32_t(record.contacts.size());
    ScriptingArrayPtr contacts = ScriptingArrayNew(classes.contactPoint, int32_t(sizeof(ScriptContactPoint)), count);
    for (int32_t i = 0; i < count; ++i)
    {
        const ContactPointRecord& c = record.contacts[size_t(i)];
        auto* out = static_cast<ScriptContactPoint*>(
            ScriptingArrayElementAddress(contacts, i, int32_t(sizeof(ScriptContactPoint))));
        out->point = c.point;
        // Normals flip the other way round from the velocity: side 0 takes them as recorded and
        // side 1 negated.
        out->normal = second ? -c.normal : c.normal;
        out->thisCollider = PhysicsWrapperOf(second ? c.collider2 : c.collider1);
        out->otherCollider = PhysicsWrapperOf(second ? c.collider1 : c.collider2);
    }
    PhysicsScriptFieldOf<ScriptingArrayPtr>(collision, "m_Contacts") = contacts;
    return collision;
}

// The object parameters are plain Object references and the casts are unchecked, so the caller
// must pass an object of the class that the method names.
class PhysicsModule : public IPhysics
{
public:
    void SetRigidbodyState(Object& object, const RigidbodyState& state) override
    {
        auto& body = static_cast<Rigidbody&>(object);
        body.SetPosition(state.position);
        body.SetRotation(state.rotation);
        body.SetVelocity(state.velocity);
        body.SetAngularVelocity(state.angularVelocity);
    }

    void GetRigidbodyState(Object& object, RigidbodyState& state) override
    {
        auto& body = static_cast<Rigidbody&>(object);
        state.position = body.GetPosition();
        state.rotation = body.GetRotation();
        state.velocity = body.GetVelocity();
        state.angularVelocity = body.GetAngularVelocity();
    }

    Vector3f GetRigidbodyVelocity(Object& object) override { return static_cast<Rigidbody&>(object).GetVelocity(); }

    void UpdateSkinnedCloth(Object& cloth, void* vertices, void* normals, void* tangents, uint32_t stride) override
    {
        // Without a cloth interface the call does nothing and the vertex buffers stay as they
        // were.
        if (ICloth* clothModule = GetClothInterface())
            clothModule->UpdateSkinnedCloth(cloth, vertices, normals, tangents, stride);
    }

    Vector3f GetGravity() override
    {
        PhysicsManager* manager = GetPhysicsManagerPtr();
        // With no manager the answer is the same value a new manager starts with.
        return manager != nullptr ? manager->GetGravity() : Vector3f(0, -9.81f, 0);
    }

    // Returns 0 when there is no SDK. Any kind other than kConvexShape makes a triangle mesh. The
    // handle is the bare pointer and does not say which type it is, so it must go back through the
    // matching release call.
    ShapeHandle CreateMeshFromStream(int kind, PhysicsStream& stream) override
    {
        PhysicsSDK* sdk = GetPhysicsSDK();
        if (sdk == nullptr)
            return 0;
        if (kind == kConvexShape)
            return reinterpret_cast<ShapeHandle>(sdk->CreateConvexMesh(stream));
        return reinterpret_cast<ShapeHandle>(sdk->CreateTriangleMesh(stream));
    }

    // A mesh that outlives the SDK (released after the physics cleanup) still goes back to the kit.
    void ReleaseTriangleMesh(ShapeHandle handle) override
    {
        // A null handle takes the second path too, because the SDK's own call needs a reference.
        auto* mesh = reinterpret_cast<PhysicsTriangleMesh*>(handle);
        if (PhysicsSDK* sdk = GetPhysicsSDK(); sdk != nullptr && mesh != nullptr)
            sdk->ReleaseTriangleMesh(*mesh);
        else
            ReleasePhysicsTriangleMesh(mesh);
    }

    void ReleaseConvexMesh(ShapeHandle handle) override
    {
        auto* mesh = reinterpret_cast<PhysicsConvexMesh*>(handle);
        if (PhysicsSDK* sdk = GetPhysicsSDK(); sdk != nullptr && mesh != nullptr)
            sdk->ReleaseConvexMesh(*mesh);
        else
            ReleasePhysicsConvexMesh(mesh);
    }

    PhysicsHeightField* CreateHeightField(const PhysicsHeightFieldDesc& desc) override
    {
        PhysicsSDK* sdk = GetPhysicsSDK();
        return sdk != nullptr ? sdk->CreateHeightField(desc) : nullptr;
    }

    void ReleaseHeightField(PhysicsHeightField* field) override
    {
        // The same choice as for the meshes: through the SDK while it exists, straight to the kit
        // otherwise.
        if (PhysicsSDK* sdk = GetPhysicsSDK(); sdk != nullptr && field != nullptr)
            sdk->ReleaseHeightField(*field);
        else
            ReleasePhysicsHeightField(field);
    }

    void SetCapsuleHeight(Object& capsule, float height) override
    {
        static_cast<CapsuleCollider&>(capsule).SetHeight(height);
    }

    System::Object* ConvertCollision(void* record) override
    {
        // The pointer must be the ContactPairRecord carried by a collision message. It lives in a
        // local list of ProcessRecordedReports and is gone once that returns.
        return reinterpret_cast<System::Object*>(ConvertContactRecord(*static_cast<ContactPairRecord*>(record)));
    }

    int GetColliderMaterial(Object& collider) override
    {
        return static_cast<Collider&>(collider).GetMaterialInstanceID();
    }

    int GetMeshColliderMesh(Object& meshCollider) override
    {
        return static_cast<MeshCollider&>(meshCollider).GetSharedMeshID();
    }

    bool CookMesh(Mesh& mesh, int kind, const Matrix4x4f& transform, int scaleKind, PhysicsStream& stream) override
    {
        return CookMeshIntoStream(mesh, kind == kConvexShape, transform, scaleKind, stream);
    }

    ShapeHandle CreateCookedMesh(Mesh& mesh, int kind, const Matrix4x4f& transform, int scaleKind) override
    {
        return reinterpret_cast<ShapeHandle>(CreateKitMeshFromMesh(mesh, kind == kConvexShape, transform, scaleKind));
    }

    PhysicsStream* CookMeshToNewStream(Mesh& mesh, int kind) override
    {
        return CookMeshIntoNewMemoryStream(mesh, kind == kConvexShape);
    }

    // Uses plain delete, so the stream must have come from plain new.
    void ReleaseObject(PhysicsStream* object) override { delete object; }
};

// Held but not owned: setting another one, or null, deletes nothing.
ICloth* s_Cloth = nullptr;
} // namespace

ICloth* GetClothInterface()
{
    return s_Cloth;
}

void SetClothInterface(ICloth* cloth)
{
    s_Cloth = cloth;
}

// Fills empty slots and leaves a filled one alone, so a second call changes nothing.
void InstallPhysicsInterfaces()
{
    // Built in place in memory from the engine's manager, under the physics label. The raycast
    // object below comes from plain new, which is why the removal treats the two differently.
    if (GetPhysicsInterface() == nullptr)
        SetPhysicsInterface(new (LabeledMalloc(sizeof(PhysicsModule), 16, kMemPhysics, 0, __FILE__, __LINE__))
                                PhysicsModule);
    if (GetRaycastInterface() == nullptr)
        SetRaycastInterface(new PhysicsKitRaycast);
}

// Frees whatever the two slots hold, so an object put there by other code must have been allocated
// in the same way as in InstallPhysicsInterfaces.
void RemovePhysicsInterfaces()
{
    delete GetRaycastInterface();
    SetRaycastInterface(nullptr);
    if (IPhysics* physics = GetPhysicsInterface())
    {
        // An object built in place has to be destroyed by hand before its block is returned under
        // the label it was taken with.
        physics->~IPhysics();
        LabeledFree(physics, kMemPhysics);
    }
    SetPhysicsInterface(nullptr);
}
