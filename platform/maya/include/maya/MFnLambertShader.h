/*
 * Adds shader creation and colour access to the dependency node function set; type() narrows the
 * objects that hasObj accepts to kLambert.
 */
#pragma once

#include <maya/MColor.h>
#include <maya/MFnDependencyNode.h>

class MFnLambertShader : public MFnDependencyNode {
public:
    MFnLambertShader() = default;
    MFnLambertShader(const MObject& object, MStatus* status = nullptr);

    MFn::Type type() const override { return MFn::kLambert; }

    MObject create(bool UIvisible = true, MStatus* status = nullptr);
    MColor color(MStatus* status = nullptr) const;
    MStatus setColor(const MColor& color);
};
