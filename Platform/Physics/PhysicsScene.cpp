/*
 * Builds and runs a Bullet soft-rigid world behind the scene interface and decides which objects
 * may collide. Filtering happens twice: KitFilter asks ShouldCollide about whole objects, and
 * ChildPairCollides settles pairs of shapes within compounds. ContactAdded marks new contact
 * points with shape ids and combined materials, and CollectReports reads the ids back once per
 * Simulate to report triggers and contacts against the lists of the call before. Those lists hold
 * raw pointers, so an actor has to go through ForgetActor before it is destroyed. Existing pairs
 * learn of a filter change at the start of the next Simulate.
 */
#include "Platform/Physics/PhysicsClothPrivate.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

using namespace PhysicsKitDetail;

namespace
{
std::atomic<PhysicsErrorStream*> s_ErrorStream{nullptr};

// Marks a contact point whose shape identifiers are the kit's own.
constexpr int kKitShapeIDs = -0x4B17;

// Walks outward from the innermost wrapper, since a single mesh triangle carries no user pointer
// while the mesh around it can. The first shape found with one is taken as the kit's.
const ShapeImpl* ShapeOfWrapper(const btCollisionObjectWrapper* wrapper)
{
    for (; wrapper != nullptr; wrapper = wrapper->m_parent)
        if (const void* user = wrapper->getCollisionShape()->getUserPointer())
            return static_cast<const ShapeImpl*>(user);
    return nullptr;
}

// For 0.2 and 0.6 this gives a minimum of 0.2, a product of 0.12, a maximum of 0.6 and, in the
// default case, an average of 0.4.
float Combine(int mode, float a, float b)
{
    switch (mode)
    {
    case kPhysicsCombineMin:
        return std::min(a, b);
    case kPhysicsCombineMultiply:
        return a * b;
    case kPhysicsCombineMax:
        return std::max(a, b);
    default:
        return (a + b) * 0.5f;
    }
}

// A sphere touching a smoothing mesh at an inner edge takes the normal of the face it rolls on, so the seams
// between the mesh's triangles do not bump it. The library reports a convex shape's contacts with a mesh with the
// mesh second, as its adjustment takes them.
void SmoothSphereContact(btManifoldPoint& cp, const ShapeImpl* s0, const btCollisionObjectWrapper* w0,
                         const ShapeImpl* s1, const btCollisionObjectWrapper* w1, int part1, int index1)
{
    if (s1->SmoothsSpheres() && s0->type == kPhysicsSphereShape &&
        w1->getCollisionObject()->getCollisionShape()->getShapeType() == SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE)
        btAdjustInternalEdgeContacts(cp, w1, w0, part1, index1);
}

// Every new contact point: the two shapes are noted in it and the materials combined as each pair asks, where
// the library would only multiply.
bool ContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper* w1,
                  int part1, int index1)
{
    const ShapeImpl* s0 = ShapeOfWrapper(w0);
    const ShapeImpl* s1 = ShapeOfWrapper(w1);
    if (s0 != nullptr && s1 != nullptr)
        SmoothSphereContact(cp, s0, w0, s1, w1, part1, index1);
    // Bullet's part and index numbers are replaced: the marker in the part fields tells
    // CollectReports that the index fields hold shape ids, which lead to the exact shape even
    // within a compound.
    cp.m_partId0 = cp.m_partId1 = kKitShapeIDs;
    cp.m_index0 = s0 != nullptr ? s0->id : -1;
    cp.m_index1 = s1 != nullptr ? s1->id : -1;
    if (s0 == nullptr || s1 == nullptr)
        return true;
    const SceneImpl& scene = *s0->actor->scene;
    const PhysicsMaterialDesc* m0 = scene.Material(s0->material);
    const PhysicsMaterialDesc* m1 = scene.Material(s1->material);
    // A released or unknown material falls back to entry 0, which the constructor fills and
    // ReleaseMaterial refuses to free, so both pointers are valid below.
    if (m0 == nullptr)
        m0 = scene.Material(0);
    if (m1 == nullptr)
        m1 = scene.Material(0);
    // One material with friction disabled is enough to remove it for the pair. Otherwise the
    // higher-numbered of the two combine modes decides, whichever shape it comes from.
    if ((m0->flags | m1->flags) & kPhysicsMaterialDisableFriction)
        cp.m_combinedFriction = 0;
    else
        cp.m_combinedFriction = Combine(std::max(m0->frictionCombineMode, m1->frictionCombineMode),
                                        m0->dynamicFriction, m1->dynamicFriction);
    cp.m_combinedRestitution = Combine(std::max(m0->restitutionCombineMode, m1->restitutionCombineMode),
                                       m0->restitution, m1->restitution);
    return true;
}

// Asked about child shapes within compounds, where ShouldCollide has checked the actors' groups as
// a whole. Ignored pairs take effect here for actors with several solids. A shape without a user
// pointer is let through.
bool ChildPairCollides(const btCollisionShape* a, const btCollisionShape* b)
{
    const auto* sa = static_cast<const ShapeImpl*>(a->getUserPointer());
    const auto* sb = static_cast<const ShapeImpl*>(b->getUserPointer());
    if (sa == nullptr || sb == nullptr)
        return true;
    return sa->actor->scene->ShapesCollide(sa, sb);
}

