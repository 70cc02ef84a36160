/*
 * Collects drawing calls as items, each tagged with the figure, named group and clip rectangle
 * open at the time, and writes them later as one SVG page. begin/end and begin_group/end_group
 * keep stacks whose tops add() reads. clip() sets the index that later items carry, and erase()
 * removes items by owner before any writing. write() fixes the view-to-page map and cuts each item
 * to its clip rectangle in page pixels. It then nests <g> elements in three levels, opening and
 * closing them only where consecutive items differ.
 */
#include "grafon/SvgRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string_view>

#include "grafon/Attribute.h"
#include "grafon/Clip.h"
#include "grafon/TextLayout.h"
#include "scene/ActualGeomObj.h"
#include "scene/GeomObj.h"

namespace grafon {

namespace {

// Fixed two decimals; -0.001 prints as -0.00.
std::string num(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

constexpr std::string_view replacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// The length of the well-formed UTF-8 sequence of two to four bytes that
// starts at text[i] (no overlong form, no surrogate, nothing above
// U+10FFFF), or, when the bytes there are ill-formed, minus the length of
// their maximal subpart: the longest start of a well-formed sequence, at
// least one byte, which is replaced by one U+FFFD.
long multibyte(std::string_view text, std::size_t i) {
  auto const byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char const lead = byte(i);
  std::size_t n = 0;
  unsigned char low = 0x80, high = 0xBF;  // range of the second byte
  // C0 and C1 are not accepted as leads because they could only start overlong two-byte forms.
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4;
    if (lead == 0xF0) low = 0x90;   // no overlong forms
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    // Continuation bytes 0x80 to 0xBF, C0, C1 and 0xF5 and above never start a sequence, so one
    // byte is replaced.
    return -1;
  }
  // Stops at the first byte out of range or at the end of the text. Example: E2 82 at the end
  // gives k = 2 and so -2, one U+FFFD for both bytes. E0 80 gives -1, because 0x80 is below 0xA0,
  // and the 0x80 is then replaced on its own.
  std::size_t k = 1;
  for (; k < n && i + k < text.size(); ++k) {
    unsigned char const c = byte(i + k);
    // Only the second byte has a narrowed range; later bytes just need to be continuation bytes.
    if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF)) break;
  }
  return k == n ? static_cast<long>(n) : -static_cast<long>(k);
}

// The text as XML character data: markup characters escaped, control
// characters other than tab and newline dropped, and every ill-formed UTF-8
// sequence, as well as the non-characters U+FFFE and U+FFFF that XML does
// not allow, replaced by U+FFFD, so that the file stays well-formed XML.
std::string escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char const c = text[i];
    // Bytes from 0x80 up go through multibyte, so a sequence is copied or replaced as a whole.
    if (static_cast<unsigned char>(c) >= 0x80) {
      long const n = multibyte(text, i);
      if (n < 0) {
        out += replacement;
        i += static_cast<std::size_t>(-n);
        continue;
      }
      const std::string_view sequence = text.substr(i, static_cast<std::size_t>(n));
      // These are the UTF-8 forms of U+FFFE and U+FFFF.
      bool const nonCharacter = sequence == "\xEF\xBF\xBE" || sequence == "\xEF\xBF\xBF";
      out += nonCharacter ? replacement : sequence;
      i += static_cast<std::size_t>(n);
      continue;
    }
    ++i;
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default:
        // Control characters other than tab and newline are not allowed in XML.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n') break;
        // DEL (0x7F) passes this test and is copied.
        out += c;
    }
  }
  return out;
}

// nullptr means a solid line, for which no stroke-dasharray is written; the lengths are in page
// pixels.
char const* dashes(int style) {
  switch (style) {
    case Attribute::DASH: return "6 4";
    case Attribute::DOT: return "1.5 3";
    case Attribute::DASHDOT: return "6 3 1.5 3";
    case Attribute::DASHDOTDOT: return "6 3 1.5 3 1.5 3";
    default: return nullptr;
  }
}

