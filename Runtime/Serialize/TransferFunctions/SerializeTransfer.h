#pragma once

// Everything a class's .cpp needs to instantiate its Transfer for the six kinds.
#include "Runtime/Core/PPtr.h"
#include "Runtime/Serialize/TransferFunctions/BinaryReadTransfer.h"
#include "Runtime/Serialize/TransferFunctions/BinaryWriteTransfer.h"
#include "Runtime/Serialize/TransferFunctions/PPtrRemapTransfer.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraits.h"
#include "Runtime/Serialize/TransferFunctions/TextReadTransfer.h"
#include "Runtime/Serialize/TransferFunctions/TextWriteTransfer.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"
#include "Runtime/Serialize/TransferFunctions/TypeTreeBuilder.h"
