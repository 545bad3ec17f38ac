#pragma once

#include <functional>

class Exception;

// Base of every object that can send or handle an event.
class TObject {
public:
    virtual ~TObject() = default;
};

// An event is an object plus one of its methods taking the sender. Every call goes through Invoke, the
// one place where an error leaving a handler is caught: Qt's own code is built without exceptions, so
// none may travel through it.
class TNotifyEvent {
public:
    TNotifyEvent() = default;
    template <class Object>
    TNotifyEvent(Object* object, void (Object::*method)(TObject*))
        : handler_([object, method](TObject* sender) { (object->*method)(sender); })
    {
    }

    void Invoke(TObject* sender) const;

private:
    std::function<void(TObject*)> handler_;
};

// Shows an error that left a handler: the application object installs its error box (tests replace it).
using TErrorDisplay = std::function<void(const Exception&)>;
TErrorDisplay setErrorDisplay(TErrorDisplay display);
