#pragma once

#include "ScriptApi/Core/Behaviour.h"

// Components that are handed a data record before they start, and a sample record.

namespace RevuRizad::Data
{

class DataBaseEntry : public System::Object
{
    SCRIPT_CLASS(DataBaseEntry)
public:
    DataBaseEntry() {}
};

class HUDData : public DataBaseEntry
{
    SCRIPT_CLASS(HUDData)
public:
    HUDData() {}
    float get_HealthRatio() { return HealthRatio; }
    void set_HealthRatio(float value) { HealthRatio = value; }
    float get_LeftWeaponCooldownRatio() { return LeftWeaponCooldownRatio; }
    void set_LeftWeaponCooldownRatio(float value) { LeftWeaponCooldownRatio = value; }
    float get_RightWeaponCooldownRatio() { return RightWeaponCooldownRatio; }
    void set_RightWeaponCooldownRatio(float value) { RightWeaponCooldownRatio = value; }

    float HealthRatio = 0.0f;
    float LeftWeaponCooldownRatio = 0.0f;
    float RightWeaponCooldownRatio = 0.0f;
};

class DataComponent : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(DataComponent)
public:
    DataComponent() {}
    DataBaseEntry* get_Data() { return Data; }
    void set_Data(DataBaseEntry* value) { Data = value; }
    void InitFromData(DataBaseEntry* data) { Data = data; }
    // Says so when no data came before the start.
    void Start();

    DataBaseEntry* Data = nullptr;
};

} // namespace RevuRizad::Data
