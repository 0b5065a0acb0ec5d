#pragma once

#include <istream>
#include <map>
#include <string>
#include <vector>

namespace tovrin::example {

// The keys of one animation channel, in time order.
struct Keys {
    std::vector<double> times;
    std::vector<double> values;

    bool operator==(const Keys& other) const { return times == other.times && values == other.values; }
    // Whether these keys begin with every key of the other, bit for bit.
    bool startsWith(const Keys& other) const;
};

// A point of the ground plane seen from above: the scene's x and z.
struct GroundPoint {
    double x;
    double z;
};

// What the example's host script printed, read back by the markers it echoes before each result:
//   "@tool" then the line with the created tool's name;
//   "@keys NAME" then the line of a "keyframe -query", alternating times and values;
//   "@track NAME" then lines of "getAttr ... worldMatrix", one per frame, up to the next marker.
// Other lines are the host's own output and are skipped.
struct TakeLog {
    std::string tool;
    // By name, such as "live body tz"; in the order the script printed them.
    std::vector<std::string> keyNames;
    std::map<std::string, Keys> keys;
    std::map<std::string, std::vector<GroundPoint>> tracks;

    // Empty when a name is missing.
    const Keys& channel(const std::string& name) const;
};

// Fails (false, with a reason) on a key line with an odd count or a value that is no number.
bool readTakeLog(std::istream& in, TakeLog& log, std::string& error);

} // namespace tovrin::example
