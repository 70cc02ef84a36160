// Fuzz target of the Hugoniot text forms: the unclassified locus
// (UnclassifiedHugoniot<2>), the Hugoniot classification
// (HugoniotClassification<2>) and the classified locus (Hugoniot<2>) that
// holds both and the label of its reference state, on the model's own
// objects.
//
// One input: the reader (first byte), the check (second byte), then the
// contents or a text.  The properties:
//   round trip  a reference state, curves (0 to 4 components of 0 to 9
//               points, non-finite numbers included) and a label drawn from
//               the input, written with 17 digits and followed by any bytes,
//               read back the same (the points as they come back from their
//               text form), the stream standing just after the form; the
//               change points of the classification are not part of the
//               form and stay as they were; written with six digits the
//               form reads back to one that writes the same text;
//   any text    from any starting position, a read costs work linear in the
//               text (counted by MeteredBuf), leaves the change points as
//               they were, and when it leaves the stream good the locus
//               writes a text that reads back to the same text.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <list>
#include <sstream>
#include <string>
#include <string_view>

#include <tessik/Check.h>
#include "hugoniot/Hugoniot.h"
#include "hugoniot/UnclassifiedHugoniot.h"
#include "support/ByteSource.h"
#include "support/MeteredBuf.h"
#include "support/ModelSession.h"
#include "support/Points.h"
#include "support/RoundTrip.h"

namespace {

using fuzz::ByteSource;

template <class P>
using Comps = std::list<std::list<P>>;

// What the text form holds, whichever of the three forms is read.
struct Contents {
  VecMat::DVec<2> refState;
  Comps<ConsPoint<2>> unclassified;
  Comps<ClassPoint<2>> classified;
  std::string label;
};

template <class P>
Comps<P> drawComps(ByteSource& in) {
  Comps<P> comps(in.byte() % 5);
  for (std::list<P>& comp : comps) {
    const std::size_t n = in.byte() % 10;
    for (std::size_t i = 0; i < n; ++i) comp.push_back(fuzz::draw<P>(in));
  }
  return comps;
}

// A label is read as one word: the drawn text with its blanks made '_'
// (an empty text gives "U-", the label of a forward locus).
std::string drawLabel(ByteSource& in) {
  std::string label = in.text(6);
  for (char& c : label)
    if (std::isspace(static_cast<unsigned char>(c))) c = '_';
  return label.empty() ? "U-" : label;
}

Contents draw(ByteSource& in) {
  Contents c;
  c.refState = fuzz::drawVector<2>(in);
  c.unclassified = drawComps<ConsPoint<2>>(in);
  c.classified = drawComps<ClassPoint<2>>(in);
  c.label = drawLabel(in);
  return c;
}

Contents marked() {
  Contents c;
  c.refState = VecMat::DVec<2>(977.5, -977.5);
  c.unclassified = {{fuzz::marked<ConsPoint<2>>()}};
  c.classified = {{fuzz::marked<ClassPoint<2>>(), fuzz::marked<ClassPoint<2>>()}};
  c.label = "marked";
  return c;
}

template <class P>
Comps<P> asRead(Comps<P> comps) {
  for (std::list<P>& comp : comps)
    for (P& p : comp) p = fuzz::asRead(p, P{});
  return comps;
}

template <class P>
bool sameComps(Comps<P> const& a, Comps<P> const& b) {
  if (a.size() != b.size()) return false;
  auto j = b.begin();
  for (auto i = a.begin(); i != a.end(); ++i, ++j)
    if (!fuzz::sameList(*i, *j)) return false;
  return true;
}

// The three readers over the model's objects: each puts contents into its
// object, takes them out, and reads or writes the object.
enum class Form { unclassified, classification, classified };

class Forms {
 public:
  explicit Forms(fuzz::ModelSession& s)
      : hugoniot_(s.results().modelHugoniot()), unclassified_(hugoniot_.unclassifiedHugoniot_) {}

  void put(Form form, Contents const& c) {
    if (form != Form::classification) {
      unclassified_.actual_refState_ = c.refState;
      unclassified_.cCurve_ = c.unclassified;
    }
    if (form != Form::unclassified) hugoniot_.classification().plCurve_ = c.classified;
    if (form == Form::classified) hugoniot_.refStateLabel_ = c.label;
  }

