/*
 * Turns the worn outfit and the board's upgrades into the bonuses a run asks for. Registering an
 * outfit or a board looks its names up in the power tables and refills a map keyed by power kind;
 * the query methods then read only those maps. A kind that is not registered gives a neutral
 * answer, such as a factor of 1, a value of 0 or null, so callers need no special case.
 * Registering replaces what was there before, so it has to be repeated whenever the outfit or
 * board changes.
 */
#include "Game/RunFlow/OutfitPowerManager.h"

#include "Game/GameImage.h"
#include "Game/MetaGame/CharacterRoster.h"
#include "Game/RunFlow/RunFlowFaces.h"
#include "Game/RunFlow/RunFrontEnd.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Debug.h"

SCRIPT_DEFINE_ENUM_TABLE(Game, eOutfitPower, "", "eOutfitPower", Game::GetScriptImage, GRUM_ENUM_eOutfitPower)
SCRIPT_DEFINE_ENUM_TABLE(Game, eSkateboardPower, "", "eSkateboardPower", Game::GetScriptImage,
                         GRUM_ENUM_eSkateboardPower)

namespace Game
{

using ScriptRuntime::Literal;

namespace
{
// The outfit power that lengthens a collected power-up; None for kinds no power lengthens. The coin
// multiplier is lengthened by the score multiplier's power: its own kind is never asked for.
eOutfitPower OutfitPowerForPickup(ePickups pickup)
{
    switch (pickup)
    {
    case ePickups::Skateboard: return eOutfitPower::SkateboardTimer;
    case ePickups::Rocket: return eOutfitPower::WingSuitTimer;
    case ePickups::Magnet: return eOutfitPower::MagnetTimer;
    case ePickups::ScoreMultiplier:
    case ePickups::CoinMultiplier: return eOutfitPower::ScoreMultiplierTimer;
    case ePickups::DoubleJump: return eOutfitPower::DoubleJumpTimer;
    default: return eOutfitPower::None;
    }
}
}

namespace
{
// The outfit names for the meta-game, while there is a live manager.
class PowersFace final : public IOutfitPowers
{
public:
    // Names keep their table positions: a null entry leaves its slot unfilled instead of moving
    // later names forward. Without a power table the result is null, not an empty array.
    ScriptRuntime::ArrayOf<System::String*>* OutfitNames() override
    {
        // Used without a check because OutfitPowersSource hands this object out only while a
        // manager exists. Callers should therefore ask for the source again instead of keeping the
        // pointer.
        OutfitPowerManager* outfits = OutfitPowerManager::get_Instance();
        if (!outfits->m_OutfitPowers)
            return nullptr;
        auto* names = ScriptRuntime::ArrayOf<System::String*>::New(outfits->m_OutfitPowers->get_Count());
        for (int32_t i = 0; i < names->get_Length(); ++i)
            if (OutfitPower* power = outfits->m_OutfitPowers->get_Item(i))
                (*names)[i] = power->m_Name;
        return names;
    }
};

// Holds no state of its own, so one shared object serves every caller.
PowersFace s_PowersFace;

}

IOutfitPowers* OutfitPowersSource()
{
    return OutfitPowerManager::get_Instance() ? &s_PowersFace : nullptr;
}

void OutfitPowerManager::Awake()
{
    // The base class's Awake is hidden by this one, so it has to be called explicitly.
    SingletonScriptBehaviour<OutfitPowerManager>::Awake();
    m_CurrentPowers = ScriptRuntime::New<PowerMap>();
    m_CurrentSkateboardPower = ScriptRuntime::New<BoardPowerMap>();
}

void OutfitPowerManager::Start()
{
    // Fetched once and kept, because SpawnPointPower needs the page each time it shows points.
    m_HUDEndlessPage = RunFrontEnd::Get().HUDEndlessPage();
}

// Lets the register methods work even if Awake has not created the maps yet. A map that already
// exists keeps its contents.
void OutfitPowerManager::EnsureMaps()
{
    if (m_CurrentPowers == nullptr)
        m_CurrentPowers = ScriptRuntime::New<PowerMap>();
    if (m_CurrentSkateboardPower == nullptr)
        m_CurrentSkateboardPower = ScriptRuntime::New<BoardPowerMap>();
}

// A linear search in which the first entry with the name wins. An empty name, a missing table and
// an unknown name all give null, which RegisterOutfit takes as a piece without a power.
OutfitPower* OutfitPowerManager::GetPower(System::String* name)
{
    if (System::String::IsNullOrEmpty(name) || m_OutfitPowers == nullptr)
        return nullptr;
    for (OutfitPower* power : *m_OutfitPowers)
        if (power != nullptr && System::String::Equals(power->m_Name, name))
            return power;
    return nullptr;
}

SkateboardPower* OutfitPowerManager::GetSkateboardPower(System::String* name)
{
    if (System::String::IsNullOrEmpty(name) || m_SkateboardPowers == nullptr)
        return nullptr;
    for (SkateboardPower* power : *m_SkateboardPowers)
        if (power != nullptr && System::String::Equals(power->m_Name, name))
            return power;
    return nullptr;
}

// Adds up the powers of all worn pieces by kind. Only the entry values, the power names, are used;
// the keys play no part. Two MagnetTimer pieces of 10 and 5 become one entry of 15, which
// PickupPower turns into 1.15.
void OutfitPowerManager::RegisterOutfit(OutfitMap* outfit)
{
    EnsureMaps();
    // Cleared before the null check, so registering a null outfit removes all outfit powers.
    m_CurrentPowers->Clear();
    if (outfit == nullptr)
        return;
    for (const auto& entry : *outfit)
    {
        OutfitPower* power = GetPower(entry.value);
        if (power == nullptr)
            continue;
        OutfitPower* sum = nullptr;
        if (m_CurrentPowers->TryGetValue(power->m_PowerType, sum))
            sum->m_Value += power->m_Value;
        else
            m_CurrentPowers->Add(power->m_PowerType, ScriptRuntime::New<OutfitPower>(power));
    }
}

// The low three bits of settings say which upgrades are on. A value of 5 has bits 0 and 2 set, so
// it looks up the board's name followed by "_Upgrade0" and "_Upgrade2". Higher bits are ignored.
void OutfitPowerManager::RegisterSkateboard(System::String* board, int32_t settings)
{
    EnsureMaps();
    m_CurrentSkateboardPower->Clear();
    for (int32_t upgrade = 0; upgrade < 3; ++upgrade)
    {
        if ((settings & (1 << upgrade)) == 0)
            continue;
        System::String* name =
            System::String::Format(Literal<"{0}_Upgrade{1}">(), board, ScriptRuntime::Box(upgrade));
        // An upgrade with no table entry is skipped without an error, so a misspelt name in the
        // table shows up only as a missing power.
        SkateboardPower* power = GetSkateboardPower(name);
        // Upgrades of one board carry distinct kinds; a repeated kind keeps the later upgrade.
        if (power != nullptr)
            m_CurrentSkateboardPower->set_Item(power->m_PowerType, power);
    }
}

// Null means either that no map exists yet or that no worn piece has this kind, so the queries can
// be called before an outfit is registered.
OutfitPower* OutfitPowerManager::CurrentPower(eOutfitPower kind)
{
    OutfitPower* power = nullptr;
    if (m_CurrentPowers != nullptr)
        m_CurrentPowers->TryGetValue(kind, power);
    return power;
}

SkateboardPower* OutfitPowerManager::CurrentBoardPower(eSkateboardPower kind)
{
    SkateboardPower* power = nullptr;
    if (m_CurrentSkateboardPower != nullptr)
        m_CurrentSkateboardPower->TryGetValue(kind, power);
    return power;
}

// The value is a percentage added to 1: a total of 25 gives 1.25.
float OutfitPowerManager::PickupPower(ePickups pickup)
{
    const eOutfitPower kind = OutfitPowerForPickup(pickup);
    // None is not looked up, so a table entry of that kind cannot affect pickups that have no
    // power.
    OutfitPower* power = kind != eOutfitPower::None ? CurrentPower(kind) : nullptr;
    if (power == nullptr)
        return 1.0f;
    OrrinEngine::Debug::Log(reinterpret_cast<System::Object*>(Literal<"Pickup Powered up">()));
    return 1.0f + float(power->m_Value) * 0.01f;
}

float OutfitPowerManager::ManualPower()
{
    OutfitPower* power = CurrentPower(eOutfitPower::ManualTimer);
    return power != nullptr ? 1.0f + float(power->m_Value) * 0.01f : 1.0f;
}

// Here the percentage is taken off instead of added, so a higher value gives a smaller factor: 20
// gives 0.8, and a total of 100 brings it to 0.
float OutfitPowerManager::DizodiPower()
{
    OutfitPower* power = CurrentPower(eOutfitPower::DizodiTimer);
    return power != nullptr ? 1.0f - float(power->m_Value) * 0.01f : 1.0f;
}

// Shortens in the same way as DizodiPower: a total of 30 gives 0.7.
float OutfitPowerManager::SkateboardCooldownPower()
{
    OutfitPower* power = CurrentPower(eOutfitPower::SkateboardCooldownTimer);
    return power != nullptr ? 1.0f - float(power->m_Value) * 0.01f : 1.0f;
}

// For these kinds the value is passed on as it is, as points and not as a percentage. Nothing is
// shown without both the power and a usable page.
void OutfitPowerManager::SpawnPointPower(eOutfitPower kind)
{
    OutfitPower* power = CurrentPower(kind);
    if (power != nullptr && OrrinEngine::Object::op_Implicit(m_HUDEndlessPage))
        RunFrontEnd::Get().SpawnSubScore(m_HUDEndlessPage, power->m_Value);
}

void OutfitPowerManager::DistancePower()
{
    SpawnPointPower(eOutfitPower::PointsDistance);
}

void OutfitPowerManager::DuckJunmpPower()
{
    SpawnPointPower(eOutfitPower::PointsDuckJump);
}

// Tests only that the kind is registered, so an upgrade with a value of 0 still counts as active.
bool OutfitPowerManager::SkateboardPowerActive(eSkateboardPower kind)
{
    return CurrentBoardPower(kind) != nullptr;
}

// A result of 0 can mean a missing upgrade or one whose value is 0; SkateboardPowerActive tells
// them apart.
int32_t OutfitPowerManager::SkateboardPowerValue(eSkateboardPower kind)
{
    SkateboardPower* power = CurrentBoardPower(kind);
    return power != nullptr ? power->m_Value : 0;
}

// Null when the board has no trail upgrade, and also when the upgrade has no particles set.
OrrinEngine::GameObject* OutfitPowerManager::SkateboardTrail()
{
    SkateboardPower* power = CurrentBoardPower(eSkateboardPower::TrailEffect);
    return power != nullptr ? power->m_Particles : nullptr;
}

}

