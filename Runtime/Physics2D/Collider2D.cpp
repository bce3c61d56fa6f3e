/*
 * Manages the Box2D fixtures that stand for a collider in the physics world. RecreateFixtures is
 * the common path for changes: it destroys the old fixtures and calls the derived Create, which
 * asks FindAttachedBody for a body and a matrix, builds a shape and passes it to CreateFixtures.
 * Colliders with no usable rigid body on their object or above it go on the shared ground body.
 * Each fixture's user data points back to its collider, so fixtures must not outlive it;
 * Deactivate destroys them.
 */
#include "Runtime/Physics2D/Collider2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_shape.h>

#include <cmath>

#include "Runtime/Core/EngineMessages.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_ABSTRACT_OBJECT_CLASS(Collider2D)

namespace
{
Rigidbody2D* QualifyingRigidbody(Orrin::GameObject& go, const Rigidbody2D* ignored)
{
    auto* body = static_cast<Rigidbody2D*>(go.FindComponentOfExactClass(Rigidbody2D::kClassID));
    // A component whose Box2D body has not been made, or the one being ignored, is treated as
    // absent, so the search can go on to a parent.
    if (body == nullptr || body == ignored || !go.IsActiveInHierarchy() || body->GetBody() == nullptr)
        return nullptr;
    return body;
}

Matrix4x4f RotationZMatrix(float radians)
{
    Matrix4x4f m;
    m.SetTR(Vector3f(0, 0, 0), Quaternionf(0, 0, std::sin(radians * 0.5f), std::cos(radians * 0.5f)));
    return m;
}

// The mass of a rigid body follows its fixtures; the ground body has none.
void RefreshMass(b2Body* body)
{
    if (body == nullptr || body == GetPhysics2DGroundBody())
        return;
    if (auto* rigidbody = reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer))
        rigidbody->ApplyMassData();
}
} // namespace

Vector2f MapShapePoint(const Matrix4x4f& m, const Vector2f& p)
{
    // The point is taken at z = 0 and the resulting z is dropped, so an object tilted about X or Y
    // gives a flattened, foreshortened shape.
    return Vector2f(m.Get(0, 0) * p.x + m.Get(0, 1) * p.y + m.Get(0, 3),
                    m.Get(1, 0) * p.x + m.Get(1, 1) * p.y + m.Get(1, 3));
}

Collider2D::Collider2D(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}

Collider2D::~Collider2D() = default;

void Collider2D::InitializeClass()
{
    if (kOnTransformChanged.index < 0)
        return;
    AddMessageCallback(kClassID, kOnTransformChanged,
                       &MessageHandlerWithPayload<Collider2D, &Collider2D::OnTransformChanged>, kMessageParameterInt);
    AddMessageCallback(kClassID, kOnLayersChanged, &MessageHandlerNoPayload<Collider2D, &Collider2D::OnLayersChanged>,
                       0);
}

template <class TransferFunction>
void Collider2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Material, "m_Material");
    transfer.Transfer(m_IsTrigger, "m_IsTrigger");
    transfer.Align();
}

IMPLEMENT_TRANSFER_FUNCTIONS(Collider2D)

void Collider2D::Reset()
{
    Super::Reset();
    m_Material = PPtr<PhysicsMaterial2D>();
    m_IsTrigger = false;
}

void Collider2D::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    const int m = int(mode);
    if (IsActiveInHierarchy() && (m == 0 || m == 4 || m == 16))
        RecreateFixtures(m == 16, nullptr);
}

void Collider2D::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    DestroyFixtures(false);
    if (Physics2DManager* manager = GetPhysics2DManager())
    {
        manager->RemoveColliderContacts(*this);
        manager->RemoveIgnoredPairs(*this);
    }
}

void Collider2D::AddToManager()
{
    // Fixtures may already exist, for example from AwakeFromLoad, and a second Create would clear
    // the list and lose track of them.
    if (m_Fixtures.empty())
        Create(nullptr);
}

void Collider2D::RemoveFromManager()
{
    DestroyFixtures(false);
}

b2Body* Collider2D::FindAttachedBody(Matrix4x4f& shapeMatrix, const Rigidbody2D* ignored)
{
    Transform* transform = GetGameObject().GetTransformComponent();
    Matrix4x4f world = transform->GetLocalToWorldMatrix();
    if (Rigidbody2D* own = QualifyingRigidbody(GetGameObject(), ignored))
    {
        // Box2D applies the body's position and Z angle itself, so both are taken out here. At (5,
        // 0), turned 90 degrees about Z and scaled by 2, the matrix left is the scale alone, and a
        // local point (1, 0) maps to (2, 0).
        world.SetPosition(Vector3f(0, 0, 0));
        shapeMatrix = RotationZMatrix(-ZAngleOf(transform->GetRotation()));
        shapeMatrix *= world;
        return own->GetBody();
    }
    for (Transform* parent = transform->GetParent(); parent != nullptr; parent = parent->GetParent())
        if (Rigidbody2D* body = QualifyingRigidbody(parent->GetGameObject(), ignored))
        {
            Matrix4x4f frame;
            // The frame has the parent's position and Z angle but not its scale, as a Box2D body
            // has none. With the parent at (10, 0) unrotated and this object at (12, 1), the
            // shape's origin comes out at (2, 1).
            frame.SetTRInverse(parent->GetPosition(), Quaternionf(0, 0, std::sin(ZAngleOf(parent->GetRotation()) * 0.5f),
                                                                  std::cos(ZAngleOf(parent->GetRotation()) * 0.5f)));
            shapeMatrix = frame;
            shapeMatrix *= world;
            return body->GetBody();
        }
    shapeMatrix = world;
    return GetPhysics2DGroundBody();
}

