#pragma once
// The subcommands of vorntool.

#include <string>
#include <vector>

namespace vorntool {

struct Options
{
    std::string schema; // empty = $VORN_SCHEMA or the built-in folder
    int order = 0;
    int limit = 0; // 0 = every record
};

// Runs one command; returns the exit code (0 ok, 1 failure, 2 wrong use).
int run(const std::string &command, const std::vector<std::string> &args, const Options &options);

} // namespace vorntool
