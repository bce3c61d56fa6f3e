/*
 * Keeps a surface's friction and bounce settings in step with one material in the main physics
 * scene. The fields are the source: BuildDesc turns them into the kit's description, and
 * AwakeFromLoad creates the kit material from it or reloads the one already held. Writing a field
 * alone changes nothing in the scene until that path runs again. m_HasKitMaterial tells whether
 * m_MaterialIndex is owned, and releasing goes by it. GetInstantiatedMaterial makes per-owner
 * copies and sends them through the same load path.
 */
#include "Runtime/Physics/PhysicMaterial.h"

#include <algorithm>
#include <string>

#include "Platform/Physics/PhysicsKit.h"
#include "Runtime/Physics/PhysicsConversions.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Serialize/FieldNameConversion.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_OBJECT_CLASS(PhysicMaterial)

namespace
{
}

PhysicMaterial::PhysicMaterial(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

PhysicMaterial::~PhysicMaterial()
{
    ReleaseKitMaterial();
}

void PhysicMaterial::InitializeClass()
{
    // Matches data saved under the name "bouncyness" to the field that Transfer calls
    // "bounciness".
    RegisterFieldNameConversion("PhysicMaterial", "bouncyness", "bounciness");
}

template <class TransferFunction>
void PhysicMaterial::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(dynamicFriction, "dynamicFriction", kPhysicsSimpleEditorField);
    transfer.Transfer(staticFriction, "staticFriction", kPhysicsSimpleEditorField);
    transfer.Transfer(bounciness, "bounciness", kPhysicsSimpleEditorField);
    transfer.Transfer(frictionCombine, "frictionCombine");
    transfer.Transfer(bounceCombine, "bounceCombine");
    transfer.Transfer(frictionDirection2, "frictionDirection2");
    transfer.Transfer(dynamicFriction2, "dynamicFriction2");
    transfer.Transfer(staticFriction2, "staticFriction2");
}

IMPLEMENT_TRANSFER_FUNCTIONS(PhysicMaterial)

void PhysicMaterial::Reset()
{
    Super::Reset();
    dynamicFriction = 0.4f;
    staticFriction = 0.4f;
    bounciness = 0.0f;
    frictionCombine = 0;
    bounceCombine = 0;
    frictionDirection2 = Vector3f(0, 0, 0);
    dynamicFriction2 = 0.0f;
    staticFriction2 = 0.0f;
}

void PhysicMaterial::BuildDesc(PhysicsMaterialDesc& desc) const
{
    desc = PhysicsMaterialDesc();
    desc.dynamicFriction = dynamicFriction;
    desc.staticFriction = staticFriction;
    // The kit gets a value from 0 to 1 while the field keeps what was set: 1.5 is sent as 1.
    desc.restitution = std::clamp(bounciness, 0.0f, 1.0f);
    desc.dynamicFrictionV = dynamicFriction2;
    desc.staticFrictionV = staticFriction2;
    desc.frictionCombineMode = frictionCombine;
    desc.restitutionCombineMode = bounceCombine;
    const float length = Magnitude(frictionDirection2);
    // Below this length the direction counts as unset, which also keeps the division further down
    // away from zero. (0, 0, 2) becomes (0, 0, 1) with the anisotropic flag set; (0, 0, 0.05)
    // gives an isotropic material.
    if (length < 0.1f)
    {
        desc.dirOfAnisotropy = {0, 0, 0};
        desc.flags &= ~kPhysicsMaterialAnisotropic;
    }
    else
    {
        const Vector3f d = frictionDirection2 / length;
        desc.dirOfAnisotropy = {d.x, d.y, d.z};
        desc.flags |= kPhysicsMaterialAnisotropic;
    }
}

void PhysicMaterial::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    PhysicsScene* scene = GetMainScene();
    if (scene == nullptr)
        return;
    PhysicsMaterialDesc desc;
    BuildDesc(desc);
    if (m_HasKitMaterial)
    {
        // Reloading in place keeps the index, so colliders that hold it need no update.
        scene->LoadMaterial(m_MaterialIndex, desc);
    }
    else
    {
        const int index = scene->CreateMaterial(desc);
        m_HasKitMaterial = index >= 0;
        // A failed creation leaves index 0, the slot CopyMaterialToDefault fills, with the flag
        // false so that this object never releases it.
        m_MaterialIndex = index >= 0 ? index : 0;
    }
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (manager != nullptr && manager->GetDefaultMaterial() == this)
        CopyMaterialToDefault();
}

void PhysicMaterial::CopyMaterialToDefault() const
{
    PhysicsScene* scene = GetMainScene();
    if (scene == nullptr)
        return;
    PhysicsMaterialDesc desc;
    // Prefers what the scene holds for this material; the fields serve when there is no kit
    // material or it can't be saved out.
    if (!m_HasKitMaterial || !scene->SaveMaterial(m_MaterialIndex, desc))
        BuildDesc(desc);
    scene->LoadMaterial(0, desc);
}

void PhysicMaterial::SetKitMaterial(int index, bool exists)
{
    m_MaterialIndex = index;
    m_HasKitMaterial = exists;
}

// The destructor and ReleaseMainThreadResources both come here; clearing the flag makes the second
// call do nothing.
void PhysicMaterial::ReleaseKitMaterial()
{
    if (!m_HasKitMaterial)
        return;
    if (PhysicsScene* scene = GetMainScene())
        scene->ReleaseMaterial(m_MaterialIndex);
    m_HasKitMaterial = false;
}

bool PhysicMaterial::ReleaseMainThreadResources()
{
    ReleaseKitMaterial();
    return Super::ReleaseMainThreadResources();
}

PhysicMaterial* PhysicMaterial::GetInstantiatedMaterial(PhysicMaterial* material, const Object& owner)
{
    // An instance that already belongs to this owner is returned as it is, so repeated calls don't
    // pile up copies.
    if (material != nullptr && material->m_Owner == owner.GetInstanceID())
        return material;
    PhysicMaterial* copy = CreateObjectFromCode<PhysicMaterial>(kMemBaseObject);
    copy->Reset();
    if (material != nullptr)
    {
        copy->SetName((std::string(material->GetName()) + " (Instance)").c_str());
        copy->dynamicFriction = material->dynamicFriction;
        copy->staticFriction = material->staticFriction;
        copy->bounciness = material->bounciness;
        copy->frictionCombine = material->frictionCombine;
        copy->bounceCombine = material->bounceCombine;
        copy->frictionDirection2 = material->frictionDirection2;
        copy->dynamicFriction2 = material->dynamicFriction2;
        copy->staticFriction2 = material->staticFriction2;
    }
    else
    {
        copy->SetName("Default (Instance)");
    }
    copy->m_Owner = owner.GetInstanceID();
    // Comes last because it builds the kit material from the fields copied above.
    copy->AwakeFromLoad(kDefaultAwakeFromLoad);
    return copy;
}
