// The program's clock: local date and time as TDateTime. Everything that
// stamps or dates something asks a Clock, so tests can fix the time.
#pragma once

#include "korvel/date_time.h"

namespace korvel::platform {

class Clock {
public:
    virtual ~Clock() = default;
    // The current local date and time (days since 30.12.1899, the fraction
    // being the time of day, to the millisecond).
    virtual TDateTime Now() const = 0;
};

// The real clock of the machine.
class SystemClock final : public Clock {
public:
    TDateTime Now() const override;
    // The one instance every default argument refers to.
    static const SystemClock& Instance();
};

// A clock that shows what it was set to; for tests.
class FixedClock final : public Clock {
public:
    explicit FixedClock(TDateTime now) : now_(now) {}
    TDateTime Now() const override { return now_; }
    void Set(TDateTime now) { now_ = now; }

private:
    TDateTime now_;
};

}  // namespace korvel::platform
