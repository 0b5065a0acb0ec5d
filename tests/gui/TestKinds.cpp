#include "TestKinds.h"

#include "ProbeBackground.h"

#include "kiv/gui/Background.h"
#include "kiv/util/Message.h"
#include "kiv/util/xml/DataInterface.h"

namespace kiv::gui::testkind {

Box::Box(const util::xml::Element& element) : StdComponent(element) {
    for (const auto& child : element.children) {
        if (child->kind != util::xml::Element::TagKind || isReservedWord(child->value)) {
            continue;
        }
        insertAt(Component::instance()->create(*child), -1);
    }
}

void Box::start() {
    beginStart();
    for (int index = 0; index < getChildCount(); ++index) {
        getChild(index)->start();
    }
    started = true;
    ++startCount;
    endStart();
}

void Box::stop() {
    if (!beginStop()) {
        return;
    }
    for (int index = getChildCount() - 1; index >= 0; --index) {
        getChild(index)->stop();
    }
    started = false;
    endStop();
}

util::xml::Element Box::serialize() const {
    util::xml::Element element = StdComponent::serialize();
    for (int index = 0; index < getChildCount(); ++index) {
        element << getChild(index)->serialize();
    }
    return element;
}

void Box::onChildPreStart(Component* child) {
    sendMessage(util::Message(ChildPreStart, child->getID()));
}

void Box::onChildPostStop(Component* child) {
    sendMessage(util::Message(ChildPostStop, child->getID()));
}

Frame::Frame(const util::xml::Element& element) : Box(element) {
    util::xml::DataInterface_Const(element).extractAttribute("border", border);
}

Component::Coordinate Frame::getClientSize() const {
    const Coordinate outer = getSize();
    return {outer.x - 2 * border, outer.y - 2 * border};
}

void registerTestKinds() {
    Component::instance()->registerFactory(new Box::Factory);
    Component::instance()->registerFactory(new Frame::Factory);
    Background::instance()->registerFactory(new ProbeBackground::Factory);
}

} // namespace kiv::gui::testkind
