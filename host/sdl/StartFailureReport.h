#pragma once
// A start that fails says so where it can be seen. Started from a launcher, standard error goes
// to a log nobody reads, so what the start writes there is also shown in a message box, as
// desktop programs do; from a terminal the line there is enough.
#include <sstream>
#include <streambuf>

namespace kov {

class StartFailureReport {
 public:
  // From now on, what is written to std::cerr is also kept.
  StartFailureReport();
  // Shows what was kept in a message box, unless the start succeeded, nothing was written, or
  // standard error is a terminal.
  ~StartFailureReport();
  StartFailureReport(const StartFailureReport&) = delete;
  StartFailureReport& operator=(const StartFailureReport&) = delete;

  // The window is up: whatever follows is the run's, not the start's.
  void Started();

 private:
  // Passes everything on to standard error's own buffer and keeps a copy.
  class Tee : public std::streambuf {
   public:
    explicit Tee(std::streambuf* target) : target_(target) {}
    std::string kept;

   protected:
    int overflow(int c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override { return target_->pubsync(); }

   private:
    std::streambuf* target_;
  };

  Tee tee_;
  std::streambuf* previous_;
  bool started_ = false;
};

}  // namespace kov
