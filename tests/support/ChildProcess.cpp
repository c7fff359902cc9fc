/*
 * Starts a program with posix_spawnp and follows it under deadlines. The constructor sets up where
 * output goes. ReadLine and ReadAll share one buffer, pending, which holds bytes read from the
 * pipe but not yet handed out. Wait is the one place that reaps the child and records status after
 * a successful start; Signal, Kill and the destructor rely on status to know whether the process
 * is still theirs.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <thread>
#include <utility>

extern char** environ;

namespace TestSupport {

namespace {

using Clock = std::chrono::steady_clock;

// Clamped at 0 because poll takes a negative timeout as wait forever; with 0 it looks once and
// returns.
int Remaining(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::max<long long>(0, left));
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, bool captureOutput, const std::string& errorFile)
    : ChildProcess(argv, Output{captureOutput, "", errorFile, false}) {}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const Output& how) {
    if (argv.empty()) throw std::invalid_argument("ChildProcess needs a program");
    int pipeEnds[2] = {-1, -1};
    // Close-on-exec keeps the child from inheriting the original pipe ends; the dup2 below gives
    // it a copy on standard output that survives the exec.
    if (how.capture && pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (how.capture) {
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    } else if (!how.file.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, how.file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    if (!how.errorFile.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, how.errorFile.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                         0600);
    } else if (how.mergeErrors) {
        // File actions run in the order added, so standard output is already redirected here and
        // both streams end up in the same place.
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    }
    std::vector<char*> args;
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (how.capture) {
        // The parent must drop its write end, or the read end would never report end of file.
        close(pipeEnds[1]);
        output = pipeEnds[0];
    }
    if (rc != 0) {
        // The destructor does not run after a constructor throws, so the read end is closed here.
        if (output >= 0) close(output);
        output = -1;
        status = -1000;
        throw std::runtime_error("cannot start " + argv[0]);
    }
}

ChildProcess::~ChildProcess() {
    if (!status) {
        Signal(SIGTERM);
        if (!Wait(5s)) Kill();
    }
    if (output >= 0) close(output);
}

void ChildProcess::Signal(int signal) {
    // Once status is set the child has been reaped and its pid may belong to another process, so
    // nothing is sent.
    if (!status && pid > 0) kill(pid, signal);
}

void ChildProcess::Kill() {
    Signal(SIGKILL);
    Wait(10s);
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (!status) {
        int raw = 0;
        const pid_t done = waitpid(pid, &raw, WNOHANG);
        if (done == pid) {
            // Exit code 3 gives 3; an end by SIGKILL gives -9.
            status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -WTERMSIG(raw);
            break;
        }
        // Tested after waitpid, so a timeout of 0 still checks once.
        if (Clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(2ms);
    }
    return status;
}

std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (true) {
        // With "one\ntw" pending, this returns "one" and keeps "tw". An unfinished last line is
        // not returned at end of file; it stays for ReadAll.
        if (const auto newline = pending.find('\n'); newline != std::string::npos) {
            std::string line = pending.substr(0, newline);
            pending.erase(0, newline + 1);
            return line;
        }
        pollfd fd{output, POLLIN, 0};
        if (output < 0 || poll(&fd, 1, Remaining(deadline)) <= 0) return std::nullopt;
        char buffer[4096];
        const ssize_t got = read(output, buffer, sizeof buffer);
        if (got <= 0) return std::nullopt;
        pending.append(buffer, static_cast<size_t>(got));
    }
}

std::string ChildProcess::ReadAll(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (output >= 0) {
        pollfd fd{output, POLLIN, 0};
        if (poll(&fd, 1, Remaining(deadline)) <= 0) break;
        char buffer[4096];
        const ssize_t got = read(output, buffer, sizeof buffer);
        if (got <= 0) break;
        pending.append(buffer, static_cast<size_t>(got));
    }
    return std::exchange(pending, std::string());
}

RunResult RunProgram(const std::vector<std::string>& argv, std::chrono::milliseconds timeout,
                     const std::string& errorFile, bool mergeErrors) {
    ChildProcess child(argv, ChildProcess::Output{true, "", errorFile, mergeErrors});
    RunResult result;
    // Reading comes before waiting, since a child blocked on a full pipe could not exit. Each step
    // gets the whole timeout, so the two together can take twice as long.
    result.output = child.ReadAll(timeout);
    if (const auto code = child.Wait(timeout)) result.exitCode = *code;
    return result;
}

}  // namespace TestSupport
