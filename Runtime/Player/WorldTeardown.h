#pragma once

// The end of every engine object at shutdown. Main thread, once the loading thread has stopped.

// Scene game objects go through the full destruction; then, under the object-registry lock and without
// checks, the assets, the do-not-save objects, the managers of slots 21 to 1 and whatever is left.
void DestroyAllObjects();
// The device finishes its work, the text cache empties, every object goes and the script objects' finalisers
// run; then the engine-wide singletons go, in this order: the engine-message list, every class's clean-up with
// the class registration table, the shader runtime's default form and global state, the render buffer manager,
// the procedural-material queue with its worker, the job scheduler, the screen manager and the command line.
void ShutdownEngineWorld();
// Told the name of each step of ShutdownEngineWorld as it begins; null for none.
using WorldTeardownListener = void (*)(const char* step);
void SetWorldTeardownListener(WorldTeardownListener listener);
