#pragma once

#include "sdk/CExtendable.h"

#include "kiv/util/CMesh.h"
#include "kiv/util/Vector3.h"

namespace kiv::mrl {

// A mesh node's geometry at one time.
class CSnapshot_Mesh : public CExtendable {
public:
    virtual void setMesh(const util::CMesh& mesh) = 0;
    virtual util::CMesh getMesh() = 0;
    // Nonzero on a hit; then distance and normal, where not null, receive the nearest hit.
    virtual int intersectRay(const util::Vector3<double>& origin, const util::Vector3<double>& direction,
                             double* distance, util::Vector3<double>* normal) = 0;

protected:
    virtual ~CSnapshot_Mesh() = default;
};

} // namespace kiv::mrl
