/*
 * Works through queued web requests one transfer at a time, a step per frame. Request and
 * SendRequest append a task; Update makes the front one current, PerformWWWInitiation starts a
 * transfer to a drawn node, later frames poll it, and Finish hands the result to the task's
 * routine. The waiting tasks, the current one and its attempt counts sit together in Owned, which
 * State builds on first use and Release frees, from OnDestroy or the finaliser. Awake makes the
 * component the live queue and installs Owned as the client's transport.
 */
#include "Game/Backend/KelnetClient/KelnetWWWSpool.h"

#include "Game/GameImage.h"
#include "Game/Shared/PeerText.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/GCHandle.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Scripting/ScriptHandleOwnership.h"
#include "Runtime/Web/WWW.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Core/Object.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/Random.h"
#include "ScriptApi/Services/WWW.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <memory>

namespace KelnetClient
{

// The two flags, not the sizes, decide how the transfer is built, so an empty body is still passed
// as a body.
struct KelnetWWWSpool::WWWTask
{
    std::vector<std::string> endPoints;
    std::string path;
    bool hasPostData = false;
    std::vector<uint8_t> postData;
    bool hasHeaders = false;
    KelnetHeaders headers;
    Completion onWebRequestFinished;
    // The transfer in flight or last finished; the handle keeps it from the collector.
    ScriptRuntime::StrongRef<OrrinEngine::WWW> www;
};

// The client reaches the queue through the transport seam, which the component cannot derive from itself.
struct KelnetWWWSpool::Owned final : KelnetTransport
{
    explicit Owned(KelnetWWWSpool* owner) : queue(owner) {}
    void Request(std::vector<std::string> nodes, std::string path, bool post, std::vector<uint8_t> body,
                 KelnetHeaders headers, Completion done) override
    {
        queue->Request(std::move(nodes), std::move(path), post, std::move(body), std::move(headers), std::move(done));
    }