  // What form holds, the rest as `rest` says.
  Contents take(Form form, Contents const& rest) const {
    Contents c = rest;
    if (form != Form::classification) {
      c.refState = unclassified_.actual_refState_;
      c.unclassified = unclassified_.cCurve_;
    }
    if (form != Form::unclassified) c.classified = hugoniot_.classification().plCurve_;
    if (form == Form::classified) c.label = hugoniot_.refStateLabel_;
    return c;
  }

  void read(Form form, std::istream& is) {
    switch (form) {
      case Form::unclassified: unclassified_.extract(is); break;
      case Form::classification: hugoniot_.classification().extract(is); break;
      case Form::classified: hugoniot_.extract(is); break;
    }
  }

  std::string text(Form form, bool exact) const {
    std::ostringstream os;
    if (exact) os << fuzz::exactText;
    switch (form) {
      case Form::unclassified: unclassified_.insert(os); break;
      case Form::classification: hugoniot_.classification().insert(os); break;
      case Form::classified: hugoniot_.insert(os); break;
    }
    return os.str();
  }

  std::list<ClassPoint<2>>& changePoints() { return hugoniot_.classification().changePointList_; }

 private:
  Hugoniot<2>& hugoniot_;
  UnclassifiedHugoniot<2>& unclassified_;
};

bool same(Contents const& a, Contents const& b) {
  return fuzz::same(a.refState, b.refState) && sameComps(a.unclassified, b.unclassified) &&
         sameComps(a.classified, b.classified) && a.label == b.label;
}

// Labels of at most 24 characters searched a few times over the text,
// then each character of the points once.
std::uint64_t budgetPerRead(std::size_t textSize) { return 200 * (textSize + 2) + 64; }

void roundTrip(Forms& forms, Form form, ByteSource& in) {
  const Contents drawn = draw(in);
  const std::list<ClassPoint<2>> changes = forms.changePoints();
  forms.put(form, drawn);
  const std::string exact = forms.text(form, true);
  const std::string written = exact + std::string(in.rest());
  const std::string rounded = forms.text(form, false);

  forms.put(form, marked());
  fuzz::MeteredBuf buffer(written, budgetPerRead(written.size()));
  std::istream is(&buffer);
  forms.read(form, is);
  Contents expected = drawn;
  expected.unclassified = asRead(drawn.unclassified);
  expected.classified = asRead(drawn.classified);
  TESSIK_CHECK(!is.fail() && same(forms.take(form, expected), expected),
               "a Hugoniot form written with 17 digits reads back the same");
  TESSIK_CHECK(buffer.position() == exact.size(), "reading a Hugoniot form stops just after it");
  TESSIK_CHECK(!buffer.exhausted(), "reading a written Hugoniot form costs linear work");
  TESSIK_CHECK(fuzz::sameList(forms.changePoints(), changes), "the change points are not part of the form");

  std::istringstream again(rounded);
  forms.read(form, again);
  TESSIK_CHECK(!again.fail() && forms.text(form, false) == rounded, "six digits read back write the same text");
}

void anyText(Forms& forms, Form form, ByteSource& in) {
  const std::size_t offset = in.byte() | (std::size_t{in.byte()} << 8);
  const std::string_view input = in.rest();
  const std::list<ClassPoint<2>> changes = forms.changePoints();
  forms.put(form, marked());

  fuzz::MeteredBuf buffer(input, budgetPerRead(input.size()));
  std::istream is(&buffer);
  is.seekg(static_cast<std::streamoff>(offset % (input.size() + 1)));
  forms.read(form, is);
  TESSIK_CHECK(!buffer.exhausted(), "reading a Hugoniot form costs linear work");
  TESSIK_CHECK(fuzz::sameList(forms.changePoints(), changes), "reading leaves the change points as they were");
  if (!is.good()) return;

  const std::string exact = forms.text(form, true);
  std::istringstream back(exact);
  forms.read(form, back);
  TESSIK_CHECK(!back.fail() && forms.text(form, true) == exact,
               "a Hugoniot form that was read writes a text that reads back the same");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  static fuzz::ModelSession session;
  static Forms forms = [] {
    Forms f(session);
    f.changePoints() = {fuzz::marked<ClassPoint<2>>()};
    return f;
  }();
  ByteSource in(data, size);
  const Form form = static_cast<Form>(in.byte() % 3);
  if (in.byte() % 2 == 0)
    roundTrip(forms, form, in);
  else
    anyText(forms, form, in);
  return 0;
}