std::string opacity(char const* attribute, Color const& c) {
  // Fully opaque colours get no attribute; an alpha below 0 is written as 0.
  if (c.alpha() >= 1.0f) return "";
  return std::string(" ") + attribute + "=\"" + num(std::clamp(c.alpha(), 0.0f, 1.0f)) + "\"";
}

bool finite(double x, double y) { return std::isfinite(x) && std::isfinite(y); }

// No group, no clip.
constexpr std::size_t none = std::numeric_limits<std::size_t>::max();

}  // namespace

// Tags a new item with the innermost open named group, the current clip and the innermost open
// figure. Outside any figure the item has no group and a null owner, which erase() never matches.
SvgRenderer::Item& SvgRenderer::add(Kind kind) {
  Item item;
  item.kind = kind;
  item.named = openNames_.empty() ? none : openNames_.back();
  item.clip = clip_ ? *clip_ : none;
  if (open_.empty()) {
    item.group = none;
    item.owner = nullptr;
  } else {
    item.group = open_.back().group;
    item.owner = open_.back().owner;
  }
  items_.push_back(std::move(item));
  return items_.back();
}

// Every begin gets a fresh index into groupKinds_, so two figures of the same kind or the same
// owner are written as separate <g> elements.
void SvgRenderer::begin(void const* owner, std::string_view kind) {
  open_.push_back({groupKinds_.size(), owner});
  groupKinds_.emplace_back(kind);
}

// An end with no open figure is ignored; items drawn afterwards belong to the enclosing figure, if
// there is one.
void SvgRenderer::end() {
  if (!open_.empty()) open_.pop_back();
}

void SvgRenderer::polyline(std::span<double const> xy, Color const& color, int line_style) {
  Item& item = add(Kind::polyline);
  item.xy.assign(xy.begin(), xy.end());
  item.first = color;
  item.style = line_style;
}

void SvgRenderer::segments(std::span<double const> xy, Color const& color) {
  Item& item = add(Kind::segments);
  item.xy.assign(xy.begin(), xy.end());
  item.first = color;
}

void SvgRenderer::polygon(std::span<double const> xy, Color const& edge, Color const& fill) {
  Item& item = add(Kind::polygon);
  item.xy.assign(xy.begin(), xy.end());
  item.first = edge;
  item.second = fill;
}

void SvgRenderer::marker(double x, double y, Color const& fill, Color const& edge) {
  Item& item = add(Kind::marker);
  item.xy = {x, y};
  item.first = fill;
  item.second = edge;
}

void SvgRenderer::text(double x, double y, std::string_view text, int size, int alignment, Color const& color) {
  Item& item = add(Kind::text);
  item.xy = {x, y};
  item.first = color;
  item.size = size;
  item.style = alignment;
  item.text = std::string(text);
}

void SvgRenderer::erase(void const* owner) {
  // Removes every item of that owner, whatever figure or group it was drawn in. The entries in
  // groupKinds_, names_ and clips_ stay, so later indices are unchanged.
  std::erase_if(items_, [owner](Item const& item) { return item.owner == owner && owner != nullptr; });
}

// Each call adds a new name index, so the same name used twice gives two locus groups.
void SvgRenderer::begin_group(std::string_view name) {
  openNames_.push_back(names_.size());
  names_.emplace_back(name);
}

void SvgRenderer::end_group() {
  if (!openNames_.empty()) openNames_.pop_back();
}

void SvgRenderer::clip(std::optional<std::array<double, 4>> const& rect) {
  if (!rect) {
    clip_.reset();
    return;
  }
  // Every rectangle gets a new index, even one equal to an earlier rectangle, and so gets its own
  // clipPath.
  clip_ = clips_.size();
  clips_.push_back(*rect);
}

void SvgRenderer::reset() {
  items_.clear();
  groupKinds_.clear();
  open_.clear();
  names_.clear();
  openNames_.clear();
  clips_.clear();
  clip_.reset();
}

