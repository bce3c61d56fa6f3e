#include "Game/Backend/BackendClasses.h"

#include "Game/Backend/KelnetClient/KelnetResponses.h"
#include "Platform/ScriptRuntime/ClassOf.h"

namespace Game
{

void DeclareBackendClasses()
{
    ScriptRuntime::ClassOf<KelnetClient::KelnetSerialisable>();
    ScriptRuntime::ClassOf<KelnetClient::KelnetObject>();
    ScriptRuntime::ClassOf<KelnetClient::KelnetRequest>();
    ScriptRuntime::ClassOf<KelnetClient::KelnetResponse>();
    ScriptRuntime::ClassOf<KelnetClient::KelnetError>();
    ScriptRuntime::ClassOf<KelnetClient::KelnetNetworkAccessError>();
    ScriptRuntime::ClassOf<KelnetClient::DownForMaintenanceError>();
    ScriptRuntime::ClassOf<KelnetClient::SessionAuthenticationError>();
    ScriptRuntime::ClassOf<KelnetClient::KelnetSession>();
    ScriptRuntime::ClassOf<KelnetClient::VoidResponse>();
}

}
