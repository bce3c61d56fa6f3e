#pragma once

// Hook 7, once in a frame that renders: the renderers skinned cloths drive hand over their skinned vertices, each
// scene of the physics manager's cloth pool with cloths in it steps on a worker (a pool scene left without cloth
// goes), the simulated vertices go back into the renderers' buffers, and those buffers are uploaded. Main thread.
void SimulateCloth();