SCRIPT_DEFINE_CLASS_FLAGS(Game::OutfitPower, System::Object, "", "OutfitPower", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(m_Name);
    SCRIPT_FIELD(m_PowerType);
    SCRIPT_FIELD(m_Value);
}

SCRIPT_DEFINE_CLASS_FLAGS(Game::SkateboardPower, System::Object, "", "SkateboardPower", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(m_Name);
    SCRIPT_FIELD(m_PowerType);
    SCRIPT_FIELD(m_Value);
    SCRIPT_FIELD(m_ValueFloat);
    SCRIPT_FIELD(m_Upgrade);
    SCRIPT_FIELD(m_Particles);
}

SCRIPT_DEFINE_CLASS(Game::OutfitPowerManager, Game::SingletonBehaviourBase, "", "OutfitPowerManager",
                    Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_SINGLETON_MEMBERS();
    builder.Method<&Game::OutfitPowerManager::Awake>("Awake");
    SCRIPT_METHOD(Start);
    SCRIPT_FIELD(m_OutfitPowers);
    SCRIPT_FIELD(m_SkateboardPowers);
    // The maps and the page are marked as not serialized because they are run state, filled by
    // Awake, Start and the register methods, while the two power tables above are the lasting
    // data.
    SCRIPT_FIELD(m_CurrentPowers, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_CurrentSkateboardPower, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_HUDEndlessPage, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(RegisterOutfit);
    SCRIPT_METHOD(RegisterSkateboard);
    SCRIPT_METHOD(GetPower);
    SCRIPT_METHOD(GetSkateboardPower);
    SCRIPT_METHOD(PickupPower);
    SCRIPT_METHOD(ManualPower);
    SCRIPT_METHOD(DizodiPower);
    SCRIPT_METHOD(SkateboardCooldownPower);
    SCRIPT_METHOD(DistancePower);
    SCRIPT_METHOD(DuckJunmpPower);
    SCRIPT_METHOD(SkateboardPowerActive);
    SCRIPT_METHOD(SkateboardPowerValue);
    SCRIPT_METHOD(SkateboardTrail);
}
