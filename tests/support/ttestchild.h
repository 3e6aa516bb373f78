#ifndef FORMWRIGHT_TTESTCHILD_H
#define FORMWRIGHT_TTESTCHILD_H

// formwright-cli as a forked child under the conditions the fault tests set:
// a soft file-size limit with SIGXFSZ ignored (a write beyond it fails with
// EFBIG, as on a full disk), another user, a kill at any moment, a deadline.
// Both streams go to one pipe; the environment is only HOME and a UTF-8
// locale. Everything the child needs is made before the fork, so that it
// may be started many times at once.
//
// Promises: Finish() reads the output to its end (or to the deadline, when
// the child is killed) and reaps the child; the destructor finishes a child
// not finished yet, so no child outlives its test.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sys/resource.h>
#include <sys/types.h>
#include <unistd.h>

namespace Test_Child {

constexpr rlim_t No_Limit = RLIM_INFINITY;
constexpr int No_Deadline = -1;

// In a child before its work: files end at limit bytes, as on a full disk;
// the write fails instead of the process being killed.
void Limit_File_Size(rlim_t limit);

class TChild
{
public:
  // as_user other than the current user is taken (group and user) before
  // the program starts; a child that cannot take it exits with 126.
  TChild(const QStringList &arguments, const QString &home, rlim_t limit = No_Limit, uid_t as_user = ::getuid());
  TChild(const TChild &) = delete;
  TChild &operator=(const TChild &) = delete;
  ~TChild() { Finish(); }

  void Kill();
  // Reads the output to its end and reaps the child; a child still running
  // deadline_ms after the call is killed.
  void Finish(int deadline_ms = No_Deadline);
  // The exit status, or -signal for a child that did not exit.
  int Exit_Code() const;
  bool Logged_Error() const { return output.contains("ERR:  "); }

  QByteArray output;

private:
  pid_t pid = -1;
  int out = -1;
  int status = -1;
};

} // namespace Test_Child

#endif
