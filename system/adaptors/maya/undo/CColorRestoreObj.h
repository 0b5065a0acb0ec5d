#pragma once

#include "adaptors/maya/undo/UndoManagement.h"

#include <maya/MColor.h>
#include <maya/MDagPath.h>
#include <maya/MObject.h>

#include <string>

namespace kiv::mrl::adaptor::maya {

// A change of a helper's colour: undo gives the shape's lambert the old colour back, redo the new one.
// The shader is found again on every step, so a shape that lost it is left alone.
class CColorRestoreObj : public UndoManagement::UndoUnit {
public:
    CColorRestoreObj(const MDagPath& shape, const MColor& newColor, const MColor& oldColor)
        : shape(shape), newColor(newColor), oldColor(oldColor) {}

    void undo(bool first) override;
    void redo() override;
    std::string Name() const override { return "CColorRestoreObj"; }

    // The first lambert feeding the surface shader of the shape's first shading group; null when
    // there is none.
    static MObject findLambert(const MDagPath& shape);

protected:
    ~CColorRestoreObj() override = default;

private:
    void apply(const MColor& color) const;

    MDagPath shape;
    MColor newColor;
    MColor oldColor;
};

} // namespace kiv::mrl::adaptor::maya
