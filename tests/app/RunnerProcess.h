#pragma once
// The runner binary as a child process: its output goes to files, and it can be killed
// while it runs. Tests that need a process of their own (a kill, a sanitizer report that
// ends the process, a clean start on a data folder) use it.
#include <chrono>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

class RunnerProcess {
public:
    struct Result {
        int exitCode = -1;  // -1 when a signal ended it
        int signal = 0;
        std::string out, err;
    };

    // `args` are the runner's options and script; output goes below `folder`. `appDir` holds
    // the assets (default: the source tree's); `program` is the binary (default: the runner).
    RunnerProcess(std::filesystem::path folder, std::vector<std::string> args, std::filesystem::path appDir = {},
                  std::filesystem::path program = {});
    ~RunnerProcess();
    RunnerProcess(const RunnerProcess&) = delete;
    RunnerProcess& operator=(const RunnerProcess&) = delete;

    // Waits for the end, killing the process once `limit` has passed.
    Result wait(std::chrono::milliseconds limit);
    // Sends SIGKILL after `delay` unless it ended before, then waits for it.
    Result killAfter(std::chrono::microseconds delay);

    // Runs to its end; a run that takes longer than `limit` is killed and reported.
    static Result run(const std::filesystem::path& folder, const std::vector<std::string>& args,
                      std::chrono::milliseconds limit = std::chrono::minutes(5), const std::filesystem::path& appDir = {});
    static std::filesystem::path binary();
    static std::filesystem::path desktopBinary();
    static std::filesystem::path sourceDir();

private:
    Result collect(int status);
    static std::string readFile(const std::filesystem::path& p);

    std::filesystem::path folder_;
    pid_t pid_ = -1;
};
