#pragma once
// One run of a program of ours to its end, as a script starts it: its arguments, its environment with
// the data folder replaced, its exit and its two outputs.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace testsupport {

struct ProgramRun {
    bool exited = false;  // false when a signal ended it (a sanitizer's abort, a crash)
    int status = -1;      // the exit status, or the signal's number
    std::string out, err;

    // Ended by itself with status 0 and nothing from a sanitizer: the exit a script can trust.
    bool clean() const {
        return exited && status == 0 && err.find("Sanitizer") == std::string::npos &&
               err.find("runtime error:") == std::string::npos;
    }
};

// `env` entries ("NAME=value") replace the inherited ones of the same name; an entry "NAME=" with
// nothing after the sign removes the variable. The outputs go through files in `scratchDir`, so that
// the program writes to a file, not a terminal, as it would in a pipe.
inline ProgramRun RunProgram(const std::string& exe, const std::vector<std::string>& args,
                             const std::vector<std::string>& env, const std::string& scratchDir) {
    std::vector<std::string> environment;
    auto nameOf = [](const std::string& e) { return e.substr(0, e.find('=') + 1); };
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        for (const std::string& mine : env) replaced = replaced || nameOf(mine) == nameOf(entry);
        if (!replaced) environment.push_back(entry);
    }
    for (const std::string& mine : env)
        if (mine.size() > nameOf(mine).size()) environment.push_back(mine);
    std::vector<std::string> argvText{exe};
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv, envp;
    for (std::string& a : argvText) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);

    const std::string outPath = scratchDir + "/run-stdout.txt", errPath = scratchDir + "/run-stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ProgramRun run;
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        run.err = "could not start " + exe;
        return run;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    run.exited = WIFEXITED(status);
    run.status = run.exited ? WEXITSTATUS(status) : WTERMSIG(status);
    auto read = [](const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    run.out = read(outPath);
    run.err = read(errPath);
    return run;
}

}  // namespace testsupport
