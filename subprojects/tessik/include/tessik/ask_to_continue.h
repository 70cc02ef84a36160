// Writes "Press <Enter> to continue..." to standard error and waits for one
// line of standard input.
#pragma once

void ask_to_continue();
