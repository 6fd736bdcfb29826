// Threads sized by the cores the process may use: a narrowed affinity narrows the count.
#include "runtime/cores.h"

#include <gtest/gtest.h>

#include "runtime/loader.h"

#ifdef __linux__
#include <sched.h>

#include <algorithm>
#include <thread>

namespace vk {
namespace {

// The calling thread held to the first `count` cores of its mask until the end of the scope.
class Narrowed {
 public:
  explicit Narrowed(int count) {
    sched_getaffinity(0, sizeof old_, &old_);
    cpu_set_t narrow;
    CPU_ZERO(&narrow);
    for (int c = 0; c < CPU_SETSIZE && kept_ < count; ++c)
      if (CPU_ISSET(c, &old_)) {
        CPU_SET(c, &narrow);
        ++kept_;
      }
    ok_ = sched_setaffinity(0, sizeof narrow, &narrow) == 0;
  }
  ~Narrowed() { sched_setaffinity(0, sizeof old_, &old_); }
  Narrowed(const Narrowed&) = delete;
  Narrowed& operator=(const Narrowed&) = delete;
  bool ok() const { return ok_; }
  int kept() const { return kept_; }

 private:
  cpu_set_t old_{};
  int kept_ = 0;
  bool ok_ = false;
};

TEST(Cores, CountTheAffinityNotTheMachine) {
  const int all = usableCores();
  EXPECT_GE(all, 1);
  EXPECT_LE(all, static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
  for (int count : {1, 2, 3}) {
    Narrowed n(count);
    ASSERT_TRUE(n.ok());
    EXPECT_EQ(usableCores(), n.kept()) << count;
    // The image loader leaves one core to the frame loop, keeps at least one helper and at most
    // three.
    EXPECT_EQ(loaderHelpers(), std::clamp(n.kept() - 1, 1, 3)) << count;
  }
  EXPECT_EQ(usableCores(), all);  // the mask given back
}

}  // namespace
}  // namespace vk
#endif
