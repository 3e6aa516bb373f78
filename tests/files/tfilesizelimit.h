#ifndef FORMWRIGHT_TFILESIZELIMIT_H
#define FORMWRIGHT_TFILESIZELIMIT_H

// A full disk for the time of one scope: the soft file-size limit of this
// process, with SIGXFSZ ignored so that a write beyond it fails with EFBIG
// instead of ending the process. Needs no privileges: the soft limit goes
// back up to the hard one when the scope ends.

#include <csignal>
#include <sys/resource.h>

class TFileSizeLimit
{
public:
  explicit TFileSizeLimit(rlim_t bytes)
  {
    getrlimit(RLIMIT_FSIZE, &previous);
    previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = previous;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~TFileSizeLimit()
  {
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previous_handler);
  }
  TFileSizeLimit(const TFileSizeLimit &) = delete;
  TFileSizeLimit &operator=(const TFileSizeLimit &) = delete;

private:
  rlimit previous{};
  void (*previous_handler)(int) = nullptr;
};

#endif
