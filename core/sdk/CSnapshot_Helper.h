#pragma once

#include "sdk/CExtendable.h"

#include "kiv/util/CMesh.h"

namespace kiv::mrl {

// The display of a helper node: the mesh it shows and how it is drawn.
class CSnapshot_Helper : public CExtendable {
public:
    virtual void setMesh(const util::CMesh& mesh) = 0;
    virtual void setColor(float red, float green, float blue) = 0;
    virtual void setWireframeMode(bool wireframe) = 0;
    virtual void setBackCull(bool backCull) = 0;

protected:
    virtual ~CSnapshot_Helper() = default;
};

} // namespace kiv::mrl
