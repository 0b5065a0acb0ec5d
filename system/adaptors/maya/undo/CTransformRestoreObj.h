#pragma once

#include "adaptors/maya/undo/UndoManagement.h"

#include <maya/MObject.h>
#include <maya/MTransformationMatrix.h>

#include <string>

namespace kiv::mrl::adaptor::maya {

// A change of a transform's stored channel values: undo gives the node its old values back, redo
// the new ones. Keys, where the node has them, are not touched.
class CTransformRestoreObj : public UndoManagement::UndoUnit {
public:
    CTransformRestoreObj(const MObject& transform, const MTransformationMatrix& newValues,
                         const MTransformationMatrix& oldValues)
        : transform(transform), newValues(newValues), oldValues(oldValues) {}

    void undo(bool first) override;
    void redo() override;
    std::string Name() const override { return "CTransformRestoreObj"; }

protected:
    ~CTransformRestoreObj() override = default;

private:
    MObject transform;
    MTransformationMatrix newValues;
    MTransformationMatrix oldValues;
};

} // namespace kiv::mrl::adaptor::maya
