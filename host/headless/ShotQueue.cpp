#include "host/headless/ShotQueue.h"

#include <signal.h>

#include <algorithm>

namespace kov {

namespace {

// Enough to keep the encoders busy, few enough that the pictures waiting stay a few megabytes.
constexpr unsigned kMostWorkers = 8;

}  // namespace

ShotQueue::ShotQueue(std::function<void(const std::string&)> announce) : announce_(std::move(announce)) {}

ShotQueue::~ShotQueue() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  workToDo_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void ShotQueue::StartWorkers() {
  started_ = true;
  const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
  const unsigned count = std::min(kMostWorkers, cores - 1);
  // SIGTERM and SIGINT go to the program's thread alone, which holds them while it names files:
  // a worker taking one could end the process in the middle of an exchange of names.
  sigset_t held, previous;
  sigemptyset(&held);
  sigaddset(&held, SIGTERM);
  sigaddset(&held, SIGINT);
  pthread_sigmask(SIG_BLOCK, &held, &previous);
  try {
    for (unsigned i = 0; i < count; ++i) workers_.emplace_back([this] { Work(); });
  } catch (...) {
    // No thread to be had: the shots are encoded where they are named.
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  mostInFlight_ = 2 * workers_.size() + 1;
}

void ShotQueue::Encode(Job& job) {
  try {
    EncodeShot(job.shot);
  } catch (...) {
    job.failure = std::current_exception();
  }
}

void ShotQueue::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    Job* next = nullptr;
    workToDo_.wait(lock, [&] {
      if (stopping_) return true;
      for (const std::unique_ptr<Job>& job : jobs_) {
        if (job->state == State::kWaiting) {
          next = job.get();
          return true;
        }
      }
      return false;
    });
    if (stopping_) return;
    next->state = State::kEncoding;
    lock.unlock();
    Encode(*next);
    lock.lock();
    next->state = State::kEncoded;
    encoded_.notify_all();
  }
}

void ShotQueue::Take(const Display& display, const std::string& directory, const std::string& name) {
  auto job = std::make_unique<Job>();
  job->name = name;
  try {
    job->shot = PrepareShot(display, directory, name);
  } catch (...) {
    Finish();  // the shots before it come first, their failures too
    throw;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  // A second shot in the run: from now on the pictures are encoded beside the program.
  if (!started_ && jobs_.size() >= 2) StartWorkers();
  workToDo_.notify_one();
  FinishUntil(mostInFlight_);
}

void ShotQueue::Finish() { FinishUntil(0); }

void ShotQueue::FinishUntil(std::size_t left) {
  for (;;) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (jobs_.size() <= left) return;
    Job& job = *jobs_.front();
    if (job.state == State::kWaiting) {
      job.state = State::kEncoding;  // nobody has it yet: encoded here
      lock.unlock();
      Encode(job);
      lock.lock();
      job.state = State::kEncoded;
    }
    encoded_.wait(lock, [&] { return job.state == State::kEncoded; });
    std::unique_ptr<Job> done = std::move(jobs_.front());
    jobs_.pop_front();
    if (done->failure) {
      // What was taken after it is dropped unnamed, as if the run had ended with the failure;
      // the shots a worker is still encoding are waited for, as they use their files.
      std::deque<std::unique_ptr<Job>> dropped;
      dropped.swap(jobs_);
      for (const std::unique_ptr<Job>& other : dropped) {
        if (other->state == State::kWaiting) other->state = State::kEncoded;
      }
      encoded_.wait(lock, [&] {
        return std::all_of(dropped.begin(), dropped.end(),
                           [](const std::unique_ptr<Job>& other) { return other->state == State::kEncoded; });
      });
      lock.unlock();
      std::rethrow_exception(done->failure);
    }
    lock.unlock();
    NameShot(done->shot);
    announce_(done->name);
  }
}

}  // namespace kov