// Stands between the broadphase and the scene's rules; a refused pair gets no contact manifold.
class KitFilter : public btOverlapFilterCallback
{
public:
    explicit KitFilter(const SceneImpl& scene) : m_Scene(scene) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override
    {
        const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        // A sweep asks with the other object first and the sweeping body second.
        if (m_Scene.sweeping && !m_Scene.SweepMeets(b, a))
            return false;
        return m_Scene.ShouldCollide(a, b);
    }

private:
    const SceneImpl& m_Scene;
};

// The library's continuous sweeps ask the pair filter as the broadphase does; the world marks its two sweeping
// phases so that the filter can tell them apart.
class KitWorld : public btSoftRigidDynamicsWorld
{
public:
    KitWorld(SceneImpl& scene, btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
             btCollisionConfiguration* configuration)
        : btSoftRigidDynamicsWorld(dispatcher, broadphase, solver, configuration), m_Scene(scene)
    {
    }

    // A sweep's predictive contacts stay in the dispatcher until the next step and name both their objects: one
    // that leaves the world takes them with it, so that nothing reads a contact of a body that is gone.
    void removeRigidBody(btRigidBody* body) override
    {
        releasePredictiveContacts();
        btSoftRigidDynamicsWorld::removeRigidBody(body);
    }
    void removeCollisionObject(btCollisionObject* object) override
    {
        releasePredictiveContacts();
        btSoftRigidDynamicsWorld::removeCollisionObject(object);
    }

protected:
    void createPredictiveContacts(btScalar step) override
    {
        m_Scene.sweeping = true;
        btSoftRigidDynamicsWorld::createPredictiveContacts(step);
        m_Scene.sweeping = false;
    }
    void integrateTransforms(btScalar step) override
    {
        m_Scene.sweeping = true;
        btSoftRigidDynamicsWorld::integrateTransforms(step);
        m_Scene.sweeping = false;
    }

private:
    SceneImpl& m_Scene;
};

// Runs before each Bullet step, as the scene's constructor registers it. Applies damping and the
// spin limit to awake bodies that the solver moves, then calls the scene's PreStep.
void PreTick(btDynamicsWorld* world, btScalar step)
{
    auto& scene = *static_cast<SceneImpl*>(world->getWorldUserInfo());
    // Damping as a share of the velocity lost per second, which any value of drag can use; the library's own
    // only takes 0 to 1.
    for (auto& actor : scene.actors)
    {
        if (!actor->dynamic || actor->IsKinematic())
            continue;
        auto* body = static_cast<btRigidBody*>(actor->object.get());
        if (!body->isActive())
            continue;
        // Drag 0.5 at a step of 0.02 keeps 0.99 of the velocity. Drag 100 would give -1, and the
        // floor at 0 stops the body instead of throwing it backwards.
        if (actor->linearDamping > 0)
            body->setLinearVelocity(body->getLinearVelocity() *
                                    btScalar(std::max(0.0f, 1.0f - actor->linearDamping * float(step))));
        btVector3 w = body->getAngularVelocity();
        if (actor->angularDamping > 0)
            w *= btScalar(std::max(0.0f, 1.0f - actor->angularDamping * float(step)));
        // A negative limit on the actor means that it has none of its own and takes the scene's.
        // Damping comes first, so the limit applies to the speed that remains: 14 against a limit
        // of 7 is halved, keeping the axis.
        const float limit = actor->maxAngularVelocity >= 0 ? actor->maxAngularVelocity : scene.maxAngularVelocity;
        const float speed = float(w.length());
        if (speed > limit && speed > 0)
            w *= btScalar(limit / speed);
        body->setAngularVelocity(w);
    }
    scene.PreStep(float(step));
}

// True for kinematic bodies as well, unlike IsMoving; triggers need this one, contacts the other.
bool IsRigid(const ActorImpl* actor)
{
    return actor->dynamic;
}

bool IsMoving(const ActorImpl* actor)
{
    return actor->dynamic && !actor->IsKinematic();
}
} // namespace

namespace PhysicsKitDetail
{
void ReportKitError(const char* message)
{
    if (PhysicsErrorStream* stream = s_ErrorStream.load())
        stream->ReportError(0, message, __FILE__, __LINE__);
}

// These are globals of Bullet and affect every world in the process, so they are set once, however
// many scenes are made. Bullet calls the contact callback just for pairs in which an object has
// CF_CUSTOM_MATERIAL_CALLBACK set; points of other pairs stay unmarked.
void InstallGlobalCallbacks()
{
    static std::once_flag once;
    std::call_once(once, [] {
        gContactAddedCallback = &ContactAdded;
        gCompoundChildShapePairCallback = &ChildPairCollides;
        gCompoundCompoundChildShapePairCallback = &ChildPairCollides;
        // Bodies fall asleep after resting this long.
        gDeactivationTime = 0.4f;
    });
}

ShapeImpl* ShapeOfObject(const btCollisionObject* object, int childIndex)
{
    if (object == nullptr || object->getUserPointer() == nullptr)
        return nullptr;
    if (object->getUserIndex() == kTriggerObject)
        return static_cast<ShapeImpl*>(object->getUserPointer());
    if (object->getUserIndex() == kActorObject)
        return static_cast<ActorImpl*>(object->getUserPointer())->ShapeForChild(childIndex);
    return nullptr;
}
} // namespace PhysicsKitDetail

void SetPhysicsErrorStream(PhysicsErrorStream* stream)
{
    s_ErrorStream.store(stream);
}

