// The host's insertion of an echoed listener action: the command-line host
// has echoed the action on standard output already, which is its record.
#include "listeners/InsertableListener.h"

void InsertableListener::performInsertionIfNeeded() {}
