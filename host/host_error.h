#pragma once

#include <stdexcept>
#include <string>

// A failure that ends the host with a message and a non-zero exit code.
class HostError : public std::runtime_error {
public:
    HostError(const std::string &what, int exitCode) : std::runtime_error(what), exitCode_(exitCode) {}
    int exitCode() const { return exitCode_; }

private:
    int exitCode_;
};
