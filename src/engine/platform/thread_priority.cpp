#include "engine/platform/thread_priority.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace engine {

namespace {
// A nice value: background work yields to the frame loop when the cores are
// contended, yet is not starved by other programs (10 would be).
[[maybe_unused]] constexpr int kBackgroundNice = 4;
}  // namespace

void lower_this_thread_priority() {
#if defined(__linux__)
  // On Linux a nice value belongs to the thread (its id), not the process.
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), kBackgroundNice);
#endif
}

}  // namespace engine
