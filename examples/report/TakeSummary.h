#pragma once

#include "TakeLog.h"

#include <ostream>
#include <string>

namespace tovrin::example {

// What the example's take shows: how far and how fast the body went, and whether each step held.
struct TakeSummary {
    std::string tool;
    double takeSeconds = 0;
    double distanceMetres = 0;
    double topSpeedMetresPerSecond = 0;
    // The re-simulation gives the live take's keys back bit for bit, then runs on to the range's end.
    bool resimulationIdentical = false;
    // Undo gives back the live take's keys, redo the re-simulation's.
    bool undoRedoRestores = false;
    // The reopened scene holds the keys it was saved with.
    bool savedAndReopened = false;

    bool allHeld() const { return resimulationIdentical && undoRedoRestores && savedAndReopened; }
};

// The body's keys "STAGE body tx" and "STAGE body tz", in centimetres, for the stages "live",
// "resimulated", "undone", "redone" and "reopened".
TakeSummary summarize(const TakeLog& log);

// The readable lines of the summary, the places of the files among them.
void printSummary(const TakeSummary& summary, const std::string& folder, std::ostream& out);

// Every channel's keys, one "time value" line each, under a "# NAME" line.
void writeKeys(const TakeLog& log, std::ostream& out);

} // namespace tovrin::example
