#include "runtime/plugins/ShapeTestPlugin.h"

#include "sdk/CNode.h"
#include "sdk/CSnapshot.h"
#include "sdk/CSnapshot_Shape.h"
#include "sdk/ExtensionCode.h"
#include "sdk/ShapeAcquireParam.h"

#include "kiv/util/CMesh_Cylinder.h"
#include "kiv/util/Matrix.h"

namespace kiv::mrl::core::plugins {

std::intptr_t ShapeTestPlugin::Code::execute(int code, void*) {
    const char* nodeName = code == ExtensionCode::SelectObjectNode   ? "object"
                           : code == ExtensionCode::SelectAnchorNode ? "anchor"
                                                                     : nullptr;
    if (CNode* node = nodeName ? host->getNode(nodeName) : nullptr) {
        node->select();
    }
    return 0;
}

std::vector<int> ShapeTestPlugin::Code::getExtensions() {
    return {ExtensionCode::SelectObjectNode, ExtensionCode::SelectAnchorNode};
}

int ShapeTestPlugin::Code::init() {
    host->beginConfig();
    host->addSpinner("Offset", "", &offset, 0, 1, 0.01, 1, false, nullptr, nullptr);
    host->addSpinner("length (read-only)", "", &length, -100000000, 100000000, 10, 10, false, nullptr,
                     nullptr);
    host->endConfig();
    return 0;
}

int ShapeTestPlugin::Code::onCreate() {
    object = host->createHelper("object", nullptr, util::CMesh_Cylinder(13, 2, 0.2), nullptr);
    if (CSnapshot* snapshot = host->acquire(object, 0)) {
        snapshot->setWorldTransform(util::Matrix<double>());
        host->release(snapshot);
    }
    return 0;
}

// The panel shows the length every frame, also when there is nothing to measure.
void ShapeTestPlugin::Code::onFrame(double t) {
    if (CNode* curve = object ? object->acquireParent() : nullptr) {
        placeOnCurve(curve, t);
        object->release(curve);
    }
    host->updateConfigDlg();
}

void ShapeTestPlugin::Code::placeOnCurve(CNode* curve, double t) {
    CSnapshot* curveSnapshot = host->acquire(curve, t);
    ShapeAcquireParam request;
    request.node = curve;
    request.time = t;
    auto* shape = reinterpret_cast<CSnapshot_Shape*>(host->execute(ExtensionCode::AcquireShape, &request));
    if (shape) {
        if (CSnapshot* placed = host->acquire(object, t)) {
            if (curveSnapshot) {
                util::Matrix<double> onCurve;
                onCurve.setTranslation(shape->getPosition(offset));
                placed->setTransform(onCurve);
                length = shape->getLength() * curveSnapshot->getWorldTransform().getAxis(0).getLength();
            }
            host->release(placed);
        }
        host->execute(ExtensionCode::ReleaseShape, shape);
    }
    host->release(curveSnapshot);
}

} // namespace kiv::mrl::core::plugins