SceneImpl::SceneImpl()
{
    InstallGlobalCallbacks();
    // The kit's pools are made and written whole up front (9 MiB at its default 4,096 each, resident from the
    // first frame); past a pool's size it allocates each contact and pair handler on its own, so scenes of this
    // game's size lose nothing with small ones.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 64;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 64;
    configuration = std::make_unique<btSoftBodyRigidBodyCollisionConfiguration>(pools);
    dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<KitWorld>(*this, dispatcher.get(), broadphase.get(), solver.get(), configuration.get());
    filter = std::make_unique<KitFilter>(*this);
    world->getPairCache()->setOverlapFilterCallback(filter.get());
    world->setInternalTickCallback(&PreTick, this, true);
    world->setGravity(gravity);
    world->getWorldInfo().m_gravity = gravity;
    world->getSolverInfo().m_restitutionVelocityThreshold = bounceThreshold;
    // To begin with, the groups all collide with one another, and material 0 exists and is in use.
    std::fill(std::begin(groupMatrix), std::end(groupMatrix), 0xFFFFFFFFu);
    materials.push_back(PhysicsMaterialDesc());
    materialUsed.push_back(true);
}

// Clearing in the body comes before the members are destroyed, so the world still stands while its
// objects go.
SceneImpl::~SceneImpl()
{
    // Joints and cloths hold the actors' bodies.
    joints.clear();
    cloths.clear();
    actors.clear();
}

// The object needs its user index and pointer set by now: adding it makes Bullet look for
// overlaps, which brings the filter in at once.
void SceneImpl::AddObject(btCollisionObject* object, bool body)
{
    if (body)
    {
        world->addRigidBody(static_cast<btRigidBody*>(object));
        return;
    }
    world->addCollisionObject(object);
    // A static shape never wakes itself, so a sleeping body resting on it
    // costs nothing; triggers stay awake so that they keep seeing pairs.
    if (object->getUserIndex() != kTriggerObject)
        object->setActivationState(ISLAND_SLEEPING);
}

void SceneImpl::RemoveObject(btCollisionObject* object, bool body)
{
    if (body)
        world->removeRigidBody(static_cast<btRigidBody*>(object));
    else
        world->removeCollisionObject(object);
}

// Freed ids are reused, last freed first, so the table grows to no more than the largest number of
// shapes held at one time. After ids 3 and 5 are freed in that order, the next shape gets 5.
int SceneImpl::RegisterShape(ShapeImpl* shape)
{
    if (!freeShapeIDs.empty())
    {
        const int id = freeShapeIDs.back();
        freeShapeIDs.pop_back();
        shapeByID[id] = shape;
        return id;
    }
    shapeByID.push_back(shape);
    return int(shapeByID.size()) - 1;
}

void SceneImpl::UnregisterShape(ShapeImpl* shape)
{
    // The table must still point to this shape; a second call finds something else there and does
    // not put the id on the free list twice.
    if (shape->id >= 0 && size_t(shape->id) < shapeByID.size() && shapeByID[shape->id] == shape)
    {
        shapeByID[shape->id] = nullptr;
        freeShapeIDs.push_back(shape->id);
    }
}

const PhysicsMaterialDesc* SceneImpl::Material(int index) const
{
    return index >= 0 && size_t(index) < materials.size() && materialUsed[index] ? &materials[index] : nullptr;
}

bool SceneImpl::GroupsCollide(uint32_t groupsA, uint32_t groupsB) const
{
    // Subtracting 1 and masking clears the lowest set bit, so this visits just the groups present:
    // 0b1010 checks row 1, then row 3. Zero ends the loop before __builtin_ctz, which is undefined
    // for it.
    for (uint32_t bits = groupsA; bits != 0; bits &= bits - 1)
        if (groupMatrix[__builtin_ctz(bits)] & groupsB)
            return true;
    return false;
}

bool SceneImpl::ShapesCollide(const ShapeImpl* a, const ShapeImpl* b) const
{
    if ((groupMatrix[a->group] & (1u << b->group)) == 0)
        return false;
    if (ignoredPairs.empty())
        return true;
    // Pairs are stored with the lower address first, as SetShapePairIgnored does, so one lookup
    // covers both orders.
    return ignoredPairs.count(a < b ? std::make_pair(a, b) : std::make_pair(b, a)) == 0;
}

// Static and kinematic targets are swept against regardless. For another moving body, the sweeping
// one needs a solid flagged kPhysicsDynamicContinuous.
bool SceneImpl::SweepMeets(const btCollisionObject* sweeping, const btCollisionObject* other) const
{
    if (sweeping->getUserIndex() != kActorObject || other->getUserIndex() != kActorObject)
        return true;
    const auto* target = static_cast<const ActorImpl*>(other->getUserPointer());
    if (!IsMoving(target))
        return true;
    const auto* body = static_cast<const ActorImpl*>(sweeping->getUserPointer());
    return std::any_of(body->solids.begin(), body->solids.end(),
                       [](const ShapeImpl* shape) { return (shape->flags & kPhysicsDynamicContinuous) != 0; });
}

