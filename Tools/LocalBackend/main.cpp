#include "Tools/LocalBackend/LocalBackendService.h"

#include <httplib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <optional>
#include <pthread.h>
#include <string>
#include <thread>

// LocalBackend --port N --state DIR: the stand-in backend on 127.0.0.1 (port 0 takes a free one). It prints
// "local-backend: listening on 127.0.0.1:PORT" when it accepts connections, and a line per request element.

namespace
{

// The reply as it stands, or a few bytes at a time at the state's drip rate.
void LocalBackendSend(const LocalBackend::LocalBackendService& service, const std::string& body, const char* type,
                      httplib::Response& response)
{
    if (service.DripRate() == 0)
    {
        response.set_content(body, type);
        return;
    }
    response.set_content_provider(body.size(), type,
                                  [&service, body](size_t offset, size_t, httplib::DataSink& sink)
                                  {
                                      if (!service.WaitForDrip(1))
                                          return false;
                                      return sink.write(body.data() + offset, 1);
                                  });
}

// SIGTERM and SIGINT are taken by a thread of their own rather than a handler: stopping releases requests held
// in the service and waits for the server's workers, none of which a signal handler may do.
sigset_t LocalBackendStopSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    return signals;
}

int LocalBackendUsage(const std::string& problem)
{
    if (!problem.empty())
        std::cerr << "LocalBackend: " << problem << "\n";
    std::cerr << "Usage: LocalBackend --port N --state DIR\n"
                 "  --port N     the port on 127.0.0.1 (0: a free one)\n"
                 "  --state DIR  the folder of text files the answers come from\n";
    return problem.empty() ? 0 : 2;
}

} // namespace

int main(int argc, char** argv)
{
    int port = -1;
    std::string stateFolder;
    for (int i = 1; i < argc; ++i)
    {
        const std::string option = argv[i];
        if (option == "--help")
            return LocalBackendUsage("");
        if ((option == "--port" || option == "--state") && i + 1 >= argc)
            return LocalBackendUsage(option + " needs a value");
        if (option == "--port")
        {
            char* end = nullptr;
            const long value = std::strtol(argv[++i], &end, 10);
            if (*argv[i] == '\0' || *end != '\0' || value < 0 || value > 65535)
                return LocalBackendUsage("--port takes a number from 0 to 65535");
            port = int(value);
        }
        else if (option == "--state")
            stateFolder = argv[++i];
        else
            return LocalBackendUsage("unknown option " + option);
    }
    if (port < 0 || stateFolder.empty())
        return LocalBackendUsage("--port and --state are both needed");
    std::error_code error;
    if (!std::filesystem::is_directory(stateFolder, error))
        return LocalBackendUsage("the state folder " + stateFolder + " does not exist");

    std::mutex printLock;
    auto print = [&printLock](const std::string& line)
    {
        std::lock_guard<std::mutex> hold(printLock);
        std::fputs((line + "\n").c_str(), stdout);
        std::fflush(stdout);
    };
    // Blocked before any thread starts, so every thread inherits the mask and only the waiter takes them.
    const sigset_t stopSignals = LocalBackendStopSignals();
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    LocalBackend::LocalBackendState state(stateFolder);
    LocalBackend::LocalBackendService service(state, print);

    httplib::Server server;
    server.Post("/api",
                [&](const httplib::Request& request, httplib::Response& response)
                {
                    service.HoldWhileHanging();
                    std::map<std::string, std::string> headers;
                    for (const auto& [name, value] : request.headers)
                    {
                        std::string lower = name;
                        for (char& c : lower)
                            c = char(std::tolower(static_cast<unsigned char>(c)));
                        headers[lower] = value;
                    }
                    const LocalBackend::LocalBackendReply reply = service.Api(request.body, headers);
                    response.status = reply.status;
                    for (const auto& [name, value] : reply.headers)
                        response.set_header(name, value);
                    LocalBackendSend(service, reply.body, "application/json", response);
                });
    server.Get(R"(/required-client-version/([^/]+))",
               [&](const httplib::Request& request, httplib::Response& response)
               {
                   service.HoldWhileHanging();
                   const LocalBackend::LocalBackendReply reply = service.RequiredClientVersion(request.matches[1]);
                   response.status = reply.status;
                   LocalBackendSend(service, reply.body, "text/plain", response);
               });
    // The developer's bundles, served as files of the state folder's "bundles" folder.
    server.Get(R"(/bundles/([A-Za-z0-9_.-]+))",
               [&](const httplib::Request& request, httplib::Response& response)
               {
                   const std::string name = request.matches[1];
                   const std::optional<std::string> bytes =
                       name[0] == '.' ? std::nullopt : state.Text("bundles/" + name);
                   if (bytes)
                   {
                       print("local-backend: bundle " + name);
                       response.set_content(*bytes, "application/octet-stream");
                   }
                   else
                       response.status = 404;
               });

    const int bound = port == 0 ? server.bind_to_any_port("127.0.0.1") : (server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound < 0)
    {
        std::cerr << "LocalBackend: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    std::thread stopper(
        [&]
        {
            int signal = 0;
            sigwait(&stopSignals, &signal);
            service.Stop();
            // A stop before the server runs would be lost, and the signal with it.
            while (!server.is_running())
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            server.stop();
        });
    stopper.detach();
    print("local-backend: listening on 127.0.0.1:" + std::to_string(bound));
    server.listen_after_bind();
    return 0;
}
