#pragma once

struct EngineModule;

// The threaded graphics device: the client that records device calls as commands, the render worker that plays
// them on the real device, threaded vertex buffers and display lists. It registers the client's factory, which
// the device set-up uses when the shell asks for threaded rendering.
const EngineModule& GetGfxThreadedModule();
