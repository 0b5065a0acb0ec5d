#pragma once

#include "config/Node.h"

namespace kiv::mrl::core::configadaptor::element {

// A line of text in the panel, at least `height` pixels high; it holds no value.
class Label : public Node {
public:
    Label(int id, const std::string& text, int height, CInterface::Callback* callback);

    void updateComponents() override {}
    util::xml::Element getProfile() const override { return util::xml::Element(); }
    void setProfile(const util::xml::Element&) override {}
    gui::Component* _createComponent() override;

    util::xml::Element getLayout() const;
    int getHeight() const { return height; }

private:
    int height;
};

} // namespace kiv::mrl::core::configadaptor::element
