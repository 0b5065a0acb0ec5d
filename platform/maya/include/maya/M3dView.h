#pragma once

#include <maya/MStatus.h>

class QWidget;
using MNativeWindowHdl = QWidget*;

// The 3D view. The headless host draws nothing; it counts the refreshes asked for.
class M3dView {
public:
    static M3dView active3dView(MStatus* status = nullptr);
    static MNativeWindowHdl applicationShell(MStatus* status = nullptr);

    MStatus refresh(bool all = false, bool force = false);
};
