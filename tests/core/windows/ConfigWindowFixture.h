#pragma once

#include "MainWindowFixture.h"
#include "PanelProbe.h"

#include "runtime/Instance.h"
#include "runtime/InstanceReference.h"
#include "windows/ConfigWindow.h"
#include "windows/ConfigWindowIds.h"

#include <QDoubleSpinBox>

#include <memory>
#include <string>

namespace kiv::mrl::core::test {

using ConfigId = ConfigWindowId;

// The configuration window of the attached core with the panel tool registered; each case opens
// the window itself, and it is closed afterwards.
class ConfigWindowTest : public MainWindowTest {
protected:
    static void SetUpTestSuite() { panels = std::make_unique<PanelProbeLibrary>(); }
    static void TearDownTestSuite() { panels.reset(); }
    void TearDown() override;

    static ConfigWindow& configWindow() { return *mainDlg().getConfigWindow(); }
    static gui::Component* part(int id);
    static QWidget* partWidget(int id) { return static_cast<QWidget*>(part(id)->getHandle()); }
    static std::string title() { return configWindow().getComponent()->getLabel(); }
    // A panel tool under parent, the root when null.
    static InstanceReference& createPanelTool(const std::string& name, InstanceReference* parent = nullptr);
    // The configuration tree as "label - suffix(children, ...)".
    static std::string treeShape();
    // The configuration tree node that shows the element's group, or the instance when null.
    static ConfigWindow::ConfigTreeNode* nodeOf(const InstanceReference& tool, const std::string& group = {});
    static void select(ConfigWindow::ConfigTreeNode* node);
    // The spinner of the panel setting with that element id, as shown now.
    static QDoubleSpinBox* spinner(const InstanceReference& tool, int id);
    // Types the value into the spinner and finishes the edit with Return, as the user does.
    static void editSpinner(const InstanceReference& tool, int id, const QString& value);

    static inline std::unique_ptr<PanelProbeLibrary> panels;
};

} // namespace kiv::mrl::core::test
