// Loader: two queues, helper threads that prefer the urgent one, and the frame loop's own hands.
#include "runtime/loader.h"

#include <algorithm>

#include "runtime/cores.h"

namespace vk {

Loader::Loader(int helpers) {
  for (int i = 0; i < helpers; ++i) threads_.emplace_back([this] { work(); });
}

Loader::~Loader() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    now_.clear();
    later_.clear();
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void Loader::submit(std::shared_ptr<Job> job, Urgency urgency) {
  {
    std::lock_guard lock(mutex_);
    (urgency == Urgency::Now ? now_ : later_).push_back(std::move(job));
  }
  wake_.notify_one();
}

std::shared_ptr<Loader::Job> Loader::take(std::deque<std::shared_ptr<Job>>& queue) {
  std::shared_ptr<Job> job = std::move(queue.front());
  queue.pop_front();
  job->state_.store(Job::kRunning, std::memory_order_relaxed);
  return job;
}

void Loader::runHere(Job& job) {
  job.run();
  {
    std::lock_guard lock(mutex_);
    job.state_.store(Job::kDone, std::memory_order_release);
  }
  done_.notify_all();
}

void Loader::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock,
               [&] { return stopping_ || !now_.empty() || (laterAllowed_ && !later_.empty()); });
    if (stopping_) return;
    std::shared_ptr<Job> job = take(!now_.empty() ? now_ : later_);
    lock.unlock();
    runHere(*job);
    job.reset();  // its results stay with whoever holds it, on the frame loop's side
    lock.lock();
  }
}

void Loader::finish(Job& job) {
  std::unique_lock lock(mutex_);
  for (auto* queue : {&now_, &later_}) {
    auto it = std::find_if(queue->begin(), queue->end(),
                           [&](const std::shared_ptr<Job>& j) { return j.get() == &job; });
    if (it == queue->end()) continue;
    std::shared_ptr<Job> mine = std::move(*it);
    queue->erase(it);
    mine->state_.store(Job::kRunning, std::memory_order_relaxed);
    lock.unlock();
    runHere(*mine);
    return;
  }
  done_.wait(lock, [&] { return job.state_.load(std::memory_order_acquire) == Job::kDone; });
}

void Loader::helpNow() {
  for (;;) {
    std::unique_lock lock(mutex_);
    if (now_.empty()) return;
    std::shared_ptr<Job> job = take(now_);
    lock.unlock();
    runHere(*job);
  }
}

void Loader::allowLater() {
  {
    std::lock_guard lock(mutex_);
    if (laterAllowed_) return;
    laterAllowed_ = true;
  }
  wake_.notify_all();
}

int loaderHelpers() {
#ifdef __EMSCRIPTEN__
  return 0;
#else
  return std::clamp(usableCores() - 1, 1, 3);
#endif
}

}  // namespace vk
