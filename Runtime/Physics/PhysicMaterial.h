#pragma once

#include <cstdint>

#include "Runtime/Core/NamedObject.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

struct PhysicsMaterialDesc;

// A surface: frictions, bounciness and how two surfaces combine them, with a second friction pair along an
// anisotropy direction. Each owns one material of the main scene and hands its index to the colliders using it.
class PhysicMaterial : public NamedObject
{
    DECLARE_OBJECT_CLASS(PhysicMaterial, NamedObject, 134)
    DECLARE_TRANSFER_FUNCTIONS()

    PhysicMaterial(MemLabelId label, ObjectCreationMode mode);
    ~PhysicMaterial() override;

    static void InitializeClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    bool ReleaseMainThreadResources() override;

    // The kit's material description of the fields.
    void BuildDesc(PhysicsMaterialDesc& desc) const;
    void CopyMaterialToDefault() const;
    // The owner's own copy, made on first use (" (Instance)"; "Default (Instance)" for none).
    static PhysicMaterial* GetInstantiatedMaterial(PhysicMaterial* material, const Object& owner);

    int GetMaterialIndex() const { return m_MaterialIndex; }
    bool HasKitMaterial() const { return m_HasKitMaterial; }
    // For the scene rebuild: the index the kit gave, or none.
    void SetKitMaterial(int index, bool exists);
    int GetOwner() const { return m_Owner; }

    float dynamicFriction = 0.4f;
    float staticFriction = 0.4f;
    float bounciness = 0.0f;
    int32_t frictionCombine = 0;
    int32_t bounceCombine = 0;
    Vector3f frictionDirection2{0, 0, 0};
    float dynamicFriction2 = 0.0f;
    float staticFriction2 = 0.0f;

private:
    void ReleaseKitMaterial();

    int32_t m_MaterialIndex = -1;
    bool m_HasKitMaterial = false;
    int32_t m_Owner = 0;
};
