#pragma once

#include <span>

struct EngineModule;

// The engine's modules in start-up order: the modules of cmake/modules.txt, where adding a module is one line.
std::span<const EngineModule* const> GetEngineModules();

// Each module's classes, before the class registry is built.
void RegisterAllEngineClasses();
// Every native method of the script API, under its full name ("OrrinEngine.Class::Method"). Installed as the
// script runtime's registration list at start-up, so it runs before the root domain is created.
void RegisterAllInternalCalls();
// The modules' start-up entries and frame steps, after the classes are initialised; and after the graphics
// device exists.
void InitializeEngineModules();
void InitializeEngineModulesGraphics();
// The modules' frame steps removed and their clean-up entries run, in reverse order.
void CleanupEngineModules();
