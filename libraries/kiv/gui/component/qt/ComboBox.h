#pragma once

#include "kiv/gui/component/ComboBox.h"
#include "kiv/gui/component/qt/WidgetAdapter.h"
#include "kiv/util/xml/Element.h"

#include <QComboBox>
#include <QString>

#include <string>

namespace kiv::gui::component::qt {

// The combo box's QComboBox. The widget keeps its own copy of the items, which answers every
// query; the owner's operations change both lists in the same way, quietly. Items the user adds
// by typing into an editable box exist in the widget only and are not written back.
class ComboBox : public WidgetAdapter<QComboBox, component::ComboBox> {
    Q_OBJECT

public:
    // The widget holds the element's items, the first one current.
    explicit ComboBox(const util::xml::Element& element);

    int getItems() const override;
    std::string getItem(int index) const override;
    void insert(const std::string& text, int index) override;
    // An index outside the item list leaves the item list as it is; one outside the widget's
    // list leaves the widget as it is.
    void remove(int index) override;
    bool contains(const std::string& text) const override;
    void clear() override;
    bool select(int index) override;
    bool select(const std::string& text) override;
    std::string getCurrentText() const override;
    int getCurrentIndex() const override;
    bool hasCustomText() const override;
    bool isEditable() const override;
    void setEditable(bool newEditable) override;

public slots:
    void onTextChanged(const QString& text);
    void onIndexChanged(int index);
    void onActivated(int index);

private:
    // Reported unless the box itself is making the change.
    void report(int code);

    bool quiet = false;
};

} // namespace kiv::gui::component::qt
