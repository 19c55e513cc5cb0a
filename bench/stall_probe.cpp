// bench-stall-probe SECONDS: how often this machine takes the CPU away from a
// thread that wants it the whole time. One thread reads the clock in a loop
// for SECONDS; a gap of 5 ms or more between two reads is a pause (another
// program, or the host of a virtual machine, had the CPU). The service
// answers one resource at a time, so each pause of its resource thread holds
// up every request queued behind it. Prints "pauses/s ms-lost/s longest-ms".

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bench-stall-probe SECONDS\n");
    return 2;
  }
  using Clock = std::chrono::steady_clock;
  const auto length = std::chrono::duration<double>(std::atof(argv[1]));
  constexpr auto kPause = std::chrono::milliseconds(5);
  const auto start = Clock::now();
  auto before = start;
  long pauses = 0;
  Clock::duration lost{}, longest{};
  for (auto now = before; now - start < length; before = now) {
    now = Clock::now();
    const auto gap = now - before;
    if (gap < kPause) continue;
    ++pauses;
    lost += gap;
    if (gap > longest) longest = gap;
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("%.1f %.1f %.1f\n", pauses / seconds,
              std::chrono::duration<double, std::milli>(lost).count() / seconds,
              std::chrono::duration<double, std::milli>(longest).count());
  return 0;
}
