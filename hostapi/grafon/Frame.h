// grafon::Frame: a rectangle of the screen that holds windows, headless.
//
// A frame sits inside its parent at (x, y) with a width and a height in
// pixels, and is shown or hidden (hidden when built).  The root frame,
// root(), is the screen itself: no parent, at (0, 0), and shown; it is a
// process-wide object made on first use.  A frame lists its children in the
// order they were built; either side may be destroyed first: a destroyed
// child leaves its parent's list, a destroyed parent leaves its children
// without a parent.  Frames stay where they were built (they hold each
// other's addresses).  Host thread only.
//
// Defined in host/grafon/Frame.cpp.
#pragma once

#include <vector>

namespace grafon {

class Frame {
 public:
  Frame(Frame& parent, int x, int y, int w, int h);
  Frame(Frame const&) = delete;
  Frame& operator=(Frame const&) = delete;
  virtual ~Frame();

  static Frame& root();

  Frame* parent() const { return parent_; }
  std::vector<Frame*> const& children() const { return children_; }
  int x() const { return x_; }
  int y() const { return y_; }
  int w() const { return w_; }
  int h() const { return h_; }

  bool shown() const { return shown_; }
  virtual void show() { shown_ = true; }
  virtual void hide() { shown_ = false; }

 private:
  Frame();  // the root

  Frame* parent_ = nullptr;
  std::vector<Frame*> children_;
  int x_ = 0;
  int y_ = 0;
  int w_ = 0;
  int h_ = 0;
  bool shown_ = false;
};

}  // namespace grafon
