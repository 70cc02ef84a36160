// CompactListener2d: the hooks that do nothing.
#include "listeners/CompactListener2d.h"

CompactListener2d::~CompactListener2d() = default;

void CompactListener2d::point_action() {}

// The parameters go unnamed because the empty body reads none; a subclass that does not override a
// hook keeps this no-op.
void CompactListener2d::process_info(double, double, bool) {}

void CompactListener2d::delete_info() {}

void CompactListener2d::set_point(double, double) {}

void CompactListener2d::finish_action() {}

void CompactListener2d::echoCommand() const {}
