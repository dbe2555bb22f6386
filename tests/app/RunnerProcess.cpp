/*
 * Runs a program as a child process whose output goes to two files in a folder, and turns its end
 * into an exit code or signal plus those texts. The constructor forks, then wait or killAfter
 * reaps the child and passes its status to collect, which clears the pid so that the destructor
 * has nothing left to kill. A child nobody waited for is killed and reaped by the destructor.
 */
#include "RunnerProcess.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// With WNOHANG waitpid gives 0 while the child runs; once it gives the pid, the child is reaped
// and status is filled.
bool ended(pid_t pid, int& status) { return ::waitpid(pid, &status, WNOHANG) == pid; }

}  // namespace

std::filesystem::path RunnerProcess::binary() { return PIPORAKKA_RUNNER_BINARY; }
std::filesystem::path RunnerProcess::desktopBinary() { return PIPORAKKA_DESKTOP_BINARY; }
std::filesystem::path RunnerProcess::sourceDir() { return PIPORAKKA_SOURCE_DIR; }

RunnerProcess::RunnerProcess(std::filesystem::path folder, std::vector<std::string> args, std::filesystem::path appDir,
                             std::filesystem::path program)
    : folder_(std::move(folder)) {
    std::filesystem::create_directories(folder_);
    std::string out = (folder_ / "stdout.txt").string(), err = (folder_ / "stderr.txt").string();
    std::string exe = (program.empty() ? binary() : program).string();
    if (appDir.empty()) appDir = sourceDir();
    // argv holds bare pointers into exe and args, so both must stay unchanged until execve.
    std::vector<char*> argv;
    argv.push_back(exe.data());
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envText{"PIPORAKKA_APP_DIR=" + appDir.string()};
    // The inherited value is dropped so that the child sees only the one set above; 18 is the
    // length of the name with its "=".
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).substr(0, 18) != "PIPORAKKA_APP_DIR=") envText.emplace_back(*e);
    // Pointers are taken only after envText is complete, since its growth could move the strings.
    std::vector<char*> envp;
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        // Only async-signal-safe calls from here on.
        int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The child can report trouble only by exit code: 126 when an output file cannot be
        // opened, 127 when execve returns, which it does only on failure.
        if (o < 0 || e < 0) ::_exit(126);
        ::dup2(o, 1);
        ::dup2(e, 2);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
}

RunnerProcess::~RunnerProcess() {
    // The guard matters: kill with pid -1 would signal every process the user may signal.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
}

std::string RunnerProcess::readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

RunnerProcess::Result RunnerProcess::collect(int status) {
    pid_ = -1;
    Result r;
    if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
    r.out = readFile(folder_ / "stdout.txt");
    r.err = readFile(folder_ / "stderr.txt");
    return r;
}

RunnerProcess::Result RunnerProcess::wait(std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (!ended(pid_, status)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
            Result r = collect(status);
            // The note goes into err so that a test printing it shows the time limit as the cause.
            r.err += "\n(killed: the run took longer than " + std::to_string(limit.count()) + " ms)";
            return r;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return collect(status);
}

RunnerProcess::Result RunnerProcess::killAfter(std::chrono::microseconds delay) {
    // The whole delay is slept even if the child ends sooner; such a child keeps its own exit
    // code.
    std::this_thread::sleep_for(delay);
    int status = 0;
    if (!ended(pid_, status)) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
    }
    return collect(status);
}

RunnerProcess::Result RunnerProcess::run(const std::filesystem::path& folder, const std::vector<std::string>& args,
                                         std::chrono::milliseconds limit, const std::filesystem::path& appDir) {
    return RunnerProcess(folder, args, appDir).wait(limit);
}
