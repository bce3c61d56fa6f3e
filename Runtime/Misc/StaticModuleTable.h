#pragma once

// Optional modules announce themselves here when the script runtime starts.
struct StaticModuleRecord
{
    void (*registerClasses)();
    void (*afterRegistration)();
};

constexpr int kMaxStaticModules = 10;

// Appends the record and returns the new count; a full table refuses it with an error and keeps its count.
int RegisterStaticModule(const StaticModuleRecord& record);
// Calls every record's afterRegistration, in table order. The registerClasses functions are kept, not called.
void RunStaticModuleRegistrations();
int GetStaticModuleCount();
const StaticModuleRecord* GetStaticModule(int index);
void ClearStaticModules();
