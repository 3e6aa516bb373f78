#include "ttestchild.h"
#include "ttestpaths.h"

#include <QElapsedTimer>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>

#include <vector>

namespace Test_Child {

void Limit_File_Size(rlim_t limit)
{
  if (limit == No_Limit)
    return;
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit bound{};
  getrlimit(RLIMIT_FSIZE, &bound);
  bound.rlim_cur = limit;
  setrlimit(RLIMIT_FSIZE, &bound);
}

TChild::TChild(const QStringList &arguments, const QString &home, rlim_t limit, uid_t as_user)
{
  std::vector<QByteArray> args = {QFile::encodeName(Test_Paths::Cli)};
  for (const QString &argument : arguments)
    args.push_back(QFile::encodeName(argument));
  std::vector<QByteArray> environment = {"HOME=" + QFile::encodeName(home), "LC_ALL=C.UTF-8"};
  std::vector<char *> argv, envp;
  for (QByteArray &arg : args)
    argv.push_back(arg.data());
  argv.push_back(nullptr);
  for (QByteArray &variable : environment)
    envp.push_back(variable.data());
  envp.push_back(nullptr);
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0)
    return;
  const uid_t current = ::getuid();
  pid = fork();
  if (pid == 0) {
    dup2(fds[1], 1);
    dup2(fds[1], 2);
    if (as_user != current && (setgid(as_user) != 0 || setuid(as_user) != 0))
      _exit(126);
    Limit_File_Size(limit);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  close(fds[1]);
  out = fds[0];
}

void TChild::Kill()
{
  if (pid > 0)
    kill(pid, SIGKILL);
}

void TChild::Finish(int deadline_ms)
{
  if (out >= 0) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
      pollfd wait_for{out, POLLIN, 0};
      const int left = deadline_ms == No_Deadline ? -1 : deadline_ms - int(clock.elapsed());
      const int ready = deadline_ms != No_Deadline && left <= 0 ? 0 : poll(&wait_for, 1, left);
      if (ready < 0 && errno == EINTR)
        continue;
      if (ready <= 0) {
        Kill();
        break;
      }
      char buffer[4096];
      const ssize_t n = read(out, buffer, sizeof buffer);
      if (n <= 0)
        break;
      output.append(buffer, int(n));
    }
    close(out);
    out = -1;
  }
  if (pid > 0) {
    waitpid(pid, &status, 0);
    pid = -1;
  }
}

int TChild::Exit_Code() const
{
  return WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? -WTERMSIG(status) : -999;
}

} // namespace Test_Child
