// InsertableListener: construction and destruction.
#include "listeners/InsertableListener.h"

#include <utility>

// Moves the by-value text into text_; built without an argument, text_ stays empty.
InsertableListener::InsertableListener(std::string text) : text_(std::move(text)) {}

InsertableListener::~InsertableListener() = default;
