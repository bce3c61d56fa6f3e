#pragma once

// The end of every engine object at shutdown. Main thread, once the loading thread has stopped.

// Scene game objects go through the full destruction; then, under the object-registry lock and without
// checks, the assets, the do-not-save objects, the managers of slots 21 to 1 and whatever is left.
void DestroyAllObjects();
// The device finishes its work, the text cache empties, every object goes; then the script objects' finalisers
// run, the engine-message list goes, every class's clean-up runs with the class registration table, and the job
// scheduler goes.
void ShutdownEngineWorld();
