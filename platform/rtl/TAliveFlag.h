#pragma once
// Whether an object still exists after a call out of it: an event handler may free the control whose own
// message handling called it, and the control must then stop before it reads any of its fields.
// Take Watch() before the call and look at it after; the object that holds the flag clears it when it
// goes (or earlier, with End, when its destructor must already count as gone).
//
//     const auto alive = FAlive.Watch();
//     if (OnClick) OnClick(this);
//     if (!*alive) return;
#include <memory>

class TAliveFlag {
public:
    TAliveFlag() = default;
    ~TAliveFlag() { End(); }
    TAliveFlag(const TAliveFlag&) = delete;
    TAliveFlag& operator=(const TAliveFlag&) = delete;

    std::shared_ptr<const bool> Watch() const
    {
        // Made at the first watch: most objects are never watched (the many controls of a long list
        // that no one clicks), and then the flag costs no block of its own.
        if (!FAlive) FAlive = std::make_shared<bool>(!FEnded);
        return FAlive;
    }
    void End()
    {
        FEnded = true;
        if (FAlive) *FAlive = false;
    }
    bool Ended() const { return FEnded; }

private:
    mutable std::shared_ptr<bool> FAlive;
    bool FEnded = false;
};