// The central rule for two whole objects, called by the broadphase filter and by Simulate after a
// filter change. The order matters: cloth is settled first because its user pointer is a
// ClothImpl, and index 0 leaves before a pointer is read as an actor. For actors with several
// solids this gives just a first answer by groups; ChildPairCollides finishes it.
bool SceneImpl::ShouldCollide(const btCollisionObject* a, const btCollisionObject* b) const
{
    if (a->getUserIndex() == kClothObject || b->getUserIndex() == kClothObject)
    {
        const btCollisionObject* clothObject = a->getUserIndex() == kClothObject ? a : b;
        const btCollisionObject* other = clothObject == a ? b : a;
        const auto* cloth = static_cast<const ClothImpl*>(clothObject->getUserPointer());
        if ((cloth->desc.flags & kPhysicsClothDisableCollision) || other->getUserIndex() != kActorObject)
            return false;
        const auto* actor = static_cast<const ActorImpl*>(other->getUserPointer());
        if (actor->actorFlags & kPhysicsActorDisableCollision)
            return false;
        // The mask keeps the shift within 32 bits: group 35 counts as 3.
        return GroupsCollide(1u << (cloth->desc.collisionGroup & 31), actor->GroupBits());
    }
    const ShapeImpl* triggerA = a->getUserIndex() == kTriggerObject ? static_cast<const ShapeImpl*>(a->getUserPointer()) : nullptr;
    const ShapeImpl* triggerB = b->getUserIndex() == kTriggerObject ? static_cast<const ShapeImpl*>(b->getUserPointer()) : nullptr;
    if (a->getUserIndex() == 0 || b->getUserIndex() == 0)
        return true;
    const ActorImpl* actorA = triggerA != nullptr ? triggerA->actor : static_cast<const ActorImpl*>(a->getUserPointer());
    const ActorImpl* actorB = triggerB != nullptr ? triggerB->actor : static_cast<const ActorImpl*>(b->getUserPointer());
    if (actorA == actorB)
        return false;
    if ((actorA->actorFlags | actorB->actorFlags) & kPhysicsActorDisableCollision)
        return false;
    // Two triggers meet when one rides a body: a body's trigger entering a static one is reported, two static
    // triggers never are.
    if (triggerA != nullptr && triggerB != nullptr)
        return (IsRigid(actorA) || IsRigid(actorB)) && ShapesCollide(triggerA, triggerB);
    if (triggerA != nullptr || triggerB != nullptr)
    {
        // A trigger needs a body on one side, kinematic or not.
        if (!IsRigid(actorA) && !IsRigid(actorB))
            return false;
        const ShapeImpl* trigger = triggerA != nullptr ? triggerA : triggerB;
        const ActorImpl* other = triggerA != nullptr ? actorB : actorA;
        // With one solid the exact shape is known, ignored pairs included. With several, the
        // combined groups can let in a pair whose shapes are then refused one by one.
        if (other->solids.size() == 1)
            return ShapesCollide(trigger, other->solids[0]);
        return GroupsCollide(1u << trigger->group, other->GroupBits());
    }
    // Contacts need a body the solver moves on one side.
    if (!IsMoving(actorA) && !IsMoving(actorB))
        return false;
    // Without solids there is nothing to make contact with, and the check keeps solids[0] below
    // valid.
    if (actorA->solids.empty() || actorB->solids.empty())
        return false;
    if (actorA->solids.size() == 1 && actorB->solids.size() == 1)
        return ShapesCollide(actorA->solids[0], actorB->solids[0]);
    return GroupsCollide(actorA->GroupBits(), actorB->GroupBits());
}

// Has to run while the actor and its shapes still exist. The records are dropped silently: no end
// of touch and no trigger leave is reported for them.
void SceneImpl::ForgetActor(ActorImpl* actor)
{
    touching.erase(std::remove_if(touching.begin(), touching.end(),
                                  [&](const TouchKey& k) { return k.a == actor || k.b == actor; }),
                   touching.end());
    for (ShapeImpl* s : actor->shapes)
        ForgetShape(s);
}

void SceneImpl::ForgetShape(ShapeImpl* shape)
{
    triggerPairs.erase(std::remove_if(triggerPairs.begin(), triggerPairs.end(),
                                      [&](const auto& p) { return p.first == shape || p.second == shape; }),
                       triggerPairs.end());
    for (auto it = ignoredPairs.begin(); it != ignoredPairs.end();)
        it = (it->first == shape || it->second == shape) ? ignoredPairs.erase(it) : std::next(it);
}

namespace
{
using TriggerReports = std::vector<std::pair<const ShapeImpl*, const ShapeImpl*>>;

// A trigger's touch, as (trigger, other) once each. Of two triggers, each reports the other when that one rides a
// body, so a static trigger hears the body's trigger come in once, not twice.
void AddTriggerReports(TriggerReports& triggers, const ShapeImpl* s0, bool trigger0, const ShapeImpl* s1, bool trigger1)
{
    // A pair can show up in several contact points and manifolds, hence the search before adding.
    auto add = [&](const ShapeImpl* trigger, const ShapeImpl* other) {
        const auto entry = std::make_pair(trigger, other);
        if (std::find(triggers.begin(), triggers.end(), entry) == triggers.end())
            triggers.push_back(entry);
    };
    if (trigger0 && trigger1)
    {
        if (IsRigid(s1->actor))
            add(s0, s1);
        if (IsRigid(s0->actor))
            add(s1, s0);
    }
    else if (trigger0)
        add(s0, s1);
    else
        add(s1, s0);
}
} // namespace

