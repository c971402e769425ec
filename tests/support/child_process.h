#pragma once

// Child processes for the end-to-end tests: spawned with their standard output and error piped
// back together, read until a mark or a time-out, and reaped (killed when they overstay).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

using Clock = std::chrono::steady_clock;

struct Child {
  pid_t pid = -1;
  int out = -1;  // stdout and stderr
  std::string output;
  int status = -1;
};

// With `env`, the child's whole environment; without, the test's own.
inline Child Spawn(const std::vector<std::string>& argv, const std::vector<std::string>* env = nullptr) {
  int pipeFds[2];
  Child child;
  if (pipe(pipeFds) != 0) return child;
  child.pid = fork();
  if (child.pid == 0) {
    dup2(pipeFds[1], 1);
    dup2(pipeFds[1], 2);
    close(pipeFds[0]);
    close(pipeFds[1]);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    if (env == nullptr) {
      execv(args[0], args.data());
    } else {
      std::vector<char*> vars;
      for (const std::string& v : *env) vars.push_back(const_cast<char*>(v.c_str()));
      vars.push_back(nullptr);
      execve(args[0], args.data(), vars.data());
    }
    _exit(127);
  }
  close(pipeFds[1]);
  child.out = pipeFds[0];
  return child;
}

// Reads until `until` is in the output, the child's output ends or the time is up.
inline void ReadOutput(Child& child, double seconds, const std::string& until = "") {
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

// Waits for the child's exit; a child still running when the time is up is killed.
inline void Finish(Child& child, double seconds) {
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

inline std::uint16_t FreeLoopbackPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  bind(fd, reinterpret_cast<sockaddr*>(&address), length);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

}  // namespace test_support
