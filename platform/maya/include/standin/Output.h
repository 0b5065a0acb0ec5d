#pragma once

#include <functional>
#include <string>

namespace standin {

// Where the host writes what it reports: results and information to standard output, warnings and errors
// to the error output, unless a sink takes them.
class Output {
public:
    enum class Channel { Result, Info, Warning, Error };
    using Sink = std::function<void(Channel, const std::string&)>;

    static void write(Channel channel, const std::string& text);
    static void result(const std::string& text) { write(Channel::Result, text); }
    static void info(const std::string& text) { write(Channel::Info, text); }
    static void warning(const std::string& text) { write(Channel::Warning, text); }
    static void error(const std::string& text) { write(Channel::Error, text); }
    // Returns the sink in place before; an empty sink restores the standard streams.
    static Sink setSink(Sink sink);
};

} // namespace standin
