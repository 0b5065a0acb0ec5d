#include <maya/MAnimCurveChange.h>

#include <standin/Node.h>

struct MAnimCurveChange::CurveKeys {
    std::shared_ptr<standin::Node> curve;
    std::vector<standin::AnimKey> before;
    std::vector<standin::AnimKey> after;
};

MAnimCurveChange::MAnimCurveChange() = default;

MAnimCurveChange::~MAnimCurveChange() = default;

void MAnimCurveChange::recordBefore(const std::shared_ptr<standin::Node>& curve) {
    for (const auto& recorded : curves_)
        if (recorded->curve == curve)
            return;
    curves_.push_back(std::make_unique<CurveKeys>(CurveKeys{curve, curve->curve().keys(), {}}));
    undone_ = false;
}

MStatus MAnimCurveChange::undoIt() {
    if (undone_)
        return MStatus::kSuccess;
    for (auto it = curves_.rbegin(); it != curves_.rend(); ++it) {
        (*it)->after = (*it)->curve->curve().keys();
        (*it)->curve->curve().setKeys((*it)->before);
    }
    undone_ = true;
    return MStatus::kSuccess;
}

MStatus MAnimCurveChange::redoIt() {
    if (!undone_)
        return MStatus::kSuccess;
    for (const auto& recorded : curves_)
        recorded->curve->curve().setKeys(recorded->after);
    undone_ = false;
    return MStatus::kSuccess;
}
