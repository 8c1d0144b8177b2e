#pragma once
// The shots of a run, their pictures encoded on other threads while the program goes on, and
// named and announced strictly in the order they were taken: what is seen (files, event lines,
// the first failure and its message) is what writing each shot at once would show. A run of one
// shot starts no thread.
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/headless/ShotWriter.h"

namespace kov {

class ShotQueue {
 public:
  // `announce` is called with each shot's name once its files have their names.
  explicit ShotQueue(std::function<void(const std::string&)> announce);
  ~ShotQueue();
  ShotQueue(const ShotQueue&) = delete;
  ShotQueue& operator=(const ShotQueue&) = delete;

  // Takes the shot NAME of the display as it is now. Throws ShotNotWritten (this shot's, or an
  // earlier one's that failed meanwhile), after every earlier shot has been named and announced.
  void Take(const Display& display, const std::string& directory, const std::string& name);
  // Names and announces every shot taken; throws the first failure.
  void Finish();

 private:
  enum class State { kWaiting, kEncoding, kEncoded };
  struct Job {
    PreparedShot shot;
    std::string name;
    State state = State::kWaiting;
    std::exception_ptr failure;
  };

  void Encode(Job& job);
  void Work();
  // Names and announces the oldest shots until at most `left` are still to come.
  void FinishUntil(std::size_t left);
  void StartWorkers();

  std::function<void(const std::string&)> announce_;
  std::mutex mutex_;
  std::condition_variable workToDo_;  // a shot waits for a worker, or the queue stops
  std::condition_variable encoded_;   // a worker finished a shot
  std::deque<std::unique_ptr<Job>> jobs_;
  std::vector<std::thread> workers_;
  std::size_t mostInFlight_ = 1;
  bool started_ = false;
  bool stopping_ = false;
};

}  // namespace kov
