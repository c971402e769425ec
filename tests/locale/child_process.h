#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

// A program run as a child process with an environment of its own, its standard output and
// error read together.
namespace locale_test {

struct Child {
  pid_t pid = -1;
  int out = -1;
  std::string output;
  int status = -1;
};

inline Child Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
  Child child;
  int fds[2];
  if (pipe(fds) != 0) return child;
  child.pid = fork();
  if (child.pid == 0) {
    dup2(fds[1], 1);
    dup2(fds[1], 2);
    close(fds[0]);
    close(fds[1]);
    std::vector<char*> args, vars;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    for (const std::string& v : env) vars.push_back(const_cast<char*>(v.c_str()));
    args.push_back(nullptr);
    vars.push_back(nullptr);
    execve(args[0], args.data(), vars.data());
    _exit(127);
  }
  close(fds[1]);
  child.out = fds[0];
  return child;
}

// Reads until `until` shows in the output, the output ends or the time is up.
inline void ReadOutput(Child& child, double seconds, const std::string& until = "") {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
  while (child.out >= 0 && Clock::now() < deadline) {
    if (!until.empty() && child.output.find(until) != std::string::npos) return;
    pollfd p{child.out, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    char buffer[4096];
    const ssize_t n = read(child.out, buffer, sizeof buffer);
    if (n <= 0) {
      close(child.out);
      child.out = -1;
      return;
    }
    child.output.append(buffer, static_cast<std::size_t>(n));
  }
}

// Waits for the exit; a child still running when the time is up is killed (status -1).
inline void Finish(Child& child, double seconds) {
  using Clock = std::chrono::steady_clock;
  ReadOutput(child, seconds);
  const auto deadline = Clock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
  int status = 0;
  while (waitpid(child.pid, &status, WNOHANG) == 0) {
    if (Clock::now() >= deadline) {
      kill(child.pid, SIGKILL);
      waitpid(child.pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  child.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (child.out >= 0) close(child.out);
  child.out = -1;
}

}  // namespace locale_test
