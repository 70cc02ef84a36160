// JSONShape: a form's tokens recorded, and its text at depth 0 written by
// JSONText with the holes left empty.
#include "results/JSONShape.h"

#include <atomic>

#include <tessik/Check.h>
#include "results/JSONWriter.h"

namespace {

// Ids start at 1, and each call takes the next one. The atomic fetch_add hands distinct values to
// concurrent callers, and relaxed order suffices because only that uniqueness is relied on.
std::uint64_t newShapeId() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

// The write function runs once, against a Recorder. Each token is appended to tokens_ and also
// sent on to the Recorder's own text writer, so that writer's checks on token order apply while
// the form's text is built.
JSONShape::JSONShape(std::function<void(JSONWriter&)> const& write) : id_(newShapeId()) {
  // Each token goes to the list and to the text; a hole is marked in the
  // text instead of written.
  class Recorder final : public JSONWriter {
   public:
    Recorder(JSONShape& shape, std::string& text) : shape_(shape), text_(text) {}
    bool complete() const { return text_.complete(); }

    void beginObject() override { pass(Token::beginObject, &JSONText::beginObject); }
    void endObject() override { pass(Token::endObject, &JSONText::endObject); }
    void beginArray() override { pass(Token::beginArray, &JSONText::beginArray); }
    void endArray() override { pass(Token::endArray, &JSONText::endArray); }
    void key(std::string_view name) override {
      token(Token::key);
      shape_.keys_.emplace_back(name);
      text_.key(name);
    }
    // The scalar's value is dropped. Only its place in the form is kept.
    void number(double) override { holeOf(Token::number); }
    void string(std::string_view) override { holeOf(Token::string); }
    void integer(std::int64_t) override { notAHole(); }
    void unsignedInteger(std::uint64_t) override { notAHole(); }
    void boolean(bool) override { notAHole(); }
    void value(nlohmann::json const&) override { notAHole(); }

   private:
    void token(Token t) { shape_.tokens_.push_back(t); }
    void pass(Token t, void (JSONText::*write)()) {
      token(t);
      (text_.*write)();
    }
    // The token goes into tokens_ as well as holes_, so tokens_ still lists every token in order.
    // Only number holes are counted, because stringHoles() is derived as holes_.size() minus that
    // count. The hole's position comes from the text writer and is kept in holeAt_.
    void holeOf(Token t) {
      token(t);
      shape_.holes_.push_back(t);
      if (t == Token::number) ++shape_.numberHoles_;
      shape_.holeAt_.push_back(text_.hole());
    }
    // This stops the program, so a form can never hold a scalar that would be written without a
    // hole to fill.
    static void notAHole() { TESSIK_CHECK(false, "a JSON shape holds only containers, keys, numbers and strings"); }

    JSONShape& shape_;
    JSONText text_;
  };

  Recorder recorder(*this, text_);
  write(recorder);
  // Once write returns, its tokens must have closed exactly one value. A container left open, or
  // nothing written at all, stops here.
  TESSIK_CHECK(recorder.complete(), "a JSON shape's tokens make no whole value");
}
