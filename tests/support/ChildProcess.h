#pragma once
// A child process with deadlines: started with posix_spawnp (argv[0] is
// looked up on PATH), its standard output read through a pipe or written to
// a file, ended (TERM, then KILL) when the object goes.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace TestSupport {

using namespace std::chrono_literals;

class ChildProcess {
public:
    struct Output {
        bool capture = false;      // standard output through a pipe (ReadLine, ReadAll)
        std::string file;          // else, when set: standard output to this file (truncated)
        std::string errorFile;     // standard error to this file (appended); empty: see mergeErrors
        bool mergeErrors = false;  // standard error where standard output goes (else inherited)
    };

    ChildProcess(const std::vector<std::string>& argv, const Output& output);
    // The common forms: output captured or not, standard error to a file.
    ChildProcess(const std::vector<std::string>& argv, bool captureOutput, const std::string& errorFile = "");
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line of captured output, or none after the deadline or at end.
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
    // The captured output until end of file or the deadline (whatever came).
    std::string ReadAll(std::chrono::milliseconds timeout);
    // Waits for the exit: the exit status, or -signal when a signal ended
    // it; none when the deadline passes first.
    std::optional<int> Wait(std::chrono::milliseconds timeout);
    // True until the process has ended (reaps it when it has).
    bool Running() { return !Wait(0ms).has_value(); }
    void Signal(int signal);
    // SIGKILL, then waits for the end.
    void Kill();
    pid_t Pid() const { return pid; }

private:
    pid_t pid = -1;
    int output = -1;
    std::string pending;
    std::optional<int> status;
};

struct RunResult {
    int exitCode = -1000;  // -1000: did not finish in time; -signal when one ended it
    std::string output;
};
// Runs a program to its end with a deadline, capturing standard output
// (with standard error when `mergeErrors`, else into `errorFile`).
RunResult RunProgram(const std::vector<std::string>& argv, std::chrono::milliseconds timeout,
                     const std::string& errorFile = "", bool mergeErrors = false);

}  // namespace TestSupport
