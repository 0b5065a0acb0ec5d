#pragma once

#include <standin/Connection.h>

#include <maya/MStatus.h>

#include <string>
#include <vector>

namespace standin {

// A "node.attribute" or "node.f[1:3]" / "node.vtx[0:7]" text resolved against the scene.
class PlugPath {
public:
    static MStatus resolveNode(const std::string& text, NodePtr& node);
    // Appends the node of every text in order; stops at the first text that names none.
    static MStatus resolveNodes(const std::vector<std::string>& texts, std::vector<NodePtr>& nodes);
    static MStatus resolvePlug(const std::string& text, PlugRef& plug);
    // A component range of a mesh (a transform stands for its mesh shape); "node" alone means every face
    // or vertex.
    static MStatus resolveComponent(const std::string& text, const std::string& kind, NodePtr& node,
                                    int& first, int& last);
};

} // namespace standin
