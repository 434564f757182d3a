// Running a program of the output folder from a test: its exit status and what it printed.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

// Runs command through the shell; returns its exit status (-1 when it could not run or did not
// exit) and everything it wrote to its output in `out`.
inline int runcommand(const std::string& command, std::string& out) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    out.clear();
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
        out.append(buffer, n);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The output folder: the programs and their data files (the tests themselves build elsewhere).
inline std::filesystem::path outputfolder() {
    return QUILLNEST_OUT_DIR;
}
