#pragma once

// A small HTTP/1.1 server on 127.0.0.1 for the tests of the web layers: routes by path, keeps connections
// alive between requests, records every request, and stops (closing every connection) when destroyed.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <iterator>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

struct HttpTestRequest
{
    std::string method;
    std::string path;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // The first header of that name (case-insensitive), or null.
    const std::string* Header(const std::string& name) const
    {
        for (const auto& [n, v] : headers)
            if (strcasecmp(n.c_str(), name.c_str()) == 0)
                return &v;
        return nullptr;
    }
};

class HttpTestConnection
{
public:
    HttpTestConnection(int fd, const std::atomic<bool>& stop) : m_Fd(fd), m_Stop(stop) {}

    bool Send(const std::string& bytes)
    {
        size_t sent = 0;
        while (sent < bytes.size())
        {
            ssize_t n = ::send(m_Fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += size_t(n);
        }
        return true;
    }
    // A complete response with a Content-Length.
    bool Reply(int status, const std::string& body, const std::vector<std::string>& headers = {})
    {
        std::string head = "HTTP/1.1 " + std::to_string(status) + " Status\r\n";
        for (const std::string& h : headers)
            head += h + "\r\n";
        head += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
        return Send(head + body);
    }
    // Waits until the client goes away or the server stops.
    void WaitForClose()
    {
        char buffer[256];
        while (!m_Stop)
        {
            pollfd p{m_Fd, POLLIN, 0};
            if (::poll(&p, 1, 10) > 0 && ::recv(m_Fd, buffer, sizeof buffer, 0) <= 0)
                return;
        }
    }
    // The connection ends after this request.
    void Close() { m_Closed = true; }
    bool IsClosed() const { return m_Closed; }

    // Reads more of the request stream; false at its end or when the server stops.
    bool Read(std::string& into)
    {
        char buffer[4096];
        while (!m_Stop)
        {
            pollfd p{m_Fd, POLLIN, 0};
            int r = ::poll(&p, 1, 10);
            if (r == 0)
                continue;
            ssize_t n = ::recv(m_Fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                return false;
            into.append(buffer, size_t(n));
            return true;
        }
        return false;
    }

private:
    int m_Fd;
    const std::atomic<bool>& m_Stop;
    bool m_Closed = false;
};

class LocalHttpServer
{
public:
    using Handler = std::function<void(const HttpTestRequest&, HttpTestConnection&)>;

    LocalHttpServer()
    {
        m_Listen = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(m_Listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_Listen, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_Listen, 16);
        socklen_t length = sizeof address;
        ::getsockname(m_Listen, reinterpret_cast<sockaddr*>(&address), &length);
        m_Port = ntohs(address.sin_port);
        m_Acceptor = std::thread([this] { AcceptLoop(); });
    }
    ~LocalHttpServer()
    {
        m_Stop = true;
        m_Acceptor.join();
        JoinWorkers();
        ::close(m_Listen);
    }

    int Port() const { return m_Port; }
    std::string Url(const std::string& path, const std::string& host = "127.0.0.1") const
    {
        return "http://" + host + ":" + std::to_string(m_Port) + path;
    }
    void Route(const std::string& path, Handler handler)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Routes[path] = std::move(handler);
    }
    // Every connection gets these bytes at once and is closed, whatever it sends (a peer that does not
    // speak the client's protocol).
    void SetGreeting(const std::string& bytes)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Greeting = bytes;
    }
    // Waits for every connection's worker to end and joins it. Only for a greeting, whose workers end once their
    // client has gone: a fuzz target's leak check right after its input would find the bytes a worker still holds.
    void JoinWorkers()
    {
        std::list<Worker> workers;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            workers.swap(m_Workers);
        }
        for (Worker& worker : workers)
            worker.thread.join();
    }
    std::vector<HttpTestRequest> Requests() const
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Requests;
    }

    // A port on 127.0.0.1 where nothing listens.
    static int ClosedPort()
    {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(fd);
        return ntohs(address.sin_port);
    }