std::array<double, 4> SvgRenderer::extent() const {
  double x0 = std::numeric_limits<double>::infinity(), y0 = x0;
  double x1 = -x0, y1 = -x0;
  for (Item const& item : items_)
    for (std::size_t i = 0; i + 1 < item.xy.size(); i += 2) {
      double const x = item.xy[i];
      double const y = item.xy[i + 1];
      if (!finite(x, y)) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  // x0 stays above x1 only when no finite point was drawn.
  if (x0 > x1) return {0.0, 0.0, 1.0, 1.0};
  // Example: a single marker at (2, 3) gives {1.5, 2.5, 2.5, 3.5}.
  if (!(x1 > x0)) {
    x0 -= 0.5;
    x1 += 0.5;
  }
  if (!(y1 > y0)) {
    y0 -= 0.5;
    y1 += 0.5;
  }
  return {x0, y0, x1, y1};
}

void SvgRenderer::write(std::ostream& os, SvgOptions const& options) const {
  double const width = std::max(options.width, 1);
  double const height = std::max(options.height, 1);
  // The margin stays at most half the smaller side minus half a pixel, so the drawing area keeps
  // at least one pixel in each direction.
  double const margin = std::clamp(static_cast<double>(options.margin), 0.0, std::min(width, height) / 2.0 - 0.5);
  std::array<double, 4> v = options.view ? *options.view : extent();
  // A view of zero or negative width or height is widened to 1 from its minimum.
  if (!(v[2] > v[0])) v[2] = v[0] + 1.0;
  if (!(v[3] > v[1])) v[3] = v[1] + 1.0;
  double sx = (width - 2.0 * margin) / (v[2] - v[0]);
  double sy = (height - 2.0 * margin) / (v[3] - v[1]);
  double ox = margin;
  double oy = margin;
  // Example: 800 by 600, margin 40, view {0, 0, 10, 5} gives sx 72 and sy 104. With keep_aspect, s
  // = 72, ox = 40 and oy = 40 + (520 - 360) / 2 = 120. So (0, 0) goes to page (40, 480) and (10,
  // 5) goes to (760, 120).
  if (options.keep_aspect) {
    double const s = std::min(sx, sy);
    ox += ((width - 2.0 * margin) - s * (v[2] - v[0])) / 2.0;
    oy += ((height - 2.0 * margin) - s * (v[3] - v[1])) / 2.0;
    sx = sy = s;
  }
  auto px = [&](double x) { return ox + (x - v[0]) * sx; };
  // Page y grows downward, so view y is flipped against the page height.
  auto py = [&](double y) { return height - oy - (y - v[1]) * sy; };
  auto toPage = [&](std::vector<double> const& xy) {
    std::vector<double> page(xy.size());
    // A trailing odd number is left as 0 in the copy.
    for (std::size_t i = 0; i + 1 < xy.size(); i += 2) {
      page[i] = px(xy[i]);
      page[i + 1] = py(xy[i + 1]);
    }
    return page;
  };
  auto points = [](std::vector<double> const& page) {
    std::string text;
    for (std::size_t i = 0; i + 1 < page.size(); i += 2) {
      if (!text.empty()) text += ' ';
      text += num(page[i]) + "," + num(page[i + 1]);
    }
    return text;
  };
  // The page rectangle of each clip, and the whole page when none.
  std::vector<ClipRect> rects;
  // min and max put the corners in page order, since the y flip swaps top and bottom.
  for (auto const& c : clips_)
    rects.push_back({std::min(px(c[0]), px(c[2])), std::min(py(c[1]), py(c[3])), std::max(px(c[0]), px(c[2])),
                     std::max(py(c[1]), py(c[3]))});
  // Items without a clip are cut to this near-infinite rectangle, which keeps every finite point.
  const ClipRect page{-std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                      std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
  auto rectOf = [&](Item const& item) { return item.clip == none ? page : rects[item.clip]; };

  os << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
     << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << options.width << "\" height=\"" << options.height
     << "\" viewBox=\"0 0 " << options.width << " " << options.height << "\">\n";
  if (!options.title.empty()) os << "<title>" << escape(options.title) << "</title>\n";
  if (!rects.empty()) {
    os << "<defs>\n";
    // clipPath ids run from clip-1 in the order of the clip() calls, matching item.clip + 1.
    for (std::size_t k = 0; k < rects.size(); ++k)
      os << "<clipPath id=\"clip-" << k + 1 << "\"><rect x=\"" << num(rects[k].x0) << "\" y=\"" << num(rects[k].y0)
         << "\" width=\"" << num(rects[k].x1 - rects[k].x0) << "\" height=\"" << num(rects[k].y1 - rects[k].y0)
         << "\"/></clipPath>\n";
    os << "</defs>\n";
  }
  os << "<rect x=\"0\" y=\"0\" width=\"" << options.width << "\" height=\"" << options.height << "\" fill=\""
     << options.background.hex() << "\"/>\n";

  // Three levels of <g>: the named group, the clip, the figure.  A change
  // at one level closes it and the levels inside it.
  std::array<std::size_t, 3> openAt{none, none, none};
  // Locus ids likewise count names_ from 1, and a figure group's class is its escaped kind.
  auto openLevel = [&](std::size_t level, std::size_t key) {
    switch (level) {
      case 0:
        os << "<g class=\"locus\" id=\"locus-" << key + 1 << "\" data-name=\"" << escape(names_[key]) << "\">\n";
        break;
      case 1: os << "<g clip-path=\"url(#clip-" << key + 1 << ")\">\n"; break;
      default: os << "<g class=\"" << escape(groupKinds_[key]) << "\">\n";
    }
  };
  // Keeps the levels that match, working from the outside in, closes the rest innermost first,
  // then opens the wanted ones. Example: the same named group, a new clip and the same figure give
  // first = 1. Both the figure's <g> and the clip's <g> are then closed and reopened, so the
  // figure is split over two elements.
  auto enter = [&](Item const& item) {
    const std::array<std::size_t, 3> wanted{item.named, item.clip, item.group};
    std::size_t first = 0;
    while (first < 3 && wanted[first] == openAt[first]) ++first;
    for (std::size_t level = 3; level-- > first;)
      if (openAt[level] != none) {
        os << "</g>\n";
        openAt[level] = none;
      }
    for (std::size_t level = first; level < 3; ++level) {
      openAt[level] = wanted[level];
      if (wanted[level] != none) openLevel(level, wanted[level]);
    }
  };

  for (Item const& item : items_) {
    enter(item);
    ClipRect const rect = rectOf(item);
    std::vector<double> const xy = toPage(item.xy);
    // n drops a trailing odd number.
    const std::size_t n = xy.size() / 2 * 2;
    switch (item.kind) {
      case Kind::polyline: {
        // One element per run of finite vertices inside the clip.
        for (std::vector<double> const& run : clipPolyline(std::span<double const>(xy.data(), n), rect)) {
          // Runs of fewer than two points would draw nothing and are skipped.
          if (run.size() < 4) continue;
          os << "<polyline fill=\"none\" stroke=\"" << item.first.hex() << "\""
             << opacity("stroke-opacity", item.first) << " stroke-width=\"1.5\" stroke-linejoin=\"round\"";
          if (char const* d = dashes(item.style)) os << " stroke-dasharray=\"" << d << "\"";
          os << " points=\"" << points(run) << "\"/>\n";
        }
        break;
      }
      case Kind::segments: {
        std::string d;
        for (std::size_t i = 0; i + 3 < xy.size(); i += 4) {
          // A segment with a non-finite end is dropped. The others, clipped by clipSegment, go
          // into one path, and no path is written when all are dropped.
          if (!finite(xy[i], xy[i + 1]) || !finite(xy[i + 2], xy[i + 3])) continue;
          std::array<double, 2> a{xy[i], xy[i + 1]}, b{xy[i + 2], xy[i + 3]};
          bool startMoved = false, endMoved = false;
          if (!clipSegment(a, b, rect, startMoved, endMoved)) continue;
          if (!d.empty()) d += ' ';
          d += "M" + num(a[0]) + " " + num(a[1]) + " L" + num(b[0]) + " " + num(b[1]);
        }
        if (!d.empty())
          os << "<path fill=\"none\" stroke=\"" << item.first.hex() << "\"" << opacity("stroke-opacity", item.first)
             << " stroke-width=\"1\" d=\"" << d << "\"/>\n";
        break;
      }
      case Kind::polygon: {
        // A non-finite vertex drops the whole polygon, and so does the lack of any vertex.
        bool ok = n >= 2;
        std::vector<std::array<double, 2>> corners;
        for (std::size_t i = 0; i < n; i += 2) {
          ok = ok && finite(xy[i], xy[i + 1]);
          corners.push_back({xy[i], xy[i + 1]});
        }
        if (ok) corners = clipPolygon(std::move(corners), rect);
        // When clipPolygon returns no corners, nothing is written.
        if (ok && !corners.empty()) {
          std::vector<double> flat;
          for (auto const& c : corners) flat.insert(flat.end(), {c[0], c[1]});
          os << "<polygon fill=\"" << item.second.hex() << "\"" << opacity("fill-opacity", item.second)
             << " stroke=\"" << item.first.hex() << "\"" << opacity("stroke-opacity", item.first)
             << " stroke-width=\"1\" points=\"" << points(flat) << "\"/>\n";
        }
        break;
      }
      case Kind::marker:
        // A marker item always holds two numbers, so this indexing is in range.
        if (finite(xy[0], xy[1]) && rect.inside(xy[0], xy[1]))
          os << "<circle cx=\"" << num(xy[0]) << "\" cy=\"" << num(xy[1]) << "\" r=\"3.5\" fill=\""
             << item.first.hex() << "\"" << opacity("fill-opacity", item.first) << " stroke=\"" << item.second.hex()
             << "\" stroke-width=\"1\"/>\n";
        break;
      case Kind::text: {
        if (!finite(xy[0], xy[1]) || !rect.inside(xy[0], xy[1])) break;
        // The signs of the horizontal and vertical parts of the placement choose the anchor and
        // the baseline; the placement offsets dx and dy are added to the anchor point.
        Align::Placement const placement = Align::placed(item.style);
        int const h = Align::horizontal(placement.code);
        int const vpos = Align::vertical(placement.code);
        char const* anchor = h < 0 ? "start" : h > 0 ? "end" : "middle";
        char const* baseline = vpos < 0 ? "hanging" : vpos > 0 ? "alphabetic" : "middle";
        os << "<text x=\"" << num(xy[0] + placement.dx) << "\" y=\"" << num(xy[1] + placement.dy)
           << "\" font-family=\"sans-serif\" font-size=\"" << item.size << "\" text-anchor=\"" << anchor
           << "\" dominant-baseline=\"" << baseline << "\" fill=\"" << item.first.hex() << "\""
           << opacity("fill-opacity", item.first) << ">" << escape(item.text) << "</text>\n";
        break;
      }
    }
  }
  // Closes whatever levels the last item left open.
  for (std::size_t level = 3; level-- > 0;)
    if (openAt[level] != none) os << "</g>\n";
  os << "</svg>\n";
}

bool SvgRenderer::write_file(std::string const& path, SvgOptions const& options) const {
  // Binary mode keeps each newline as written; trunc replaces any earlier file.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  write(file, options);
  file.flush();
  // Also false when a write or the flush failed.
  return static_cast<bool>(file);
}

bool write_svg(GeomObj const& obj, std::string const& path, Map const* view, SvgOptions const& options) {
  SvgRenderer renderer;
  Canvas canvas(renderer, view);
  // An object without an actual object still yields a file, with an empty page.
  if (obj.actual()) obj.actual()->draw(canvas);
  return renderer.write_file(path, options);
}

}  // namespace grafon
