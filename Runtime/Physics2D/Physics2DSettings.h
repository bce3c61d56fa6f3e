#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Core/GameManager.h"
#include "Runtime/Core/PPtr.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

class PhysicsMaterial2D;

// The project's 2D physics: gravity, solver iterations and tuning, the query and callback switches, the default
// material and which layers collide. Its class start-up starts the module. Slot 16 of the manager table.
//
// The library fixes its tuning values when it is built, so they are stored here as loaded but the world runs
// with the library's own: linear slop 0.005, at most 2 units and 90 degrees of travel per step, and the rest as
// the defaults below. A value that differs from the default is reported once per run. The velocity threshold
// alone is applied: every fixture carries it as its restitution threshold.
class Physics2DSettings : public GlobalGameManager
{
    DECLARE_OBJECT_CLASS(Physics2DSettings, GlobalGameManager, 19)
    DECLARE_TRANSFER_FUNCTIONS()

    Physics2DSettings(MemLabelId label, ObjectCreationMode mode);

    static void InitializeClass();
    static void CleanupClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void CheckConsistency() override;

    // True when the two layers are kept apart; an error and false for a layer outside 0..31.
    bool GetIgnoreLayerCollision(int a, int b) const;
    // The library's tuning is fixed when it is built, so nothing is written: the stored values that differ from
    // what it uses are named in one warning, the first time any do.
    void ApplyTuningValues();
    PhysicsMaterial2D* GetDefaultMaterial() const;

    Vector2f m_Gravity{0, -9.81f};
    PPtr<PhysicsMaterial2D> m_DefaultMaterial;
    int32_t m_VelocityIterations = 8;
    int32_t m_PositionIterations = 3;
    float m_VelocityThreshold = 1.0f;
    float m_MaxLinearCorrection = 0.2f;
    float m_MaxAngularCorrection = 8.0f;
    float m_MaxTranslationSpeed = 100.0f;
    float m_MaxRotationSpeed = 360.0f;
    float m_MinPenetrationForPenalty = 0.01f;
    float m_BaumgarteScale = 0.2f;
    float m_BaumgarteTimeOfImpactScale = 0.75f;
    float m_TimeToSleep = 0.5f;
    float m_LinearSleepTolerance = 0.01f;
    float m_AngularSleepTolerance = 2.0f;
    bool m_RaycastsHitTriggers = true;
    bool m_RaycastsStartInColliders = true;
    bool m_ChangeStopsCallbacks = false;
    std::vector<uint32_t> m_LayerCollisionMatrix;

private:
    // One settings object serves a run; its report is made once.
    bool m_TuningReported = false;
};

// Null before the settings are loaded; callers fall back to the defaults.
Physics2DSettings* GetPhysics2DSettings();
// The settings' velocity threshold, or its default without settings.
float GetPhysics2DVelocityThreshold();
