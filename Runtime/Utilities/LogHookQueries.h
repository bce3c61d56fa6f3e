#pragma once

#include "Runtime/Utilities/Logging.h"

// The hooks installed now, for the few callers that install one for a while and then put back (or chain to)
// what was there.
LogPrintHook GetLogPrintHook();
LogPreHook GetLogPreHook();
