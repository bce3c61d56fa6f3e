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
// The static module table's records of the seven optional modules, in the table's order: navigation, animation,
// physics, terrain, 2D physics, audio, canvas UI. The script runtime's start runs it when the table is empty.
void RegisterStaticModules();
// The modules' start-up entries and frame steps, after the classes are initialised; and after the graphics
// device exists.
void InitializeEngineModules();
void InitializeEngineModulesGraphics();
// The modules' frame steps removed and their clean-up entries run, in reverse order.
void CleanupEngineModules();
