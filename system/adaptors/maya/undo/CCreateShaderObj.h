#pragma once

#include "adaptors/maya/undo/UndoManagement.h"

#include <maya/MDGModifier.h>
#include <maya/MDagModifier.h>
#include <maya/MDagPath.h>
#include <maya/MObject.h>

#include <memory>
#include <string>

namespace kiv::mrl::adaptor::maya {

// A helper shape's own surface shader: a lambert, its shading group named after it with "SG"
// appended, the lambert's colour feeding the group and the shape in the group. Undo takes the shape
// out and removes the group; the lambert stays, unconnected, and redo connects it again.
class CCreateShaderObj : public UndoManagement::UndoUnit {
public:
    explicit CCreateShaderObj(const MDagPath& shape) : shape(shape) {}
    CCreateShaderObj(const CCreateShaderObj&) = delete;
    CCreateShaderObj& operator=(const CCreateShaderObj&) = delete;

    // Builds the network the first time; called once, before the record goes to the undo stack.
    void Do();
    void undo(bool first) override;
    void redo() override;
    std::string Name() const override { return "CCreateShaderObj"; }

protected:
    // Lets go of what it holds; the scene is not touched.
    ~CCreateShaderObj() override = default;

private:
    // The first shading group named after the shader; null when there is none.
    MObject findShadingGroup() const;

    MDagPath shape;
    MObject shader;
    std::unique_ptr<MDagModifier> setBuilder;
    std::unique_ptr<MDGModifier> connector;
};

} // namespace kiv::mrl::adaptor::maya
