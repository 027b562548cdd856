// Running a shell command from a test and reading what it prints; fresh folders for its files.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace marelle::test {

struct command_result {
    int status;  // the exit status, or -1 when the command did not exit by itself
    std::string out;
};

inline command_result run_command(const std::string& cmd) {
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    const int st = pclose(p);
    return {WIFEXITED(st) ? WEXITSTATUS(st) : -1, out};
}

// An empty folder of this process under the temporary folder.
inline std::filesystem::path fresh_temp_dir(const std::string& name) {
    auto d = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    return d;
}

}  // namespace marelle::test
