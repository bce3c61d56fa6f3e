#pragma once

struct EngineModule;

// The legacy screen-space GUI elements and the GUI texture drawing.
const EngineModule& GetGUIModule();
