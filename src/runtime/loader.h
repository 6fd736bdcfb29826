// Helper threads for slow loads (image rasters, music), so a frame can wait for several at once
// and the first frame need not wait for the music. Plain threads: a backend hands in the work.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace vk {

class Loader {
 public:
  class Job {
   public:
    virtual ~Job() = default;
    bool done() const { return state_.load(std::memory_order_acquire) == kDone; }

   protected:
    // Runs once, on a helper or on the thread that finishes it; touches no renderer.
    virtual void run() = 0;

   private:
    friend class Loader;
    static constexpr int kQueued = 0, kRunning = 1, kDone = 2;
    std::atomic<int> state_{kQueued};
  };

  // Now: a frame is about to wait for it. Later: not before the first frame is on screen.
  enum class Urgency { Now, Later };

  // No helpers (the browser has no threads): every job runs when it is finished.
  explicit Loader(int helpers);
  ~Loader();  // drops queued jobs, waits for running ones
  Loader(const Loader&) = delete;
  Loader& operator=(const Loader&) = delete;

  int helpers() const { return static_cast<int>(threads_.size()); }
  void submit(std::shared_ptr<Job> job, Urgency urgency);
  // Runs the job on this thread if no helper has taken it yet, else waits for the helper.
  void finish(Job& job);
  // Runs queued Now jobs on this thread as well, until none is left waiting for a helper.
  void helpNow();
  // From now on helpers may take Later jobs.
  void allowLater();

 private:
  void work();
  std::shared_ptr<Job> take(std::deque<std::shared_ptr<Job>>& queue);
  void runHere(Job& job);

  std::mutex mutex_;
  std::condition_variable wake_;  // a job came, or the loader is going
  std::condition_variable done_;  // a job finished
  std::deque<std::shared_ptr<Job>> now_, later_;
  bool laterAllowed_ = false;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

// Helpers for this machine: one core is the frame loop's, and a few raster a screen in time.
int loaderHelpers();

}  // namespace vk
