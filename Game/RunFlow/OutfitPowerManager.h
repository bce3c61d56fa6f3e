#pragma once

#include "Game/Shared/PickupTypes.h"
#include "Game/Shared/SingletonScriptBehaviour.h"

#include <cstdint>

namespace OrrinEngine
{
class GameObject;
}

namespace System
{
class String;
}

namespace System::Collections::Generic
{
template <class T>
class List;
template <class K, class V>
class Dictionary;
}

// The powers that worn clothing and a mounted board's upgrades grant: the configured powers of every item and
// upgrade, the summed powers of what the hero wears and rides now, and the run's questions about them.

namespace Game
{

#define GRUM_ENUM_eOutfitPower(ENTRY) \
    ENTRY(None, 0) \
    ENTRY(MagnetTimer, 1) \
    ENTRY(DoubleJumpTimer, 2) \
    ENTRY(ScoreMultiplierTimer, 3) \
    ENTRY(CoinMultiplierTimer, 4) \
    ENTRY(WingSuitTimer, 5) \
    ENTRY(SkateboardTimer, 6) \
    ENTRY(ManualTimer, 7) \
    ENTRY(DizodiTimer, 8) \
    ENTRY(PointsDistance, 9) \
    ENTRY(PointsDuckJump, 10) \
    ENTRY(SkateboardCooldownTimer, 11)
enum class eOutfitPower : int32_t
{
    GRUM_ENUM_eOutfitPower(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(eOutfitPower);

#define GRUM_ENUM_eSkateboardPower(ENTRY) \
    ENTRY(None, 0) \
    ENTRY(TrailEffect, 1) \
    ENTRY(Magnet, 2) \
    ENTRY(Invincibility, 3) \
    ENTRY(ComboMultiplier, 4) \
    ENTRY(GrindRecharging, 5) \
    ENTRY(DizodiTimer, 6) \
    ENTRY(JumpHeight, 7) \
    ENTRY(SpeedBoost, 8) \
    ENTRY(CoinMultiplier, 9) \
    ENTRY(__END, 10)
enum class eSkateboardPower : int32_t
{
    GRUM_ENUM_eSkateboardPower(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(eSkateboardPower);

// The power of one clothing item: a percentage for timers and factors, points for the point kinds.
class OutfitPower : public System::Object
{
    SCRIPT_CLASS(OutfitPower)
public:
    OutfitPower() {}
    explicit OutfitPower(System::String* name) : m_Name(name) {}
    // The copy keeps the kind and value only: it stands for a sum, not for one item.
    explicit OutfitPower(OutfitPower* other) : m_PowerType(other->m_PowerType), m_Value(other->m_Value) {}

    System::String* m_Name = nullptr;
    eOutfitPower m_PowerType = eOutfitPower::None;
    int32_t m_Value = 0;
};

// The power of one board upgrade, named "{board}_Upgrade{n}".
class SkateboardPower : public System::Object
{
    SCRIPT_CLASS(SkateboardPower)
public:
    SkateboardPower() {}
    SkateboardPower(System::String* name, int32_t upgrade) : m_Name(name), m_Upgrade(upgrade) {}
    explicit SkateboardPower(SkateboardPower* other)
        : m_PowerType(other->m_PowerType), m_Value(other->m_Value), m_ValueFloat(other->m_ValueFloat),
          m_Upgrade(other->m_Upgrade), m_Particles(other->m_Particles)
    {
    }

    System::String* m_Name = nullptr;
    eSkateboardPower m_PowerType = eSkateboardPower::None;
    int32_t m_Value = 0;
    float m_ValueFloat = 0.0f;
    int32_t m_Upgrade = 0;
    OrrinEngine::GameObject* m_Particles = nullptr;
};

class OutfitPowerManager : public SingletonScriptBehaviour<OutfitPowerManager>
{
    SCRIPT_CLASS(OutfitPowerManager)
public:
    using OutfitMap = System::Collections::Generic::Dictionary<System::String*, System::String*>;
    using PowerMap = System::Collections::Generic::Dictionary<eOutfitPower, OutfitPower*>;
    using BoardPowerMap = System::Collections::Generic::Dictionary<eSkateboardPower, SkateboardPower*>;

    OutfitPowerManager() {}

    void Awake();
    // Finds the in-run HUD page the point powers spawn their sub-scores on.
    void Start();

    // outfit: segment name to worn item name.
    void RegisterOutfit(OutfitMap* outfit);
    // settings: bit i enables upgrade i (0..2).
    void RegisterSkateboard(System::String* board, int32_t settings);
    OutfitPower* GetPower(System::String* name);
    SkateboardPower* GetSkateboardPower(System::String* name);

    // Factors of 1 when no worn power of the kind exists.
    float PickupPower(ePickups pickup);
    float ManualPower();
    float DizodiPower();
    float SkateboardCooldownPower();
    // Bonus points the in-run HUD spawns as a sub-score (through the front end's slot, which the HUD fills).
    void DistancePower();
    void DuckJunmpPower();

    bool SkateboardPowerActive(eSkateboardPower kind);
    int32_t SkateboardPowerValue(eSkateboardPower kind);
    OrrinEngine::GameObject* SkateboardTrail();

    System::Collections::Generic::List<OutfitPower*>* m_OutfitPowers = nullptr;
    System::Collections::Generic::List<SkateboardPower*>* m_SkateboardPowers = nullptr;
    PowerMap* m_CurrentPowers = nullptr;
    BoardPowerMap* m_CurrentSkateboardPower = nullptr;
    OrrinEngine::ScriptBehaviour* m_HUDEndlessPage = nullptr;

private:
    void EnsureMaps();
    OutfitPower* CurrentPower(eOutfitPower kind);
    SkateboardPower* CurrentBoardPower(eSkateboardPower kind);
    void SpawnPointPower(eOutfitPower kind);
};

}