// Compares this call's touches with touching and triggerPairs, left by the call before: new
// entries are starts, repeated ones stays, missing ones ends. Manifolds are gathered first and
// reports go out after, so a pair spread over several manifolds is told once. Handlers run while
// these lists are walked, so they must not release actors or shapes.
void SceneImpl::CollectReports(float elapsed)
{
    struct PairRecord
    {
        TouchKey key;
        PhysicsContactPair pair;
        std::vector<PhysicsContactPoint> points;
    };
    std::vector<PairRecord> pairs;
    std::unordered_map<TouchKey, size_t, TouchKeyHash> pairIndex;
    TriggerReports triggers;
    // Turns impulses into forces: an impulse of 2 over 0.02 seconds is 100. With no time elapsed
    // the forces come out as 0.
    const float inverseStep = elapsed > 0 ? 1.0f / elapsed : 0.0f;

    const int manifolds = dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i)
    {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        if (count == 0)
            continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if (o0->getUserIndex() == 0 || o1->getUserIndex() == 0 || o0->getUserIndex() == kClothObject ||
            o1->getUserIndex() == kClothObject)
            continue;
        const bool trigger0 = o0->getUserIndex() == kTriggerObject;
        const bool trigger1 = o1->getUserIndex() == kTriggerObject;
        if (trigger0 || trigger1)
        {
            for (int c = 0; c < count; ++c)
            {
                const btManifoldPoint& p = m->getContactPoint(c);
                // Triggers count at real overlap, while solid contacts further down count up to
                // skinWidth apart.
                if (p.getDistance() > 0)
                    continue;
                // Unmarked points did not pass through ContactAdded, so their index is not a shape
                // id and the object itself is asked.
                const ShapeImpl* s0 = p.m_partId0 == kKitShapeIDs ? ShapeByID(p.m_index0) : ShapeOfObject(o0, -1);
                const ShapeImpl* s1 = p.m_partId1 == kKitShapeIDs ? ShapeByID(p.m_index1) : ShapeOfObject(o1, -1);
                if (s0 == nullptr || s1 == nullptr)
                    continue;
                AddTriggerReports(triggers, s0, trigger0, s1, trigger1);
            }
            continue;
        }
        const auto* a0 = static_cast<const ActorImpl*>(o0->getUserPointer());
        const auto* a1 = static_cast<const ActorImpl*>(o1->getUserPointer());
        // A pair of groups with no events is skipped before it is recorded, so turning events on
        // during a touch makes it count as a new one.
        const uint32_t events = actorPairFlags[a0->group][a1->group];
        if (events == 0)
            continue;
        bool touches = false;
        for (int c = 0; c < count && !touches; ++c)
            touches = m->getContactPoint(c).getDistance() <= skinWidth;
        if (!touches)
            continue;
        // The actor with the lower creation index becomes actor0. Bullet may list a pair either
        // way round, and without a fixed order one pair could end up under two keys. Indices 7 and
        // 3 put the actor with 3 first.
        const bool swapped = a1->creationIndex < a0->creationIndex;
        const TouchKey key = swapped ? TouchKey{a1, a0} : TouchKey{a0, a1};
        auto found = pairIndex.find(key);
        if (found == pairIndex.end())
        {
            // The map holds a position and not a pointer, because the vector moves its records
            // when it grows.
            found = pairIndex.emplace(key, pairs.size()).first;
            pairs.push_back(PairRecord{key, {}, {}});
            pairs.back().pair.actor0 = const_cast<ActorImpl*>(key.a);
            pairs.back().pair.actor1 = const_cast<ActorImpl*>(key.b);
        }
        PairRecord& record = pairs[found->second];
        // The library's normal points from the manifold's second body to its first.
        const btScalar sign = swapped ? -1 : 1;
        btVector3 normalSum(0, 0, 0), frictionSum(0, 0, 0);
        for (int c = 0; c < count; ++c)
        {
            const btManifoldPoint& p = m->getContactPoint(c);
            if (p.getDistance() > skinWidth)
                continue;
            PhysicsContactPoint point;
            ShapeImpl* s0 = p.m_partId0 == kKitShapeIDs ? ShapeByID(p.m_index0) : ShapeOfObject(o0, -1);
            ShapeImpl* s1 = p.m_partId1 == kKitShapeIDs ? ShapeByID(p.m_index1) : ShapeOfObject(o1, -1);
            point.shape0 = swapped ? s1 : s0;
            point.shape1 = swapped ? s0 : s1;
            point.point = FromBt(p.getPositionWorldOnB());
            // With the sign applied, the normal points from actor1 to actor0 whichever way round
            // the manifold was.
            point.normal = FromBt(p.m_normalWorldOnB * sign);
            record.points.push_back(point);
            normalSum += p.m_normalWorldOnB * sign * p.getAppliedImpulse();
            frictionSum += (p.m_lateralFrictionDir1 * p.m_appliedImpulseLateral1 +
                            p.m_lateralFrictionDir2 * p.m_appliedImpulseLateral2) * sign;
        }
        record.pair.sumNormalForce = FromBt(ToBt(record.pair.sumNormalForce) + normalSum * inverseStep);
        const btVector3 previousFriction = ToBt(record.pair.sumFrictionForce);
        record.pair.sumFrictionForce = FromBt(previousFriction + frictionSum * inverseStep);
    }

    if (PhysicsTriggerReport* report = triggerReport)
    {
        for (const auto& [trigger, other] : triggers)
        {
            const bool was = std::find(triggerPairs.begin(), triggerPairs.end(), std::make_pair(trigger, other)) !=
                             triggerPairs.end();
            if (was && (trigger->flags & kPhysicsTriggerOnStay))
                report->OnTrigger(*const_cast<ShapeImpl*>(trigger), *const_cast<ShapeImpl*>(other), kPhysicsTriggerStay);
            else if (!was && (trigger->flags & kPhysicsTriggerOnEnter))
                report->OnTrigger(*const_cast<ShapeImpl*>(trigger), *const_cast<ShapeImpl*>(other), kPhysicsTriggerEnter);
        }
        for (const auto& [trigger, other] : triggerPairs)
            if (std::find(triggers.begin(), triggers.end(), std::make_pair(trigger, other)) == triggers.end() &&
                (trigger->flags & kPhysicsTriggerOnLeave))
                report->OnTrigger(*const_cast<ShapeImpl*>(trigger), *const_cast<ShapeImpl*>(other), kPhysicsTriggerLeave);
    }
    // Stored even without a report, so a report set later does not hear of an enter for overlaps
    // that began before.
    triggerPairs = std::move(triggers);

    std::vector<TouchKey> now;
    now.reserve(pairs.size());
    for (PairRecord& record : pairs)
    {
        now.push_back(record.key);
        const uint32_t flags = actorPairFlags[record.key.a->group][record.key.b->group];
        const bool was = std::find(touching.begin(), touching.end(), record.key) != touching.end();
        // A new touch can raise the start event alone, a continuing one the touch event alone.
        const uint32_t events = flags & (was ? kPhysicsTouch : kPhysicsStartTouch);
        if (events != 0 && contactReport != nullptr)
        {
            // Set at this late point, once the vectors have stopped growing. The points belong to
            // this call, so a handler that needs them later must copy them.
            record.pair.points = record.points.data();
            record.pair.pointCount = int(record.points.size());
            contactReport->OnContact(record.pair, events);
        }
    }
    if (contactReport != nullptr)
        for (const TouchKey& key : touching)
            if (std::find(now.begin(), now.end(), key) == now.end())
            {
                const uint32_t flags = actorPairFlags[key.a->group][key.b->group];
                if ((flags & kPhysicsEndTouch) == 0)
                    continue;
                PhysicsContactPair pair;
                pair.actor0 = const_cast<ActorImpl*>(key.a);
                pair.actor1 = const_cast<ActorImpl*>(key.b);
                contactReport->OnContact(pair, kPhysicsEndTouch);
            }
    touching = std::move(now);
}

