#pragma once

#include "Tests/Support/BoundedChild.h"
#include "Tests/Support/BuiltPrograms.h"
#include "Tests/Support/TempFolder.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// The stand-in backend program on 127.0.0.1 with a free port, answering from the given state folder. It dies
// with the test process and is stopped when this goes out of scope; its output lines stay readable.
class LocalBackendProcess
{
public:
    explicit LocalBackendProcess(const std::string& stateFolder)
    {
        const std::string output = m_Output / "output.txt";
        m_Pid = fork();
        if (m_Pid == 0)
        {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            // A group of its own, ended whole, so that nothing it started outlives the test.
            setpgid(0, 0);
            const int file = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(file, 1);
            dup2(file, 2);
            execl(kLocalBackendProgram.c_str(), kLocalBackendProgram.c_str(), "--port", "0", "--state",
                  stateFolder.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // Also here, so that the group exists whichever of the two runs first.
        if (m_Pid > 0)
            setpgid(m_Pid, m_Pid);
        const std::string ready = "local-backend: listening on 127.0.0.1:";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (m_Port == 0 && m_Pid > 0 && std::chrono::steady_clock::now() < deadline)
        {
            for (const std::string& line : Lines())
                if (line.rfind(ready, 0) == 0)
                    m_Port = std::stoi(line.substr(ready.size()));
            if (m_Port == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            if (int status = 0; m_Port == 0 && waitpid(m_Pid, &status, WNOHANG) == m_Pid)
                m_Pid = -1;
        }
    }
    ~LocalBackendProcess()
    {
        if (m_Pid > 0)
            EndChildProcessGroup(m_Pid);
    }
    LocalBackendProcess(const LocalBackendProcess&) = delete;
    LocalBackendProcess& operator=(const LocalBackendProcess&) = delete;

    // Sends the signal and waits for the exit, at most the limit: the exit status, or -1 when the program did not
    // exit by itself (it is then killed).
    int Stop(int signal, std::chrono::seconds limit)
    {
        if (m_Pid <= 0)
            return -1;
        kill(m_Pid, signal);
        const auto deadline = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (waitpid(m_Pid, &status, WNOHANG) != m_Pid)
        {
            if (std::chrono::steady_clock::now() > deadline)
                return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        m_Pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Ends the program at once, as a crash would: no reply in flight is finished.
    void Kill()
    {
        if (m_Pid <= 0)
            return;
        EndChildProcessGroup(m_Pid);
        m_Pid = -1;
    }

    // 0 when the program did not come up.
    int Port() const { return m_Port; }
    std::string Node() const { return "127.0.0.1:" + std::to_string(m_Port); }

    std::vector<std::string> Lines() const
    {
        std::ifstream file(m_Output / "output.txt");
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);)
            lines.push_back(line);
        return lines;
    }

private:
    TempFolder m_Output{"local-backend-output"};
    pid_t m_Pid = -1;
    int m_Port = 0;
};
