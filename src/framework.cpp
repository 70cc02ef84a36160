// Anchors the framework object library; the framework's code lives in the
// folders beside this file.
