#include "Game/Backend/KelnetClient/KelnetWWWSpool.h"

#include "Game/Shared/PeerText.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/Random.h"

#include <algorithm>
#include <cctype>

namespace KelnetClient
{

KelnetWWWSpool* KelnetWWWSpool::s_Singleton = nullptr;

KelnetWWWSpool::KelnetWWWSpool(KelnetWebRequestStarter starter) : m_Starter(std::move(starter))
{
}

KelnetWWWSpool::~KelnetWWWSpool()
{
    if (s_Singleton == this)
    {
        s_Singleton = nullptr;
        KelnetTransport::Install(nullptr);
    }
}

void KelnetWWWSpool::Awake()
{
    if (s_Singleton && s_Singleton != this)
        OrrinEngine::Debug::LogError(
            System::String::New("ASSERT: Reassigning KelnetWWWSpool. Is this intentional? Probably not."));
    s_Singleton = this;
    KelnetTransport::Install(this);
}

void KelnetWWWSpool::SendRequest(std::vector<std::string> endPoints, std::string path, Completion onWebRequestFinished)
{
    auto task = std::make_unique<WWWTask>();
    task->endPoints = std::move(endPoints);
    task->path = std::move(path);
    task->onWebRequestFinished = std::move(onWebRequestFinished);
    wwwQueue.push_back(std::move(task));
}

void KelnetWWWSpool::SendRequest(std::vector<std::string> endPoints, std::string path, std::vector<uint8_t> postData,
                                 Completion onWebRequestFinished)
{
    SendRequest(std::move(endPoints), std::move(path), std::move(onWebRequestFinished));
    wwwQueue.back()->hasPostData = true;
    wwwQueue.back()->postData = std::move(postData);
}

void KelnetWWWSpool::SendRequest(std::vector<std::string> endPoints, std::string path, std::vector<uint8_t> postData,
                                 KelnetHeaders headers, Completion onWebRequestFinished)
{
    SendRequest(std::move(endPoints), std::move(path), std::move(postData), std::move(onWebRequestFinished));
    wwwQueue.back()->hasHeaders = true;
    wwwQueue.back()->headers = std::move(headers);
}

// The body scrambling hides nothing from a listener on the path, so only a node on this machine is reached in
// plain HTTP; every other node goes over HTTPS.
std::string KelnetWWWSpool::ProtocolFor(const std::string& node)
{
    std::string host = node.substr(0, node.rfind(':') == std::string::npos ? node.size() : node.rfind(':'));
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    for (char& c : host)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    const bool numeric = host.find_first_not_of("0123456789.") == std::string::npos;
    const bool loopback = host == "localhost" || host == "::1" || (numeric && host.rfind("127.", 0) == 0);
    return loopback ? PROTOCOL_PREFIX : SECURE_PROTOCOL_PREFIX;
}

void KelnetWWWSpool::Request(std::vector<std::string> nodes, std::string path, bool post, std::vector<uint8_t> body,
                             KelnetHeaders headers, Completion done)
{
    if (post)
        SendRequest(std::move(nodes), std::move(path), std::move(body), std::move(headers), std::move(done));
    else
        SendRequest(std::move(nodes), std::move(path), std::move(done));
}

void KelnetWWWSpool::Update()
{
    if (!currentTask)
    {
        if (wwwQueue.empty())
            return;
        currentTask = std::move(wwwQueue.front());
        wwwQueue.pop_front();
        endpointConnectionAttempts.assign(currentTask->endPoints.size(), 0);
        if (!PerformWWWInitiation())
            currentTask.reset();
        return;
    }
    if (!currentTask->www->isDone())
        return;
    const KelnetTransfer transfer = currentTask->www->Result();
    if (transfer.error.empty())
        return Finish(transfer);
    OrrinEngine::Debug::LogWarning(
        System::String::New("KelnetWWWSpool: HTTP Error. Failing over to another node. (" +
                            Game::PeerTextForLog(transfer.error) + ")"));
    if (PerformWWWInitiation())
        return;
    OrrinEngine::Debug::LogWarning(
        System::String::New("KelnetWWWSpool: HTTP Error.  No more nodes to failover on. Passing error back to "
                            "application. (" +
                            Game::PeerTextForLog(transfer.error) + ")"));
    Finish(transfer);
}

// A failing routine must not stall the traffic behind it.
void KelnetWWWSpool::Finish(const KelnetTransfer& transfer)
{
    std::unique_ptr<WWWTask> task = std::move(currentTask);
    try
    {
        task->onWebRequestFinished(transfer);
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        OrrinEngine::Debug::LogException(e.GetException());
    }
}

bool KelnetWWWSpool::PerformWWWInitiation()
{
    const std::vector<int32_t>& attempts = endpointConnectionAttempts;
    if (std::none_of(attempts.begin(), attempts.end(), [](int32_t n) { return n < RETRIES_PER_NODE; }))
        return false;
    const int32_t nodes = int32_t(attempts.size());
    do
        lastSelectedServerIndex = OrrinEngine::Random::Range(0, nodes);
    while (attempts[size_t(lastSelectedServerIndex)] >= RETRIES_PER_NODE);

    WWWTask& task = *currentTask;
    const std::string& node = task.endPoints[size_t(lastSelectedServerIndex)];
    const std::string url = ProtocolFor(node) + node + task.path;
    task.www = m_Starter(url, task.hasPostData ? &task.postData : nullptr,
                         task.hasPostData && task.hasHeaders ? &task.headers : nullptr);
    ++endpointConnectionAttempts[size_t(lastSelectedServerIndex)];
    return true;
}

} // namespace KelnetClient
