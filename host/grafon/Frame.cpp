/*
 * Frames form a tree in which a child registers with its parent, and destroying a frame unlinks it
 * from its parent and from its children.
 */
#include "grafon/Frame.h"

#include <algorithm>
#include <memory>

namespace grafon {

Frame::Frame() : w_(1920), h_(1080), shown_(true) {}

Frame::Frame(Frame& parent, int x, int y, int w, int h) : parent_(&parent), x_(x), y_(y), w_(w), h_(h) {
  parent.children_.push_back(this);
}

Frame::~Frame() {
  for (Frame* child : children_) child->parent_ = nullptr;
  if (parent_ != nullptr) std::erase(parent_->children_, this);
}

Frame& Frame::root() {
  // The root is created on the first call and lives until the program exits.
  static const std::unique_ptr<Frame> frame(new Frame());
  return *frame;
}

}  // namespace grafon