float SceneImpl::ClipDistance(const btVector3& origin, float distance) const
{
    btVector3 lo, hi;
    broadphase->getBroadphaseAabb(lo, hi);
    // Also taken for NaN, where the bounds give nothing to measure from; the distance is then held
    // to 1.
    if (!(lo.x() <= hi.x()))
        return std::min(distance, 1.0f);
    // Far enough to leave every object's bounds from the origin; huge lengths would lose the hit's precision.
    const btVector3 center = (lo + hi) * 0.5f;
    // Bounds from -50 to 50 on each axis and an origin at their centre give half a diagonal of
    // 86.6, so a ray of 10,000 is cut to 87.6.
    const float reach = float((origin - center).length() + (hi - lo).length() * 0.5f) + 1.0f;
    return std::min(distance, reach);
}

void PhysicsScene::SetGravity(const PhysicsVec3& gravity)
{
    SceneImpl& s = Impl(*this);
    s.gravity = ToBt(gravity);
    s.world->setGravity(s.gravity);
    s.world->getWorldInfo().m_gravity = s.gravity;
}

PhysicsVec3 PhysicsScene::GetGravity() const
{
    return FromBt(Impl(*this).gravity);
}

// Works in a fixed order: refresh the filtering if it changed, move actors to their targets, step,
// copy body poses back, report. Reports come once per call however many steps ran, so a touch that
// starts and ends between two steps of one call goes unreported.
void PhysicsScene::Simulate(float elapsed)
{
    SceneImpl& s = Impl(*this);
    if (s.filterDirty)
    {
        s.filterDirty = false;
        // Bodies asleep in a contact the new filter drops would otherwise rest on what they no longer touch.
        btDispatcher* dispatcher = s.world->getDispatcher();
        for (int i = 0; i < dispatcher->getNumManifolds(); ++i)
        {
            btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(i);
            auto* a = const_cast<btCollisionObject*>(manifold->getBody0());
            auto* b = const_cast<btCollisionObject*>(manifold->getBody1());
            // This search has to come before the refresh below, which removes the pairs and with
            // them the manifolds that show who was touching.
            if (manifold->getNumContacts() > 0 && !s.ShouldCollide(a, b))
            {
                a->activate(true);
                b->activate(true);
            }
        }
        // Refreshing gives the objects new proxies, so their overlaps pass through the filter
        // again.
        btCollisionObjectArray& objects = s.world->getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i)
            s.world->refreshBroadphaseProxy(objects[i]);
    }
    for (auto& actor : s.actors)
    {
        if (!actor->dynamic)
            continue;
        if (actor->hasTarget)
        {
            // A target serves one call. It is applied before stepping, so the step's contacts are
            // found at the new place.
            actor->hasTarget = false;
            actor->pose = actor->target;
            actor->object->setWorldTransform(actor->ObjectTransform());
        }
        actor->UpdateTriggerPoses();
    }
    if (elapsed > 0 && s.timeStepMethod == kPhysicsTimeStepVariable)
    {
        s.Step(elapsed);
    }
    else if (elapsed > 0)
    {
        s.unsteppedTime += elapsed;
        // Take steps of 0.02 and at most 3 iterations: 0.05 elapsed runs two and keeps 0.01 for
        // the next call. With 0.2, three run and 0.14 is left, which is cut to 0.02 below. With
        // less than a step in hand, none runs.
        for (uint32_t i = 0; i < s.maxIterations && s.unsteppedTime >= s.maxTimestep; ++i)
        {
            s.unsteppedTime -= s.maxTimestep;
            s.Step(s.maxTimestep);
        }
        // Time past the iterations is dropped rather than owed: a slow frame does not make the next ones slower.
        s.unsteppedTime = std::min(s.unsteppedTime, s.maxTimestep);
    }
    else
    {
        // With no time to pass, contacts are still found so that the reports have current touches,
        // but no step is taken.
        s.world->performDiscreteCollisionDetection();
    }
    for (auto& actor : s.actors)
        if (actor->dynamic)
        {
            actor->SyncPoseFromBody();
            actor->UpdateTriggerPoses();
        }
    s.CollectReports(elapsed);
}

