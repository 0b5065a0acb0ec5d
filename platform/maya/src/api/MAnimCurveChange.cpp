#include <maya/MAnimCurveChange.h>

#include <standin/Node.h>

#include <optional>

class MAnimCurveChange::Edit {
public:
    explicit Edit(std::shared_ptr<standin::Node> curve) : curve(std::move(curve)) {}
    virtual ~Edit() = default;
    virtual void undo() = 0;
    virtual void redo() = 0;

    const std::shared_ptr<standin::Node> curve;
};

// The curve's keys before its first edit; those after it are taken when it is undone, after the
// later edits of other records have been undone.
class MAnimCurveChange::CurveKeys : public Edit {
public:
    explicit CurveKeys(const std::shared_ptr<standin::Node>& curve)
        : Edit(curve), before(curve->curve().keys()) {}

    void undo() override {
        after = curve->curve().keys();
        curve->curve().setKeys(before);
    }
    void redo() override { curve->curve().setKeys(after); }

private:
    std::vector<standin::AnimKey> before;
    std::vector<standin::AnimKey> after;
};

class MAnimCurveChange::KeyAdded : public Edit {
public:
    KeyAdded(const std::shared_ptr<standin::Node>& curve, const standin::AnimKey& key)
        : Edit(curve), added(key) {
        size_t index = 0;
        if (curve->curve().find(key.time, index))
            replaced = curve->curve().keys()[index];
    }

    void undo() override {
        size_t index = 0;
        if (!curve->curve().find(added.time, index))
            return;
        if (replaced)
            curve->curve().mutableKeys()[index] = *replaced;
        else
            curve->curve().removeKey(index);
    }
    void redo() override { curve->curve().addKey(added); }

private:
    standin::AnimKey added;
    std::optional<standin::AnimKey> replaced;
};

MAnimCurveChange::MAnimCurveChange() = default;

MAnimCurveChange::~MAnimCurveChange() = default;

// An edit after a curve's whole keys were kept is covered by them.
void MAnimCurveChange::recordBefore(const std::shared_ptr<standin::Node>& curve) {
    if (wholeCurves_.insert(curve.get()).second)
        edits_.push_back(std::make_unique<CurveKeys>(curve));
    undone_ = false;
}

void MAnimCurveChange::recordKeyAdded(const std::shared_ptr<standin::Node>& curve,
                                      const standin::AnimKey& key) {
    if (wholeCurves_.count(curve.get()) == 0)
        edits_.push_back(std::make_unique<KeyAdded>(curve, key));
    undone_ = false;
}

MStatus MAnimCurveChange::undoIt() {
    if (undone_)
        return MStatus::kSuccess;
    for (auto it = edits_.rbegin(); it != edits_.rend(); ++it)
        (*it)->undo();
    undone_ = true;
    return MStatus::kSuccess;
}

MStatus MAnimCurveChange::redoIt() {
    if (!undone_)
        return MStatus::kSuccess;
    for (const auto& edit : edits_)
        edit->redo();
    undone_ = false;
    return MStatus::kSuccess;
}
