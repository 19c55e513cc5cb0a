#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

// What a finished program left: its exit code (-1 when a signal ended it) and
// its standard output and error, read together.
struct ProcessResult {
  int exit_code = -1;
  std::string output;
};

// Runs argv[0] (looked up on PATH) to its end, input fed on its standard
// input. Throws std::runtime_error when it cannot be started.
ProcessResult run_process(const std::vector<std::string>& argv, std::string_view input = {});

// Waits up to 10 s for a started child to become ready. Throws, naming the
// program and adding what `log` tells, when the child ends first (pid is then
// -1) or never gets ready (the child is left to the caller to stop).
void wait_until_ready(
    pid_t& pid, std::string_view program, const std::function<bool()>& ready,
    const std::function<std::string()>& log = [] { return std::string(); });
