#pragma once
// Base of the robots' move choosers. It has no behaviour of its own.

namespace VantelConsole {

class AlgorithmUtills {
public:
    virtual ~AlgorithmUtills() = default;

protected:
    AlgorithmUtills() = default;
    AlgorithmUtills(const AlgorithmUtills&) = default;
    AlgorithmUtills& operator=(const AlgorithmUtills&) = default;
};

}  // namespace VantelConsole