void Collider2D::CreateFixtures(b2FixtureDef& def, b2Body* body, const std::vector<const b2Shape*>* shapes)
{
    if (body == nullptr || !IsActiveInHierarchy() || !GetEnabled())
        return;
    PhysicsMaterial2D* material = m_Material.Get();
    Physics2DSettings* settings = GetPhysics2DSettings();
    if (material == nullptr && settings != nullptr)
        material = settings->GetDefaultMaterial();
    def.friction = material != nullptr ? material->friction : 0.4f;
    def.restitution = material != nullptr ? material->bounciness : 0.0f;
    def.restitutionThreshold = GetPhysics2DVelocityThreshold();
    def.density = 1.0f;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    def.isSensor = m_IsTrigger;
    // Only the list is emptied, not the body, so earlier fixtures must have gone through
    // DestroyFixtures first.
    m_Fixtures.clear();
    if (shapes == nullptr)
        m_Fixtures.push_back(body->CreateFixture(&def));
    else
        for (const b2Shape* shape : *shapes)
        {
            b2FixtureDef copy = def;
            copy.shape = shape;
            m_Fixtures.push_back(body->CreateFixture(&copy));
        }
    RefreshMass(body);
}

void Collider2D::DestroyFixtures(bool keepContacts)
{
    if (!m_Fixtures.empty())
    {
        // Box2D reports the end of touching contacts while it destroys a fixture, so the manager
        // has to hold the right state before the loop.
        if (Physics2DManager* manager = GetPhysics2DManager())
            manager->SetColliderContactState(*this, keepContacts ? 4 : 0);
        // Taken now because the mass is refreshed after the list is cleared.
        b2Body* body = m_Fixtures.front()->GetBody();
        for (b2Fixture* fixture : m_Fixtures)
            fixture->GetBody()->DestroyFixture(fixture);
        m_Fixtures.clear();
        RefreshMass(body);
    }
    // Runs with no fixtures too, since a shape that failed validation left an error but no
    // fixture.
    m_ShapeError = kShapeBuilt;
}

bool Collider2D::GetLocalBounds(AABB& bounds) const
{
    Orrin::GameObject* go = GetGameObjectPtr();
    return go != nullptr && GetLocalBoundsFromRendererOrMesh(*go, bounds);
}

void Collider2D::RecreateFixtures(bool keepContacts, const Rigidbody2D* ignored)
{
    Orrin::GameObject* go = GetGameObjectPtr();
    if (go == nullptr || !go->IsActiveInHierarchy())
    {
        DestroyFixtures(false);
        return;
    }
    // Contacts are kept only when Create is about to run again; a disabled collider passes false
    // whatever the caller asked for.
    DestroyFixtures(GetEnabled() && keepContacts);
    if (GetEnabled())
        Create(ignored);
}

Rigidbody2D* Collider2D::GetAttachedRigidbody() const
{
    if (m_Fixtures.empty())
        return nullptr;
    b2Body* body = m_Fixtures.front()->GetBody();
    if (body->GetType() == b2_staticBody)
        return nullptr;
    return reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer);
}

void Collider2D::SetIsTrigger(bool trigger)
{
    if (trigger == m_IsTrigger)
        return;
    m_IsTrigger = trigger;
    if (IsActiveInHierarchy() && GetEnabled())
        RecreateFixtures(true, nullptr);
}

void Collider2D::SetMaterial(PhysicsMaterial2D* material)
{
    m_Material = material;
    // Friction and bounciness are copied into the fixtures when they are made, so a new material
    // needs new fixtures.
    if (IsActiveInHierarchy() && GetEnabled())
        RecreateFixtures(true, nullptr);
}

bool Collider2D::OverlapPoint(const Vector2f& point) const
{
    if (!IsActiveInHierarchy())
        return false;
    for (const b2Fixture* fixture : m_Fixtures)
        if (fixture->GetShape()->TestPoint(fixture->GetBody()->GetTransform(), b2Vec2(point.x, point.y)))
            return true;
    return false;
}

float Collider2D::GetDepth() const
{
    return GetGameObject().GetTransformComponent()->GetPosition().z;
}

void Collider2D::OnTransformChanged(MessagePayload& payload)
{
    Physics2DManager* manager = GetPhysics2DManager();
    if (!IsAddedToManager() || manager == nullptr || !manager->GetTransformMessagesEnabled())
        return;
    const uint32_t mask = uint32_t(payload.intValue);
    // If the search now finds another rigid body than the one holding the fixtures, one rebuild
    // moves them to it, and the return keeps the test below from rebuilding a second time.
    if (mask & 0x20)
        if (FindRigidbody2D(GetGameObjectPtr(), nullptr) != GetAttachedRigidbody())
        {
            RecreateFixtures(true, nullptr);
            return;
        }
    if (mask & (1 | 2 | 8))
        RecreateFixtures(true, nullptr);
}

void Collider2D::OnLayersChanged()
{
    // Pairs of two sleepers are never stepped, so a pair the new filter admits would wait for a wake.
    for (b2Fixture* fixture : m_Fixtures)
    {
        // Refilter marks the fixture's contacts for a new filter check and lets new pairs form at
        // the next step.
        fixture->Refilter();
        fixture->GetBody()->SetAwake(true);
    }
}
