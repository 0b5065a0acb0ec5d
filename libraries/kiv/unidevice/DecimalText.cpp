#include "kiv/unidevice/DecimalText.h"

#include <locale>
#include <sstream>

namespace kiv::unidevice {

namespace {

template <typename T> T readDecimal(const std::string& text) {
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    T value{};
    stream >> value;
    return value;
}

} // namespace

int readDecimalInt(const std::string& text) {
    return readDecimal<int>(text);
}

double readDecimalDouble(const std::string& text) {
    return readDecimal<double>(text);
}

} // namespace kiv::unidevice
