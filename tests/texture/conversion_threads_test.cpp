// r8tool's default thread count follows the CPUs the process may run on, not the machine's.
#include <gtest/gtest.h>
#include <sched.h>

#include "texture/r8tool/conversion.h"

namespace texfab::r8tool {
namespace {

// Runs the body with the calling thread allowed only the first `count` CPUs it may use now;
// restores the mask afterwards.
template <typename Body>
void WithCpus(int count, Body body) {
  cpu_set_t before;
  ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
  cpu_set_t fewer;
  CPU_ZERO(&fewer);
  int taken = 0;
  for (int cpu = 0; cpu < CPU_SETSIZE && taken < count; ++cpu) {
    if (CPU_ISSET(cpu, &before)) {
      CPU_SET(cpu, &fewer);
      ++taken;
    }
  }
  if (taken < count) GTEST_SKIP() << "only " << taken << " CPUs available";
  ASSERT_EQ(sched_setaffinity(0, sizeof fewer, &fewer), 0);
  body();
  sched_setaffinity(0, sizeof before, &before);
}

TEST(DefaultThreads, FollowTheAffinityMaskAndStayCappedAtFour) {
  WithCpus(1, [] {
    EXPECT_EQ(UsableCpus(), 1u);
    EXPECT_EQ(DefaultThreads(100), 1u);
  });
  WithCpus(2, [] { EXPECT_EQ(DefaultThreads(100), 2u); });
  WithCpus(2, [] { EXPECT_EQ(DefaultThreads(1), 1u) << "never more threads than files"; });
  WithCpus(5, [] { EXPECT_EQ(DefaultThreads(100), 4u); });
}

}  // namespace
}  // namespace texfab::r8tool