    KelnetWWWSpool* queue;
    std::deque<std::unique_ptr<WWWTask>> wwwQueue;
    std::unique_ptr<WWWTask> currentTask;
    // Counts for the current task, at the same index as its endPoints. A node listed twice has two
    // counts, and so up to four tries.
    std::vector<int32_t> endpointConnectionAttempts;
};

// Building on demand lets a request be queued before Awake has run.
KelnetWWWSpool::Owned& KelnetWWWSpool::State()
{
    if (!m_Owned)
    {
        m_Owned = new Owned(this);
        // Finalisers do not run at exit, and the leak checker cannot see this object in the collector's heap.
        MarkOwnedByScriptHandle(m_Owned);
    }
    return *m_Owned;
}

// A transfer in flight is cancelled with its queue.
void KelnetWWWSpool::Release()
{
    if (!m_Owned)
        return;
    // Waiting tasks have no transfer yet, so the current one is all there is to cancel. Tasks
    // dropped here do not get their routines run.
    if (m_Owned->currentTask && m_Owned->currentTask->www.Get())
        m_Owned->currentTask->www->Dispose();
    // The comparison leaves a newer queue's transport in place, and has to come before the delete,
    // or the client would keep a pointer to freed memory.
    if (KelnetTransport::Installed() == m_Owned)
        KelnetTransport::Install(nullptr);
    delete m_Owned;
    m_Owned = nullptr;
}

void KelnetWWWSpool::Awake()
{
    // The replaced queue may be torn down before or after the lines below: its OnDestroy clears
    // Singleton and the transport only where they still point to itself.
    if (Singleton && Singleton != this)
    {
        OrrinEngine::Debug::LogError(
            System::String::New("ASSERT: Reassigning KelnetWWWSpool. Is this intentional? Probably not."));
        OrrinEngine::Object::Destroy(reinterpret_cast<OrrinEngine::Object*>(Singleton->get_gameObject().Get()));
    }
    Singleton = this;
    OrrinEngine::Object::DontDestroyOnLoad(reinterpret_cast<OrrinEngine::Object*>(get_gameObject().Get()));
    KelnetTransport::Install(&State());
}

void KelnetWWWSpool::OnDestroy()
{
    Release();
    if (Singleton == this)
        Singleton = nullptr;
}

// Covers a component that goes without OnDestroy. After OnDestroy, Release finds a null m_Owned
// and does nothing.
void KelnetWWWSpool::FinalizeOverride()
{
    Release();
}

// With two tasks waiting while a routine runs the count is 3: two queued, no current task, one
// finishing. If that routine destroys the queue, m_Owned is null and the count is 1 until it
// returns.
int32_t KelnetWWWSpool::get_Count() const
{
    const int32_t finishing = m_Finishing ? 1 : 0;
    return m_Owned ? int32_t(m_Owned->wwwQueue.size()) + (m_Owned->currentTask ? 1 : 0) + finishing : finishing;
}

void KelnetWWWSpool::SendRequest(std::vector<std::string> endPoints, std::string path, Completion onWebRequestFinished)
{
    auto task = std::make_unique<WWWTask>();
    task->endPoints = std::move(endPoints);
    task->path = std::move(path);
    task->onWebRequestFinished = std::move(onWebRequestFinished);
    State().wwwQueue.push_back(std::move(task));
}

void KelnetWWWSpool::SendRequest(std::vector<std::string> endPoints, std::string path, std::vector<uint8_t> postData,
                                 Completion onWebRequestFinished)
{
    SendRequest(std::move(endPoints), std::move(path), std::move(onWebRequestFinished));
    // The shorter overload has just pushed this task, so back() is the one to complete. Update
    // cannot take it up in between, as this runs within the same call.
    State().wwwQueue.back()->hasPostData = true;
    State().wwwQueue.back()->postData = std::move(postData);
}

void KelnetWWWSpool::SendRequest(std::vector<std::string> endPoints, std::string path, std::vector<uint8_t> postData,
                                 KelnetHeaders headers, Completion onWebRequestFinished)
{
    SendRequest(std::move(endPoints), std::move(path), std::move(postData), std::move(onWebRequestFinished));
    State().wwwQueue.back()->hasHeaders = true;
    State().wwwQueue.back()->headers = std::move(headers);
}

// The body scrambling hides nothing from a listener on the path, so only a node on this machine is reached in
// plain HTTP; every other node goes over HTTPS.
std::string KelnetWWWSpool::ProtocolFor(const std::string& node)
{
    // Cuts the port at the last colon, then the brackets of an IPv6 address: "[::1]:8080" becomes
    // "[::1]" and then "::1".
    std::string host = node.substr(0, node.rfind(':') == std::string::npos ? node.size() : node.rfind(':'));
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    for (char& c : host)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    // Digits and dots alone count as an address. Without this test a host name such as
    // "127.example.com" would pass for loopback by its first four characters.
    const bool numeric = host.find_first_not_of("0123456789.") == std::string::npos;
    const bool loopback = host == "localhost" || host == "::1" || (numeric && host.rfind("127.", 0) == 0);
    return loopback ? PROTOCOL_PREFIX : SECURE_PROTOCOL_PREFIX;
}

void KelnetWWWSpool::Request(std::vector<std::string> nodes, std::string path, bool post, std::vector<uint8_t> body,
                             KelnetHeaders headers, Completion done)
{
    // For a GET the body and the headers handed in are dropped.
    if (post)
        SendRequest(std::move(nodes), std::move(path), std::move(body), std::move(headers), std::move(done));
    else
        SendRequest(std::move(nodes), std::move(path), std::move(done));
}

void KelnetWWWSpool::Update()
{
    if (!m_Owned)
        return;
    std::deque<std::unique_ptr<WWWTask>>& wwwQueue = m_Owned->wwwQueue;
    std::unique_ptr<WWWTask>& currentTask = m_Owned->currentTask;
    if (!currentTask)
    {
        if (wwwQueue.empty())
            return;
        currentTask = std::move(wwwQueue.front());
        wwwQueue.pop_front();
        // The counts must fit this task's nodes before the start below reads them.
        m_Owned->endpointConnectionAttempts.assign(currentTask->endPoints.size(), 0);
        // With fresh counts the start fails just when the task lists no nodes. The task is then
        // dropped without running its routine, and the next one is taken up a frame later.
        if (!PerformWWWInitiation())
            currentTask.reset();
        return;
    }
    OrrinEngine::WWW* www = currentTask->www.Get();
    if (!www->get_isDone())
        return;
    if (!TransferFailed(www))
        return Finish();
    // The text is taken before the next start, which disposes of this transfer; the second warning
    // needs it too.
    const std::string error = Game::PeerTextForLog(www->get_error());
    OrrinEngine::Debug::LogWarning(
        System::String::New("KelnetWWWSpool: HTTP Error. Failing over to another node. (" + error + ")"));
    if (PerformWWWInitiation())
        return;
    OrrinEngine::Debug::LogWarning(
        System::String::New("KelnetWWWSpool: HTTP Error.  No more nodes to failover on. Passing error back to "
                            "application. (" +
                            error + ")"));
    // With no tries left the start returned before replacing the transfer, so the routine receives
    // the last failed one.
    Finish();
}

// The routine reads the transfer itself; its native request goes once the routine is over, whatever it raised. A
// failing routine must not stall the traffic behind it. The task leaves the queue's state first, as a routine may
// destroy the queue, and is counted until the routine returns.
void KelnetWWWSpool::Finish()
{
    std::unique_ptr<WWWTask> task = std::move(State().currentTask);
    // A destructor does the clearing so that it also happens when something other than a
    // ScriptException escapes. It is declared after task and so destroyed before it: the task's
    // handle still holds the transfer when Dispose is called.
    struct Cleared
    {
        KelnetWWWSpool* queue;
        OrrinEngine::WWW* www;
        ~Cleared()
        {
            www->Dispose();
            queue->m_Finishing = false;
        }
    } transfer{this, task->www.Get()};
    m_Finishing = true;
    try
    {
        task->onWebRequestFinished(transfer.www);
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        OrrinEngine::Debug::LogException(e.GetException());
    }
}

// Returns false, leaving the old transfer untouched, once each node has used its tries. With three
// nodes and RETRIES_PER_NODE at 2, a task gets up to six transfers.
bool KelnetWWWSpool::PerformWWWInitiation()
{
    if (!m_Owned || !m_Owned->currentTask)
        return false;
    std::vector<int32_t>& attempts = m_Owned->endpointConnectionAttempts;
    // Guarantees that the drawing loop below can end. The test also holds for an empty list, so no
    // index is drawn from zero nodes.
    if (std::none_of(attempts.begin(), attempts.end(), [](int32_t n) { return n < RETRIES_PER_NODE; }))
        return false;
    const int32_t nodes = int32_t(attempts.size());
    // Spent nodes are drawn again, but the node that has just failed may come up twice running:
    // counts of 1 and 0 allow either.
    do
        lastSelectedServerIndex = OrrinEngine::Random::Range(0, nodes);
    while (attempts[size_t(lastSelectedServerIndex)] >= RETRIES_PER_NODE);

    WWWTask& task = *m_Owned->currentTask;
    const std::string& node = task.endPoints[size_t(lastSelectedServerIndex)];
    System::String* url = System::String::New(ProtocolFor(node) + node + task.path);
    // The finished transfer it replaces has been read: its native request goes now, not at a collection.
    if (OrrinEngine::WWW* last = task.www.Get())
        last->Dispose();
    OrrinEngine::WWW* www = nullptr;
    if (!task.hasPostData)
        www = ScriptRuntime::New<OrrinEngine::WWW>(url);
    else
    {
        // The body is copied, not moved, since a failover to another node sends it again.
        auto* body = ScriptRuntime::ArrayOf<uint8_t>::New(int32_t(task.postData.size()));
        std::copy(task.postData.begin(), task.postData.end(), body->Data());
        if (!task.hasHeaders)
            www = ScriptRuntime::New<OrrinEngine::WWW>(url, body);
        else
        {
            auto* headers = ScriptRuntime::New<OrrinEngine::WWWHeaderDictionary>();
            for (const auto& [name, value] : task.headers)
                headers->set_Item(System::String::New(name), System::String::New(value));
            www = ScriptRuntime::New<OrrinEngine::WWW>(url, body, headers);
        }
    }
    if (auto* native = static_cast<::WWW*>(www->m_Ptr))
        native->SetMaxResponseBytes(kMaxAnswerBytes);
    task.www.Reset(www);
    // Counted at the start of a transfer, whatever its outcome.
    ++attempts[size_t(lastSelectedServerIndex)];
    return true;
}

} // namespace KelnetClient

SCRIPT_DEFINE_CLASS(KelnetClient::KelnetWWWSpool, OrrinEngine::ScriptBehaviour, "", "KelnetWWWSpool",
                    Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = KelnetClient::KelnetWWWSpool;
    builder.StaticField<&Self::Singleton>("Singleton", kFieldPrivate);
    SCRIPT_FIELD(lastSelectedServerIndex, kFieldNotSerialized);
    // A raw pointer has no meaning outside the running instance, so it is kept out of serialised
    // data.
    SCRIPT_FIELD(m_Owned, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Finishing, kFieldPrivate | kFieldNotSerialized);
    builder.Method<&Self::get_Count>("get_Count");
    builder.Method<&Self::PerformWWWInitiation>("PerformWWWInitiation");
    // Ties FinalizeOverride to the runtime's Finalize, through which a collected component frees
    // Owned.
    builder.Override<&Self::FinalizeOverride>("Finalize", kMethodFamily);
}