private:
    void AcceptLoop()
    {
        while (!m_Stop)
        {
            pollfd p{m_Listen, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0)
                continue;
            int fd = ::accept(m_Listen, nullptr, nullptr);
            if (fd < 0)
                continue;
            // A server that lives as long as its process (a fuzz target's) accepts without end: finished
            // workers are joined as it goes, or their threads would use up the process's memory maps.
            JoinFinishedWorkers();
            auto done = std::make_shared<std::atomic<bool>>(false);
            std::lock_guard<std::mutex> lock(m_Mutex);
            try
            {
                m_Workers.push_back({std::thread([this, fd, done] {
                                         Serve(fd);
                                         ::close(fd);
                                         *done = true;
                                     }),
                                     done});
            }
            catch (const std::system_error&)
            {
                // No thread for it: the connection is refused by closing it, and the server goes on.
                ::close(fd);
            }
        }
    }

    void JoinFinishedWorkers()
    {
        std::list<Worker> finished;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            for (auto it = m_Workers.begin(); it != m_Workers.end();)
            {
                auto next = std::next(it);
                if (*it->done)
                    finished.splice(finished.end(), m_Workers, it);
                it = next;
            }
        }
        for (Worker& worker : finished)
            worker.thread.join();
    }

    void Serve(int fd)
    {
        HttpTestConnection connection(fd, m_Stop);
        std::string greeting;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            greeting = m_Greeting;
        }
        if (!greeting.empty())
        {
            connection.Send(greeting);
            return;
        }
        std::string buffer;
        while (!m_Stop && !connection.IsClosed())
        {
            size_t end;
            while ((end = buffer.find("\r\n\r\n")) == std::string::npos)
                if (!connection.Read(buffer))
                    return;
            HttpTestRequest request;
            std::string head = buffer.substr(0, end);
            buffer.erase(0, end + 4);
            size_t lineEnd = head.find("\r\n");
            std::string line = head.substr(0, lineEnd);
            size_t s1 = line.find(' '), s2 = line.rfind(' ');
            request.method = line.substr(0, s1);
            request.path = line.substr(s1 + 1, s2 - s1 - 1);
            while (lineEnd != std::string::npos)
            {
                size_t start = lineEnd + 2;
                lineEnd = head.find("\r\n", start);
                std::string field = head.substr(start, lineEnd == std::string::npos ? lineEnd : lineEnd - start);
                size_t colon = field.find(':');
                if (colon == std::string::npos)
                    continue;
                size_t value = field.find_first_not_of(' ', colon + 1);
                request.headers.emplace_back(field.substr(0, colon),
                                             value == std::string::npos ? "" : field.substr(value));
            }
            size_t bodyLength = 0;
            if (const std::string* length = request.Header("Content-Length"))
                bodyLength = std::stoul(*length);
            while (buffer.size() < bodyLength)
                if (!connection.Read(buffer))
                    return;
            request.body = buffer.substr(0, bodyLength);
            buffer.erase(0, bodyLength);

            Handler handler;
            {
                std::lock_guard<std::mutex> lock(m_Mutex);
                m_Requests.push_back(request);
                std::string path = request.path.substr(0, request.path.find('?'));
                auto it = m_Routes.find(path);
                if (it != m_Routes.end())
                    handler = it->second;
            }
            if (handler)
                handler(request, connection);
            else
                connection.Reply(404, "no route");
        }
    }

    int m_Listen = -1;
    int m_Port = 0;
    std::atomic<bool> m_Stop{false};
    struct Worker
    {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };

    std::thread m_Acceptor;
    mutable std::mutex m_Mutex;
    std::list<Worker> m_Workers;
    std::map<std::string, Handler> m_Routes;
    std::vector<HttpTestRequest> m_Requests;
    std::string m_Greeting;
};
