#pragma once
// Sets the process-wide ring switches for one test and puts the old values back afterwards.

#include "core/Betusor.h"

class Switches {
public:
    Switches(bool magyar, bool nullatol) : m_magyar(MagyarABC), m_nullatol(Nullatol) {
        MagyarABC = magyar;
        Nullatol = nullatol;
    }
    ~Switches() {
        MagyarABC = m_magyar;
        Nullatol = m_nullatol;
    }
    Switches(const Switches&) = delete;
    Switches& operator=(const Switches&) = delete;

private:
    bool m_magyar;
    bool m_nullatol;
};
