#pragma once

#include <maya/MDagPath.h>

#include <optional>
#include <string>
#include <vector>

namespace kiv::mrl::adaptor::maya::test {

// What the curves of the mover probe's helper hold, for scripts whose takes last as long as the
// machine makes them: the keys before the take's start, whether the keys from the start on lie at the
// start and then on consecutive frames (up to the end, when one is given) and each holds the mover's pose at
// its time, and whether they are linear with rotations that run on without jumps. One line each; a line names
// the first key that breaks its rule.
std::vector<std::string> describePoseKeys(const MDagPath& transform, double from, std::optional<double> to);

} // namespace kiv::mrl::adaptor::maya::test
