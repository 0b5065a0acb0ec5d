/*
 * Shows a panel of two buttons and builds a chain of helpers from one cylinder mesh. Each new
 * helper is stored in nodes, because the next one takes it as its parent.
 */
#include "runtime/plugins/TestPlugin.h"

#include "sdk/CSnapshot.h"

#include "kiv/util/CMesh_Cylinder.h"
#include "kiv/util/Matrix.h"

#include <string>

namespace kiv::mrl::core::plugins {

int TestPlugin::Code::init() {
    host->beginConfig();
    host->addButton("create", "", this);
    host->addButton("destroy", "", this);
    host->endConfig();
    return 0;
}

int TestPlugin::Code::onCreate() {
    const util::CMesh_Cylinder mesh(12, 0.5, 1);
    for (int index = 0; index < nodeCount; ++index) {
        nodes[index] = host->createHelper("node_" + std::to_string(index),
                                          index > 0 ? nodes[index - 1] : nullptr, mesh, nullptr);
        if (CSnapshot* snapshot = host->acquire(nodes[index], 0)) {
            util::Matrix<double> placement;
            // The value is a world position, so nesting does not add up: node_2 lands at x 3, not
            // 1 + 2 + 3.
            placement.setTranslation({static_cast<double>(index + 1), 0, 0});
            snapshot->setWorldTransform(placement);
            host->release(snapshot);
        }
    }
    return 0;
}

} // namespace kiv::mrl::core::plugins