void SceneImpl::Step(float step)
{
    lastStep = step;
    // Zero substeps tells Bullet to take exactly this step, with no clock or interpolation of its
    // own; Simulate does the dividing. PreTick runs inside this call and PostStep after it.
    world->stepSimulation(step, 0, step);
    PostStep(step);
}

void SceneImpl::SetContinuousAllowed(bool allowed)
{
    if (continuousAllowed == allowed)
        return;
    continuousAllowed = allowed;
    for (auto& actor : actors)
        if (actor->dynamic && actor->continuous)
            actor->ApplyBodyFlags();
}

// An unknown method counts as variable, and a bad maxTimestep leaves the old one in place. Time
// saved under the old step size is discarded.
void PhysicsScene::SetTiming(float maxTimestep, uint32_t maxIterations, int method)
{
    SceneImpl& s = Impl(*this);
    s.timeStepMethod = method == kPhysicsTimeStepFixed ? kPhysicsTimeStepFixed : kPhysicsTimeStepVariable;
    if (std::isfinite(maxTimestep) && maxTimestep > 0)
        s.maxTimestep = maxTimestep;
    s.maxIterations = maxIterations;
    s.unsteppedTime = 0;
}

void PhysicsScene::FlushCaches()
{
    SceneImpl& s = Impl(*this);
    s.touching.shrink_to_fit();
    s.triggerPairs.shrink_to_fit();
    s.freeShapeIDs.shrink_to_fit();
}

void PhysicsScene::SetSkinWidth(float width)
{
    Impl(*this).skinWidth = width;
}

float PhysicsScene::GetSkinWidth() const
{
    return Impl(*this).skinWidth;
}

void PhysicsScene::SetBounceThreshold(float speed)
{
    SceneImpl& s = Impl(*this);
    s.bounceThreshold = speed;
    // The solver reads its own copy, so the two are set together.
    s.world->getSolverInfo().m_restitutionVelocityThreshold = speed;
}

float PhysicsScene::GetBounceThreshold() const
{
    return Impl(*this).bounceThreshold;
}

// An actor with its own value, 0 or more, keeps it; a negative one means that the scene's applies.
// Bodies hold these thresholds themselves, so a change has to be handed to them here.
void PhysicsScene::SetSleepVelocities(float linear, float angular)
{
    SceneImpl& s = Impl(*this);
    s.sleepLinear = linear;
    s.sleepAngular = angular;
    for (auto& actor : s.actors)
        if (actor->dynamic)
            static_cast<btRigidBody*>(actor->object.get())
                ->setSleepingThresholds(actor->sleepLinear >= 0 ? actor->sleepLinear : linear,
                                        actor->sleepAngular >= 0 ? actor->sleepAngular : angular);
}

float PhysicsScene::GetSleepLinearVelocity() const
{
    return Impl(*this).sleepLinear;
}

float PhysicsScene::GetSleepAngularVelocity() const
{
    return Impl(*this).sleepAngular;
}

void PhysicsScene::SetMaxAngularVelocity(float speed)
{
    Impl(*this).maxAngularVelocity = speed;
}

float PhysicsScene::GetMaxAngularVelocity() const
{
    return Impl(*this).maxAngularVelocity;
}

void PhysicsScene::SetSolverIterationCount(int count)
{
    Impl(*this).world->getSolverInfo().m_numIterations = std::clamp(count, 1, 255);
}

// Both rows are written to keep the matrix symmetric, as ShapesCollide reads just one of them. The
// filter is marked dirty on a real change alone, since a refresh goes through every object in the
// world.
void PhysicsScene::SetGroupCollisionFlag(int group1, int group2, bool collide)
{
    SceneImpl& s = Impl(*this);
    if (group1 < 0 || group1 >= 32 || group2 < 0 || group2 >= 32)
        return;
    const uint32_t before1 = s.groupMatrix[group1], before2 = s.groupMatrix[group2];
    if (collide)
    {
        s.groupMatrix[group1] |= 1u << group2;
        s.groupMatrix[group2] |= 1u << group1;
    }
    else
    {
        s.groupMatrix[group1] &= ~(1u << group2);
        s.groupMatrix[group2] &= ~(1u << group1);
    }
    if (before1 != s.groupMatrix[group1] || before2 != s.groupMatrix[group2])
        s.MarkFilterDirty();
}

bool PhysicsScene::GetGroupCollisionFlag(int group1, int group2) const
{
    const SceneImpl& s = Impl(*this);
    if (group1 < 0 || group1 >= 32 || group2 < 0 || group2 >= 32)
        return false;
    return (s.groupMatrix[group1] >> group2) & 1u;
}

