#pragma once

struct EngineModule;

// The native immediate-mode GUI: the event queue, the GUI state and clip stack, the GUI manager and its
// event dispatch, and the native style and controls.
const EngineModule& GetIMGUIModule();
