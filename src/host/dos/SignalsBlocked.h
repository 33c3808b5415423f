// Every signal blocked on the calling thread for the scope: threads started within
// inherit the mask, so that signals stay with the program's own thread, which handles
// them.
#pragma once

#include <pthread.h>
#include <signal.h>

namespace host::dos {

class TSignalsBlocked {
 public:
  TSignalsBlocked() {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &before_);
  }
  ~TSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  TSignalsBlocked(const TSignalsBlocked&) = delete;
  TSignalsBlocked& operator=(const TSignalsBlocked&) = delete;

 private:
  sigset_t before_;
};

}  // namespace host::dos
