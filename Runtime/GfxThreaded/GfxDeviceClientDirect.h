#pragma once

// For the client's operations: when the client does not serialize (not threaded and not recording, or while the
// calling thread owns the real device), the call goes to the real device at once and the operation returns.
#define GFX_CLIENT_DIRECT(call)                                                                                        \
    if (!m_Serialize)                                                                                                  \
    {                                                                                                                  \
        if (m_RealDevice != nullptr)                                                                                   \
            m_RealDevice->call;                                                                                        \
        return;                                                                                                        \
    }
