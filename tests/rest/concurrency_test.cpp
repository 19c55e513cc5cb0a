#include <gtest/gtest.h>

#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "platform/web/messages.h"
#include "tests/rest/service_fixture.h"

namespace {

using rest_test::Reply;

// The listings share s_DM and the JSON variables: requests at once must each
// get a whole answer of their own, or the pool's refusal.
TEST(ListingConcurrency, SimultaneousListingsNeverMixTheirBodies) {
  const rest_test::Service service;
  const std::string paths[] = {"/Masa", "/Stok"};
  const std::string expected[] = {service.get(paths[0]).body, service.get(paths[1]).body};
  ASSERT_NE(expected[0], expected[1]);

  constexpr int kRequests = 40;
  std::vector<Reply> replies(kRequests);
  std::latch start(kRequests);
  std::vector<std::jthread> clients;
  for (int i = 0; i < kRequests; ++i) {
    clients.emplace_back([&, i] {
      start.arrive_and_wait();
      replies[i] = service.get(paths[i % 2]);
    });
  }
  clients.clear();  // joins

  int served = 0;
  for (int i = 0; i < kRequests; ++i) {
    if (replies[i].status == 500) {
      EXPECT_EQ(web::kTooManyConnections, replies[i].body) << i;
      continue;
    }
    ++served;
    EXPECT_EQ(200, replies[i].status) << i;
    EXPECT_EQ(expected[i % 2], replies[i].body) << i;
  }
  EXPECT_GT(served, 0);
}

}  // namespace
