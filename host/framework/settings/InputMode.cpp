/*
 * InputMode's names, "Click" then "Drag", with the description "Input Mode".
 */
#include "framework/settings/InputMode.h"

ENUM_IO_TABLE(InputMode, "Input Mode", "Click", "Drag")
