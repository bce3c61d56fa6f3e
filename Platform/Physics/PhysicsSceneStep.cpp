/*
 * Does the scene's work on both sides of a step: joints, wheels and cloths prepare in that order,
 * and afterwards broken joints are dealt with before joints are projected and cloths finish. The
 * other two methods keep joints and cloths in line when an actor's body goes or is rebuilt.
 */
#include "Platform/Physics/PhysicsClothPrivate.h"

#include <algorithm>

using namespace PhysicsKitDetail;

void SceneImpl::PreStep(float step)
{
    for (auto& joint : joints)
        joint->PreStep(step);
    if (wheelShapeCount > 0)
        for (auto& actor : actors)
            if (actor->dynamic && !actor->IsKinematic())
                SimulateWheels(*actor, step);
    for (auto& cloth : cloths)
        cloth->PreStep(step);
}

void SceneImpl::PostStep(float step)
{
    struct Break
    {
        JointImpl* joint;
        float impulse;
    };
    // Breaks are gathered first and acted on after the loop, so neither the user's callback nor
    // ReleaseJoint runs while joints is being iterated.
    std::vector<Break> broken;
    for (auto& joint : joints)
    {
        float impulse = 0;
        if (joint->state == kPhysicsJointSimulating && joint->Broke(step, impulse))
        {
            joint->RemoveConstraint();
            joint->state = kPhysicsJointBroken;
            broken.push_back({joint.get(), impulse});
        }
    }
    for (const Break& b : broken)
    {
        // With no notifier a broken joint is released; a notifier that returns false keeps it,
        // without its constraint.
        const bool release = userNotify == nullptr || userNotify->OnJointBreak(b.impulse, *b.joint);
        if (release)
            ReleaseJoint(*b.joint);
    }
    // Parents first, as joints are usually made from the root of a chain down.
    for (auto& joint : joints)
        joint->Project();
    for (auto& cloth : cloths)
        cloth->PostStep(step);
}

void SceneImpl::ForgetBody(ActorImpl* actor)
{
    for (auto& joint : joints)
        if (joint->actors[0] == actor || joint->actors[1] == actor)
            joint->Unbind();
    if (actor->object != nullptr)
        for (auto& cloth : cloths)
            cloth->ForgetBody(actor->object.get());
}

void SceneImpl::RebuildJointsOf(ActorImpl* actor)
{
    for (auto& joint : joints)
        if (joint->inWorld && (joint->actors[0] == actor || joint->actors[1] == actor))
            joint->Build();
}
