#pragma once

#include "Game/Shared/SingletonScriptBehaviour.h"

// The build's number and configuration, read from the text resource "buildInformation" at start and shown on
// the developer overlay's application page.

namespace Game
{

class ZorevadLog : public SingletonScriptBehaviour<ZorevadLog>
{
    SCRIPT_CLASS(ZorevadLog)
public:
    ZorevadLog() {}

    void Start();
    // Empty without a configuration, else "/" and the configuration.
    System::String* GetBuildConfig();

    System::String* m_Version = nullptr;
    System::String* m_BuildConfig = nullptr;
};

}
