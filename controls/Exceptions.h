#pragma once

#include <QString>

#include <exception>
#include <string>

// The error that an event handler may let escape; the event dispatch hands it to the error display.
class Exception : public std::exception {
public:
    explicit Exception(QString message) : message_(std::move(message)), utf8_(message_.toStdString()) {}

    const QString& message() const { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    QString message_;
    std::string utf8_;
};

// Raised when a text is no number.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};
