#pragma once

#include "ShownWidgets.h"
#include "TakeCore.h"
#include "UpdateServer.h"

#include "windows/MainDlg.h"
#include "windows/MainWindowIds.h"

#include "kiv/gui/Component.h"

#include <QImage>

#include <string>
#include <vector>

class QTreeView;
class QWidget;

namespace kiv::mrl::core::test {

using Id = MainWindowId;

// Writes the test home's preferences file and has the main window's preferences window read it.
void usePreferences(const std::string& json);
// The preferences the cases run with: the version check off.
inline const std::string checkOff = R"({"version":1,"checkforupdates":false})";
inline const std::string checkOn = R"({"version":1,"checkforupdates":true})";

// The main window of the core attached to the take host, with the version check off. A case opens
// the window itself; everything it opened is closed afterwards, and every palette is back to none.
class MainWindowTest : public TakeCoreTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static MainDlg& mainDlg() { return core().getMainDlg(); }
    static gui::Component& window() { return *core().getMainDlgComponent(); }
    static gui::Component* component(int id) { return id == Id::window ? &window() : window().find(id); }
    static QWidget* widget(int id) { return static_cast<QWidget*>(component(id)->getHandle()); }
    static InstanceReference& root() { return *core().getRoot(); }
    static QTreeView& treeView();

    // Opens the window and waits until it is shown.
    static void openWindow();
    // A left click in the middle of the component's widget.
    static void click(int id);
    static void click(gui::Component* part);
    // A click on the row of the node, which makes it the current row.
    static void makeCurrent(const InstanceReference& node);
    // No row is current, so the buttons act on the root.
    static void clearCurrent();
    static std::vector<std::string> childLabels(const InstanceReference& node);
    static void resetRecordingOptions();
};

// The widget as drawn, in 32-bit colour.
QImage drawn(QWidget& widget);
// Whether every opaque pixel of the image appears unchanged somewhere in the area of the picture.
bool showsImage(const QImage& picture, const QRect& area, const QImage& image);
QImage bundleImage(const std::string& path);

} // namespace kiv::mrl::core::test
