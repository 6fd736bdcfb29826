// The loader: every job runs exactly once, on a helper or on the thread that finishes it, its
// results seen by the frame loop once it is done; Later work waits for allowLater. Also run under
// ThreadSanitizer, which checks that the results are handed over without a race.
#include "runtime/loader.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace vk {
namespace {

// Writes plain fields when it runs: reading them without a hand-over is a race.
struct Note : Loader::Job {
  void run() override {
    ++runs;
    ranOn = std::this_thread::get_id();
    result = 6 * 7;
  }
  int runs = 0;
  std::thread::id ranOn;
  int result = 0;
};

// Runs only once the test lets it, telling when it has started.
struct Gate : Note {
  void run() override {
    started.set_value();
    release.get_future().wait();
    Note::run();
  }
  std::promise<void> started, release;
};

TEST(Loader, WithoutHelpersEveryJobRunsWhereItIsFinishedOrHelped) {
  Loader loader(0);
  EXPECT_EQ(loader.helpers(), 0);
  auto now1 = std::make_shared<Note>(), now2 = std::make_shared<Note>();
  auto later = std::make_shared<Note>();
  loader.submit(now1, Loader::Urgency::Now);
  loader.submit(later, Loader::Urgency::Later);
  loader.submit(now2, Loader::Urgency::Now);
  EXPECT_FALSE(now1->done());

  loader.helpNow();  // the Now jobs, not the Later one
  EXPECT_TRUE(now1->done());
  EXPECT_TRUE(now2->done());
  EXPECT_FALSE(later->done());
  EXPECT_EQ(now1->ranOn, std::this_thread::get_id());

  loader.allowLater();
  loader.helpNow();
  EXPECT_FALSE(later->done()) << "helpNow takes only urgent work";
  loader.finish(*later);
  EXPECT_TRUE(later->done());
  EXPECT_EQ(later->result, 42);

  loader.finish(*now1);  // finishing a finished job neither waits nor runs it again
  for (const auto& j : {now1, now2, later}) EXPECT_EQ(j->runs, 1);
}

TEST(Loader, HelpersAndTheFrameLoopShareTheWorkAndEachJobRunsOnce) {
  std::vector<std::shared_ptr<Note>> jobs;
  {
    Loader loader(3);
    EXPECT_EQ(loader.helpers(), 3);
    // The frame loop helps while it hands out work, as it does in a frame, racing the helpers
    // for the same queue.
    for (int i = 0; i < 400; ++i) {
      jobs.push_back(std::make_shared<Note>());
      loader.submit(jobs.back(), i % 4 == 0 ? Loader::Urgency::Later : Loader::Urgency::Now);
      if (i == 200) loader.allowLater();
      loader.helpNow();
    }
    for (size_t i = 0; i < jobs.size(); i += 2) loader.finish(*jobs[i]);
    for (size_t i = 0; i < jobs.size(); i += 2) {
      ASSERT_TRUE(jobs[i]->done());
      EXPECT_EQ(jobs[i]->result, 42);  // written on whichever thread ran it
    }
    for (size_t i = 1; i < jobs.size(); i += 2) loader.finish(*jobs[i]);
  }
  for (const auto& j : jobs) EXPECT_EQ(j->runs, 1);
}

TEST(Loader, HelpersLeaveLaterWorkUntilItIsAllowed) {
  Loader loader(2);
  auto later = std::make_shared<Note>();
  loader.submit(later, Loader::Urgency::Later);
  auto now = std::make_shared<Note>();
  loader.submit(now, Loader::Urgency::Now);
  loader.finish(*now);  // the helpers have been woken and taken what they may
  EXPECT_FALSE(later->done());
  loader.finish(*later);  // still queued, so it runs here
  EXPECT_EQ(later->ranOn, std::this_thread::get_id());
}

TEST(Loader, FinishingAJobAHelperIsRunningWaitsForItsResult) {
  auto gate = std::make_shared<Gate>();
  std::thread opener;
  {
    Loader loader(1);
    loader.submit(gate, Loader::Urgency::Now);
    gate->started.get_future().wait();  // the helper has it
    opener = std::thread([&] { gate->release.set_value(); });
    loader.finish(*gate);
    EXPECT_TRUE(gate->done());
    EXPECT_EQ(gate->result, 42);
    EXPECT_NE(gate->ranOn, std::this_thread::get_id());
  }
  opener.join();
}

TEST(Loader, GoingAwayDropsQueuedJobsAndWaitsForTheRunningOne) {
  auto running = std::make_shared<Gate>();
  auto queued = std::make_shared<Note>();
  {
    Loader loader(1);
    loader.submit(running, Loader::Urgency::Now);
    running->started.get_future().wait();
    loader.submit(queued, Loader::Urgency::Later);  // never allowed: still queued at the end
    running->release.set_value();
  }
  EXPECT_TRUE(running->done());
  EXPECT_EQ(running->result, 42);
  EXPECT_FALSE(queued->done());
  EXPECT_EQ(queued->runs, 0);
}

}  // namespace
}  // namespace vk
