#pragma once

#include "../nodes/AdaptorFixture.h"

#include <maya/MObject.h>

#include <string>
#include <vector>

namespace kiv::mrl::adaptor::maya::test {

// Scenes of the fixture folder opened and loaded the way the host's after-open callback loads them,
// with the warnings the load shows answered and kept.
class StorageFixture : public AdaptorFixture {
public:
    // The scene's node of that name; a null object when there is none.
    static MObject nodeNamed(const std::string& name);

protected:
    static std::string fixture(const std::string& name);
    // Opens the scene file, then loads its tools and cleans its storage nodes up.
    void openAndLoad(const std::string& path);
    // Loads the tools of the scene as it is, answering and keeping its warnings; what the load answers.
    bool loadAnsweringWarnings();
    // The host's after-save steps: storage nodes and tags leave the live scene.
    static void afterSave();
    // "tool node-name full-path" of every registered node, in registry order.
    static std::vector<std::string> bindings();
    // The names of the scene's nodes that carry a tool tag, in scene order.
    static std::vector<std::string> taggedNodes();
    // The names of the scene's nodes of that type, in scene order.
    static std::vector<std::string> nodesOfType(const std::string& type);
    // The tool tree as "A(A1,A2),B".
    static std::string toolTree();
    // A new tool of the type below the tool of that name, or at the top for ""; its name.
    static std::string createTool(const std::string& type, const std::string& parent = "");

    // The texts of the warning boxes the last load showed.
    std::vector<std::string> warnings;
};

} // namespace kiv::mrl::adaptor::maya::test
