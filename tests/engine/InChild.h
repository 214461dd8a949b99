#pragma once
// Runs a check in a child process, which may give up rights, shrink its limits or hang for good
// without harming the test process: a child that does not finish within `seconds` is stopped.
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>

namespace testutil {

// What the child's check returned: "" when every check held.
inline std::string InChild(const std::function<std::string()>& check, unsigned seconds = 30) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child < 0) return "no fork";
  if (child == 0) {
    ::close(pipeEnds[0]);
    ::alarm(seconds);  // a hang ends the child by its signal
    const std::string failure = check();
    const ssize_t written = ::write(pipeEnds[1], failure.data(), failure.size());
    ::_exit(written == static_cast<ssize_t>(failure.size()) ? 0 : 1);
  }
  ::close(pipeEnds[1]);
  std::string out;
  char buf[256];
  for (ssize_t n; (n = ::read(pipeEnds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) out += " (child hung)";
  else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out += " (child did not finish)";
  return out;
}

}  // namespace testutil
