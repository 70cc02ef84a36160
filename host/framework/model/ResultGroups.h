// ResultGroups: the host's commands for the loci of a model's results
// object, so that a script can make every locus.  For each of the thirteen
// results, in the accessors' order, a group named after it:
//
//   X                  ResultCommand: make, draw (replacing what it drew
//                      before) and store (the tables, the current state)
//   "Redraw " + X      RedrawCommand: draw again, as it is
//   X + " at point"    AtTypeCommand<DVec<2>>: "X at point: u v" writes the
//                      host's current point, then makes, draws and stores;
//                      only for the results that read the current point
//
// with X one of "Unclassified Hugoniot", "Hugoniot", "Coincidence",
// "Bogdanov-Takens", "Unclassified Inflection", "Inflection",
// "Unclassified Double Sonic", "Double Sonic", "Double Sonic
// Correspondence", "Unclassified Sec. Bif.", "Sec. Bif.", "Sec. Bif.
// Correspondence", "Sec. Bif. Extension".  The two Hugoniot loci (through
// the current point) and the two correspondences (at the current point)
// have the " at point" form.  The commands draw into the host's third scene
// list: the state space and the windows a model adds to it.
//
// Enrolled in the host's command factory; the results object and the host
// must outlive the entries.
#pragma once

class ModelResults;
class Nerin;

void enrollResultGroups(Nerin& host, ModelResults& results);
