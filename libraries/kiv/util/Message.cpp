#include "kiv/util/Message.h"

namespace kiv::util {

Message::Message(int code, int value, void* data) : code(code), value(value), data(data) {}

Message::~Message() {
    clearReturnValues();
}

void Message::addReturnValue(ReturnValue* answer) const {
    if (answer == nullptr) {
        return;
    }
    answer->responder = receiver;
    answers.push_back(answer);
}

void Message::clearReturnValues() {
    while (!answers.empty()) {
        ReturnValue* newest = answers.back();
        answers.pop_back();
        newest->destroyMe();
    }
}

} // namespace kiv::util
