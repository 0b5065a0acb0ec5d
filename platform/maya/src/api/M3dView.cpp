#include <maya/M3dView.h>

#include <standin/HostWindow.h>

M3dView M3dView::active3dView(MStatus* status) {
    if (status)
        *status = MStatus::kSuccess;
    return M3dView();
}

MNativeWindowHdl M3dView::applicationShell(MStatus* status) {
    QWidget* window = standin::HostWindow::mainWindow();
    if (status)
        *status =
            window ? MStatus(MStatus::kSuccess) : MStatus(MStatus::kFailure, "the host has no main window");
    return window;
}

MStatus M3dView::refresh(bool, bool) {
    standin::HostWindow::countRefresh();
    return MStatus::kSuccess;
}
