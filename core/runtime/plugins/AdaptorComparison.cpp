/*
 * Logs the transforms a host reports for two helper nodes during a take and moves both nodes
 * between the readings. The nodes are created and placed in onCreate, then onStart logs a first
 * set of readings, and each onFrame logs another before it moves them. All text gathers in one
 * stream in memory, which reaches a file only when the user presses the save button. Each snapshot
 * acquired from the host is held briefly and released again.
 */
#include "runtime/plugins/AdaptorComparison.h"

#include "runtime/ErrorMessage.h"
#include "sdk/CSnapshot.h"

#include "kiv/gui/commoncontrol/FileDialog.h"
#include "kiv/util/CMesh_Cylinder.h"
#include "kiv/util/FileSaving.h"
#include "kiv/util/Matrix.h"
#include "kiv/util/ReturnValue.h"

#include <locale>

namespace kiv::mrl::core::plugins {

namespace {

// This text is both the button's caption and the label onEvent compares with, so the two cannot
// drift apart.
const std::string saveLabel = "save log file";

util::Matrix<double> translation(const util::Vector3<double>& offset) {
    util::Matrix<double> matrix;
    matrix.setTranslation(offset);
    return matrix;
}

void placeAt(CInterface& host, CNode* node, const util::Vector3<double>& position) {
    if (CSnapshot* snapshot = host.acquire(node, 0)) {
        snapshot->setWorldTransform(translation(position));
        host.release(snapshot);
    }
}

} // namespace

AdaptorComparison::Code::Code(CreateParam* param) : CCamera(param) {
    // The classic locale fixes '.' as the decimal point and leaves out digit grouping, whatever
    // the global locale is, so logs from different machines can be compared.
    log.imbue(std::locale::classic());
}

int AdaptorComparison::Code::init() {
    host->beginConfig();
    host->addButton(saveLabel, "", this);
    host->endConfig();
    return 0;
}

int AdaptorComparison::Code::onCreate() {
    object1 = host->createHelper("object1", nullptr, util::CMesh_Cylinder(13, 2, 0.2), nullptr);
    object2 = host->createHelper("object2", nullptr, util::CMesh_Cylinder(5, 1, 0.2), nullptr);
    placeAt(*host, object1, {3, 3, 3});
    placeAt(*host, object2, {3, 3, 0});
    return 0;
}

void AdaptorComparison::Code::onStart(double t) {
    log << "---------START----------\n"
        << "Time: " << t << '\n';
    logReadings(t);
}

void AdaptorComparison::Code::onFrame(double t) {
    log << "\n\n---------FRAME----------\n"
        << "Time: " << t << '\n';
    // The readings come before the moves, so they show the nodes as this frame found them.
    logReadings(t);
    const double step = host->getStepLength();
    // At t = 2 with a step of 0.5, object1 continues from its place at 1.5, while object2
    // continues from its place at 2.
    moveNode(object1, "object1", t, t - step);
    moveNode(object2, "object2", t, t);
}

void AdaptorComparison::Code::onEnd(double t) {
    log << "\n---------END----------\n"
        << "EndTime: " << t << '\n';
}

void AdaptorComparison::Code::onEvent(const std::string& label) {
    if (label != saveLabel) {
        return;
    }
    std::string path;
    // A cancelled dialog leaves the log as it is, and it can still be saved later.
    if (!gui::commoncontrol::openSaveDlg(nullptr, "text files (*.txt)", util::ReturnValue<std::string>(path),
                                         "", "")) {
        return;
    }
    if (!util::saveFile(path, log.str())) {
        tellError("The log could not be written to " + path + ".", "Vexlo Marlune - Error");
    }
}

void AdaptorComparison::Code::logReadings(double t) {
    const double step = host->getStepLength();
    logReadings(object1, "object1", t, step);
    logReadings(object2, "object2", t, step);
}

void AdaptorComparison::Code::logReadings(CNode* node, const char* nodeName, double t, double step) {
    // Eight times are read, three steps back to four steps ahead: with a step of 0.5 these run
    // from t - 1.5 to t + 2.
    for (int offset = -3; offset <= 4; ++offset) {
        log << "\nReading position from " << nodeName << " with offset:" << offset * step << '\n';
        CSnapshot* snapshot = host->acquire(node, t + offset * step);
        if (!snapshot) {
            // The heading is already written, so a time without a snapshot shows in the log as a
            // heading with no values.
            continue;
        }
        log << "\tgetTransform: " << snapshot->getTransform().getTranslation() << '\n'
            << "\tgetWorldTransform: " << snapshot->getWorldTransform().getTranslation() << '\n';
        host->release(snapshot);
    }
}

// The new world transform is the displacement applied after the earlier one.
void AdaptorComparison::Code::moveNode(CNode* node, const char* nodeName, double t, double previousTime) {
    log << "\nUpdating position for " << nodeName << '\n';
    CSnapshot* current = host->acquire(node, t);
    CSnapshot* previous = host->acquire(node, previousTime);
    if (current && previous) {
        // The matrix is copied before the write because for object2 both snapshots are of the same
        // node and time. A node at (3, 3, 3) with a displacement of (1, 0, 0) goes to (4, 3, 3).
        const util::Matrix<double> before = previous->getWorldTransform();
        log << "previous position: " << before.getTranslation() << '\n';
        current->setWorldTransform(translation(displacement) * before);
        // The position is read back from the snapshot, not taken from the computed matrix, so the
        // log shows what the host made of it.
        log << "new position: " << current->getWorldTransform().getTranslation() << '\n';
    }
    host->release(previous);
    host->release(current);
}

} // namespace kiv::mrl::core::plugins
