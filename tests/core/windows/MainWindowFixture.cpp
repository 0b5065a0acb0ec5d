/*
 * Gives the window tests a known starting state and the means to drive the real Qt widgets.
 * Preferences are written and palettes emptied before a case, which then opens the window itself;
 * afterwards the options, the fetch function and the window are put back. Node helpers go through
 * the tree's model to find a row and check the selection that results. Image helpers bring
 * pictures to one pixel format, so that pixels can be compared as plain numbers.
 */
#include "MainWindowFixture.h"

#include "runtime/InstanceReference.h"
#include "runtime/ToolPalette.h"
#include "sdk/Common.h"
#include "windows/InterfaceOf.h"
#include "windows/PreferencesWindow.h"

#include "kiv/gui/component/qt/NodeModel.h"
#include "kiv/gui/componentinterface/CheckBox.h"

#include <QDir>
#include <QTest>
#include <QTreeView>

#include <fstream>
#include <utility>

namespace kiv::mrl::core::test {

void usePreferences(const std::string& json) {
    const std::string path = Common::getSettingsPath();
    // An ofstream creates the file but not its folders, so the folder has to come first.
    QDir().mkpath(QString::fromStdString(Common::getFileDir(path)));
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // load() reads it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << json;
    CoreImplementation::instance()->getMainDlg().getPreferencesWindow().load();
}

void MainWindowTest::SetUp() {
    TakeCoreTest::SetUp();
    usePreferences(checkOff);
    for (int slot = 0; slot < paletteCount; ++slot) {
        mainDlg().setCurrentItem(slot, nullptr, paletteButtonIds[static_cast<std::size_t>(slot)]);
    }
}

void MainWindowTest::TearDown() {
    resetRecordingOptions();
    core().stopUpdateCheck();
    // A case may have installed the fetch of a server that lives on its own stack.
    core().setFetch(&Common::downloadHTTP);
    mainDlg().getPreferencesWindow().discard();
    core().closeMainDlg();
    TakeCoreTest::TearDown();
}

// As the layout has them.
void MainWindowTest::resetRecordingOptions() {
    const std::pair<int, bool> options[] = {
        {Id::autoExpandBox, true}, {Id::lowPolyBox, false}, {Id::firstFrameBox, false}};
    for (const auto& [id, ticked] : options) {
        interfaceOf<gui::componentinterface::CheckBox>(component(id))->setValue(ticked);
    }
}

QTreeView& MainWindowTest::treeView() {
    return *static_cast<QTreeView*>(widget(Id::toolTree));
}

void MainWindowTest::openWindow() {
    ASSERT_EQ(core().openMainDlg(nullptr), 0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget(Id::window)));
}

void MainWindowTest::click(int id) {
    click(component(id));
}

void MainWindowTest::click(gui::Component* part) {
    ASSERT_NE(part, nullptr);
    QWidget* target = widgetOf(part);
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->rect().center());
}

void MainWindowTest::makeCurrent(const InstanceReference& node) {
    const auto* model = static_cast<const gui::component::qt::NodeModel*>(treeView().model());
    const QModelIndex label = model->indexOf(&node);
    // A row scrolled out of view has its rectangle outside the viewport, where the click would
    // miss it.
    treeView().scrollTo(label);
    QTest::mouseClick(treeView().viewport(), Qt::LeftButton, Qt::NoModifier,
                      treeView().visualRect(label).center());
    ASSERT_EQ(mainDlg().getSelectedInstance(), &node);
}

void MainWindowTest::clearCurrent() {
    // An invalid index leaves no current row, and the selection then falls back to the root.
    treeView().setCurrentIndex(QModelIndex());
    ASSERT_EQ(mainDlg().getSelectedInstance(), &root());
}

std::vector<std::string> MainWindowTest::childLabels(const InstanceReference& node) {
    std::vector<std::string> labels;
    for (int index = 0; index < node.getChildCount(); ++index) {
        labels.push_back(node.getChild(index)->getLabel());
    }
    return labels;
}

QImage drawn(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Tries each position where the whole image still fits. QRect's bottom() is the last row inside,
// hence the + 1: in an area of rows 0 to 9, an image 4 high is tried at tops 0 to 6.
bool showsImage(const QImage& picture, const QRect& area, const QImage& image) {
    for (int top = area.top(); top + image.height() <= area.bottom() + 1; ++top) {
        for (int left = area.left(); left + image.width() <= area.right() + 1; ++left) {
            bool same = true;
            for (int y = 0; same && y < image.height(); ++y) {
                for (int x = 0; same && x < image.width(); ++x) {
                    // Pixels that are not fully opaque match anything, since the background shows
                    // through them.
                    same = qAlpha(image.pixel(x, y)) != 255 ||
                           picture.pixel(left + x, top + y) == image.pixel(x, y);
                }
            }
            if (same) {
                return true;
            }
        }
    }
    return false;
}

QImage bundleImage(const std::string& path) {
    return QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_ARGB32);
}

} // namespace kiv::mrl::core::test
