/*
 * Recognises a layout element by its tag and type attribute, keeps its shade text and writes both
 * attributes back, so the shade survives a round trip through text.
 */
#include "ProbeBackground.h"

#include <utility>

namespace kiv::gui::testkind {

bool ProbeBackground::Factory::isThisMe(const util::xml::Element& element) const {
    return element == "background" && element.getAttribute("type") == getName();
}

Background* ProbeBackground::Factory::createInstance(const util::xml::Element& element) {
    return new ProbeBackground(element.getAttribute("shade"));
}

ProbeBackground::ProbeBackground(std::string shade, bool* destroyed)
    : shade(std::move(shade)), destroyed(destroyed) {}

ProbeBackground::~ProbeBackground() {
    // The flag is written from the destructor, so it must outlive the background.
    if (destroyed != nullptr) {
        *destroyed = true;
    }
}

util::xml::Element ProbeBackground::serialize() const {
    util::xml::Element element = util::xml::Tag("background");
    // Must equal what getName() returns, or isThisMe() would refuse the element written here.
    element.setAttribute("type", "probe");
    element.setAttribute("shade", shade);
    return element;
}

} // namespace kiv::gui::testkind
