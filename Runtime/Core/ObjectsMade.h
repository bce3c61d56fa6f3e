#pragma once

#include <cstdint>

// How many objects the main thread has made (each new instance ID it gave out) since start-up. Work that is sliced
// over frames counts it: the same input makes the same objects, so a budget in made objects slices a headless run
// the same way on any machine, where one of time would not. Objects that loading threads make are not counted.
uint64_t GetObjectsMadeOnMainThread();
