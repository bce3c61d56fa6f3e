// The normal-build form of a fuzz target: runs its entry point once on every file of the folders (and files)
// given, in name order, so the suite replays each target's corpus and the inputs that once failed. A crash names
// the input that caused it.
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace
{
// The input being run, for the crash report; a plain buffer so the signal handler can write it.
char s_Current[4096];

// Ends the run with a failure status (a signal would read as a crash of the test program, not a finding).
void ReportCrash(int)
{
    const char prefix[] = "\nfuzz replay: crashed on input ";
    ssize_t ignored = write(STDERR_FILENO, prefix, sizeof(prefix) - 1);
    ignored = write(STDERR_FILENO, s_Current, strlen(s_Current));
    ignored = write(STDERR_FILENO, "\n", 1);
    (void)ignored;
    _exit(1);
}

bool CollectInputs(const std::filesystem::path& path, std::vector<std::filesystem::path>& inputs)
{
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error))
    {
        inputs.push_back(path);
        return true;
    }
    if (!std::filesystem::is_directory(path, error))
        return false;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path, error))
        if (entry.is_regular_file(error) && entry.path().filename().string()[0] != '.')
            inputs.push_back(entry.path());
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        fprintf(stderr, "usage: %s CORPUS [MORE...]  (a missing folder after the first is skipped)\n", argv[0]);
        return 2;
    }
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i)
        if (!CollectInputs(argv[i], inputs) && i == 1)
        {
            fprintf(stderr, "fuzz replay: no corpus at %s\n", argv[i]);
            return 2;
        }
    std::sort(inputs.begin(), inputs.end());
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    for (int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
        std::signal(signal, &ReportCrash);

    for (const std::filesystem::path& input : inputs)
    {
        std::ifstream file(input, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        snprintf(s_Current, sizeof(s_Current), "%s", input.c_str());
        // A copy of exactly the input's size, so a read past its end leaves the allocation.
        std::vector<uint8_t> data(bytes);
        LLVMFuzzerTestOneInput(data.empty() ? nullptr : data.data(), data.size());
    }
    printf("fuzz replay: %zu inputs\n", inputs.size());
    return 0;
}
