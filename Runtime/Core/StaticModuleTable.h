#pragma once

// Optional modules announce themselves here when the script runtime starts. Main thread only.
struct StaticModuleRecord
{
    // The module's class registration: stored for the record, never called through the table (the player's
    // module list registers the classes).
    void (*registerClasses)();
    // Run once when the script runtime starts, after the internal calls are registered.
    void (*afterRegistration)();
};

constexpr int kMaxStaticModules = 10;

// Appends the record and returns the new count; a full table refuses it with an error and keeps its count.
int RegisterStaticModule(const StaticModuleRecord& record);
// On an empty table, first lets registerBuiltinModules (null: none) add the built-in modules' records; then
// calls every record's afterRegistration, in table order.
void RunStaticModuleRegistrations(void (*registerBuiltinModules)());
int GetStaticModuleCount();
const StaticModuleRecord* GetStaticModule(int index);
void ClearStaticModules();