// Stored both ways round because CollectReports may look a pair up in either order. Groups run
// from 0 to 2; others are ignored.
void PhysicsScene::SetActorGroupPairFlags(int group1, int group2, uint32_t events)
{
    SceneImpl& s = Impl(*this);
    if (group1 < 0 || group1 > 2 || group2 < 0 || group2 > 2)
        return;
    s.actorPairFlags[group1][group2] = events;
    s.actorPairFlags[group2][group1] = events;
}

void PhysicsScene::SetShapePairIgnored(PhysicsShape& a, PhysicsShape& b, bool ignore)
{
    SceneImpl& s = Impl(*this);
    const ShapeImpl* sa = &Impl(a);
    const ShapeImpl* sb = &Impl(b);
    const auto key = sa < sb ? std::make_pair(sa, sb) : std::make_pair(sb, sa);
    if (ignore)
        s.ignoredPairs.insert(key);
    else
        s.ignoredPairs.erase(key);
    s.MarkFilterDirty();
}

int PhysicsScene::CreateMaterial(const PhysicsMaterialDesc& desc)
{
    SceneImpl& s = Impl(*this);
    if (!std::isfinite(desc.dynamicFriction) || !std::isfinite(desc.staticFriction) ||
        !std::isfinite(desc.restitution) || desc.dynamicFriction < 0 || desc.staticFriction < 0 ||
        desc.restitution < 0 || desc.restitution > 1)
        return -1;
    // Takes the first released entry before adding one, starting at 1 as 0 is the default. With 0
    // to 4 in use apart from 2, the new index is 2.
    for (size_t i = 1; i < s.materials.size(); ++i)
        if (!s.materialUsed[i])
        {
            s.materials[i] = desc;
            s.materialUsed[i] = true;
            return int(i);
        }
    s.materials.push_back(desc);
    s.materialUsed.push_back(true);
    return int(s.materials.size()) - 1;
}

// The entry is just marked free. Shapes that still use its index get material 0 until
// CreateMaterial fills the entry again, and then the new material.
void PhysicsScene::ReleaseMaterial(int index)
{
    SceneImpl& s = Impl(*this);
    if (index > 0 && size_t(index) < s.materials.size())
        s.materialUsed[index] = false;
}

bool PhysicsScene::LoadMaterial(int index, const PhysicsMaterialDesc& desc)
{
    SceneImpl& s = Impl(*this);
    if (index < 0 || size_t(index) >= s.materials.size() || !s.materialUsed[index])
        return false;
    s.materials[index] = desc;
    return true;
}

bool PhysicsScene::SaveMaterial(int index, PhysicsMaterialDesc& desc) const
{
    const PhysicsMaterialDesc* m = Impl(*this).Material(index);
    if (m == nullptr)
        return false;
    desc = *m;
    return true;
}

// The checks come before the actor is made, so a refusal changes nothing in the scene.
PhysicsActor* PhysicsScene::CreateActor(const PhysicsActorDesc& desc)
{
    SceneImpl& s = Impl(*this);
    for (const PhysicsShapeDesc& shape : desc.shapes)
        if (!shape.IsValid())
            return nullptr;
    // A static actor holds exactly one shape.
    if (desc.body == nullptr && desc.shapes.size() != 1)
        return nullptr;
    // A body needs mass above 0, with NaN failing too, unless it is kinematic.
    if (desc.body != nullptr && !(desc.body->mass > 0) && (desc.body->flags & kPhysicsKinematic) == 0)
        return nullptr;
    s.actors.push_back(std::make_unique<ActorImpl>(s, desc));
    return s.actors.back().get();
}

// ForgetActor comes first, while the shapes can still be read; the erase then destroys the actor,
// so the caller's reference is dead afterwards. The static count is taken afresh from the actors
// that remain.
void PhysicsScene::ReleaseActor(PhysicsActor& actor)
{
    SceneImpl& s = Impl(*this);
    ActorImpl* a = &Impl(actor);
    s.ForgetActor(a);
    auto it = std::find_if(s.actors.begin(), s.actors.end(), [&](const auto& p) { return p.get() == a; });
    if (it != s.actors.end())
        s.actors.erase(it);
    s.staticShapeCount = 0;
    for (auto& other : s.actors)
        if (!other->dynamic)
            s.staticShapeCount += int(other->shapes.size());
}

int PhysicsScene::GetActorCount() const
{
    return int(Impl(*this).actors.size());
}

int PhysicsScene::GetStaticShapeCount() const
{
    return Impl(*this).staticShapeCount;
}

// The scene keeps a bare pointer and calls through it from Simulate, so clear it with null before
// the report is destroyed. The same goes for the contact report.
void PhysicsScene::SetTriggerReport(PhysicsTriggerReport* report)
{
    Impl(*this).triggerReport = report;
}

PhysicsTriggerReport* PhysicsScene::GetTriggerReport() const
{
    return Impl(*this).triggerReport;
}

void PhysicsScene::SetContactReport(PhysicsContactReport* report)
{
    Impl(*this).contactReport = report;
}

PhysicsContactReport* PhysicsScene::GetContactReport() const
{
    return Impl(*this).contactReport;
}

void PhysicsScene::SetUserNotify(PhysicsUserNotify* notify)
{
    Impl(*this).userNotify = notify;
}

PhysicsUserNotify* PhysicsScene::GetUserNotify() const
{
    return Impl(*this).userNotify;
}
