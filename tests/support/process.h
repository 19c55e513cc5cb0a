#pragma once

#include <string>
#include <string_view>
#include <vector>

// What a finished program left: its exit code (-1 when a signal ended it) and
// its standard output and error, read together.
struct ProcessResult {
  int exit_code = -1;
  std::string output;
};

// Runs argv[0] (looked up on PATH) to its end, input fed on its standard
// input. Throws std::runtime_error when it cannot be started.
ProcessResult run_process(const std::vector<std::string>& argv, std::string_view input = {});
