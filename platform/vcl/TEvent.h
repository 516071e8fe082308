#pragma once
// An event member of a control, read and written as the std::function it holds (OnClick = handler;
// if (OnClick) OnClick(this); TNotifyEvent saved = OnClick; a TNotifyEvent parameter takes it), that
// costs one pointer while no handler is set. Copy it out by assignment, never as TNotifyEvent(OnClick):
// that form would wrap the event itself, empty or not. A control has some twenty-five events and most controls of a long list (the rows of a queue) set
// one or none: held whole, they were more than a third of every such control.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

template <class TFunction> class TEvent;

template <class R, class... A> class TEvent<std::function<R(A...)>> {
public:
    using TFunction = std::function<R(A...)>;

    TEvent() = default;
    TEvent(const TEvent& Other) { Set(Other.Handler()); }
    TEvent(TEvent&&) noexcept = default;
    TEvent& operator=(const TEvent& Other)
    {
        if (this != &Other) Set(Other.Handler());
        return *this;
    }
    TEvent& operator=(TEvent&&) noexcept = default;
    // Anything a TFunction is made from: a handler, a lambda, another function, nullptr.
    template <class G, class = std::enable_if_t<std::is_constructible_v<TFunction, G&&> &&
                                                 !std::is_same_v<std::decay_t<G>, TEvent>>>
    TEvent& operator=(G&& Value)
    {
        Set(TFunction(std::forward<G>(Value)));
        return *this;
    }

    explicit operator bool() const { return FHandler != nullptr; }
    // As calling an empty std::function: std::bad_function_call when no handler is set.
    R operator()(A... Args) const { return Handler()(std::forward<A>(Args)...); }
    // The handler, or an empty function.
    const TFunction& Handler() const
    {
        static const TFunction none;
        return FHandler ? *FHandler : none;
    }
    // Both forms, so that a copy out to a TFunction takes the handler rather than wrapping the event
    // (std::function's own constructor from a callable would otherwise be the closer match).
    operator const TFunction&() const { return Handler(); }
    operator const TFunction&() { return Handler(); }

private:
    void Set(TFunction Value)
    {
        if (!Value)
            FHandler.reset();
        else if (FHandler)
            *FHandler = std::move(Value);
        else
            FHandler = std::make_unique<TFunction>(std::move(Value));
    }

    std::unique_ptr<TFunction> FHandler;
};
