/*
 * Sends text to the installed sink, or without one to the standard streams, where warnings and
 * errors get a prefix.
 */
#include <standin/Output.h>

#include <iostream>

namespace standin {

namespace {

Output::Sink& currentSink() {
    static Output::Sink sink;
    return sink;
}

} // namespace

void Output::write(Channel channel, const std::string& text) {
    if (currentSink()) {
        currentSink()(channel, text);
        return;
    }
    switch (channel) {
    case Channel::Result:
    case Channel::Info:
        std::cout << text << std::endl;
        break;
    case Channel::Warning:
        std::cerr << "Warning: " << text << std::endl;
        break;
    case Channel::Error:
        std::cerr << "Error: " << text << std::endl;
        break;
    }
}

// Hands back the previous sink so that a caller can restore it; setting an empty one returns
// output to the standard streams.
Output::Sink Output::setSink(Sink sink) {
    Sink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

} // namespace standin
