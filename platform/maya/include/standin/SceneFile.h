#pragma once

#include <standin/Node.h>

#include <maya/MDistance.h>
#include <maya/MStatus.h>

#include <string>
#include <vector>

namespace standin {

// A scene file read and checked in full, its nodes built but not yet in the scene.
struct SceneDocument {
    std::vector<NodePtr> nodes;
    // Index of each node's parent in nodes, -1 for the world.
    std::vector<int> parents;
    struct Link {
        int sourceNode;
        std::string sourceAttribute;
        int destinationNode;
        std::string destinationAttribute;
    };
    std::vector<Link> connections;
    std::vector<std::pair<int, std::vector<int>>> setMembers;
    bool hasTime = false;
    std::string timeUnit;
    double currentTime = 0.0;
    double minTime = 0.0;
    double maxTime = 0.0;
    // The linear unit the scene is measured in; files from before it was kept are in centimetres.
    MDistance::Unit linearUnit = MDistance::kCentimeters;
    bool yAxisUp = true;
};

// The scene file format of this host: JSON with every node, attribute, connection, curve, mesh and set.
class SceneFile {
public:
    static MStatus write(const std::string& path);
    static MStatus read(const std::string& path, SceneDocument& document);
    // Puts the document's nodes into the scene; with a namespace every name gets "namespace:" in front.
    static MStatus apply(SceneDocument& document, const std::string& nameSpace, bool takeSettings);
};

} // namespace standin
