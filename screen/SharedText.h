#pragma once
// A text that is never changed once made, held by whoever keeps it: the graphics-text log keeps
// what the kit drew without a copy of its own, however long the text (a data file's caption can
// be as long as the file).
#include <memory>
#include <ostream>

#include "screen/Text.h"

namespace kov {

class SharedText {
 public:
  SharedText() : text_(Empty()) {}
  // Implicit both ways: a SharedText stands wherever a text is read.
  SharedText(Text text) : text_(std::make_shared<const Text>(std::move(text))) {}
  SharedText(const char* text) : SharedText(Text(text)) {}

  const Text& text() const { return *text_; }
  operator const Text&() const { return *text_; }
  std::size_t size() const { return text_->size(); }
  bool empty() const { return text_->empty(); }

  friend bool operator==(const SharedText& a, const SharedText& b) { return a.text() == b.text(); }
  friend bool operator==(const SharedText& a, const Text& b) { return a.text() == b; }
  friend bool operator==(const SharedText& a, const char* b) { return a.text() == b; }
  friend std::ostream& operator<<(std::ostream& out, const SharedText& t) { return out << t.text(); }

 private:
  static const std::shared_ptr<const Text>& Empty() {
    static const std::shared_ptr<const Text> empty = std::make_shared<const Text>();
    return empty;
  }
  std::shared_ptr<const Text> text_;
};

}  // namespace kov
